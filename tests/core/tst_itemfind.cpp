#include "core/ItemFind.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// The one find of items by code or by the beginning of the name that the
// invoice, purchase, ledger, item card and label lookups share.
class TstItemFind : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void codeOrNamePrefix_data();
    void codeOrNamePrefix();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstItemFind::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // Two items of one name (their codes break the tie) and names with
    // LIKE's special characters.
    const QList<QStringList> items{{"P20", "Panadol"},   {"P10", "Panadol"},   {"PX", "Panadol Extra"},
                                   {"C5", "50% Cream"},   {"C6", "500 Cream"},  {"U1", "Vit_C"},
                                   {"U2", "VitaC"},       {"Pan", "Zeta"},      {"S1", "Back\\Slash"}};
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
    QTest::newRow("prefix, by name then code") << "Pana" << QStringList{"P10", "P20", "PX"};
    QTest::newRow("prefix in other case") << "panadol e" << QStringList{"PX"};
    QTest::newRow("a code that begins names too") << "Pan" << QStringList{"P10", "P20", "PX", "Pan"};
    QTest::newRow("% only itself") << "50%" << QStringList{"C5"};
    QTest::newRow("% alone") << "%" << QStringList{};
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

CNORDA_TEST_GUILESS_MAIN(TstItemFind)
#include "tst_itemfind.moc"
