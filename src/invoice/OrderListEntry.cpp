/*
 * Adds an invoice item through PurchaseOrderList::add() and turns its three outcomes, and a
 * DbError, into a yes or no for the caller, with a message box for the failed write and for the
 * duplicate.
 */
#include "OrderListEntry.h"
#include "PurchaseOrderList.h"

#include "core/Database.h"
#include "platform/Dialogs.h"

namespace cnorda::OrderListEntry {

bool add(const Database &db, const QString &code, const QString &name)
{
    PurchaseOrderList::Added added = PurchaseOrderList::Added::NoCode;
    try {
        added = PurchaseOrderList::add(db, code, name);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The item could not be added to the order list.\n") + e.message(),
                          QStringLiteral("Entered"), Dialogs::Icon::Critical);
        return false;
    }
    switch (added) {
    case PurchaseOrderList::Added::Added:
        return true;
    case PurchaseOrderList::Added::AlreadyThere:
        dialogs().message(QStringLiteral("Item is already entered"), QStringLiteral("Entered"),
                          Dialogs::Icon::Critical);
        return false;
    // A blank code ends here and returns false with no message, unlike the duplicate.
    case PurchaseOrderList::Added::NoCode:
        break;
    }
    return false;
}

} // namespace cnorda::OrderListEntry
