/*
 * Runs the database helpers of Routines and the number functions of Numbers against fixed expected
 * results. Slots that need a database build their own TestDb and insert what they read back, so no
 * rows pass from one slot to the next. A slot with a _data partner runs once for each row the
 * partner adds and fetches its values by column name, so the names in both must agree. The
 * rounding and leadingNumber slots use no database at all.
 */
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
namespace R = cnorda::Routines;

class TstRoutines : public QObject
{
    Q_OBJECT
private slots:
    void lookupsGiveEmptyWhenNothingFound();
    void numbering();
    void numberingRefusesNamesThatAreNotIdentifiers();
    void sums_data();
    void sums();
    void comboItems();
    void grid();
    void loadRow();
    void rounding_data();
    void rounding();
    void leadingNumber_data();
    void leadingNumber();
};

void TstRoutines::lookupsGiveEmptyWhenNothingFound()
{
    TestDb t;
    auto &db = t.db();
    QCOMPARE(R::getVal(db, "Customer", "Name", "AccNo = ?", {2}).toString(), QString("Counter Sale 2"));
    const QVariant none = R::getVal(db, "Customer", "Name", "AccNo = ?", {99});
    QVERIFY(!none.isValid());
    QCOMPARE(Numbers::toDouble(none), 0.0);
    QVERIFY(!R::getVal(db, "Customer", "NoColumn", "AccNo = ?", {1}).isValid());
    QCOMPARE(R::recCount(db, "Customer", "AccNo <= ?", {2}).toInt(), 2);
    QVERIFY(!R::recCount(db, "NoTable", "1 = 1").isValid());
    // The starting row is spelled "General", so this match has to ignore case.
    QVERIFY(R::recExists(db, "Company", "Sno", "Name = ?", {"general"}));
    QVERIFY(!R::recExists(db, "Company", "Sno", "Name = ?", {"Nobody"}));
}

// The next number is the largest one plus 1, counted over the whole table or within one account.
// An empty table gives 1 for the next number and 0 for the largest.
void TstRoutines::numbering()
{
    TestDb t;
    auto &db = t.db();
    QCOMPARE(R::nextNo(db, "InvPar", "InvNo"), 1);
    QCOMPARE(R::maxNo(db, "InvPar", "InvNo"), 0);
    QCOMPARE(R::nextCashSno(db), 1);
    // The gap between 2 and 5 is not filled: account 7 goes on with 6.
    for (int nbr : {1, 2, 5})
        db.exec("INSERT INTO AccDet (NBR, AccNo) VALUES (?, 7)", {nbr});
    // Account 8 holds only number 9 and goes on with 10, while account 7 still gets 6. A maximum
    // over the whole table would give 10 for both.
    db.exec("INSERT INTO AccDet (NBR, AccNo) VALUES (9, 8)");
    QCOMPARE(R::nextAccDetNbr(db, 7), 6);
    QCOMPARE(R::nextAccDetNbr(db, 8), 10);
    QCOMPARE(R::nextAccDetNbr(db, 6), 1);
    // The largest number of account 7 is 5, so the one before it is 4. An account without rows
    // gives 1, not a number below it.
    QCOMPARE(R::prevNoWhere(db, "AccDet", "NBR", "AccNo = ?", {7}), 4);
    QCOMPARE(R::prevNoWhere(db, "AccDet", "NBR", "AccNo = ?", {6}), 1);
    db.exec("INSERT INTO PartyDet (SNO, AccNo) VALUES (3, 4)");
    QCOMPARE(R::nextPartySno(db, 4), 4);
    // The negative number must not disturb the count: the largest is 17, so 18 follows.
    db.exec("INSERT INTO InvPar (InvNo) VALUES (-2), (17)");
    QCOMPARE(R::nextNo(db, "InvPar", "InvNo"), 18);
}

// SQL cannot bind a table or column name as a parameter, so such a name has to be refused before
// it becomes part of a statement. nextNo throws DbError for it, while getVal keeps to its rule of
// giving an invalid value.
void TstRoutines::numberingRefusesNamesThatAreNotIdentifiers()
{
    TestDb t;
    QVERIFY_THROWS_EXCEPTION(DbError, R::nextNo(t.db(), "InvPar; DROP TABLE Stock", "InvNo"));
    QVERIFY(!R::getVal(t.db(), "info", "Vallu0 FROM info --", "nbr = 1").isValid());
    QVERIFY(t.db().tableExists("Stock"));
}

// Each entry of values becomes one row of the summed column. No row and a single NULL must both
// come out as 0, and text that is no number adds 0, so 5 and "x" give 5.
void TstRoutines::sums_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<double>("sum");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("no row") << QVariantList{} << 0.0 << "0.00";
    QTest::newRow("one empty row") << QVariantList{QVariant()} << 0.0 << "0.00";
    QTest::newRow("5 and text x") << QVariantList{5, "x"} << 5.0 << "5.00";
    QTest::newRow("2.5") << QVariantList{2.5} << 2.5 << "2.50";
    QTest::newRow("cents add up") << QVariantList{0.1, 0.2, 1234567.35} << 1234567.65 << "1234567.65";
}

// QCOMPARE allows doubles a tiny relative difference, so the binary tail of 0.1 + 0.2 does no harm
// in the sum. The formatted text must match exactly.
void TstRoutines::sums()
{
    QFETCH(QVariantList, values);
    QFETCH(double, sum);
    QFETCH(QString, formatted);
    TestDb t;
    // The column has no type, so SQLite stores each value as it is bound and "x" stays text beside
    // the numbers.
    t.db().exec("CREATE TEMP TABLE v (x)");
    for (const QVariant &v : values)
        t.db().exec("INSERT INTO v VALUES (?)", {v});
    QCOMPARE(R::sumOf(t.db(), "SELECT x FROM v"), sum);
    QCOMPARE(R::sumOfFmt(t.db(), "SELECT x FROM v"), formatted);
}

// An item is the code, six spaces and the name. The last flag puts a blank item in front, but only
// when the query finds rows: the search for 99 gives an empty list.
void TstRoutines::comboItems()
{
    TestDb t;
    auto &db = t.db();
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (7, 'North')");
    QCOMPARE(R::comboItems(db, "SELECT SNO, Area FROM Terr WHERE SNO = ?", {7}, true, false),
             QStringList({"7      North"}));
    QCOMPARE(R::comboItems(db, "SELECT SNO, Area FROM Terr ORDER BY SNO", {}, true, true),
             QStringList({" ", "0      General", "7      North"}));
    QCOMPARE(R::comboItems(db, "SELECT Area FROM Terr WHERE SNO = ?", {99}, false, true), QStringList());
    QCOMPARE(R::codeOfItem("7      North"), 7);
    // Reading stops at the first character after the leading digits, so the 9 in the name is not
    // taken into the code.
    QCOMPARE(R::codeOfItem("1234      Far away 9"), 1234);
    QCOMPARE(R::codeOfItem(" "), 0);
}

// Each grid row starts with a running number under "S.NO", so the query's columns begin at index
// 1. A NULL cell arrives as 0.
void TstRoutines::grid()
{
    TestDb t;
    t.db().exec("CREATE TEMP TABLE g (a, b, c)");
    t.db().exec("INSERT INTO g VALUES (1, 'x', NULL), (2, '', 3.5)");
    const R::Grid g = R::fillGrid(t.db(), "SELECT a, b, c FROM g ORDER BY a");
    QCOMPARE(g.headers, QStringList({"S.NO", "a", "b", "c"}));
    QCOMPARE(g.rows.size(), 2);
    QCOMPARE(g.rows[0], QVariantList({1, 1, "x", 0}));
    QCOMPARE(g.rows[1].value(0).toInt(), 2);
    QCOMPARE(g.rows[1].value(2).toInt(), 0);
    QCOMPARE(g.rows[1].value(3).toDouble(), 3.5);
    QVERIFY(R::fillGrid(t.db(), "SELECT a FROM g WHERE a > 5").rows.isEmpty());
}

// The list has ten entries though the query gives three columns; the places left over hold a
// single space, so a caller can read up to index 9.
void TstRoutines::loadRow()
{
    TestDb t;
    const QVariantList r = R::loadRow(t.db(), "SELECT AccNo, Name, Address FROM Customer WHERE AccNo = ?", {1}, 3);
    QCOMPARE(r.size(), 10);
    QCOMPARE(r[0].toInt(), 1);
    QCOMPARE(r[1].toString(), QString("Counter Sale 1"));
    QCOMPARE(r[2].toString(), QString(" ")); // empty address
    QCOMPARE(r[9].toString(), QString(" "));
}

// The columns two and whole round a half away from zero, the column even rounds it to the even
// neighbour: 10.5 gives "11" but 10, while 11.5 gives 12 both ways. A value that rounds to zero
// loses its minus sign.
void TstRoutines::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<double>("even");
    // As a double 2.675 lies slightly below the decimal figure, yet it must give 2.68. Rounding
    // the bare binary value would give 2.67.
    QTest::newRow("2.675") << 2.675 << "2.68" << "3" << 3.0;
    QTest::newRow("half up") << 10.5 << "10.50" << "11" << 10.0;
    QTest::newRow("negative half") << -10.5 << "-10.50" << "-11" << -10.0;
    QTest::newRow("11.5 even") << 11.5 << "11.50" << "12" << 12.0;
    QTest::newRow("1.005") << 1.005 << "1.01" << "1" << 1.0;
    QTest::newRow("tiny negative") << -0.004 << "0.00" << "0" << 0.0;
    // Large amounts round to themselves; a half in the last place still goes up.
    QTest::newRow("five million") << 5000000.0 << "5000000.00" << "5000000" << 5000000.0;
    QTest::newRow("12345678.12") << 12345678.12 << "12345678.12" << "12345678" << 12345678.0;
    QTest::newRow("12345678.125") << 12345678.125 << "12345678.13" << "12345678" << 12345678.0;
    QTest::newRow("half a billion") << 500000000.4 << "500000000.40" << "500000000" << 500000000.0;
    QTest::newRow("sum of cents") << (0.1 + 0.2 + 1234567.345) << "1234567.65" << "1234568" << 1234568.0;
    // Exact at any size: less than half a cent is dropped however large the
    // amount, a half goes away from zero.
    QTest::newRow("12 digits, .9846") << 999990065641.9846 << "999990065641.98" << "999990065642" << 999990065642.0;
    QTest::newRow("12 digits, .3449") << 123456789012.3449 << "123456789012.34" << "123456789012" << 123456789012.0;
    QTest::newRow("11 digits, .9947") << 99999999999.9947 << "99999999999.99" << "100000000000" << 100000000000.0;
    QTest::newRow("12 digits negative") << -999990065641.9846 << "-999990065641.98" << "-999990065642" << -999990065642.0;
    QTest::newRow("largest amount") << 999999999999.99 << "999999999999.99" << "1000000000000" << 1000000000000.0;
    QTest::newRow("12 digits, a half cent") << 999999999999.995 << "1000000000000.00" << "1000000000000" << 1000000000000.0;
    QTest::newRow("12 digits, .5 of a unit") << 123456789012.5 << "123456789012.50" << "123456789013" << 123456789012.0;
    QTest::newRow("15 digits") << 123456789012345.4 << "123456789012345.40" << "123456789012345" << 123456789012345.0;
    QTest::newRow("beyond") << 1e20 << "100000000000000000000.00" << "100000000000000000000" << 1e20;
    QTest::newRow("just under a half cent") << 0.0049999 << "0.00" << "0" << 0.0;
    // In decimals the product is 3.345, so its half cent goes up to 3.35 whatever the
    // multiplication did to the last bits.
    QTest::newRow("product's binary error") << 3 * 1.115 << "3.35" << "3" << 3.0;
    QTest::newRow("carry through nines") << 9999.995 << "10000.00" << "10000" << 10000.0;
}

void TstRoutines::rounding()
{
    QFETCH(double, value);
    QFETCH(QString, two);
    QFETCH(QString, whole);
    QFETCH(double, even);
    QCOMPARE(Numbers::fmt2(value), two);
    QCOMPARE(Numbers::fmt0(value), whole);
    QCOMPARE(Numbers::roundHalfEven(value), even);
}

// Every box, grid cell and printed figure is read through this one rule; the
// rows are what the invoice, purchase, item, cash and print readers gave.
void TstRoutines::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    // With no digit in reach the result is 0. A space between sign and digits ends the reading as
    // well, so "- 3" is 0 and not -3.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("dot only") << "." << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("space after the sign") << "- 3" << 0.0;
    QTest::newRow("whole") << "42" << 42.0;
    QTest::newRow("trailing letter") << "12k" << 12.0;
    QTest::newRow("spaces and decimals") << " 7.5x" << 7.5;
    QTest::newRow("tab before") << "\t4" << 4.0;
    QTest::newRow("trailing spaces") << "8   " << 8.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+2.5" << 2.5;
    QTest::newRow("spaces then sign") << "  -0.25" << -0.25;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "3." << 3.0;
    QTest::newRow("second dot ends") << "1.2.3" << 1.2;
    // A comma is no part of a number, so "1,250" reads as 1. Amounts must come without thousands
    // separators.
    QTest::newRow("comma ends") << "1,250" << 1.0;
    QTest::newRow("no exponent") << "1e3" << 1.0;
    QTest::newRow("code and name") << "123      ABC" << 123.0;
    QTest::newRow("long amount") << "999999999999.99" << 999999999999.99;
    // These 24 digits exceed what a 64-bit integer holds, so the value cannot be gathered in one.
    QTest::newRow("beyond a whole of 64 bits") << "123456789012345678901234" << 123456789012345678901234.0;
    // Too large for a double: infinity, as every reader has always given.
    QTest::newRow("overflow") << QString(400, u'9') << qInf();
}

void TstRoutines::leadingNumber()
{
    QFETCH(QString, text);
    QTEST(Numbers::leadingNumber(text), "value");
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// the class.
CNORDA_TEST_GUILESS_MAIN(TstRoutines)
#include "tst_routines.moc"
