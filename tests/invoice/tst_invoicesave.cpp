/*
 * Runs invoice saving and receipt posting against a small test shop and checks what the database
 * holds afterwards. Most tests build a Shop, take its standard request, change a few fields, save
 * it, and then read headers, lines, ledger, stock, batches and last prices back with plain SQL.
 * The expected figures therefore all follow from the opening data in Shop and the two lines of its
 * request; changing either moves numbers in many tests. The clock is fixed for the whole run so
 * that stored dates and times can be compared as literals. The last test leaves the single
 * connection and lets two threads save into the same database file at once.
 */
#include "InvoiceFixture.h"

#include "core/Info.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "invoice/InvoiceSaver.h"
#include "invoice/ReceiptPosting.h"
#include "platform/Clock.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Used both as the invoice date of the requests and for the fixed clock; the expected strings such
// as "2026-12-17" and "17 - December - 2026" are this day written out.
const QDate kDay(2026, 12, 17);
// The same tag goes into the request and into one autosave row, which is how a save finds the rows
// of its own workstation.
const QString kHere = QStringLiteral("[ TILL-1 ]");

// Net is worked out here, but profit is taken as given, so the caller must keep it in step. Bonus
// pieces are not charged: 10 at 25 less 4% gives 10 * 25 * 0.96 = 240, and 3 + 1 pens at 5 give
// 15. The profits used with them fit costs of 20 and 3.5: 240 - 200 = 40 and 15 - 4 * 3.5 = 1.
InvoiceLine lineOf(const QString &code, const QString &name, double qty, double bonus, double price, double disc,
                   double profit, const QString &batch = QString())
{
    InvoiceLine l;
    l.code = code;
    l.name = name;
    l.qty = qty;
    l.bonus = bonus;
    l.price = price;
    l.disc = disc;
    l.net = qty * price * (1 - disc / 100.0);
    l.profit = profit;
    l.batch = batch;
    return l;
}

// Customer 7 owes 2500 from an opening row; two items with stock 100,
// the first with a batch of 40; the day's profit stands at 1000.
struct Shop
{
    TestDb t;
    Shop()
    {
        Database &db = t.db();
        db.exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Acme')");
        // The tests rely on company 4, cost 20 for A1 and 3.5 for B2: a saved line must carry
        // these in Cmp and Per, although the request never states them.
        addItem(db, {"A1", "Soap Bar", 4, 25, 30, 25, 20, 0, 100, 0, false, ""});
        addItem(db, {"B2", "Pen", 4, 5, 6, 5, 3.5, 0, 100, 0, false, ""});
        // Two rows share the batch name on purpose, holding 40 and 10, so that a test can tell
        // lowering the first row from lowering both.
        addBatch(db, "A1", "LOT7", 1, 40, 25);
        addBatch(db, "A1", "LOT7", 2, 10, 25);
        addCustomer(db, 7, "Zain Traders", 2500, "Multan");
        // The territory is set on the customer only and not in the request, so finding 3 in a
        // saved header shows that it was looked up.
        db.exec("UPDATE Customer SET Terr = 3 WHERE AccNo = 7");
        // Carries the same 2500 that addCustomer stores as the balance, so a balance walked from
        // the ledger starts at the figure the customer row already shows. Its NBR of 1 makes 2 the
        // number expected for the first saved invoice.
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                "VALUES (1, 7, '2026-01-01', 'Opening Balance', 0, 0, 2500, 2500, 0)");
        addCustomer(db, 8, "Bilal Store", 0);
        // A running figure no rows back: every save sets the recount.
        Info::set(db, 3, QStringLiteral("1000"));
        // One autosave row for this workstation and one for another, so that clearing too much
        // shows up as well as clearing nothing.
        db.exec("INSERT INTO LastInv (SN, AccNo, Code, CompN) VALUES (1, 7, 'A1', ?), (1, 9, 'B2', '[ OTHER ]')",
                {kHere});
    }
    Database &db() { return t.db(); }

    // 10 soap at 25 less 4% from LOT7 (profit 40) and 3 + 1 pens at 5
    // (profit 1): G.TOTAL 255 + advance tax 2.6 = 257.6.
    InvoiceSaveRequest request(qint64 acc, std::optional<double> received) const
    {
        InvoiceSaveRequest r;
        r.lines << lineOf("A1", "Soap Bar", 10, 0, 25, 4, 40, "LOT7") << lineOf("B2", "Pen", 3, 1, 5, 0, 1);
        r.lines[0].advTax = 2.6;
        r.accNo = acc;
        // The outer blanks must be gone from the saved name, while the double blank inside the
        // address below must survive.
        r.name = "  Zain Traders ";
        r.address = "Main Road  Multan";
        r.salesman = 2;
        r.prevBalance = 2500;
        r.grandTotal = 257.6;
        r.date = kDay;
        r.workstation = kHere;
        r.advTaxOn = true;
        // With filer off, the rate stored in the header has to be rateNonFiler, 1, and not 0.5;
        // the two rates differ so that a mix-up is seen.
        r.filer = false;
        r.rateFiler = 0.5;
        r.rateNonFiler = 1;
        r.received = received;
        return r;
    }
    // Gives the first row, or an empty list when nothing matches, so a missing row fails the
    // comparison instead of being indexed.
    QVariantList row(const QString &sql, const QVariantList &binds = {})
    {
        const Rows r = db().rows(sql, binds);
        return r.isEmpty() ? QVariantList() : r.first();
    }
    double num(const QString &sql, const QVariantList &binds = {})
    {
        return db().scalar(sql, binds).toDouble();
    }
};

// Brings whole numbers and reals to one type before rows are compared, as a column may come back
// as either. Nulls stay null; turned into 0 they would pass as a real zero.
QVariantList doubles(const QVariantList &in)
{
    QVariantList out;
    for (const QVariant &v : in)
        out << (v.isNull() ? QVariant() : QVariant(v.toDouble()));
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared and feeds each slot from the one of the same
// name ending in _data, so such a pair must be renamed together. Tests that need a database build
// their own Shop and do not lean on what an earlier one saved.
class TstInvoiceSave : public QObject
{
    Q_OBJECT
private slots:
    // The time of day is what the header's InvTime must show, 10:15:30.
    void initTestCase() { Clock::setFixed(QDateTime(kDay, QTime(10, 15, 30))); }
    void cleanupTestCase() { Clock::reset(); }
    void creditOrCashSaleEndToEnd_data();
    void creditOrCashSaleEndToEnd();
    void counterSaleKeepsNoLedger();
    void failingSaveLeavesNoTrace();
    void lastPricePerCustomerAndItem_data();
    void lastPricePerCustomerAndItem();
    void lastPriceOfAnItemOnTwoLines_data();
    void lastPriceOfAnItemOnTwoLines();
    void balancesEqualTheirRecount_data();
    void balancesEqualTheirRecount();
    void editedInvoiceMovesToAnotherCustomer();
    void receiptOnASavedInvoice();
    void receiptOfAnEditedInvoiceCorrectsItsCashRow();
    void messageText();
    void numbersSkipReturnInvoices();
    void twoWorkstationsSavingTogether();
};

void TstInvoiceSave::creditOrCashSaleEndToEnd_data()
{
    // In each row debit is the money received, credit is the rest of the rounded total, and
    // balance is the opening 2500 plus that credit. Part paid: 258 - 100 = 158 and 2500 + 158 =
    // 2658.
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<double>("balance");
    QTest::newRow("always on credit") << 0.0 << 0.0 << 258.0 << 2758.0;
    QTest::newRow("always on cash") << 258.0 << 258.0 << 0.0 << 2500.0;
    QTest::newRow("part paid") << 100.0 << 100.0 << 158.0 << 2658.0;
}

void TstInvoiceSave::creditOrCashSaleEndToEnd()
{
    QFETCH(double, received);
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(double, balance);
    Shop s;
    const InvoiceSaveResult r = InvoiceSaver::save(s.db(), s.request(7, received));
    QCOMPARE(r.invNo, 1);
    // 257.6 is rounded to the whole 258, and the ledger row below must carry the rounded figure
    // too. The day's profit is the two lines' 40 + 1.
    QCOMPARE(r.grandTotal, 258.0);
    QCOMPARE(r.dayProfit, 41.0);

    QCOMPARE(s.row("SELECT InvNo, Dat, srl, SID, Name, Terr, AccNo, Address, BALANCE, City, InvTime, AppAdvt, "
                   "Filer, AdvtRate FROM InvPar"),
             (QVariantList{1, "2026-12-17", "17 - December - 2026", 2, "Zain Traders", 3, 7, "Main Road  Multan",
                           2500.0, "Multan", "10:15:30", 1, 0, 1.0}));
    QCOMPARE(s.num("SELECT Rec FROM InvPar"), received);

    const Rows lines = s.db().rows("SELECT Nbr, Itemcode, Qty, Bonus, TradePrice, Disc, Net, Profit, Per, Cmp, Batch, "
                                   "Ret, BonRet, Disc1, AdvTx FROM Invoice WHERE InvNo = 1 ORDER BY Nbr");
    QCOMPARE(lines.size(), 2);
    // Columns 2 to 9, Qty to Cmp. The batch at 10 is text and is checked apart, and the slice from
    // 11 on covers Ret to AdvTx.
    QCOMPARE(doubles(lines[0].mid(2, 8)), doubles({10, 0, 25, 4, 240, 40, 20, 4}));
    QCOMPARE(doubles(lines[0].mid(11)), doubles({0, 0, 0, 2.6}));
    QCOMPARE(lines[0].at(10).toString(), QString("LOT7"));
    QCOMPARE(lines[1].at(10).toString(), QString(" ")); // no batch: one blank
    QCOMPARE(lines[1].at(8).toDouble(), 3.5);           // the item's cost now

    QCOMPARE(s.row("SELECT NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry FROM AccDet "
                   "WHERE Invno = 1"),
             (QVariantList{2, 7, "2026-12-17", 1, "Invoice No : 1", 258.0, debit, credit, balance, 1, 1}));
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), balance);

    // Stock recounted from the movements, the first row of the batch lowered.
    QCOMPARE(s.row("SELECT Stock, Bonus FROM Stock WHERE Itemcode = 'A1'"), (QVariantList{90.0, 0.0}));
    // Sold and bonus pieces are counted apart: 3 sold take the stock from 100 to 97, and the 1
    // given free takes the bonus from 0 to -1.
    QCOMPARE(s.row("SELECT Stock, Bonus, Track FROM Stock WHERE Itemcode = 'B2'"), (QVariantList{97.0, -1.0, 1}));
    QCOMPARE(s.db().rows("SELECT Qty FROM Expiry ORDER BY BSno"), (Rows{{30}, {10}}));

    QCOMPARE(s.db().rows("SELECT Itemcode, TP, Disc, Dat FROM SaleTrack WHERE Accno = 7 ORDER BY Itemcode"),
             (Rows{{"A1", 25.0, 4.0, "2026-12-17"}, {"B2", 5.0, 0.0, "2026-12-17"}}));
    // 41 and not 1041: the stored 1000 is replaced by a count of the saved invoices, not added to.
    QCOMPARE(Info::text(s.db(), 3), QString("41"));
    // Only this workstation's autosave rows go.
    QCOMPARE(s.db().rows("SELECT CompN FROM LastInv"), (Rows{{"[ OTHER ]"}}));
}

void TstInvoiceSave::counterSaleKeepsNoLedger()
{
    Shop s;
    // A ledger row left over on the counter account. The save has to add none of its own and also
    // clear this one, as the count over accounts 1 to 3 must end at 0.
    s.db().exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt) VALUES (1, 2, 99, 50)");
    InvoiceSaveRequest r = s.request(2, std::nullopt);
    r.prevBalance = 0;
    r.grandTotal = 987.6;
    const InvoiceSaveResult res = InvoiceSaver::save(s.db(), r);
    QCOMPARE(res.grandTotal, 988.0);
    // With no received amount the header keeps 987.6 as it was passed in, although the total
    // returned is rounded to 988.
    QCOMPARE(s.num("SELECT Rec FROM InvPar WHERE InvNo = ?", {res.invNo}), 987.6);
    QCOMPARE(s.num("SELECT COUNT(*) FROM AccDet WHERE AccNo BETWEEN 1 AND 3"), 0.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM AccDet WHERE Invno = ?", {res.invNo}), 0.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM Invoice WHERE InvNo = ?", {res.invNo}), 2.0);
}

void TstInvoiceSave::failingSaveLeavesNoTrace()
{
    Shop s;
    // The second line's insert fails after the header, the day's profit,
    // the first line and its batch are written.
    s.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON Invoice WHEN NEW.Itemcode = 'B2' "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    bool thrown = false;
    try {
        InvoiceSaver::save(s.db(), s.request(7, 0.0));
    } catch (const DbError &e) {
        thrown = true;
        // Checks that the trigger's own text reaches the caller, so the save failed for the
        // planned reason and not for some other one.
        QVERIFY(e.message().contains("disk full"));
    }
    QVERIFY(thrown);
    QCOMPARE(s.num("SELECT COUNT(*) FROM InvPar"), 0.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM Invoice"), 0.0);
    // The one row left is customer 7's opening row; the two autosave rows below must also still be
    // there, or the user would lose the unsaved invoice.
    QCOMPARE(s.num("SELECT COUNT(*) FROM AccDet"), 1.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM SaleTrack"), 0.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM LastInv"), 2.0);
    QCOMPARE(s.db().rows("SELECT Qty FROM Expiry ORDER BY BSno"), (Rows{{40}, {10}}));
    QCOMPARE(s.num("SELECT Track FROM Stock WHERE Itemcode = 'A1'"), 0.0);
    QCOMPARE(Info::text(s.db(), 3), QString("1000"));
    // The connection carries on: the next save takes number 1.
    s.db().exec("DROP TRIGGER refuse");
    // The failed attempt must not use up a number, nor leave a transaction open that would stop
    // this save.
    QCOMPARE(InvoiceSaver::save(s.db(), s.request(7, 0.0)).invNo, 1);
}

void TstInvoiceSave::lastPricePerCustomerAndItem_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<Rows>("after");
    QTest::newRow("none: one added") << 0 << Rows{{25.0, 4.0, "2026-12-17"}};
    QTest::newRow("one: replaced") << 1 << Rows{{25.0, 4.0, "2026-12-17"}};
    // With two rows for the same customer and item there is no single one to replace, so neither
    // is changed and no third is added.
    QTest::newRow("two: both kept") << 2 << Rows{{20.0, 0.0, "2026-01-05"}, {20.0, 0.0, "2026-01-05"}};
}

void TstInvoiceSave::lastPricePerCustomerAndItem()
{
    QFETCH(int, rowsBefore);
    QFETCH(Rows, after);
    Shop s;
    for (int i = 0; i < rowsBefore; ++i)
        addTrack(s.db(), 7, "A1", 20, 0, QDate(2026, 1, 5));
    // The same item for another customer; its price of 19 must stay, which fails if the update
    // matches on the item alone.
    addTrack(s.db(), 8, "A1", 19, 0, QDate(2026, 1, 5));
    InvoiceSaver::save(s.db(), s.request(7, 0.0));
    QCOMPARE(s.db().rows("SELECT TP, Disc, Dat FROM SaleTrack WHERE Accno = 7 AND Itemcode = 'A1' ORDER BY rowid"),
             after);
    QCOMPARE(s.num("SELECT TP FROM SaleTrack WHERE Accno = 8"), 19.0);
}

void TstInvoiceSave::lastPriceOfAnItemOnTwoLines_data()
{
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<Rows>("after");
    // The later line's price wins, its code matched without case.
    QTest::newRow("none: one added") << 0 << Rows{{27.0, 1.0, "2026-12-17"}};
    QTest::newRow("one: replaced") << 1 << Rows{{27.0, 1.0, "2026-12-17"}};
    QTest::newRow("two: both kept") << 2 << Rows{{20.0, 0.0, "2026-01-05"}, {20.0, 0.0, "2026-01-05"}};
}

void TstInvoiceSave::lastPriceOfAnItemOnTwoLines()
{
    QFETCH(int, rowsBefore);
    QFETCH(Rows, after);
    Shop s;
    for (int i = 0; i < rowsBefore; ++i)
        addTrack(s.db(), 7, "A1", 20, 0, QDate(2026, 1, 5));
    InvoiceSaveRequest r = s.request(7, 0.0);
    // Same item in lower case with a different price and discount, placed after the first A1 line,
    // so 27 less 1% is the price to be remembered and not 25 less 4%.
    r.lines << lineOf("a1", "Soap Bar", 2, 0, 27, 1, 10, "");
    InvoiceSaver::save(s.db(), r);
    QCOMPARE(s.db().rows("SELECT TP, Disc, Dat FROM SaleTrack WHERE Accno = 7 AND Itemcode = 'A1' ORDER BY rowid"),
             after);
    // Both lines at the item's cost and company of the moment.
    QCOMPARE(s.db().rows("SELECT Per, Cmp FROM Invoice WHERE Itemcode = 'A1' ORDER BY Nbr"),
             (Rows{{20.0, 4}, {20.0, 4}}));
}

void TstInvoiceSave::balancesEqualTheirRecount_data()
{
    QTest::addColumn<bool>("owing");        // an earlier invoice of 120.45 is not paid yet
    QTest::addColumn<double>("received");
    QTest::newRow("credit after an owed invoice") << true << 0.0;
    QTest::newRow("part paid after an owed invoice") << true << 100.55;
    QTest::newRow("credit after an opening balance only") << false << 0.0;
    QTest::newRow("paid in full") << false << 258.0;
}

// A new invoice's save walks its customer's ledger from its own row on; every
// balance and every share of the payments it leaves is what the walk of the
// whole ledger gives, to the last bit.
void TstInvoiceSave::balancesEqualTheirRecount()
{
    QFETCH(bool, owing);
    QFETCH(double, received);
    Shop s;
    if (owing) {
        // The rows are written without Bal, and the amounts are ones that binary fractions cannot
        // hold exactly, so that adding them up in another order could show. The invoice splits as
        // 10.1 + 110.35 = 120.45.
        s.db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Loc) "
                    "VALUES (2, 7, '2026-02-01', 0, 'Receipt', 0, 33.3, 0, 0), "
                    "(3, 7, '2026-02-02', 900, 'Invoice No : 900', 120.45, 10.1, 110.35, 1)");
    }
    // Puts the hand-written rows in order first. A save walks only from its own row on, so without
    // this the full recount at the end would fill in the older rows and the snapshots would differ
    // for no fault of the save.
    Recompute::recalcCustBal(s.db(), 7);
    InvoiceSaver::save(s.db(), s.request(7, received));
    // A second invoice makes the save start from a balance that the first save left behind, not
    // from a recount.
    InvoiceSaver::save(s.db(), s.request(7, 0.0));
    const QString saved = snapshot(s.db());
    Recompute::recalcCustBal(s.db(), 7);
    QCOMPARE(snapshot(s.db()), saved);
}

void TstInvoiceSave::editedInvoiceMovesToAnotherCustomer()
{
    Shop s;
    const qint64 inv = InvoiceSaver::save(s.db(), s.request(7, 0.0)).invNo;
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), 2758.0);

    // Opened again: the pen line deleted, the customer changed to 8.
    InvoiceSaveRequest r = s.request(8, 0.0);
    r.lines.removeLast();
    // The soap line's 240 plus its advance tax of 2.6; the ledger must show it rounded to 243.
    r.grandTotal = 242.6;
    r.prevBalance = 0;
    r.editing = true;
    r.editInvNo = inv;
    // A day before the request's date, to show which date goes where: the header takes the new
    // 17th, the ledger row keeps the 16th.
    r.loadedDate = QDate(2026, 12, 16);
    // The codes the invoice had when opened. B2 is no longer among the lines, so this is where the
    // save can learn that its stock needs a recount too.
    r.loadedCodes = {"A1", "B2"};
    // The customer the invoice was on before. His ledger row has to go and his balance fall from
    // 2758 back to 2500, while customer 8 takes the 243.
    r.invAccNo = 7;
    r.advTaxOn = false; // an edited invoice keeps its own terms
    QCOMPARE(InvoiceSaver::save(s.db(), r).invNo, inv);

    QCOMPARE(s.num("SELECT COUNT(*) FROM InvPar"), 1.0);
    QCOMPARE(s.row("SELECT AccNo, Dat, AppAdvt FROM InvPar"), (QVariantList{8, "2026-12-17", 1}));
    QCOMPARE(s.db().rows("SELECT Itemcode FROM Invoice"), (Rows{{"A1"}}));
    QCOMPARE(s.db().rows("SELECT AccNo, Dat, CurrAmt, Credit FROM AccDet WHERE Invno = ?", {inv}),
             (Rows{{8, "2026-12-16", 243.0, 243.0}}));
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), 2500.0);
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 8"), 243.0);
    // The removed line's item gave its stock back; the batch is lowered
    // once more, as the save of an opened invoice always did.
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'B2'"), 100.0);
    // Still 90 and not 80: the stock is recounted from the movements, so saving the same 10 pieces
    // again does not take them off twice.
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'A1'"), 90.0);
    QCOMPARE(Info::text(s.db(), 3), QString("40"));
}

void TstInvoiceSave::receiptOnASavedInvoice()
{
    Shop s;
    InvoiceSaveRequest req = s.request(7, 0.0);
    req.grandTotal = 900;
    const qint64 inv = InvoiceSaver::save(s.db(), req).invNo;
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), 3400.0);

    Receipt r;
    r.invNo = inv;
    r.accNo = 7;
    r.grandTotal = 900;
    r.amount = 400;
    // Receipt posting splits the invoice's existing ledger row, 900 into 400 paid and 500 owed,
    // and the balance follows: 3400 - 400 = 3000. No second row is added.
    ReceiptPosting::post(s.db(), r);
    QCOMPARE(s.row("SELECT CurrAmt, Debit, Credit, Loc, Bal FROM AccDet WHERE Invno = ?", {inv}),
             (QVariantList{900.0, 400.0, 500.0, 1, 3000.0}));
    QCOMPARE(s.num("SELECT Rec FROM InvPar"), 400.0);
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), 3000.0);

    // A later row of the same number (a return adjusted in the account) is
    // left alone; an empty box posts 0.
    s.db().exec("INSERT INTO AccDet (NBR, AccNo, Invno, Detail, CurrAmt, Debit, Credit, Loc) "
                "VALUES (9, 7, ?, 'Return', 0, 100, 0, 1)",
                {inv});
    // A posting replaces the amount received before and does not add to it, so 0 puts the full 900
    // back on credit. With the return's 100 the balance is 2500 + 900 - 100 = 3300.
    r.amount = 0;
    ReceiptPosting::post(s.db(), r);
    QCOMPARE(s.db().rows("SELECT Debit, Credit FROM AccDet WHERE Invno = ? ORDER BY rowid", {inv}),
             (Rows{{0.0, 900.0}, {100.0, 0.0}}));
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 7"), 3300.0);
}

void TstInvoiceSave::receiptOfAnEditedInvoiceCorrectsItsCashRow()
{
    Shop s;
    const qint64 inv = InvoiceSaver::save(s.db(), s.request(7, 0.0)).invNo;
    // The invoice's cash row stands after an older one, so correcting Inc alone is not enough: its
    // running balance must be worked out again from the 500 before it.
    s.db().exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Inc, Out, Bal) VALUES "
                "(1, 0, 0, '2026-12-01', 500, 0, 500), (2, 1, ?, '2026-12-17', 100, 0, 600)",
                {inv});
    Receipt r;
    r.invNo = inv;
    r.accNo = 7;
    r.grandTotal = 258;
    r.amount = 150;
    r.editing = false;
    ReceiptPosting::post(s.db(), r);
    QCOMPARE(s.num("SELECT Inc FROM CashinHand WHERE SNO = 2"), 100.0); // only edited invoices touch it
    r.editing = true;
    ReceiptPosting::post(s.db(), r);
    // The row is changed in place from 100 to 150, and its balance becomes 500 + 150 = 650; the
    // older row stays as it was.
    QCOMPARE(s.db().rows("SELECT Inc, Bal FROM CashinHand ORDER BY SNO"), (Rows{{500.0, 500.0}, {150.0, 650.0}}));
    QCOMPARE(s.num("SELECT COUNT(*) FROM CashinHand"), 2.0);
}

void TstInvoiceSave::messageText()
{
    ReceiptPosting::Message m;
    m.name = " Zain Traders ";
    m.date = QDate(2026, 3, 5);
    m.invNo = 41;
    m.grandTotal = 900;
    m.prevBalance = 2500;
    m.paid = 400;
    m.balance = 3000;
    // The whole text is compared, blanks and CR LF line ends included. The name is trimmed, and
    // G.Total is not a field of the message but the sum 2500 + 900 = 3400.
    QCOMPARE(ReceiptPosting::messageText(m),
             QString("Dear :Zain Traders\r\n On Dated :05-Mar-2026\r\n Your Inv:(41) Net Total : 900,\r\n"
                     " Prev Balace: 2500,\r\n G.Total : 3400,\r\n You Paid : 400,\r\n Net Balance: 3000\r\n \r\n"
                     " Thank You for visiting us."));
}

void TstInvoiceSave::numbersSkipReturnInvoices()
{
    Shop s;
    QCOMPARE(InvoiceSaver::nextInvoiceNo(s.db()), 1);
    // Return invoices are kept under negative numbers. Counting on from the highest of these, -1,
    // would give 0, so the first sale must still get 1.
    s.db().exec("INSERT INTO InvPar (InvNo, AccNo) VALUES (-1, 7), (-2, 7)");
    QCOMPARE(InvoiceSaver::save(s.db(), s.request(7, 0.0)).invNo, 1);
    QCOMPARE(InvoiceSaver::nextInvoiceNo(s.db()), 2);
}

namespace {
// One till in a thread of its own, saving invoices one after another with one pen each. Its
// results may be read only once wait() has returned true, as no lock guards them.
class Workstation : public QThread
{
public:
    Workstation(QString file, QString tag, int count) : m_file(std::move(file)), m_tag(std::move(tag)), m_count(count) {}
    QList<qint64> numbers;
    QString error;

protected:
    void run() override
    {
        // Opened inside run, and so in the new thread, instead of sharing the fixture's
        // connection; the tag keeps the two tills' connections apart.
        Database db(m_tag);
        if (!db.open(m_file, &error))
            return;
        for (int i = 0; i < m_count; ++i) {
            InvoiceSaveRequest r;
            r.lines << lineOf("B2", "Pen", 1, 0, 5, 0, 1);
            r.accNo = 8;
            r.name = m_tag;
            r.grandTotal = 5;
            r.date = kDay;
            r.workstation = m_tag;
            r.received = 0.0;
            // An exception must not leave run, as that would end the whole program; the text is
            // kept instead and the test reports it after the thread has stopped.
            try {
                numbers << InvoiceSaver::save(db, r).invNo;
            } catch (const DbError &e) {
                error = e.message();
                return;
            }
        }
    }

private:
    QString m_file, m_tag;
    int m_count;
};
} // namespace

void TstInvoiceSave::twoWorkstationsSavingTogether()
{
    Shop s;
    // Both tills work on the file of the fixture's database and sell the same item to the same
    // customer, so they compete for the invoice number, ledger number, balance and stock alike.
    Workstation a(s.t.file(), "[ TILL-A ]", 25), b(s.t.file(), "[ TILL-B ]", 25);
    a.start();
    b.start();
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    // Two saves that took the same number would leave fewer than 50 distinct ones.
    QCOMPARE(s.num("SELECT COUNT(DISTINCT InvNo) FROM InvPar"), 50.0);
    // Every invoice has its own line and ledger row; nothing merged.
    QCOMPARE(s.num("SELECT COUNT(*) FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo"), 50.0);
    QCOMPARE(s.num("SELECT MAX(c) FROM (SELECT COUNT(*) AS c FROM Invoice GROUP BY InvNo)"), 1.0);
    QCOMPARE(s.num("SELECT COUNT(DISTINCT NBR) FROM AccDet WHERE AccNo = 8"), 50.0);
    // Here a lost update would show: 50 invoices of 5 on credit make 250, one pen each brings the
    // stock from 100 to 50, and a profit of 1 each makes 50.
    QCOMPARE(s.num("SELECT BALANCE FROM Customer WHERE AccNo = 8"), 250.0);
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'B2'"), 50.0);
    QCOMPARE(Info::text(s.db(), 3), QString("50"));
}

// The moc include has to come after the class, because Q_OBJECT stands in a .cpp file and the
// generated code needs the full declaration.
CNORDA_TEST_GUILESS_MAIN(TstInvoiceSave)
#include "tst_invoicesave.moc"
