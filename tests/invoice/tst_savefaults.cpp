/*
 * Makes the saving of an invoice fail and checks that nothing of it stays behind and that a later
 * save stores it once. Reads are failed one by one in the saver itself, and at chosen points
 * behind the real window, which must tell the user that nothing was stored. Two more tests concern
 * several workstations: one holds a write transaction until the window gives up, the other lets
 * four threads compete and checks that they take turns. Settings, clock, message sender and
 * waiting notice belong to the whole process, so init() and cleanup() set and restore them around
 * each run.
 */
#include "InvoiceScreenFixture.h"

#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceSaveFlow.h"
#include "invoice/InvoiceSaver.h"
#include "support/ScriptedDialogs.h"
#include "support/DatabaseFaults.h"
#include "ui/WaitingNotice.h"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <optional>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QDate kDay(2026, 12, 17);
// The common start of the failure message; the reason, such as the database's error text, is added
// after it.
const QString kNotSaved = QStringLiteral("The invoice could not be saved. Nothing of it was stored.\n");

// Makes a line without bonus, named by its code. Net is qty times price, and the caller gives the
// profit.
InvoiceLine lineOf(const QString &code, double qty, double price, double profit, const QString &batch = QString())
{
    InvoiceLine l;
    l.code = code;
    l.name = code;
    l.qty = qty;
    l.price = price;
    l.net = qty * price;
    l.profit = profit;
    l.batch = batch;
    return l;
}

// Two items (one with a batch), customers 7 (owing 500) and 8, and a cash
// book row of invoice 1's receipt for the edited invoice.
struct Shop
{
    TestDb t;
    Shop()
    {
        Database &db = t.db();
        addItem(db, {"A1", "Soap Bar", 0, 25, 30, 25, 20, 0, 100, 0, false, ""});
        addItem(db, {"B2", "Pen", 0, 5, 6, 5, 3.5, 0, 100, 0, false, ""});
        addBatch(db, "A1", "LOT7", 1, 40, 25);
        addCustomer(db, 7, "Zain Traders", 500);
        // The ledger opens with the same 500 as the customer record, so the two agree before a
        // save posts to them.
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                "VALUES (1, 7, '2026-01-01', 'Opening Balance', 0, 0, 500, 500, 0)");
        addCustomer(db, 8, "Bilal Store", 0);
        addTrack(db, 7, "B2", 5, 0, kDay.addDays(-3));
    }
    Database &db() { return t.db(); }

    // 4 soap at 25 and 2 pens at 5 make the total of 110. received is handed on unchanged, with
    // nullopt for a save that states no payment.
    InvoiceSaveRequest request(qint64 acc, std::optional<double> received) const
    {
        InvoiceSaveRequest r;
        r.lines << lineOf("A1", 4, 25, 20, "LOT7") << lineOf("B2", 2, 5, 3);
        r.accNo = acc;
        r.name = QStringLiteral("Customer %1").arg(acc);
        r.grandTotal = 110;
        r.date = kDay;
        r.workstation = QStringLiteral("[ TILL-1 ]");
        r.received = received;
        return r;
    }
};

} // namespace

class TstSaveFaults : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyReadOfTheSaveFailing_data();
    void everyReadOfTheSaveFailing();
    void screenSaysNothingWasStored_data();
    void screenSaysNothingWasStored();
    void givesUpWhileAnotherWorkstationSaves();
    void fourWorkstationsTakeTurns();

private:
    Options m_options;
    SharedValues m_shared;
};

// Runs before each data row as well. Both copies are taken first, because the lines below change
// the live settings in place.
void TstSaveFaults::init()
{
    m_options = Settings::live().options;
    m_shared = Settings::live().shared;
    Options &o = Settings::live().options;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    o.allowBonus = false;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.showDailyProfit = false;
    o.advTaxOn = false;
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(kDay, QTime(10, 0)));
    // A sender that does nothing takes the place of the real one, so a save from the window sends
    // no message.
    InvoiceSaveFlow::setMessageSender([](qint64, const QString &, const QString &) {});
}

// Also runs when a test stopped at a failed check, so the waiting notice is removed here and not
// at the end of the one test that installs it.
void TstSaveFaults::cleanup()
{
    WaitingNotice::uninstall();
    Settings::live().options = m_options;
    Settings::live().shared = m_shared;
    InvoiceSaveFlow::setMessageSender({});
    Clock::reset();
}

void TstSaveFaults::everyReadOfTheSaveFailing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("endsTransaction");
    // The index into this list is the value the test's switch works on, so the names, the loop
    // bound of 4 and the cases have to change together. Each kind gives two rows, eight in all.
    const char *kinds[] = {"credit sale with a payment", "account sale without a posting", "counter sale",
                           "edited invoice moved to another customer"};
    for (int k = 0; k < 4; ++k) {
        QTest::addRow("%s, read fails", kinds[k]) << k << false;
        QTest::addRow("%s, read fails and the transaction ends", kinds[k]) << k << true;
    }
}

// Each read of the save fails in turn: every time the save throws and the
// file is exactly as before; with no failure the save goes through once.
void TstSaveFaults::everyReadOfTheSaveFailing()
{
    QFETCH(int, kind);
    QFETCH(bool, endsTransaction);
    Shop s;
    Database &db = s.db();
    InvoiceSaveRequest r;
    switch (kind) {
    case 0: r = s.request(7, 60.0); break;
    case 1: r = s.request(7, std::nullopt); break;
    case 2: r = s.request(1, std::nullopt); break;
    default:
        // An edit needs an invoice to work on, so invoice 1 is first saved for customer 7 as paid
        // in full, and its receipt is entered in the cash book.
        InvoiceSaver::save(db, s.request(7, 110.0));
        db.exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal) "
                "VALUES (1, 1, 1, '2026-12-17', 'Invoice 1', 110, 0, 110)");
        // The edit moves invoice 1 from customer 7 to 8 and drops the pens, which brings the total
        // from 110 to 100. loadedCodes and invAccNo still describe the invoice as it was loaded,
        // with both items and the old account.
        r = s.request(8, 50.0);
        r.editing = true;
        r.editInvNo = 1;
        r.loadedDate = kDay;
        r.loadedCodes = {"A1", "B2"};
        r.invAccNo = 7;
        r.lines.removeLast();
        r.grandTotal = 100;
        break;
    }
    // Taken after the setup, so for the edit it already contains the first invoice and its
    // cash-book row.
    const QString before = snapshot(db);

    // How many reads the save makes (counted in a save that is rolled back).
    int reads = 0;
    {
        // The saver works inside this transaction, which is not committed, so the save is undone
        // at the end of the block. The snapshot check afterwards matters because the loop has to
        // start from the same rows.
        WriteTransaction dryRun(db);
        DatabaseFaults::countReads(db);
        InvoiceSaver::save(db, r);
        reads = DatabaseFaults::readsSeen(db);
        DatabaseFaults::clear(db);
    }
    // Too low a count would let the loop pass while trying next to nothing.
    QVERIFY2(reads >= 5, qPrintable(QString::number(reads)));
    QCOMPARE(snapshot(db), before);

    for (int n = 1; n <= reads; ++n) {
        // Each round starts from unchanged rows, so read n is the same read that the dry run
        // counted.
        DatabaseFaults::failRead(db, n, endsTransaction);
        QString error;
        try {
            InvoiceSaver::save(db, r);
        } catch (const DbError &e) {
            error = e.message();
        }
        DatabaseFaults::clear(db);
        QVERIFY2(error == "disk I/O error", qPrintable(QStringLiteral("read %1 of %2: \"%3\"").arg(n).arg(reads).arg(error)));
        // No transaction may stay open after a failure, even where the fault itself had already
        // ended it, as the next round uses the same connection.
        QCOMPARE(db.transactionDepth(), 0);
        QVERIFY2(snapshot(db) == before, qPrintable(QStringLiteral("read %1 of %2 left rows behind").arg(n).arg(reads)));
    }

    // Saved again once nothing fails: one invoice, charged once.
    const qint64 invNo = InvoiceSaver::save(db, r).invNo;
    // The edit keeps its number, so for that kind too InvPar holds a single row with number 1.
    QCOMPARE(invNo, 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Invoice WHERE InvNo = 1").toInt(), int(r.lines.size()));
    // Only the counter sale leaves no ledger row. The moved invoice must have one row and not two,
    // as it may not stay charged to the old customer besides the new one.
    const int ledgerRows = kind == 2 ? 0 : 1;
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM AccDet WHERE Invno = 1").toInt(), ledgerRows);
}

void TstSaveFaults::screenSaysNothingWasStored_data()
{
    // The number of the read that fails, counted from just before F5. It has to lie within the
    // reads the save makes; otherwise nothing fails and the expected message does not appear.
    QTest::addColumn<int>("read");
    QTest::addColumn<bool>("endsTransaction");
    QTest::newRow("first read") << 1 << false;
    QTest::newRow("first read, transaction ends") << 1 << true;
    QTest::newRow("a read among the lines") << 5 << true;
    QTest::newRow("a read of the balance") << 12 << true;
}

void TstSaveFaults::screenSaysNothingWasStored()
{
    QFETCH(int, read);
    QFETCH(bool, endsTransaction);
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    line("B2", "180", "", "0"); // 900.00 on a balance of 1000
    const QString before = snapshot(s.t.db());

    // Set after the snapshot, whose own reads would otherwise use up the count.
    DatabaseFaults::failRead(s.t.db(), read, endsTransaction);
    dialogs.answer(true); // save the list
    key(Qt::Key_F5);
    DatabaseFaults::clear(s.t.db());
    // The first dialog is the question whether to save, the second the failure message.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().text, kNotSaved + "disk I/O error");
    QCOMPARE(dialogs.last().title, QString("Not Saved"));
    QVERIFY(s.label(InvoiceEntryControls::status) != QString("Saved"));
    QCOMPARE(snapshot(s.t.db()), before);

    // Saving again stores the invoice once and charges it once.
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    // Still number 1, so the failed attempt did not use one up.
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);
    QCOMPARE(s.t.db().rows("SELECT Invno, CurrAmt FROM AccDet WHERE AccNo = 101"), (Rows{{1, 900.0}}));
    // The balance follows the ledger, which holds this one charge.
    QCOMPARE(s.t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), 900.0);
}

void TstSaveFaults::givesUpWhileAnotherWorkstationSaves()
{
    ScriptedDialogs dialogs;
    Screen s;
    WaitingNotice::install();
    type("101");
    enter();
    line("B2", "2", "", "0");
    const QString before = snapshot(s.t.db());

    auto other = s.t.openSecond();
    QVERIFY(other);
    // Held in an optional so that reset() can end it in the middle of the test. It is not
    // committed, so the company row inserted next disappears with it.
    std::optional<WriteTransaction> saving(std::in_place, *other);
    other->exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Other workstation')");
    // The limit has to leave room for the timer below, which fires after 700 ms; a shorter wait
    // could be over before the notice is looked at.
    s.t.db().setLockWaitLimit(1000);

    // Seen from inside the wait: the window keeps handling its timers and
    // paints the notice.
    QString shown;
    // key() returns only after the save has given up, so the notice can be seen only from a timer
    // that runs during the wait. With the window as context object, the timer is dropped if the
    // window goes first.
    QTimer::singleShot(700, s.w.get(), [&] {
        if (auto *notice = s.w->findChild<QLabel *>(WaitingNotice::kObjectName); notice && notice->isVisible())
            shown = notice->text();
    });
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(shown, QString(WaitingNotice::kText));
    // Once the wait is over, the notice and the busy cursor must both be gone, or the window would
    // still look occupied.
    QVERIFY(!s.w->findChild<QLabel *>(WaitingNotice::kObjectName));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().text, kNotSaved + s.t.db().busyText());
    QCOMPARE(dialogs.last().title, QString("Not Saved"));
    QVERIFY(s.label(InvoiceEntryControls::status) != QString("Saved"));

    saving.reset(); // the other workstation gives up its save
    QCOMPARE(snapshot(s.t.db()), before);
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM AccDet WHERE Invno = 1").toInt(), 1);
}

namespace {
// One workstation saving invoices of one pen for customer 8 until the four
// of them have saved kTotal together.
constexpr int kTotal = 160;

// Checking the total and raising it after the save are separate steps. Four stations that all see
// 159 each finish one more save, so the total can reach 163, and the test compares with the sum of
// saved instead of kTotal. saved and error are to be read only after wait().
class Workstation : public QThread
{
public:
    Workstation(QString file, int id, std::atomic<int> &total)
        : m_file(std::move(file)), m_id(id), m_total(total) {}
    int saved = 0;
    QString error;

protected:
    void run() override
    {
        // Each station opens its own connection on its own thread, so they meet only in the
        // database file.
        Database db;
        if (!db.open(m_file, &error))
            return;
        const QString tag = QStringLiteral("[ TILL-%1 ]").arg(m_id);
        while (m_total.load() < kTotal) {
            InvoiceSaveRequest r;
            r.lines << lineOf("B2", 1, 5, 1);
            r.accNo = 8;
            r.name = tag;
            r.grandTotal = 5;
            r.date = kDay;
            r.workstation = tag;
            r.received = 0.0;
            try {
                InvoiceSaver::save(db, r);
            } catch (const DbError &e) {
                error = e.message();
                return;
            }
            ++saved;
            ++m_total;
        }
    }

private:
    QString m_file;
    int m_id;
    std::atomic<int> &m_total;
};
} // namespace

// The stations hold total by reference, so it must outlive them; the test waits for each thread
// before it reads the results.
void TstSaveFaults::fourWorkstationsTakeTurns()
{
    Shop s;
    std::atomic<int> total{0};
    QList<Workstation *> stations;
    for (int i = 1; i <= 4; ++i)
        stations << new Workstation(s.t.file(), i, total);
    for (Workstation *w : stations)
        w->start();
    for (Workstation *w : stations)
        QVERIFY(w->wait(300000));
    int sum = 0;
    for (Workstation *w : stations) {
        QVERIFY2(w->error.isEmpty(), qPrintable(w->error));
        // A fair share is 40 each; one that waited while the others saved
        // would have next to none.
        QVERIFY2(w->saved >= kTotal / 16, qPrintable(QStringLiteral("only %1 saves").arg(w->saved)));
        sum += w->saved;
    }
    qDeleteAll(stations);
    // There must be as many different numbers and as many ledger rows as the stations counted, so
    // no save was lost and no number was used twice.
    QCOMPARE(s.db().scalar("SELECT COUNT(DISTINCT InvNo) FROM InvPar").toInt(), sum);
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM AccDet WHERE AccNo = 8").toInt(), sum);
    // No workstation saved a long run of invoices while the others waited.
    int longest = 0, run = 0;
    QString previous;
    // Numbers follow the order of saving and Name holds the station's tag, so equal neighbours are
    // saves in a row: A, A, B, A has a longest run of 2. The limit of kTotal / 8 is 20.
    for (const Row &r : s.db().rows("SELECT Name FROM InvPar ORDER BY InvNo")) {
        run = r.at(0).toString() == previous ? run + 1 : 1;
        previous = r.at(0).toString();
        longest = qMax(longest, run);
    }
    QVERIFY2(longest <= kTotal / 8, qPrintable(QStringLiteral("%1 saves in a row").arg(longest)));
}

// The window tests press keys and ask QApplication for its cursor, so this program needs the main
// with widgets, not the guiless one.
CNORDA_TEST_MAIN(TstSaveFaults)
#include "tst_savefaults.moc"
