#include "OrderListEntry.h"

#include "core/Database.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"

namespace cnorda::OrderListEntry {

bool add(const Database &db, const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return false;
    if (Routines::recExists(db, QStringLiteral("PerOrder"), QStringLiteral("Itemcode"), QStringLiteral("Itemcode = ?"),
                            {c})) {
        dialogs().message(QStringLiteral("Item is already entered"), QStringLiteral("Entered"),
                          Dialogs::Icon::Critical);
        return false;
    }
    db.exec(QStringLiteral("INSERT INTO PerOrder (Itemcode, ItemName, Qty, Per) VALUES (?, ?, 10, 0)"), {c, name});
    return true;
}

} // namespace cnorda::OrderListEntry
