/*
 * Prints sales and returns on a known previous balance and checks the figure each layout gives as
 * the balance after the invoice. A test saves the invoice in a database of its own, describes the
 * same invoice as an InvoiceToPrint, and hands that to the code under test. Page and thermal
 * layouts run through InvoicePrint::prt() and are read back from the reports LayoutPresenter
 * collects; for the dot matrix, DotInvoice::read() is checked directly. The layouts and the test
 * printer must be in place before anything is printed, which init() sees to.
 */
#include "PageFixture.h"

#include "printing/DotInvoice.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "support/ScriptedDialogs.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// The balance block of a printed invoice says what the customer owes after
// it: a sale adds its total, a return adjusted in the account takes it off,
// a return paid back in cash leaves the previous balance. Every layout that
// prints the block follows that one rule.
class TstReturnBalancePrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageAndThermalLayouts_data();
    void pageAndThermalLayouts();
    void dotMatrix_data();
    void dotMatrix();
    void centsAsTheLedgerHoldsThem_data();
    void centsAsTheLedgerHoldsThem();
    void dotMatrixCents_data();
    void dotMatrixCents();

private:
    std::unique_ptr<TestDb> m_t;
    // Handed to openLayoutShop() and closeLayoutShop(). The tests change Settings::live() and
    // leave this one alone.
    Options m_options;
};

namespace {

// Both returns count as returns; ReturnRefunded is the one that also sets the refunded flag.
enum Kind { Sale, ReturnAdjusted, ReturnRefunded };

// 36 pens at 5.00: 180.00, on a previous balance of 1,435.00, nothing
// received. A sale is invoice 57, the return invoice -1 (its quantity in
// Ret, its net positive, as the return's save stores it).
InvoiceToPrint invoiceOf(const Database &db, int kind)
{
    const bool isReturn = kind != Sale;
    const qint64 no = isReturn ? -1 : 57;
    const double qty = isReturn ? 0 : 36, ret = isReturn ? 36 : 0;
    saveInvoice(db, no, {{1, "B2", "Ball Pen", qty, 0, 5, 0, 0, 0, 180, ret, 0}});
    // The printing tests' customer and day, with this invoice's lines.
    InvoiceToPrint inv = threeLines();
    // Number, balance, received amount, total and both flags are all set here, so no figure of the
    // borrowed invoice can slip into the balance.
    inv.invNo = no;
    inv.prevBalance = 1435;
    inv.received = 0;
    inv.grandTotal = "180.00";
    inv.name = "Ahmad Traders";
    inv.returnInvoice = isReturn;
    inv.refunded = kind == ReturnRefunded;
    // The printed line carries 36 for a return too, although the saved row has it in Ret with a
    // quantity of 0. Only the flags tell the balance which way to go.
    inv.lines = {printLine("B2", "Ball Pen", 36, 0, 5, 0, 0, 6, "")};
    return inv;
}

// Cents the ledger holds: a return of 265.00 + 242.25 + 745.00 = 1,252.25
// adjusted on a balance of 1,500.00 (247.75 after it), or a sale of 840.00
// on a balance of 2,603.05 that an earlier return left (3,443.05 after).
InvoiceToPrint centsInvoiceOf(const Database &db, bool isReturn)
{
    InvoiceToPrint inv = threeLines();
    inv.name = "Ahmad Traders";
    inv.received = 0;
    inv.returnInvoice = isReturn;
    // A return that is adjusted and not refunded, so its total comes off the balance.
    inv.refunded = false;
    if (isReturn) {
        inv.invNo = -4;
        // One piece returned of each item: quantity 0 and Ret 1, with the net equal to the price.
        saveInvoice(db, -4, {{1, "A1", "Soap Bar", 0, 0, 265, 0, 0, 0, 265, 1, 0},
                             {2, "B2", "Ball Pen", 0, 0, 242.25, 0, 0, 0, 242.25, 1, 0},
                             {3, "C3", "Vitamin C Tabs", 0, 0, 745, 0, 0, 0, 745, 1, 0}});
        inv.prevBalance = 1500;
        inv.grandTotal = "1252.25";
        inv.lines = {printLine("A1", "Soap Bar", 1, 0, 265, 0, 0, 6, ""),
                     printLine("B2", "Ball Pen", 1, 0, 242.25, 0, 0, 6, ""),
                     printLine("C3", "Vitamin C Tabs", 1, 0, 745, 0, 0, 6, "")};
    } else {
        inv.invNo = 58;
        // 8 at 105 make the 840.00 that is set as the total below.
        saveInvoice(db, 58, {{1, "B2", "Ball Pen", 8, 0, 105, 0, 0, 0, 840}});
        inv.prevBalance = 2603.05;
        inv.grandTotal = "840.00";
        inv.lines = {printLine("B2", "Ball Pen", 8, 0, 105, 0, 0, 6, "")};
    }
    return inv;
}

// Adds the three kinds for one layout. The values must follow the column order of
// pageAndThermalLayouts_data(): printer, style, item, kind, balance. The item differs because each
// layout draws the balance under its own label.
void addKinds(const char *layout, int printer, int style, const QString &item)
{
    // Worked by hand: 1435 + 180, 1435 - 180, 1435.
    QTest::addRow("%s, sale", layout) << printer << style << item << int(Sale) << "1615.00";
    QTest::addRow("%s, return adjusted in the account", layout) << printer << style << item << int(ReturnAdjusted)
                                                                << "1255.00";
    QTest::addRow("%s, return paid back in cash", layout) << printer << style << item << int(ReturnRefunded)
                                                          << "1435.00";
}

} // namespace

void TstReturnBalancePrint::init()
{
    QVERIFY(openLayoutShop(m_t, m_options));
    // Sends the print straight to the printer, with no preview in between. It is set after
    // openLayoutShop(), which is given the options first.
    Settings::live().options.printDirectly = true;
    PageLayouts::install();
    // With a test printer set, finished reports are collected for testPrints() and can be examined
    // there.
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
}

void TstReturnBalancePrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

// The names count the laser layouts from 1 while the style counts from 0, so "5- Official Memo" is
// choice 4. Thermal styles count from 1 in both.
void TstReturnBalancePrint::pageAndThermalLayouts_data()
{
    QTest::addColumn<int>("printer");   // Options::PrinterKind
    QTest::addColumn<int>("style");     // laser choice (0-based) or thermal style
    QTest::addColumn<QString>("item");  // where the balance after the invoice is drawn
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("balance");
    const int laser = int(Options::PrinterKind::Laser), thermal = int(Options::PrinterKind::Thermal);
    addKinds("1- General", laser, 0, "Label38");
    // "2- Company groups" prints a return on the general layout, as above.
    QTest::newRow("2- Company groups, sale") << laser << 1 << "Label34" << int(Sale) << "1615.00";
    addKinds("3- Batch expiry", laser, 2, "Label38");
    addKinds("5- Official Memo", laser, 4, "Label38");
    addKinds("6- Personal", laser, 5, "Label36");
    addKinds("7- Half page", laser, 6, "Label36");
    addKinds("8- Full Page Short", laser, 7, "Label38");
    // This layout draws the balance in two places, so it gets a second set of rows for the other
    // label.
    addKinds("8- Full Page Short, grand total row", laser, 7, "Label42");
    addKinds("thermal 1", thermal, 1, "Label36");
    addKinds("thermal 2", thermal, 2, "Label36");
    addKinds("thermal 3", thermal, 3, "Label36");
}

void TstReturnBalancePrint::pageAndThermalLayouts()
{
    QFETCH(int, printer);
    QFETCH(int, style);
    QFETCH(QString, item);
    QFETCH(int, kind);
    QFETCH(QString, balance);
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind(printer);
    if (o.printerKind == Options::PrinterKind::Thermal)
        o.thermalStyle = style;
    else
        o.laserStyle = Settings::laserCodeOfChoice(style);
    ScriptedDialogs dialogs;
    const InvoiceToPrint inv = invoiceOf(m_t->db(), kind);
    QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, InvoicePrint::Outcome::LayoutCalled);
    const QList<RenderedReport> printed = LayoutPresenter::testPrints();
    QCOMPARE(printed.size(), 1);
    // Having the right text is not enough: the item must also have been drawn on the page.
    QVERIFY2(drawn(printed.first(), item), qPrintable(item));
    QCOMPARE(printed.first().textOf(item), balance);
}

void TstReturnBalancePrint::dotMatrix_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("digits");
    QTest::newRow("sale") << int(Sale) << "1615";
    QTest::newRow("return adjusted in the account") << int(ReturnAdjusted) << "1255";
    QTest::newRow("return paid back in cash") << int(ReturnRefunded) << "1435";
}

// Reads the invoice with an empty list of rows, as the balance fields do not need the item lines.
// The same balance is held twice, once as bare digits and once with its cents.
void TstReturnBalancePrint::dotMatrix()
{
    QFETCH(int, kind);
    QFETCH(QString, digits);
    const InvoiceToPrint inv = invoiceOf(m_t->db(), kind);
    const DotInvoice d = DotInvoice::read(m_t->db(), inv, {});
    QCOMPARE(d.netBalDigits, digits);
    QCOMPARE(d.netBalWhole, digits + ".00");
    QCOMPARE(d.prevText, QString("1435.00"));
}

void TstReturnBalancePrint::centsAsTheLedgerHoldsThem_data()
{
    QTest::addColumn<int>("printer");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("item"); // the balance after the invoice
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QStringList>("figures"); // on the paper too
    const int laser = int(Options::PrinterKind::Laser), thermal = int(Options::PrinterKind::Thermal);
    // The last value says whether the return's own total, 1252.25, is looked for on that layout as
    // well. The previous balance is looked for on all nine.
    const QList<std::tuple<const char *, int, int, const char *, bool>> layouts = {
        {"1- General", laser, 0, "Label38", true},           {"3- Batch expiry", laser, 2, "Label38", true},
        {"5- Official Memo", laser, 4, "Label38", true},     {"6- Personal", laser, 5, "Label36", false},
        {"7- Half page", laser, 6, "Label36", false},         {"8- Full Page Short", laser, 7, "Label38", false},
        {"thermal 1", thermal, 1, "Label36", true},          {"thermal 2", thermal, 2, "Label36", true},
        {"thermal 3", thermal, 3, "Label36", true}};
    // Two rows for each of the nine layouts: the return first, then the sale that starts from a
    // balance with cents.
    for (const auto &[name, printer, style, item, grand] : layouts) {
        QStringList returnFigures{"1500.00"};
        if (grand)
            returnFigures << "1252.25";
        QTest::addRow("%s, return with cents", name) << printer << style << QString(item) << true << "247.75"
                                                     << returnFigures;
        QTest::addRow("%s, sale after it", name) << printer << style << QString(item) << false << "3443.05"
                                                 << QStringList{"2603.05"};
    }
}

void TstReturnBalancePrint::centsAsTheLedgerHoldsThem()
{
    QFETCH(int, printer);
    QFETCH(int, style);
    QFETCH(QString, item);
    QFETCH(bool, isReturn);
    QFETCH(QString, balance);
    QFETCH(QStringList, figures);
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind(printer);
    if (o.printerKind == Options::PrinterKind::Thermal)
        o.thermalStyle = style;
    else
        o.laserStyle = Settings::laserCodeOfChoice(style);
    ScriptedDialogs dialogs;
    const InvoiceToPrint inv = centsInvoiceOf(m_t->db(), isReturn);
    QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, InvoicePrint::Outcome::LayoutCalled);
    const QList<RenderedReport> printed = LayoutPresenter::testPrints();
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().textOf(item), balance);
    // Gathers every text drawn on every page, trimmed, because the figures are looked for anywhere
    // on the paper and not under a fixed label.
    QStringList shown;
    for (const QList<DrawnItem> &page : printed.first().pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text)
                shown << ReportRenderer::shownText(d).trimmed();
    // contains() on a list compares whole entries, so "1500.00" must stand alone as one text;
    // "1,500.00" would not count. The figures ruled out below are the same amounts rounded to
    // whole units, such as 248.00 for 247.75.
    for (const QString &f : std::as_const(figures))
        QVERIFY2(shown.contains(f), qPrintable(f + " not on the paper: " + shown.join(" ; ")));
    // No whole-unit figure where the ledger holds cents.
    for (const char *whole : {"1252.00", "2603.00", "3443.00", "248.00"})
        QVERIFY2(!shown.contains(whole), whole);
}

void TstReturnBalancePrint::dotMatrixCents_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<QString>("prev");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("net");
    QTest::newRow("return with cents") << true << "1500.00" << "1252.25" << "247.75";
    QTest::newRow("sale after it") << false << "2603.05" << "840.00" << "3443.05";
}

// The dot-matrix side of the same two cases, checked on the values DotInvoice::read() works out
// and not on printed bytes.
void TstReturnBalancePrint::dotMatrixCents()
{
    QFETCH(bool, isReturn);
    QFETCH(QString, prev);
    QFETCH(QString, total);
    QFETCH(QString, net);
    const DotInvoice d = DotInvoice::read(m_t->db(), centsInvoiceOf(m_t->db(), isReturn), {});
    QCOMPARE(d.prevText, prev);
    // The expected total is 1252.25, cents included, whatever the field's name suggests.
    QCOMPARE(d.totalWhole, total);
    QCOMPARE(d.netBalWhole, net);
    // Taking off the last three characters removes the point and the cents: "247.75" becomes
    // "247". The digits are cut and not rounded, or they would read 248.
    QCOMPARE(d.netBalDigits, net.left(net.size() - 3));
}

CNORDA_TEST_MAIN(TstReturnBalancePrint)
#include "tst_returnbalanceprint.moc"
