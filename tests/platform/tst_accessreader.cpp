/*
 * Reads two database files through MdbSource and compares table names, column types and cell
 * values with known contents. MdbSource::open() gives a source, tables() lists it, and read()
 * fills one Table, whose cells are QVariants found by row and by the indexOf() of their column. A
 * failed open() gives no source and a failed read() returns false, both leaving the reason in the
 * string passed in. The row and date tests go through readTable(); the others use the source
 * directly.
 */
#include "platform/access/MdbSource.h"
#include "support/TestData.h"

#include <QDate>
#include <QDateTime>
#include <QtTest>

using namespace cnorda;
using cnorda::test::testDataPath;

// The reader of older database files on two real files of that format.
class TstAccessReader : public QObject
{
    Q_OBJECT
private slots:
    void tablesAndColumns();
    void rowsAndText_data();
    void rowsAndText();
    void datesFromTheDayNumber_data();
    void datesFromTheDayNumber();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();
};

namespace {

QString fixture(const char *name)
{
    return testDataPath(QStringLiteral("access"), QLatin1String(name));
}

// On failure it only logs the reason and still returns a Table, so callers have to check the row
// count before they use it.
AccessSource::Table readTable(const char *file, const QString &table)
{
    QString why;
    auto source = MdbSource::open(fixture(file), &why);
    AccessSource::Table t;
    if (!source || !source->read(table, &t, &why))
        qWarning() << why;
    return t;
}

} // namespace

void TstAccessReader::tablesAndColumns()
{
    QString why;
    auto source = MdbSource::open(fixture("nwind.mdb"), &why);
    QVERIFY2(source, qPrintable(why));
    const QStringList tables = source->tables();
    for (const char *t : {"Customers", "Orders", "Order Details", "Products", "Umsätze"})
        QVERIFY2(tables.contains(QString::fromUtf8(t)), t);
    // MSysObjects is Access's own catalogue inside the file, so it does not belong among the
    // user's tables.
    QVERIFY(!tables.contains(QStringLiteral("MSysObjects")));

    AccessSource::Table orders;
    QVERIFY(source->read(QStringLiteral("orders"), &orders, &why)); // names without case
    QCOMPARE(orders.name, QStringLiteral("Orders"));
    // indexOf() ignores case too, and the column it finds keeps the spelling stored in the file.
    const int id = orders.indexOf(QStringLiteral("orderid"));
    QCOMPARE(orders.columns.at(id).name, QStringLiteral("OrderID"));
    QCOMPARE(orders.columns.at(id).type, AccessSource::Type::Integer);
    QCOMPARE(orders.columns.at(orders.indexOf(QStringLiteral("OrderDate"))).type, AccessSource::Type::DateTime);
    QCOMPARE(orders.columns.at(orders.indexOf(QStringLiteral("Freight"))).type, AccessSource::Type::Money);
    QCOMPARE(orders.columns.at(orders.indexOf(QStringLiteral("ShipName"))).type, AccessSource::Type::Text);

    AccessSource::Table products;
    QVERIFY(source->read(QStringLiteral("Products"), &products, &why));
    const int discontinued = products.indexOf(QStringLiteral("Discontinued"));
    QCOMPARE(products.columns.at(discontinued).type, AccessSource::Type::Boolean);
    // The set of distinct values shows that both states occur and that true reads as 1. A true
    // that came through as -1 would give {-1, 0} and fail.
    QSet<int> flags;
    for (const QVariantList &r : products.rows)
        flags.insert(r.at(discontinued).toInt());
    QCOMPARE(flags, (QSet<int>{0, 1}));
    QVERIFY(!source->read(QStringLiteral("NoSuchTable"), &products, &why));
    QCOMPARE(why, QStringLiteral("The table NoSuchTable is not in the file."));
}

void TstAccessReader::rowsAndText_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("accented name") << "Customers" << 91 << "CustomerID" << QVariant("ANTON") << "CompanyName"
                                   << QVariant(QString::fromUtf8("Antonio Moreno Taquería"));
    // Region is NULL for this customer and has to arrive as an invalid QVariant. An empty string
    // would be a valid one and fail.
    QTest::newRow("empty text") << "Customers" << 91 << "CustomerID" << QVariant("ANTON") << "Region" << QVariant();
    QTest::newRow("order date") << "Orders" << 830 << "OrderID" << QVariant(10330) << "OrderDate"
                                << QVariant(QDate(1994, 11, 16));
    QTest::newRow("money") << "Orders" << 830 << "OrderID" << QVariant(10330) << "Freight" << QVariant(12.75);
    QTest::newRow("table name with an umlaut") << QString::fromUtf8("Umsätze") << 830 << "OrderID" << QVariant(10331)
                                               << "ShipCity" << QVariant("Marseille");
    // Lines of one order share its number, and the test looks only at the first row it meets for
    // 10248.
    QTest::newRow("order line") << "Order Details" << 2155 << "OrderID" << QVariant(10248) << "ProductID"
                                << QVariant(11);
}

void TstAccessReader::rowsAndText()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(QString, keyColumn);
    QFETCH(QVariant, key);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    const AccessSource::Table t = readTable("nwind.mdb", table);
    // Also stops the test when the file could not be opened, since that Table has no rows.
    QCOMPARE(t.rows.size(), rows);
    const int k = t.indexOf(keyColumn), c = t.indexOf(column);
    QVERIFY(k >= 0 && c >= 0);
    bool found = false;
    for (const QVariantList &r : t.rows) {
        // Keys are compared as text, so the integer type that the reader picks for a number does
        // not matter.
        if (r.at(k).toString() != key.toString())
            continue;
        found = true;
        QCOMPARE(r.at(c).isValid(), value.isValid());
        // Comparing as text makes the type of a date matter: a QDate reads as 1994-11-16, while a
        // QDateTime would add a time and fail.
        if (value.isValid())
            QCOMPARE(r.at(c).toString(), value.toString());
        break;
    }
    QVERIFY(found);
}

// Access counts days from 30 December 1899 as day 0, so earlier dates are negative: 1 January 1899
// is -363 and 1 January 1898 is -728. On the other side, 2 December 2021 is 44532.
void TstAccessReader::datesFromTheDayNumber_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QDate>("date");
    QTest::newRow("2021") << 1 << "DateTimeCol" << QDate(2021, 12, 2);
    QTest::newRow("year 9999") << 2 << "DateCol" << QDate(9999, 1, 1);
    QTest::newRow("before 1900") << 3 << "DateTimeCol" << QDate(1898, 1, 1);
    QTest::newRow("1899") << 3 << "DateCol" << QDate(1899, 1, 1);
}

void TstAccessReader::datesFromTheDayNumber()
{
    QFETCH(int, id);
    QFETCH(QString, column);
    QFETCH(QDate, date);
    const AccessSource::Table t = readTable("DateTestDatabase.mdb", QStringLiteral("DateTest"));
    QCOMPARE(t.rows.size(), 6);
    const int k = t.indexOf(QStringLiteral("IDCol")), c = t.indexOf(column);
    for (const QVariantList &r : t.rows)
        if (r.at(k).toInt() == id) {
            // toDate() drops a time of day, so only the calendar day is compared here.
            QCOMPARE(r.at(c).toDate(), date);
            return;
        }
    // Reached only when no row has the id, because the loop returns at the first match.
    QFAIL("row missing");
}

void TstAccessReader::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray() << "does not exist";
    QTest::newRow("not a database") << QByteArray(8192, 'x') << "is not a database of the older format";
}

void TstAccessReader::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.mdb"));
    // f is closed and its data flushed at the end of this block, before MdbSource::open() reads
    // the file. With empty content nothing is created and the path leads to a file that is not
    // there.
    if (!content.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QString why;
    QVERIFY(!MdbSource::open(file, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

CNORDA_TEST_GUILESS_MAIN(TstAccessReader)
#include "tst_accessreader.moc"
