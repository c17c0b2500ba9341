#include "Recompute.h"
#include "Database.h"
#include "DayKey.h"
#include "Info.h"
#include "InfoCells.h"
#include "Numbers.h"
#include "Routines.h"
#include "Session.h"
#include "WriteTransaction.h"

#include "platform/Clock.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QSqlQuery>

#include <cmath>
#include <optional>

namespace cnorda::Recompute {

namespace {

// One statement recounts every selected item from its rows: the figures of
// QNetStock, the same sums in the same order, but each table's rows of the
// item read once (the view reads the sales four times and the purchases and
// returns twice: once for the quantity, once for the bonus), each through
// its covering index. An item without a code counts nothing: its figures
// are emptied, as the view gives no row for it.
bool recount(const Database &db, const QString &where, const QVariantList &binds, QString *error = nullptr)
{
    QString sql = QStringLiteral(
        "UPDATE Stock SET (Stock, Bonus) = (SELECT "
        "COALESCE(Stock.OpStock, 0) + COALESCE(bought.qty, 0) - COALESCE(sold.qty, 0) + COALESCE(sold.ret, 0) "
        "- COALESCE(sentBack.qty, 0), "
        "COALESCE(Stock.OpBonus, 0) + COALESCE(bought.bonus, 0) - COALESCE(sold.bonus, 0) "
        "+ COALESCE(sold.bonRet, 0) - COALESCE(sentBack.bonus, 0) "
        "FROM (SELECT SUM(c.Stock) AS qty, SUM(c.Bonus) AS bonus FROM StCard c "
        "      WHERE c.Itemcode = Stock.Itemcode) bought, "
        "     (SELECT SUM(CASE WHEN i.InvNo > 0 THEN i.Qty END) AS qty, "
        "             SUM(CASE WHEN i.InvNo > 0 THEN i.Bonus END) AS bonus, "
        "             SUM(i.Ret) AS ret, SUM(i.BonRet) AS bonRet FROM Invoice i "
        "      WHERE i.Itemcode = Stock.Itemcode) sold, "
        "     (SELECT SUM(r.Stock) AS qty, SUM(r.Bonus) AS bonus FROM StockReturn r "
        "      WHERE r.Itemcode = Stock.Itemcode) sentBack "
        "WHERE Stock.Itemcode IS NOT NULL)");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    return db.tryExec(sql, binds, error);
}

double num(const QVariant &v) { return Numbers::toDouble(v); }

// True when the item's stored Stock and Bonus are what a recount would
// write (or there is no such item); false when they differ or the read
// failed (the recount then tells).
bool stockIsRight(const Database &db, const QString &itemCode)
{
    Rows rows;
    try {
        rows = db.rows(QStringLiteral("SELECT s.Stock, s.Bonus, q.NQTy, q.NBon FROM Stock s "
                                      "JOIN QNetStock q ON q.Itemcode = s.Itemcode WHERE s.Itemcode = ?"),
                       {itemCode});
    } catch (const DbError &) {
        return false;
    }
    const auto same = [](const QVariant &stored, const QVariant &counted) {
        return !stored.isNull() && stored.toDouble() == counted.toDouble();
    };
    for (const Row &r : rows) {
        if (!same(r[0], r[2]) || !same(r[1], r[3]))
            return false;
    }
    return true;
}

QString isoDate(const QDate &d) { return d.toString(Qt::ISODate); }

} // namespace

bool updAllStock(const Database &db, QString *error)
{
    // Read first, a slice of items at a time, and write only the items whose
    // figures differ. On a file whose stock is right (every start but the
    // rare one after a fault) the recount takes no write lock at all, and no
    // read holds the file for long: another connection's save waiting to
    // commit gets in between two slices.
    constexpr int kSlice = 500;
    const QString differs = QStringLiteral(
        " AND (s.Stock, s.Bonus) IS NOT (SELECT q.NQTy, q.NBon FROM QNetStock q WHERE q.Itemcode = s.Itemcode)");
    try {
        QStringList codes;
        QVariant after; // the last code of the slice before; none at first
        for (;;) {
            const QString from = after.isValid() ? QStringLiteral("s.Itemcode > ?") : QStringLiteral("s.Itemcode IS NOT NULL");
            const QVariantList fromBind = after.isValid() ? QVariantList{after} : QVariantList{};
            const QVariant last = db.scalar(QStringLiteral("SELECT s.Itemcode FROM Stock s WHERE ") + from
                                                + QStringLiteral(" ORDER BY s.Itemcode LIMIT 1 OFFSET ?"),
                                            fromBind + QVariantList{kSlice - 1});
            QString where = from;
            QVariantList binds = fromBind;
            if (last.isValid()) {
                where += QStringLiteral(" AND s.Itemcode <= ?");
                binds << last;
            }
            for (const Row &r : db.rows(QStringLiteral("SELECT s.Itemcode FROM Stock s WHERE ") + where + differs,
                                        binds))
                codes << r.value(0).toString();
            if (!last.isValid())
                break;
            after = last;
        }
        // An item without a code counts nothing: the recount empties its figures.
        const bool uncoded = db.scalar(QStringLiteral("SELECT 1 FROM Stock s WHERE s.Itemcode IS NULL") + differs)
                                 .isValid();
        const QByteArray list = QJsonDocument(QJsonArray::fromStringList(codes)).toJson(QJsonDocument::Compact);
        if (!codes.isEmpty()
            && !recount(db, QStringLiteral("Itemcode IN (SELECT value FROM json_each(?))"), {QString::fromUtf8(list)},
                        error))
            return false;
        return !uncoded || recount(db, QStringLiteral("Itemcode IS NULL"), {}, error);
    } catch (const DbError &e) {
        if (db.inTransaction())
            throw;
        if (error)
            *error = e.message();
        return false;
    }
}

bool updStockOf(const Database &db, const QStringList &itemCodes)
{
    if (itemCodes.isEmpty())
        return true;
    const QByteArray codes = QJsonDocument(QJsonArray::fromStringList(itemCodes)).toJson(QJsonDocument::Compact);
    return recount(db, QStringLiteral("Itemcode IN (SELECT value FROM json_each(?))"),
                   {QString::fromUtf8(codes)});
}

bool updStockOfInvoice(const Database &db, qint64 invNo)
{
    return recount(db, QStringLiteral("Itemcode IN (SELECT Itemcode FROM Invoice WHERE InvNo = ?)"), {invNo});
}

bool updItemStock(const Database &db, const QString &itemCode)
{
    // The lookups recount an item at every key, and nearly always find its
    // stock right: reading first, they write (and wait for another
    // workstation's save) only when it is not. Inside a save the write lock
    // is held already.
    if (!db.inTransaction() && stockIsRight(db, itemCode))
        return true;
    return recount(db, QStringLiteral("Itemcode = ?"), {itemCode});
}

void recalcCash(const Database &db)
{
    WriteTransaction tx(db);
    db.exec(QStringLiteral("UPDATE CashinHand SET Inc = 0 WHERE Inc IS NULL OR Inc = ''"));
    db.exec(QStringLiteral("UPDATE CashinHand SET Out = 0 WHERE Out IS NULL OR Out = ''"));
    db.exec(QStringLiteral("UPDATE CashinHand SET Bal = 0 WHERE Bal IS NULL OR Bal = ''"));
    // One statement: the running total as a window sum, written only where
    // it changed.
    db.exec(QStringLiteral(
        "UPDATE CashinHand SET Bal = w.bal FROM ("
        "  SELECT rowid AS rid, SUM(Inc - Out) OVER (ORDER BY SNO, rowid ROWS UNBOUNDED PRECEDING) AS bal"
        "  FROM CashinHand) w "
        "WHERE CashinHand.rowid = w.rid AND CashinHand.Bal IS NOT w.bal"));
    tx.commit();
}

qint64 postCash(const Database &db, int loc, qint64 invCard, const QString &detail,
                double inc, double out, const QDate &date, qint64 refNo, qint64 account)
{
    WriteTransaction tx(db);
    qint64 sno = 0;
    Rows found;
    if (loc != 0) {
        found = db.rows(QStringLiteral("SELECT SNO FROM CashinHand WHERE LOC <> 0 AND LOC = ? AND Inv_Card = ? "
                                       "AND RefNo = ? AND AccNo = ? ORDER BY SNO LIMIT 1"),
                        {loc, invCard, refNo, account});
    }
    if (found.isEmpty()) {
        sno = Routines::nextCashSno(db);
        db.exec(QStringLiteral("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                {sno, loc, invCard, isoDate(date), detail, inc, out, refNo, account});
    } else {
        sno = found.first().value(0).toLongLong();
        db.exec(QStringLiteral("UPDATE CashinHand SET LOC = ?, Detail = ?, Inc = ?, Out = ? WHERE SNO = ?"),
                {loc, detail, inc, out, sno});
    }
    recalcCash(db);
    tx.commit();
    return sno;
}

namespace {

// What a bank row does to the bank's balance.
const QString kBankRowAmount =
    QStringLiteral("CASE WHEN w_D = 'Deposite' THEN COALESCE(Amount, 0) ELSE -COALESCE(Amount, 0) END");

} // namespace

void recalcBankBal(const Database &db)
{
    WriteTransaction tx(db);
    // Entry numbers are unique over the table, so they key the rows.
    db.exec(QStringLiteral(
        "UPDATE BStat SET Bal = w.bal FROM ("
        "  SELECT Nbr AS n, SUM(%1)"
        "         OVER (PARTITION BY BSNo ORDER BY Nbr ROWS UNBOUNDED PRECEDING) AS bal"
        "  FROM BStat WHERE BSNo IN (SELECT Sno FROM Bank)) w "
        "WHERE BStat.Nbr = w.n AND BStat.Bal IS NOT w.bal").arg(kBankRowAmount));
    tx.commit();
}

double bankBalance(const Database &db, qint64 bank)
{
    // Summed in the walk's order, so the figure is the walk's to the last bit.
    return num(db.scalar(QStringLiteral("SELECT bal FROM (SELECT Nbr, SUM(%1) OVER (ORDER BY Nbr ROWS UNBOUNDED "
                                        "PRECEDING) AS bal FROM BStat WHERE BSNo = ?) ORDER BY Nbr DESC LIMIT 1")
                             .arg(kBankRowAmount),
                         {bank}));
}

namespace {

// What a customer's ledger row adds to the balance: its charge (the invoice
// total, or for a voucher row its Credit) less its payment (Debit). The
// walks and the check of a stored balance sum the same expression.
const QString kRowAmount = QStringLiteral(
    "(CASE WHEN COALESCE(CurrAmt, 0) > 0 THEN CurrAmt ELSE COALESCE(Credit, 0) END) - COALESCE(Debit, 0)");

void requireCustomer(const Database &db, qint64 account)
{
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE AccNo = ?"), {account}).isValid())
        throw DbError(QStringLiteral("Customer account %1 does not exist").arg(account));
}

// Customer.BALANCE: the running balance of the account's last row.
void storeBalance(const Database &db, qint64 account)
{
    const double running = num(db.scalar(QStringLiteral("SELECT Bal FROM AccDet WHERE AccNo = ? "
                                                        "ORDER BY NBR DESC, rowid DESC LIMIT 1"),
                                         {account}));
    db.exec(QStringLiteral("UPDATE Customer SET BALANCE = ? WHERE AccNo = ?"), {running, account});
}

double paidBy(const Database &db, qint64 account)
{
    return num(db.scalar(QStringLiteral("SELECT SUM(Debit) FROM AccDet WHERE AccNo = ?"), {account}));
}

bool isNumber(const QVariant &v)
{
    const int type = v.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
}

// True when the payments spread over the account's invoices as they were
// and the added invoice rows (NBR fromNbr and up) take none of them, so
// that only those rows change: the added rows pay nothing (the payments are
// the same sum), every added invoice comes after every earlier one in the
// order of the spreading (invoice number, then NBR), and an earlier invoice
// is still not paid in full (or no invoice is added). The spreading covers
// invoices in that order, so
// one invoice not paid in full leaves nothing for any later one.
bool addedInvoicesTakeNothing(const Database &db, qint64 account, qint64 fromNbr)
{
    if (db.scalar(QStringLiteral("SELECT 1 FROM AccDet WHERE AccNo = ? AND NBR >= ? AND COALESCE(Debit, 0) <> 0"),
                  {account, fromNbr}).isValid())
        return false;
    const Row added = db.rows(QStringLiteral("SELECT COUNT(*), COUNT(Invno), MIN(Invno) FROM AccDet "
                                             "WHERE AccNo = ? AND NBR >= ? AND CurrAmt > 0"),
                              {account, fromNbr}).value(0);
    if (added.value(0).toLongLong() == 0)
        return true; // no added invoice, the same payments: nothing moves
    if (added.value(0).toLongLong() != added.value(1).toLongLong())
        return false;
    // Read by the invoice number (the account kept off its index): the
    // added invoice is nearly always the highest number.
    if (db.scalar(QStringLiteral("SELECT 1 FROM AccDet WHERE Invno > ? AND +AccNo = ? AND NBR < ? AND CurrAmt > 0"),
                  {added.value(2), account, fromNbr}).isValid())
        return false;
    // The latest invoices are the ones not paid yet: read from the end.
    return db.scalar(QStringLiteral("SELECT 1 FROM AccDet WHERE AccNo = ? AND NBR < ? AND CurrAmt > 0 "
                                    "AND InvBal < CurrAmt ORDER BY NBR DESC LIMIT 1"),
                     {account, fromNbr}).isValid();
}

// True when the stored balance of the last row before fromNbr is the sum
// of the rows up to it. A stored balance can be stale whatever wrote it:
// an older program's row saved with 0, a file imported or checked without
// a walk, an amount changed by hand. The sum is read from the walk's
// covering index, so it costs a fraction of the walk; a difference below a
// tenth of a cent is the order of the additions, not money.
bool walkedUpTo(const Database &db, qint64 account, qint64 fromNbr, double seed)
{
    const QVariant sum = db.scalar(
        QStringLiteral("SELECT SUM(") + kRowAmount + QStringLiteral(") FROM AccDet WHERE AccNo = ? AND NBR < ?"),
        {account, fromNbr});
    return std::abs(num(sum) - seed) < 0.001;
}

} // namespace

void recalcCustBal(const Database &db, qint64 account)
{
    WriteTransaction tx(db);
    requireCustomer(db, account);
    // One statement walks the rows in NBR order (unique within an account),
    // read from the walk's covering index.
    db.exec(QStringLiteral("UPDATE AccDet SET Bal = w.bal FROM ("
                           "  SELECT rowid AS rid, SUM(")
                + kRowAmount
                + QStringLiteral(") OVER (ORDER BY NBR ROWS UNBOUNDED PRECEDING) AS bal"
                                 "  FROM AccDet WHERE AccNo = ?) w "
                                 "WHERE AccDet.rowid = w.rid AND AccDet.Bal IS NOT w.bal"),
            {account});
    storeBalance(db, account);
    allocPaid(db, account, paidBy(db, account));
    tx.commit();
}

void recalcCustBalAdded(const Database &db, qint64 account, qint64 fromNbr)
{
    WriteTransaction tx(db);
    requireCustomer(db, account);
    // The walk goes on from the balance stored on the row before, once it
    // is checked against the sum of the rows up to it: the walk that wrote
    // it summed the same amounts in the same order, so the sum carried on
    // from it is the one a walk from the first row makes.
    const Rows before = db.rows(QStringLiteral("SELECT Bal FROM AccDet WHERE AccNo = ? AND NBR < ? "
                                               "ORDER BY NBR DESC LIMIT 1"),
                                {account, fromNbr});
    if (before.isEmpty() || !isNumber(before.first().value(0))
        || !walkedUpTo(db, account, fromNbr, before.first().value(0).toDouble())) {
        // Nothing before the added rows, or rows whose stored balances are
        // not the walk's: the whole ledger is walked.
        recalcCustBal(db, account);
        tx.commit();
        return;
    }
    db.exec(QStringLiteral("UPDATE AccDet SET Bal = w.bal FROM ("
                           "  SELECT rid, SUM(amount) OVER (ORDER BY NBR ROWS UNBOUNDED PRECEDING) AS bal FROM ("
                           "    SELECT NULL AS rid, NBR, Bal AS amount FROM ("
                           "      SELECT NBR, Bal FROM AccDet WHERE AccNo = ? AND NBR < ? ORDER BY NBR DESC LIMIT 1)"
                           "    UNION ALL"
                           "    SELECT rowid, NBR, ")
                + kRowAmount
                + QStringLiteral("    FROM AccDet WHERE AccNo = ? AND NBR >= ?)) w "
                                 "WHERE AccDet.rowid = w.rid AND AccDet.Bal IS NOT w.bal"),
            {account, fromNbr, account, fromNbr});
    storeBalance(db, account);
    if (addedInvoicesTakeNothing(db, account, fromNbr)) {
        db.exec(QStringLiteral("UPDATE AccDet SET InvBal = 0 WHERE AccNo = ? AND NBR >= ? AND CurrAmt > 0 "
                               "AND InvBal IS NOT 0"),
                {account, fromNbr});
    } else {
        allocPaid(db, account, paidBy(db, account));
    }
    tx.commit();
}

void allocPaid(const Database &db, qint64 account, double paid)
{
    WriteTransaction tx(db);
    // Each invoice gets what is left of paid after the invoices before it
    // (lowest numbers first), at most its own total.
    db.exec(QStringLiteral(
        "UPDATE AccDet SET InvBal = w.part FROM ("
        "  SELECT rowid AS rid, MAX(0, MIN(CurrAmt, ? - COALESCE(SUM(CurrAmt) OVER ("
        "           ORDER BY Invno, NBR ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0))) AS part"
        "  FROM AccDet WHERE AccNo = ? AND CurrAmt > 0) w "
        "WHERE AccDet.rowid = w.rid AND AccDet.InvBal IS NOT w.part"),
        {paid, account});
    tx.commit();
}

double recalcSuppBal(const Database &db, qint64 account)
{
    WriteTransaction tx(db);
    const Rows rows = db.rows(QStringLiteral("SELECT rowid, CurrAmt, Debit, Credit, Bal FROM PartyDet "
                                             "WHERE AccNo = ? ORDER BY SNO, rowid"),
                              {account});
    // Each step is rounded to whole units, so the walk stays row by row.
    Statement setBal(db, QStringLiteral("UPDATE PartyDet SET Bal = ? WHERE rowid = ?"));
    double running = 0.0;
    for (const Row &r : rows) {
        const double curr = num(r[1]);
        const double charge = curr > 0 ? curr : num(r[2]);
        running = Numbers::roundHalfAway(running + charge - num(r[3]));
        if (r[4].isNull() || num(r[4]) != running)
            setBal.run({running, r[0]});
    }
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Topay WHERE AccNo = ?"), {account}).isValid()) {
        // A named row, so the database check never takes it for an empty one.
        db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, '', 0)"),
                {account, QStringLiteral("Account %1").arg(account)});
    }
    db.exec(QStringLiteral("UPDATE Topay SET AMT = ? WHERE AccNo = ?"), {running, account});
    tx.commit();
    // The database keeps a NaN (a ledger holding text such as "nan") as
    // NULL, which reads as 0.
    return std::isnan(running) ? 0.0 : running;
}

MonthFigures monthFigures(const Database &db, int year, int month)
{
    MonthFigures f;
    const QDate first(year, month, 1);
    const QString from = isoDate(first);
    const QString to = isoDate(first.addMonths(1));

    // The last ledger row of every bank that has one.
    const double banks = Routines::sumOf(db, QStringLiteral(
        "SELECT b.Bal FROM BStat b JOIN Bank k ON k.Sno = b.BSNo "
        "WHERE b.Nbr = (SELECT MAX(Nbr) FROM BStat x WHERE x.BSNo = b.BSNo)"));
    const double stockValue = Numbers::roundHalfAway(Routines::sumOf(db, QStringLiteral(
        "SELECT SUM(COALESCE(Perpr, 0) * COALESCE(Stock, 0)) FROM Stock")));
    double customers = 0.0;
    for (const Row &r : db.rows(QStringLiteral("SELECT BALANCE FROM Customer WHERE AccNo > 3 AND BALANCE > 1")))
        customers += Numbers::roundHalfAway(num(r[0]));
    const double suppliersOwing = Routines::sumOf(db, QStringLiteral("SELECT -AMT FROM Topay WHERE AMT < -1"));
    f.assets = banks + stockValue + customers + suppliersOwing;
    f.liabilities = Routines::sumOf(db, QStringLiteral("SELECT AMT FROM Topay WHERE AMT > 0"));

    const Rows sale = db.rows(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Net, 0)), 0), "
        "       COALESCE(SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Profit, 0)), 0) "
        "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.Dat >= ? AND p.Dat < ?"),
        {from, to});
    f.sale = num(sale.value(0).value(0));
    f.profit = num(sale.value(0).value(1));
    f.expenses = Routines::sumOf(db, QStringLiteral("SELECT Amount FROM Expenses WHERE Dat >= ? AND Dat < ?"),
                                 {from, to});
    return f;
}

double dayProfit(const Database &db, const QDate &day)
{
    // The day as a range of the stored text (a date, or a date and a time),
    // read from the date index.
    const double profit = num(db.scalar(
        QStringLiteral("SELECT SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Profit, 0)) "
                       "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.Dat >= ? AND p.Dat < ?"),
        {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)}));
    return Numbers::roundHalfAway(profit, 2);
}

double refreshDayProfit(const Database &db, const QDate &today)
{
    WriteTransaction tx(db);
    const double profit = dayProfit(db, today);
    Info::put(db, InfoCells::DayProfitKey, DayKey::of(today));
    Info::put(db, InfoCells::DayProfit, QString::number(profit, 'g', 15));
    tx.commit();
    return profit;
}

double invoiceDayProfit(const Database &db, qint64 invNo, const QDate &day)
{
    // The recount's sum, over this invoice's lines only.
    return num(db.scalar(
        QStringLiteral("SELECT SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Profit, 0)) "
                       "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
                       "WHERE p.InvNo = ? AND p.Dat >= ? AND p.Dat < ?"),
        {invNo, day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)}));
}

double addToDayProfit(const Database &db, const QDate &today, double before, double after)
{
    // A whole number of cents, as far as a sum of a few doubles can tell.
    const auto wholeCents = [](double v) {
        const double cents = v * 100.0;
        return std::abs(cents - std::round(cents)) < 1e-6;
    };
    WriteTransaction tx(db);
    const Rows cells = db.rows(QStringLiteral("SELECT nbr, Vallu0 FROM info WHERE nbr IN (?, ?)"),
                               {InfoCells::DayProfitKey.nbr, InfoCells::DayProfit.nbr});
    QString key, running;
    for (const Row &c : cells) {
        if (c.value(0).toInt() == InfoCells::DayProfitKey.nbr)
            key = c.value(1).toString();
        else
            running = c.value(1).toString();
    }
    bool isNumber = false;
    const double stored = running.toDouble(&isNumber);
    const bool todays = key == DayKey::of(today) && isNumber;
    // An invoice saved again with the same profit leaves the figure alone.
    if (todays && after == before) {
        tx.commit();
        return stored;
    }
    if (!todays || !wholeCents(stored) || !wholeCents(before) || !wholeCents(after)) {
        const double profit = refreshDayProfit(db, today);
        tx.commit();
        return profit;
    }
    const double profit = Numbers::roundHalfAway(stored + (after - before), 2);
    Info::put(db, InfoCells::DayProfit, QString::number(profit, 'g', 15));
    tx.commit();
    return profit;
}

double updYearRep(const Database &db)
{
    if (Session::oldData())
        return 0.0;
    const QDate today = Clock::today();
    WriteTransaction tx(db);
    const MonthFigures f = monthFigures(db, today.year(), today.month());
    const int rows = db.scalar(QStringLiteral("SELECT count(*) FROM YearRep WHERE Mont = ? AND Yr = ?"),
                               {today.month(), today.year()}).toInt();
    if (rows == 1) {
        db.exec(QStringLiteral("UPDATE YearRep SET Sale = ?, Profit = ?, Exp = ?, Liab = ?, Assets = ? "
                               "WHERE Mont = ? AND Yr = ?"),
                {f.sale, f.profit, f.expenses, f.liabilities, f.assets, today.month(), today.year()});
    } else if (rows == 0) {
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, Mont, Sale, Csale, Profit, Cprofit, Exp, Assets, Liab) "
                               "VALUES (?, ?, ?, 0, ?, 0, ?, ?, ?)"),
                {today.year(), today.month(), f.sale, f.profit, f.expenses, f.assets, f.liabilities});
    }
    tx.commit();
    return f.profit;
}

namespace {

// A sale invoice of an account customer that has lines and no ledger row
// carrying its number, from the given number up. The full check walks the
// account customers' invoices by account; the check of new invoices walks
// the numbers from where it starts (the account kept off the index).
QString missingLedgerSql(bool full)
{
    return QStringLiteral(
               "SELECT p.InvNo, p.AccNo, p.Dat, COALESCE(p.Rec, 0) FROM InvPar p WHERE p.InvNo > ? AND ")
         + (full ? QStringLiteral("p.AccNo > 3") : QStringLiteral("+p.AccNo > 3"))
         + QStringLiteral(
               " AND NOT EXISTS (SELECT 1 FROM AccDet a WHERE a.Invno = p.InvNo)"
               " AND EXISTS (SELECT 1 FROM Invoice i WHERE i.InvNo = p.InvNo)"
               " ORDER BY p.InvNo DESC");
}

// The marks of the missing-ledger checks: the highest sale invoice number
// each connection's checks have looked at, and the start's check of each
// file until the screens' connection has taken its mark over. The start
// checks on its own thread while the screens work, so every use goes
// through the one lock.
struct CheckMarks {
    QMutex lock;
    QHash<QString, qint64> byConnection;
    QHash<QString, qint64> startByFile;
};

CheckMarks &marks()
{
    static CheckMarks m;
    return m;
}

QString checkKey(const Database &db)
{
    return db.connectionName() + QLatin1Char('\n') + db.fileName();
}

std::optional<qint64> markOf(const Database &db)
{
    CheckMarks &m = marks();
    const QMutexLocker locker(&m.lock);
    const auto it = m.byConnection.constFind(checkKey(db));
    if (it == m.byConnection.constEnd())
        return std::nullopt;
    return *it;
}

void setMark(const Database &db, qint64 upTo)
{
    CheckMarks &m = marks();
    const QMutexLocker locker(&m.lock);
    m.byConnection.insert(checkKey(db), upTo);
}

std::optional<qint64> startCheckOf(const QString &file)
{
    CheckMarks &m = marks();
    const QMutexLocker locker(&m.lock);
    const auto it = m.startByFile.constFind(file);
    if (it == m.startByFile.constEnd())
        return std::nullopt;
    return *it;
}

qint64 highestSaleInvoice(const Database &db)
{
    return db.scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvPar WHERE InvNo > 0")).toLongLong();
}

// The rows found missing are added under the write lock, after looking
// again there: another workstation may have added them meanwhile.
int addMissingRows(const Database &db, qint64 from, bool full)
{
    WriteTransaction tx(db);
    const Rows missing = db.rows(missingLedgerSql(full), {from});
    QList<qint64> accounts;
    for (const Row &r : missing) {
        const qint64 inv = r[0].toLongLong();
        const qint64 acc = r[1].toLongLong();
        const double rec = num(r[3]);
        const double amount = invoiceAmount(db, inv);
        const qint64 nbr = Routines::nextAccDetNbr(db, acc);
        const qint64 entry = Routines::nextNo(db, QStringLiteral("AccDet"), QStringLiteral("Entry"));
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?)"),
                {nbr, acc, r[2], inv, QStringLiteral("Invoice No : %1").arg(inv), amount, rec, amount - rec, entry});
        if (!accounts.contains(acc))
            accounts.append(acc);
    }
    for (qint64 acc : accounts) {
        if (db.scalar(QStringLiteral("SELECT 1 FROM Customer WHERE AccNo = ?"), {acc}).isValid())
            recalcCustBal(db, acc);
    }
    tx.commit();
    return int(missing.size());
}

// Reads first: nothing is locked for writing unless a row is missing.
// highest is the highest sale invoice number, read before the check.
int checkFrom(const Database &db, qint64 from, bool full, qint64 highest)
{
    int added = 0;
    // Sale invoices only: a return invoice settled directly has no ledger
    // row on purpose, and must not be charged to the customer.
    if (!db.rows(missingLedgerSql(full), {from}).isEmpty())
        added = addMissingRows(db, from, full);
    setMark(db, highest);
    return added;
}

} // namespace

int fixMissingInv(const Database &db)
{
    return checkFrom(db, 0, true, highestSaleInvoice(db));
}

int fixMissingInvOfNewInvoices(const Database &db)
{
    const qint64 highest = highestSaleInvoice(db);
    const std::optional<qint64> mark = markOf(db);
    if (!mark) {
        // While the start's check of this file reads every invoice on its
        // own connection, reading them all again here would only hold the
        // screens up: the invoices above what it covers are enough.
        const std::optional<qint64> start = startCheckOf(db.fileName());
        if (start && highest >= *start)
            return checkFrom(db, qMax<qint64>(0, *start - kRecheckedInvoices), false, highest);
    }
    // A connection's first check, or a file with fewer invoices than were
    // checked (a copy put back): every invoice.
    if (!mark || highest < *mark)
        return checkFrom(db, 0, true, highest);
    return checkFrom(db, qMax<qint64>(0, *mark - kRecheckedInvoices), false, highest);
}

qint64 missingLedgerCheckedUpTo(const Database &db)
{
    return markOf(db).value_or(-1);
}

void markMissingLedgerChecked(const Database &db, qint64 upTo)
{
    if (upTo >= 0)
        setMark(db, upTo);
}

void startCheckBegins(const Database &db)
{
    const qint64 highest = highestSaleInvoice(db);
    CheckMarks &m = marks();
    const QMutexLocker locker(&m.lock);
    m.startByFile.insert(db.fileName(), highest);
}

void startCheckEnds(const QString &file)
{
    CheckMarks &m = marks();
    const QMutexLocker locker(&m.lock);
    m.startByFile.remove(file);
}

double invoiceAmount(const Database &db, qint64 invNo)
{
    double amount = 0.0;
    for (const Row &line : db.rows(QStringLiteral("SELECT Net FROM Invoice WHERE InvNo = ?"), {invNo}))
        amount += Numbers::roundHalfAway(num(line[0]));
    return amount;
}

} // namespace cnorda::Recompute
