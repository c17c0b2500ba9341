/*
 * Saves small invoices and checks the company-wise page print made from them: grouping, numbering,
 * totals, header, warranty text, balance block and number of copies. Each test starts from the
 * shop that init() opens and adds its own invoice before asking for the print. The result is read
 * back as a rendered report, taken from the viewer, from a prepared layout or from the test
 * printer, and compared by item name. Two tests also compare the stored invoice rows before and
 * after, since grouping must not write to them.
 */
#include "PageFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstCompGroupPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void companiesInCodeOrderNumberedDown();
    void goneCompanyPrintsUnderGeneral();
    void headerWarrantyBalanceAndCopies_data();
    void headerWarrantyBalanceAndCopies();

private:
    Rows stored(qint64 invNo);
    std::unique_ptr<TestDb> m_t;
    // Handed to openLayoutShop and closeLayoutShop together with m_t, so both calls must get the
    // same pair.
    Options m_options;
};

void TstCompGroupPrint::init()
{
    QVERIFY(openLayoutShop(m_t, m_options));
    // The shop gets companies 2 and 5 under known names, with a gap between the codes, so group
    // order can be told from plain counting.
    m_t->db().exec("UPDATE Company SET Name = 'Beta Foods' WHERE Sno = 2");
    m_t->db().exec("INSERT INTO Company (Sno, Name) VALUES (5, 'Epsilon Labs')");
}

void TstCompGroupPrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

// Ordered by item code, so two reads of an unchanged invoice compare equal whatever order the
// database returns rows in.
Rows TstCompGroupPrint::stored(qint64 invNo)
{
    return m_t->db().rows("SELECT Nbr, Itemcode, Cmp FROM Invoice WHERE InvNo = ? ORDER BY Itemcode", {invNo});
}

void TstCompGroupPrint::companiesInCodeOrderNumberedDown()
{
    // The lines are saved with companies 5, 2, 5. Printing by company must therefore move the pen
    // to the front and bring soap and tea together.
    SavedLine soap{1, "S1", "Soap", 4, 0, 25, 0, 0, 0, 100};
    soap.cmp = 5;
    SavedLine pen{2, "P1", "Pen", 10, 1, 5, 0, 0, 0, 50};
    pen.cmp = 2;
    // 11 x 100 is 1100.00, 1.5 percent of it is 16.50, which leaves the net 1084.50.
    SavedLine tea{3, "T1", "Tea", 11, 0, 100, 1.5, 0, 0, 1084.5};
    tea.cmp = 5;
    saveInvoice(m_t->db(), 90, {soap, pen, tea});
    const Rows before = stored(90);

    PageLayouts::printInvCompGroups(m_t->db(), invoiceCall(90));
    const RenderedReport r = ReportViewer::shown("InvRepC");
    QCOMPARE(r.title, QString("Company wise Invoice Report"));
    // The first column is the printed number. It runs on through the groups (1 for Beta Foods, 2
    // and 3 for Epsilon Labs) and differs from the saved line numbers.
    QCOMPARE(detailLines(r), QStringList({"1|P1|Pen||10|1|5.00|50.00|0.00|0.00|0.00|50.00",
                                          "2|S1|Soap||4|0|25.00|100.00|0.00|0.00|0.00|100.00",
                                          "3|T1|Tea||11|0|100.00|1100.00|0.00|1.50|16.50|1084.50"}));
    QCOMPARE(r.itemsNamed("Name").size(), 2);
    QCOMPARE(r.itemsNamed("Name").at(0).text, QString("Beta Foods"));
    QCOMPARE(r.itemsNamed("Name").at(1).text, QString("Epsilon Labs"));
    const QList<DrawnItem> totals = r.itemsNamed("GroupNet");
    QCOMPARE(totals.size(), 2);
    QCOMPARE(totals.at(0).text, QString("50.00"));
    // 100.00 for the soap plus 1084.50 for the tea.
    QCOMPARE(totals.at(1).text, QString("1,184.50"));
    // The half goes up; rounding to the even neighbour would give 1,234.
    QCOMPARE(r.textOf("TotalNet"), QString("1,235"));  // 1234.50 in whole units
    QCOMPARE(r.textOf("Label12"), QString(".00"));
    QCOMPARE(r.textOf("TotalDisT"), QString("16.50"));
    QCOMPARE(r.textOf("Label13"), QString("Sale Invoice"));

    // Nothing stored changes: every other print keeps the line order.
    QCOMPARE(stored(90), before);
    const RenderedReport general = rendered(PageLayouts::prepareGeneral(m_t->db(), invoiceCall(90)));
    // Soap was saved first, so the general layout must still begin with it after the company print
    // has run.
    QCOMPARE(general.textOf("Field4"), QString("SOAP"));
}

void TstCompGroupPrint::goneCompanyPrintsUnderGeneral()
{
    SavedLine gone{1, "G1", "Gone Maker Item", 1, 0, 10, 0, 0, 0, 10};
    gone.cmp = 9;
    SavedLine alpha{2, "A1", "Soap Bar", 2, 0, 20, 0, 0, 0, 40};
    SavedLine alsoGone{3, "G2", "Other Gone Item", 3, 0, 10, 0, 0, 0, 30};
    alsoGone.cmp = 8;
    saveInvoice(m_t->db(), 91, {gone, alpha, alsoGone});
    const Rows before = stored(91);

    const RenderedReport r = rendered(PageLayouts::prepareCompGroups(m_t->db(), invoiceCall(91)));
    QCOMPARE(detailLines(r), QStringList({"1|G1|Gone Maker Item||1|0|10.00|10.00|0.00|0.00|0.00|10.00",
                                          "2|G2|Other Gone Item||3|0|10.00|30.00|0.00|0.00|0.00|30.00",
                                          "3|A1|Soap Bar||2|0|20.00|40.00|0.00|0.00|0.00|40.00"}));
    const QList<DrawnItem> codes = r.itemsNamed("cmp");
    QCOMPARE(codes.size(), 2);
    QCOMPARE(codes.at(0).text, QString("0"));
    QCOMPARE(r.itemsNamed("Name").at(0).text, QString("General"));
    // 10.00 and 30.00 from the two different missing companies add up in one group.
    QCOMPARE(r.itemsNamed("GroupNet").at(0).text, QString("40.00"));
    QCOMPARE(codes.at(1).text, QString("1"));
    QCOMPARE(r.itemsNamed("Name").at(1).text, QString("Alpha Pharma"));
    // The stored lines keep their companies.
    QCOMPARE(stored(91), before);
}

void TstCompGroupPrint::headerWarrantyBalanceAndCopies_data()
{
    // Source 0 is the invoice window and 1 the invoice view. Each entry of "texts" is an item name
    // and its expected text joined by "="; "absent" lists items that must not be drawn.
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("balanceTicked");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<int>("warranty");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QString>("row46");     // the signing name, when the database has the row
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("absent");
    const int w1 = int(Options::Warranty::Warranty1), w2 = int(Options::Warranty::Warranty2);
    const QStringList balance{"Label28", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38", "Label39",
                              "LINE9"};
    // The balance block is 100.00 owed before, plus this invoice's 50 makes 150.00, less 30.00
    // received leaves 120.00. Row 46 changes the signature to VELLORAN, while the heading keeps
    // the full business name.
    QTest::newRow("invoice window, balance") << 0 << true << false << w1 << true << "VELLORAN"
        << QStringList{"Label28=100.00", "Label33=30.00", "Label39=150.00", "Label34=120.00",
                       "Label30=Goods once sold are not taken back. Warranty as given by the maker. "
                       "Keep this invoice for claims.",
                       "Label31=Claims within 7 days.\r\nNo claim on broken seals.", "Label32=For VELLORAN",
                       "LbComp=VELLORAN TRADERS", "Label20=05-03-2024", "Label14=57", "Label17=101",
                       "Label18=Ahmad Traders,   (CNIC:)", "Label19=Main Road", "Label22=Lahore",
                       "Label21=3-- Imran Khan"}
        << QStringList{};
    // The balance box is ticked here too, so it is the source that keeps the block off the page.
    // Without row 46 the signature falls back to the business name.
    QTest::newRow("invoice view: never a balance, two copies") << 1 << true << true << w1 << true << ""
                                                               << QStringList{"Label32=For VELLORAN TRADERS"}
                                                               << balance;
    QTest::newRow("balance not ticked, Warranty 2, no heading") << 0 << false << false << w2 << false << ""
        << QStringList{}
        << balance + QStringList{"Label29", "Label30", "Label31", "Label32", "Line1", "LbComp", "LbAdd", "LbTel"};
}

void TstCompGroupPrint::headerWarrantyBalanceAndCopies()
{
    QFETCH(int, source);
    QFETCH(bool, balanceTicked);
    QFETCH(bool, twice);
    QFETCH(int, warranty);
    QFETCH(bool, heading);
    QFETCH(QString, row46);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    Options &o = Settings::live().options;
    o.printPreviousBalance = balanceTicked;
    o.warranty = Options::Warranty(warranty);
    o.printSalePointName = heading;
    // Sends the print to the test printer instead of the viewer; the isShown check below relies on
    // it.
    o.printDirectly = true;
    // An empty cell in the table means that the row is missing, not that it holds an empty name.
    if (!row46.isEmpty())
        m_t->db().exec("INSERT INTO info (nbr, Vallu0) VALUES (46, ?)", {row46});
    saveInvoice(m_t->db(), 57, threeSavedLines());
    // Has to be in place before the print call, as testPrints() is where the pages are picked up
    // afterwards.
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
    PrintLayouts::Call c = invoiceCall(57);
    c.source = source;
    c.printTwice = twice;
    c.prevBalance = 100;
    c.docTotal = 50;
    c.received = 30;
    ScriptedDialogs dialogs;
    PageLayouts::printInvCompGroups(m_t->db(), c);
    QVERIFY(dialogs.shown().isEmpty());
    const QList<RenderedReport> printed = LayoutPresenter::testPrints();
    QCOMPARE(printed.size(), twice ? 2 : 1);
    QVERIFY(!ReportViewer::isShown("InvRepC"));
    const RenderedReport &r = printed.first();
    QCOMPARE(detailLines(r).size(), 3);
    for (const QString &t : texts) {
        // The text is everything after the first "=", so a value may hold further "=" signs.
        const QString name = t.section('=', 0, 0);
        // Tested before the text, so an item that wasn't drawn is reported by its name.
        QVERIFY2(drawn(r, name), qPrintable(name));
        QCOMPARE(r.textOf(name), t.section('=', 1));
    }
    for (const QString &name : absent)
        QVERIFY2(!drawn(r, name), qPrintable(name));
}

CNORDA_TEST_MAIN(TstCompGroupPrint)
#include "tst_compgroupprint.moc"
