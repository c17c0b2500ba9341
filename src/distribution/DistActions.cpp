#include "DistActions.h"

#include "platform/Dialogs.h"

#include <QHash>

namespace cnorda {

namespace DistActions {

namespace {
QHash<QString, Action> &actions()
{
    static QHash<QString, Action> all;
    return all;
}
} // namespace

void add(const QString &button, Action action)
{
    actions().insert(button.toLower(), std::move(action));
}

bool has(const QString &button)
{
    return actions().contains(button.toLower());
}

void run(const QString &button, const DistRequest &request)
{
    const auto it = actions().constFind(button.toLower());
    if (it == actions().cend()) {
        dialogs().message(QString::fromLatin1(kNotAvailable), QString::fromLatin1(kNotAvailableTitle),
                          Dialogs::Icon::Information);
        return;
    }
    (*it)(request);
}

} // namespace DistActions
} // namespace cnorda
