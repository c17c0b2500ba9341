/*
 * Checks that the unsaved lines of an invoice, kept in table LastInv under a workstation tag,
 * survive a killed process, a failed write and other workstations or windows. Most tests drive
 * InvoiceEditLogic, InvoiceSaver or InvoiceAutosave directly on a fresh test database; two go
 * through the invoice window. The program has two roles: with kChildDb set in its environment it
 * becomes the writer that the first test starts and kills, otherwise it runs the tests. init sets
 * the global options, the clock and the workstation name before each test, and cleanup undoes
 * that.
 */
#include "InvoiceScreenFixture.h"

#include "core/Info.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceAutosave.h"
#include "invoice/InvoiceEditFlow.h"
#include "invoice/InvoiceEditLogic.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/InvoiceSaver.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/PanelBar.h"
#include "maintenance/DataCheck.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cstdio>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The variable carries the path of the parent's database file. That it is set at all is what turns
// the program into the writing child.
const char *const kChildDb = "CNORDA_AUTOSAVE_CHILD";

// Twelve lines; round k sells k of each at 10.
QList<InvoiceLine> twelveLines(int k)
{
    // The sums the tests rely on: net 12 x 10 x k = 120 x k, profit 12 x 2 x k = 24 x k, advance
    // tax 12 x 0.5 = 6. Since the quantity is the same on each line, rows mixed from two rounds
    // show up as different quantities.
    QList<InvoiceLine> out;
    for (int i = 1; i <= 12; ++i) {
        InvoiceLine l;
        l.code = QStringLiteral("K%1").arg(i, 2, 10, QLatin1Char('0'));
        l.name = QStringLiteral("Kit %1").arg(i);
        l.qty = k;
        l.price = 10;
        l.net = 10.0 * k;
        l.profit = 2.0 * k;
        l.advTax = 0.5;
        l.batch = QStringLiteral("LOT%1").arg(i);
        l.expiry = QDate(2027, 1, i);
        out << l;
    }
    return out;
}

// The child process: the autosave of a counter sale of twelve lines,
// rewritten again and again until the test kills the process.
int keepAutosaving(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Database db(QStringLiteral("child"));
    // On failure the child ends without printing "ready", so the parent's wait for output fails
    // instead of passing on an empty table.
    if (!db.open(qEnvironmentVariable(kChildDb)))
        return 3;
    // The child inherits the workstation name set by init, so its rows carry the same tag the
    // parent asks for.
    const QString tag = Workstation::tag();
    for (int k = 1;; ++k) {
        // The quantity runs from 1 to 1000 and round again: k = 1 writes 2, k = 999 writes 1000, k
        // = 1000 writes 1. Neighbouring rounds therefore differ.
        InvoiceAutosave::write(db, tag, 0, twelveLines(k % 1000 + 1));
        // Told only after the first write has returned, so a kill that follows finds at least one
        // whole set in the table.
        if (k == 1) {
            std::puts("ready");
            // Standard output is a pipe here and would be buffered; without the flush the parent
            // would wait in vain, as the loop never ends.
            std::fflush(stdout);
        }
    }
}

// Changes the environment of this process. The tests ask Workstation::tag() again after each
// switch; a tag fetched earlier still names the old workstation.
void actAs(const char *workstation)
{
    qputenv("CNORDA_WORKSTATION", workstation);
}

// A line at price 5 with profit 1 a unit: a quantity of 4 gives net 20 and profit 4. The code
// doubles as the name.
InvoiceLine lineOf(const QString &code, double qty)
{
    InvoiceLine l;
    l.code = code;
    l.name = code;
    l.qty = qty;
    l.price = 5;
    l.net = 5 * qty;
    l.profit = qty;
    return l;
}

} // namespace

class TstAutosave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedWhileSavingTheNextStartRestoresTheLastSet();
    void workstationsKeepToTheirOwnRows();
    void wideValuesAndSaleInvRowsComeBackWhole();
    void tickWritesOnlyAfterAChange_data();
    void tickWritesOnlyAfterAChange();
    void failedTickKeepsTheRowsAndTriesAgain();
    void onlyTheWindowThatWroteTheRowsDeletesThem();
    void restoredCustomerAndTimerOnTheScreen();

private:
    // The options as they were before the test, put back by cleanup.
    Options m_options;
};

void TstAutosave::init()
{
    // Copied before the reference below changes the live options; after that the old values would
    // be lost.
    m_options = Settings::live().options;
    Options &o = Settings::live().options;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = true;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    // With advance tax on, a save for a customer without a CNIC stops to ask for one. Off, that
    // cannot get in the way of the saves here.
    o.advTaxOn = false;
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    actAs("TILL-A");
}

// Qt Test calls this after a failed test too, so a changed option or a fixed clock does not leak
// into the next one.
void TstAutosave::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
    qunsetenv("CNORDA_WORKSTATION");
}

void TstAutosave::killedWhileSavingTheNextStartRestoresTheLastSet()
{
    // Not shown yet: the window is opened further down, once the killed child has left its rows,
    // as at a real start.
    Screen s(false);
    const QString tag = Workstation::tag();
    // Killed at different moments of the rewriting.
    for (int round = 0; round < 3; ++round) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // This entry sends the restarted program into keepAutosaving instead of the tests.
        env.insert(QString::fromLatin1(kChildDb), s.t.file());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_autosave")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
        // The kill comes 5, 25 and 45 ms after "ready", so it can fall at different points of a
        // rewrite.
        QThread::msleep(5 + 20 * round);
        child.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(child.waitForFinished());
        // Proves that the kill ended the child. A child that gave up by itself, with code 3 for
        // instance, would report a normal exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // One whole set: twelve rows of one round.
        const Rows set = s.t.db().rows("SELECT COUNT(*), MIN(Stock), MAX(Stock), SUM(Net) FROM LastInv "
                                       "WHERE CompN = ?", {tag});
        QCOMPARE(set.first().at(0).toInt(), 12);
        // Equal smallest and largest quantities mean that no row of an older or half-written round
        // is among the twelve.
        QCOMPARE(set.first().at(1), set.first().at(2));
        // The net must belong to the same round as the quantity: at a quantity of 7 the twelve
        // lines come to 840.
        QCOMPARE(set.first().at(3).toDouble(), 120 * set.first().at(1).toDouble());
    }
    // Which round the last child reached is not known beforehand, so the expected values below are
    // worked out from the quantity it left.
    const double k = s.t.db().scalar("SELECT MIN(Stock) FROM LastInv").toDouble();

    // The next start: the day's data check, then the first invoice window.
    QVERIFY(DataCheck::run(s.t.db()).ok);
    ScriptedDialogs dialogs;
    s.show();
    s.w->totals()->loadUnsaved->click();

    // The last ten lines over rows 0 to 9, the entry row below them.
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("K03"));
    QCOMPARE(s.box(InvoiceGridControls::code, 9)->text(), QString("K12"));
    QCOMPARE(s.box(InvoiceGridControls::batch, 9)->text(), QString("LOT12"));
    QCOMPARE(s.box(InvoiceGridControls::qty, 9)->text(), LineMath::plain(k));
    QVERIFY(s.box(InvoiceGridControls::code, 10)->text().isEmpty());
    QVERIFY(s.box(InvoiceGridControls::code, 10)->isEnabled());
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 10));
    // The model counts from 0 and holds the scrolled-off lines too: index 11 is the twelfth line,
    // with the 12th of January as expiry.
    QCOMPARE(s.w->model().line(11).expiry, QDate(2027, 1, 12));
    // The totals are the sums of the twelve lines.
    QCOMPARE(s.label(InvoiceEntryControls::total), Numbers::fmt2(120 * k));
    // Twelve times the stored 0.5. The amount comes back with the lines although advance tax is
    // switched off in init.
    QCOMPARE(s.label(InvoiceEntryControls::advTax), QString("6.00"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), Numbers::fmt2(120 * k + 6));
    QCOMPARE(s.w->itemBar()->text(12), Numbers::fmt0(24 * k));
    // The cursor stands on the entry row, position 13, after 12 lines.
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 13 / 12"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Not Saved"));
    // Account 0 is no customer: the counter sale.
    QCOMPARE(s.w->header()->accNo->text(), QString("1"));
    QCOMPARE(s.w->header()->name->text(), QString("COUNTER SALE"));
    QCOMPARE(s.w->header()->address->text(), QString("XYZ"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstAutosave::workstationsKeepToTheirOwnRows()
{
    TestDb t;
    addCustomer(t.db(), 8, "Bilal Store");
    addItem(t.db(), {"P1", "Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
    actAs("TILL-A");
    InvoiceAutosave::write(t.db(), Workstation::tag(), 8, {lineOf("P1", 1), lineOf("P1", 2), lineOf("P1", 3)});
    actAs("TILL-B");
    InvoiceAutosave::write(t.db(), Workstation::tag(), 9, {lineOf("P1", 7)});
    // B's rewrite and B's data check leave A's rows as they were.
    InvoiceAutosave::write(t.db(), Workstation::tag(), 9, {lineOf("P1", 7), lineOf("P1", 8)});
    QVERIFY(DataCheck::run(t.db()).ok);

    actAs("TILL-A");
    const InvoiceAutosave::Stored a = InvoiceAutosave::read(t.db(), Workstation::tag());
    QCOMPARE(a.accNo, 8);
    QCOMPARE(a.lines.size(), 3);
    QCOMPARE(a.lines.at(2).qty, 3.0);
    // A's save takes A's rows only.
    InvoiceSaveRequest r;
    r.lines = a.lines;
    r.accNo = 8;
    r.date = Clock::today();
    // The tag in the request decides whose rows the save clears away.
    r.workstation = Workstation::tag();
    r.received = 0.0;
    InvoiceSaver::save(t.db(), r);
    // One group is left, so A's three rows are gone and B's two untouched.
    QCOMPARE(t.db().rows("SELECT CompN, COUNT(*) FROM LastInv GROUP BY CompN"), (Rows{{"[ TILL-B ]", 2}}));
    actAs("TILL-B");
    QCOMPARE(InvoiceAutosave::read(t.db(), Workstation::tag()).lines.size(), 2);
}

// Writes long texts and an account number above 65535, then reads them back through
// InvoiceEditLogic::restore. A column or a conversion that cut them short would show in the
// comparisons.
void TstAutosave::wideValuesAndSaleInvRowsComeBackWhole()
{
    TestDb t;
    addCustomer(t.db(), 70000, "Far Account");
    InvoiceLine wide = lineOf(QString(40, QLatin1Char('C')), 2);
    wide.name = QString(120, QLatin1Char('N'));
    wide.batch = QString(30, QLatin1Char('B'));
    InvoiceAutosave::write(t.db(), Workstation::tag(), 70000, {wide});
    // The purchase entry's "Sale Inv" appends a card's lines, all with the
    // number after the first row's, no expiry.
    for (const char *code : {"X9", "X1"}) {
        t.db().exec("INSERT INTO LastInv (SN, AccNo, Code, Name, Stock, Bon, STP, Net, Disc, Stax, Retail, Batch, "
                    "AdvTx, Profit, CompN) VALUES (2, 70000, ?, 'Card line', 3, 0, 4, 12, 0, 0, 5, ' ', 0, 1, ?)",
                    {QString::fromLatin1(code), Workstation::tag()});
    }
    InvoiceModel m;
    InvoiceEditLogic edit(t.db(), m);
    const RestoredInvoice r = edit.restore();
    QVERIFY(r.customer.has_value());
    QCOMPARE(r.accNo, 70000);
    QCOMPARE(m.count(), 3);
    QCOMPARE(m.line(0).code, wide.code);
    QCOMPARE(m.line(0).name, wide.name);
    QCOMPARE(m.line(0).batch, wide.batch);
    QCOMPARE(m.line(1).code, QString("X9"));
    QCOMPARE(m.line(2).code, QString("X1"));
    QVERIFY(!m.line(2).expiry.isValid());
    // The wide line is 2 x 5 = 10, and the two card lines are 12 each.
    QCOMPARE(m.total(), 10.0 + 24.0);
}

void TstAutosave::tickWritesOnlyAfterAChange_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("interval"); // -1: the tick looked at nothing
    QTest::addColumn<int>("rows");

    // Without a change the tick returns no interval at all, which the test turns into -1.
    QTest::newRow("unchanged") << 3 << false << false << -1 << 0;
    QTest::newRow("no line yet") << 0 << true << false << 10000 << 0;
    QTest::newRow("three lines") << 3 << true << false << 10000 << 3;
    // Fifty lines is the last count at the short interval; one more doubles it, as the next case
    // shows.
    QTest::newRow("fifty lines") << 50 << true << false << 10000 << 50;
    QTest::newRow("fifty-one lines") << 51 << true << false << 20000 << 51;
    // A saved invoice leaves no rows, but the tick still clears the change mark and returns an
    // interval.
    QTest::newRow("saved invoice") << 3 << true << true << 10000 << 0;
}

void TstAutosave::tickWritesOnlyAfterAChange()
{
    QFETCH(int, lines);
    QFETCH(bool, dirty);
    QFETCH(bool, saved);
    QFETCH(int, interval);
    QFETCH(int, rows);

    TestDb t;
    InvoiceModel m;
    InvoiceEditLogic edit(t.db(), m);
    for (int i = 0; i < lines; ++i)
        m.commitAtCursor(lineOf(QStringLiteral("P%1").arg(i), 1));
    // Set after the lines are in, so the tick sees exactly the flags of the case whatever the
    // commits did to them.
    m.saved = saved;
    m.dirty = dirty;
    const std::optional<int> next = edit.autosaveTick(5);
    QCOMPARE(next.value_or(-1), interval);
    QVERIFY(!m.dirty);
    // Counts by tag and account, so it also checks that the 5 given to the tick reaches the rows.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM LastInv WHERE CompN = ? AND AccNo = 5", {Workstation::tag()}).toInt(),
             rows);
}

void TstAutosave::failedTickKeepsTheRowsAndTriesAgain()
{
    TestDb t;
    ScriptedDialogs dialogs;
    InvoiceModel m;
    InvoiceEditLogic edit(t.db(), m);
    m.commitAtCursor(lineOf("P1", 1));
    m.commitAtCursor(lineOf("P2", 2));
    m.saved = false;
    edit.autosaveTick(5);

    // The next rewrite fails at its third row.
    t.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON LastInv WHEN NEW.SN = 3 "
                "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    m.commitAtCursor(lineOf("P3", 3));
    m.dirty = true; // as the line commit marks it
    // A failed write still returns the usual interval, so the timer has a time for its next try.
    QCOMPARE(edit.autosaveTick(5).value_or(-1), 10000);
    // The mark has to stay set: it alone makes the next tick write again when the user enters
    // nothing more.
    QVERIFY(m.dirty);
    QCOMPARE(t.db().rows("SELECT Code FROM LastInv ORDER BY SN"), (Rows{{"P1"}, {"P2"}}));
    QVERIFY(dialogs.shown().isEmpty());

    t.db().exec("DROP TRIGGER refuse");
    // No line was added or marked since the failure; the retry rests on the mark that was kept.
    edit.autosaveTick(5);
    QVERIFY(!m.dirty);
    QCOMPARE(t.db().rows("SELECT Code FROM LastInv ORDER BY SN"), (Rows{{"P1"}, {"P2"}, {"P3"}}));
}

// Two windows on one workstation share a tag, so the tag cannot tell whose rows are stored. The
// key of the model does, and a save clears the rows only if its own model holds them.
void TstAutosave::onlyTheWindowThatWroteTheRowsDeletesThem()
{
    TestDb t;
    ScriptedDialogs dialogs;
    addCustomer(t.db(), 8, "Bilal Store");
    addItem(t.db(), {"P1", "Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
    InvoiceModel a, b;
    InvoiceEditLogic editA(t.db(), a), editB(t.db(), b);
    InvoiceSaveLogic saveA(t.db(), a), saveB(t.db(), b);
    for (InvoiceModel *m : {&a, &b}) {
        // Quantity 1 marks A's line and 2 marks B's, so the stored row tells who wrote it.
        m->commitAtCursor(lineOf("P1", m == &a ? 1 : 2));
        m->saved = false;
        m->accNo = 8;
        m->date = Clock::today();
    }
    // A alone ticks; B has unsaved lines too but never writes them.
    editA.autosaveTick(8);
    QVERIFY(InvoiceAutosave::ownedBy(a.autosaveKey()));
    HeaderFacts header;
    header.accNo = QStringLiteral("8");
    header.name = QStringLiteral("Bilal Store");

    // B never wrote the rows: its save leaves A's unsaved lines there.
    QVERIFY(saveB.save(header).done);
    QCOMPARE(InvoiceAutosave::read(t.db(), Workstation::tag()).lines.first().qty, 1.0);
    QVERIFY(saveA.save(header).done);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);
    // With the rows gone the ownership ends as well.
    QVERIFY(!InvoiceAutosave::ownedBy(a.autosaveKey()));

    // An unsaved invoice that lost its last line takes its rows away ...
    InvoiceModel c;
    InvoiceEditLogic editC(t.db(), c);
    c.commitAtCursor(lineOf("P1", 4));
    c.saved = false;
    editC.autosaveTick(8);
    // After a commit the cursor is on the entry row. It has to go back to the line for the delete
    // to hit it.
    c.toFirstLine();
    c.setScrollMode();
    dialogs.answer(true);
    QCOMPARE(c.deleteAtCursor(), InvoiceModel::Deletion::Deleted);
    // No lines are left, yet the invoice counts as unsaved; the tick then removes the old rows, so
    // a later restore cannot bring the deleted line back.
    editC.autosaveTick(8);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);
    // ... and a window that restores rows owns them from then on.
    InvoiceAutosave::write(t.db(), Workstation::tag(), 8, {lineOf("P1", 6)});
    InvoiceModel d;
    InvoiceEditLogic editD(t.db(), d);
    QVERIFY(editD.restore().any);
    QVERIFY(InvoiceAutosave::ownedBy(d.autosaveKey()));
    QCOMPARE(d.accNo, 8);
    QVERIFY(!d.saved);
}

void TstAutosave::restoredCustomerAndTimerOnTheScreen()
{
    ScriptedDialogs dialogs;
    Screen s;
    QTimer *timer = s.w->editFlow().autosaveTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10000);
    // Written after the window opened: the button reads the table when it is clicked. The nets are
    // 20 and 10, hence the total of 30.00 below.
    InvoiceAutosave::write(s.t.db(), Workstation::tag(), 102, {lineOf("B2", 4), lineOf("B3", 2)});
    s.w->totals()->loadUnsaved->click();
    QCOMPARE(s.w->header()->accNo->text(), QString("102"));
    QCOMPARE(s.w->header()->name->text(), QString("Ahmad Stores"));
    QCOMPARE(s.w->header()->address->text(), QString("Main Road  Lahore"));
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("4566")); // halves to the even unit
    QCOMPARE(s.label(InvoiceEntryControls::prevCaption), QString("Prev Balance:"));
    QCOMPARE(s.label(InvoiceEntryControls::total), QString("30.00"));
    // Two restored lines take rows 0 and 1, so typing goes on in row 2.
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 2));

    // Saving it takes the rows away and stops the timer.
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QVERIFY(!timer->isActive());
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);
    // The next new invoice starts it again.
    key(Qt::Key_F12);
    QVERIFY(timer->isActive());
}

// Started with the child's database named, the program is the other
// workstation that keeps autosaving.
static int autosaveMain(int argc, char *argv[])
{
    // Decided before any application object exists. The child makes a plain QCoreApplication and
    // so needs no display, and a process may hold just one such object.
    if (qEnvironmentVariableIsSet(kChildDb))
        return keepAutosaving(argc, argv);
    return cnorda::test::runTest<TstAutosave, QApplication>(argc, argv, __FILE__);
}
CNORDA_TEST_CUSTOM_MAIN(autosaveMain)
#include "tst_autosave.moc"
