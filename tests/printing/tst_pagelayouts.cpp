/*
 * Checks the general, short and card layouts against saved invoices, returns, purchase cards and a
 * card not yet saved. Most tests go from a saved document through a PrintLayouts::Call and a
 * prepare function to a rendered report, whose items are looked up by name. The last two groups
 * take the full way instead: through InvoicePrint::prt or the print functions to the viewer, the
 * test printer or an error dialog. Each test gets its own database from init(), while the live
 * options and the presenter are process-wide and are handed back in cleanup().
 */
#include "PageFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Prepared = PageLayouts::Prepared;

namespace {
// Passed around as plain int, which lets the data tables hold a layout in an int column without
// registering the enum as a metatype.
enum Layout { General, Short, Card };

// Lets one test body run over several layouts. General has no case of its own and is reached
// through the default, so a value added to Layout needs a case here or it silently tests the
// general layout.
Prepared prepare(int layout, const Database &db, const PrintLayouts::Call &c)
{
    switch (layout) {
    case Short: return PageLayouts::prepareShort(db, c);
    case Card: return PageLayouts::prepareCard(db, c);
    default: return PageLayouts::prepareGeneral(db, c);
    }
}
} // namespace

class TstPageLayouts : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void threeLineSaleInGeneralAndShort();
    void returnInvoiceTakesReturnedQuantities();
    void purchaseReturnOnTheCardLayout();
    void unsavedCardPrintsWhatItsScreenHolds();
    void headerAndFooter_data();
    void headerAndFooter();
    void invoiceWindowShowsOrPrintsDirectly_data();
    void invoiceWindowShowsOrPrintsDirectly();
    void failuresAreReportedAndNothingPrints_data();
    void failuresAreReportedAndNothingPrints();

private:
    std::unique_ptr<TestDb> m_t;
    Options m_options;
};

void TstPageLayouts::init()
{
    // m_options is filled here and given back to closeLayoutShop, so tests may change the live
    // options freely in between.
    QVERIFY(openLayoutShop(m_t, m_options));
}

void TstPageLayouts::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

void TstPageLayouts::threeLineSaleInGeneralAndShort()
{
    // Nets by line: 10 x (25.50 + 1.20) = 267.00; 100 x 5.00 less 10% = 450.00; 3 x 150.00 less 5%
    // plus 3 x 2.50 = 435.00. Bonus pieces carry neither price nor tax.
    saveInvoice(m_t->db(), 57, threeSavedLines());
    const RenderedReport g = rendered(PageLayouts::prepareGeneral(m_t->db(), invoiceCall(57)));
    QCOMPARE(detailLines(g), QStringList({"1|10|2|SOAP BAR|B-01|25.50|1.20|0.00|2.60|267.00",
                                          "2|100|0|BALL PEN||5.00|0.00|10.00|4.50|450.00",
                                          "3|3|1|VITAMIN C TABS||150.00|2.50|5.00|4.40|435.00"}));
    QCOMPARE(g.textOf("Label18"), QString("S A L E    I N V O I C E"));
    // 10 + 2, 100 + 0 and 3 + 1.
    QCOMPARE(g.textOf("Label19"), QString("116"));      // quantity + bonus
    // 10 x 1.20 + 3 x 2.50 = 19.50. Taxing the bonus pieces too would give 24.40.
    QCOMPARE(g.textOf("Label10"), QString("20.00"));    // sales tax 19.50 on the sold quantity
    // 100 x 5 x 10% = 50.00 and 3 x 150 x 5% = 22.50. The half goes up: rounding to the even
    // neighbour would print 72.00.
    QCOMPARE(g.textOf("Label30"), QString("73.00"));    // discount value 72.50
    QCOMPARE(g.textOf("Label31"), QString("1152.00"));
    QCOMPARE(g.textOf("Label43"), QString("12.00"));    // advance tax 11.50
    // The fraction is kept until the end: 1163.50 is rounded once.
    QCOMPARE(g.textOf("Label44"), QString("1164.00"));  // 1152.00 + 11.50 before rounding
    QCOMPARE(g.textOf("Label28"), QString("0003  Imran Khan"));
    QCOMPARE(g.textOf("Label22"), QString("05- Mar - 2024"));
    QCOMPARE(g.textOf("Label23"), QString("10:15:00"));

    // The same invoice as above, so differences between the two sets of totals come from the
    // layout alone.
    const RenderedReport s = rendered(PageLayouts::prepareShort(m_t->db(), invoiceCall(57)));
    // Serial (white), quantity, name, rate, net, advance tax: the other
    // six columns are bound but not printed.
    QCOMPARE(detailLines(s), QStringList({"1|10|SOAP BAR|25.50|267.00|2.60", "2|100|BALL PEN|5.00|450.00|4.50",
                                          "3|3|VITAMIN C TABS|150.00|435.00|4.40"}));
    // White on white paper: the serial is drawn, and so turns up in detailLines, but a reader
    // never sees it.
    QCOMPARE(s.itemsNamed("Field1").first().foreColor, QColor(Qt::white));
    QCOMPARE(s.textOf("Label35"), QString("Items : 3"));
    QCOMPARE(s.textOf("Label10"), QString("20.00"));
    QCOMPARE(s.textOf("Label31"), QString("1152.00"));
    // The report's own sums over the advance tax and GTTL columns.
    QCOMPARE(s.textOf("Label43"), QString("11.50"));
    QCOMPARE(s.textOf("Label44"), QString("1163.50"));
    // The warranty once, after the totals.
    QCOMPARE(s.itemsNamed("Label32").first().band, BandKind::ReportFooter);
    QCOMPARE(s.textOf("Label32"), QString("Goods once sold are not taken back. Warranty as given by the maker. "
                                          "Keep this invoice for claims. E. & O.E."));
}

void TstPageLayouts::returnInvoiceTakesReturnedQuantities()
{
    // The sold and bonus quantities are 0 and the returned ones 5 + 1 and 3 + 0, so figures taken
    // from the sale columns would come out as zero.
    saveInvoice(m_t->db(), -4, {{1, "A1", "Soap Bar", 0, 0, 20, 10, 2, 0.9, 99, 5, 1},
                                {2, "B2", "Ball Pen", 0, 0, 5, 0, 0, 0, 15, 3, 0}});
    for (int layout : {General, Short}) {
        const RenderedReport r = rendered(prepare(layout, m_t->db(), invoiceCall(-4, true)));
        QCOMPARE(r.textOf("Label18"), QString("RETURN INVOICE"));
        QCOMPARE(r.textOf("Label6"), QString("-4"));
        // Sales tax 2 x 5 and discount value 20 x 5 x 10% on the returned quantity.
        QCOMPARE(r.textOf("Label10"), QString("10.00"));
        QCOMPARE(r.textOf("Label30"), QString("10.00"));
        // 99.00 + 15.00, the nets as saved.
        QCOMPARE(r.textOf("Label31"), QString("114.00"));
    }
    const RenderedReport g = rendered(PageLayouts::prepareGeneral(m_t->db(), invoiceCall(-4, true)));
    QCOMPARE(detailLines(g), QStringList({"1|5|1|SOAP BAR||20.00|2.00|10.00|0.90|99.00",
                                          "2|3|0|BALL PEN||5.00|0.00|0.00|0.00|15.00"}));
    // Returned pieces with their bonus: 5 + 1 + 3.
    QCOMPARE(g.textOf("Label19"), QString("9"));
}

void TstPageLayouts::purchaseReturnOnTheCardLayout()
{
    saveCardAndReturn(m_t->db());
    // Card 7 and purchase return 7 both exist after saveCardAndReturn; the second argument of
    // cardCall picks which of them is meant.
    const RenderedReport r = rendered(PageLayouts::prepareCard(m_t->db(), cardCall(7, true)));
    QCOMPARE(r.textOf("Label18"), QString("PURCHASE RETURN"));
    QCOMPARE(r.textOf("Label2"), QString("Code:"));
    QCOMPARE(r.textOf("Label24"), QString("12"));
    QCOMPARE(r.textOf("Label25"), QString("Hilal Foods"));
    // Fields without a value on a card print a single blank, so the comparison is with " " and not
    // with an empty string.
    QCOMPARE(r.textOf("Label26"), QString(" "));
    QCOMPARE(r.textOf("Label1"), QString("Card:"));
    QCOMPARE(r.textOf("Label6"), QString("7"));
    QCOMPARE(r.textOf("Label22"), QString("28- Feb - 2024"));
    QCOMPARE(r.textOf("Label23"), QString("02:05:07 PM"));
    QCOMPARE(r.textOf("Label28"), QString(" "));
    // The return's own lines, not the card's of the same number.
    QCOMPARE(detailLines(r), QStringList({"1|6|1|SOAP BAR|B-01|20.00|1.00|5.00%|120.60|6.00|0.6",
                                          "2|20|0|BALL PEN||4.00|0.50|10.00%|82.25|8.00|1.3"}));
    QCOMPARE(r.textOf("Label35"), QString("Items : 2"));
    // 6 x 1.00 + 20 x 0.50.
    QCOMPARE(r.textOf("Label10"), QString("16.00"));
    QCOMPARE(r.textOf("Label30"), QString("14.00"));
    QCOMPARE(r.textOf("Label31"), QString("203.00"));  // 202.85
    QCOMPARE(r.textOf("Label46"), QString("2.00"));    // 1.85
    // Rounded from 202.85 + 1.85, not added up from the two rounded labels above it.
    QCOMPARE(r.textOf("Label47"), QString("205.00"));  // 204.70
    // Never a warranty on a card, and no balance.
    for (const char *name : {"Label29", "Label32", "Label33", "Label34", "Label36", "Label38", "Label42"})
        QVERIFY2(!drawn(r, name), name);

    // The saved card of that number, in the general layout.
    const RenderedReport card = rendered(PageLayouts::prepareGeneral(m_t->db(), cardCall(7, false)));
    // The same number without the return flag must find the other document: 50 pieces and 5 bonus
    // at 20.00, not the 6 and 20 returned.
    QCOMPARE(card.textOf("Label18"), QString("PURCHASE CARD"));
    QCOMPARE(detailLines(card), QStringList({"1|50|5|SOAP BAR|B-01|20.00|0.00|0.00|0.00|1000.00"}));
    QCOMPARE(card.textOf("Label19"), QString("55"));
}

void TstPageLayouts::unsavedCardPrintsWhatItsScreenHolds()
{
    saveCardAndReturn(m_t->db());
    // What an autosave wrote some seconds ago is not what prints.
    m_t->db().exec("INSERT INTO ChngStock (CompN, SN, Code, Name, Stock, Bon, STP, Net, Party) "
                   "VALUES (?, 0, 'Z9', 'Old Line', 1, 0, 1, 1, 99)",
                   {Workstation::tag()});
    // The last false marks the card as unsaved: its supplier and lines then come from c.asker,
    // filled in below, and not from the tables.
    PrintLayouts::Call c = cardCall(31, false, false);
    c.fromShortForm = true;
    c.asker.supplierCode = "12";
    c.asker.supplierName = "Hilal Foods";
    CardLineToPrint a;
    a.sn = 0;
    a.name = "Soap Bar";
    a.stock = 10;
    a.bon = 1;
    a.tp = 18;
    a.stp = 20;
    a.disc = 10;
    a.stax = 1;
    // 10 x 20.00 less 10% is 180.00, plus 10 x 1.00 of tax.
    a.net = 190;
    a.batch = "B-02";
    // A copy, so whatever is not set again below carries over from the soap: the tax of 1.00 and
    // batch B-02 show up in the second printed line.
    CardLineToPrint b = a;
    b.sn = 1;
    b.name = "Ball Pen";
    b.stock = 4;
    b.bon = 0;
    b.stp = 5;
    b.disc = 0;
    // 4 x 5.00 without discount, plus 4 x 1.00 of tax.
    b.net = 24;
    c.asker.cardLines = {a, b};
    // Both layouts can print an unsaved card and must agree on the header and the totals; the line
    // columns are compared for the card layout only.
    for (int layout : {General, Card}) {
        const RenderedReport r = rendered(prepare(layout, m_t->db(), c));
        QCOMPARE(r.textOf("Label18"), QString("PURCHASE CARD"));
        QCOMPARE(r.textOf("Label24"), QString("12"));
        QCOMPARE(r.textOf("Label25"), QString("Hilal Foods"));
        QCOMPARE(r.textOf("Label6"), QString("31"));
        QCOMPARE(r.textOf("Label22"), QString("09- Mar - 2024"));
        QCOMPARE(r.textOf("Label7"), QString(" "));
        QCOMPARE(r.textOf("Label23"), QString(" "));
        QCOMPARE(r.textOf("Label17"), QString(" "));
        QCOMPARE(r.textOf("Label28"), QString(" "));
        QCOMPARE(r.textOf("Label31"), QString("214.00"));
        // Worked from stp (20), not from tp (18), which would give 18.00.
        QCOMPARE(r.textOf("Label30"), QString("20.00")); // 20 x 10 x 10% on the sale price
        // 10 x 1.00 + 4 x 1.00.
        QCOMPARE(r.textOf("Label10"), QString("14.00"));
    }
    const RenderedReport card = rendered(PageLayouts::prepareCard(m_t->db(), c));
    // The serials print as the screen holds them, starting at 0.
    QCOMPARE(detailLines(card), QStringList({"0|10|1|SOAP BAR|B-02|20.00|1.00|10.00%|190.00|20.00|0.0",
                                             "1|4|0|BALL PEN|B-02|5.00|1.00|0.00%|24.00|0.00|0.0"}));
    QCOMPARE(card.textOf("Label35"), QString("Items : 2"));
}

void TstPageLayouts::headerAndFooter_data()
{
    // Each row changes a few settings and names only the items that these affect. The value types
    // must match the columns exactly, hence the int(...) around the enum values.
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("card");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<int>("warranty");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<QString>("cnic");
    QTest::addColumn<int>("titleTop");       // twips from the top of the report header; -1: not checked
    QTest::addColumn<QStringList>("texts");  // "item=text"
    QTest::addColumn<QStringList>("absent"); // items not drawn
    const int w1 = int(Options::Warranty::Warranty1), w2 = int(Options::Warranty::Warranty2),
              none = int(Options::Warranty::None);
    // Without a balance, its labels and its line are not drawn at all, which the absent list
    // checks.
    QTest::newRow("heading on") << int(General) << false << true << none << false << "" << 1188
                                << QStringList{"Lbcomp=VELLORAN TRADERS", "Lbadd=12 Mall Road, Lahore", "LbTel=042-111-222"}
                                << QStringList{"Label32", "Label36", "Label37", "Label38", "Label39", "Label40",
                                               "Label41", "Line2"};
    // Switching the heading off leaves its three items drawn with empty text, so they belong in
    // texts as "name=" and not in absent. The title moves up by 1188 - 806 = 382 twips, about a
    // quarter of an inch.
    QTest::newRow("heading off raises the title") << int(General) << false << false << none << false << "" << 806
                                                  << QStringList{"Lbcomp=", "Lbadd=", "LbTel="} << QStringList{};
    QTest::newRow("heading off, short") << int(Short) << false << false << none << false << "" << 806
                                        << QStringList{"Lbcomp="} << QStringList{};
    QTest::newRow("heading off, card") << int(Card) << true << false << none << false << "" << 806
                                       << QStringList{"Lbcomp="} << QStringList{};
    // Label42, the grand total before the payment, belongs to the short layout; the general one
    // must not draw it.
    QTest::newRow("balance 100 + 50 - 30") << int(General) << false << true << none << true << "" << -1
                                          << QStringList{"Label36=100.00", "Label37=30.00", "Label38=120.00",
                                                         "Label39=Previous Balance:", "Label41=Net Balance:"}
                                          << QStringList{"Label42"};
    // Label42 is 100 + 50 = 150, and Label38 takes off the 30 received.
    QTest::newRow("balance, short: grand total row") << int(Short) << false << true << none << true << "" << -1
                                                     << QStringList{"Label21=Grand Total :", "Label42=150.00",
                                                                    "Label38=120.00"}
                                                     << QStringList{};
    QTest::newRow("no balance, short") << int(Short) << false << true << none << false << "" << -1 << QStringList{}
                                       << QStringList{"Label21", "Label42", "Label36", "Label38", "Line2"};
    QTest::newRow("no CNIC") << int(General) << false << true << none << false << "" << -1
                             << QStringList{"Label25=Ahmad Traders,   (CNIC:)"} << QStringList{};
    QTest::newRow("with CNIC") << int(Short) << false << true << none << false << "35202-1234567-1" << -1
                               << QStringList{"Label25=Ahmad Traders,   (CNIC:35202-1234567-1)"} << QStringList{};
    // There is no advance tax on this invoice, so the net and the final total round to the same
    // figure.
    QTest::newRow("987.60 prints 988.00") << int(General) << false << true << none << false << "" << -1
                                          << QStringList{"Label31=988.00", "Label44=988.00"} << QStringList{};
    QTest::newRow("Warranty 2 on an invoice") << int(General) << false << true << w2 << false << "" << -1
                                              << QStringList{"Label32=W2 line one W2 line two W2 line three W2 closing text",
                                                             "Label34=W2 note", "Label29=WARRANTY:"}
                                              << QStringList{};
    QTest::newRow("Warranty 2, short") << int(Short) << false << true << w2 << false << "" << -1
                                       << QStringList{"Label34=W2 note"} << QStringList{};
    QTest::newRow("no warranty, short") << int(Short) << false << true << none << false << "" << -1 << QStringList{}
                                        << QStringList{"Label29", "Label32", "Label33", "Label34"};
    // Warranty 1 is switched on here, yet a purchase card prints none, even in the layout that
    // shows it on invoices.
    QTest::newRow("Warranty 1, card in the general layout") << int(General) << true << true << w1 << false << "" << -1
                                                           << QStringList{}
                                                           << QStringList{"Label29", "Label32", "Label33", "Label34"};
}

void TstPageLayouts::headerAndFooter()
{
    QFETCH(int, layout);
    QFETCH(bool, card);
    QFETCH(bool, heading);
    QFETCH(int, warranty);
    QFETCH(bool, balance);
    QFETCH(QString, cnic);
    QFETCH(int, titleTop);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, absent);
    Options &o = Settings::live().options;
    o.printSalePointName = heading;
    o.warranty = Options::Warranty(warranty);
    // Has to reach the customer row before the report is prepared. Rows with an empty CNIC leave
    // the row as seeded and expect "(CNIC:)".
    if (!cnic.isEmpty())
        m_t->db().exec("UPDATE Customer SET CNIC = ? WHERE AccNo = 101", {cnic});
    // 2 x 493.80 = 987.60, the amount behind the rounding row.
    saveInvoice(m_t->db(), 60, {{1, "A1", "Soap Bar", 2, 0, 493.8, 0, 0, 0, 987.6}});
    // Invoice and card are both saved for every row; the card column then decides which one is
    // called up.
    saveCardAndReturn(m_t->db());
    PrintLayouts::Call c = card ? cardCall(7, false) : invoiceCall(60);
    c.showBalance = balance;
    c.prevBalance = 100;
    // Far from the 987.60 of the invoice, so the expected 120.00 shows that the balance uses the
    // caller's total.
    c.docTotal = 50;
    c.received = 30;
    // Kept apart from the rendering because the page margins are needed below to place the title.
    const Prepared p = prepare(layout, m_t->db(), c);
    const RenderedReport r = rendered(p);
    if (titleTop >= 0) {
        const QList<DrawnItem> title = r.itemsNamed("Label18");
        QCOMPARE(title.size(), 1);
        // Drawn positions count from the edge of the paper, while the table counts from the top of
        // the report header, so the top margin is added.
        QCOMPARE(title.first().rect.y(), int(p.layout.page.margins.top()) + titleTop);
    }
    for (const QString &t : texts) {
        const QString name = t.section('=', 0, 0);
        QVERIFY2(drawn(r, name), qPrintable(name));
        QCOMPARE(r.textOf(name), t.section('=', 1));
    }
    for (const QString &name : absent)
        QVERIFY2(!drawn(r, name), qPrintable(name));
}

void TstPageLayouts::invoiceWindowShowsOrPrintsDirectly_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("direct");
    // The choice counts from 0 and the name shown to the user from 1: choice 7 is "8- Full Page
    // Short".
    QTest::newRow("1- General, shown") << 0 << "rptInv2" << false;
    QTest::newRow("1- General, printed directly") << 0 << "rptInv2" << true;
    QTest::newRow("8- Full Page Short, shown") << 7 << "rptInvShort" << false;
    QTest::newRow("8- Full Page Short, printed directly") << 7 << "rptInvShort" << true;
}

void TstPageLayouts::invoiceWindowShowsOrPrintsDirectly()
{
    QFETCH(int, choice);
    QFETCH(QString, layout);
    QFETCH(bool, direct);
    saveInvoice(m_t->db(), 57, threeSavedLines());
    // Needed for the way through InvoicePrint::prt; tests that call PageLayouts themselves do
    // without it.
    PageLayouts::install();
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
    Options &o = Settings::live().options;
    o.laserStyle = Settings::laserCodeOfChoice(choice);
    o.printDirectly = direct;
    InvoiceToPrint inv = threeLines();
    // Differs from the "0003  Imran Khan" that the saved invoice prints when called directly, so
    // Label28 shows that the window's salesman wins.
    inv.salesman = "0007  Window Salesman";
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, InvoicePrint::Outcome::LayoutCalled);
    QVERIFY(dialogs.shown().isEmpty());
    const QList<RenderedReport> printed = LayoutPresenter::testPrints();
    // Exactly one of the two holds: a report on the test printer and no window, or a window and no
    // print.
    QCOMPARE(printed.size(), direct ? 1 : 0);
    // Printed directly, the window closes again.
    QCOMPARE(ReportViewer::isShown(layout), !direct);
    const RenderedReport r = direct ? printed.first() : ReportViewer::shown(layout);
    QCOMPARE(r.title, QString("Invoice"));
    QCOMPARE(r.textOf("Label6"), QString("57"));
    QCOMPARE(r.textOf("Label28"), QString("0007  Window Salesman"));
    QCOMPARE(r.textOf("Label31"), QString("1152.00"));
    // ShowBalance from the window: 1000 + 1152 - 400.
    QCOMPARE(r.textOf("Label38"), QString("1752.00"));
}

void TstPageLayouts::failuresAreReportedAndNothingPrints_data()
{
    QTest::addColumn<int>("layout");
    // The column is qint64, so the rows wrap their numbers in qint64(...); Qt Test does not
    // convert a plain int.
    QTest::addColumn<qint64>("docNo");
    QTest::addColumn<double>("paperWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString fit = "Report size is not fit to print on the page selected in printer driver. "
                        "Needs A4 size portrait page in printer drive.";
    // Widths in twips, 1440 to the inch. Typed as double to match the paperWidth column.
    const double a5 = 8391, a4 = 11906;
    QTest::newRow("A5 paper, general") << int(General) << qint64(57) << a5 << fit << "Printer Page !!";
    QTest::newRow("A5 paper, short") << int(Short) << qint64(57) << a5 << fit << "Printer Page !!";
    QTest::newRow("A5 paper, card") << int(Card) << qint64(7) << a5 << fit << "Printer Page !!";
    QTest::newRow("no such invoice") << int(Short) << qint64(999) << a4 << "There is no saved invoice number 999."
                                     << "Print Error";
    QTest::newRow("no such card") << int(Card) << qint64(999) << a4
                                  << "There is no saved purchase card number 999." << "Print Error";
}

void TstPageLayouts::failuresAreReportedAndNothingPrints()
{
    QFETCH(int, layout);
    QFETCH(qint64, docNo);
    QFETCH(double, paperWidth);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // Both documents exist in every row, so the paper rows can fail only over the paper; number
    // 999 is used by neither.
    saveInvoice(m_t->db(), 57, threeSavedLines());
    saveCardAndReturn(m_t->db());
    // The height is the same in all rows; only the width tells the narrow paper from the wide one.
    LayoutPresenter::setTestPrinter(QSizeF(paperWidth, 11906));
    // With direct printing on, a report that got through would land in testPrints(), which makes
    // the final check meaningful.
    Settings::live().options.printDirectly = true;
    ScriptedDialogs dialogs;
    const PrintLayouts::Call c = layout == Card ? cardCall(docNo, false) : invoiceCall(docNo);
    switch (layout) {
    case General: PageLayouts::printInvGeneral(m_t->db(), c); break;
    case Short: PageLayouts::printInvShort(m_t->db(), c); break;
    default: PageLayouts::printCard(m_t->db(), c); break;
    }
    // One failure, one message: a second dialog on top of the first would fail here.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(LayoutPresenter::testPrints().isEmpty());
}

CNORDA_TEST_MAIN(TstPageLayouts)
#include "tst_pagelayouts.moc"
