// The unit-wise stock and sale table: figures against a hand-worked shop,
// the group range, the packs/units form, the 137-column text and the table
// being each connection's own.

#include "DistFixture.h"

#include "distribution/UnitSaleTable.h"
#include "distribution/UnitSaleText.h"
#include "reports/ReportCommand.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The usual request of these tests: company 1, groups "A" to "Z", from kFrom. Variants such as
// bonusApart, packing or transactedOnly are set by the caller on the returned copy.
UnitSaleTable::Request request(const QDate &to = kTo)
{
    UnitSaleTable::Request r;
    r.company = 1;
    r.fromGroup = "A";
    r.toGroup = "Z";
    r.from = kFrom;
    r.to = to;
    return r;
}

// Hands out the address of the element inside the caller's list, not a copy, and null when no line
// has the code.
const UnitSaleTable::Line *find(const QList<UnitSaleTable::Line> &lines, const QString &code)
{
    for (const UnitSaleTable::Line &l : lines) {
        if (l.code == code)
            return &l;
    }
    return nullptr;
}

// Keeps the order of the lines, so comparing the result checks the sorting of the table along with
// its content.
QStringList codes(const QList<UnitSaleTable::Line> &lines)
{
    QStringList out;
    for (const UnitSaleTable::Line &l : lines)
        out << l.code;
    return out;
}

} // namespace

class TstUnitSale : public QObject
{
    Q_OBJECT
private slots:
    void init();
    // The report commands are shared by the whole process and can still be open on this database
    // when a failed check leaves a test early, so they are closed before the database goes.
    void cleanup() { ReportEnvironment::shared().closeAll(); m_t.reset(); }
    void figuresOfThePeriod();
    void closingToTodayIsStockInHand();
    void bonusKeptApart();
    void groupRangeAndTransacted();
    void packed_data();
    void packed();
    void packingWritesTexts();
    void textPrint();
    void eachConnectionBuildsItsOwnTable();

private:
    // Made anew by init() for each test and data row, so rows inserted by one test are not seen by
    // the next.
    std::unique_ptr<TestDb> m_t;
};

// A failed check here makes QtTest skip the test function, so the tests can use m_t without
// checking it again.
void TstUnitSale::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
}

// Panadol: in hand 55; on or after 1 March sold 30 (8 of them after the
// 20th), returned 6, bought 38 (12 after), 3 returned to the supplier.
void TstUnitSale::figuresOfThePeriod()
{
    // build() does two things that are both checked here: it returns the lines and it fills the
    // table GRP on the same connection.
    const QList<UnitSaleTable::Line> lines = UnitSaleTable::build(m_t->db(), request());
    const UnitSaleTable::Line *p1 = find(lines, "P1");
    QVERIFY(p1);
    QCOMPARE(p1->opening, 44.0);  // 55 + 30 - 6 - 38 + 3 gone back to the supplier since
    QCOMPARE(p1->received, 26.0);
    QCOMPARE(p1->purchaseReturn, 3.0);
    QCOMPARE(p1->sale, 22.0);      // bonus included
    QCOMPARE(p1->returned, 6.0);   // the view's return and the return invoice
    QCOMPARE(p1->closing, 51.0);   // 55 + 8 - 0 - 12, or 44 + 26 - 3 - 22 + 6
    QCOMPARE(p1->opVal, 440.0);
    QCOMPARE(p1->recVal, 230.0);   // 10 x (26 - 3)
    // 10 x (22 - 6), the returns taken off.
    QCOMPARE(p1->nSalVal, 160.0);
    QCOMPARE(p1->balVal, 510.0);
    // 10 x 22, the sale before returns.
    QCOMPARE(p1->totVal, 220.0);
    const UnitSaleTable::Line *p2 = find(lines, "P2");
    QCOMPARE(p2->opening, 37.0);
    QCOMPARE(p2->closing, 30.0);

    // The table holds the same, quantities as text.
    const Rows r = m_t->db().rows("SELECT OpBal, RecS, SaleU, Ret, Nets, CBal, PrRet, TP FROM GRP WHERE Itemcode = 'P1'");
    QCOMPARE(r.size(), 1);
    // Opening, received, sale, returned, net sale and closing; the net sale is 22 - 6 = 16.
    QCOMPARE(r[0].value(0).toString() + " " + r[0].value(1).toString() + " " + r[0].value(2).toString() + " "
                 + r[0].value(3).toString() + " " + r[0].value(4).toString() + " " + r[0].value(5).toString(),
             QString("44 26 22 6 16 51"));
    QCOMPARE(r[0].value(6).toDouble(), 3.0);
}

// With the period ending on 31 March the 8 sold and 12 bought after the 20th fall inside it.
// Nothing has to be undone from the stock in hand, so P1 closes at 55 and not at 51.
void TstUnitSale::closingToTodayIsStockInHand()
{
    const QList<UnitSaleTable::Line> lines = UnitSaleTable::build(m_t->db(), request(QDate(2024, 3, 31)));
    QCOMPARE(find(lines, "P1")->closing, 55.0);
    QCOMPARE(find(lines, "P2")->closing, 30.0);
    QCOMPARE(find(lines, "P4")->closing, 27.0);
}

// The 22 sold split into 20 and 2 bonus, the 6 returned into 5 and 1. Opening and closing stay at
// 44 and 51, because bonus units move the stock like any others.
void TstUnitSale::bonusKeptApart()
{
    UnitSaleTable::Request r = request();
    r.bonusApart = true;
    r.packing = true; // no effect in this variant
    const UnitSaleTable::Line *p1 = find(UnitSaleTable::build(m_t->db(), r), "P1");
    QCOMPARE(p1->sale, 20.0);
    QCOMPARE(p1->bonusSold, 2.0);
    QCOMPARE(p1->returned, 5.0);
    QCOMPARE(p1->bonusReturned, 1.0);
    QCOMPARE(p1->opening, 44.0);
    QCOMPARE(p1->closing, 51.0);
    const Rows row = m_t->db().rows("SELECT SaleU, OpVal, Ret, BonRet, Nets, OpBal FROM GRP WHERE Itemcode = 'P1'");
    // In this variant the column OpVal carries the bonus sold, 2, and Nets is 20 - 5 without
    // bonus. The opening is plain "44" and not "3/8", which shows that packing was ignored.
    QCOMPARE(row[0], Row({"20", 2.0, "5", 1, "15", "44"}));
}

void TstUnitSale::groupRangeAndTransacted()
{
    // P6 has stock but no movement: inside the range, yet dropped once transactedOnly is set.
    m_t->db().exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Grop, Tradeprice, Stock, Bonus) "
                   "VALUES ('P6', 'Idle', 1, 'B', 4, 9, 0)");
    // "AA" lies within "A" to "Z", "ZA" does not; no group fails a bound.
    QCOMPARE(codes(UnitSaleTable::build(m_t->db(), request())), QStringList({"P1", "P2", "P4", "P6"}));
    UnitSaleTable::Request moved = request();
    moved.transactedOnly = true;
    QCOMPARE(codes(UnitSaleTable::build(m_t->db(), moved)), QStringList({"P1", "P2", "P4"}));
    // Without bounds every item of the company, "A" for no group.
    UnitSaleTable::Request all = request();
    // A blank bound means no limit on that side.
    all.fromGroup = all.toGroup = " ";
    // P5, which has no group, and P3 of group "ZA" now join the four from above. P5 comes first
    // because it is filed under "A".
    QCOMPARE(codes(UnitSaleTable::build(m_t->db(), all)), QStringList({"P5", "P1", "P2", "P4", "P6", "P3"}));
    QCOMPARE(m_t->db().scalar("SELECT Grop FROM GRP WHERE Itemcode = 'P5'").toString(), QString("A"));
}

void TstUnitSale::packed_data()
{
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("pack");
    QTest::addColumn<QString>("text");
    QTest::newRow("27 of 12") << 27.0 << 12.0 << "2/3";
    // Both parts carry the sign and the division cuts towards 0: -1 x 5 - 2 = -7. Rounding down
    // would give "-2/3".
    QTest::newRow("-7 of 5") << -7.0 << 5.0 << "-1/-2";
    QTest::newRow("none") << 0.0 << 12.0 << "0/0";
    QTest::newRow("whole packs") << 24.0 << 12.0 << "2/0";
    // A pack of 0 cannot divide, so the whole quantity stays in the second part.
    QTest::newRow("pack 0: loose units") << 27.0 << 0.0 << "0/27";
}

void TstUnitSale::packed()
{
    QFETCH(double, units);
    QFETCH(double, pack);
    QFETCH(QString, text);
    QCOMPARE(UnitSaleTable::packed(units, pack), text);
}

// The text columns take the packs; values stay in units.
void TstUnitSale::packingWritesTexts()
{
    UnitSaleTable::Request r = request();
    r.packing = true;
    const QList<UnitSaleTable::Line> lines = UnitSaleTable::build(m_t->db(), r);
    const UnitSaleTable::Line *p1 = find(lines, "P1");
    // Packs of 12: 44 = 3 x 12 + 8, 26 = 2 x 12 + 2, 22 = 12 + 10, 6 is less than a pack, 16 = 12
    // + 4 and 51 = 4 x 12 + 3.
    QCOMPARE(QStringList({p1->opBal, p1->recS, p1->saleU, p1->ret, p1->nets, p1->cBal}),
             QStringList({"3/8", "2/2", "1/10", "0/6", "1/4", "4/3"}));
    QCOMPARE(p1->balVal, 510.0);
    QCOMPARE(find(lines, "P4")->cBal, QString("0/27"));
    // Still 10 x 16 units, although Nets reads "1/4".
    QCOMPARE(m_t->db().scalar("SELECT NSalVal FROM GRP WHERE Itemcode = 'P1'").toDouble(), 160.0);
}

void TstUnitSale::textPrint()
{
    UnitSaleTable::Request r = request();
    r.transactedOnly = true;
    const QList<UnitSaleTable::Line> lines = UnitSaleTable::build(m_t->db(), r);
    const QByteArray bytes = UnitSaleText::bytes(m_t->db(), lines,
                                                 {"1      Alpha Pharma", kFrom, kTo, QDate(2024, 3, 20), 2});
    // Compares the whole print byte for byte. The totals are then worked out again below, so that
    // a wrong sum cannot hide in the stored print.
    QVERIFY(sameAsGolden(bytes, "distribution", "unitwise-two-groups.prn"));
    // The totals count every row of a group, its first one too: Brufen
    // (37 x 20 opening, 7 x 20 net sale, 30 x 20 closing) and Cough.
    QList<QByteArray> totals;
    for (const QByteArray &line : bytes.split('\n')) {
        if (line.startsWith("Group Total") || line.startsWith("Grand Total"))
            totals << line;
    }
    // One for each of the two groups and the grand total.
    QCOMPARE(totals.size(), 3);
    // Reads the figure that ends at a column: cuts the line there and takes what follows the last
    // blank. With "440" in columns 58 to 60, left(60) ends in "440" and the blank before it marks
    // the start.
    auto ending = [](const QByteArray &line, int column) {
        const QByteArray head = line.left(column);
        return head.mid(head.lastIndexOf(' ') + 1);
    };
    QCOMPARE(QList<QByteArray>({ending(totals[0], 60), ending(totals[0], 117), ending(totals[0], 137)}),
             QList<QByteArray>({"440", "160", "510"}));
    // Brufen gives 740, 140 and 600; Cough adds 240, 24 and 216.
    QCOMPARE(QList<QByteArray>({ending(totals[1], 60), ending(totals[1], 117), ending(totals[1], 137)}),
             QList<QByteArray>({"980", "164", "816"}));
    // The two groups added: 440 + 980, 160 + 164 and 510 + 816.
    QCOMPARE(QList<QByteArray>({ending(totals[2], 60), ending(totals[2], 117), ending(totals[2], 137)}),
             QList<QByteArray>({"1420", "324", "1326"}));
}

// Two workstations building at once: each reads its own rows.
void TstUnitSale::eachConnectionBuildsItsOwnTable()
{
    const std::unique_ptr<Database> other = m_t->openSecond();
    UnitSaleTable::build(m_t->db(), request());
    UnitSaleTable::Request aa = request();
    aa.fromGroup = aa.toGroup = "AA";
    // Built after the first table and with a narrower range, so a table shared by both connections
    // would show up below as one group instead of two.
    UnitSaleTable::build(*other, aa);

    // One command serves both connections in turn, so it is closed before it is opened on the
    // other.
    ReportCommand &c = ReportEnvironment::shared().command("GrpG");
    c.open(m_t->db());
    ReportData mine = c.data();
    QCOMPARE(mine.groups.size(), 2);
    QCOMPARE(mine.detailCount(), 3);
    c.close();
    c.open(*other);
    ReportData theirs = c.data();
    QCOMPARE(theirs.groups.size(), 1);
    QCOMPARE(theirs.detailCount(), 2);
    c.close();
    // The file's own table took nothing.
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM main.GRP").toInt(), 0);
}

CNORDA_TEST_MAIN(TstUnitSale)
#include "tst_unitsale.moc"
