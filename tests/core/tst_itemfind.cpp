/*
 * Checks the ItemFind functions against a small stock of items, one table of cases for each
 * function. QtTest runs init before and cleanup after each data row, so every case starts from the
 * same nine items in a new database. The find tests hand ItemFind a SELECT without WHERE or ORDER
 * BY and compare the codes that come back, order included, with the row's list. The expected lists
 * therefore depend on the codes and names stored in init, and an item added there can change
 * several of them.
 */
#include "core/ItemFind.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// The one find of items by code or by the beginning of the name that the
// invoice, purchase, ledger, item card and label lookups share, the read of
// an item by its code, the pick grid of names beginning with a text and the
// found item's name in the options' style.
class TstItemFind : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void codeOrNamePrefix_data();
    void codeOrNamePrefix();
    void byCode_data();
    void byCode();
    void namePrefixGrid_data();
    void namePrefixGrid();
    void styledName_data();
    void styledName();

private:
    // The database of the current data row. Making it anew in init keeps the Company row that
    // namePrefixGrid inserts from meeting itself in the next row.
    std::unique_ptr<TestDb> m_t;
};

void TstItemFind::init()
{
    m_t = std::make_unique<TestDb>();
    // When this check fails in init, QtTest leaves out the test function for that row.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // Two items of one name (their codes break the tie) and names with
    // LIKE's special characters.
    const QList<QStringList> items{{"P20", "Panadol"},   {"P10", "Panadol"},   {"PX", "Panadol Extra"},
                                   {"C5", "50% Cream"},   {"C6", "500 Cream"},  {"U1", "Vit_C"},
                                   {"U2", "VitaC"},       {"Pan", "Zeta"},      {"S1", "Back\\Slash"}};
    // Cmp is 1 for every item, which the join to Company Sno 1 in namePrefixGrid relies on.
    for (const QStringList &it : items)
        m_t->db().exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Stock, Bonus) VALUES (?, ?, 1, 0, 0)",
                       {it.at(0), it.at(1)});
}

void TstItemFind::codeOrNamePrefix_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("exact code") << "PX" << QStringList{"PX"};
    QTest::newRow("code in other case") << "px" << QStringList{"PX"};
    // P20 is stored before P10, so this order shows the sort by code within the name Panadol.
    QTest::newRow("prefix, by name then code") << "Pana" << QStringList{"P10", "P20", "PX"};
    QTest::newRow("prefix in other case") << "panadol e" << QStringList{"PX"};
    // "Pan" is the code of Zeta and begins three other names. All four come back, and the code
    // match gets no first place: Zeta sorts last by its name.
    QTest::newRow("a code that begins names too") << "Pan" << QStringList{"P10", "P20", "PX", "Pan"};
    // As a LIKE wildcard the % would also let "500 Cream" (C6) through.
    QTest::newRow("% only itself") << "50%" << QStringList{"C5"};
    QTest::newRow("% alone") << "%" << QStringList{};
    // As a wildcard the _ would match the "a" of "VitaC" too and add U2.
    QTest::newRow("_ only itself") << "Vit_" << QStringList{"U1"};
    QTest::newRow("\\ only itself") << "Back\\" << QStringList{"S1"};
    QTest::newRow("none found") << "Xyz" << QStringList{};
    QTest::newRow("untrimmed text as given") << " PX" << QStringList{};
}

void TstItemFind::codeOrNamePrefix()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QStringList got;
    for (const Row &r : ItemFind::rows(m_t->db(), QStringLiteral("SELECT Itemcode FROM Stock"), text))
        got << r.value(0).toString();
    QCOMPARE(got, codes);
}

void TstItemFind::byCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("exact code") << "PX" << QStringList{"PX"};
    QTest::newRow("code in other case") << "px" << QStringList{"PX"};
    QTest::newRow("a code that begins names: the code only") << "Pan" << QStringList{"Pan"};
    QTest::newRow("a name is no code") << "Panadol" << QStringList{};
    QTest::newRow("the beginning of a code is no code") << "P" << QStringList{};
    QTest::newRow("% is no wildcard") << "P%" << QStringList{};
    // Read as a LIKE pattern this would find both P10 and P20.
    QTest::newRow("_ is no wildcard") << "P_0" << QStringList{};
    QTest::newRow("untrimmed code as given") << " PX" << QStringList{};
}

void TstItemFind::byCode()
{
    QFETCH(QString, code);
    QFETCH(QStringList, codes);
    QStringList got;
    for (const Row &r : ItemFind::byCode(m_t->db(), QStringLiteral("SELECT Itemcode, ItemName FROM Stock"), code)) {
        // The rows keep exactly the two columns of the caller's SELECT; the find adds none.
        QCOMPARE(r.size(), 2);
        got << r.value(0).toString();
    }
    QCOMPARE(got, codes);
}

void TstItemFind::namePrefixGrid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("prefix, by name then code") << "Pana" << QStringList{"P10", "P20", "PX"};
    QTest::newRow("prefix in other case") << "panadol e" << QStringList{"PX"};
    QTest::newRow("a code alone finds nothing") << "PX" << QStringList{};
    QTest::newRow("a code that begins names: the names only") << "Pan" << QStringList{"P10", "P20", "PX"};
    QTest::newRow("% only itself") << "50%" << QStringList{"C5"};
    QTest::newRow("% alone") << "%" << QStringList{};
    QTest::newRow("_ only itself") << "Vit_" << QStringList{"U1"};
    QTest::newRow("\\ only itself") << "Back\\" << QStringList{"S1"};
    QTest::newRow("untrimmed text as given") << " Pana" << QStringList{};
    // An empty text begins every name. '%' sorts before '0', so C5 comes before C6, and '_' before
    // 'a', so U1 comes before U2.
    QTest::newRow("no text: every item")
        << "" << QStringList{"C5", "C6", "S1", "P10", "P20", "PX", "U1", "U2", "Pan"};
}

void TstItemFind::namePrefixGrid()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    // The caller's own columns and joins: the headers and the order of the
    // columns are the caller's, the rows and their order the find's.
    m_t->db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Acme')");
    const Routines::Grid g = ItemFind::namePrefixGrid(
        m_t->db(),
        QStringLiteral("SELECT s.Itemcode, c.Name AS Company, s.ItemName FROM Stock s JOIN Company c ON c.Sno = s.Cmp"),
        text);
    // The grid puts its own S.NO column first, which moves the caller's columns on by one: the
    // code is at index 1, the company at 2.
    QCOMPARE(g.headers, (QStringList{"S.NO", "Itemcode", "Company", "ItemName"}));
    QStringList got;
    for (const QVariantList &row : g.rows) {
        // got still holds only the earlier rows here, so the first row must carry 1, the second 2.
        QCOMPARE(row.value(0).toInt(), int(got.size()) + 1);
        QCOMPARE(row.value(2).toString(), QStringLiteral("Acme"));
        got << row.value(1).toString();
    }
    QCOMPARE(got, codes);
}

void TstItemFind::styledName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("shown");
    // The styles travel as int so that the table can also hold 0, a value outside the enum's
    // names; styledName casts it back.
    const int initial = int(Options::ItemNameStyle::InitialCapital), proper = int(Options::ItemNameStyle::ProperCase),
              all = int(Options::ItemNameStyle::AllCapital);
    QTest::newRow("initial capital") << "pANADOL extra" << initial << "Panadol extra";
    QTest::newRow("proper case") << "pANADOL extra" << proper << "Panadol Extra";
    QTest::newRow("all capital") << "pANADOL extra" << all << "PANADOL EXTRA";
    // The first character is a digit and has no capital. The capital does not move on to the "C",
    // which is lowered with the rest.
    QTest::newRow("initial capital of a digit") << "50% CREAM" << initial << "50% cream";
    QTest::newRow("empty name") << "" << initial << "";
    QTest::newRow("a style out of range: all capital") << "Vit_c" << 0 << "VIT_C";
}

void TstItemFind::styledName()
{
    QFETCH(QString, name);
    QFETCH(int, style);
    // QTEST reads the expected text from the "shown" column of the current row, so it needs no
    // QFETCH.
    QTEST(ItemFind::styledName(name, Options::ItemNameStyle(style)), "shown");
}

CNORDA_TEST_GUILESS_MAIN(TstItemFind)
#include "tst_itemfind.moc"
