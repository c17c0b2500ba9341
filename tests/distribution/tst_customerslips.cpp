// The customer recovery slip panel: the balance summary's text byte for
// byte and its refusals, and the PRS report narrowed to one area.

#include "DistFixture.h"
#include "SummaryFixture.h"

#include "distribution/CustomerSlips.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Checks the balance summary as the exact bytes it prints, its refusals, and the PRS report under
// an area filter, on the invoices 200 to 206 that slipBooks() puts into a new database for each
// test. slipRequest() builds a request from texts, as the panel's boxes would give them, and then
// fixes the day and the blank lines, so that the result does not change with the day of the run.
// The PRS command is shared and outlives the database, so the test that opens it also closes it.
CustomerSlips::Request slipRequest(qint64 first, qint64 last, const QString &area = QString())
{
    CustomerSlips::Request r = CustomerSlips::request(QString::number(first), QString::number(last), area);
    r.today = QDate(2024, 3, 6);
    r.blankLines = 1;
    return r;
}

} // namespace

class TstCustomerSlips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }
    void balanceSummaryText();
    void refusals_data();
    void refusals();
    void areaLine();
    void prsOfOneArea();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstCustomerSlips::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    slipBooks(m_t->db());
}

void TstCustomerSlips::balanceSummaryText()
{
    // South Mart and the pharmacy each have two invoices: their balances
    // print once, on their last invoices, and the total adds the printed
    // balances: 950.60 + 1.40 + 300.00 + 500.00.
    const CustomerSlips::BalanceText t = CustomerSlips::balanceSummary(m_t->db(), slipRequest(201, 206));
    QVERIFY(t.refusal == CustomerSlips::BalanceText::Refusal::None);
    QVERIFY(sameAsGolden(t.bytes, "distribution", "balance-summary.prn"));
}

void TstCustomerSlips::refusals_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QString>("area");
    // The enum travels as an int, and refusals() relies on None being 0.
    QTest::addColumn<int>("refusal");
    using R = CustomerSlips::BalanceText::Refusal;
    QTest::newRow("no invoice") << qint64(300) << qint64(310) << "" << int(R::NoInvoice);
    QTest::newRow("only a counter sale") << qint64(200) << qint64(200) << "" << int(R::NobodyOwes);
    QTest::newRow("no invoice in the area") << qint64(200) << qint64(206) << " 4 " << int(R::NoInvoice);
    // Whoever else owes: the first invoice's customer owes nothing.
    QTest::newRow("counter sale first") << qint64(200) << qint64(202) << "" << int(R::NobodyOwes);
    QTest::newRow("counter sale first, all customers") << qint64(200) << qint64(206) << "" << int(R::NobodyOwes);
    // The last invoice is the same as in the refused row 200 to 202; the start alone differs.
    QTest::newRow("a debtor first") << qint64(201) << qint64(202) << "" << int(R::None);
}

void TstCustomerSlips::refusals()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QString, area);
    QFETCH(int, refusal);
    const CustomerSlips::BalanceText t = CustomerSlips::balanceSummary(m_t->db(), slipRequest(first, last, area));
    QCOMPARE(int(t.refusal), refusal);
    // Text and refusal exclude each other: a refused request gives no bytes at all, and a granted
    // one gives some.
    QCOMPARE(t.bytes.isEmpty(), refusal != 0);
}

void TstCustomerSlips::areaLine()
{
    // Invoice 200, the counter sale, lies in area 1, so with area 2 chosen the first invoice is a
    // later one and the range is not refused as it is in refusals().
    const QByteArray south = CustomerSlips::balanceSummary(m_t->db(), slipRequest(200, 206, "2")).bytes;
    QVERIFY(south.contains("AREAS SELECTED : South\r\n"));
    QVERIFY(south.contains("South Mart"));
    QVERIFY(!south.contains("Abid Stores"));
    const QByteArray all = CustomerSlips::balanceSummary(m_t->db(), slipRequest(201, 206)).bytes;
    QVERIFY(all.contains("Abid Stores"));
    QVERIFY(!all.contains("AREAS SELECTED"));
}

void TstCustomerSlips::prsOfOneArea()
{
    const Database &db = m_t->db();
    db.exec("UPDATE InvPar SET Rec = 50 WHERE InvNo IN (201, 204, 206)");
    ReportCommand &cmd = ReportEnvironment::shared().command("PRS");
    if (cmd.isOpen())
        cmd.close();
    // Set while the command is closed, for the next open to use.
    cmd.setFilter({RowCondition{"Terr", RowCondition::Op::Equal, 1}});
    cmd.open(db, {200, 206});
    // Every invoice of the customers of area 1, received or not.
    const ReportData data = cmd.data();
    QList<int> invoices;
    for (int r = 0; r < data.rows.rows.size(); ++r)
        invoices << data.rows.value(r, "InvNo").toInt();
    QCOMPARE(invoices, QList<int>({200, 202, 204, 205}));
    // Rows 2 and 3 are invoices 204 and 205, and of these 204 alone was given a Rec of 50.
    QCOMPARE(data.rows.value(2, "Rec").toDouble(), 50.0);
    QCOMPARE(data.rows.value(3, "Rec").toDouble(), 0.0);
    cmd.close();
    // Reopened without a new setFilter(), the command gives all seven invoices: the filter does
    // not outlast closing and reopening.
    cmd.open(db, {200, 206});
    QCOMPARE(cmd.data().rows.rows.size(), 7);
    cmd.close();
}

CNORDA_TEST_MAIN(TstCustomerSlips)
#include "tst_customerslips.moc"
