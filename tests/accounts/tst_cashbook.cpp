/*
 * Runs CashBook, its reports and CashInHandScreen against a new test database, with the clock
 * stopped at 10:00 on 15 March 2024. cashFixture writes cash and expense rows, open() takes the
 * copy that list() and report() read, and the checks compare balances, row order, totals and
 * printed text with figures worked out by hand. Because "today" decides what belongs to the
 * opening balance and what a period takes in, the fixture's dates and the fixed clock depend on
 * each other: move one and the expected numbers move too.
 */
#include "accounts/CashBook.h"
#include "accounts/CashInHandControls.h"
#include "accounts/CashInHandScreen.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Today is 15 March 2024. Movements: March of an earlier year, earlier this
// month, yesterday, today (with a time), and two expenses.
void cashFixture(Database &db)
{
    // Before today these rows give 1000 + 500 - 200 = 1300, and today adds 300. The time in the
    // last row matters: as text, '2024-03-15 09:00:00' is greater than '2024-03-15', so a plain
    // string comparison for today would miss it.
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal, RefNo, AccNo) VALUES "
            "(1, 1, 10, '2023-03-10', 'Old March', 1000, 0, 0, 0, 4), "
            "(2, 1, 11, '2024-03-01', 'Receipt', 500, 0, 0, 0, 4), "
            "(3, 3, 12, '2024-03-14', 'Card paid', 0, 200, 0, 0, 9), "
            "(4, 7, 0, '2024-03-15 09:00:00', 'Cash withdrawal from 1  HBL', 300, 0, 0, 0, 0)");
    // The February expense lies before today but outside this month, so it lowers the opening
    // balance by 50 and must be absent from the month's lists. A listed detail joins HName and
    // Details, as in "Fuel Van".
    db.exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES "
            "(1, '2024-03-15', 2, 'Fuel', 'Van', 120), (2, '2024-02-20', 3, 'Tea', 'Office', 50)");
}

} // namespace

// Qt Test calls init and cleanup around each row of a _data table, so no row sees what an earlier
// one posted. db() dereferences m_t and is usable just between those two calls.
class TstCashBook : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void openingAndClosingBalance();
    void emptyBookShowsZero();
    void periods_data();
    void periods();
    void correctionPostsAndKeepsTheLabels_data();
    void correctionPostsAndKeepsTheLabels();
    void reportTotals_data();
    void reportTotals();
    void reportHeadings();
    void twoConnectionsEachKeepAFullCopy();
    void screenOpensOnTheDetails();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstCashBook::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // QVERIFY2 returns from init on failure, so the clock is fixed only once there is a database
    // to work on.
    Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
}

void TstCashBook::cleanup()
{
    Clock::reset();
    // The books and screens made from this database are locals of the test function and are gone
    // by now.
    m_t.reset();
}

void TstCashBook::openingAndClosingBalance()
{
    cashFixture(db());
    CashBook book(db());
    const CashBook::Balances b = book.open();
    // Movements before today, expenses included: 1000 + 500 - 200 - 50 = 1250.
    QCOMPARE(b.opening, 1000.0 + 500 - 200 - 50);
    // Today's 300 in and 120 out bring 1250 to 1430.
    QCOMPARE(b.closing, 1000.0 + 500 - 200 - 50 + 300 - 120);
}

void TstCashBook::emptyBookShowsZero()
{
    // There is no fixture here: the constructor alone must fill the labels and the grid, and sums
    // over no rows have to appear as 0.00 rather than as blank text.
    CashInHandScreen screen(db());
    QCOMPARE(screen.findChild<QLabel *>(CashInHandControls::opening)->text(), QString("0.00"));
    QCOMPARE(screen.findChild<QLabel *>(CashInHandControls::closing)->text(), QString("0.00"));
    QCOMPARE(screen.findChild<QTableView *>(CashInHandControls::grid)->model()->rowCount(), 0);
}

void TstCashBook::periods_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("details");

    // Null dates go with the periods that take their days from the clock. The expense, stored
    // without a time, is expected ahead of the 09:00 row of the same day.
    QTest::newRow("today") << int(CashBook::Period::Today) << QDate() << QDate()
                           << QStringList{"Fuel Van", "Cash withdrawal from 1  HBL"};
    // The same month of 2023 stays out: "This Month" is this month of this year.
    QTest::newRow("this month") << int(CashBook::Period::ThisMonth) << QDate() << QDate()
                                << QStringList{"Receipt", "Card paid", "Fuel Van", "Cash withdrawal from 1  HBL"};
    // Both bounds are days with a movement, so an exclusive comparison at either end would lose
    // "Tea Office" or "Card paid".
    QTest::newRow("range, both ends included")
        << int(CashBook::Period::Range) << QDate(2024, 2, 20) << QDate(2024, 3, 14)
        << QStringList{"Tea Office", "Receipt", "Card paid"};
}

void TstCashBook::periods()
{
    QFETCH(int, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, details);
    cashFixture(db());
    CashBook book(db());
    book.open();
    // The data table carries the period as an int, which needs no metatype declaration, and it
    // becomes the enum again here.
    const ReportTable t = book.list(CashBook::Period(period), from, to);
    QCOMPARE(t.columns, QStringList({"Date", "Details", "Income", "OutGoing"}));
    QStringList got;
    for (const QVariantList &r : t.rows)
        got << r.at(1).toString();
    QCOMPARE(got, details);
    if (period == int(CashBook::Period::Today)) {
        // One of these rows is stored with a time and one without; both must show the bare day.
        QCOMPARE(t.rows.at(0).at(0).toString(), QString("15-Mar-2024"));
        QCOMPARE(t.rows.at(1).at(0).toString(), QString("15-Mar-2024"));
        QCOMPARE(t.rows.at(0).at(3).toDouble(), 120.0);
    }
}

void TstCashBook::correctionPostsAndKeepsTheLabels_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");

    // The sign picks both the column and the stored wording: -250 becomes Out 250, 75.5 becomes
    // Inc 75.5. The spelling of the two texts is compared letter for letter.
    QTest::newRow("minus 250") << "-250" << "Correction of Op Bal" << 0.0 << 250.0;
    QTest::newRow("plus 75.5") << "75.5" << "Adjsutment of Balance" << 75.5 << 0.0;
}

void TstCashBook::correctionPostsAndKeepsTheLabels()
{
    QFETCH(QString, typed);
    QFETCH(QString, detail);
    QFETCH(double, in);
    QFETCH(double, out);
    cashFixture(db());
    CashInHandScreen screen(db());
    const QString opening = screen.findChild<QLabel *>(CashInHandControls::opening)->text();
    QCOMPARE(opening, QString("1250.00"));
    screen.findChild<QLineEdit *>(CashInHandControls::amount)->setText(typed);
    screen.saveCorrection();

    // The fixture ends at SNO 4, so the correction is expected as 5. Its Bal counts cash rows and
    // no expenses: 1600 - 250 = 1350 for the first data row and 1675.5 for the second.
    const Rows rows = db().rows("SELECT LOC, Inv_Card, Dat, Detail, Inc, Out, RefNo, AccNo, Bal FROM CashinHand "
                                "WHERE SNO = 5");
    QCOMPARE(rows.size(), 1);
    const QVariantList r = rows.first();
    QCOMPARE(r.at(0).toInt(), 0);
    QCOMPARE(r.at(1).toInt(), 0);
    QCOMPARE(r.at(2).toString(), QString("2024-03-15"));
    QCOMPARE(r.at(3).toString(), detail);
    QCOMPARE(r.at(4).toDouble(), in);
    QCOMPARE(r.at(5).toDouble(), out);
    QCOMPARE(r.at(6).toInt(), 0);
    QCOMPARE(r.at(7).toInt(), 0);
    // The running balance of the cash book takes the new row in.
    QCOMPARE(r.at(8).toDouble(), 1000.0 + 500 - 200 + 300 + in - out);

    // The copy gets the row with the screen's own text; the labels stay.
    QAbstractItemModel *grid = screen.findChild<QTableView *>(CashInHandControls::grid)->model();
    // The grid shows today's two rows plus the correction.
    QCOMPARE(grid->rowCount(), 3);
    // Today's rows: the expense, then the correction, then the 9 o'clock row.
    QCOMPARE(grid->index(1, 1).data().toString(), QString("Adjsutment of Balance"));
    QCOMPARE(grid->index(1, 2).data().toDouble(), in);
    QCOMPARE(grid->index(1, 3).data().toDouble(), out);
    QCOMPARE(screen.findChild<QLabel *>(CashInHandControls::opening)->text(), opening);
    QCOMPARE(screen.findChild<QLineEdit *>(CashInHandControls::amount)->text(), typed);

    // Nothing is posted for 0.
    screen.findChild<QLineEdit *>(CashInHandControls::amount)->setText("0");
    screen.saveCorrection();
    // Four fixture rows and one correction; a sixth row would mean that the zero was posted.
    QCOMPARE(db().scalar("SELECT count(*) FROM CashinHand").toInt(), 5);
}

void TstCashBook::reportTotals_data()
{
    QTest::addColumn<int>("report");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("net");

    const int today = int(CashBook::Period::Today), month = int(CashBook::Period::ThisMonth);
    // This month has 500 and 300 coming in, 200 and 120 going out. Over four rows the net is
    // therefore 800 - 320 = 480.
    QTest::newRow("income, month") << int(CashBook::Report::Income) << month << 2 << "800.00" << "0.00" << "800.00";
    QTest::newRow("payments, month") << int(CashBook::Report::Payments) << month << 2 << "0.00" << "320.00"
                                     << "-320.00";
    QTest::newRow("expenses, today") << int(CashBook::Report::Expenses) << today << 1 << "0.00" << "120.00"
                                     << "-120.00";
    QTest::newRow("all, month") << int(CashBook::Report::All) << month << 4 << "800.00" << "320.00" << "480.00";
    // A report without rows must still print its three totals as 0.00.
    QTest::newRow("all, range without rows") << int(CashBook::Report::All) << int(CashBook::Period::Range) << 0
                                             << "0.00" << "0.00" << "0.00";
}

void TstCashBook::reportTotals()
{
    QFETCH(int, report);
    QFETCH(int, period);
    QFETCH(int, rows);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, net);
    cashFixture(db());
    CashBook book(db());
    book.open();
    // The January 2022 dates go in with each data row, but just the Range row may apply them. If
    // the other periods did, their counts would drop to 0, since the fixture has nothing in that
    // month.
    const CoreReports::Prepared p = book.report(CashBook::Report(report), CashBook::Period(period),
                                                QDate(2022, 1, 1), QDate(2022, 1, 31));
    QCOMPARE(p.data.detailCount(), rows);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    QCOMPARE(r.textOf("Label5"), in);
    QCOMPARE(r.textOf("Label7"), out);
    QCOMPARE(r.textOf("Label10"), net);
}

void TstCashBook::reportHeadings()
{
    // heading() works from the date it is given, not from the fixed clock. A day below 10 shows
    // that the zero in "05-Dec-2024" is kept.
    const QDate today(2024, 12, 5);
    QCOMPARE(CashBook::heading(CashBook::Period::Today, today, {}, {}),
             QString("Transaction In Today ( 05-Dec-2024 )"));
    QCOMPARE(CashBook::heading(CashBook::Period::ThisMonth, today, {}, {}),
             QString("Transaction In This month (December 2024 )"));
    QCOMPARE(CashBook::heading(CashBook::Period::Range, today, QDate(2024, 11, 28), QDate(2024, 12, 5)),
             QString("Transaction In From Date : 28-Nov-2024   To Date : 05-Dec-2024"));

    // The printed rows: date "d-MMM-yyyy" and amounts "0.00".
    cashFixture(db());
    CashBook book(db());
    book.open();
    const CoreReports::Prepared p = book.report(CashBook::Report::Income, CashBook::Period::Today, {}, {});
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 15));
    QCOMPARE(r.textOf("Label6"), QString("Transaction In Today ( 15-Mar-2024 )"));
    QCOMPARE(r.textOf("Text1"), QString("15-Mar-2024"));
    QCOMPARE(r.textOf("Text3"), QString("300.00"));
}

void TstCashBook::twoConnectionsEachKeepAFullCopy()
{
    cashFixture(db());
    // Locals are destroyed in reverse order, so the second connection outlives the book made from
    // it.
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    CashBook mine(db()), theirs(*other);
    mine.open();
    theirs.open();
    // The other workstation opening again and correcting leaves this copy
    // whole and untouched.
    theirs.correct(-40);
    theirs.open();
    // The range spans the whole fixture, so the count is the size of the copy: 4 cash rows and 2
    // expenses give 6, and the correction makes 7 for the side that opened again.
    const auto count = [](const CashBook &b) {
        return b.list(CashBook::Period::Range, QDate(2000, 1, 1), QDate(2030, 1, 1)).rows.size();
    };
    QCOMPARE(count(mine), 6);
    QCOMPARE(count(theirs), 7);
    // In SQLite, main is the schema of the database file itself, so this shows that the copies
    // were not put into the table both connections share.
    QCOMPARE(db().scalar("SELECT count(*) FROM main.TempCash").toInt(), 0);
}

void TstCashBook::screenOpensOnTheDetails()
{
    cashFixture(db());
    CashInHandScreen screen(db());
    QCOMPARE(screen.findChild<QTabWidget *>(CashInHandControls::tabs)->currentIndex(), 1);
    QCOMPARE(screen.findChild<QLabel *>(CashInHandControls::closing)->text(), QString("1430.00"));
    QCOMPARE(screen.findChild<QTableView *>(CashInHandControls::grid)->model()->rowCount(), 2);
    // isHidden() works although the screen is not shown; isVisible() would be false for its
    // children in either case.
    QVERIFY(screen.findChild<QDateEdit *>(CashInHandControls::from)->isHidden());
}

// The .moc include below is needed because a class with Q_OBJECT is declared in a .cpp file.
CNORDA_TEST_MAIN(TstCashBook)
#include "tst_cashbook.moc"
