/*
 * Saves invoices in a temporary shop database, prints them through the memo layout and compares
 * the drawn labels and detail lines with fixed expected texts. init() builds the shop, then sets
 * the live options and the clock; cleanup() undoes this after each run, because options, clock,
 * viewer and presenter are shared by the whole process. The first test prints into the report
 * viewer and checks that LastInv stays as it was. The others render what prepareMemo returns,
 * without a viewer window.
 */
#include "PageFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/LayoutPresenter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstMemoPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saleShowsWhatRemainsAfterReturns();
    void returnInvoicePrintsReturnedQuantities();
    void headingRepeatsOnEveryPage();
    void warrantyAndBalance_data();
    void warrantyAndBalance();

private:
    Rows lastInv();
    std::unique_ptr<TestDb> m_t;
    Options m_options;
};

void TstMemoPrint::init()
{
    // Copied before the options below are changed, so that cleanup() has the untouched values to
    // put back.
    m_options = Settings::live().options;
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::Laser;
    o.printSalePointName = true;
    o.warranty = Options::Warranty::Warranty1;
    // Off, so that printInvMemo leaves its report in the viewer, where
    // saleShowsWhatRemainsAfterReturns fetches it by name.
    o.printDirectly = false;
    // Four days after the 5 March that the saved invoice carries, so a memo printing today's date
    // would fail the Label22 check.
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
}

void TstMemoPrint::cleanup()
{
    // Viewer windows and presenter state outlive a test object's members; what one test leaves
    // there would still be found by the next.
    ReportViewer::closeAll();
    LayoutPresenter::clearTesting();
    m_t.reset();
    Settings::live().options = m_options;
    Clock::reset();
}

Rows TstMemoPrint::lastInv()
{
    // SQL promises no row order without ORDER BY, and two readings of the same rows could then
    // compare as different.
    return m_t->db().rows("SELECT CompN, SN, Code, Name, Stock, Net FROM LastInv ORDER BY CompN, SN");
}

void TstMemoPrint::saleShowsWhatRemainsAfterReturns()
{
    // Line 2 went back in full, line 3 in part (its net already lowered).
    saveInvoice(m_t->db(), 70, {{1, "A1", "Soap Bar", 10, 2, 25.5, 5, 0, 2, 242.25},
                                {2, "B2", "Ball Pen", 5, 0, 5, 0, 0, 0, 0, 5, 0},
                                {3, "T1", "Tea Pack", 8, 2, 10, 0, 0, 1, 50, 3, 1},
                                {4, "R1", "Rice Bag", 2, 0, 100, 10, 0, 0.5, 180}});
    // Another workstation's unsaved invoice, and rows an older memo left.
    m_t->db().exec("INSERT INTO LastInv (SN, Code, Name, Stock, Net, CompN) VALUES "
                   "(0, 'A1', 'Soap Bar', 3, 76.5, '[ OTHER ]'), (1, 'Z9', 'Old Memo Line', 1, 1, '')");
    // Read after both inserts, so the comparison covers the other workstation's row and the old
    // memo line too.
    const Rows before = lastInv();

    // The memo takes its steps in memory; no row of the database changes.
    const PrintLayouts::Call call = invoiceCall(70);
    PageLayouts::printInvMemo(m_t->db(), call);
    QCOMPARE(lastInv(), before);
    const RenderedReport r = ReportViewer::shown("rptInv3");
    QCOMPARE(r.title, QString("Invoice"));
    QCOMPARE(detailLines(r), QStringList({"1|10|SOAP BAR|25.50|5.00%|242.25|2.00",
                                          "2|5|TEA PACK|10.00|0.00%|50.00|1.00",
                                          "3|2|RICE BAG|100.00|10.00%|180.00|0.50"}));
    // Items and units count the printed lines; money counts every line.
    QCOMPARE(r.textOf("Label35"), QString("Items : 3"));
    // 10 + 5 + 2 remaining pieces; the bonus pieces are left out.
    QCOMPARE(r.textOf("Label19"), QString("Units :17"));
    QCOMPARE(r.textOf("Label31"), QString("472.00"));   // 472.25
    // Advance tax 2 + 1 + 0.50. Label27 prints it with its fraction, Label43 as a whole unit, and
    // Label44 rounds the full sum 472.25 + 3.50 rather than adding rounded parts.
    QCOMPARE(r.textOf("Label27"), QString("3.50"));
    QCOMPARE(r.textOf("Label43"), QString("4.00"));
    QCOMPARE(r.textOf("Label44"), QString("476.00"));   // 475.75
    QCOMPARE(r.textOf("Label30"), QString("33.00"));    // 12.75 + 20 on the sold quantities
    QCOMPARE(r.textOf("Label18"), QString("S A L E    I N V O I C E"));
    QCOMPARE(r.textOf("Label24"), QString("101,   (CNIC:)"));
    QCOMPARE(r.textOf("Label25"), QString("Ahmad Traders"));
    QCOMPARE(r.textOf("Label28"), QString("0003  Imran Khan"));
    QCOMPARE(r.textOf("Label22"), QString("05- Mar - 2024"));
}

void TstMemoPrint::returnInvoicePrintsReturnedQuantities()
{
    // A return keeps 0 in the sold quantities and has its 5 and 3 in the returned ones, so a memo
    // reading the sale columns would print no pieces.
    saveInvoice(m_t->db(), -4, {{1, "A1", "Soap Bar", 0, 0, 20, 10, 2, 0.9, 99, 5, 1},
                                {2, "B2", "Ball Pen", 0, 0, 5, 0, 0, 0, 15, 3, 0}});
    const RenderedReport r = rendered(PageLayouts::prepareMemo(m_t->db(), invoiceCall(-4, true)));
    QCOMPARE(r.textOf("Label18"), QString("RETURN INVOICE"));
    QCOMPARE(detailLines(r), QStringList({"1|5|SOAP BAR|20.00|10.00%|99.00|0.90", "2|3|BALL PEN|5.00|0.00%|15.00|0.00"}));
    QCOMPARE(r.textOf("Label19"), QString("Units :8"));
    // 20 x 5 x 10%. Counting the returned bonus piece as well would give 12.00.
    QCOMPARE(r.textOf("Label30"), QString("10.00"));
}

void TstMemoPrint::headingRepeatsOnEveryPage()
{
    QList<SavedLine> lines;
    // Enough lines to reach a third page, so the loop over the pages sees a first, a middle and a
    // last one.
    for (int i = 1; i <= 110; ++i)
        lines.append({i, "X", QStringLiteral("Item %1").arg(i), 1, 0, 10, 0, 0, 0, 10});
    saveInvoice(m_t->db(), 80, lines);
    const RenderedReport r = rendered(PageLayouts::prepareMemo(m_t->db(), invoiceCall(80)));
    QCOMPARE(r.pageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        QCOMPARE(r.textOf("Lbcomp", page), QString("VELLORAN TRADERS"));
        QCOMPARE(r.textOf("Label18", page), QString("S A L E    I N V O I C E"));
        QCOMPARE(r.textOf("Label24", page), QString("101,   (CNIC:)"));
        QCOMPARE(r.textOf("Label6", page), QString("80"));
        QCOMPARE(r.textOf("Caption7", page), QString("Net Amount"));
    }
    const QStringList printed = detailLines(r);
    QCOMPARE(printed.size(), 110);
    QVERIFY(printed.last().startsWith("110|1|ITEM 110|"));
    // The totals once, at the end.
    QCOMPARE(r.itemsNamed("Label31").size(), 1);
    QCOMPARE(r.itemsNamed("Label31").first().page, 3);
}

void TstMemoPrint::warrantyAndBalance_data()
{
    QTest::addColumn<int>("warranty");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("Warranty 1: three rows, balance") << int(Options::Warranty::Warranty1) << true
        << QStringList{"Label32=Goods once sold are not taken back. Warranty as given by the maker. "
                       "Keep this invoice for claims.",
                       "Label34=Claims within 7 days.\r\nNo claim on broken seals.", "Label36=100.00",
                       "Label37=30.00", "Label38=120.00"}
        << QStringList{};
    QTest::newRow("Warranty 2: no warranty, no signature") << int(Options::Warranty::Warranty2) << false
        << QStringList{}
        << QStringList{"Label29", "Label32", "Label33", "Label34", "Label36", "Label37", "Label38", "Label39",
                       "Label40", "Label41", "Line2"};
}

void TstMemoPrint::warrantyAndBalance()
{
    QFETCH(int, warranty);
    QFETCH(bool, balance);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    Settings::live().options.warranty = Options::Warranty(warranty);
    saveInvoice(m_t->db(), 57, threeSavedLines());
    PrintLayouts::Call c = invoiceCall(57);
    c.showBalance = balance;
    c.prevBalance = 100;
    // The balance is built from this figure and not from the nets of the saved lines: 100 + 50 -
    // 30 = 120.
    c.docTotal = 50;
    c.received = 30;
    const RenderedReport r = rendered(PageLayouts::prepareMemo(m_t->db(), c));
    for (const QString &t : texts) {
        const QString name = t.section('=', 0, 0);
        QVERIFY2(drawn(r, name), qPrintable(name));
        // section('=', 1) returns everything after the first '=', so an expected text may itself
        // contain that sign.
        QCOMPARE(r.textOf(name), t.section('=', 1));
    }
    for (const QString &name : absent)
        QVERIFY2(!drawn(r, name), qPrintable(name));
}

CNORDA_TEST_MAIN(TstMemoPrint)
#include "tst_memoprint.moc"
