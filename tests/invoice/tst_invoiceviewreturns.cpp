/*
 * Runs returns from the invoice view against a throwaway database and compares dialogs, tables and
 * view afterwards. Most tests build a Shop, open an InvoiceView on it, queue answers in
 * ScriptedDialogs and let InvoiceViewReturnFlow ask, write and refresh the view; two call
 * ViewReturnWriter directly to reach batch stock and failing reads. The view's lines are read
 * before the return is written, so several tests change the database in between and expect a
 * refusal. A snapshot taken before the call and compared after it shows that a refused, cancelled
 * or failed return wrote nothing. Clock and session flag are shared by the tests and are put back
 * after each one.
 */
#include "InvoiceViewFixture.h"

#include "core/DayKey.h"
#include "core/DbError.h"
#include "core/Info.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/WriteTransaction.h"
#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewReturnFlow.h"
#include "invoice/InvoiceViewReturns.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/DatabaseFaults.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Both the date of the invoices and the fixed "today", so their lines count towards the day's
// profit that a return recalculates.
const QDate kDay(2026, 12, 17);
// Compared as a whole string with the text shown, so a change of wording in the flow has to be
// made here too.
const QString kTooMany = QStringLiteral("Return can not be greater then Sale");
const QString kChanged = QStringLiteral("The invoice was changed on another workstation since it was shown. Nothing "
                                        "was returned; it is shown again as it is now.");

// Net and profit are stored as passed, not worked out from price and discount: 10 units give 10 x
// 24.00 = 240.00, but a test may pass 125.50 for 5. Pass figures that fit together where the
// expected refund depends on them.
SavedLine soap(double qty, double bonus, double net, double profit)
{
    SavedLine l;
    l.code = QStringLiteral("A1");
    l.name = QStringLiteral("Soap Bar");
    l.qty = qty;
    l.bonus = bonus;
    l.price = 25;
    l.disc = 4;
    l.net = net;
    l.profit = profit;
    l.batch = QStringLiteral("B7");
    return l;
}

// Leaves bonus, discount and batch at their defaults, which makes this the line without batch
// stock to restore.
SavedLine pens(double qty, double net, double profit, double advTax)
{
    SavedLine l;
    l.code = QStringLiteral("B2");
    l.name = QStringLiteral("Pen");
    l.qty = qty;
    l.price = 50;
    l.net = net;
    l.profit = profit;
    l.advTax = advTax;
    return l;
}

// Customer 9 owes 2000. Soap (50 + 5 bonus in stock, batch B7 holding 10)
// and pens (60). Invoice 1 of customer 9: 10 + 2 soap at 25 less 4 %
// (240.00, profit 30, advance tax 2.40) and 4 pens (200.00, profit 40),
// sold today. The day's profit stands at its 70 under today's key.
struct Shop
{
    TestDb t;
    Shop()
    {
        // The order counts: the day's profit is refreshed last because it is taken from the
        // invoice lines. Lines a test adds later are not in it until something refreshes it again.
        Database &db = t.db();
        addViewCustomer(db);
        addItem(db, {"A1", "Soap Bar", 0, 25, 30, 26, 20, 0, 50, 5, false, "B7"});
        addItem(db, {"B2", "Pen", 0, 50, 55, 50, 40, 0, 60, 0, false, ""});
        addBatch(db, "A1", "B7", 1, 10, 26);
        // The item name is deliberately not that of the item, so a return that rewrites it can be
        // told from one that only raises the quantity.
        db.exec("INSERT INTO Batch (Itemcode, Batch, BSNo, Qty, ItemName) VALUES ('A1', 'B7', 1, 10, 'Old name')");
        addHeader(db, 1, 9, QStringLiteral("Zain Traders"), kDay, 5);
        SavedLine s = soap(10, 2, 240, 30);
        s.advTax = 2.4;
        addLine(db, 1, 1, s);
        addLine(db, 1, 2, pens(4, 200, 40, 0));
        Recompute::refreshDayProfit(db, kDay);
    }
    Database &db() { return t.db(); }
    double balance() { return db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(); }
    // Reads the stored figure, not a fresh sum over the lines, so it shows whether the return
    // itself brought it up to date.
    double dayProfit() { return Info::text(db(), 3).toDouble(); }
    Rows stock() { return db().rows("SELECT Itemcode, Stock, Bonus FROM Stock ORDER BY Itemcode"); }
};

// Answers are used up in the order the questions come. A plain message such as kTooMany takes
// none, so a list of answers can be shorter than the list of texts shown.
void answer(ScriptedDialogs &d, const QVariantList &answers)
{
    for (const QVariant &a : answers)
        d.answer(a);
}

QStringList texts(const ScriptedDialogs &d)
{
    QStringList out;
    for (const ScriptedDialogs::Shown &s : d.shown())
        out << s.text;
    return out;
}

} // namespace

class TstInvoiceViewReturns : public QObject
{
    Q_OBJECT
private slots:
    // Noon of kDay makes the sale one of today and gives the written rows a date that can be
    // compared.
    void init() { Clock::setFixed(QDateTime(kDay, QTime(12, 0))); }
    // Runs after a failed test as well, so a fixed clock or the old data flag cannot leak into the
    // next data row.
    void cleanup()
    {
        Clock::reset();
        Session::setOldData(false);
    }
    void itemReturn_data();
    void itemReturn();
    void twoWorkstationsReturnFromOneLine();
    void wholeReturnAfterALineWasReturned();
    void refusals_data();
    void refusals();
    void answersThatWriteNothing_data();
    void answersThatWriteNothing();
    void theLineIsFoundByItsNumber();
    void aLineGoneOrChangedIsRefused_data();
    void aLineGoneOrChangedIsRefused();
    void batchStockRestored_data();
    void batchStockRestored();
    void everyReadFailingLeavesNothing_data();
    void everyReadFailingLeavesNothing();
};

void TstInvoiceViewReturns::itemReturn_data()
{
    QTest::addColumn<qint64>("account");
    QTest::addColumn<QVariant>("settle"); // the answer to "Direct Return OR Debit"; none: not asked
    QTest::addColumn<bool>("todaysKey");
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("dayProfit");

    // The day's profit is today's lines' profit however the key stood.
    QTest::newRow("adjusted in the account") << qint64(9) << QVariant(false) << true << 1952.0 << 64.0;
    // Paid back directly, the amount leaves the balance alone. With yesterday's key the stored
    // profit must still come out as 64, which subtracting 6 from a figure of another day would not
    // ensure.
    QTest::newRow("paid back, another day's key") << qint64(9) << QVariant(true) << false << 2000.0 << 64.0;
    QTest::newRow("counter sale") << qint64(2) << QVariant() << true << 2000.0 << 64.0;
}

// Returns 2 + 1 of the 10 + 2 soap and follows the effect through the return row, invoice line,
// stock, both batch tables, day's profit, account and view. The data rows vary the account, the
// settlement and the day key, while the goods returned stay the same.
void TstInvoiceViewReturns::itemReturn()
{
    QFETCH(qint64, account);
    QFETCH(QVariant, settle);
    QFETCH(bool, todaysKey);
    QFETCH(double, balance);
    QFETCH(double, dayProfit);

    Shop s;
    Database &db = s.db();
    // Done before the view is opened, so the view reads the invoice with the account under test.
    db.exec("UPDATE InvPar SET AccNo = ? WHERE InvNo = 1", {account});
    if (!todaysKey)
        Info::set(db, 2, DayKey::of(kDay.addDays(-1)));
    InvoiceView v(db);
    v.open();
    QCOMPARE(v.numberLabel(), QString("1"));

    ScriptedDialogs dialogs;
    // 2 of the 10; a bonus of 3 is asked again; 1 of the 2.
    answer(dialogs, {true, "2", "3", "1"});
    // An invalid value means the question must not come. It is left out of the queue here and out
    // of the expected texts below.
    if (settle.isValid())
        dialogs.answer(settle);
    InvoiceViewReturnFlow flow(db, v);
    QCOMPARE(flow.returnItem(), InvoiceViewReturnFlow::Outcome::Returned);

    // The bonus question appears twice because 3 is more than the 2 sold. The warning between them
    // sits at index 3, which the checks on title and icon below rely on.
    QStringList asked{"Do you want to return the item Soap Bar ?", "How many items do you want to return",
                      "How many items of bonus do you want to return", kTooMany,
                      "How many items of bonus do you want to return"};
    if (settle.isValid())
        asked << "Is the amount Returned directly OR Adjusted in the Debit?\nYes For Direct Return\n"
                 "No  For Using Debiit";
    QCOMPARE(texts(dialogs), asked);
    QCOMPARE(dialogs.shown().at(0).title, QString("Return"));
    // No is the preselected button, so pressing Enter by habit does not start a return.
    QVERIFY(!dialogs.shown().at(0).defaultYes);
    QCOMPARE(dialogs.shown().at(3).title, QString("Invalid"));
    QCOMPARE(int(dialogs.shown().at(3).icon), int(Dialogs::Icon::Warning));
    if (settle.isValid()) {
        QCOMPARE(dialogs.shown().last().title, QString("Direct Return OR Debit"));
        QVERIFY(!dialogs.shown().last().defaultYes);
    }

    // The line's net goes from 240.00 to 8 x 24.00 = 192.00: 48 given back
    // (the bonus unit was free); the profit of 2 of the 10 paid: 6.
    QCOMPARE(db.rows("SELECT Dat, AccNo, Name, Itemcode, ItemName, Qty, Bonus, Amount, COALESCE(Batch, '-') "
                     "FROM \"Return\""),
             (Rows{{"2026-12-17", account, "Zain Traders", "A1", "Soap Bar", 2.0, 1.0, 48.0, "-"}}));
    QCOMPARE(db.rows("SELECT Nbr, Qty, Bonus, Ret, BonRet, Profit, Net FROM Invoice WHERE InvNo = 1 ORDER BY Nbr"),
             (Rows{{1, 10.0, 2.0, 2.0, 1.0, 24.0, 192.0}, {2, 4.0, 0.0, 0.0, 0.0, 40.0, 200.0}}));
    // Paid and bonus units go back to separate columns, 50 + 2 and 5 + 1.
    QCOMPARE(s.stock(), (Rows{{"A1", 52.0, 6.0}, {"B2", 60.0, 0.0}}));
    // Batch stock keeps no such split: the batch gets 2 + 1 = 3 units on top of its 10.
    QCOMPARE(db.rows("SELECT Batch, BSno, Qty FROM Expiry"), (Rows{{"B7", 1, 13}}));
    QCOMPARE(db.rows("SELECT Batch, BSNo, Qty, ItemName FROM Batch"), (Rows{{"B7", 1, 13, "Soap Bar"}}));
    QCOMPARE(s.dayProfit(), dayProfit);
    QCOMPARE(s.balance(), balance);
    // A balance still at 2000 stands for the two cases without a posting, where the opening entry
    // must remain the single row. Otherwise a second entry debits 48 and carries the new balance
    // of 1952.
    if (balance != 2000.0) {
        QCOMPARE(db.rows("SELECT NBR, Dat, COALESCE(Invno, 0), Detail, CurrAmt, Debit, Credit, Loc, Entry, Bal "
                         "FROM AccDet WHERE AccNo = 9 ORDER BY NBR"),
                 (Rows{{1, "2026-01-01", 0, "Opening Balance", 0.0, 0.0, 2000.0, 0, 1, 2000.0},
                       {2, "2026-12-17", 1, "Stock Return in invnoice No : 1", 0.0, 48.0, 0.0, 1, 2, 1952.0}}));
    } else {
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM AccDet").toInt(), 1);
    }

    // The view follows at once.
    QCOMPARE(v.lines().at(0).qty, 8.0);
    QCOMPARE(v.lines().at(0).bonus, 1.0);
    QCOMPARE(v.lines().at(0).net, 192.0);
    QCOMPARE(v.totalText(), QString("392.00"));
    QCOMPARE(v.advTaxText(), QString("2.00"));
    QCOMPARE(v.grandTotalText(), QString("394.00"));
    QCOMPARE(v.profitPanel(), QString("Inv P : 64.00"));
    QCOMPARE(v.linePanel(), QString("This Item : 24.00"));
}

// The limit checked while asking comes from the lines on screen, which can be out of date. The
// quantity has to be checked again against the database when writing, or two returns of 8 would
// take 16 out of a line of 10.
void TstInvoiceViewReturns::twoWorkstationsReturnFromOneLine()
{
    Shop s;
    std::unique_ptr<Database> other = s.t.openSecond();
    QVERIFY(other);
    // Both views are opened before either return, so each starts out showing 10.
    InvoiceView here(s.db()), there(*other);
    here.open();
    there.open();

    ScriptedDialogs dialogs;
    answer(dialogs, {true, "8", "0", false});
    QCOMPARE(InvoiceViewReturnFlow(s.db(), here).returnItem(), InvoiceViewReturnFlow::Outcome::Returned);
    const QString after = snapshot(s.db());

    // The other workstation still shows 10 and asks for 8 of them.
    dialogs.clear();
    answer(dialogs, {true, "8", "0", false});
    // Confirms the second view is still out of date; without that the refusal below would come
    // from the first check and prove nothing about the second.
    QCOMPARE(there.lines().at(0).qty, 10.0);
    QCOMPARE(InvoiceViewReturnFlow(*other, there).returnItem(), InvoiceViewReturnFlow::Outcome::Reloaded);
    QCOMPARE(dialogs.last().text, kTooMany);
    QCOMPARE(dialogs.last().title, QString("Invalid"));
    // The refused return must leave the first one as it was: 8 returned and a single return row.
    QCOMPARE(snapshot(s.db()), after);
    QCOMPARE(s.db().rows("SELECT Ret, BonRet FROM Invoice WHERE InvNo = 1 AND Nbr = 1"), (Rows{{8.0, 0.0}}));
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM \"Return\"").toInt(), 1);
    // It shows what is left now.
    QCOMPARE(there.lines().at(0).qty, 2.0);
}

// Invoice 2 has a line already returned in full, which the whole return must not return again. Its
// two open lines give 5 + 1 soap and 4 pens, with amounts that also include advance tax.
void TstInvoiceViewReturns::wholeReturnAfterALineWasReturned()
{
    Shop s;
    Database &db = s.db();
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay, 5);
    // Sold 3 and returned 3 with nothing left in net or profit. The view does not list it, hence
    // two lines below although three are stored.
    SavedLine gone = soap(3, 0, 0, 0);
    gone.ret = 3;
    addLine(db, 2, 1, gone);
    addLine(db, 2, 2, pens(4, 200, 40, 2.25));
    SavedLine rest = soap(5, 1, 125.5, 15.55);
    rest.advTax = 1.5;
    addLine(db, 2, 3, rest);
    InvoiceView v(db);
    v.open();
    QCOMPARE(v.numberLabel(), QString("2"));
    QCOMPARE(v.lineCount(), 2);

    ScriptedDialogs dialogs;
    answer(dialogs, {true, false});
    QCOMPARE(InvoiceViewReturnFlow(db, v).returnWhole(), InvoiceViewReturnFlow::Outcome::Returned);
    // Every answer first; "Invoice Returned" once it is written.
    QCOMPARE(texts(dialogs), (QStringList{"Do you want to return the whole invoice?",
                                          "Is the amount Returned directly OR Adjusted in the Debit?\n"
                                          "Yes For Direct Return\nNo  For Using Debiit",
                                          "Invoice Returned"}));
    QCOMPARE(dialogs.shown().at(0).title, QString("Return Invoice"));
    QVERIFY(!dialogs.shown().at(0).defaultYes);
    QCOMPARE(dialogs.last().title, QString("Return"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Information));

    // Rows for the two listed lines only, at their totals, with their batch.
    QCOMPARE(db.rows("SELECT Dat, AccNo, Name, Itemcode, Qty, Bonus, Amount, Batch FROM \"Return\" ORDER BY Itemcode"),
             (Rows{{"2026-12-17", 9, "Zain Traders", "A1", 5.0, 1.0, 125.5, "B7"},
                   {"2026-12-17", 9, "Zain Traders", "B2", 4.0, 0.0, 200.0, " "}}));
    // The first line keeps its Ret of 3. The other two are returned in full, so their net and
    // profit drop to 0.
    QCOMPARE(db.rows("SELECT Nbr, Ret, BonRet, Net, Profit FROM Invoice WHERE InvNo = 2 ORDER BY Nbr"),
             (Rows{{1, 3.0, 0.0, 0.0, 0.0}, {2, 4.0, 0.0, 0.0, 0.0}, {3, 5.0, 1.0, 0.0, 0.0}}));
    // Soap rises by 5 + 1 from the open line; the 3 returned earlier are not added a second time,
    // which would give 58. The same holds for batch B7 below: 10 + 6 = 16.
    QCOMPARE(s.stock(), (Rows{{"A1", 55.0, 6.0}, {"B2", 64.0, 0.0}}));
    QCOMPARE(db.scalar("SELECT Qty FROM Expiry WHERE Batch = 'B7'").toInt(), 16);
    // Adv.Tax + TOTAL, as summed: 3.75 + 325.50.
    QCOMPARE(db.rows("SELECT Invno, Debit, Credit, Loc FROM AccDet WHERE NBR = 2 AND AccNo = 9"),
             (Rows{{2, 329.25, 0.0, 1}}));
    // 2000 - 329.25. Unlike the return of one item above, which credited the net of 48.00 alone,
    // the whole return gives back the advance tax too.
    QCOMPARE(s.balance(), 1670.75);
    // Invoice 2's lines now hold no profit: the day's profit is invoice 1's.
    QCOMPARE(s.dayProfit(), 70.0);
    // Invoice 1 is untouched; the view is empty until the next step.
    QCOMPARE(db.scalar("SELECT SUM(Ret) FROM Invoice WHERE InvNo = 1").toDouble(), 0.0);
    QCOMPARE(v.lineCount(), 0);
    QCOMPARE(v.numberLabel(), QString());
    QCOMPARE(v.totalText(), QString("0.00"));
    // Stepping has to work from the emptied view as well, where no number is shown to start from.
    QVERIFY(v.up());
    QCOMPARE(v.numberLabel(), QString("1"));
}

void TstInvoiceViewReturns::refusals_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("oldData");
    QTest::addColumn<bool>("typed"); // a return invoice typed in, the box unticked
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("item, old data") << false << true << false << "You can not return an item of old data closing"
                                    << "Sorry! Old Data";
    QTest::newRow("invoice, old data") << true << true << false << "You can not return an invoice of old data closing"
                                       << "Sorry! Old Data";
    QTest::newRow("item, return invoices") << false << false << false << "Already return. Can not change"
                                           << "Sorry! Return";
    QTest::newRow("invoice, return invoices")
        << true << false << false << "The Invoice is a return. Can not use the option" << "Sorry! Return";
    QTest::newRow("item, a return invoice typed") << false << false << true << "Already return. Can not change"
                                                  << "Sorry! Return";
    QTest::newRow("invoice, a return invoice typed")
        << true << false << true << "The Invoice is a return. Can not use the option" << "Sorry! Return";
}

// Each case must stop at a single message before any question is asked. Old data is tested first
// when the case is set up, so a row sets at most one of the two flags.
void TstInvoiceViewReturns::refusals()
{
    QFETCH(bool, whole);
    QFETCH(bool, oldData);
    QFETCH(bool, typed);
    QFETCH(QString, text);
    QFETCH(QString, title);
    Shop s;
    addHeader(s.db(), -1, 9, QStringLiteral("Zain Traders"), kDay);
    // A return invoice has a negative number and holds its units in Ret, with a sold quantity of
    // 0.
    SavedLine back = pens(0, 100, 20, 0);
    back.ret = 2;
    addLine(s.db(), -1, 1, back);
    InvoiceView v(s.db());
    v.open();
    if (oldData)
        Session::setOldData(true);
    else if (typed)
        v.enterNumber("-1");
    else
        v.setShowReturns(true); // the rows still show invoice 1
    const QString before = snapshot(s.db());
    ScriptedDialogs dialogs;
    // Enough answers to carry a return through, so a missing refusal would show up as extra
    // dialogs and changed rows rather than as a lack of answers.
    answer(dialogs, {true, "1", "0", true});
    InvoiceViewReturnFlow flow(s.db(), v);
    QCOMPARE(whole ? flow.returnWhole() : flow.returnItem(), InvoiceViewReturnFlow::Outcome::Nothing);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Critical));
    QCOMPARE(snapshot(s.db()), before);
}

void TstInvoiceViewReturns::answersThatWriteNothing_data()
{
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<int>("asked");

    QTest::newRow("No to the question") << QVariantList{false} << 1;
    QTest::newRow("quantity cancelled") << QVariantList{true, QVariant()} << 2;
    QTest::newRow("quantity empty") << QVariantList{true, ""} << 2;
    QTest::newRow("quantity not a number") << QVariantList{true, "two"} << 2;
    QTest::newRow("quantity below 0") << QVariantList{true, "-1"} << 2;
    // A quantity above the line ends the return after the warning, three dialogs in all, whereas a
    // bonus that is too large is asked again, which makes five with the cancelled retry.
    QTest::newRow("quantity above the line") << QVariantList{true, "11"} << 3;
    // Far beyond the range of a 64-bit integer, so the limit has to hold before the number is
    // narrowed to one.
    QTest::newRow("quantity far above the line") << QVariantList{true, "1e30"} << 3;
    QTest::newRow("bonus cancelled") << QVariantList{true, "2", QVariant()} << 3;
    QTest::newRow("bonus too large, then cancelled") << QVariantList{true, "2", "3", QVariant()} << 5;
    QTest::newRow("bonus not a number") << QVariantList{true, "2", "x"} << 3;
    // Zero is a valid answer to either question, but 0 + 0 ends the return without asking how to
    // settle it.
    QTest::newRow("nothing to return") << QVariantList{true, "0", "0"} << 3;
}

void TstInvoiceViewReturns::answersThatWriteNothing()
{
    QFETCH(QVariantList, answers);
    QFETCH(int, asked);
    Shop s;
    InvoiceView v(s.db());
    v.open();
    const QString before = snapshot(s.db());
    ScriptedDialogs dialogs;
    answer(dialogs, answers);
    QCOMPARE(InvoiceViewReturnFlow(s.db(), v).returnItem(), InvoiceViewReturnFlow::Outcome::Nothing);
    QCOMPARE(dialogs.shown().size(), asked);
    // Picks out the two rows with a quantity above the line: two answers given and a third dialog
    // that needed none.
    if (answers.size() == 2 && asked == 3)
        QCOMPARE(dialogs.last().text, kTooMany);
    QCOMPARE(snapshot(s.db()), before);
    QCOMPARE(v.lines().at(0).qty, 10.0);
}

// Item, quantity and total are the same on both lines, so the line number is what tells them
// apart. Returning 1 of the second must lower its net from 96 to 72 and leave the first alone.
void TstInvoiceViewReturns::theLineIsFoundByItsNumber()
{
    Shop s;
    Database &db = s.db();
    // The same item twice at the same total.
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay);
    addLine(db, 2, 1, soap(4, 0, 96, 8));
    SavedLine second = soap(4, 0, 96, 8);
    second.batch = "C9";
    addLine(db, 2, 2, second);
    InvoiceView v(db);
    v.open();
    QVERIFY(v.rowDown());
    ScriptedDialogs dialogs;
    // Three answers, not four: the line has no bonus, so the bonus question is skipped.
    answer(dialogs, {true, "1", true});
    QCOMPARE(InvoiceViewReturnFlow(db, v).returnItem(), InvoiceViewReturnFlow::Outcome::Returned);
    QCOMPARE(db.rows("SELECT Nbr, Ret, Net FROM Invoice WHERE InvNo = 2 ORDER BY Nbr"),
             (Rows{{1, 0.0, 96.0}, {2, 1.0, 72.0}}));
    // The units go back to the batch of the line returned.
    QCOMPARE(db.rows("SELECT Batch, Qty FROM Expiry ORDER BY Batch"), (Rows{{"B7", 10}, {"C9", 1}}));
    QCOMPARE(v.lines().at(0).qty, 4.0);
    QCOMPARE(v.lines().at(1).qty, 3.0);
}

void TstInvoiceViewReturns::aLineGoneOrChangedIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("linesAfter"); // what the view lists once read again

    QTest::newRow("item: line deleted") << "DELETE FROM Invoice WHERE InvNo = 1 AND Nbr = 1" << false << 1;
    QTest::newRow("item: another item on the line")
        << "UPDATE Invoice SET Itemcode = 'B2' WHERE InvNo = 1 AND Nbr = 1" << false << 2;
    QTest::newRow("whole: line deleted") << "DELETE FROM Invoice WHERE InvNo = 1 AND Nbr = 2" << true << 1;
    // One of the 4 pens is gone but 3 remain, so the view still lists two lines after reading
    // again. Returning the 4 it showed would give back one unit twice.
    QTest::newRow("whole: returned meanwhile") << "UPDATE Invoice SET Ret = 1 WHERE InvNo = 1 AND Nbr = 2" << true
                                               << 2;
}

void TstInvoiceViewReturns::aLineGoneOrChangedIsRefused()
{
    QFETCH(QString, change);
    QFETCH(bool, whole);
    QFETCH(int, linesAfter);
    Shop s;
    InvoiceView v(s.db());
    v.open();
    s.db().exec(change); // another workstation
    // Taken after the other workstation's change, which has to survive the refusal.
    const QString before = snapshot(s.db());
    ScriptedDialogs dialogs;
    // The full set of answers is given because the change is noticed once the return is about to
    // be written, not while asking.
    answer(dialogs, whole ? QVariantList{true, false} : QVariantList{true, "1", "0", false});
    InvoiceViewReturnFlow flow(s.db(), v);
    QCOMPARE(whole ? flow.returnWhole() : flow.returnItem(), InvoiceViewReturnFlow::Outcome::Reloaded);
    QCOMPARE(dialogs.last().text, kChanged);
    QCOMPARE(snapshot(s.db()), before);
    QCOMPARE(v.lineCount(), linesAfter);
}

// Each row gives the batch rows present beforehand and those expected after 3 units come back. The
// expiry table and the batch list follow different rules, so they are compared separately.
void TstInvoiceViewReturns::batchStockRestored_data()
{
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<Rows>("expiry"); // Batch, BSno, Qty, Exp_Date, STP, Cst (0 or "-": none)
    QTest::addColumn<Rows>("batches"); // Batch, BSNo, Qty, Expiry, ItemName

    const QString exp = "INSERT INTO Expiry (Itemcode, Batch, BSno, Qty, Exp_Date, STP) VALUES ('A1', 'K1', %1, %2, "
                        "'2027-01-31', 26)";
    const QString bat = "INSERT INTO Batch (Itemcode, Batch, BSNo, Qty, Expiry) VALUES ('A1', 'K1', %1, %2, %3)";
    QTest::newRow("one row each") << "K1" << QStringList{exp.arg(1).arg(4), bat.arg(1).arg(4).arg("'2027-01-31'")}
                                  << Rows{{"K1", 1, 7, "2027-01-31", 26.0, 0}}
                                  << Rows{{"K1", 1, 7, "2027-01-31", "Soap Bar"}};
    // The sale lowered the first by batch number: that one takes them back.
    QTest::newRow("several expiry rows")
        << "K1" << QStringList{exp.arg(2).arg(5), exp.arg(1).arg(0), bat.arg(1).arg(5).arg("NULL")}
        << Rows{{"K1", 1, 3, "2027-01-31", 26.0, 0}, {"K1", 2, 5, "2027-01-31", 26.0, 0}}
        << Rows{{"K1", 1, 8, "-", "Soap Bar"}};
    QTest::newRow("no rows: both added") << "K1" << QStringList{}
                                         << Rows{{"K1", 0, 3, "-", 26.0, 20.0}}
                                         << Rows{{"K1", 1, 3, "-", "Soap Bar"}};
    // The new expiry row takes its date from the batch list, where the batch is still known with a
    // quantity of 0.
    QTest::newRow("expiry date from the batch list")
        << "K1" << QStringList{bat.arg(1).arg(0).arg("'2027-03-31'")}
        << Rows{{"K1", 0, 3, "2027-03-31", 26.0, 20.0}}
        << Rows{{"K1", 1, 3, "2027-03-31", "Soap Bar"}};
    // With two candidates in the batch list neither quantity is touched, 4 and 1 staying as they
    // are, while the expiry table still takes the units: 4 + 3 = 7.
    QTest::newRow("two rows in the batch list: neither") << "K1"
        << QStringList{exp.arg(1).arg(4), bat.arg(1).arg(4).arg("NULL"), bat.arg(2).arg(1).arg("NULL")}
        << Rows{{"K1", 1, 7, "2027-01-31", 26.0, 0}}
        << Rows{{"K1", 1, 4, "-", "-"}, {"K1", 2, 1, "-", "-"}};
    // A line sold without a batch lowered none.
    QTest::newRow("no batch") << " " << QStringList{} << Rows{} << Rows{};
}

void TstInvoiceViewReturns::batchStockRestored()
{
    QFETCH(QString, batch);
    QFETCH(QStringList, setup);
    QFETCH(Rows, expiry);
    QFETCH(Rows, batches);
    Shop s;
    Database &db = s.db();
    for (const QString &sql : setup)
        db.exec(sql);
    // Called without the flow or an invoice, so the batch rules are tested on their own.
    ViewReturnWriter::restoreBatch(db, "A1", batch, 3);
    // Batch B7 comes with Shop and is left out. A row wrongly added for the blank batch would
    // still be listed.
    QCOMPARE(db.rows("SELECT Batch, COALESCE(BSno, 0), Qty, COALESCE(Exp_Date, '-'), STP, COALESCE(Cst, 0) FROM Expiry "
                     "WHERE Batch <> 'B7' "
                     "ORDER BY BSno, Qty"),
             expiry);
    QCOMPARE(db.rows("SELECT Batch, BSNo, Qty, COALESCE(Expiry, '-'), COALESCE(ItemName, '-') FROM Batch "
                     "WHERE Batch <> 'B7' ORDER BY BSNo"),
             batches);
}

void TstInvoiceViewReturns::everyReadFailingLeavesNothing_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("endsTransaction");
    QTest::newRow("item") << false << false;
    QTest::newRow("item, the transaction ends") << false << true;
    QTest::newRow("whole") << true << false;
    QTest::newRow("whole, the transaction ends") << true << true;
}

// Fails the first read, then the second and so on, and expects the database unchanged each time.
// The number of reads is measured first, so the loop follows the writer when it gains or loses a
// query.
void TstInvoiceViewReturns::everyReadFailingLeavesNothing()
{
    QFETCH(bool, whole);
    QFETCH(bool, endsTransaction);
    Shop s;
    Database &db = s.db();
    InvoiceView v(db);
    v.open();
    ViewReturnParty party{1, 9, QStringLiteral("Zain Traders"), true};
    // The same return is written again on every pass. That works because each failed pass leaves
    // the rows as they were, so the lines read at the start still match them.
    const auto write = [&] {
        if (whole)
            ViewReturnWriter::returnWhole(db, {party, v.lines()});
        else
            ViewReturnWriter::returnItem(db, {party, v.lines().first(), 2, 1});
    };
    const QString before = snapshot(db);
    int reads = 0;
    {
        // The transaction is left without a commit, so the complete return is undone at the end of
        // the block; the snapshot check below confirms it.
        WriteTransaction dryRun(db);
        DatabaseFaults::countReads(db);
        write();
        reads = DatabaseFaults::readsSeen(db);
        DatabaseFaults::clear(db);
    }
    // Guards against a count near 0, with which the loop would pass having tested next to nothing.
    QVERIFY2(reads >= 6, qPrintable(QString::number(reads)));
    QCOMPARE(snapshot(db), before);
    for (int n = 1; n <= reads; ++n) {
        DatabaseFaults::failRead(db, n, endsTransaction);
        QString error;
        try {
            // No outer transaction here: the writer has to undo its own work. If it finished in
            // spite of the fault, the error would stay empty and the check below would fail.
            write();
        } catch (const DbError &e) {
            error = e.message();
        }
        // Switched off before the snapshot, which reads the database too.
        DatabaseFaults::clear(db);
        // The message must be that of the failed read, also where the failure has ended the
        // transaction, and not one from trying to roll back afterwards.
        QVERIFY2(error == "disk I/O error",
                 qPrintable(QStringLiteral("read %1 of %2: \"%3\"").arg(n).arg(reads).arg(error)));
        QVERIFY2(snapshot(db) == before,
                 qPrintable(QStringLiteral("read %1 of %2 left rows behind").arg(n).arg(reads)));
    }

    // The flow says so and the view keeps what it showed.
    ScriptedDialogs dialogs;
    answer(dialogs, whole ? QVariantList{true, false} : QVariantList{true, "2", "1", false});
    // Failing the first read is enough here, as the loop has covered the others; this part is
    // about what the user is told and what the view still shows.
    DatabaseFaults::failRead(db, 1, endsTransaction);
    InvoiceViewReturnFlow flow(db, v);
    QCOMPARE(whole ? flow.returnWhole() : flow.returnItem(), InvoiceViewReturnFlow::Outcome::Failed);
    DatabaseFaults::clear(db);
    QCOMPARE(dialogs.last().text, QString("The return could not be saved. Nothing was changed.\ndisk I/O error"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Critical));
    QCOMPARE(snapshot(db), before);
    QCOMPARE(v.lines().at(0).qty, 10.0);
    QCOMPARE(v.lineCount(), 2);
}

CNORDA_TEST_GUILESS_MAIN(TstInvoiceViewReturns)
#include "tst_invoiceviewreturns.moc"
