// The claims of a company over a date range: the discount claim between
// two bounds (sale lines positive, return lines negative, equal lines
// claimed each), the bonus claim over net bonus and the trade-price claim
// at the item's present price.

#include "DistFixture.h"

#include "distribution/ClaimReports.h"
#include "distribution/DistControls.h"
#include "distribution/SummaryReports.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::DistControls;

namespace {

using Lines = QList<QVariantList>;

// Checks three claim reports of one company against a few invoice lines whose claims can be worked
// out by hand. Each test starts on a new database with two companies, one item each and three
// invoices. addLines() adds the lines under test, and the result is read through the report's SQL,
// its shared command or the button's handler and the viewer. Open reports belong to the process
// and not to the test, so cleanup() closes them before it drops their database.
const QDate kMonthStart(2024, 3, 1);
const QDate kMonthEnd(2024, 3, 31);

// Company 1 with item A1 (trade price 100) and company 2 with B1; invoice
// 1 and return -1 in March, invoice 2 in April.
void claimShop(const Database &db)
{
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Beta Foods')");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Tradeprice) VALUES ('A1', 'Amoxil', 1, 100), "
            "('B1', 'Biscuit', 2, 100)");
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, City, Address, Dat) VALUES "
            "(1, 10, 'Khan Traders', 'Lahore', 'Mall Rd', '2024-03-05'), "
            "(-1, 10, 'Khan Traders', 'Lahore', 'Mall Rd', '2024-03-09'), "
            "(2, 10, 'Khan Traders', 'Lahore', 'Mall Rd', '2024-04-01')");
}

// Each line: invoice, item, qty, returned, bonus, bonus returned, trade
// price, discount, net. The line's company is its item's.
void addLines(const Database &db, const Lines &lines)
{
    // Nbr runs on over all lines of one call, whatever their invoice, and starts again at 1 in the
    // next call, so a test passes its lines together.
    int nbr = 0;
    for (const QVariantList &l : lines) {
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Ret, Bonus, BonRet, TradePrice, Disc, Net, "
                "Cmp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {l[0], ++nbr, l[1], l[1] == "A1" ? "Amoxil" : "Biscuit", l[2], l[3], l[4], l[5], l[6], l[7], l[8],
                 l[1] == "A1" ? 1 : 2});
    }
}

// Gives the column as text with two decimals, so that rounding noise in a double does not matter.
// QList::value() returns an empty QVariant for an index outside the row, which reads as 0.00.
QStringList column(const ReportTable &t, const QString &name)
{
    QStringList out;
    const int c = t.column(name);
    for (const QVariantList &r : t.rows)
        out << QString::number(r.value(c).toDouble(), 'f', 2);
    return out;
}

} // namespace

class TstClaimReports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void discountClaim_data();
    void discountClaim();
    void discountClaimThroughTheButton();
    void bonusClaim_data();
    void bonusClaim();
    void tradePriceClaimAtThePresentPrice();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstClaimReports::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 4, 2), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    claimShop(m_t->db());
}

void TstClaimReports::cleanup()
{
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    m_t.reset();
    Clock::reset();
}

void TstClaimReports::discountClaim_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("claims");
    // discountClaim() passes the bounds 3 and 10, and both are exclusive: a line at exactly 3 % or
    // 10 % gives no row.
    QTest::newRow("the bounds themselves are left out")
        << Lines{{1, "A1", 10, 0, 0, 0, 100, 3, 970}, {1, "A1", 10, 0, 0, 0, 100, 10, 900}} << QStringList();
    // Just the part of the discount above the lower bound is claimed: 10 units at 100 are 1000,
    // and 5 - 3 = 2 % of that is 20.00, not the 50 the customer got.
    QTest::newRow("5 % on 100, 10 units, net 950") << Lines{{1, "A1", 10, 0, 0, 0, 100, 5, 950}}
                                                   << QStringList{"20.00"};
    QTest::newRow("a fully returned line") << Lines{{1, "A1", 10, 10, 0, 0, 100, 5, 0}} << QStringList();
    // The 2 returned units at 100 are 200, and 2 % of that is taken back: -4.00.
    QTest::newRow("a return invoice's line") << Lines{{-1, "A1", 0, 2, 0, 0, 100, 5, 190}} << QStringList{"-4.00"};
    // Rows that agree in every value must both survive, so the query may not merge duplicates, as
    // a plain UNION or a DISTINCT would.
    QTest::newRow("two equal lines are two claims")
        << Lines{{1, "A1", 10, 0, 0, 0, 100, 5, 950}, {1, "A1", 10, 0, 0, 0, 100, 5, 950}}
        << QStringList{"20.00", "20.00"};
    QTest::newRow("another company and another month")
        << Lines{{1, "B1", 10, 0, 0, 0, 100, 5, 950}, {2, "A1", 10, 0, 0, 0, 100, 5, 950}} << QStringList();
}

void TstClaimReports::discountClaim()
{
    QFETCH(Lines, lines);
    QFETCH(QStringList, claims);
    addLines(m_t->db(), lines);
    ReportCommand &c = ReportEnvironment::shared().command("ClmComp");
    c.close();
    // The values go by position: lower bound, first day, last day, company, upper bound. The two
    // bounds are not next to each other.
    c.open(m_t->db(), {3, "2024-03-01", "2024-03-31", 1, 10});
    QCOMPARE(column(c.rows(), "Tot"), claims);
}

// An empty bound reads 0; the heading shows it; a 2 % line is claimed.
void TstClaimReports::discountClaimThroughTheButton()
{
    addLines(m_t->db(), {{1, "A1", 10, 0, 0, 0, 100, 2, 980}, {-1, "A1", 0, 1, 0, 0, 100, 2, 98}});
    DistChoice choice;
    choice.values = {{C::discountAbove, ""},
                     {C::discountBelow, "10"},
                     {C::company, "1      Alpha Pharma"},
                     {C::from, kMonthStart},
                     {C::to, kMonthEnd}};
    SummaryReports::discountClaim(requestWith(m_t->db(), choice.values));
    QVERIFY(ReportViewer::isShown("ClaimRep"));
    const RenderedReport r = ReportViewer::shown("ClaimRep");
    QCOMPARE(r.textOf("Label11"), QString("Company Name : Alpha Pharma"));
    QCOMPARE(r.textOf("Label15"), QString("Discount Exceeding from : 0 % and below than : 10 %"));
    QCOMPARE(r.textOf("Label16"), QString("From Date : 01 - 03 - 2024    To Date : 31 - 03 - 2024"));
    // The sale's row pairs the name with the city, the return's row with the address.
    QCOMPARE(drawnTexts(r, "Expr1008"), QStringList({"Khan Traders   Lahore", "Khan Traders   Mall Rd"}));
    // 100 x 10 - 980 claimed, then (100 x 1 - 98) given back.
    QCOMPARE(drawnTexts(r, "Tot"), QStringList({"20.00", "-2.00"}));
    QCOMPARE(r.textOf("SumTot"), QString("18.00"));
}

void TstClaimReports::bonusClaim_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<double>("netBonus");
    // 5 bonus units less 1 returned leave 4, at the line's own price of 90 and not the card's 100:
    // 360.00.
    QTest::newRow("net bonus at the trade price")
        << Lines{{1, "A1", 10, 0, 5, 1, 90, 0, 900}} << QStringList{"360.00"} << 4.0;
    QTest::newRow("a fully returned bonus") << Lines{{1, "A1", 10, 0, 3, 3, 90, 0, 900}} << QStringList() << 0.0;
    // Unlike the discount claim, a return's bonus is not counted as negative: there is no row, and
    // the total is 0.
    QTest::newRow("a return invoice") << Lines{{-1, "A1", 0, 2, 0, 2, 90, 0, 180}} << QStringList() << 0.0;
    QTest::newRow("another company") << Lines{{1, "B1", 10, 0, 5, 0, 90, 0, 900}} << QStringList() << 0.0;
}

void TstClaimReports::bonusClaim()
{
    QFETCH(Lines, lines);
    QFETCH(QStringList, values);
    QFETCH(double, netBonus);
    addLines(m_t->db(), lines);
    const QVariantList binds = ClaimReports::binds(1, kMonthStart, kMonthEnd);
    QStringList got;
    // The claim is read by its place in the select list, so a column added before it in bonusSql()
    // would shift it.
    for (const Row &r : m_t->db().rows(ClaimReports::bonusSql(), binds))
        got << QString::number(r.value(8).toDouble(), 'f', 2);
    QCOMPARE(got, values);
    // The total counts bonus units, not money, and must be 0 when no line matches.
    QCOMPARE(Routines::sumOf(m_t->db(), ClaimReports::bonusTotalSql(), binds), netBonus);
}

void TstClaimReports::tradePriceClaimAtThePresentPrice()
{
    // Sold at 90 (4 kept of 5) and at the card's own price.
    addLines(m_t->db(), {{1, "A1", 5, 1, 0, 0, 90, 0, 360}, {1, "A1", 2, 0, 0, 0, 100, 0, 200}});
    const QVariantList binds = ClaimReports::binds(1, kMonthStart, kMonthEnd);
    // Runs the query anew on each call, so that the same check can follow the price change. Each
    // text holds the units kept, the present price, the price sold at and the claim.
    auto claims = [&] {
        QStringList out;
        for (const Row &r : m_t->db().rows(ClaimReports::tradePriceSql(), binds))
            out << QString("%1 %2 %3 %4").arg(r.value(4).toString(), r.value(5).toString(), r.value(6).toString(),
                                              r.value(8).toString());
        return out;
    };
    // 4 units times (100 - 90) is 40. The line sold at 100 has no difference to claim and gives no
    // row.
    QCOMPARE(claims(), QStringList({"4 100 90 40"}));
    QCOMPARE(Routines::sumOfFmt(m_t->db(), ClaimReports::tradePriceTotalSql(), binds), QString("40.00"));
    // A raised price raises the past claim; both lines are now below it.
    m_t->db().exec("UPDATE Stock SET Tradeprice = 110 WHERE Itemcode = 'A1'");
    // Now 4 x (110 - 90) = 80 and 2 x (110 - 100) = 20.
    QCOMPARE(claims(), QStringList({"4 110 90 80", "2 110 100 20"}));

    DistChoice choice;
    choice.values = {{C::company, "1      Alpha Pharma"}, {C::from, kMonthStart}, {C::to, kMonthEnd}};
    SummaryReports::tradePriceClaim(requestWith(m_t->db(), choice.values));
    const RenderedReport r = ReportViewer::shown("rptTPS");
    QCOMPARE(r.textOf("Label10"), QString("100.00"));
    // "T.P." the card's price, "S.T.P." the price each line was sold at.
    QCOMPARE(drawnTexts(r, "TP"), QStringList({"110.00", "110.00"}));
    QCOMPARE(drawnTexts(r, "STP"), QStringList({"90.00", "100.00"}));
    QCOMPARE(drawnTexts(r, "Claim"), QStringList({"80.00", "20.00"}));
    QCOMPARE(r.textOf("Label13"), QString("From : 01-Mar-2024     To : 31-Mar-2024"));
}

CNORDA_TEST_MAIN(TstClaimReports)
#include "tst_claimreports.moc"
