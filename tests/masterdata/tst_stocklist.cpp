/*
 * Runs the stock list against a freshly seeded database: its filters and total, cell edits,
 * deletion, and the listings and reports printed from it. init() builds a new TestDb before each
 * test function and each data row and cleanup() drops it, so the tests share no rows. Except for
 * the dot matrix listings, which bring their own rows, the expected figures come from the same
 * four items, A1, A2, B1 and Z9, so a change to the seed or to init() moves many of them at once.
 * ScriptedDialogs records the messages shown and supplies the answers to questions.
 */
#include "ItemFixture.h"

#include "masterdata/StockList.h"
#include "masterdata/StockListModel.h"
#include "masterdata/StockListPrint.h"
#include "masterdata/StockReportLayouts.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "reports/ReportBinding.h"
#include "support/TestDb.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <thread>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {
// The filter takes a company as one text: a name, spaces, then the number that the items hold in
// Cmp. Items listed under this one show 1 in that cell.
const QString kAlpha = QStringLiteral("Alpha Pharma      1");
const QString kGamma = QStringLiteral("Gamma Empty      3");
} // namespace

class TstStockList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void filtersAndTotal_data();
    void filtersAndTotal();
    void companyCellIsChecked();
    void cellEditMarksTheItem();
    void quantityColumnsAreNotEditable();
    void deleteRefusedByTheFirstTableThatRefers_data();
    void deleteRefusedByTheFirstTableThatRefers();
    void deleteAsksFirst();
    void deleteChecksAgainInsideItsWriteTransaction();

    void printPath_data();
    void printPath();
    void dotMatrixListingBytes();
    void dotMatrixListingOfAnEmptyList();
    void portWritesToItsTarget();
    void stockRepRowsAndTotals();
    void stockRepThRowsAndTotals();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstStockList::init()
{
    m_t = std::make_unique<TestDb>();
    // When this check fails inside init(), Qt Test skips the test function, so no test goes on
    // with a database that did not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The seed has to come first, because the update below changes a row that it inserts.
    itemfixture::seed(db());
    // Units in hand: A1 -1 (sold ahead of the count), A2 4, B1 10, Z9 1.
    db().exec("UPDATE Stock SET Stock = -1, Bonus = 0 WHERE Itemcode = 'A1'");
}

// Codes are expected in name order: Brufen 400 (B1), Panadol Orphan (Z9), Panadol Syrup (A2),
// Panadol Tab (A1). A company of one blank lists the items of every company.
void TstStockList::filtersAndTotal_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("maxQty");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("total");
    // Cost = units x (Perpr + Stax): A1 -1 x 11, A2 4 x 35, B1 10 x 22, Z9 1 x 1.
    QTest::newRow("all, by name") << " " << "" << "100000" << QStringList{"B1", "Z9", "A2", "A1"} << "350.00";
    QTest::newRow("company 1") << kAlpha << "" << "100000" << QStringList{"A2", "A1"} << "129.00";
    QTest::newRow("company without items") << kGamma << "" << "100000" << QStringList{} << "0.00";
    // The prefix matches without regard to case, and the total covers only the listed rows: 1 +
    // 140 - 11 = 130.00.
    QTest::newRow("name prefix") << " " << "panadol" << "100000" << QStringList{"Z9", "A2", "A1"} << "130.00";
    QTest::newRow("name and company") << kAlpha << "Panadol T" << "100000" << QStringList{"A1"} << "-11.00";
    // The limit is inclusive: A2 with exactly 4 units stays, B1 with 10 goes.
    QTest::newRow("max qty 4") << " " << "" << "4" << QStringList{"Z9", "A2", "A1"} << "130.00";
    QTest::newRow("max qty 0: none or negative") << " " << "" << "0" << QStringList{"A1"} << "-11.00";
    QTest::newRow("max qty blank reads 0") << " " << "" << "" << QStringList{"A1"} << "-11.00";
    // A typed % has to match itself. Taken as a LIKE wildcard it would list all four items.
    QTest::newRow("wildcards are plain") << " " << "%" << "100000" << QStringList{} << "0.00";
}

void TstStockList::filtersAndTotal()
{
    QFETCH(QString, company);
    QFETCH(QString, name);
    QFETCH(QString, maxQty);
    QFETCH(QStringList, codes);
    QFETCH(QString, total);
    StockListModel model(db());
    model.refresh({company, name, maxQty});
    QStringList got;
    for (int r = 0; r < model.rowCount(); ++r)
        got << model.codeAt(r);
    QCOMPARE(got, codes);
    QCOMPARE(model.total(), total);
    QCOMPARE(StockList::totalLabel(model.total()), "Toatl Cost : " + total);
}

// A company number is looked up before it is stored. The unknown 7 leaves the cell, the row and
// its Track value as they were; the accepted 2 changes Cmp and turns Track from 0 to 1.
void TstStockList::companyCellIsChecked()
{
    ScriptedDialogs dialogs;
    StockListModel model(db());
    model.refresh({kAlpha, "", "100000"});
    model.setEditing(true);
    // Row 1, since Panadol Syrup (A2) sorts ahead of Panadol Tab (A1).
    const QModelIndex cmp = model.index(1, StockList::Cmp); // A1
    QCOMPARE(model.codeAt(1), QString("A1"));

    QVERIFY(!model.setData(cmp, "7"));
    QCOMPARE(dialogs.last().text, QString("Company code : 7 does not exist."));
    QCOMPARE(dialogs.last().title, QString("Company"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(model.data(cmp).toString(), QString("1"));
    QCOMPARE(db().scalar("SELECT Cmp || '/' || Track FROM Stock WHERE Itemcode = 'A1'").toString(), QString("1/0"));

    // Without this the notice about company 7 would still be on record and the check for no
    // dialogs below would fail.
    dialogs.clear();
    QVERIFY(model.setData(cmp, "2"));
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(model.data(cmp).toString(), QString("2"));
    QCOMPARE(db().scalar("SELECT Cmp || '/' || Track FROM Stock WHERE Itemcode = 'A1'").toString(), QString("2/1"));
}

// An accepted edit goes straight to the Stock row, with no separate save, and leaves Track at 1.
// The refused edits here make setData() return false without a dialog, unlike an unknown company
// number.
void TstStockList::cellEditMarksTheItem()
{
    ScriptedDialogs dialogs;
    StockListModel model(db());
    model.refresh({" ", "Brufen", "100000"});
    QVERIFY(!(model.flags(model.index(0, StockList::Retail)) & Qt::ItemIsEditable)); // editing is off
    // setData() has to refuse by itself as well, because code can call it without asking flags()
    // first.
    QVERIFY(!model.setData(model.index(0, StockList::Retail), "31"));

    model.setEditing(true);
    QVERIFY(model.setData(model.index(0, StockList::Retail), "31.5"));
    QVERIFY(model.setData(model.index(0, StockList::Grop), "K"));
    // Emptied text is stored as NULL, not as 0; the query below shows it as 1 in its IS NULL
    // column.
    QVERIFY(model.setData(model.index(0, StockList::MinQty), ""));
    // A number column keeps its number; refused characters never arrive.
    QVERIFY(!model.setData(model.index(0, StockList::Perpr), "abc"));
    // The apostrophe gets the whole text refused, not just the one character, so the name stays
    // Brufen 400.
    QVERIFY(!model.setData(model.index(0, StockList::Name), "Bru'fen"));
    const Rows s = db().rows("SELECT Retail, Grop, MinQty IS NULL, Perpr, ItemName, Track FROM Stock "
                             "WHERE Itemcode = 'B1'");
    QCOMPARE(s.first(), Row({31.5, "K", 1, 20.0, "Brufen 400", 1}));
    QVERIFY(dialogs.shown().isEmpty());
}

// Code, Qty and Bonus stay closed even with editing on, while Name in the same row is open, so the
// lock goes by column. Row 0 is B1, first by name; the final query shows that the refused writes
// changed neither its 7 + 3 units nor its Track.
void TstStockList::quantityColumnsAreNotEditable()
{
    StockListModel model(db());
    model.refresh({" ", "", "100000"});
    model.setEditing(true);
    for (int field : {int(StockList::Code), int(StockList::Qty), int(StockList::Bonus)}) {
        QVERIFY(!(model.flags(model.index(0, field)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, field), "5"));
    }
    QVERIFY(model.flags(model.index(0, StockList::Name)) & Qt::ItemIsEditable);
    QCOMPARE(db().scalar("SELECT Stock || '/' || Bonus || '/' || Track FROM Stock WHERE Itemcode = 'B1'").toString(),
             QString("7.0/3.0/0"));
}

// Each row lists the tables that still refer to A1, and the message has to name the first of them
// in checking order: Invoice, StCard, Batch, then the rest. StCard is reported to the user as
// Purchase. Return, StockReturn and SaleTrack share one text, so these cases do not fix the order
// among those three.
void TstStockList::deleteRefusedByTheFirstTableThatRefers_data()
{
    QTest::addColumn<QStringList>("keep");
    QTest::addColumn<QString>("text");
    const QString ret = "Some records are attached to this item in Return. Cannot delete it.";
    QTest::newRow("Invoice first") << QStringList{"Invoice", "StCard", "Batch", "Return", "StockReturn", "SaleTrack"}
                                   << "Some records are attached to this item in Invoice. Cannot delete it.";
    QTest::newRow("StCard") << QStringList{"StCard", "Batch", "SaleTrack"}
                            << "Some records are attached to this item in Purchase. Cannot delete it.";
    QTest::newRow("Batch") << QStringList{"Batch", "Return"}
                           << "Some records are attached to this item in Batch. Cannot delete it.";
    QTest::newRow("Return") << QStringList{"Return"} << ret;
    QTest::newRow("StockReturn") << QStringList{"StockReturn"} << ret;
    QTest::newRow("SaleTrack only") << QStringList{"SaleTrack"} << ret;
}

// The loop only takes rows away, so the seed must hold an A1 row in each of the six tables. A
// refusal comes instead of the question: exactly one dialog appears, the critical notice, and the
// user is not asked about a deletion that cannot happen.
void TstStockList::deleteRefusedByTheFirstTableThatRefers()
{
    QFETCH(QStringList, keep);
    QFETCH(QString, text);
    // A1's rows stay only in the tables named.
    for (const char *table : {"Invoice", "StCard", "Batch", "Return", "StockReturn", "SaleTrack"}) {
        if (!keep.contains(QString::fromLatin1(table)))
            db().exec(QString("DELETE FROM [%1] WHERE Itemcode = 'A1'").arg(table));
    }
    ScriptedDialogs dialogs;
    StockListModel model(db());
    // Company and name together leave A1 as the only row, so row 0 is the item whose references
    // were trimmed above.
    model.refresh({kAlpha, "Panadol Tab", "100000"});
    model.setEditing(true);
    QVERIFY(!model.removeRow(0));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'A1'").toInt(), 1);
}

// No is the preselected answer, and declining keeps the Stock row. Accepting removes the item from
// both the table and the model, and A1 moves up from row 1 to row 0 without another refresh().
void TstStockList::deleteAsksFirst()
{
    ScriptedDialogs dialogs;
    StockListModel model(db());
    model.refresh({kAlpha, "", "100000"});
    QCOMPARE(model.codeAt(0), QString("A2"));
    // The answer has to be set before removeRow(), which asks its question inside the call.
    dialogs.answer(false);
    QVERIFY(!model.removeRow(0));
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(dialogs.last().text, QString("Do you want to delete?"));
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(dialogs.last().defaultYes, false);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'A2'").toInt(), 1);

    dialogs.answer(true);
    QVERIFY(model.removeRow(0));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.codeAt(0), QString("A1"));
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'A2'").toInt(), 0);
}

void TstStockList::deleteChecksAgainInsideItsWriteTransaction()
{
    // A2 may go when the question is asked; meanwhile another workstation
    // books a batch of it and commits while this one waits for the write
    // lock. The deletion must see that row and refuse.
    StockList list(db());
    QVERIFY(!list.deleteRefusal("A2"));
    QSemaphore locked;
    bool otherCommitted = false;
    // The other workstation needs its own connection as well as its own thread, or there would be
    // no second writer to wait for. The file path is fetched here, before the thread starts, and
    // captured by value.
    std::thread other([&, file = m_t->file()] {
        Database w;
        try {
            if (w.open(file)) {
                // BEGIN IMMEDIATE takes SQLite's write lock at once. The semaphore is released
                // only after the insert, so deleteItem() starts while the new batch exists but is
                // not yet committed.
                w.exec("BEGIN IMMEDIATE");
                w.exec("INSERT INTO Batch (Itemcode, Batch, BSNo, Qty, ItemName) VALUES ('A2', 'Y1', 2, 1, 'x')");
                locked.release();
                // Holds the lock long enough for deleteItem() to run into it. The deletion has to
                // wait this out; if it gave up sooner with a DbError, the test would fail.
                QThread::msleep(300);
                w.exec("COMMIT");
                otherCommitted = true;
                return;
            }
        } catch (const DbError &) {
            // Reported below through otherCommitted.
        }
        // Reached when opening or writing failed. Without this release the main thread would wait
        // in acquire() forever. The successful path has already released and returned.
        locked.release();
    });
    locked.acquire();
    std::optional<ItemNotice> refusal;
    try {
        refusal = list.deleteItem("A2");
    } catch (const DbError &e) {
        // The join comes before QFAIL, which returns from the function: destroying a std::thread
        // that is still joinable terminates the whole program.
        other.join();
        QFAIL(qPrintable(e.message()));
    }
    // otherCommitted is a plain bool written by the other thread, so it may be read only after
    // this join.
    other.join();
    QVERIFY(otherCommitted);
    QVERIFY(refusal);
    QCOMPARE(refusal->text, QString("Some records are attached to this item in Batch. Cannot delete it."));
    QCOMPARE(refusal->title, QString("Delete"));
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'A2'").toInt(), 1);
}

// The enums travel as int, so they need no metatype declaration. The style matters only for a
// thermal printer: dot matrix with 1 and laser with 2 keep their own paths, and thermal with 0
// falls back to the page path.
void TstStockList::printPath_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("thermalStyle");
    QTest::addColumn<int>("path");
    using P = StockListPrint::Path;
    using K = Options::PrinterKind;
    QTest::newRow("dot matrix") << int(K::DotMatrix) << 1 << int(P::DotMatrix);
    QTest::newRow("laser") << int(K::Laser) << 2 << int(P::Page);
    QTest::newRow("thermal 1") << int(K::Thermal) << 1 << int(P::Thermal);
    QTest::newRow("thermal 3") << int(K::Thermal) << 3 << int(P::Thermal);
    QTest::newRow("thermal without a style") << int(K::Thermal) << 0 << int(P::Page);
}

void TstStockList::printPath()
{
    QFETCH(int, kind);
    QFETCH(int, thermalStyle);
    QFETCH(int, path);
    Options o;
    o.printerKind = Options::PrinterKind(kind);
    o.thermalStyle = thermalStyle;
    QCOMPARE(int(StockListPrint::pathFor(o)), path);
}

void TstStockList::dotMatrixListingBytes()
{
    // Fills only the columns these rows need. Five doubles follow one another, so a swapped pair
    // would still compile: the order is cost, STP, quantity, bonus, tax.
    auto row = [](const QString &code, const QString &name, double cost, double stp, double qty, double bonus,
                  double tax) {
        Row r(StockList::FieldCount);
        r[StockList::Code] = code;
        r[StockList::Name] = name;
        r[StockList::Perpr] = cost;
        r[StockList::STP] = stp;
        r[StockList::Qty] = qty;
        r[StockList::Bonus] = bonus;
        r[StockList::STax] = tax;
        return r;
    };
    const Rows rows = {row("A1", "Panadol Tab", 10, 13, 11, 1, 1),
                       // Fields that run past the next column stop continue on the next line.
                       row("LONGCODE1", "A very long item name that runs past", 2.5, 5, -2, 0, 0.5)};
    // The date is passed in, which keeps the bytes the same on any day. The last argument adds
    // feeds at the end: 1 gives three groups of \n\r\n here, 0 gives two in the empty listing.
    const QByteArray bytes = StockListPrint::dotMatrix(rows, "Alpha Pharma", QDate(2024, 3, 5), 1);
    // QTY is quantity plus bonus, GST is tax x units, and the net amount is (cost + tax) x units.
    // A1: 11 + 1 = 12, 1 x 12 = 12.00, 11 x 12 = 132.00. LONGCODE1: 0.5 x -2 = -1.00, 3 x -2 =
    // -6.00. The negative line lowers the total: 132 - 6 = 126.00. Names are printed in capitals.
    const QByteArray expected =
        "\x0e\r\n"
        "Stock Details                                                 March 05, 2024\r\n"
        "Company Name : Alpha Pharma\r\n"
        "--------------------------------------------------------------------------------\r\n"
        "CODE    QTY      Item Name                  STP       Cost.P    GST   Net Amount\r\n"
        "--------------------------------------------------------------------------------\r\n"
        "A1       12      PANADOL TAB                13.00     10.00    12.00     132.00\r\n"
        "LONGCODE1\r\n"
        "        -2       A VERY LONG ITEM NAME THAT RUNS PAST\r\n"
        "                                             5.00      2.50    -1.00      -6.00\r\n"
        "================================================================================\r\n"
        "TOTAL :\tItems :  2                                                       126.00\r\n"
        "\n\r\n\n\r\n\n\r\n";
    QCOMPARE(bytes, expected);
}

// Without rows the heading date and the total line are still printed, with 0 items and 0.00.
void TstStockList::dotMatrixListingOfAnEmptyList()
{
    const QByteArray bytes = StockListPrint::dotMatrix({}, "All Companies", QDate(2024, 12, 1), 0);
    QVERIFY(bytes.contains("December 01, 2024\r\n"));
    QVERIFY(bytes.endsWith("TOTAL :\tItems :  0                                                         0.00\r\n"
                           "\n\r\n\n\r\n"));
    QCOMPARE(StockListPrint::portName(1), QString("LPT1"));
    QCOMPARE(StockListPrint::portName(2), QString("LPT3"));
}

// The port's target comes from an environment variable that is looked up again for each print, so
// changing it between calls takes effect within the same process.
void TstStockList::portWritesToItsTarget()
{
    // The port is mapped to nothing: the list's own "no port" notice.
    qunsetenv("CNORDA_PORT_LPT3");
    const RawPrintResult unmapped = RawPrinter::print("LPT3", "x");
    QCOMPARE(unmapped.error, RawPrintResult::Error::NoTarget);
    const ItemNotice n = StockListPrint::portFailureNotice(unmapped);
    QCOMPARE(n.text, QString("You do not have Dot Matrix Printer facility in your system. Please try installed printer."));
    QCOMPARE(n.title, QString("No Dot Matrix Printer"));

    const QString file = m_t->home() + "/lpt3.out";
    qputenv("CNORDA_PORT_LPT3", file.toUtf8());
    QVERIFY(RawPrinter::print("LPT3", "one\r\n").ok());
    // The second job has to be appended. A target truncated on opening would hold only "two" when
    // it is read back below.
    QVERIFY(RawPrinter::print("LPT3", "two\r\n").ok());
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("one\r\ntwo\r\n"));
    // A target whose folder is missing is no port either, as before.
    qputenv("CNORDA_PORT_LPT3", (m_t->home() + "/no/such/dir/lpt").toUtf8());
    const RawPrintResult missing = RawPrinter::print("LPT3", "x");
    QVERIFY(!missing.ok());
    QCOMPARE(StockListPrint::portFailureNotice(missing).title, QString("No Dot Matrix Printer"));
    // Any other failure shows its reason with the number 57.
    const ItemNotice other = StockListPrint::portFailureNotice({RawPrintResult::Error::WriteFailed, "Device full"});
    QCOMPARE(other.text, QString("Device full 57"));
    QCOMPARE(other.title, QString("Printer Error"));
    // The environment belongs to the whole process, so the mapping is removed for the tests that
    // follow.
    qunsetenv("CNORDA_PORT_LPT3");
}

void TstStockList::stockRepRowsAndTotals()
{
    ReportLayout l = StockReportLayouts::stockRep();
    // Layout and query go in pairs: pageSql() feeds this layout, thermalSql() the thermal one.
    const ReportData data = ReportBinding::bindRows(l, db(), StockListPrint::pageSql());
    const RenderedReport r = ReportRenderer::render(l, data, QDate(2024, 3, 5));
    // Items with units in hand (all four here) by name; A1 has -1.
    QStringList codes;
    for (const DrawnItem &d : r.itemsNamed("Itemcode"))
        codes << d.text;
    QCOMPARE(codes, QStringList({"B1", "Z9", "A2", "A1"}));
    QCOMPARE(r.textOf("Count1"), QString("4"));
    // Cost total (Stax + Perpr) x units: 220 + 1 + 140 - 11; sale total (Stax + STP) x units: 290 + 1 + 180 - 14.
    QCOMPARE(r.textOf("SumAmount"), QString("350.00"));
    QCOMPARE(r.textOf("SumSaleAmt"), QString("457.00"));
    // SumStock adds Stock without Bonus: 7 + 1 + 4 - 1 = 11, leaving out the 3 bonus units of B1.
    // The amounts do count them, so B1 costs 22 x 10 = 220.
    QCOMPARE(r.textOf("SumStock"), QString("11"));
    QCOMPARE(r.textOf("Cap4"), QString("Perchase Price"));
    QCOMPARE(r.textOf("Label2"), QString("Reporting Date :    05 March 2024"));

    // Leaves B1 and A1. An item with no units drops out of the report, while one with negative
    // units stays.
    db().exec("UPDATE Stock SET Stock = 0, Bonus = 0 WHERE Itemcode IN ('A2', 'Z9')");
    ReportLayout l2 = StockReportLayouts::stockRep();
    const RenderedReport r2 = ReportRenderer::render(l2, ReportBinding::bindRows(l2, db(), StockListPrint::pageSql()),
                                                     QDate(2024, 3, 5));
    QCOMPARE(r2.textOf("Count1"), QString("2"));
}

void TstStockList::stockRepThRowsAndTotals()
{
    ReportLayout l = StockReportLayouts::stockRepTh();
    const ReportData data = ReportBinding::bindRows(l, db(), StockListPrint::thermalSql());
    const RenderedReport r = ReportRenderer::render(l, data, QDate(2024, 3, 5));
    QCOMPARE(r.textOf("Label1"), QString("S T O C K   A M  O UN T   D E T A I  L S"));
    // Every item by code; units are stock + bonus; amounts on stock alone.
    QStringList names;
    for (const DrawnItem &d : r.itemsNamed("ItemName"))
        names << d.text;
    QCOMPARE(names, QStringList({"Panadol Tab", "Panadol Syrup", "Brufen 400", "Panadol Orphan"}));
    // Index 2 is B1, third by code: 7 + 3 = 10 units.
    QCOMPARE(r.itemsNamed("Units").at(2).text, QString("10"));
    QCOMPARE(r.textOf("Count1"), QString("4"));
    // Cost: -10 + 140 + 140 + 1; sale: -12 + 160 + 175 + 1.
    QCOMPARE(r.textOf("SumAmount"), QString("271.00"));
    QCOMPARE(r.textOf("SumSaleAmt"), QString("324.00"));
}

CNORDA_TEST_GUILESS_MAIN(TstStockList)
#include "tst_stocklist.moc"
