/*
 * Tests bank deposits and withdrawals in BStat, the cash book rows in CashinHand that belong to
 * them, and the list of banks edited through BankGridModel. The helpers entry and edit build the
 * input for BankLedger::save, and the tests read the tables back to compare numbers and balances,
 * using snapshot where nothing may change. ScriptedDialogs answers in place of a user, so a Yes or
 * No has to be queued before the call that asks. The clock and the closed-data flag are set
 * through static calls, not in the database, so cleanup has to reset them between tests.
 */
#include "accounts/BankGridModel.h"
#include "accounts/BankLedger.h"
#include "accounts/BankStatementControls.h"
#include "accounts/BankStatementScreen.h"

#include "core/Database.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

using Tab = BankLedger::Tab;

// Three banks without entries. Their names and numbers must agree with the header texts that entry
// builds and with the cash book texts in the tests, such as "1  HBL" with two spaces.
void banks(Database &db)
{
    db.exec("INSERT INTO Bank (Sno, Name, AccNo) VALUES (1, 'HBL', 'PK-100'), (2, 'MCB', 'PK-200'), "
            "(3, 'UBL', 'PK-300')");
}

// Input for a new entry dated on the day the clock is fixed to. The header is right for banks 1
// and 2 only; the refusal test also passes bank 0, which is turned down before anything is stored.
BankLedger::Input entry(Tab tab, qint64 bank, const QString &amount, const QString &details = "cash")
{
    BankLedger::Input in;
    in.tab = tab;
    in.number = "999"; // a forecast the save does not trust
    in.forecast = true;
    in.date = QDate(2024, 3, 15);
    in.details = details;
    in.amount = amount;
    in.bank = bank;
    in.header = QString::number(bank) + (bank == 1 ? "  HBL" : "  MCB");
    return in;
}

// Input for changing entry nbr. The previous amount goes along because the cash book row has no
// entry number to match: with 500 before and 700 now, the row to change is the one that still says
// 500.
BankLedger::Input edit(Tab tab, qint64 bank, qint64 nbr, const QString &amount, double previous)
{
    BankLedger::Input in = entry(tab, bank, amount, "changed");
    in.number = QString::number(nbr);
    // Marks the number as that of an existing entry, so the save changes this entry and does not
    // hand out a new number.
    in.forecast = false;
    in.previousAmount = previous;
    return in;
}

// Every balance as the test computes it: the bank's own running sum.
void checkRunningBalances(Database &db)
{
    // The inner sum runs over the same bank up to the same Nbr, so balances follow the entry
    // number and not the date. Deposits add and withdrawals subtract, since Amount is stored
    // without a sign.
    const Rows rows = db.rows(
        "SELECT x.Nbr, x.Bal, (SELECT SUM(CASE WHEN y.w_D = 'Deposite' THEN y.Amount ELSE -y.Amount END) "
        "FROM BStat y WHERE y.BSNo = x.BSNo AND y.Nbr <= x.Nbr) FROM BStat x ORDER BY x.Nbr");
    // The comparison is exact on purpose: a balance that was rounded on its way into the table
    // would fail here. The message names the entry with both figures.
    for (const Row &r : rows)
        QVERIFY2(r.at(1).toDouble() == r.at(2).toDouble(),
                 qPrintable(QString("entry %1: %2 stored, %3 summed").arg(r.at(0).toString(), r.at(1).toString(),
                                                                          r.at(2).toString())));
}

// One picture of both tables, used to show that a failed operation changed nothing.
Rows snapshot(Database &db)
{
    // The letters B and C keep the two tables apart, and sorting by letter and number gives a
    // fixed order, so two snapshots can be compared directly.
    return db.rows("SELECT 'B', Nbr, BSNo, w_D, Detail, Amount, Bal FROM BStat UNION ALL "
                   "SELECT 'C', SNO, LOC, Detail, Inc, Out, Bal FROM CashinHand ORDER BY 1, 2");
}

} // namespace

class TstBankLedger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void depositsWithdrawalsEditAndDelete();
    void newEntryStartsFromTheWalkedBalance();
    void refusals_data();
    void refusals();
    void numberOfAnotherBankOrKind_data();
    void numberOfAnotherBankOrKind();
    void twoWorkstationsGetTwoNumbers();
    void failingEditChangesNothing();
    void withdrawalAboveTheBalanceWarns();
    void summaryAndStatement();
    void screenWithoutBanksAndInOldData();
    void bankNumbers_data();
    void bankNumbers();
    void usedBankIsNeitherDeletedNorRenumbered();
    void secondDeleteTakesNoCashRow();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstBankLedger::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // A fixed day keeps dates taken from the clock the same on each run.
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
}

void TstBankLedger::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so a test that switched to closed data cannot
    // make the following ones refuse their saves.
    Session::setOldData(false);
    Clock::reset();
    m_t.reset();
}

// Follows one set of entries through saving, editing and deleting. Each step builds on the
// balances the step before it left, so the order of the blocks matters.
void TstBankLedger::depositsWithdrawalsEditAndDelete()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    // Numbers run in one sequence across all banks, while balances are kept per bank: bank 2 takes
    // number 2, and bank 1 goes on with 3 and 4.
    QCOMPARE(ledger.save(entry(Tab::Deposits, 1, "500")).nbr, 1);
    QCOMPARE(ledger.save(entry(Tab::Deposits, 2, "80")).nbr, 2);
    QCOMPARE(ledger.save(entry(Tab::Withdrawals, 1, "200")).nbr, 3);
    QCOMPARE(ledger.save(entry(Tab::Deposits, 1, "50")).nbr, 4);
    // 500, then 500 - 200 = 300, then 300 + 50 = 350. The 80 of bank 2 has no part in it.
    QCOMPARE(db().rows("SELECT Bal FROM BStat WHERE BSNo = 1 ORDER BY Nbr"),
             Rows({{500.0}, {300.0}, {350.0}}));
    QCOMPARE(ledger.balance(1), 350.0);
    // A new entry posts no cash book row.
    QCOMPARE(db().scalar("SELECT count(*) FROM CashinHand").toInt(), 0);
    QVERIFY(dialogs.shown().isEmpty());

    // Two cash rows of the same amount and text: the edit moves only the first.
    db().exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) VALUES "
              "(1, 0, 0, '2024-03-01', 'Opening', 1000, 0, 0, 0, 0), "
              "(2, 7, 0, '2024-03-15', 'Cash deposited in 1  HBL', 0, 500, 0, 0, 0), "
              "(3, 7, 0, '2024-03-15', 'Cash deposited in 1  HBL', 0, 500, 0, 0, 0)");
    // Raising entry 1 from 500 to 700 lifts the later balances of bank 1 by 200 as well, to 700,
    // 500 and 550.
    const BankLedger::SaveOutcome o = ledger.save(edit(Tab::Deposits, 1, 1, "700", 500));
    QCOMPARE(int(o.result), int(BankLedger::Result::Saved));
    QCOMPARE(db().rows("SELECT Detail, Amount, w_D, Dat FROM BStat WHERE Nbr = 1"),
             Rows({{"changed", 700.0, "Deposite", "2024-03-15"}}));
    QCOMPARE(db().rows("SELECT Bal FROM BStat WHERE BSNo = 1 ORDER BY Nbr"), Rows({{700.0}, {500.0}, {550.0}}));
    // The cash rows were inserted with Bal 0, so these figures come from a recomputation over the
    // whole cash book: 1000, 1000 - 700 = 300, 300 - 500 = -200.
    QCOMPARE(db().rows("SELECT Out, Bal FROM CashinHand ORDER BY SNO"),
             Rows({{0.0, 1000.0}, {700.0, 300.0}, {500.0, -200.0}}));
    checkRunningBalances(db());

    // Deleting the withdrawal removes its one cash row and recomputes.
    db().exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) VALUES "
              "(4, 7, 0, '2024-03-15', 'Cash withdrawal from 1  HBL', 200, 0, 0, 0, 0), "
              "(5, 7, 0, '2024-03-15', 'Cash withdrawal from 1  HBL', 200, 0, 0, 0, 0)");
    // The answer is queued before the call because remove asks its question while it runs.
    dialogs.answer(true);
    QVERIFY(ledger.remove(Tab::Withdrawals, "3", 1, "1  HBL", 200));
    QCOMPARE(dialogs.last().text, QString("Are you sure to delete the Bank Entry?"));
    // The preselected answer must be No, so that pressing Enter by mistake does not delete.
    QVERIFY(!dialogs.last().defaultYes);
    // The entries left keep their numbers and a gap stays at 3. Entry 4 is now 700 + 50 = 750.
    QCOMPARE(db().rows("SELECT Nbr, Bal FROM BStat ORDER BY Nbr"), Rows({{1, 700.0}, {2, 80.0}, {4, 750.0}}));
    // Of the two equal withdrawal rows, 4 is gone and 5 stays, with the balance -200 + 200 = 0.
    QCOMPARE(db().rows("SELECT SNO, Bal FROM CashinHand ORDER BY SNO"),
             Rows({{1, 1000.0}, {2, 300.0}, {3, -200.0}, {5, 0.0}}));
    checkRunningBalances(db());

    // No keeps everything.
    dialogs.answer(false);
    QVERIFY(!ledger.remove(Tab::Deposits, "4", 1, "1  HBL", 50));
    QCOMPARE(db().scalar("SELECT count(*) FROM BStat").toInt(), 3);
}

// Cents that reach the bank (an older or imported row) stay in every
// balance: a new entry's balance is the one the walk gives, so a later walk
// (a delete on another bank) rewrites nothing.
void TstBankLedger::newEntryStartsFromTheWalkedBalance()
{
    banks(db());
    db().exec("INSERT INTO BStat (Nbr, BSNo, Dat, w_D, Detail, Amount, Bal) VALUES "
              "(1, 1, '2024-03-01', 'Deposite', 'imported', 5000.5, 5000.5)");
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    // 5000.5 - 1200.75 = 3799.75, and the next deposit makes it 3800.24. Rounding either step to
    // whole units would break the later comparison.
    QCOMPARE(int(ledger.save(entry(Tab::Withdrawals, 1, "1200.75")).result), int(BankLedger::Result::Saved));
    QCOMPARE(int(ledger.save(entry(Tab::Deposits, 1, "0.49")).result), int(BankLedger::Result::Saved));
    QCOMPARE(db().scalar("SELECT Bal FROM BStat WHERE Nbr = 2").toDouble(), 3799.75);
    QCOMPARE(db().scalar("SELECT Bal FROM BStat WHERE Nbr = 3").toDouble(), 3800.24);
    checkRunningBalances(db());

    // An entry on the other bank, so that deleting it sets off the walk without a reason to change
    // bank 1.
    QCOMPARE(ledger.save(entry(Tab::Deposits, 2, "80")).nbr, 4);
    const Rows before = db().rows("SELECT Nbr, Bal FROM BStat WHERE BSNo = 1 ORDER BY Nbr");
    dialogs.answer(true);
    QVERIFY(ledger.remove(Tab::Deposits, "4", 2, "2  MCB", 80));
    QCOMPARE(db().rows("SELECT Nbr, Bal FROM BStat WHERE BSNo = 1 ORDER BY Nbr"), before);
}

void TstBankLedger::refusals_data()
{
    // The values in each row below follow the order of these columns, and refusals fetches them by
    // these names.
    QTest::addColumn<bool>("oldData");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("bank");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    // Number, details, amount and bank are all valid here, so the refusal can come only from the
    // closed-data flag. The other rows likewise spoil one value each.
    QTest::newRow("closed data") << true << "1" << "d" << "5" << 1 << "Not valid for closed data" << "Sorry";
    // A single blank counts as an empty box, as do the two blanks in the details of the next row.
    QTest::newRow("no number") << false << " " << "d" << "5" << 1 << "Fill the box please" << "Null Value";
    QTest::newRow("no details") << false << "1" << "  " << "5" << 1 << "Fill the box please" << "Null Value";
    QTest::newRow("no amount") << false << "1" << "d" << "" << 1 << "Enter the amount, please" << "Null Value";
    QTest::newRow("amount 0") << false << "1" << "d" << "0" << 1 << "Enter the amount, please" << "Null Value";
    QTest::newRow("letters") << false << "1" << "d" << "abc2000" << 1
                             << "abc2000 is not an amount. Type the amount in digits, please." << "Amount";
    // Twenty digits, well past the limit of 12 before the point. The message repeats the text as
    // typed, not a converted number.
    QTest::newRow("beyond the books") << false << "1" << "d" << "99999999999999999999" << 1
                                      << "99999999999999999999 is too large. The books hold at most 12 digits "
                                         "before the point (999,999,999,999.99)."
                                      << "Amount";
    QTest::newRow("no bank") << false << "1" << "d" << "5" << 0
                             << "Bank does not exist. Enter the Bank Name, please" << "Bank ?";
}

void TstBankLedger::refusals()
{
    QFETCH(bool, oldData);
    QFETCH(QString, number);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    QFETCH(int, bank);
    QFETCH(QString, text);
    QFETCH(QString, title);
    banks(db());
    Session::setOldData(oldData);
    ScriptedDialogs dialogs;
    BankLedger::Input in = entry(Tab::Deposits, bank, amount, details);
    // Replaces the number that entry fills in, so that the blank number of the data row reaches
    // the save.
    in.number = number;
    QCOMPARE(int(BankLedger(db()).save(in).result), int(BankLedger::Result::Refused));
    // One refusal shows exactly one message; a second check that also complained would be caught
    // here.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(db().scalar("SELECT count(*) FROM BStat").toInt(), 0);
}

void TstBankLedger::numberOfAnotherBankOrKind_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("bank");
    // The stored entry 1 is a deposit at bank 2. This row asks for the right kind at the wrong
    // bank, the next one for the right bank with the wrong kind.
    QTest::newRow("another bank") << int(Tab::Deposits) << 1;
    QTest::newRow("another kind") << int(Tab::Withdrawals) << 2;
}

void TstBankLedger::numberOfAnotherBankOrKind()
{
    QFETCH(int, tab);
    QFETCH(int, bank);
    banks(db());
    db().exec("INSERT INTO BStat (Nbr, BSNo, Dat, w_D, Detail, Amount, Bal) VALUES "
              "(1, 2, '2024-03-01', 'Deposite', 'MCB in', 90, 90)");
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    // load must give nothing back unless number, bank and kind all agree, and it tells the user
    // why.
    QVERIFY(!ledger.load(1, bank, Tab(tab)));
    QCOMPARE(dialogs.last().text, BankLedger::notValidText());
    QCOMPARE(dialogs.last().title, QString("Not Valid"));

    const Rows before = snapshot(db());
    // The result is Failed, not the Refused of the input checks: the fields are filled in
    // properly, but no entry with this number fits the bank and kind.
    QCOMPARE(int(ledger.save(edit(Tab(tab), bank, 1, "5", 90)).result), int(BankLedger::Result::Failed));
    QCOMPARE(dialogs.last().text, QString("Either Record is associated to another Bank or it is invalid"));
    QCOMPARE(snapshot(db()), before);

    // The right bank and kind loads.
    const auto e = ledger.load(1, 2, Tab::Deposits);
    // Must hold before the lines below read through e, which is empty when nothing was loaded.
    QVERIFY(e);
    QCOMPARE(e->detail, QString("MCB in"));
    QCOMPARE(e->amount, 90.0);
}

void TstBankLedger::twoWorkstationsGetTwoNumbers()
{
    banks(db());
    // A second connection to the same database plays the other workstation.
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    ScriptedDialogs dialogs;
    BankLedger mine(db()), theirs(*other);
    // Both show the same forecast; both saves go through with two numbers.
    QCOMPARE(mine.nextEntryNo(), theirs.nextEntryNo());
    BankLedger::Input a = entry(Tab::Deposits, 1, "500");
    BankLedger::Input b = entry(Tab::Deposits, 2, "300");
    // Both inputs carry the same number on purpose. The second save still gets 2, so the number is
    // settled when saving and the forecast is just for display.
    a.number = b.number = QString::number(mine.nextEntryNo());
    QCOMPARE(mine.save(a).nbr, 1);
    QCOMPARE(theirs.save(b).nbr, 2);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(db().rows("SELECT Nbr, BSNo, Bal FROM BStat ORDER BY Nbr"), Rows({{1, 1, 500.0}, {2, 2, 300.0}}));
}

void TstBankLedger::failingEditChangesNothing()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    ledger.save(entry(Tab::Deposits, 1, "500"));
    ledger.save(entry(Tab::Deposits, 1, "100"));
    db().exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) VALUES "
              "(1, 7, 0, '2024-03-15', 'Cash deposited in 1  HBL', 0, 500, -500, 0, 0)");
    // The balance walk fails after the entry and its cash row were changed.
    db().exec("CREATE TEMP TRIGGER no_bal BEFORE UPDATE OF Bal ON BStat BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const Rows before = snapshot(db());
    // Going from 500 to 700 changes both balances of bank 1, so the walk has something to write
    // and meets the trigger.
    const BankLedger::SaveOutcome o = ledger.save(edit(Tab::Deposits, 1, 1, "700", 500));
    QCOMPARE(int(o.result), int(BankLedger::Result::Failed));
    QVERIFY2(dialogs.last().text.contains("disk full"), qPrintable(dialogs.last().text));
    QCOMPARE(dialogs.last().title, QString("Not Valid"));
    QCOMPARE(snapshot(db()), before);
}

void TstBankLedger::withdrawalAboveTheBalanceWarns()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    ledger.save(entry(Tab::Deposits, 1, "300"));
    // Taking out exactly the balance is accepted; the warning starts at 301. Deposits are not held
    // against the balance, as the 900 shows.
    QVERIFY(ledger.amountAccepted(Tab::Withdrawals, "300", 1));
    QVERIFY(ledger.amountAccepted(Tab::Deposits, "900", 1));
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!ledger.amountAccepted(Tab::Withdrawals, "301", 1));
    QCOMPARE(dialogs.last().text, QString("Bank Balance is less tha supposed with drawal"));
    QCOMPARE(dialogs.last().title, QString("Less Balance"));
    // Saved all the same, with a negative balance.
    ledger.save(entry(Tab::Withdrawals, 1, "301"));
    // amountAccepted only warns and save does not repeat its check: 300 - 301 = -1.
    QCOMPARE(ledger.balance(1), -1.0);
}

void TstBankLedger::summaryAndStatement()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    ledger.save(entry(Tab::Deposits, 1, "500"));
    ledger.save(entry(Tab::Deposits, 2, "250"));
    BankLedger::Input late = entry(Tab::Withdrawals, 1, "120");
    // Outside March, so the statement below has to leave this entry out, while the balances and
    // the summary still count it.
    late.date = QDate(2024, 4, 2);
    ledger.save(late);

    const BankLedger::Summary s = ledger.summary();
    // Two heading lines, then two lines for each of the three banks: its figures and a rule. Bank
    // k, counted from 0, is therefore at 2 + 2 * k, which puts UBL at 6.
    QCOMPARE(s.lines.size(), 2 + 3 * 2);
    QCOMPARE(s.lines.at(0), QString("ACC NO\t\tBALANCE\t    BANK NAME"));
    QCOMPARE(s.lines.at(1), QString(54, '='));
    QCOMPARE(s.lines.at(2), QString("PK-100\t\t380\t    HBL"));
    QCOMPARE(s.lines.at(3), QString(101, '-'));
    QCOMPARE(s.lines.at(6), QString("PK-300\t\t0\t    UBL"));
    // 380 + 250 + 0; a bank without entries is listed with 0.
    QCOMPARE(s.total, QString("TOTAL BALANCE :   630"));

    const ReportTable t = ledger.entries(1, Tab::Withdrawals);
    QCOMPARE(t.columns, QStringList({"No", "Dated", "WithDrawal", "Detail", "Balance"}));
    // Only entries of the chosen bank and kind are listed. The number is 3 because both banks
    // share one sequence, and the balance is 500 - 120.
    QCOMPARE(t.rows, QList<QVariantList>({{3, "02 - Apr - 2024", 120.0, "cash", 380.0}}));

    const CoreReports::Prepared p = ledger.statement(1, "1  HBL", QDate(2024, 3, 1), QDate(2024, 3, 31));
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    // The caller passes only the bank's number and header text, so the account number in brackets
    // is looked up by the ledger.
    QCOMPARE(r.textOf("Label11"), QString("Bank Name : 1  HBL    ( PK-100 )"));
    QCOMPARE(r.textOf("Label15"), QString("From : 01-03-2024    To : 31-03-2024"));
    QCOMPARE(p.data.detailCount(), 1);
    QCOMPARE(r.textOf("Text2"), QString("15 - March - 2024"));
    QCOMPARE(r.textOf("Text3"), QString("Deposite"));
    QCOMPARE(r.textOf("Text6"), QString("500.00"));
}

// Covers two unusual states of the screen: no bank to choose, and closed data, where the bank list
// may be read but not changed.
void TstBankLedger::screenWithoutBanksAndInOldData()
{
    ScriptedDialogs dialogs;
    {
        BankStatementScreen screen(db());
        QCOMPARE(screen.findChild<QComboBox *>(BankStatementControls::banks)->currentText(), QString("Bank Not Found"));
        // Without a bank the current bank is 0, the value that save refuses.
        QCOMPARE(screen.currentBank(), 0);
        // Details and amount are filled in so that the missing bank is what gets reported, not an
        // empty box.
        screen.findChild<QLineEdit *>(BankStatementControls::details)->setText("cash in");
        screen.findChild<QLineEdit *>(BankStatementControls::amount)->setText("100");
        screen.save();
        QCOMPARE(dialogs.last().text, QString("Bank does not exist. Enter the Bank Name, please"));
    }
    banks(db());
    // Set before the screen is built, so that the screen and its grid start out in closed data.
    Session::setOldData(true);
    BankStatementScreen screen(db());
    QCOMPARE(screen.findChild<QLabel *>(BankStatementControls::header)->text(), QString("1  HBL"));
    auto *grid = screen.findChild<QTableView *>(BankStatementControls::bankGrid);
    auto *model = qobject_cast<BankGridModel *>(grid->model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 3);
    // The cell flags stop editing in the view. The calls after this go straight to the model,
    // which has to refuse by itself as well.
    QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(!model->appendRow());
    QVERIFY(!model->removeRows(0, 1));
    QCOMPARE(db().scalar("SELECT count(*) FROM Bank").toInt(), 3);
}

void TstBankLedger::bankNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("accepted");
    // The accepted range is 1 to 99, tested on both edges and just outside them.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("99") << "99" << true;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("101") << "101" << false;
    QTest::newRow("empty") << "" << false;
}

// Banks 10 ("MCB") and 11 stand beside the new one; a bank taken in the
// list gets the deposit, whatever its first characters share.
void TstBankLedger::bankNumbers()
{
    QFETCH(QString, number);
    QFETCH(bool, accepted);
    db().exec("INSERT INTO Bank (Sno, Name, AccNo) VALUES (10, 'MCB', 'PK-200'), (11, 'UBL', 'PK-300')");
    ScriptedDialogs dialogs;
    BankGridModel model(db());
    QVERIFY(model.appendRow());
    const int row = model.rowCount() - 1;
    QCOMPARE(model.setData(model.index(row, 0), number), accepted);
    // The name is accepted even when the number was refused, so it is submitAll that must keep the
    // incomplete row out of the table.
    QVERIFY(model.setData(model.index(row, 1), QStringLiteral("NEW")));
    QCOMPARE(model.submitAll(), accepted);
    if (!accepted) {
        QCOMPARE(dialogs.last().text, QString::fromLatin1(BankGridModel::kRangeText));
        QCOMPARE(dialogs.last().title, QString("Bank List"));
        QCOMPARE(db().scalar("SELECT count(*) FROM Bank").toInt(), 2);
        return;
    }
    BankStatementScreen screen(db());
    auto *list = screen.findChild<QComboBox *>(BankStatementControls::banks);
    // List entries are the number, two blanks and the name. With number 1 the entry "1  NEW"
    // stands beside "10  MCB" and "11  UBL", so a match on the first character alone could pick
    // the wrong bank.
    const int item = list->findText(number + "  NEW");
    QVERIFY(item >= 0);
    screen.chooseBank(item);
    QCOMPARE(screen.currentBank(), number.toLongLong());
    screen.findChild<QLineEdit *>(BankStatementControls::details)->setText("cash in");
    screen.findChild<QLineEdit *>(BankStatementControls::amount)->setText("700");
    screen.save();
    QCOMPARE(db().rows("SELECT BSNo, Amount FROM BStat"), Rows({{number.toLongLong(), 700.0}}));
    // The number is read up to the blanks, not cut to a fixed width, and this holds even for 100,
    // which the grid would not accept.
    QCOMPARE(BankLedger::bankOfItem("100  UBL"), 100);
    QVERIFY(dialogs.shown().isEmpty());
}

// A bank with entries must keep its row and number, since BStat refers to it by BSNo and the total
// would otherwise lose its 900.
void TstBankLedger::usedBankIsNeitherDeletedNorRenumbered()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    ledger.save(entry(Tab::Deposits, 1, "900"));
    const QString total = ledger.summary().total;
    BankGridModel model(db());

    dialogs.answer(true);
    // Yes is answered, so the refusal comes from the entries and not from the user. The question
    // is the first dialog and the reason the last.
    QVERIFY(!model.removeRows(0, 1));
    QCOMPARE(dialogs.shown().at(0).text, QString("Do you want to delete?"));
    QVERIFY(!dialogs.shown().at(0).defaultYes);
    QCOMPARE(dialogs.last().text, QString::fromLatin1(BankGridModel::kUsedDeleteText));
    // 11 is free and within the range, so the bank's entries are the sole ground for refusing it.
    QVERIFY(!model.setData(model.index(0, 0), "11"));
    QCOMPARE(dialogs.last().text, QString::fromLatin1(BankGridModel::kUsedChangeText));
    // Even after the refused change, submitting must leave the three banks as they were.
    model.submitAll();
    QCOMPARE(db().rows("SELECT Sno FROM Bank ORDER BY Sno"), Rows({{1}, {2}, {3}}));
    QCOMPARE(ledger.summary().total, total);
    QCOMPARE(ledger.balance(1), 900.0);

    // A bank without entries may go, after the question, or take a new number.
    dialogs.answer(false);
    QVERIFY(!model.removeRows(1, 1));
    dialogs.answer(true);
    // Row 1 is bank 2. Once it is removed, bank 3 moves up to row 1 and is the one that gets
    // number 5 below.
    QVERIFY(model.removeRows(1, 1));
    QVERIFY(model.setData(model.index(1, 0), "5"));
    QVERIFY(model.submitAll());
    QCOMPARE(db().rows("SELECT Sno FROM Bank ORDER BY Sno"), Rows({{1}, {5}}));
}

// Deleting the same entry twice, as two open screens could, must not take a second cash row that
// merely looks the same.
void TstBankLedger::secondDeleteTakesNoCashRow()
{
    banks(db());
    ScriptedDialogs dialogs;
    BankLedger ledger(db());
    ledger.save(entry(Tab::Deposits, 1, "700"));
    // Both rows fit the deposit in text and amount, so a delete that looked at the cash book alone
    // would find a match both times.
    db().exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) VALUES "
              "(1, 7, 0, '2024-03-15', 'Cash deposited in 1  HBL', 0, 700, 0, 0, 0), "
              "(2, 7, 0, '2024-03-15', 'Cash deposited in 1  HBL', 0, 700, 0, 0, 0)");
    dialogs.answer(true);
    QVERIFY(ledger.remove(Tab::Deposits, "1", 1, "1  HBL", 700));
    QCOMPARE(db().scalar("SELECT count(*) FROM CashinHand").toInt(), 1);
    // Yes is queued again, so the false result below cannot stem from a No.
    dialogs.answer(true);
    QVERIFY(!ledger.remove(Tab::Deposits, "1", 1, "1  HBL", 700));
    // Row 2 remains, and its balance was recomputed after the first delete: 0 - 700 = -700.
    QCOMPARE(db().rows("SELECT SNO, Bal FROM CashinHand"), Rows({{2, -700.0}}));
}

CNORDA_TEST_MAIN(TstBankLedger)
#include "tst_bankledger.moc"
