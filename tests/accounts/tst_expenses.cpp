/*
 * Drives expense entry from input to stored row against a database built for each test. Heads go
 * into ExpHead, an expense is saved through ExpenseBook or the ExpensesScreen, and the result is
 * read back with plain SQL or taken from a list, a report or the cash book. init() also fixes the
 * clock at 15 March 2024, which supplies the date wherever a test enters none. Message boxes are
 * answered and recorded by a ScriptedDialogs, which has to exist before the call that would show
 * one.
 */
#include "accounts/CashBook.h"
#include "accounts/ExpenseBook.h"
#include "accounts/ExpenseHeadModel.h"
#include "accounts/ExpensesControls.h"
#include "accounts/ExpensesScreen.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Gives the codes one, two and three digits, so the text "code, six spaces, name" is met at
// different lengths. Call it before building an ExpensesScreen, whose head list is read right
// after construction, and before saving, since a head that is not in ExpHead is refused.
void heads(Database &db)
{
    db.exec("INSERT INTO ExpHead (EHead, HName) VALUES (7, 'Rent'), (12, 'Fuel'), (305, 'Tea and Meals')");
}

// Builds the input as a user would leave it: the head is the whole list text and the amount is
// still unparsed text. The details hold a line break, so multi-line text goes through save(). The
// default date equals the fixed clock's day, which the cash book test relies on for its Today
// period.
ExpenseBook::Input expense(const QString &head, const QString &amount, const QDate &date = QDate(2024, 3, 15))
{
    return ExpenseBook::Input{date, head, QStringLiteral("paid\nin cash"), amount};
}

} // namespace

// QtTest runs the private slots, with init() and cleanup() around each test and, where a _data
// slot exists, around each of its rows. Rows saved under one case therefore do not count in the
// next.
class TstExpenses : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveChangeSaveKeepsOneRow();
    void twoWorkstationsGetTwoRows();
    void refusals_data();
    void refusals();
    void usedHeadCannotBeDeleted();
    void headCodes_data();
    void headCodes();
    void expenseReachesTheCashBook();
    void criteria_data();
    void criteria();
    void reportLines();
    void editAndDeleteOnTheScreen();

private:
    // Usable only between init() and cleanup(); outside them m_t is null.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstExpenses::init()
{
    m_t = std::make_unique<TestDb>();
    // A failure here returns at once, and QtTest then skips the test function instead of running
    // it on a database that did not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The screen test enters no date yet expects 2024-03-15 in the table, so the expected rows
    // depend on this day.
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
}

void TstExpenses::cleanup()
{
    // The fixed time is set through a static call and does not end with the database, so it has to
    // be undone separately.
    Clock::reset();
    m_t.reset();
}

// The screen has to remember which row its first save made. If it did not, the second save would
// insert expense 6 instead of changing expense 5.
void TstExpenses::saveChangeSaveKeepsOneRow()
{
    heads(db());
    // One row numbered 4 tells the two ways of numbering apart: highest number plus one gives 5, a
    // count of rows plus one would give 2.
    db().exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES "
              "(4, '2024-03-01', 12, 'Fuel', 'older', 10)");
    ScriptedDialogs dialogs;
    ExpensesScreen screen(db());
    QCOMPARE(screen.findChild<QLineEdit *>(ExpensesControls::sno)->text(), QString("5"));
    auto *head = screen.findChild<QComboBox *>(ExpensesControls::head);
    // Rent comes first by its code 7; ordered by name, Fuel would lead.
    QCOMPARE(head->itemText(0), QString("7      Rent"));
    head->setCurrentIndex(0);
    screen.findChild<QPlainTextEdit *>(ExpensesControls::details)->setPlainText("March rent");
    screen.findChild<QLineEdit *>(ExpensesControls::amount)->setText("1500");
    screen.save();
    // No clearAll() comes between the two saves, so the screen still holds expense 5.
    screen.findChild<QLineEdit *>(ExpensesControls::amount)->setText("1750");
    screen.save();
    QVERIFY(dialogs.shown().isEmpty());
    // The head's name is stored in the expense row beside its code, and expense 4 must come
    // through both saves unchanged.
    QCOMPARE(db().rows("SELECT Sno, Dat, EHead, HName, Details, Amount FROM Expenses ORDER BY Sno"),
             Rows({{4, "2024-03-01", 12, "Fuel", "older", 10.0}, {5, "2024-03-15", 7, "Rent", "March rent", 1750.0}}));
    // The total leaves out the expense of 10 dated 1 March: it reads 1750.00, not 1760.00.
    QCOMPARE(screen.findChild<QLabel *>(ExpensesControls::entriesTotal)->text(), QString("1750.00"));

    // "&Clear" starts the next expense.
    screen.clearAll();
    QCOMPARE(screen.findChild<QLineEdit *>(ExpensesControls::sno)->text(), QString("6"));
    // With nothing loaded, the next save makes a new row rather than changing expense 5.
    QVERIFY(!screen.loaded());
}

// The number shown before saving is only a forecast. Both books see the same one, and save()
// settles the real number when the row is written.
void TstExpenses::twoWorkstationsGetTwoRows()
{
    heads(db());
    std::unique_ptr<Database> other = m_t->openSecond();
    // Stops the test before the pointer is dereferenced below.
    QVERIFY(other);
    ScriptedDialogs dialogs;
    ExpenseBook mine(db()), theirs(*other);
    // The table is empty, so both propose 1, and the clash is in place before either saves.
    QCOMPARE(mine.nextSno(), theirs.nextSno());
    // std::nullopt asks for a new row; passing a number, as the later save does with a.sno,
    // changes that row.
    const ExpenseBook::SaveResult a = mine.save(expense("7      Rent", "100"), std::nullopt);
    const ExpenseBook::SaveResult b = theirs.save(expense("12      Fuel", "40"), std::nullopt);
    QCOMPARE(a.sno, 1);
    QCOMPARE(b.sno, 2);
    // Each workstation's second save changes its own row only.
    mine.save(expense("7      Rent", "110"), a.sno);
    QCOMPARE(db().rows("SELECT Sno, EHead, Amount FROM Expenses ORDER BY Sno"),
             Rows({{1, 7, 110.0}, {2, 12, 40.0}}));
}

// Each row has a single fault and is otherwise valid, so the message and the focus can only come
// from that fault. The focus travels as an int, which needs no metatype of its own.
void TstExpenses::refusals_data()
{
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus");

    QTest::newRow("no head") << "" << "d" << "5" << "Enter expense head Please" << int(ExpenseBook::Focus::HeadTab);
    // The text has the right form, but code 8 is not among the heads 7, 12 and 305.
    QTest::newRow("head that does not exist") << "8      Gone" << "d" << "5" << "Enter expense head Please"
                                              << int(ExpenseBook::Focus::HeadTab);
    // A head named Rent exists, yet the name alone is refused: the code is what identifies a head.
    QTest::newRow("head without a code") << "Rent" << "d" << "5" << "Enter expense head Please"
                                         << int(ExpenseBook::Focus::HeadTab);
    // Details made of blanks count as empty.
    QTest::newRow("no details") << "7      Rent" << "  " << "5" << "Enter Details Please"
                                << int(ExpenseBook::Focus::Details);
    QTest::newRow("no amount") << "7      Rent" << "d" << " " << "Enter Amount Please"
                               << int(ExpenseBook::Focus::Amount);
    QTest::newRow("letters") << "7      Rent" << "d" << "abc" << "abc is not an amount. Type the amount in digits, please."
                             << int(ExpenseBook::Focus::Amount);
    QTest::newRow("beyond the books") << "7      Rent" << "d" << "99999999999999999999"
                                      << "99999999999999999999 is too large. The books hold at most 12 digits "
                                         "before the point (999,999,999,999.99)."
                                      << int(ExpenseBook::Focus::Amount);
    // Refused rather than rounded, so the stored amount cannot differ from the typed one.
    QTest::newRow("a third decimal") << "7      Rent" << "d" << "250.505"
                                     << "250.505 has more decimals than the books hold: an amount is kept to the "
                                        "cent (2 decimals)."
                                     << int(ExpenseBook::Focus::Amount);
}

void TstExpenses::refusals()
{
    QFETCH(QString, head);
    QFETCH(QString, details);
    QFETCH(QString, amount);
    QFETCH(QString, text);
    QFETCH(int, focus);
    heads(db());
    ScriptedDialogs dialogs;
    const ExpenseBook::SaveResult r =
        ExpenseBook(db()).save(ExpenseBook::Input{QDate(2024, 3, 15), head, details, amount}, std::nullopt);
    QVERIFY(!r.saved);
    QCOMPARE(int(r.focus), focus);
    // Exactly one box: a refused save must not go on to report anything further.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Expenses"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // The table starts empty, so a count of 0 shows that the refusal came before any write.
    QCOMPARE(db().scalar("SELECT count(*) FROM Expenses").toInt(), 0);
}

// Covers the three ways a deletion can end: confirmed but refused because the head is in use,
// declined by the user, and carried out.
void TstExpenses::usedHeadCannotBeDeleted()
{
    heads(db());
    ScriptedDialogs dialogs;
    ExpenseBook book(db());
    book.save(expense("12      Fuel", "40"), std::nullopt);
    book.save(expense("12      Fuel", "60"), std::nullopt);
    ExpenseHeadModel model(db());
    QCOMPARE(model.rowCount(), 3);
    // Rows are deleted by position, so this first makes sure that row 1 is head 12, the one with
    // expenses.
    QCOMPARE(model.index(1, 0).data().toInt(), 12);

    // The answer has to be set before removeRows(), which asks its question during the call. The
    // question is the first box, and the refusal follows as the last one even though the user said
    // yes.
    dialogs.answer(true);
    QVERIFY(!model.removeRows(1, 1));
    QCOMPARE(dialogs.shown().at(0).text, QString("Do you want to delete?"));
    QCOMPARE(dialogs.shown().at(0).title, QString("Delete"));
    QVERIFY(!dialogs.shown().at(0).defaultYes);
    QCOMPARE(dialogs.last().text, QString("Some records are attached to this Head in Expenses. Cannot delete it."));
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(db().scalar("SELECT count(*) FROM ExpHead").toInt(), 3);

    dialogs.answer(false);
    // Head 7 has no expenses, so only the answer No keeps it.
    QVERIFY(!model.removeRows(0, 1));
    QCOMPARE(db().scalar("SELECT count(*) FROM ExpHead").toInt(), 3);

    dialogs.answer(true);
    QVERIFY(model.removeRows(0, 1));
    QCOMPARE(db().rows("SELECT EHead FROM ExpHead ORDER BY EHead"), Rows({{12}, {305}}));
}

// 999 and 1000 lie on either side of the limit. 100 is there because it shares its first three
// digits with head 1000, which headCodes() adds.
void TstExpenses::headCodes_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("7") << qint64(7) << true;
    QTest::newRow("100") << qint64(100) << true;
    QTest::newRow("999") << qint64(999) << true;
    QTest::newRow("1000") << qint64(1000) << false;
}

// The grid takes codes of at most three digits; the entry stores the head
// chosen in its list, whatever the length of its code (a head 1000 of older
// data included, which shares its first three digits with head 100).
void TstExpenses::headCodes()
{
    QFETCH(qint64, code);
    QFETCH(bool, accepted);
    ScriptedDialogs dialogs;
    ExpenseHeadModel model(db());
    QVERIFY(model.appendRow());
    QCOMPARE(model.setData(model.index(0, 0), QString::number(code)), accepted);
    if (!accepted) {
        // A refused code must also explain itself, and the case ends here because there is no
        // valid head to save.
        QCOMPARE(dialogs.last().text, QString::fromLatin1(ExpenseHeadModel::kRangeText));
        return;
    }
    QVERIFY(model.setData(model.index(0, 1), QStringLiteral("Chosen")));
    // The new head has to reach ExpHead first, because the book below reads its list from the
    // database.
    QVERIFY(model.submitAll());
    // Inserted with SQL because the grid would refuse a code of four digits.
    db().exec("INSERT INTO ExpHead (EHead, HName) VALUES (1000, 'Salaries')");
    // In the case of 100 the model has already stored that head, and a second insert would repeat
    // its code.
    if (code != 100)
        db().exec("INSERT INTO ExpHead (EHead, HName) VALUES (100, 'Fuel')");
    ExpenseBook book(db());
    const QStringList items = book.headItems();
    // The space after the code matters: "100" alone would also match "1000      Salaries".
    const auto chosen = std::find_if(items.begin(), items.end(),
                                     [code](const QString &i) { return i.startsWith(QString::number(code) + ' '); });
    QVERIFY(chosen != items.end());
    QVERIFY(book.save(expense(*chosen, "40"), std::nullopt).saved);
    // For code 100 this fails if only three digits of a code are compared, since Salaries could
    // then be taken for Chosen.
    QCOMPARE(db().rows("SELECT EHead, HName FROM Expenses"), Rows({{code, "Chosen"}}));
    const auto salaries = std::find_if(items.begin(), items.end(),
                                       [](const QString &i) { return i.startsWith("1000 "); });
    QVERIFY(salaries != items.end());
    QVERIFY(book.save(expense(*salaries, "50"), std::nullopt).saved);
    QCOMPARE(db().rows("SELECT EHead, HName FROM Expenses WHERE Amount = 50"), Rows({{1000, "Salaries"}}));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstExpenses::expenseReachesTheCashBook()
{
    heads(db());
    ScriptedDialogs dialogs;
    ExpenseBook(db()).save(expense("305      Tea and Meals", "85"), std::nullopt);
    CashBook book(db());
    const CashBook::Balances b = book.open();
    // The expense is the only movement, so the closing balance is 0 - 85 = -85.
    QCOMPARE(b.closing, -85.0);
    // After open() the expense stands in TempCash as money out, with the head's code 305 in Code.
    QCOMPARE(db().rows("SELECT LOC, Code, AmtIn, AmtOut FROM TempCash"), Rows({{6, 305, 0.0, 85.0}}));
    // Today is taken from the fixed clock, which is why the two dates can stay empty.
    const CoreReports::Prepared p = book.report(CashBook::Report::Expenses, CashBook::Period::Today, {}, {});
    QCOMPARE(p.data.detailCount(), 1);
}

void TstExpenses::criteria_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("byHead");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("total");

    // Expenses 1 to 4 amount to 200, 50, 100 and 35. All give 385; the dates keep 50 + 100 = 150;
    // head 12 keeps 200 + 100 = 300; both together leave expense 3 with 100.
    QTest::newRow("neither") << false << false << QList<int>{1, 2, 3, 4} << "385.00";
    QTest::newRow("date") << true << false << QList<int>{2, 3} << "150.00";
    QTest::newRow("head") << false << true << QList<int>{1, 3} << "300.00";
    QTest::newRow("both") << true << true << QList<int>{3} << "100.00";
}

void TstExpenses::criteria()
{
    QFETCH(bool, byDate);
    QFETCH(bool, byHead);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, total);
    heads(db());
    // The dates sit at the edges of 1 to 15 March: 28 February and 16 March fall outside, 1 March
    // is inside. Expense 3 carries the time 18:30, so an upper bound taken as midnight of the 15th
    // would lose it.
    db().exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES "
              "(1, '2024-02-28', 12, 'Fuel', 'a', 200), (2, '2024-03-01', 7, 'Rent', 'b', 50), "
              "(3, '2024-03-15 18:30:00', 12, 'Fuel', 'c', 100), (4, '2024-03-16', 7, 'Rent', 'd', 35)");
    ExpenseBook::Criteria c;
    // Dates and head are filled in for every case, so the two flags alone decide whether they
    // filter.
    c.byDate = byDate;
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 15);
    c.byHead = byHead;
    c.head = "12      Fuel";
    const ExpenseBook::Entries e = ExpenseBook(db()).list(c);
    QCOMPARE(e.rows.columns, QStringList({"SNO", "Dated", "HD", "Name", "Details", "Amount"}));
    QList<int> got;
    for (const QVariantList &r : e.rows.rows)
        got << r.at(0).toInt();
    QCOMPARE(got, numbers);
    QCOMPARE(e.total, total);
}

void TstExpenses::reportLines()
{
    heads(db());
    db().exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES "
              "(1, '2024-03-02', 12, 'Fuel', 'van', 1200), (2, '2024-03-03', 7, 'Rent', 'shop', 34500), "
              "(3, '2024-03-04', 12, 'Fuel', 'oil', 250.5), (4, '2024-03-05', 7, 'Rent', 'fan', 99.99)");
    ExpenseBook book(db());
    ExpenseBook::Criteria c;
    c.byDate = true;
    c.from = QDate(2024, 3, 1);
    c.to = QDate(2024, 3, 15);
    CoreReports::Prepared p = book.report(c);
    RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    QCOMPARE(r.textOf("Label1"), QString("Date  : From : 01/03/2024   To : 15/03/2024"));
    QCOMPARE(r.textOf("Label2"), QString("Exp. Head  : All"));
    // Each expense to the cent; only the total in whole units.
    QStringList amounts;
    for (const DrawnItem &i : r.itemsNamed("Text6"))
        amounts << i.text;
    // Sorted as text, so "99.99" comes last, and the check does not depend on the order in which
    // the report prints its rows.
    amounts.sort();
    QCOMPARE(amounts, QStringList({"1,200.00", "250.50", "34,500.00", "99.99"}));
    // 1200 + 34500 + 250.50 + 99.99 = 36050.49, printed as 36,050.
    QCOMPARE(r.textOf("Sum1"), QString("36,050"));
    QCOMPARE(r.textOf("Text2"), QString("02-Mar-2024"));

    // The dates stay set in c, but with byDate off the label must say All and the period must not
    // filter.
    c.byDate = false;
    c.byHead = true;
    c.head = "7      Rent";
    p = book.report(c);
    r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    QCOMPARE(r.textOf("Label1"), QString("Date  : All"));
    QCOMPARE(r.textOf("Label2"), QString("Exp. Head  : 7      Rent"));
    QCOMPARE(p.data.detailCount(), 2);
}

void TstExpenses::editAndDeleteOnTheScreen()
{
    heads(db());
    db().exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES "
              "(1, '2024-03-15', 305, 'Tea and Meals', 'guests', 90), (2, '2024-03-15', 7, 'Rent', 'shop', 900)");
    ScriptedDialogs dialogs;
    ExpensesScreen screen(db());
    auto *grid = screen.findChild<QTableView *>(ExpensesControls::entries);
    QCOMPARE(grid->model()->rowCount(), 2);
    // editCurrent() works on the grid's current row, so that has to be chosen first; row 0 is
    // expense 1.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    screen.editCurrent();
    QCOMPARE(screen.findChild<QLineEdit *>(ExpensesControls::sno)->text(), QString("1"));
    QCOMPARE(screen.findChild<QComboBox *>(ExpensesControls::head)->currentText(), QString("305      Tea and Meals"));
    // The amount comes back as plain "90", without the two decimals that the totals show.
    QCOMPARE(screen.findChild<QLineEdit *>(ExpensesControls::amount)->text(), QString("90"));
    screen.findChild<QLineEdit *>(ExpensesControls::amount)->setText("95");
    screen.save();
    QCOMPARE(db().rows("SELECT Sno, EHead, HName, Amount FROM Expenses ORDER BY Sno"),
             Rows({{1, 305, "Tea and Meals", 95.0}, {2, 7, "Rent", 900.0}}));

    // Set before remove(), which asks for confirmation. The screen still holds expense 1 after the
    // save, so that is the row deleted.
    dialogs.answer(true);
    screen.remove();
    QCOMPARE(dialogs.last().text, QString("Are you sure to delete this record?"));
    QCOMPARE(dialogs.last().title, QString("Expenses"));
    QCOMPARE(db().rows("SELECT Sno FROM Expenses"), Rows({{2}}));
    // The screen has moved on to a new entry: the highest number left is 2, so the next is 3.
    QCOMPARE(screen.findChild<QLineEdit *>(ExpensesControls::sno)->text(), QString("3"));
    QCOMPARE(grid->model()->rowCount(), 1);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// below; without it the meta-object code would be missing at link time.
CNORDA_TEST_MAIN(TstExpenses)
#include "tst_expenses.moc"
