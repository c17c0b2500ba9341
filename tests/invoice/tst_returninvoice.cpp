/*
 * Tests taking goods back from a customer, through the window's save logic and straight through
 * the saver, with a new database for each run. Positive lines become an invoice with a negative
 * number, and the tests read back its header, lines, stock, batch, ledger and the day's profit.
 * Two tills then save at once and must not share a number. Read faults and a refusing trigger
 * check that a failed save leaves the database as it was. The live options and the clock are
 * shared by the process, so they are set before each test and put back after it.
 */
#include "InvoiceFixture.h"

#include "core/Info.h"
#include "core/Recompute.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"
#include "invoice/InvoiceAutosave.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/InvoiceSaver.h"
#include "invoice/ReturnInvoiceSaver.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "support/DatabaseFaults.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The clock is fixed to this day, and both the stored date and the long form in srl, "17 -
// December - 2026", follow from it.
const QDate kDay(2026, 12, 17);

// Net is qty times price and leaves the bonus out, so 3 + 1 soap at 100 gives 300. The profit is
// passed in, not worked out from the price. Any code other than A1 gets the pen's name, so a third
// item would need a name of its own here.
InvoiceLine lineOf(const QString &code, double qty, double bonus, double price, double profit,
                   const QString &batch = QString())
{
    InvoiceLine l;
    l.code = code;
    l.name = code == QLatin1String("A1") ? QStringLiteral("Soap Bar") : QStringLiteral("Pen");
    l.qty = qty;
    l.bonus = bonus;
    l.price = price;
    l.net = qty * price;
    l.profit = profit;
    l.stax = 0;
    l.retail = price + 1;
    l.batch = batch;
    return l;
}

// Customer 9 owes 2000; soap with batch B7 (10 left), pens without batch;
// the day's profit stands at 1000.
struct Shop
{
    TestDb t;
    Shop()
    {
        Database &db = t.db();
        // Both items below carry this company number, and the saved lines are expected to show it
        // in Cmp.
        db.exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Acme')");
        // Soap starts with 50 in stock and 5 as bonus, pens with 60 and 0. Stock figures expected
        // further down are counted from these.
        addItem(db, {"A1", "Soap Bar", 4, 100, 110, 100, 80, 0, 50, 5, false, ""});
        addItem(db, {"B2", "Pen", 4, 50, 55, 50, 40, 0, 60, 0, false, ""});
        addBatch(db, "A1", "B7", 1, 10, 100);
        addCustomer(db, 9, "Zain Traders", 0, "Multan");
        // The territory is set on the customer only. No request or window field gives it, yet the
        // saved header must show 3.
        db.exec("UPDATE Customer SET Terr = 3 WHERE AccNo = 9");
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Loc, Entry) "
                "VALUES (1, 9, '2026-01-01', 'Opening Balance', 0, 0, 2000, 0, 1)");
        // The customer was added with a balance of 0 and the ledger row without a Bal, so the 2000
        // has to be worked out from the ledger before a test posts to it.
        Recompute::recalcCustBal(db, 9);
        // Entry 3 holds the day's profit as text. No stored line accounts for the 1000, so a
        // recount from the rows replaces it, whereas merely taking 100.4 off would leave 899.6.
        Info::set(db, 3, QStringLiteral("1000"));
    }
    Database &db() { return t.db(); }

    // 3 soap + 1 bonus at 100 and 4 pens at 50: 500, profit 100.4.
    ReturnSaveRequest request(bool adjusted) const
    {
        ReturnSaveRequest r;
        r.lines << lineOf("A1", 3, 1, 100, 60.4, "B7") << lineOf("B2", 4, 0, 50, 40);
        r.accNo = 9;
        r.name = QStringLiteral(" Zain Traders ");
        r.address = QStringLiteral("Main Road  Multan");
        r.salesman = 2;
        r.prevBalance = 2000;
        r.grandTotal = 500;
        r.workstation = Workstation::tag();
        // True takes the total off the customer's account; false means it was paid back directly
        // and the ledger stays as it is.
        r.adjusted = adjusted;
        return r;
    }
};

// One workstation saving ten returns of one pen on its own thread. The results are plain members
// written by run(), so the test may read them only after wait() has returned.
class Till : public QThread
{
public:
    Till(QString file, QString name) : m_file(std::move(file)), m_name(std::move(name)) {}
    QList<qint64> numbers;
    QString error;

protected:
    void run() override
    {
        // The connection is created inside run() and so on the till's own thread, and each till
        // passes its own name.
        Database db(m_name);
        if (!db.open(m_file, &error))
            return;
        for (int i = 0; i < 10; ++i) {
            ReturnSaveRequest r;
            r.lines << lineOf("B2", 1, 0, 50, 10);
            r.accNo = 9;
            r.name = m_name;
            r.grandTotal = 50;
            r.workstation = m_name;
            r.adjusted = true;
            try {
                numbers << ReturnInvoiceSaver::save(db, r).invNo;
            } catch (const DbError &e) {
                // The first failed save ends the run, so an empty error after wait() means that
                // all ten returns were saved.
                error = e.message();
                return;
            }
        }
    }

private:
    QString m_file, m_name;
};

} // namespace

// QtTest runs the private slots in turn and feeds a slot from the _data slot of the same name
// where there is one. As the class is declared in a .cpp, its moc output has to be included at the
// end.
class TstReturnInvoice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void returnFromTheWindowEndToEnd();
    void halfUnitBalanceShownOnce_data();
    void halfUnitBalanceShownOnce();
    void settledDirectlyPostsNothing();
    void declinedReturnWritesNothing();
    void twoWorkstationsTakeTwoNumbers();
    void everyReadFailingLeavesNothing_data();
    void everyReadFailingLeavesNothing();
    void refusedWriteLeavesNothing();

private:
    Options m_options;
};

// Runs before each test and each data row. The options are copied before advTaxOn is turned off,
// or cleanup() would put the changed value back.
void TstReturnInvoice::init()
{
    Clock::setFixed(QDateTime(kDay, QTime(12, 0)));
    m_options = Settings::live().options;
    Settings::live().options.advTaxOn = false;
}

// QtTest calls this after a failed test too, so neither the fixed clock nor the changed option
// reaches the next one.
void TstReturnInvoice::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstReturnInvoice::returnFromTheWindowEndToEnd()
{
    Shop s;
    Database &db = s.db();
    // Unsaved lines are stored for this workstation and for another one, so the check on LastInv
    // can tell clearing one's own lines from emptying the whole table.
    InvoiceAutosave::write(db, Workstation::tag(), 9, {lineOf("A1", 3, 1, 100, 60.4, "B7")});
    InvoiceAutosave::write(db, QStringLiteral("[ OTHER ]"), 5, {lineOf("B2", 1, 0, 50, 10)});

    InvoiceModel m;
    InvoiceSaveLogic logic(db, m);
    logic.clear();
    logic.startNew();
    InvoiceAutosave::setOwner(m.autosaveKey()); // the window's own autosave
    m.commitAtCursor(lineOf("A1", 3, 1, 100, 60.4, "B7"));
    m.commitAtCursor(lineOf("B2", 4, 0, 50, 40));
    // A model marked as saved is refused, as the end of this test shows, so the flag is lowered
    // before saving.
    m.saved = false;
    m.accNo = 9;
    m.setPrevBalance(2000);
    m.printAfterSave = true;

    // The answers are given in the order of the questions. The second one picks the route: No
    // takes the 500 off the account, Yes would mean it was handed back.
    ScriptedDialogs dialogs;
    dialogs.answer(true);  // return the invoice
    dialogs.answer(false); // adjusted in the account
    HeaderFacts h;
    h.accNo = QStringLiteral("9");
    h.name = QStringLiteral(" Zain Traders ");
    h.address = QStringLiteral("Main Road  Multan");
    // The text is a list entry with the number in front, and that 2 is what must end up in SID.
    h.salesman = QStringLiteral("2      Asif");
    // The lines above were entered with positive quantities; this flag is what makes the save a
    // return.
    h.returnInvoice = true;
    const SaveOutcome out = logic.save(h);
    QVERIFY(out.done);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown()[0].text, QString("Do you want to return the  invoice?"));
    QCOMPARE(dialogs.shown()[0].title, QString("Return Invoice"));
    // This question defaults to Yes and the next one to No, so accepting both defaults gives a
    // return adjusted in the account.
    QVERIFY(dialogs.shown()[0].defaultYes);
    QCOMPARE(dialogs.shown()[1].text, QString("Is the amount Returned directly OR Adjusted in the Debit?\n"
                                              "Yes For Direct Return\nNo  For Using Debiit"));
    QCOMPARE(dialogs.shown()[1].title, QString("Direct Return OR Debit"));
    QVERIFY(!dialogs.shown()[1].defaultYes);

    // The name is stored trimmed and in capitals, the address with its double space untouched.
    // BALANCE is what was owed before the return, 2000, and Rec is the returned total as a
    // negative, -500.
    QCOMPARE(db.rows("SELECT InvNo, AccNo, Name, Dat, srl, Address, City, SID, Terr, BALANCE, Rec, AppAdvt "
                     "FROM InvPar"),
             (Rows{{-1, 9, "ZAIN TRADERS", "2026-12-17", "17 - December - 2026", "Main Road  Multan", "Multan", 2, 3,
                    2000.0, -500.0, 0}}));
    QCOMPARE(db.rows("SELECT Dat, AccNo, Name, Itemcode, ItemName, Qty, Bonus, Amount FROM \"Return\" ORDER BY rowid"),
             (Rows{{"2026-12-17", 9, "ZAIN TRADERS", "A1", "Soap Bar", 3.0, 1.0, 300.0},
                   {"2026-12-17", 9, "ZAIN TRADERS", "B2", "Pen", 4.0, 0.0, 200.0}}));
    // Returned pieces go to Ret and BonRet while Qty and Bonus stay 0, so a sum over Qty sees
    // nothing sold. Net and Profit stay positive on the line. A line without a batch is stored
    // with a single space.
    QCOMPARE(db.rows("SELECT Nbr, Itemcode, Qty, Bonus, Ret, BonRet, TradePrice, Net, Profit, Per, Cmp, Batch "
                     "FROM Invoice WHERE InvNo = -1 ORDER BY Nbr"),
             (Rows{{1, "A1", 0.0, 0.0, 3.0, 1.0, 100.0, 300.0, 60.4, 80.0, 4, "B7"},
                   {2, "B2", 0.0, 0.0, 4.0, 0.0, 50.0, 200.0, 40.0, 40.0, 4, " "}}));
    // The batch and the stock take the goods back.
    QCOMPARE(db.scalar("SELECT Qty FROM Expiry WHERE Batch = 'B7'").toDouble(), 14.0);
    // The batch counts bonus pieces along with the rest, 10 + 3 + 1 = 14, while Stock keeps them
    // in a column of their own: 50 + 3 and 5 + 1.
    QCOMPARE(db.rows("SELECT Itemcode, Stock, Bonus FROM Stock ORDER BY Itemcode"),
             (Rows{{"A1", 53.0, 6.0}, {"B2", 64.0, 0.0}}));
    // The day's profit is recounted from today's rows: the return's lines
    // take their stored profit off.
    QCOMPARE(Info::text(db, 3), QString("-100.4"));
    // 500 settled on 2000 in the account.
    QCOMPARE(db.rows("SELECT NBR, COALESCE(Invno, 0), Dat, Detail, CurrAmt, Debit, Credit, Loc, Bal FROM AccDet WHERE AccNo = 9 "
                     "ORDER BY NBR"),
             (Rows{{1, 0, "2026-01-01", "Opening Balance", 0.0, 0.0, 2000.0, 0, 2000.0},
                   {2, -1, "2026-12-17", "Sale Return in invnoice No : -1", 0.0, 500.0, 0.0, 1, 1500.0}}));
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 1500.0);
    // Only this workstation's unsaved lines go.
    QCOMPARE(db.rows("SELECT CompN FROM LastInv"), (Rows{{"[ OTHER ]"}}));

    // What the window shows; printed once, as a return.
    QCOMPARE(logic.invNo(), -1);
    QCOMPARE(out.invNoCaption.value_or(QString()), QString("Inv # :-1"));
    QCOMPARE(out.status.value_or(QString()), QString("Saved"));
    QCOMPARE(out.dayProfit.value_or(QString()), QString("-100.4"));
    QCOMPARE(out.balance.value_or(QString()), QString("1500"));
    QVERIFY(out.print.has_value());
    QVERIFY(out.print->returnInvoice);
    QCOMPARE(out.print->invNo, -1);
    QVERIFY(m.saved && m.locked);
    // Saved once only.
    dialogs.clear();
    QVERIFY(!logic.save(h).done);
    QCOMPARE(dialogs.last().text, QString("Invoice is already saved."));
}

// A return adjusted in the account that leaves a balance ending in .50:
// the balance box, "New Bal" and the panel show one whole-unit balance
// (halves to the even unit), and the print takes the ledger's figure.
void TstReturnInvoice::halfUnitBalanceShownOnce_data()
{
    // Soap makes 300 in each row, so the ledger ends at 2000 - 300 - penPrice: 249.5 leaves 1450.5
    // and 249.51 leaves 1450.49.
    QTest::addColumn<double>("penPrice");
    QTest::addColumn<double>("ledger");
    QTest::addColumn<QString>("shown");
    // Taking halves up would show 1451 here, and cutting them off would show 1451 in the next row,
    // so the two rows together pin down the rounding.
    QTest::newRow("1450.50 to the even 1450") << 249.5 << 1450.5 << "1450";
    QTest::newRow("1451.50 to the even 1452") << 248.5 << 1451.5 << "1452";
    QTest::newRow("1450.49 down") << 249.51 << 1450.49 << "1450";
}

void TstReturnInvoice::halfUnitBalanceShownOnce()
{
    QFETCH(double, penPrice);
    QFETCH(double, ledger);
    QFETCH(QString, shown);
    Shop s;
    Database &db = s.db();
    InvoiceModel m;
    InvoiceSaveLogic logic(db, m);
    logic.clear();
    logic.startNew();
    m.commitAtCursor(lineOf("A1", 3, 1, 100, 60.4, "B7"));
    m.commitAtCursor(lineOf("B2", 1, 0, penPrice, 10));
    m.saved = false;
    m.accNo = 9;
    m.setPrevBalance(2000);
    ScriptedDialogs dialogs;
    dialogs.answer(true);  // return the invoice
    dialogs.answer(false); // adjusted in the account
    HeaderFacts h;
    h.accNo = QStringLiteral("9");
    h.name = QStringLiteral("Zain Traders");
    h.salesman = QStringLiteral("2      Asif");
    h.returnInvoice = true;
    const SaveOutcome out = logic.save(h);
    QVERIFY(out.done);
    // The ledger keeps the exact figure; only the shown texts are rounded. The highest NBR is the
    // row this return posted.
    QCOMPARE(db.scalar("SELECT Bal FROM AccDet WHERE AccNo = 9 ORDER BY NBR DESC LIMIT 1").toDouble(), ledger);
    QCOMPARE(out.balance.value_or(QString()), shown);
    QCOMPARE(out.newBalance.value_or(QString()), shown);
    QCOMPARE(out.balanceWithInvoice.value_or(QString()), shown);
    // The model is checked as well, because a window redrawn from it must not show another figure
    // than the save's outcome.
    QCOMPARE(Numbers::fmt0(m.newBalance()), shown);
}

// Saves one return each way on the same account. The first takes 500 off, from 2000 to 1500; the
// second is paid back and must still report 1500.
void TstReturnInvoice::settledDirectlyPostsNothing()
{
    Shop s;
    QCOMPARE(ReturnInvoiceSaver::save(s.db(), s.request(true)).invNo, -1);
    const ReturnSaveResult second = ReturnInvoiceSaver::save(s.db(), s.request(false));
    QCOMPARE(second.invNo, -2);
    QCOMPARE(second.balance.value_or(0), 1500.0);
    // Paid back directly: no ledger row, no cash-book row.
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM AccDet WHERE Invno = -2").toInt(), 0);
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM CashinHand").toInt(), 0);
    // Sale numbers are apart: the next sale is still 1.
    QCOMPARE(InvoiceSaver::nextInvoiceNo(s.db()), 1);
    // Returns count down from -1 and sales count up from 1, so the two series never meet.
    QCOMPARE(ReturnInvoiceSaver::nextReturnNo(s.db()), -3);
}

// Answering No to the first question ends the save before the second is asked, so one answer is
// enough. The line stays in the model, still unsaved, and the snapshot compares the database as a
// whole.
void TstReturnInvoice::declinedReturnWritesNothing()
{
    Shop s;
    const QString before = snapshot(s.db());
    InvoiceModel m;
    InvoiceSaveLogic logic(s.db(), m);
    m.commitAtCursor(lineOf("B2", 4, 0, 50, 40));
    m.saved = false;
    m.accNo = 9;
    ScriptedDialogs dialogs;
    dialogs.answer(false);
    HeaderFacts h;
    h.accNo = QStringLiteral("9");
    h.returnInvoice = true;
    QVERIFY(!logic.save(h).done);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(snapshot(s.db()), before);
    QVERIFY(!m.saved);
    QCOMPARE(m.count(), 1);
}

// Twenty returns come from two connections at once. Picking the next number and writing it must be
// one step for the other till, or both could take the same number.
void TstReturnInvoice::twoWorkstationsTakeTwoNumbers()
{
    Shop s;
    Till a(s.t.file(), QStringLiteral("[ TILL-A ]")), b(s.t.file(), QStringLiteral("[ TILL-B ]"));
    a.start();
    b.start();
    // wait() gives up after two minutes, so a till stuck on a lock is reported here as a failed
    // check.
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    // The tills may interleave in any order, so the numbers are sorted first. Equality with -20 to
    // -1 then means none was taken twice and none skipped.
    QList<qint64> all = a.numbers + b.numbers;
    std::sort(all.begin(), all.end());
    QList<qint64> expected;
    for (int n = -20; n <= -1; ++n)
        expected << n;
    QCOMPARE(all, expected);
    // Each return has one line, so a number with two rows would be two returns mixed together.
    QCOMPARE(s.db().scalar("SELECT MAX(c) FROM (SELECT COUNT(*) AS c FROM Invoice GROUP BY InvNo)").toInt(), 1);
    // Twenty returns of 50 bring 2000 down to 1000, their profit of 10 each makes the day -200,
    // and the stock goes from 60 to 80. An update lost between the tills would show in one of
    // these.
    QCOMPARE(s.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 1000.0);
    QCOMPARE(Info::text(s.db(), 3), QString("-200"));
    QCOMPARE(s.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'B2'").toDouble(), 80.0);
}

void TstReturnInvoice::everyReadFailingLeavesNothing_data()
{
    QTest::addColumn<bool>("adjusted");
    // With endsTransaction the failing read also ends the transaction, so the save finds nothing
    // left to roll back and must still leave no rows behind.
    QTest::addColumn<bool>("endsTransaction");
    QTest::newRow("adjusted, read fails") << true << false;
    QTest::newRow("adjusted, read fails and the transaction ends") << true << true;
    QTest::newRow("paid back, read fails") << false << false;
}

// Counts the reads of one save, then repeats that save with read 1 failing, then read 2, and so
// on. A failed round leaves the file unchanged, so read n stays the same read that was counted.
void TstReturnInvoice::everyReadFailingLeavesNothing()
{
    QFETCH(bool, adjusted);
    QFETCH(bool, endsTransaction);
    Shop s;
    Database &db = s.db();
    ReturnInvoiceSaver::save(db, s.request(adjusted)); // -1 stands already
    InvoiceAutosave::write(db, Workstation::tag(), 9, {lineOf("B2", 1, 0, 50, 10)});
    const QString before = snapshot(db);

    int reads = 0;
    {
        // The save runs inside this outer transaction, which is not committed, so leaving the
        // block undoes it.
        WriteTransaction dryRun(db);
        DatabaseFaults::countReads(db);
        ReturnInvoiceSaver::save(db, s.request(adjusted));
        reads = DatabaseFaults::readsSeen(db);
        DatabaseFaults::clear(db);
    }
    // With a count of 0 the loop below would not run at all and the test would pass without trying
    // anything.
    QVERIFY2(reads >= 5, qPrintable(QString::number(reads)));
    QCOMPARE(snapshot(db), before);
    for (int n = 1; n <= reads; ++n) {
        DatabaseFaults::failRead(db, n, endsTransaction);
        QString error;
        try {
            ReturnInvoiceSaver::save(db, s.request(adjusted));
        } catch (const DbError &e) {
            error = e.message();
        }
        // Cleared before snapshot() runs, whose own reads must not meet the fault.
        DatabaseFaults::clear(db);
        QVERIFY2(error == "disk I/O error", qPrintable(QStringLiteral("read %1 of %2: \"%3\"").arg(n).arg(reads).arg(error)));
        QVERIFY2(snapshot(db) == before, qPrintable(QStringLiteral("read %1 of %2 left rows behind").arg(n).arg(reads)));
    }
    // Getting -2 shows that the failed rounds used up no number.
    QCOMPARE(ReturnInvoiceSaver::save(db, s.request(adjusted)).invNo, -2);
}

void TstReturnInvoice::refusedWriteLeavesNothing()
{
    Shop s;
    Database &db = s.db();
    InvoiceAutosave::write(db, Workstation::tag(), 9, {lineOf("B2", 1, 0, 50, 10)});
    // The second line's Invoice row is refused, after the header, the first
    // line, its Return row and its batch were written.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Invoice WHEN NEW.Itemcode = 'B2' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // Taken after the trigger is created, so a difference can come only from the save.
    const QString before = snapshot(db);
    InvoiceModel m;
    InvoiceSaveLogic logic(db, m);
    m.commitAtCursor(lineOf("A1", 3, 1, 100, 60.4, "B7"));
    m.commitAtCursor(lineOf("B2", 4, 0, 50, 40));
    m.saved = false;
    m.accNo = 9;
    InvoiceAutosave::setOwner(m.autosaveKey());
    ScriptedDialogs dialogs;
    // Both questions are answered as for a normal return; the failure notice comes after them and
    // is what last() gives.
    dialogs.answer(true);
    dialogs.answer(false);
    HeaderFacts h;
    h.accNo = QStringLiteral("9");
    h.returnInvoice = true;
    QVERIFY(!logic.save(h).done);
    QCOMPARE(dialogs.last().title, QString("Not Saved"));
    QVERIFY(dialogs.last().text.startsWith("The return invoice could not be saved. Nothing of it was stored.\n"));
    QVERIFY(dialogs.last().text.contains("disk full"));
    QCOMPARE(snapshot(db), before);
    // After the failure the lines still count as unsaved and this window still owns its autosave,
    // so the typed return is not lost.
    QVERIFY(!m.saved);
    QVERIFY(InvoiceAutosave::ownedBy(m.autosaveKey()));
}

CNORDA_TEST_GUILESS_MAIN(TstReturnInvoice)
#include "tst_returninvoice.moc"
