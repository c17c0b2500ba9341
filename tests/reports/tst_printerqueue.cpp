/*
 * Drives the printer queue against a new database for each test and compares the whole
 * DefaultPrinter table, the shared current number and name, and the selected printer after each
 * step. Tests seed the table directly through put() and read it back through queue(), so the state
 * before and after does not rest on the class under test. The queue tests work on the fixture's
 * own SharedValues. The caption and panel tests go through Settings::live() instead, which
 * cleanup() sets back so that nothing leaks into the next test.
 */
#include "core/Settings.h"
#include "reports/PrinterQueueControls.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/Printers.h"
#include "reports/CoreReportCommands.h"
#include "reports/PrinterQueue.h"
#include "reports/PrinterQueuePanel.h"
#include "support/TestDb.h"

#include <QListWidget>
#include <QSemaphore>
#include <QThread>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <thread>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

struct QueueRow {
    int sno;
    QString name;
    int def;
    // Lets QCOMPARE compare whole lists of rows, so number, name and mark are checked together.
    bool operator==(const QueueRow &o) const { return sno == o.sno && name == o.name && def == o.def; }
};

QList<QueueRow> queue(const Database &db)
{
    QList<QueueRow> out;
    // Sorted by number, since a table has no order of its own and the expected lists are written
    // in queue order.
    for (const auto &r : db.rows("SELECT SNO, PrinterName, Def FROM DefaultPrinter ORDER BY SNO"))
        out.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toInt()});
    return out;
}

// QTest finds this overload by the argument's type and prints the row with it when a comparison
// fails. The text must come from qstrdup, as QTest frees it with delete[].
char *toString(const QueueRow &r)
{
    return qstrdup(QString("(%1 %2 %3)").arg(r.sno).arg(r.name).arg(r.def).toUtf8().constData());
}

// Writes the rows exactly as given, past the rules of PrinterQueue, so a test can start from a
// numbering gap, no mark, or a printer that is not installed.
void put(const Database &db, const QList<QueueRow> &rows)
{
    for (const QueueRow &r : rows)
        db.exec("INSERT INTO DefaultPrinter (SNO, PrinterName, Def) VALUES (?, ?, ?)", {r.sno, r.name, r.def});
}

int marked(const Database &db)
{
    return db.scalar("SELECT count(*) FROM DefaultPrinter WHERE Def <> 0").toInt();
}

} // namespace

class TstPrinterQueue : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addRefusesAPrinterAlreadyQueued();
    void addRenumbers();
    void addChecksInsideItsWriteTransaction();
    void removeMovesTheMark();
    void removeTheLastLeavesNothingMarked();
    void setDefaultMarksOneAndSelectsIt();
    void f6WrapsAroundTheQueue();
    void f6OnAnEmptyQueue();
    void f6WithNothingMarkedTakesTheFirst();
    void f6SetsTheCaption();
    void panelButtons();

private:
    std::unique_ptr<TestDb> m_t;
    // PrinterQueue writes its current number and name here, which is how the tests see them.
    SharedValues m_shared;
};

void TstPrinterQueue::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // One test object serves all the tests, so values left by the previous one are cleared here.
    m_shared = SharedValues();
    // Replaces the computer's real printers, so results do not depend on the machine. "Spare" and
    // "Gone Printer", used below, are left out of this list.
    Printers::setInstalledForTesting({"Laser", "Thermal 80", "Office"});
}

void TstPrinterQueue::cleanup()
{
    Printers::clearTesting();
    Settings::live().shared = SharedValues();
    m_t.reset();
}

void TstPrinterQueue::addRefusesAPrinterAlreadyQueued()
{
    ScriptedDialogs dialogs;
    PrinterQueue q(m_t->db(), m_shared);
    QVERIFY(q.add("Laser"));
    // The check ignores case. The table keeps its single row, unmarked: adding to an empty queue
    // does not make the printer the default.
    QVERIFY(!q.add("laser"));
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 0}}));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Selected printer already exist. Cannot add again"));
    QCOMPARE(dialogs.last().title, QString("Printer exist"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
}

void TstPrinterQueue::addRenumbers()
{
    // Starts with a gap: the lone row has number 3. Adding closes it, so Laser becomes 1 with its
    // mark kept and Office follows as 2.
    put(m_t->db(), {{3, "Laser", 1}});
    m_shared.queuePrinterNo = 3;
    PrinterQueue q(m_t->db(), m_shared);
    QVERIFY(q.add("Office"));
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 1}, {2, "Office", 0}}));
    // Adding leaves the current number as it was.
    QCOMPARE(m_shared.queuePrinterNo, 3);
}

void TstPrinterQueue::addChecksInsideItsWriteTransaction()
{
    // Another workstation queues "Laser" and commits while this one waits
    // for the write lock: this one's check must see the row.
    QSemaphore locked;
    // A plain bool is enough, because it is read only after join(), when the other thread has
    // finished writing it.
    bool otherCommitted = false;
    std::thread other([&, file = m_t->file()] {
        Database w;
        try {
            if (w.open(file)) {
                // Takes the write lock at once instead of at the first write.
                w.exec("BEGIN IMMEDIATE");
                w.exec("INSERT INTO DefaultPrinter (SNO, PrinterName, Def) VALUES (1, 'Laser', 0)");
                // Signalled after the insert but before the commit, so the other side starts its
                // add while the row exists but is not yet visible to it.
                locked.release();
                // Keeps the lock long enough for the add below to reach it and wait. A check made
                // before taking the lock would miss the row and queue the printer twice.
                QThread::msleep(300);
                w.exec("COMMIT");
                otherCommitted = true;
                return;
            }
        } catch (const DbError &) {
            // Reported below through otherCommitted.
        }
        // Also reached when the open or a statement fails; otherwise acquire() would wait for
        // ever. A second release after a failed commit does no harm.
        locked.release();
    });
    locked.acquire();
    ScriptedDialogs dialogs;
    bool added = true;
    try {
        added = PrinterQueue(m_t->db(), m_shared).add("LASER");
    } catch (const DbError &e) {
        // QFAIL returns from the function, and destroying a thread that has not been joined ends
        // the program, so the join must come first.
        other.join();
        QFAIL(qPrintable(e.message()));
    }
    other.join();
    QVERIFY(otherCommitted);
    QVERIFY(!added);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 0}}));
    QCOMPARE(dialogs.last().text, QString("Selected printer already exist. Cannot add again"));
}

void TstPrinterQueue::removeMovesTheMark()
{
    put(m_t->db(), {{1, "Laser", 0}, {2, "Thermal 80", 1}, {3, "Office", 0}, {4, "Spare", 0}});
    PrinterQueue q(m_t->db(), m_shared);
    // Removes the marked printer. The mark goes to the first row left, and Office and Spare move
    // up from 3 and 4 to 2 and 3.
    q.remove(2);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 1}, {2, "Office", 0}, {3, "Spare", 0}}));
    QCOMPARE(m_shared.queuePrinterNo, 1);
    QCOMPARE(m_shared.queuePrinterName, QString("Laser"));
    // The same number now means Office, since the queue was renumbered. It was not marked, so
    // Laser keeps the mark.
    q.remove(2);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 1}, {2, "Spare", 0}}));
}

void TstPrinterQueue::removeTheLastLeavesNothingMarked()
{
    put(m_t->db(), {{5, "Laser", 1}});
    m_shared.queuePrinterNo = 5;
    m_shared.queuePrinterName = "Laser";
    PrinterQueue q(m_t->db(), m_shared);
    q.remove(5);
    QVERIFY(queue(m_t->db()).isEmpty());
    // Zero and an empty name stand for no current printer.
    QCOMPARE(m_shared.queuePrinterNo, 0);
    QCOMPARE(m_shared.queuePrinterName, QString());
}

void TstPrinterQueue::setDefaultMarksOneAndSelectsIt()
{
    put(m_t->db(), {{1, "Laser", 1}, {2, "Thermal 80", 0}, {3, "Gone Printer", 0}});
    PrinterQueue q(m_t->db(), m_shared);
    q.setDefault(2);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 0}, {2, "Thermal 80", 1}, {3, "Gone Printer", 0}}));
    QCOMPARE(m_shared.queuePrinterNo, 2);
    QCOMPARE(m_shared.queuePrinterName, QString("Thermal 80"));
    QCOMPARE(Printers::current(), QString("Thermal 80"));
    // A printer the computer does not list still takes the mark.
    q.setDefault(3);
    QCOMPARE(marked(m_t->db()), 1);
    QCOMPARE(m_shared.queuePrinterName, QString("Gone Printer"));
    QCOMPARE(Printers::current(), QString("Thermal 80"));
}

void TstPrinterQueue::f6WrapsAroundTheQueue()
{
    put(m_t->db(), {{1, "Laser", 0}, {2, "Thermal 80", 1}, {3, "Office", 0}});
    PrinterQueue q(m_t->db(), m_shared);
    // The rows were put in behind the queue's back, so the marked one has to be read into the
    // shared values before next() can step on from it.
    q.loadCurrent();
    QCOMPARE(m_shared.queuePrinterNo, 2);
    QCOMPARE(q.next(), QString("Office"));
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 0}, {2, "Thermal 80", 0}, {3, "Office", 1}}));
    QCOMPARE(Printers::current(), QString("Office"));
    // From 3, the last number, the step wraps to 1 and then goes on to 2, with one row marked
    // after each step.
    QCOMPARE(q.next(), QString("Laser"));
    QCOMPARE(m_shared.queuePrinterNo, 1);
    QCOMPARE(marked(m_t->db()), 1);
    QCOMPARE(queue(m_t->db()).first().def, 1);
    QCOMPARE(q.next(), QString("Thermal 80"));
    QCOMPARE(marked(m_t->db()), 1);
}

void TstPrinterQueue::f6OnAnEmptyQueue()
{
    PrinterQueue q(m_t->db(), m_shared);
    QCOMPARE(q.next(), QString());
    // With no rows the number still becomes 1, but no name is set and no row is created.
    QCOMPARE(m_shared.queuePrinterNo, 1);
    QCOMPARE(m_shared.queuePrinterName, QString());
    QVERIFY(queue(m_t->db()).isEmpty());
}

void TstPrinterQueue::f6WithNothingMarkedTakesTheFirst()
{
    put(m_t->db(), {{1, "Laser", 0}, {2, "Office", 0}});
    PrinterQueue q(m_t->db(), m_shared);
    q.loadCurrent();
    // No mark gives current number 0, so the next step lands on 1, the first printer.
    QCOMPARE(m_shared.queuePrinterNo, 0);
    QCOMPARE(q.next(), QString("Laser"));
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Laser", 1}, {2, "Office", 0}}));
}

void TstPrinterQueue::f6SetsTheCaption()
{
    put(m_t->db(), {{1, "Laser", 1}, {2, "Thermal 80", 0}});
    // The command works on the live settings, so the starting number is set there and not in
    // m_shared.
    Settings::live().shared.queuePrinterNo = 1;
    QCoreApplication::setApplicationVersion("2.1.7");
    QWidget mainWindow;
    QCOMPARE(CoreReportCommands::changeDefaultPrinter(m_t->db(), &mainWindow), QString("Thermal 80"));
    QCOMPARE(mainWindow.windowTitle(), QString("Cavrel Soft       V-2.1.7 Def Printer : Thermal 80"));
    QCOMPARE(Settings::live().shared.queuePrinterName, QString("Thermal 80"));
}

void TstPrinterQueue::panelButtons()
{
    ScriptedDialogs dialogs;
    PrinterQueuePanel panel(m_t->db());
    QListWidget *list = panel.findChild<QListWidget *>(PrinterQueueControls::installed);
    QTableView *grid = panel.findChild<QTableView *>(PrinterQueueControls::queue);
    QVERIFY(list && grid);
    QCOMPARE(list->count(), 3);
    QCOMPARE(grid->model()->rowCount(), 0);

    // A QVERIFY inside a lambda leaves just the lambda: a missing button is recorded as a failure,
    // but the test runs on.
    auto click = [&](const char *name) {
        QPushButton *b = panel.findChild<QPushButton *>(name);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    // Row 1 of the installed list is Thermal 80, added before Laser in row 0. The queue must keep
    // the order of adding, not that of the list.
    list->setCurrentRow(1);
    click(PrinterQueueControls::add);
    list->setCurrentRow(0);
    click(PrinterQueueControls::add);
    click(PrinterQueueControls::add);
    QCOMPARE(dialogs.last().title, QString("Printer exist"));
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Thermal 80", 0}, {2, "Laser", 0}}));
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QString("PrinterName"));
    QVERIFY(grid->isColumnHidden(0));

    // Attached after the adds, so the single signal counted below belongs to the default button.
    QSignalSpy changed(&panel, &PrinterQueuePanel::currentPrinterChanged);
    grid->setCurrentIndex(grid->model()->index(1, 1));
    click(PrinterQueueControls::setDefault);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Thermal 80", 0}, {2, "Laser", 1}}));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toString(), QString("Laser"));

    // Chosen again so that the removal does not depend on the selection outliving the change of
    // default. Row 1 is Laser, now marked, so its removal passes the mark to Thermal 80.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    click(PrinterQueueControls::remove);
    QCOMPARE(queue(m_t->db()), QList<QueueRow>({{1, "Thermal 80", 1}}));
    QCOMPARE(Settings::live().shared.queuePrinterName, QString("Thermal 80"));
}

CNORDA_TEST_MAIN(TstPrinterQueue)
#include "tst_printerqueue.moc"
