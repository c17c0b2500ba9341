#include "InvoiceSaver.h"
#include "CustomerLookup.h"
#include "InvoiceOpening.h"
#include "InvoiceStamp.h"
#include "ReceiptPosting.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace cnorda::InvoiceSaver {

namespace {

// The text a code is matched by in the item and price tables (their codes
// compare without case, in the database's sense: A to Z only).
QString codeKey(const QString &code)
{
    QString k = code;
    for (QChar &c : k) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return k;
}

// "?, ?, ?" for n values.
QString placeholders(qsizetype n)
{
    QString p;
    for (qsizetype i = 0; i < n; ++i)
        p += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return p;
}

// Codes read in one statement each, at most.
constexpr qsizetype kCodesPerRead = 100;

// Runs sql once per slice of codes, its "%1" the slice's placeholders after
// the leading binds; every row of every run.
Rows rowsForCodes(const Database &db, const QString &sql, const QVariantList &leading, const QStringList &codes)
{
    Rows out;
    for (qsizetype i = 0; i < codes.size(); i += kCodesPerRead) {
        const QStringList slice = codes.mid(i, kCodesPerRead);
        QVariantList binds = leading;
        for (const QString &c : slice)
            binds << c;
        out += db.rows(sql.arg(placeholders(slice.size())), binds);
    }
    return out;
}

QString batchOf(const InvoiceLine &l)
{
    return l.batch.trimmed().isEmpty() ? QStringLiteral(" ") : l.batch;
}

// The cost the line was priced at, from its own figures: used only when
// the item has gone from the item list since the line was typed.
double costOfLine(const InvoiceLine &l)
{
    const double units = l.qty + l.bonus;
    if (units == 0.0)
        return 0.0;
    return (l.price * l.qty * (1.0 - l.disc / 100.0) - l.profit) / units;
}

// rec: the header's received amount.
qint64 writeHeader(const Database &db, const InvoiceSaveRequest &r, double rec)
{
    // The customer's area and city; empty text when there is no such row.
    const Rows customer = db.rows(QStringLiteral("SELECT Terr, City FROM Customer WHERE AccNo = ?"), {r.accNo});
    const QVariant terr = customer.isEmpty() ? QVariant(QString()) : customer.first().at(0);
    const QVariant city = customer.isEmpty() ? QVariant(QString()) : customer.first().at(1);
    const QString time = Clock::now().time().toString(QStringLiteral("HH:mm:ss"));
    const QString name = r.name.trimmed();
    if (r.editing) {
        // An edited invoice keeps its number, date and advance-tax terms.
        const int n = db.execCount(
            QStringLiteral("UPDATE InvPar SET SID = ?, Name = ?, Terr = ?, AccNo = ?, Address = ?, BALANCE = ?, "
                           "Rec = ?, City = ?, InvTime = ? WHERE InvNo = ?"),
            {r.salesman, name, terr, r.accNo, r.address, r.prevBalance,
             rec, city, time, r.editInvNo});
        if (n > 0)
            return r.editInvNo;
    }
    const qint64 invNo = r.editing ? r.editInvNo : nextInvoiceNo(db);
    const QDate date = r.editing ? r.loadedDate : r.date;
    const double rate = r.filer ? r.rateFiler : r.rateNonFiler;
    db.exec(QStringLiteral("INSERT INTO InvPar (InvNo, Dat, srl, SID, Name, Terr, AccNo, Address, BALANCE, Rec, "
                           "City, InvTime, AppAdvt, Filer, AdvtRate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {invNo, date.toString(Qt::ISODate),
             QLocale(QLocale::English).toString(date, QStringLiteral("dd - MMMM - yyyy")), r.salesman, name,
             terr, r.accNo, r.address, r.prevBalance, rec,
             city, time, r.advTaxOn ? 1 : 0, r.filer ? 1 : 0, rate});
    return invNo;
}

void writeLines(const Database &db, const InvoiceSaveRequest &r, qint64 invNo)
{
    // The invoice's items, once each.
    QStringList codes;
    QSet<QString> keys;
    for (const InvoiceLine &l : r.lines) {
        if (!keys.contains(codeKey(l.code))) {
            keys.insert(codeKey(l.code));
            codes << l.code;
        }
    }
    // Each item's cost and company at the moment of the save.
    QHash<QString, Row> items;
    for (const Row &it : rowsForCodes(db, QStringLiteral("SELECT Itemcode, Perpr, Cmp FROM Stock WHERE Itemcode IN (%1)"),
                                      {}, codes)) {
        const QString key = codeKey(it.at(0).toString());
        if (!items.contains(key))
            items.insert(key, it);
    }
    // The customer's last prices of the items: rewritten where there is
    // exactly one, added where there is none, left where there are several.
    QHash<QString, QVariantList> tracked;
    for (const Row &t : rowsForCodes(db, QStringLiteral("SELECT Itemcode, rowid FROM SaleTrack WHERE Accno = ? "
                                                        "AND Itemcode IN (%1) ORDER BY rowid"),
                                     {r.accNo}, codes))
        tracked[codeKey(t.at(0).toString())] << t.at(1);
    for (qsizetype i = 0; i < codes.size(); i += kCodesPerRead) {
        const QStringList slice = codes.mid(i, kCodesPerRead);
        db.exec(QStringLiteral("UPDATE Stock SET Track = 1 WHERE Itemcode IN (%1)").arg(placeholders(slice.size())),
                QVariantList(slice.cbegin(), slice.cend()));
    }

    // Each price record as the invoice's last line of its item leaves it:
    // added where there was none, rewritten where there was exactly one.
    struct Price { QString code; QVariant price, disc; };
    QList<Price> prices;  // one per item, in the order of first lines
    QHash<QString, qsizetype> priceOf;
    for (const InvoiceLine &l : r.lines) {
        const QString key = codeKey(l.code);
        const auto at = priceOf.constFind(key);
        if (at == priceOf.constEnd()) {
            priceOf.insert(key, prices.size());
            prices.append({l.code, l.price, l.disc});
        } else {
            prices[*at].price = l.price;
            prices[*at].disc = l.disc;
        }
    }
    const QString today = Clock::today().toString(Qt::ISODate);
    QList<Price> added;
    Statement trackSet(db, QStringLiteral("UPDATE SaleTrack SET TP = ?, Disc = ?, Dat = ? WHERE rowid = ?"));
    for (const Price &p : std::as_const(prices)) {
        const QVariantList found = tracked.value(codeKey(p.code));
        if (found.isEmpty())
            added.append(p);
        else if (found.size() == 1)
            trackSet.run({p.price, p.disc, today, found.first()});
    }
    for (qsizetype i = 0; i < added.size(); i += kCodesPerRead) {
        const QList<Price> slice = added.mid(i, kCodesPerRead);
        QStringList rows;
        QVariantList binds;
        for (const Price &p : slice) {
            rows << QStringLiteral("(?,?,?,?,?)");
            binds << r.accNo << p.code << p.price << p.disc << today;
        }
        db.exec(QStringLiteral("INSERT INTO SaleTrack (Accno, Itemcode, TP, Disc, Dat) VALUES ")
                    + rows.join(QLatin1Char(',')),
                binds);
    }

    // The lines, several to a statement.
    constexpr int kLinesPerInsert = 40;
    for (int first = 0; first < r.lines.size(); first += kLinesPerInsert) {
        const int last = std::min<int>(int(r.lines.size()), first + kLinesPerInsert);
        QStringList rows;
        QVariantList binds;
        for (int i = first; i < last; ++i) {
            const InvoiceLine &l = r.lines.at(i);
            const auto it = items.constFind(codeKey(l.code));
            const QVariant per = it == items.constEnd() ? QVariant(costOfLine(l)) : it->at(1);
            const QVariant cmp = it == items.constEnd() ? QVariant(0) : it->at(2);
            if (!l.batch.trimmed().isEmpty())
                batchSale(db, l.code, l.batch, qint64(Numbers::roundHalfAway(l.qty + l.bonus)));
            rows << QStringLiteral("(?,?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,0,0,?)");
            binds << invNo << i + 1 << l.code << l.name << qint64(Numbers::roundHalfAway(l.qty))
                  << qint64(Numbers::roundHalfAway(l.bonus)) << l.price << l.disc << l.net << l.profit << per << l.stax
                  << l.retail << cmp << batchOf(l)
                  << (l.expiry.isValid() ? QVariant(l.expiry.toString(Qt::ISODate)) : QVariant()) << l.advTax;
        }
        db.exec(QStringLiteral("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, "
                               "Disc1, Net, Profit, Per, Stax, Retail, Cmp, Batch, Expiry, Ret, BonRet, AdvTx) VALUES ")
                    + rows.join(QLatin1Char(',')),
                binds);
    }
}

// The invoice's own ledger row: its charge (G.TOTAL and what returns took
// off before), and as paid what is posted, or, with nothing posted, the
// whole G.TOTAL. Returns the NBR of the row when it was added, 0 when the
// invoice's row was there and changed.
qint64 writeLedgerRow(const Database &db, const InvoiceSaveRequest &r, qint64 invNo, double total, double returned,
                      std::optional<double> posted)
{
    const QDate date = r.editing ? r.loadedDate : r.date;
    const QString detail = QStringLiteral("Invoice No : %1").arg(invNo);
    const double charge = total + returned;
    const double debit = posted ? *posted : total;
    const double credit = posted ? charge - *posted : 0.0;
    const QVariant first = ReceiptPosting::ledgerRowOf(db, invNo);
    if (first.isValid()) {
        db.exec(QStringLiteral("UPDATE AccDet SET AccNo = ?, Dat = ?, Loc = 1, CurrAmt = ?, Debit = ?, Credit = ?, "
                               "Detail = ? WHERE rowid = ?"),
                {r.accNo, date.toString(Qt::ISODate), charge, debit, credit, detail, first});
        return 0;
    }
    const qint64 nbr = Routines::nextAccDetNbr(db, r.accNo);
    const qint64 entry = Routines::nextNo(db, QStringLiteral("AccDet"), QStringLiteral("Entry"));
    db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                           "Entry) VALUES (?,?,?,?,?,?,?,?,0,1,?)"),
            {nbr, r.accNo, date.toString(Qt::ISODate), invNo, detail, charge, debit, credit, entry});
    return nbr;
}

// What the opened invoice's own ledger row held before the save.
struct LedgerBefore
{
    double charge = 0;   // CurrAmt
    double received = 0; // Debit
};

LedgerBefore ledgerBefore(const Database &db, qint64 invNo)
{
    LedgerBefore b;
    const QVariant own = ReceiptPosting::ledgerRowOf(db, invNo);
    if (!own.isValid())
        return b;
    const Rows row = db.rows(QStringLiteral("SELECT CurrAmt, Debit FROM AccDet WHERE rowid = ?"), {own});
    if (!row.isEmpty()) {
        b.charge = Numbers::toDouble(row.first().at(0));
        b.received = Numbers::toDouble(row.first().at(1));
    }
    return b;
}

// What returns took off an opened invoice's stored lines: its ledger row's
// charge less what the lines still charge (0 without a charged row). A line
// returned in full is not opened again and charges nothing, its advance tax
// included; the others are saved again with their advance tax.
double returnedBefore(const Database &db, qint64 invNo, double charged)
{
    if (charged <= 0)
        return 0;
    const double lines = Numbers::toDouble(db.scalar(
        QStringLiteral("SELECT SUM(COALESCE(Net, 0) + COALESCE(AdvTx, 0)) FROM Invoice WHERE InvNo = ? "
                       "AND COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0) > 0"),
        {invNo}));
    return charged - Numbers::roundHalfAway(lines);
}

// The stored lines of an opened invoice give their batches back what is
// still sold of them (quantity and bonus less what was returned, which the
// returns gave back already); the new lines then lower them again.
void giveBatchesBack(const Database &db, qint64 invNo)
{
    const Rows stored = db.rows(QStringLiteral(
        "SELECT Itemcode, Batch, COALESCE(Qty, 0) + COALESCE(Bonus, 0) - COALESCE(Ret, 0) - COALESCE(BonRet, 0) "
        "FROM Invoice WHERE InvNo = ? ORDER BY Nbr"), {invNo});
    for (const Row &l : stored) {
        const qint64 left = qint64(Numbers::roundHalfAway(Numbers::toDouble(l.at(2))));
        if (left != 0 && !l.at(1).toString().trimmed().isEmpty())
            batchSale(db, l.at(0).toString(), l.at(1).toString(), -left);
    }
}

// The invoice's ledger rows, its own and the returns credited on its
// number, go over to the new customer, each as the customer's next row.
void moveLedgerRows(const Database &db, qint64 invNo, qint64 to)
{
    const Rows rows = db.rows(QStringLiteral("SELECT AccNo, NBR FROM AccDet WHERE Invno = ? AND AccNo <> ? "
                                             "ORDER BY NBR, AccNo"), {invNo, to});
    for (const Row &row : rows) {
        db.exec(QStringLiteral("UPDATE AccDet SET AccNo = ?, NBR = ? WHERE AccNo = ? AND NBR = ?"),
                {to, Routines::nextAccDetNbr(db, to), row.at(0), row.at(1)});
    }
}

// What the saved invoice gives today's profit. A new invoice's lines are
// the ones just written, under a new header of the invoice's date: their
// profit, added in line order as the database adds them, without reading
// them back.
double profitAfter(const Database &db, const InvoiceSaveRequest &r, qint64 invNo, const QDate &today)
{
    if (r.editing)
        return Recompute::invoiceDayProfit(db, invNo, today);
    if (r.date != today || invNo <= 0)
        return 0.0;
    double sum = 0.0;
    for (const InvoiceLine &l : r.lines)
        sum += l.profit;
    return sum;
}

} // namespace

qint64 nextInvoiceNo(const Database &db)
{
    return InvoiceOpening::nextInvoiceNo(db);
}

void batchSale(const Database &db, const QString &code, const QString &batch, qint64 qty)
{
    const QVariant first = db.scalar(
        QStringLiteral("SELECT rowid FROM Expiry WHERE Itemcode = ? AND Batch = ? ORDER BY BSno, rowid LIMIT 1"),
        {code, batch});
    if (first.isValid())
        db.exec(QStringLiteral("UPDATE Expiry SET Qty = COALESCE(Qty, 0) - ? WHERE rowid = ?"), {qty, first});
}

InvoiceSaveResult save(const Database &db, const InvoiceSaveRequest &r)
{
    InvoiceSaveResult result;
    result.grandTotal = Numbers::roundHalfAway(r.grandTotal);
    const bool account = !CustomerLookup::isCounterSale(r.accNo);
    const bool moved = r.editing && r.accNo != r.invAccNo;

    WriteTransaction tx(db);
    // Read under the write lock: nobody changes the invoice between this
    // look and the save.
    if (r.editing && !r.stamp.isEmpty() && InvoiceStamp::of(db, r.editInvNo) != r.stamp) {
        result.changed = true;
        return result;
    }
    const LedgerBefore before = r.editing ? ledgerBefore(db, r.editInvNo) : LedgerBefore();
    // What the invoice gave today's profit before the save: nothing for a
    // new one, the stored lines' profit for an edited one of today.
    const QDate today = Clock::today();
    const double profitBefore = r.editing ? Recompute::invoiceDayProfit(db, r.editInvNo, today) : 0.0;
    // An edited invoice keeps its number; its stored lines are read before
    // they go.
    if (r.editing)
        result.returnedBefore = returnedBefore(db, r.editInvNo, before.charge);
    result.charge = result.grandTotal + result.returnedBefore;
    result.keptReceived = before.received;
    // A new invoice pays its whole charge; one saved again pays (or is paid
    // back) only the change of its charge, on top of what it had received.
    result.cashReceived = std::clamp(before.received + result.charge - before.charge, 0.0,
                                     std::max(result.charge, 0.0));
    if (account) {
        switch (r.payment) {
        case InvoiceSaveRequest::Payment::Amount:
            result.posted = r.received;
            break;
        case InvoiceSaveRequest::Payment::Keep:
            result.posted = result.keptReceived;
            break;
        case InvoiceSaveRequest::Payment::Cash:
            result.posted = result.cashReceived;
            break;
        }
    }

    // The header, the ledger row and the cash book take what is posted
    // with the save at once: the invoice's rows are written once each.
    const qint64 invNo = writeHeader(db, r, result.posted ? *result.posted : r.grandTotal);
    result.invNo = invNo;
    if (r.editing) {
        giveBatchesBack(db, invNo);
        db.exec(QStringLiteral("DELETE FROM Invoice WHERE InvNo = ?"), {invNo});
    }

    writeLines(db, r, invNo);
    if (r.clearAutosave)
        db.exec(QStringLiteral("DELETE FROM LastInv WHERE CompN = ?"), {r.workstation});

    if (moved)
        moveLedgerRows(db, invNo, r.accNo);
    const qint64 addedNbr =
        account ? writeLedgerRow(db, r, invNo, result.grandTotal, result.returnedBefore, result.posted) : 0;
    // Counter sales keep no ledger.
    db.exec(QStringLiteral("DELETE FROM AccDet WHERE AccNo BETWEEN 1 AND 3"));

    if (result.posted && r.editing)
        ReceiptPosting::correctCashRow(db, invNo, *result.posted);
    // The balances of both customers. A new invoice's own row is the only
    // change to its customer's ledger: the walk reads from that row on.
    if (account && CustomerLookup::exists(db, r.accNo)) {
        if (!r.editing && addedNbr > 0)
            Recompute::recalcCustBalAdded(db, r.accNo, addedNbr);
        else
            Recompute::recalcCustBal(db, r.accNo);
    }
    if (moved && r.invAccNo > 0 && CustomerLookup::exists(db, r.invAccNo))
        Recompute::recalcCustBal(db, r.invAccNo);

    QStringList codes;
    for (const InvoiceLine &l : r.lines) {
        if (!codes.contains(l.code, Qt::CaseInsensitive))
            codes << l.code;
    }
    if (r.editing) {
        for (const QString &c : r.loadedCodes) {
            if (!codes.contains(c, Qt::CaseInsensitive))
                codes << c;
        }
    }
    if (!Recompute::updStockOf(db, codes))
        throw DbError(QStringLiteral("The stock of the invoice's items could not be recounted."));
    // Inside the save: a failed write then stops the save instead of
    // showing a wrong figure for a stored invoice.
    result.dayProfit = Recompute::addToDayProfit(db, today, profitBefore, profitAfter(db, r, invNo, today));
    tx.commit();
    return result;
}

} // namespace cnorda::InvoiceSaver
