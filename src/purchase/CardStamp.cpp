#include "CardStamp.h"

#include "core/Database.h"

#include <QCryptographicHash>

namespace cnorda::CardStamp {

namespace {

void add(QCryptographicHash &h, const Database &db, const QString &sql, qint64 cardNo)
{
    const Rows rows = db.rows(sql, {cardNo});
    h.addData(QByteArray::number(rows.size()));
    for (const Row &r : rows) {
        for (const QVariant &v : r) {
            h.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
            h.addData(QByteArrayLiteral("\x1f"));
        }
        h.addData(QByteArrayLiteral("\x1e"));
    }
    h.addData(QByteArrayLiteral("\x1d"));
}

} // namespace

QByteArray of(const Database &db, qint64 cardNo, bool isReturn, PurchaseLayout layout)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const QString header = isReturn ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
    const QString lines = isReturn ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
    const QString expiry = layout == PurchaseLayout::BatchExpiry ? QStringLiteral(", Exp_Date") : QString();
    add(h, db, QStringLiteral("SELECT Dat, SID, AppAdvt, Filer, AdvTRate FROM %1 WHERE CRD = ?").arg(header), cardNo);
    add(h, db,
        QStringLiteral("SELECT Sno, Itemcode, ItemName, Party, Stock, Bonus, TP, Disc, CDisc, Stax, Per, Retail, STP, "
                       "Total, Cmp, Batch, fcst, fst, AdvTx%1 FROM %2 WHERE CRD = ? ORDER BY Sno, Itemcode")
            .arg(expiry, lines),
        cardNo);
    if (isReturn) {
        add(h, db,
            QStringLiteral("SELECT AccNo, CurrAmt, Debit, Credit FROM PartyDet "
                           "WHERE NBR = ? AND Detail LIKE 'Amount Recvd in Stock return%' ORDER BY AccNo, SNO"),
            cardNo);
    } else {
        add(h, db, QStringLiteral("SELECT AccNo, Amount FROM CashPaid WHERE Cardno = ? ORDER BY AccNo, Amount"),
            cardNo);
        add(h, db,
            QStringLiteral("SELECT AccNo, CurrAmt, Debit, Credit FROM PartyDet "
                           "WHERE NBR = ? AND Detail LIKE 'Card%' ORDER BY AccNo, SNO"),
            cardNo);
    }
    return h.result().toHex();
}

} // namespace cnorda::CardStamp
