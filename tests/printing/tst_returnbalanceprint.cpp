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

private:
    std::unique_ptr<TestDb> m_t;
    Options m_options;
};

namespace {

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
    inv.invNo = no;
    inv.prevBalance = 1435;
    inv.received = 0;
    inv.grandTotal = "180.00";
    inv.name = "Ahmad Traders";
    inv.returnInvoice = isReturn;
    inv.refunded = kind == ReturnRefunded;
    inv.lines = {printLine("B2", "Ball Pen", 36, 0, 5, 0, 0, 6, "")};
    return inv;
}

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
    Settings::live().options.printDirectly = true;
    PageLayouts::install();
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
}

void TstReturnBalancePrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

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

CNORDA_TEST_MAIN(TstReturnBalancePrint)
#include "tst_returnbalanceprint.moc"
