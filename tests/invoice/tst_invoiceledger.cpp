/*
 * Clicks the ledger button on a real invoice screen and reads back the report that opens. One test
 * fills the account and name boxes by hand and checks heading, closing balance and row order; the
 * other checks that a thermal printer gets its own form. Options, clock and window count are
 * process-wide, so init() sets them before a Screen is built.
 */
#include "InvoiceScreenFixture.h"

#include "platform/widgets/ReportViewer.h"

#include <QPushButton>

using namespace cnorda;
using namespace cnorda::test;

// The "R" button beside the customer boxes shows the customer's ledger.
class TstInvoiceLedger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ledgerOfTheAccountInTheBox();
    void thermalLedgerOnAThermalPrinter();

private:
    Options m_saved;
};

void TstInvoiceLedger::init()
{
    m_saved = Settings::live().options;
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstInvoiceLedger::cleanup()
{
    // Reports are looked up by name through static calls, so one left open could answer the next
    // test, which checks that AccDetail is not shown.
    ReportViewer::closeAll();
    Settings::live().options = m_saved;
    Clock::reset();
}

void TstInvoiceLedger::ledgerOfTheAccountInTheBox()
{
    Screen s;
    // Row 2 goes in before row 1, so the order 1, 2 below has to come from the report. The
    // balances run 5066.5, then 5066.5 - 500 = 4566.5.
    s.t.db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal) VALUES "
                  "(2, 102, '2024-03-02', 'General Transaction', 0, 500, 0, 4566.5), "
                  "(1, 102, '2024-03-01', 'Invoice No : 9', 5066.5, 0, 5066.5, 5066.5)");
    // The leading digits count, so "102xyz" opens account 102. The name is taken from the box, the
    // address from the account.
    s.w->header()->accNo->setText(QStringLiteral("102xyz"));
    s.w->header()->name->setText(QStringLiteral("Typed Over"));
    QTest::mouseClick(s.w->header()->ledger, Qt::LeftButton);
    QVERIFY(ReportViewer::isShown(QStringLiteral("AccDetail")));
    const RenderedReport r = ReportViewer::shown(QStringLiteral("AccDetail"));
    QCOMPARE(r.textOf("Label11"), QStringLiteral("Name: Typed Over"));
    QCOMPARE(r.textOf("Label15"), QStringLiteral("Address : Main Road Lahore"));
    QCOMPARE(r.textOf("Label12"), QStringLiteral("4566.50"));
    QStringList refs;
    for (const QString &line : r.dump())
        if (line.contains(" Detail Text7 "))
            refs << line.section(' ', -1);
    QCOMPARE(refs, (QStringList{"1", "2"}));
}

void TstInvoiceLedger::thermalLedgerOnAThermalPrinter()
{
    Settings::live().options.printerKind = Options::PrinterKind::Thermal;
    Settings::live().options.thermalStyle = 3;
    Screen s;
    // An empty account box still opens the report.
    s.w->header()->accNo->setText(QString());
    QTest::mouseClick(s.w->header()->ledger, Qt::LeftButton);
    QVERIFY(ReportViewer::isShown(QStringLiteral("AccDetTh")));
    QVERIFY(!ReportViewer::isShown(QStringLiteral("AccDetail")));
}

CNORDA_TEST_MAIN(TstInvoiceLedger)
#include "tst_invoiceledger.moc"
