/*
 * Answers yes-or-no questions that a tool asks before it acts, reading the stored password and the
 * session's flag on each call.
 */
#include "ToolGuard.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "ui/Routes.h"

namespace cnorda::ToolGuard {

bool accepts(const QString &typed)
{
    return !typed.isEmpty() && Passwords::adminMatches(typed);
}

bool isSet()
{
    // The order matters: shared() is reached only once hasShared() has confirmed there is a
    // database.
    return Database::hasShared() && !Info::text(Database::shared(), InfoCells::AdminPassword).isEmpty();
}

QString notSetText()
{
    return QStringLiteral("No administrator password is set. Set one at Open > Administrator first.");
}

bool refuseOldData()
{
    // False lets the caller go on, without any message.
    if (!Session::oldData())
        return false;
    dialogs().message(Routes::oldDataMessage(QString()), QString::fromLatin1(Routes::kOldDataTitle),
                      Dialogs::Icon::Critical);
    return true;
}

} // namespace cnorda::ToolGuard
