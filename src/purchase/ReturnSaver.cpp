/*
 * Stores a purchase return: the checks come first, then the number and date, header, lines,
 * supplier credit row, balances and stock. A reopened return is deleted and written again under
 * its number, so whatever the later steps need of the old rows (item codes, tax columns, date,
 * place of the credit row) is read before the delete. Balances and stock are recounted only after
 * the rows they depend on are in place.
 */
#include "ReturnSaver.h"
#include "CardNumbering.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/TextRoutines.h"
#include "core/WriteTransaction.h"

#include <QLocale>

namespace cnorda::ReturnSaver {

namespace {

// QStringList::value() gives an empty text for a missing cell, so a short line does not read out
// of range.
double val(const QStringList &c, int col)
{
    return Numbers::leadingNumber(c.value(col));
}

// The return's own credit row: its number in NBR and the credit detail.
const char *kCreditRowWhere = "NBR = ? AND Detail LIKE 'Amount Recvd in Stock return%'";

} // namespace

PurchaseSaveResult save(const Database &db, const PurchaseSaveRequest &r)
{
    // Opened before the checks, so that they and the writes belong to the same transaction.
    WriteTransaction tx(db);
    if (std::optional<PurchaseSaveResult> refused = PurchaseSaver::refusal(db, r))
        return *refused;
    if (std::optional<PurchaseSaveResult> refused = PurchaseSaver::changedRefusal(db, r, true))
        return *refused;
    // Dereferenced without a test because refusal() has already turned away a box that holds no
    // number; keep this after the checks.
    const qint64 supplier = *PurchaseSaver::supplierOf(r.supplierText);
    const bool batchExpiry = r.layout == PurchaseLayout::BatchExpiry;

    PurchaseSaveResult result;
    result.supplier = supplier;
    qint64 returnNo = 0;
    QDate date = r.today;
    QStringList codes;
    bool creditRow = false;
    qint64 creditAcc = 0, creditSno = 0;
    // A return's Filer is 1 for a filer (the card's header stores it the
    // other way round).
    QVariantList taxColumns{r.taxStatus == TaxStatus::NoAdvTx ? 0 : 1, r.taxStatus == TaxStatus::Filer ? 1 : 0,
                            r.taxStatus == TaxStatus::Filer      ? r.rateFiler
                            : r.taxStatus == TaxStatus::NonFiler ? r.rateNonFiler
                                                                 : 0.0};
    if (r.editing) {
        returnNo = r.cardNo;
        const Rows header = db.rows(QStringLiteral("SELECT Dat, AppAdvt, Filer, AdvTRate FROM PRetM WHERE CRD = ?"),
                                    {returnNo});
        // A reopened return keeps the tax status and rate it was saved with.
        if (!header.isEmpty())
            taxColumns = {header.first().value(1), header.first().value(2), header.first().value(3)};
        // Only the first ten characters are parsed, so a stored value with a time after the date
        // still gives its date.
        const QDate stored = header.isEmpty() ? QDate()
                                              : QDate::fromString(header.first().value(0).toString().left(10), Qt::ISODate);
        date = stored.isValid() ? stored : r.oldCardDate.isValid() ? r.oldCardDate : r.today;
        // The old codes are kept so that an item taken off the return is recounted too: stored
        // lines A and B saved again as B and C recount A, B and C.
        for (const Row &c : db.rows(QStringLiteral("SELECT Itemcode FROM StockReturn WHERE CRD = ?"), {returnNo}))
            codes.append(c.value(0).toString());
        const Rows credit = db.rows(QStringLiteral("SELECT AccNo, SNO FROM PartyDet WHERE %1 ORDER BY Entry, SNO LIMIT 1")
                                        .arg(QLatin1String(kCreditRowWhere)),
                                    {returnNo});
        if (!credit.isEmpty()) {
            creditRow = true;
            creditAcc = credit.first().value(0).toLongLong();
            creditSno = credit.first().value(1).toLongLong();
        }
        db.exec(QStringLiteral("DELETE FROM StockReturn WHERE CRD = ?"), {returnNo});
        db.exec(QStringLiteral("DELETE FROM PRetM WHERE CRD = ?"), {returnNo});
    } else {
        returnNo = CardNumbering::next(db, true);
    }
    result.cardNo = returnNo;

    db.exec(QStringLiteral("INSERT INTO PRetM (CRD, Dat, SID, AppAdvt, Filer, AdvTRate) VALUES (?, ?, ?, ?, ?, ?)"),
            {returnNo, date.toString(Qt::ISODate), supplier, taxColumns.at(0), taxColumns.at(1), taxColumns.at(2)});

    Statement line(db, QStringLiteral("INSERT INTO StockReturn (Sno, CRD, Dat, Itemcode, ItemName, Retail, Batch, TP, "
                                      "CDisc, Per, Stock, Bonus, STP, Disc, Party, Total, Cmp, Stax, AdvTx, Name, "
                                      "Exp_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Statement track(db, QStringLiteral("UPDATE Stock SET Track = 1 WHERE Itemcode = ?"));
    for (int i = 0; i < r.lines.size(); ++i) {
        const QStringList &c = r.lines.at(i);
        const QString code = c.value(CardCol::Code).trimmed();
        const double qty = val(c, CardCol::Qty), bonus = val(c, CardCol::Bonus), stax = val(c, CardCol::Stax);
        // The net is spread over all units, bonus included, before the sales tax figure is taken
        // off: net 110 for 10 + 1 units with stax 2 gives 110 / 11 - 2 = 8.
        const double net = val(c, CardCol::Net);
        // A line without units (the commit refuses one) costs nothing.
        const double per = qty + bonus != 0 ? net / (qty + bonus) - stax : 0.0;
        QVariant expiry;
        // In this layout the sale price cell holds the expiry month, so STP is stored as null
        // below. "Mar-2030" becomes 2030-03-01, the first of the month; text that does not parse
        // leaves the expiry null. The English locale keeps month names independent of the
        // machine's settings.
        if (batchExpiry) {
            const QDate d = QLocale(QLocale::English).toDate(c.value(CardCol::SalePrice).trimmed(),
                                                             QStringLiteral("MMM-yyyy"));
            if (d.isValid())
                expiry = d.toString(Qt::ISODate);
        }
        line.run({i + 1, returnNo, date.toString(Qt::ISODate), code, ProperText(c.value(CardCol::Name)),
                  val(c, CardCol::Retail), c.value(CardCol::Batch), val(c, CardCol::TP), val(c, CardCol::CpDis), per,
                  qty, bonus, batchExpiry ? QVariant() : QVariant(val(c, CardCol::SalePrice)), val(c, CardCol::Disc),
                  supplier, net, qint64(val(c, CardCol::Company)), stax, val(c, CardCol::AdvTax), r.supplierCaption,
                  expiry});
        track.run({code});
        codes.append(code);
    }

    // The credit row: one per return, moved, replaced or removed by a later
    // save of the same return.
    const bool credit = !batchExpiry && supplier != 0 && r.adjustInCredit;
    // The credit row carries the day of this save, even when a reopened return keeps its older
    // date in the header and lines.
    const QString today = r.today.toString(Qt::ISODate);
    const double total = PurchaseSaver::cardTotal(r.lines);
    if (credit && creditRow) {
        // SNO counts within one supplier's ledger. A row that stays with its supplier keeps its
        // number; one moved from supplier 12, SNO 4, to supplier 15 takes the next number of 15,
        // while the WHERE still finds it by 12 and 4.
        const qint64 sno = creditAcc == supplier ? creditSno : Routines::nextPartySno(db, supplier);
        db.exec(QStringLiteral("UPDATE PartyDet SET AccNo = ?, SNO = ?, Dat = ?, Detail = ?, CurrAmt = 0, Credit = ?, "
                               "Debit = 0 WHERE AccNo = ? AND SNO = ?"),
                {supplier, sno, today, QString::fromLatin1(kCreditDetail), total, creditAcc, creditSno});
    } else if (credit) {
        const qint64 entry = Routines::nextNo(db, QStringLiteral("PartyDet"), QStringLiteral("Entry"));
        db.exec(QStringLiteral("INSERT INTO PartyDet (Entry, SNO, NBR, Dat, AccNo, Detail, CurrAmt, Credit, Debit, Bal) "
                               "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0)"),
                {entry, Routines::nextPartySno(db, supplier), returnNo, today, supplier,
                 QString::fromLatin1(kCreditDetail), total});
    } else if (creditRow) {
        // Reached when the return had a credit row but no longer qualifies: the adjustment is off,
        // the supplier is 0 or the layout is Batch Expiry.
        db.exec(QStringLiteral("DELETE FROM PartyDet WHERE AccNo = ? AND SNO = ?"), {creditAcc, creditSno});
    }
    if (credit)
        Recompute::recalcSuppBal(db, supplier);
    // The former account is recounted when it lost the row. Moved from 12 to 15, both are
    // recounted; kept on 12, the call above has done it; removed, only 12 is.
    if (creditRow && creditAcc != 0 && (creditAcc != supplier || !credit))
        Recompute::recalcSuppBal(db, creditAcc);

    // A saved return must not come back as a new purchase by "Restore".
    db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {r.workstation});

    // The stock comes from the stored rows, never from a cut in place.
    if (!Recompute::updStockOf(db, codes))
        throw DbError(QStringLiteral("The stock of the return's items could not be recounted."));

    // Read after the recounts above, so that the caller gets the balance as this save leaves it.
    result.supplierBalance = Numbers::toDouble(db.scalar(QStringLiteral("SELECT AMT FROM Topay WHERE AccNo = ?"),
                                                         {supplier}));
    tx.commit();
    return result;
}

} // namespace cnorda::ReturnSaver
