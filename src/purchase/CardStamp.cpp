/*
 * Feeds a fixed series of queries into one running digest and returns its result. Two digests can
 * be compared only when both were taken with the same card number, return flag and layout, since
 * these choose the tables and columns read.
 */
#include "CardStamp.h"

#include "core/RowDigest.h"

namespace cnorda::CardStamp {

QByteArray of(const Database &db, qint64 cardNo, bool isReturn, PurchaseLayout layout)
{
    RowDigest h(db);
    const QString header = isReturn ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
    const QString lines = isReturn ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
    const QString expiry = layout == PurchaseLayout::BatchExpiry ? QStringLiteral(", Exp_Date") : QString();
    // A bound parameter cannot stand for a table name, so the name goes into the text and the card
    // number is bound.
    h.add(QStringLiteral("SELECT Dat, SID, AppAdvt, Filer, AdvTRate FROM %1 WHERE CRD = ?").arg(header), {cardNo});
    h.add(QStringLiteral("SELECT Sno, Itemcode, ItemName, Party, Stock, Bonus, TP, Disc, CDisc, Stax, Per, Retail, "
                         "STP, Total, Cmp, Batch, fcst, fst, AdvTx%1 FROM %2 WHERE CRD = ? ORDER BY Sno, Itemcode")
              .arg(expiry, lines),
          {cardNo});
    // The Detail pattern picks out the card's own ledger rows among others with the same NBR.
    if (isReturn) {
        h.add(QStringLiteral("SELECT AccNo, CurrAmt, Debit, Credit FROM PartyDet "
                             "WHERE NBR = ? AND Detail LIKE 'Amount Recvd in Stock return%' ORDER BY AccNo, SNO"),
              {cardNo});
    } else {
        h.add(QStringLiteral("SELECT AccNo, Amount FROM CashPaid WHERE Cardno = ? ORDER BY AccNo, Amount"), {cardNo});
        h.add(QStringLiteral("SELECT AccNo, CurrAmt, Debit, Credit FROM PartyDet "
                             "WHERE NBR = ? AND Detail LIKE 'Card%' ORDER BY AccNo, SNO"),
              {cardNo});
    }
    return h.result();
}

} // namespace cnorda::CardStamp
