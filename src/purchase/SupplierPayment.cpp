#include "SupplierPayment.h"
#include "PartyNetUpkeep.h"

#include "core/Database.h"
#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/Session.h"
#include "core/WriteTransaction.h"
#include "ui/Routes.h"

namespace cnorda::SupplierPayment {

namespace {

PaymentResult refused(const QString &text, const QString &title, Dialogs::Icon icon, bool supplier = false)
{
    PaymentResult r;
    r.refusal = Refusal{text, title, icon};
    r.focusSupplier = supplier;
    return r;
}

} // namespace

PaymentResult pay(const Database &db, const PaymentRequest &q)
{
    if (Session::oldData())
        return refused(Routes::oldDataMessage(QString()), QString::fromLatin1(Routes::kOldDataTitle),
                       Dialogs::Icon::Warning);
    // The payment records belong to purchase cards; a return of the same
    // number would write into the card's.
    if (q.isReturn)
        return refused(QString::fromLatin1(kReturnText), QString::fromLatin1(kReturnTitle),
                       Dialogs::Icon::Information);
    // Only an amount is recorded: text that is no amount, or one the books
    // cannot hold to the cent, is refused with what was typed (empty is 0).
    if (const std::optional<QString> why = NumberLimit::amount(q.amountText))
        return refused(*why, QStringLiteral("Payments"), Dialogs::Icon::Warning);
    const qint64 supplier = qint64(Numbers::leadingNumber(q.supplierText));
    if (q.supplierText.trimmed().isEmpty() || supplier == 0)
        return refused(QString::fromLatin1(kNoSupplierText), QString::fromLatin1(kNoSupplierTitle),
                       Dialogs::Icon::Critical, true);

    WriteTransaction tx(db);
    // The card's supplier, as saved: a payment never moves the card to
    // whatever supplier the box shows now.
    const Rows header = db.rows(QStringLiteral("SELECT SID FROM PurchM WHERE CRD = ?"), {q.cardNo});
    if (!header.isEmpty() && !header.first().value(0).isNull() && header.first().value(0).toLongLong() != supplier)
        return refused(QString::fromLatin1(kOtherSupplierText).arg(header.first().value(0).toLongLong()),
                       QString::fromLatin1(kOtherSupplierTitle), Dialogs::Icon::Critical, true);

    // Amounts are stored to the cent, differences of doubles included.
    const double paid = Numbers::roundHalfAway(Numbers::leadingNumber(q.amountText), 2);
    const double g = Numbers::roundHalfAway(q.grandTotal, 2);
    const double owed = Numbers::roundHalfAway(g - paid, 2);
    PaymentResult result;
    result.balance = q.shownBalance;
    result.supplierFound = Numbers::toInt(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Topay WHERE AccNo = ?"),
                                                    {supplier})) == 1;

    if (q.editMode) {
        const int cashRows = Numbers::toInt(db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM CashinHand WHERE LOC = 3 AND Inv_Card = ?"), {q.cardNo}));
        if (cashRows == 1)
            db.exec(QStringLiteral("UPDATE CashinHand SET Out = ? WHERE LOC = 3 AND Inv_Card = ?"), {paid, q.cardNo});
        Recompute::recalcCash(db);
    }

    // The card's own ledger row, found as the save finds it.
    const Rows row = db.rows(QStringLiteral("SELECT AccNo, SNO FROM PartyDet WHERE NBR = ? AND Detail LIKE 'Card%' "
                                            "ORDER BY Entry, SNO LIMIT 1"),
                             {q.cardNo});
    const QString today = q.today.toString(Qt::ISODate);
    if (!row.isEmpty()) {
        db.exec(QStringLiteral("UPDATE PartyDet SET CurrAmt = ?, Credit = ?, Debit = ? WHERE AccNo = ? AND SNO = ?"),
                {g, paid, owed, row.first().value(0), row.first().value(1)});
    }
    // The Batch Expiry layout writes the row a second time only for a card
    // whose supplier was changed.
    if (q.layout != PurchaseLayout::BatchExpiry || q.oldParty != supplier) {
        const QString detail = QStringLiteral("Card  No : %1").arg(q.cardNo);
        if (row.isEmpty()) {
            db.exec(QStringLiteral("INSERT INTO PartyDet (Entry, SNO, Loc, Dat, AccNo, CurrAmt, NBR, Detail, Debit, "
                                   "Credit, Bal) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    {Routines::nextNo(db, QStringLiteral("PartyDet"), QStringLiteral("Entry")),
                     Routines::nextPartySno(db, supplier), today, supplier, g, q.cardNo, detail, owed, paid});
        } else {
            const qint64 owner = row.first().value(0).toLongLong();
            const qint64 sno = owner == supplier ? row.first().value(1).toLongLong() : Routines::nextPartySno(db, supplier);
            db.exec(QStringLiteral("UPDATE PartyDet SET Dat = ?, AccNo = ?, SNO = ?, CurrAmt = ?, Detail = ?, Debit = ?, "
                                   "Credit = ? WHERE AccNo = ? AND SNO = ?"),
                    {today, supplier, sno, g, detail, owed, paid, owner, row.first().value(1)});
        }
    }
    // A card row an older file left on another supplier's ledger: that
    // ledger lost the row (or, in the Batch Expiry layout, had it changed).
    if (!row.isEmpty() && row.first().value(0).toLongLong() != supplier)
        Recompute::recalcSuppBal(db, row.first().value(0).toLongLong());
    // The supplier's balance is its ledger's, walked whole, whatever the
    // rows and the stored balance held before and whether or not the card
    // has a row of its own: the balance the screen showed may be stale, and
    // in the Batch Expiry layout a card without a ledger row gets none here.
    // The screen and the day row show the same figure.
    const double walked = Recompute::recalcSuppBal(db, supplier);
    if (result.supplierFound)
        result.balance = walked;
    PartyNetUpkeep::keep(db, supplier, walked, q.today);

    // One payment record per card.
    db.exec(QStringLiteral("DELETE FROM CashPaid WHERE Cardno = ?"), {q.cardNo});
    db.exec(QStringLiteral("INSERT INTO CashPaid (Cardno, Dat, AccNo, Name, Amount) VALUES (?, ?, ?, ?, ?)"),
            {q.cardNo, today, supplier, q.supplierCaption, paid});
    tx.commit();
    return result;
}

} // namespace cnorda::SupplierPayment
