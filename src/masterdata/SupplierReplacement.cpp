/*
 * Rebuilds the supplier table from the companies in one transaction: unreferenced suppliers are
 * deleted, the survivors counted, then companies whose number is still free are inserted.
 * askAndRun puts the password check in front of run and the screen refresh and closing message
 * behind it.
 */
#include "SupplierReplacement.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"

namespace cnorda {

namespace {
// Suppliers that rows of other tables still refer to.
const char *const kInUse =
    "AccNo IN (SELECT Party FROM StCard WHERE Party IS NOT NULL) "
    "OR AccNo IN (SELECT SID FROM PurchM WHERE SID IS NOT NULL) "
    "OR AccNo IN (SELECT SID FROM PRetM WHERE SID IS NOT NULL) "
    "OR AccNo IN (SELECT AccNo FROM PartyDet WHERE AccNo IS NOT NULL)";
} // namespace

SupplierReplacement::Result SupplierReplacement::run(const Database &db)
{
    Result r;
    WriteTransaction tx(db);
    // A NULL AccNo makes the IN tests NULL, and NOT leaves it NULL, so such rows need their own
    // condition to be deleted.
    r.deleted = db.execCount(QStringLiteral("DELETE FROM Topay WHERE AccNo IS NULL OR NOT (%1)")
                                 .arg(QString::fromLatin1(kInUse)));
    // Counted between the delete and the insert, so new suppliers are not included.
    r.kept = db.scalar(QStringLiteral("SELECT count(*) FROM Topay")).toInt();
    r.hadCompanies = db.scalar(QStringLiteral("SELECT count(*) FROM Company")).toInt() > 0;
    if (r.hadCompanies) {
        // If supplier 5 was kept, company 5 is skipped while company 6 becomes supplier 6.
        r.added = db.execCount(QStringLiteral(
            "INSERT INTO Topay (AccNo, Name, Address, AMT) "
            "SELECT Sno, Name, 'Unknown', 0 FROM Company "
            "WHERE Sno IS NOT NULL AND Sno NOT IN (SELECT AccNo FROM Topay WHERE AccNo IS NOT NULL) "
            "ORDER BY Sno"));
    }
    tx.commit();
    return r;
}

bool SupplierReplacement::askAndRun(const Database &db, const std::function<void()> &afterRun)
{
    // The administrator password guards this: it removes suppliers in bulk.
    if (Info::text(db, InfoCells::AdminPassword).isEmpty()) {
        dialogs().message(QStringLiteral("No administrator password is set. Set it first under Open, Administrator."),
                          QStringLiteral("Sorry!"), Dialogs::Icon::Critical);
        return false;
    }
    const std::optional<QString> typed =
        dialogs().input(QStringLiteral("Enter Administrator Password Please"), QStringLiteral("Code"), QString(), true);
    if (!typed || !Passwords::adminMatches(*typed))
        return false;
    // A DbError thrown here passes to the caller, so neither afterRun nor the message follows.
    const Result r = run(db);
    if (afterRun)
        afterRun();
    if (r.hadCompanies)
        dialogs().message(QStringLiteral("Completed"), QString(), Dialogs::Icon::None);
    return true;
}

} // namespace cnorda
