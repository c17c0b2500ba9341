/*
 * Decides whether a typed administrator password is accepted; empty input is refused before any
 * comparison, and isSet() also answers no while there is no shared database.
 */
#include "AdminCheck.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"

namespace cnorda::AdminCheck {

bool accepts(const QString &typed)
{
    return !typed.isEmpty() && Passwords::adminMatches(typed);
}

bool isSet()
{
    return Database::hasShared() && !Info::text(Database::shared(), InfoCells::AdminPassword).isEmpty();
}

QString notSetText()
{
    return QStringLiteral("No administrator password is set. Set one in the Security menu first.");
}

} // namespace cnorda::AdminCheck
