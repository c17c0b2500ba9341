// One hand-worked book through every total that sums sales or balances,
// on the dot-matrix port and through the page printer ("General Port"),
// each expected figure worked out by hand below. The book holds a return
// invoice, a return taken in the invoice view, a credit invoice, purchase
// returns before and inside the period and one sale above 16,777,216
// (where single precision loses the cents and the units).
//
// Companies 1 Alpha Pharma, 2 Beta Foods; areas 10 Ten, 104 Hills;
// salesman 3 Aslam; period 1 October to 30 November 2024.
//
//   A1 Panadol    company 1, TP 100, STP 120, in hand 100
//   A2 Generator  company 1, TP 18000, STP 18011.79, in hand 0
//   B1 Biscuit    company 2
//
//   inv  date    customer (area)      lines                                   received
//    4   28 Sep  21 Big Buyer (10)    A1 4, net 400.00 (before the period)
//    1   05 Oct  21 Big Buyer (10)    A1 10 + 2 bonus, net 1000.00, profit 200;  250.50
//                                     B1 5, net 250.50, profit 50
//   -1   10 Nov  21 Big Buyer (10)    return of A1 3, net 300.00, profit 60
//    2   30 Nov  22 Small Shop (104)  A1 6, 1 returned in the view, net 501.00,  credit
//                                     profit 100
//    3   30 Nov  21 Big Buyer (10)    A2 1000, net 18,011,787.89,                credit
//                                     profit 1,000,000.00
//
// Purchases: A1 20 on 15 Oct (2000.00); A2 1000 on 30 Nov (16,900,000.45).
// Returned to the supplier: A1 5 on 10 Sep (old period), A1 4 on 25 Oct
// (400.00).
// Ledger: customer 21 owes 1000.00 after invoice 1 and 18,012,487.89
// after invoice 3 (the return of 300.00 between); customer 22 owes 501.00.

#include "DistFixture.h"
#include "RangeBook.h"

#include "distribution/DistControls.h"
#include "distribution/DistReports.h"
#include "distribution/RecoveryActions.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "reportscreens/CustomerInvoices.h"
#include "reportscreens/DailyPrints.h"
#include "reportscreens/QuickReports.h"
#include "reportscreens/ShortDailySale.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::DistControls;

namespace {

const QDate kFirst(2024, 10, 1), kLast(2024, 11, 30);
const QString kCompany1 = QStringLiteral("1      Alpha Pharma");
const QStringList kBothAreas = {QStringLiteral("10   TEN"), QStringLiteral("104   HILLS")};

void handWorkedBook(const Database &db)
{
    Info::set(db, InfoCells::BusinessName, "VELLORAN TRADERS");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Foods')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (10, 'Ten'), (104, 'Hills')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (3, 'Aslam')");
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, Terr, BALANCE) VALUES "
            "(21, 'Big Buyer', 'Mall Rd', 'Lahore', 10, 18012487.89), (22, 'Small Shop', 'Canal', 'Okara', 104, 501)");
    const char *item = "INSERT INTO Stock (Itemcode, ItemName, Cmp, Tradeprice, STP, Stock, Bonus, Pack) "
                       "VALUES (?, ?, ?, ?, ?, ?, 0, 10)";
    db.exec(item, {"A1", "Panadol", 1, 100, 120, 100});
    db.exec(item, {"A2", "Generator", 1, 18000, 18011.79, 0});
    db.exec(item, {"B1", "Biscuit", 2, 50, 55, 40});
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Terr, SID, Dat, Rec) VALUES (?, ?, ?, ?, 3, ?, ?)";
    db.exec(inv, {4, 21, "Big Buyer", 10, "2024-09-28", 400});
    db.exec(inv, {1, 21, "Big Buyer", 10, "2024-10-05", 250.50});
    db.exec(inv, {-1, 21, "Big Buyer", 10, "2024-11-10", -300});
    db.exec(inv, {2, 22, "Small Shop", 104, "2024-11-30", 0});
    db.exec(inv, {3, 21, "Big Buyer", 10, "2024-11-30", 0});
    const char *line = "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                       "Disc, Net, Profit, Cmp) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?)";
    db.exec(line, {4, 1, "A1", "Panadol", 4, 0, 0, 100, 400, 80, 1});
    db.exec(line, {1, 1, "A1", "Panadol", 10, 2, 0, 100, 1000, 200, 1});
    db.exec(line, {1, 2, "B1", "Biscuit", 5, 0, 0, 50.1, 250.50, 50, 2});
    db.exec(line, {-1, 1, "A1", "Panadol", 0, 0, 3, 100, 300, 60, 1});
    db.exec(line, {2, 1, "A1", "Panadol", 6, 0, 1, 100.2, 501, 100, 1});
    db.exec(line, {3, 1, "A2", "Generator", 1000, 0, 0, 18011.78789, 18011787.89, 1000000, 1});
    db.exec("INSERT INTO PurchM (CRD, Dat) VALUES (1, '2024-10-15'), (2, '2024-11-30')");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Dat, Stock, Bonus, Total) VALUES "
            "(1, 1, 'A1', '2024-10-15', 20, 0, 2000), (2, 1, 'A2', '2024-11-30', 1000, 0, 16900000.45)");
    db.exec("INSERT INTO PRetM (CRD, Dat) VALUES (1, '2024-09-10'), (2, '2024-10-25')");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Dat, Stock, Bonus, Total) VALUES "
            "(1, 1, 'A1', '2024-09-10', 5, 0, 500), (2, 1, 'A1', '2024-10-25', 4, 0, 400)");
    const char *ledger = "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Bal, Loc) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)";
    db.exec(ledger, {1, 21, "2024-10-05", 1, 1250.50, 1250.50, 1000, 1000});
    db.exec(ledger, {2, 21, "2024-11-10", -1, 300, 0, 0, 700});
    db.exec(ledger, {3, 21, "2024-11-30", 3, 18011787.89, 18011787.89, 18011787.89, 18012487.89});
    db.exec(ledger, {1, 22, "2024-11-30", 2, 501, 501, 501, 501});
}

// Every value of the period's panels; the printer option on top.
QVariantMap panels(bool port)
{
    return {{C::dotMatrix, port},
            {C::generalPort, !port},
            {C::company, kCompany1},
            {C::from, kFirst},
            {C::to, kLast},
            {C::groupFrom, ""},
            {C::groupTo, ""},
            {C::salesman, "3      Aslam"},
            {C::saleFrom, kFirst},
            {C::saleTo, kLast},
            {C::saleArea, "10   Ten"},
            {C::saleCompany, "1      Alpha Pharma"},
            {C::customerCode, "21"},
            {C::customerName, "Big Buyer"},
            {C::areas, kBothAreas},
            {C::slipFrom, "1"},
            {C::slipTo, "3"},
            {C::invoiceFrom, "1"},
            {C::invoiceTo, "3"},
            {C::areaCode, ""}};
}

// The printed line that starts with the caption, blanks and control codes
// before it skipped; empty when there is none.
QString lineStarting(const QByteArray &bytes, const QString &caption)
{
    for (const QByteArray &raw : bytes.split('\n')) {
        QString line = QString::fromLatin1(raw);
        line.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        if (line.trimmed().startsWith(caption))
            return line.trimmed();
    }
    return {};
}

// Every printed line that starts with the caption, control codes dropped.
QStringList linesStarting(const QByteArray &bytes, const QString &caption)
{
    QStringList out;
    for (const QByteArray &raw : bytes.split('\n')) {
        QString line = QString::fromLatin1(raw);
        line.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        if (line.trimmed().startsWith(caption))
            out << line.trimmed();
    }
    return out;
}

QStringList words(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The range book's panels: the invoice range in both range panels, both
// areas ticked, the period of the book.
QVariantMap rangePanels(bool port, int first, int last)
{
    return {{C::dotMatrix, port},
            {C::generalPort, !port},
            {C::company, kCompany1},
            {C::from, kFirst},
            {C::to, kLast},
            {C::customerCode, "21"},
            {C::customerName, "Big Buyer"},
            {C::areas, QStringList{"10   TOWN", "104   HILLS"}},
            {C::slipFrom, QString::number(first)},
            {C::slipTo, QString::number(last)},
            {C::invoiceFrom, QString::number(first)},
            {C::invoiceTo, QString::number(last)},
            {C::areaCode, ""}};
}

QString lastWord(const QString &line)
{
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

} // namespace

class TstBookTotals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageTotals_data();
    void pageTotals();
    void portTotals_data();
    void portTotals();
    void customerRecoverySlipListsCreditInvoices();
    void unitWiseOpening_data();
    void unitWiseOpening();
    void customerInvoicesText();
    void monthlyFooterSumsTheRows_data();
    void monthlyFooterSumsTheRows();
    void figuresAboveSinglePrecision();
    void rangePortLines_data();
    void rangePortLines();
    void rangePageTexts_data();
    void rangePageTexts();
    void balanceSummaryRefusesACounterSaleFirst();

private:
    void useRangeBook();
    QByteArray portRun(const QString &button, const QVariantMap &values);
    std::unique_ptr<TestDb> m_t;
    QString m_port;
};

void TstBookTotals::initTestCase()
{
    DistReports::registerActions();
    RecoveryActions::registerActions();
    SummaryReports::registerActions();
}

void TstBookTotals::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 11, 30), QTime(18, 0)));
    QVERIFY2(openPrintedBook(m_t, m_port, handWorkedBook), qPrintable(m_t->error()));
}

void TstBookTotals::cleanup()
{
    closePrintedBook(m_t);
    Clock::reset();
}

QByteArray TstBookTotals::portRun(const QString &button, const QVariantMap &values)
{
    QFile::remove(m_port);
    DistActions::run(button, requestWith(m_t->db(), values));
    QFile f(m_port);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstBookTotals::pageTotals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("total");
    // 1250.50 - 300.00 + 501.00 + 18,011,787.89: the return taken back.
    QTest::newRow("salesman invoices") << C::salesmanInvoices << QVariantMap{} << "rptSalesmanInv" << "SumNet1"
                                       << "18013239.39";
    // Area 10, company 1: 1000.00 - 300.00 + 18,011,787.89.
    QTest::newRow("date-wise sale") << C::dateWiseSale << QVariantMap{} << "rptDateSale" << "SumNet" << "18012487.89";
    QTest::newRow("date-wise sale, area 104") << C::dateWiseSale << QVariantMap{{C::saleArea, "104   Hills"}}
                                              << "rptDateSale" << "SumNet" << "501.00";
    QTest::newRow("customer sale summary") << C::customerSaleSummary << QVariantMap{} << "rptCustSaleSumm" << "SumSale"
                                           << "18012487.89";
    QTest::newRow("customer company sale") << C::customerCompanySale << QVariantMap{} << "rptComcust" << "SumNetS"
                                           << "18012487.89";
    QTest::newRow("customer company sale, company 2")
        << C::customerCompanySale << QVariantMap{{C::company, "2      Beta Foods"}} << "rptComcust" << "SumNetS" << "250.50";
    // A1 1000.00 + 501.00 - 300.00; A2 18,011,787.89.
    QTest::newRow("stock sale") << C::stockSale << QVariantMap{} << "StockSale" << "SumNetSm" << "18012988.89";
    // The Ending Date counts: 30 November alone holds invoices 2 and 3.
    QTest::newRow("stock sale of one day") << C::stockSale << QVariantMap{{C::from, kLast}} << "StockSale"
                                           << "SumNetSm" << "18012288.89";
    // Each customer's balance once: 18,012,487.89 + 501.00; previous
    // balances 18,012,487.89 - 18,011,787.89 and 501.00 - 501.00.
    QTest::newRow("short slip") << C::shortSlip << QVariantMap{} << "rptRecovery" << "ReportTotB" << "18012988.89";
    QTest::newRow("short slip, previous") << C::shortSlip << QVariantMap{} << "rptRecovery" << "ReportPrevB"
                                          << "700.00";
    QTest::newRow("short slip, area 10") << C::shortSlip << QVariantMap{} << "rptRecovery" << "GroupTotB"
                                         << "18012487.89";
    QTest::newRow("recovery slip") << C::recoverySlip << QVariantMap{} << "rptRecovery" << "ReportTotB"
                                   << "18012988.89";
    // From the return -1: it took 1000.00 - 700.00 off Big Buyer's account,
    // so its amount counts -300.00: 1250.50 + 501.00 + 18,011,787.89 - 300.00;
    // the balances stay each customer's latest.
    QTest::newRow("recovery slip from the return") << C::recoverySlip << QVariantMap{{C::slipFrom, "-1"}}
                                                   << "rptRecovery" << "ReportRec" << "18013239.39";
    QTest::newRow("recovery slip from the return, balances")
        << C::recoverySlip << QVariantMap{{C::slipFrom, "-1"}} << "rptRecovery" << "ReportTotB" << "18012988.89";
    // Area 10: A1 (10 - 3) x 120 + A2 1000 x 18,011.79; area 104: A1
    // (6 - 1) x 120. September's invoice 4 is outside the Date panel.
    QTest::newRow("area-wise detail") << C::areaCompanyDetail << QVariantMap{} << "rptAreawise" << "ReportNet"
                                      << "18013230.00";
    QTest::newRow("area-wise detail, October") << C::areaCompanyDetail << QVariantMap{{C::to, QDate(2024, 10, 31)}}
                                               << "rptAreawise" << "ReportNet" << "1200.00";
    // Every invoice of the range, received or not.
    QTest::newRow("customer recovery slip") << C::customerRecovery << QVariantMap{} << "PRS" << "SumNet" << "18013539.39";
    QTest::newRow("customer recovery slip, received") << C::customerRecovery << QVariantMap{} << "PRS" << "SumRec"
                                                      << "250.50";
    QTest::newRow("customer recovery slip, open") << C::customerRecovery << QVariantMap{} << "PRS" << "Sumbal"
                                                  << "18013288.89";
}

void TstBookTotals::pageTotals()
{
    QFETCH(QString, button);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, layout);
    QFETCH(QString, item);
    QFETCH(QString, total);
    ScriptedDialogs dialogs;
    QVariantMap values = panels(false);
    values.insert(changes);
    DistActions::run(button, requestWith(m_t->db(), values));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(ReportViewer::isShown(layout));
    QCOMPARE(ReportViewer::shown(layout).textOf(item), total);
}

void TstBookTotals::portTotals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("total");
    QTest::newRow("short slip") << C::shortSlip << QVariantMap{} << "Total:" << "18012988.89";
    QTest::newRow("recovery slip") << C::recoverySlip << QVariantMap{} << "Total:" << "18012988.89";
    QTest::newRow("area-wise detail") << C::areaCompanyDetail << QVariantMap{} << "Grand Total :" << "18013230.00";
    QTest::newRow("area-wise detail, October") << C::areaCompanyDetail << QVariantMap{{C::to, QDate(2024, 10, 31)}}
                                               << "Grand Total :" << "1200.00";
    QTest::newRow("area-wise detail, area 10") << C::areaCompanyDetail << QVariantMap{} << "Area Total :" << "18012630.00";
}

void TstBookTotals::portTotals()
{
    QFETCH(QString, button);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, caption);
    QFETCH(QString, total);
    ScriptedDialogs dialogs;
    QVariantMap values = panels(true);
    values.insert(changes);
    const QByteArray bytes = portRun(button, values);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    const QString line = lineStarting(bytes, caption);
    QVERIFY2(!line.isEmpty(), bytes.constData());
    QCOMPARE(lastWord(line), total);
}

// Invoices 2 and 3 went on credit: no receipt, still on the slip.
void TstBookTotals::customerRecoverySlipListsCreditInvoices()
{
    DistActions::run(C::customerRecovery, requestWith(m_t->db(), panels(false)));
    const RenderedReport r = ReportViewer::shown("PRS");
    QCOMPARE(drawnTexts(r, "InvNo"), QStringList({"1", "2", "3"}));
    QCOMPARE(drawnTexts(r, "Rec"), QStringList({"250.50", "0.00", "0.00"}));
    QCOMPARE(drawnTexts(r, "bal"), QStringList({"1000.00", "501.00", "18011787.89"}));
}

void TstBookTotals::unitWiseOpening_data()
{
    QTest::addColumn<bool>("port");
    QTest::newRow("port") << true;
    QTest::newRow("General Port") << false;
}

// A1 on 1 October: 100 in hand + 12 + 6 sold - 1 - 3 returned - 20 bought
// + 4 returned to the supplier on 25 October = 98 (the September return
// to the supplier was gone before). Closing: 98 + 20 - 4 - 18 + 4 = 100.
void TstBookTotals::unitWiseOpening()
{
    QFETCH(bool, port);
    ScriptedDialogs dialogs; // "Do you want to print?" answered No
    if (port) {
        const QByteArray bytes = portRun(C::stockAndSale, panels(true));
        const QStringList a1 = lineStarting(bytes, "A1").split(' ', Qt::SkipEmptyParts);
        QCOMPARE(a1.mid(0, 5), QStringList({"A1", "PANADOL", "100.00", "98", "9800"}));
        QCOMPARE(a1.mid(a1.size() - 2), QStringList({"100", "10000"}));
        QCOMPARE(lineStarting(bytes, "Grand Total").split(' ', Qt::SkipEmptyParts).value(2), QString("9800"));
        return;
    }
    DistActions::run(C::stockAndSale, requestWith(m_t->db(), panels(false)));
    const RenderedReport r = ReportViewer::shown("GRPRepX");
    QCOMPARE(drawnTexts(r, "ItemName"), QStringList({"GENERATOR", "PANADOL"}));
    QCOMPARE(drawnTexts(r, "opbal"), QStringList({"0", "98"}));
    QCOMPARE(drawnTexts(r, "CBal"), QStringList({"0", "100"}));
    QCOMPARE(r.textOf("GroupOpVal"), QString("9800"));
}

// The sale report's "Customer Invoices": the return listed and counted
// as taken back: -300.00 + 1250.50 + 18,011,787.89.
void TstBookTotals::customerInvoicesText()
{
    const CustomerInvoices::Request r{"21      Big Buyer", kFirst, kLast, kLast, 0};
    const QByteArray bytes = CustomerInvoices::text(m_t->db(), r);
    QCOMPARE(lineStarting(bytes, "1 ").split(' ', Qt::SkipEmptyParts),
             QStringList({"1", "10-11-2024", "-1", "-300.00"}));
    QCOMPARE(lineStarting(bytes, "Totals :").split(' ', Qt::SkipEmptyParts),
             QStringList({"Totals", ":", "3", "18012738.39"}));
}

void TstBookTotals::monthlyFooterSumsTheRows_data()
{
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("profits");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<QString>("profit");
    QTest::newRow("October") << 10 << QStringList{"1250.50"} << QStringList{"250.00"} << "1250.5" << "250";
    // -300.00 + 501.00 + 18,011,787.89; profits -60 + 100 + 1,000,000.
    QTest::newRow("November") << 11 << QStringList{"-300.00", "501.00", "18011787.89"}
                              << QStringList{"-60.00", "100.00", "1000000.00"} << "18011988.89" << "1000040";
}

void TstBookTotals::monthlyFooterSumsTheRows()
{
    QFETCH(int, month);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, profits);
    QFETCH(QString, sale);
    QFETCH(QString, profit);
    const DailyPrints::Monthly m = DailyPrints::prepareMonthly(m_t->db(), DailyReport::monthText(2024, month));
    const RenderedReport r = ReportRenderer::render(m.layout, m.data, kLast);
    QCOMPARE(drawnTexts(r, "Total"), totals);
    QCOMPARE(drawnTexts(r, "Profit"), profits);
    QCOMPARE(r.textOf("GrossSale"), sale);
    QCOMPARE(r.textOf("GrossProfit"), profit);
}

void TstBookTotals::figuresAboveSinglePrecision()
{
    // Short daily sale: 2000.00 + 16,900,000.45 bought less 400.00 returned
    // to the supplier in the period.
    ShortDailySale::Request q;
    q.period = ShortDailySale::Period::DateWise;
    q.today = kLast;
    q.from = kFirst;
    q.to = kLast;
    QCOMPARE(ShortDailySale::figures(m_t->db(), q).netPurchaseText(), QString("16901600.45"));

    // The main menu's "Daily Sale" of 30 November: 501 + 18,011,788.
    const QByteArray bytes = QuickReports::dailySaleText(QuickReports::dailySaleRows(m_t->db(), kLast), kLast);
    const QStringList totals = lineStarting(bytes, "Totals :").split(' ', Qt::SkipEmptyParts);
    QCOMPARE(totals.mid(2), QStringList({"2", "18012289", "1000100"}));
}

void TstBookTotals::useRangeBook()
{
    QVERIFY2(openPrintedBook(m_t, m_port, rangeBook), qPrintable(m_t->error()));
}

void TstBookTotals::rangePortLines_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<QStringList>>("lines");
    using L = QList<QStringList>;
    // From -6 To 106, every area. Brufen: 6 + 6 sold (150.00 + 132.00), 6
    // taken back by -6 (-132.00): 6 kept, 150.00 at 25.00, the 12 %
    // discount of 18.00 given and taken back. Panadol: 12 + 24 + 10 + 30 +
    // 2 + 5 sold, 3 returned in the view and 3 by -5: 77 kept; 81.00 +
    // 216.00 + 100.00 + 285.00 + 20.00 + 50.00 - 30.00 = 722.00, average
    // 722 / 77 = 9.38; gross adds 10 % of 9 x 10.00 and 5 % of 30 x 10.00:
    // 746.00. Cough 12 at 12.00. Totals 1040.00 and 1016.00.
    QTest::newRow("posting, Brufen") << C::invoicePosting << "B2"
                                     << L{{"B2", "BRUFEN", "12", "1", "6", "1", "6", "0", "150.00", "25.00", "150.00"}};
    QTest::newRow("posting, Panadol")
        << C::invoicePosting << "P1" << L{{"P1", "PANADOL", "83", "2", "6", "0", "77", "2", "746.00", "9.38", "722.00"}};
    QTest::newRow("posting, total") << C::invoicePosting << "TOTAL ITEMS"
                                    << L{{"TOTAL", "ITEMS", ":", "3", "1040.00", "1016.00"}};
    QTest::newRow("sale summary, Brufen") << C::itemSaleSummary << "B2" << L{{"B2", "BRUFEN", "12", "150.00"}};
    QTest::newRow("sale summary, total") << C::itemSaleSummary << "TOTAL ITEMS"
                                         << L{{"TOTAL", "ITEMS", ":", "3", "1016.00"}};
    // Company 1, net units at each price: Brufen 6 x 25.00; Panadol at 9.00
    // 24; at 10.00 9 + 10 + 30 + 2 + 5 - 3 = 53 (+ 2 bonus), 530.00 less
    // 9.00 + 15.00 discount = 506.00. No return shows as a discount.
    QTest::newRow("stock invoice summary, Brufen")
        << C::stockInvoiceSummary << "B2" << L{{"B2", "Brufen", "25.00", "6", "0", "6", "150.00", "0.00", "150.00"}};
    QTest::newRow("stock invoice summary, Panadol")
        << C::stockInvoiceSummary << "P1"
        << L{{"P1", "Panadol", "9.00", "24", "0", "24", "216.00", "0.00", "216.00"},
             {"P1", "Panadol", "10.00", "53", "2", "55", "530.00", "24.00", "506.00"}};
    QTest::newRow("stock invoice summary, company totals")
        << C::stockInvoiceSummary << "Company Wise Total"
        << L{{"Company", "Wise", "Total", ":-", "896.00", "24.00", "872.00"},
             {"Company", "Wise", "Total", ":-", "0.00", "0.00", "0.00"}};
    QTest::newRow("stock invoice summary, grand total")
        << C::stockInvoiceSummary << "Grand" << L{{"Grand", "Total", ":-", "896.00", "24.00", "872.00"}};
    // Each customer's balance on the last invoice only: Corner Store's
    // latest document is the return -6 (100.00, saved after 103), Small
    // Shop 339.00, Big Buyer 436.00; the counter sale 105 is not listed.
    QTest::newRow("balance summary, -6") << C::balanceSummary << "-6" << L{{"-6", "23", "|Corner", "Store", "|", "|"}};
    QTest::newRow("balance summary, 103")
        << C::balanceSummary << "103" << L{{"103", "23", "|Corner", "Store", "100.00", "|", "|"}};
    QTest::newRow("balance summary, 104")
        << C::balanceSummary << "104" << L{{"104", "22", "|Small", "Shop", "339.00", "|", "|"}};
    QTest::newRow("balance summary, counter sale") << C::balanceSummary << "105" << L{};
    QTest::newRow("balance summary, total") << C::balanceSummary << "Total:" << L{{"Total:", "875.00"}};
    // The slips: -6 and -5 pay 132.00 and 30.00 back into the accounts,
    // negative; the balances stand on each customer's last line, from the
    // customer's latest ledger row: Corner Store 100.00 (before it
    // 232.00), Small Shop 329.00 (329.00 - 429.00), Big Buyer 436.00
    // (436.00 - 50.00).
    QTest::newRow("recovery slip, -6")
        << C::recoverySlip << "1 " << L{{"1", "10", "23", "|", "CORNER", "STORE", "|-6", "-132.00", "-132.00", "0.00", "|"}};
    QTest::newRow("recovery slip, 103")
        << C::recoverySlip << "5 "
        << L{{"5", "10", "23", "|", "CORNER", "STORE", "|", "103", "232.00", "232.00", "0.00", "100.00", "|"}};
    QTest::newRow("recovery slip, 104")
        << C::recoverySlip << "6 "
        << L{{"6", "104", "22", "|", "SMALL", "SHOP", "|", "104", "429.00", "329.00", "100.00", "329.00", "|"}};
    // Credits -132.00 - 30.00 + 200.00 + 216.00 + 232.00 + 329.00 + 50.00;
    // balances 100.00 + 329.00 + 436.00.
    QTest::newRow("recovery slip, total") << C::recoverySlip << "Total:" << L{{"Total:", "865.00", "865.00"}};
    QTest::newRow("short slip, -5")
        << C::shortSlip << "2 " << L{{"2", "10", "21", "|", "BIG", "BUYER", "|-5", "-30.00", "|", "|", "|"}};
    QTest::newRow("short slip, 103")
        << C::shortSlip << "5 "
        << L{{"5", "10", "23", "|", "CORNER", "STORE", "|", "103", "232.00", "232.00", "100.00", "|", "|", "|"}};
    QTest::newRow("short slip, 106")
        << C::shortSlip << "8 "
        << L{{"8", "10", "21", "|", "BIG", "BUYER", "|", "106", "50.00", "386.00", "436.00", "|", "|", "|"}};
    QTest::newRow("short slip, total") << C::shortSlip << "Total:" << L{{"Total:", "865.00"}};
}

void TstBookTotals::rangePortLines()
{
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QList<QStringList>, lines);
    useRangeBook();
    ScriptedDialogs dialogs;
    const QByteArray bytes = portRun(button, rangePanels(true, -6, 106));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(!bytes.isEmpty());
    QList<QStringList> got;
    for (const QString &line : linesStarting(bytes, caption))
        got << words(line);
    QCOMPARE(got, lines);
}

void TstBookTotals::rangePageTexts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts");
    const QVariantMap none;
    // The posting's rows as in text; rptSSum the net quantities 6, 12, 77.
    QTest::newRow("posting, net") << C::invoicePosting << none << "Posting" << "NetS"
                                  << QStringList{"150.00", "144.00", "722.00"};
    QTest::newRow("posting, average") << C::invoicePosting << none << "Posting" << "Aver"
                                      << QStringList{"25.00", "12.00", "9.38"};
    QTest::newRow("posting, totals") << C::invoicePosting << none << "Posting" << "SumGross" << QStringList{"1040.00"};
    QTest::newRow("sale summary, quantities") << C::itemSaleSummary << none << "rptSSum" << "NS"
                                              << QStringList{"6", "12", "77"};
    QTest::newRow("sale summary, total") << C::itemSaleSummary << none << "rptSSum" << "SumNetS"
                                         << QStringList{"1016.00"};
    // Every invoice of the range, the returns negative: 1178.00 - 162.00.
    QTest::newRow("continuous invoices") << C::continuousInvoices << none << "rptInvDet" << "GroupNet"
                                         << QStringList{"-132.00", "-30.00", "231.00", "216.00", "232.00", "429.00",
                                                        "20.00", "50.00"};
    QTest::newRow("continuous invoices, total") << C::continuousInvoices << none << "rptInvDet" << "SumGTTL"
                                                << QStringList{"1016.00"};
    QTest::newRow("customer recovery slip, net") << C::customerRecovery << none << "PRS" << "SumNet"
                                                 << QStringList{"1016.00"};
    // The balance on each customer's last invoice: 100.00 + 339.00 + 0.00
    // (the counter sale) + 436.00.
    QTest::newRow("customer recovery slip, balances")
        << C::customerRecovery << none << "PRS" << "Balance"
        << QStringList{"0.00", "0.00", "0.00", "0.00", "100.00", "339.00", "0.00", "436.00"};
    QTest::newRow("customer recovery slip, total balance") << C::customerRecovery << none << "PRS" << "SumBalance"
                                                           << QStringList{"875.00"};
    // Area 10 (positions 1, 2, 3, 4, 5, 8), then area 104 (6).
    for (const char *slip : {C::recoverySlip, C::shortSlip}) {
        const QString name = slip == C::recoverySlip ? "recovery slip" : "short slip";
        QTest::newRow(qPrintable(name + ", amounts"))
            << QString(slip) << none << "rptRecovery" << "Rec"
            << QStringList{"-132.00", "-30.00", "231.00", "216.00", "232.00", "50.00", "429.00"};
        QTest::newRow(qPrintable(name + ", previous"))
            << QString(slip) << none << "rptRecovery" << "PrevB"
            << QStringList{"0.00", "0.00", "0.00", "0.00", "232.00", "386.00", "-100.00"};
        QTest::newRow(qPrintable(name + ", balances"))
            << QString(slip) << none << "rptRecovery" << "TotB"
            << QStringList{"0.00", "0.00", "0.00", "0.00", "100.00", "436.00", "329.00"};
        QTest::newRow(qPrintable(name + ", area totals"))
            << QString(slip) << none << "rptRecovery" << "GroupTotB" << QStringList{"536.00", "329.00"};
        QTest::newRow(qPrintable(name + ", grand total"))
            << QString(slip) << none << "rptRecovery" << "ReportRec" << QStringList{"996.00"};
    }
    // Big Buyer's Panadol: 12 - 3 + 24 + 5 - 3 kept, the discount on the 9
    // kept of invoice 101 only: 10 % of 90.00.
    QTest::newRow("customer company sale, gross") << C::customerCompanySale << none << "rptComcust" << "Gross"
                                                  << QStringList{"150.00", "326.00"};
    QTest::newRow("customer company sale, discount") << C::customerCompanySale << none << "rptComcust" << "Disc"
                                                     << QStringList{"0.00", "9.00"};
    QTest::newRow("customer company sale, footer") << C::customerCompanySale << none << "rptComcust" << "SumGross"
                                                   << QStringList{"476.00"};
    // Corner Store returned all 6 Brufen: nothing sold, no discount.
    const QVariantMap corner{{C::customerCode, "23"}, {C::customerName, "Corner Store"}};
    QTest::newRow("customer company sale, all returned, gross")
        << C::customerCompanySale << corner << "rptComcust" << "Gross" << QStringList{"0.00", "100.00"};
    QTest::newRow("customer company sale, all returned, discount")
        << C::customerCompanySale << corner << "rptComcust" << "SumDisc" << QStringList{"0.00"};
    // Invoice 102 sold Panadol at 9.00, the card says 10.00: 24 x 1.00.
    QTest::newRow("trade-price claim, card price") << C::tradePriceClaim << none << "rptTPS" << "TP"
                                                   << QStringList{"10.00"};
    QTest::newRow("trade-price claim, sold price") << C::tradePriceClaim << none << "rptTPS" << "STP"
                                                   << QStringList{"9.00"};
    QTest::newRow("trade-price claim, total") << C::tradePriceClaim << none << "rptTPS" << "Label10"
                                              << QStringList{"24.00"};
}

void TstBookTotals::rangePageTexts()
{
    QFETCH(QString, button);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, layout);
    QFETCH(QString, item);
    QFETCH(QStringList, texts);
    useRangeBook();
    ScriptedDialogs dialogs;
    QVariantMap values = rangePanels(false, -6, 106);
    values.insert(changes);
    DistActions::run(button, requestWith(m_t->db(), values));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(ReportViewer::isShown(layout));
    QCOMPARE(drawnTexts(ReportViewer::shown(layout), item), texts);
}

// Invoice 105 went to the counter-sale account, which owes nothing: a
// range that begins with it is refused, though 106's customer owes.
void TstBookTotals::balanceSummaryRefusesACounterSaleFirst()
{
    useRangeBook();
    ScriptedDialogs dialogs;
    QVERIFY(portRun(C::balanceSummary, rangePanels(true, 105, 106)).isEmpty());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("No record found"));
    QCOMPARE(dialogs.last().title, QString("No record"));
    QVERIFY(dialogs.last().icon == Dialogs::Icon::Critical);
    QVERIFY(!portRun(C::balanceSummary, rangePanels(true, 106, 107)).isEmpty());
}

CNORDA_TEST_MAIN(TstBookTotals)
#include "tst_booktotals.moc"
