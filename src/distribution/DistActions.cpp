/*
 * Keeps a table from button names to report commands and runs them on request. Reports are added
 * before their button is used, and a run looks up the command, checks the shown periods and then
 * calls it.
 */
#include "DistActions.h"

#include "DistMenu.h"

#include "core/RangeChecks.h"
#include "platform/Dialogs.h"

#include <QHash>

namespace cnorda {

namespace DistActions {

namespace {
QHash<QString, Action> &actions()
{
    // Created at the first call, so commands can register even while other static objects are
    // still being set up.
    static QHash<QString, Action> all;
    return all;
}

// A period shown backwards lists nothing: said before any report of the
// panels that show it runs.
std::optional<QString> backwardsPeriod(const DistChoice &c)
{
    // Dates of a hidden panel are not checked, so they cannot block a report.
    if (c.shown(QLatin1String(DistMenu::kDate)))
        if (auto r = RangeChecks::dates(c.from(), c.to()))
            return r;
    if (c.shown(QLatin1String(DistMenu::kDateWiseSale)))
        return RangeChecks::dates(c.date(QLatin1String(DistControls::saleFrom)),
                                  c.date(QLatin1String(DistControls::saleTo)));
    return std::nullopt;
}
} // namespace

void add(const QString &button, Action action)
{
    // Names are stored and looked up in lower case; adding a name again replaces its command.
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
    if (refuse(backwardsPeriod(request.choice), QStringLiteral("Date")))
        return;
    (*it)(request);
}

} // namespace DistActions
} // namespace cnorda
