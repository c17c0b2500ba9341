// The label print runs: rows of General1 per layout, refusals before any
// row is written, each connection's own rows, captions, and the drawn
// labels of the two-a-row thermal layout.

#include "LabelFixture.h"

#include "barcode/LabelPrint.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/WriteTransaction.h"
#include "platform/Workstation.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using labelfixture::request;
using labelfixture::rowsOf;

// Runs label prints against a fresh test database and checks what each run leaves behind: the rows
// of General1, the refusal message, and the labels drawn from the returned layout and data. A test
// builds a request, sends it through run(), then reads the rows back with rowsOf() or hands the
// Run to ReportRenderer with a fixed date. The caption tests need no run, since they call the
// static caption functions directly. Functions ending in _data supply the table that the test of
// the same name fetches row by row. init() and cleanup() surround each table row, so items added
// by a test are gone before the next row adds them again.
class TstLabelPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowForming_data();
    void rowForming();
    void refusals_data();
    void refusals();
    void eachConnectionKeepsItsRows();
    void captions_data();
    void captions();
    void batchDateCaptions_data();
    void batchDateCaptions();
    void barTextCase_data();
    void barTextCase();
    void nameLine();
    void thermalTwoDump_data();
    void thermalTwoDump();
    void pagesAreTheRowsFilled_data();
    void pagesAreTheRowsFilled();
    void priceNeverCut_data();
    void priceNeverCut();

private:
    LabelPrint::Run run(int across, const LabelPrint::Request &r);

    std::unique_ptr<TestDb> m_t;
};

void TstLabelPrint::init()
{
    // The workstation name ends up in the CompN tag of each label row, so a value left in the
    // environment must be gone before a test prints.
    qunsetenv("CNORDA_WORKSTATION");
    m_t = std::make_unique<TestDb>();
    // A failed check in init() keeps Qt Test from running the test body, so no test works on a
    // database that did not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    Database &db = m_t->db();
    // The first price is the sale price, the second the retail price. The captions expected below,
    // such as "A1  Rs. 12.5", come from the first one.
    labelfixture::addItem(db, "A1", "Soap", 12.5, 15);
    labelfixture::addItem(db, "B2", "Cream", 120, 130);
    labelfixture::addItem(db, "C3", "Paste", 5, 6);
    // Mixed case on purpose: nameLine() expects this name in capitals, which tells it apart from a
    // name taken unchanged from the name box.
    Info::set(db, InfoCells::BusinessName, "City Medical Store");
}

void TstLabelPrint::cleanup()
{
    m_t.reset();
    qunsetenv("CNORDA_WORKSTATION");
}

LabelPrint::Run TstLabelPrint::run(int across, const LabelPrint::Request &r)
{
    // The LabelPrint object ends with this function, so callers render from the returned Run and
    // from the rows left in the database, not from the object.
    const LabelPrint print(m_t->db());
    switch (across) {
    case 1: return print.oneAcross(r);
    case 2: return print.twoAcross(r);
    // With true this is the layout the barTextCase rows call rptTBC3. The one they call rptBC
    // needs false and is therefore called directly in that test.
    case 3: return print.threeAcross(r, true);
    // Any count other than 1, 2 or 3 lands here; the tables below pass 4.
    default: return print.fourAcross(r);
    }
}

void TstLabelPrint::rowForming_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("copies");
    // One entry per row of General1: the row number, a colon, then the filled label positions from
    // the left, parted by bars. Positions left empty at the end of a row are not listed, so
    // "3:*A1*" is a row with its first label alone.
    QTest::addColumn<QStringList>("rows");

    const QString a = "*A1*", b = "*B2*";
    QTest::newRow("5 copies two across: the third row left only")
        << 2 << QStringList{"A1"} << QStringList{"5"}
        << QStringList{"1:" + a + "|" + a, "2:" + a + "|" + a, "3:" + a};
    QStringList thirty;
    // 30 copies at four a row fill 7 rows with 28 labels; the 2 that remain make row 8, added
    // after the loop.
    for (int r = 1; r <= 7; ++r)
        thirty << QString("%1:%2|%2|%2|%2").arg(r).arg(a);
    thirty << QString("8:%1|%1").arg(a);
    QTest::newRow("30 copies four across: 8 rows") << 4 << QStringList{"A1"} << QStringList{"30"} << thirty;
    // Every item starts a row of its own.
    QTest::newRow("two items of 4 three across: 4 rows, none mixed")
        << 3 << QStringList{"A1", "B2"} << QStringList{"4", "4"}
        << QStringList{"1:" + a + "|" + a + "|" + a, "2:" + a, "3:" + b + "|" + b + "|" + b, "4:" + b};
    // The row number goes up before the next item as after a full row, so
    // an item ending on a full row leaves a number out.
    QTest::newRow("an item ending on a full row leaves a number out")
        << 3 << QStringList{"A1", "", "B2"} << QStringList{"3", "9", "1"}
        << QStringList{"1:" + a + "|" + a + "|" + a, "4:" + b};
    // With one label a row there is no full row to close, so no number is skipped: 2 copies of A1
    // take 1 and 2, the blank code takes none despite its 3 copies, and B2 gets 3.
    QTest::newRow("single column numbers the labels straight through")
        << 1 << QStringList{"A1", "", "B2"} << QStringList{"2", "3", "1"} << QStringList{"1:" + a, "2:" + a, "3:" + b};
    // The single column passes over a code it does not find and numbers on from 1 with the next
    // item. The two and four across runs refuse such a code, as refusals() shows.
    QTest::newRow("single column leaves an unknown code out")
        << 1 << QStringList{"ZZ9", "B2"} << QStringList{"2", "2"} << QStringList{"1:" + b, "2:" + b};
    QTest::newRow("empty copies give none") << 2 << QStringList{"A1"} << QStringList{""} << QStringList{};
    QTest::newRow("0 copies give none") << 4 << QStringList{"A1"} << QStringList{"0"} << QStringList{};
    // A box holding blanks alone counts as empty, so its 5 copies neither print nor cause a
    // refusal for an unknown code.
    QTest::newRow("a blank code gives none") << 2 << QStringList{"  "} << QStringList{"5"} << QStringList{};
    QTest::newRow("single column, 0 copies of an unknown code") << 1 << QStringList{"ZZ9"} << QStringList{"0"}
                                                                << QStringList{};
    QTest::newRow("the code box is trimmed") << 2 << QStringList{" B2 "} << QStringList{"1"} << QStringList{"1:" + b};
}

void TstLabelPrint::rowForming()
{
    QFETCH(int, across);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, copies);
    QFETCH(QStringList, rows);

    // The returned Run is not needed here, because the rows stay in General1 after the run and are
    // read from there.
    run(across, request(codes, copies));
    QCOMPARE(rowsOf(m_t->db(), across), rows);
    // Every row carries the workstation tag.
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM General1 WHERE CompN IS NULL OR CompN <> ?",
                              {Workstation::tag()}).toInt(), 0);
}

void TstLabelPrint::refusals_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("retail");
    QTest::addColumn<QString>("message");

    // A1 is valid and comes first, so a run that wrote rows item by item before checking the next
    // code would leave A1 rows behind and fail the comparison in refusals().
    QTest::newRow("unknown code, two across") << 2 << QStringList{"A1", "ZZ9"} << false << "No item has the code ZZ9.";
    // The two blank boxes are passed over without complaint; the third is still checked.
    QTest::newRow("unknown code, four across") << 4 << QStringList{"", "", "ZZ9"} << false
                                               << "No item has the code ZZ9.";
    QTest::newRow("no sale price") << 3 << QStringList{"NOP"} << false << "Item NOP has no sale price.";
    // NOR has a sale price of 9 but no retail price, so it is refused just because retail is set.
    // The message speaks of the sale price in both cases.
    QTest::newRow("no retail price") << 2 << QStringList{"NOR"} << true << "Item NOR has no sale price.";
    // The single column lets unknown codes pass, yet an item that exists without a price stops it
    // like the other layouts.
    QTest::newRow("no sale price, single column") << 1 << QStringList{"A1", "NOP"} << false
                                                  << "Item NOP has no sale price.";
}

void TstLabelPrint::refusals()
{
    QFETCH(int, across);
    QFETCH(QStringList, codes);
    QFETCH(bool, retail);
    QFETCH(QString, message);
    Database &db = m_t->db();
    // NOP lacks the sale price and NOR the retail price, each having 9 for the other, so a run
    // that looked at the wrong price would not refuse.
    labelfixture::addItem(db, "NOP", "No price", QVariant(), 9);
    labelfixture::addItem(db, "NOR", "No retail", 9, QVariant());

    // Two C3 labels are printed first so that there is something to lose. With an empty table a
    // refused run that had already cleared the old rows would go unnoticed.
    run(across, request({"C3"}, {"2"}));
    const QStringList before = rowsOf(db, across);
    QVERIFY(!before.isEmpty());
    // Copies for three boxes cover the longest code list in the table, so a code is never passed
    // over for want of a count.
    LabelPrint::Request r = request(codes, {"2", "2", "2"});
    r.retail = retail;
    try {
        run(across, r);
        // Reached if the run returns normally; a refusal jumps past it to the handler.
        QFAIL("the run went on");
    } catch (const LabelPrint::Refusal &e) {
        QCOMPARE(e.text(), message);
    }
    // Equal rows mean that the refused run neither removed the C3 labels nor added its own.
    QCOMPARE(rowsOf(db, across), before);

    // Without "Print Sale Price" an empty price is no reason to stop.
    if (message.contains("price")) {
        // The same codes now go through, and the changed rows prove that the earlier refusal came
        // from the price alone. Rows about unknown codes skip this part, since their message does
        // not contain "price".
        r.printPrice = false;
        run(across, r);
        QVERIFY(rowsOf(db, across) != before);
    }
}

void TstLabelPrint::eachConnectionKeepsItsRows()
{
    Database &first = m_t->db();
    std::unique_ptr<Database> second = m_t->openSecond();
    QVERIFY(second);

    // Printed before the workstation name is set, so these rows carry the default tag and must
    // survive the other connection's run.
    run(2, request({"A1"}, {"5"}));
    // The other workstation prints while it holds the file's write lock:
    // the label rows need none.
    qputenv("CNORDA_WORKSTATION", "COUNTER2");
    {
        WriteTransaction hold(first);
        // Sets a value to itself: a real write inside the transaction that leaves the data as it
        // was.
        first.exec("UPDATE info SET Vallu2 = Vallu2 WHERE nbr = 4");
        // Limits how long the second connection waits for a lock, so a label run that did need one
        // would fail soon instead of hanging the test.
        second->setLockWaitLimit(200);
        // run() is tied to the first connection, so the second one needs a LabelPrint of its own.
        const LabelPrint other(*second);
        other.twoAcross(request({"B2"}, {"2"}));
        // The commit comes after twoAcross() has returned, which means the whole label run took
        // place while the lock was held.
        hold.commit();
    }
    qunsetenv("CNORDA_WORKSTATION");

    QCOMPARE(rowsOf(first, 2), QStringList({"1:*A1*|*A1*", "2:*A1*|*A1*", "3:*A1*"}));
    QCOMPARE(rowsOf(*second, 2), QStringList({"1:*B2*|*B2*"}));
    // Without a schema name this reads the connection's own table, unlike main.General1 below,
    // which is empty. Two copies at two a row make a single row, so MIN sees all there is.
    QCOMPARE(second->scalar("SELECT MIN(CompN) FROM General1").toString(), QStringLiteral("[ COUNTER2 ]"));
    // The shared table itself holds nobody's labels.
    QCOMPARE(first.scalar("SELECT COUNT(*) FROM main.General1").toInt(), 0);
}

void TstLabelPrint::captions_data()
{
    QTest::addColumn<bool>("product");
    QTest::addColumn<bool>("price");
    QTest::addColumn<bool>("code");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("caption");

    // Product and price are parted by two blanks, and the price is written without padding zeros:
    // 12.5 stays "12.5" here and 120.0 becomes "120" further down.
    QTest::newRow("product and price") << true << true << true << QVariant(12.5) << "A1  Rs. 12.5";
    QTest::newRow("product only") << true << false << true << QVariant(12.5) << "A1";
    QTest::newRow("price only") << false << true << true << QVariant(12.5) << "Rs. 12.5";
    // With both parts off the caption is a single blank, not an empty string.
    QTest::newRow("neither: one blank") << false << false << true << QVariant(12.5) << " ";
    QTest::newRow("name as product") << true << true << false << QVariant(120.0) << "Soap  Rs. 120";
    QTest::newRow("price stored as text") << false << true << true << QVariant("7.25") << "Rs. 7.25";
}

void TstLabelPrint::captions()
{
    QFETCH(bool, product);
    QFETCH(bool, price);
    QFETCH(bool, code);
    QFETCH(QVariant, value);
    QFETCH(QString, caption);
    LabelPrint::Request r;
    r.printProduct = product;
    r.printPrice = price;
    r.productCode = code;
    QCOMPARE(LabelPrint::caption(r, "A1", "Soap", value), caption);
}

void TstLabelPrint::batchDateCaptions_data()
{
    // Counted from 0, while the row names count from 1, so "row 2" passes 1.
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("product");
    QTest::addColumn<bool>("price");
    QTest::addColumn<QStringList>("boxes"); // batch, MFG date, Exp date
    QTest::addColumn<QString>("caption");

    // The blanks around the batch and the expiry date must not reach the caption.
    const QStringList all{" B-77 ", "01/24", " 12/26"};
    // The first row sets its values straight after the colon, "BTN:B-77", while the second and
    // third put a blank there, "BTN: B-77". The expected texts keep this difference.
    QTest::newRow("row 1, everything") << 0 << true << true << all
                                       << "A1\nRs. 12.5, BTN:B-77\nMFG:01/24, EXP:12/26\n";
    QTest::newRow("row 2, everything") << 1 << true << true << all
                                       << "A1\nRs. 12.5, BTN: B-77\nMFG: 01/24, EXP: 12/26\n";
    QTest::newRow("row 3, everything") << 2 << true << true << all
                                       << "A1\nRs. 12.5, BTN: B-77\nMFG: 01/24, EXP: 12/26\n";
    // The comma belongs to the batch part and stays when there is no price before it.
    QTest::newRow("row 1, a batch without a price") << 0 << false << false << QStringList{"B-77", "", ""}
                                                    << ", BTN:B-77\n";
    // A manufacture date of one blank counts as empty, so the second line holds the expiry alone,
    // again with its leading comma.
    QTest::newRow("row 2, expiry without manufacture") << 1 << false << true << QStringList{"", " ", "12/26"}
                                                       << "Rs. 12.5\n, EXP: 12/26\n";
    QTest::newRow("nothing at all: empty") << 0 << false << false << QStringList{"", "", ""} << "";
    QTest::newRow("product alone") << 1 << true << false << QStringList{"", "", ""} << "A1\n";
}

void TstLabelPrint::batchDateCaptions()
{
    QFETCH(int, row);
    QFETCH(bool, product);
    QFETCH(bool, price);
    QFETCH(QStringList, boxes);
    QFETCH(QString, caption);
    LabelPrint::Request r;
    r.printProduct = product;
    r.printPrice = price;
    r.productCode = true;
    r.batchAndDate = true;
    // The first row's boxes are filled too: each row's lines are its own.
    r.rows[0] = {"A1", "1", "X", "Y", "Z"};
    // For row 0 these replace X, Y and Z set above. For the other rows X, Y and Z stay in row 0
    // and must not show up in the caption.
    r.rows[row].batch = boxes.at(0);
    r.rows[row].mfgDate = boxes.at(1);
    r.rows[row].expDate = boxes.at(2);
    QCOMPARE(LabelPrint::batchDateCaption(r, row, "A1", "Soap", 12.5), caption);
}

void TstLabelPrint::barTextCase_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<bool>("page");
    QTest::addColumn<QString>("bar");

    QTest::newRow("rptBCThermal as stored") << 1 << false << "*a9*";
    QTest::newRow("rptTBC2 in capitals") << 2 << false << "*A9*";
    QTest::newRow("rptTBC3 in capitals") << 3 << false << "*A9*";
    QTest::newRow("rptBC in capitals") << 3 << true << "*A9*";
    QTest::newRow("rptBarcode as stored") << 4 << false << "*a9*";
}

void TstLabelPrint::barTextCase()
{
    QFETCH(int, across);
    QFETCH(bool, page);
    QFETCH(QString, bar);
    // The item gets its price from the helper's default, which the caption checked below shows to
    // be 12.5.
    labelfixture::addItem(m_t->db(), "a9", "Lower");
    // The code box's case does not matter: the item's stored code prints.
    const LabelPrint::Request r = request({"A9"}, {"1"});
    const LabelPrint::Run out = page ? LabelPrint(m_t->db()).threeAcross(r, false) : run(across, r);
    const RenderedReport rendered = ReportRenderer::render(out.layout, out.data, QDate(2024, 3, 1));
    QCOMPARE(rendered.textOf("Text1"), bar);
    // The caption keeps the stored small letter in every layout of the table, even where the bar
    // text is in capitals.
    QCOMPARE(rendered.textOf("Text2"), QStringLiteral("a9  Rs. 12.5"));
}

void TstLabelPrint::nameLine()
{
    // The box's text at print time, trimmed; blank: the settings' name in
    // capitals. The single column always has the settings' name.
    const auto nameOf = [this](int across, const LabelPrint::Request &r, const char *label) {
        const LabelPrint::Run out = run(across, r);
        return ReportRenderer::render(out.layout, out.data, QDate(2024, 3, 1)).textOf(label);
    };
    LabelPrint::Request r = request({"A1"}, {"1"});
    r.printName = true;
    r.nameBox = "  Shop on the Mall ";
    QCOMPARE(nameOf(4, r, "LbName1"), QStringLiteral("Shop on the Mall"));
    // The request still holds the shop name in its box; the single column does not use it.
    QCOMPARE(nameOf(1, r, "LbName"), QStringLiteral("CITY MEDICAL STORE"));
    r.nameBox = "   ";
    QCOMPARE(nameOf(2, r, "LbName2"), QStringLiteral("CITY MEDICAL STORE"));
}

void TstLabelPrint::thermalTwoDump_data()
{
    QTest::addColumn<bool>("printName");
    QTest::addColumn<QStringList>("dump");

    // Three labels: a full row, then a row with its left label only; the
    // thermal layout previews one row of labels a page.
    const QString cap = "A1  Rs. 12.5";
    // Each entry reads page, section, item, left and top in twips, then the text. The right label
    // lies 2232 twips from the left one. On page 2 its Text3 and Text4 are still drawn, but empty,
    // so those entries end in a blank.
    const QStringList labels{"1 Detail Text1 0,252 *A1*",       "1 Detail Text2 0,684 " + cap,
                             "1 Detail Text3 2232,252 *A1*",    "1 Detail Text4 2232,684 " + cap,
                             "2 Detail Text1 0,252 *A1*",       "2 Detail Text2 0,684 " + cap,
                             "2 Detail Text3 2232,252 ",        "2 Detail Text4 2232,684 "};
    QTest::newRow("name unchecked: no name labels") << false << labels;
    QStringList named;
    for (int page = 1; page <= 2; ++page) {
        // Page 1 takes labels 0 to 3 and page 2 labels 4 to 7. Each name goes before the bar and
        // caption of its label, and page 2 has LbName2 although its right label is empty.
        named << QString("%1 Detail LbName1 0,0 MALL STORE").arg(page) << labels.at((page - 1) * 4)
              << labels.at((page - 1) * 4 + 1) << QString("%1 Detail LbName2 2232,0 MALL STORE").arg(page)
              << labels.at((page - 1) * 4 + 2) << labels.at((page - 1) * 4 + 3);
    }
    QTest::newRow("name checked") << true << named;
}

void TstLabelPrint::thermalTwoDump()
{
    QFETCH(bool, printName);
    QFETCH(QStringList, dump);
    LabelPrint::Request r = request({"A1"}, {"3"});
    r.printName = printName;
    // Filled in both cases, so the row without names shows that printName decides, not the text in
    // the box.
    r.nameBox = "MALL STORE";
    const LabelPrint::Run out = run(2, r);
    QCOMPARE(out.layout.name, QStringLiteral("rptTBC2"));
    QCOMPARE(out.layout.title, QStringLiteral("Barcode"));
    const RenderedReport rendered = ReportRenderer::render(out.layout, out.data, QDate(2024, 3, 1));
    QCOMPARE(rendered.dump(), dump);
    // The bar fields keep the layout's size: 2130 by 480 twips.
    for (const DrawnItem &d : rendered.itemsNamed("Text3"))
        QCOMPARE(d.rect.size(), QSize(2130, 480));
}

void TstLabelPrint::pagesAreTheRowsFilled_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<bool>("batchAndDate");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("grows");  // the caption takes more than its line
    QTest::addColumn<int>("pages");   // one row of labels a page
    QTest::newRow("two a row, one line, 3 copies") << 2 << false << "A1" << 3 << false << 2;
    QTest::newRow("two a row, batch and date, 3 copies") << 2 << true << "A1" << 3 << true << 2;
    QTest::newRow("two a row, batch and date, 4 copies") << 2 << true << "A1" << 4 << true << 2;
    QTest::newRow("two a row, batch and date, 1 copy") << 2 << true << "A1" << 1 << true << 1;
    QTest::newRow("three a row, long name, 3 copies") << 3 << false << "L9" << 3 << true << 1;
    // 7 copies at three a row fill two rows and start a third, hence 3 pages.
    QTest::newRow("three a row, long name, 7 copies") << 3 << false << "L9" << 7 << true << 3;
}

void TstLabelPrint::pagesAreTheRowsFilled()
{
    // A caption that grows to a second line makes its row taller than the
    // label; the run still feeds exactly the rows it fills, no blank label
    // after the last.
    QFETCH(int, across);
    QFETCH(bool, batchAndDate);
    QFETCH(QString, code);
    QFETCH(int, copies);
    QFETCH(bool, grows);
    QFETCH(int, pages);
    labelfixture::addItem(m_t->db(), "L9", "Paracetamol Suspension Strawberry Flavour 120 ml Bottle");
    LabelPrint::Request r = request({code}, {QString::number(copies)});
    // The short code is printed unless the row wants a long name to make the caption grow. With
    // batch and date the extra lines already do that, so the code stays.
    r.productCode = !grows || batchAndDate;
    r.batchAndDate = batchAndDate;
    // Filled for every table row; without batchAndDate they must not make the caption grow.
    r.rows[0].batch = "B1";
    r.rows[0].mfgDate = "01/2024";
    r.rows[0].expDate = "12/2025";
    const LabelPrint::Run out = run(across, r);
    QCOMPARE(rowsOf(m_t->db(), across).size(), pages);
    const RenderedReport rendered = ReportRenderer::render(out.layout, out.data, QDate(2024, 3, 1));
    const QString caption = QStringLiteral("Text2");
    const int declared = out.layout.item(caption)->height;
    // The drawn caption is compared with the height the layout declares, which confirms that the
    // case really covers a grown row, or really does not.
    QCOMPARE(rendered.itemsNamed(caption).value(0).rect.height() > declared, grows);
    QCOMPARE(rendered.pageCount(), pages);
    for (int page = 1; page <= pages; ++page) {
        // A page could exist and still be blank, so the bar items that carry text are counted; the
        // empty right half of a last row does not count.
        int bars = 0;
        for (const DrawnItem &d : rendered.pages.at(page - 1))
            bars += d.kind == DrawnItem::Kind::Bars && !d.text.isEmpty();
        QVERIFY2(bars > 0, qPrintable(QStringLiteral("page %1 has no label").arg(page)));
    }
}

void TstLabelPrint::priceNeverCut_data()
{
    QTest::addColumn<int>("across");
    QTest::addColumn<bool>("withPrice");
    for (int across = 1; across <= 4; ++across) {
        QTest::addRow("%d a row, with the price", across) << across << true;
        QTest::addRow("%d a row, name only", across) << across << false;
    }
}

// A long name with the price: the price prints whole, the caption
// condensed inside its box where it is too long; a caption without a
// price is a text, cut at a whole letter.
void TstLabelPrint::priceNeverCut()
{
    QFETCH(int, across);
    QFETCH(bool, withPrice);
    // The high price makes the caption as long as the case needs: 55 characters of name with "
    // Rs. 99999.99" after it.
    labelfixture::addItem(m_t->db(), "L9", "Paracetamol Suspension Strawberry Flavour 120 ml Bottle", 99999.99);
    LabelPrint::Request r = request({"L9"}, {"1"});
    r.productCode = false;
    r.printPrice = withPrice;
    const LabelPrint::Run out = run(across, r);
    const RenderedReport rendered = ReportRenderer::render(out.layout, out.data, QDate(2024, 3, 1));
    const QString expected = QStringLiteral("Paracetamol Suspension Strawberry Flavour 120 ml Bottle")
                             + (withPrice ? QStringLiteral("  Rs. 99999.99") : QString());
    int captions = 0;
    for (const DrawnItem &d : rendered.pages.first()) {
        // The drawn item keeps the full caption in its text even when less is shown, so it can be
        // found by the whole string; shownText() then tells what is visible.
        if (d.kind != DrawnItem::Kind::Text || d.text != expected)
            continue;
        ++captions;
        const QString shown = ReportRenderer::shownText(d);
        if (withPrice)
            QCOMPARE(shown, expected);
        else
            QVERIFY(expected.startsWith(shown));
        // A wrapped caption may use several lines, so its width is checked just for single-line
        // items, with one unit of slack for rounding.
        if (!d.wrap)
            QVERIFY2(ReportRenderer::textExtent(d).width() <= d.rect.width() + 1, qPrintable(shown));
    }
    // Without this the test would pass if no item matched and the loop checked nothing.
    QVERIFY(captions > 0);
}

CNORDA_TEST_MAIN(TstLabelPrint)
#include "tst_labelprint.moc"
