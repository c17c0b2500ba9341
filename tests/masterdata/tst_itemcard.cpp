/*
 * Checks the item card's logic without opening a window: finding items by code or name, turning a
 * row into box texts, saving the texts back and scrolling the list of matches. Each test starts
 * from the rows that itemfixture::seed() puts into a new database, and the expected figures rest
 * on them. Saving starts from card data returned by find(), and save() is also told which code was
 * loaded. What a save did is then read from Stock and Expiry by SQL and not taken from the card
 * object. The pick list needs no database and gets matches made by hand.
 */
#include "ItemFixture.h"

#include "masterdata/ItemCard.h"
#include "masterdata/ItemPickList.h"
#include "core/Recompute.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstItemCard : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void findMatches_data();
    void findMatches();
    void findRecountsTheItemFirst();
    void newItemWithOpeningStockShowsItAfterRecount();
    void findFillsEveryBox();

    void saveWritesTheCardAndBatchPrices();
    void saveBlankBoxes();
    void saveRefusals_data();
    void saveRefusals();
    void failedSaveIsReportedAndChangesNothing();

    void pickListScrollsAtItsEdges();
    void pickListRowTexts();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstItemCard::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // Seeded again for each test and data row, because the saves change prices and names that
    // other tests compare.
    itemfixture::seed(db());
}

// The expected codes are in result order. The name search gives A2 before A1, since Panadol Syrup
// sorts ahead of Panadol Tab.
void TstItemCard::findMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("exact code") << "B1" << QStringList{"B1"};
    QTest::newRow("code any case") << "b1" << QStringList{"B1"};
    QTest::newRow("name prefix, by name, orphan left out") << "panadol" << QStringList{"A2", "A1"};
    QTest::newRow("trimmed") << "  Brufen " << QStringList{"B1"};
    QTest::newRow("blank") << "   " << QStringList{};
    QTest::newRow("no match") << "Xyz" << QStringList{};
    QTest::newRow("orphan by code") << "Z9" << QStringList{};
    // As LIKE patterns, % would match every item and P_nadol would match both Panadol items. Both
    // have to find nothing, so the typed text must be escaped or compared literally.
    QTest::newRow("wildcard is a plain character") << "%" << QStringList{};
    QTest::newRow("underscore is a plain character") << "P_nadol" << QStringList{};
}

void TstItemCard::findMatches()
{
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    QStringList got;
    for (const ItemMatch &m : ItemCard(db()).find(text))
        got << m.code;
    // Comparing the lists checks the order as well as the content, and an empty list stands for no
    // match.
    QCOMPARE(got, codes);
}

void TstItemCard::findRecountsTheItemFirst()
{
    // A code that is also the beginning of other items' names: all of them,
    // ordered by name.
    db().exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Stock, Bonus) VALUES ('Pan', 'Zeta', 1, 0, 0)");
    // Pan is the exact code of Zeta and also begins the names of both Panadol items. The exact hit
    // must not end the search, or the two others could not be picked.
    const QList<ItemMatch> all = ItemCard(db()).find("Pan");
    QStringList names;
    for (const ItemMatch &m : all)
        names << m.name;
    QCOMPARE(names, QStringList({"Panadol Syrup", "Panadol Tab", "Zeta"}));

    const QList<ItemMatch> one = ItemCard(db()).find("A1");
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.first().card.stock, QString("11"));
    // Read from the table and not from the card: the recount has to reach the stored row, or other
    // users of Stock would go on seeing the old count.
    QCOMPARE(db().scalar("SELECT Bonus FROM Stock WHERE Itemcode = 'A1'").toDouble(), 1.0);
}

// With no purchases or sales for N1, its count is just the opening figures, 25 and 5. NULL in
// Stock and Bonus has to be replaced by the count and must not turn up as a blank or zero.
void TstItemCard::newItemWithOpeningStockShowsItAfterRecount()
{
    // A new item whose stored quantity was never counted.
    db().exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, OpStock, OpBonus, Stock, Bonus) "
              "VALUES ('N1', 'New Cream', 2, 25, 5, NULL, NULL)");
    const QList<ItemMatch> found = ItemCard(db()).find("N1");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().card.stock, QString("25"));
    // This recounts all items, while find() recounted one. Both ways have to come to the same
    // quantity, or the stock would depend on which ran last.
    QVERIFY(Recompute::updAllStock(db()));
    QCOMPARE(db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'N1'").toDouble(), 25.0);
    QCOMPARE(db().scalar("SELECT Bonus FROM Stock WHERE Itemcode = 'N1'").toDouble(), 5.0);
}

void TstItemCard::findFillsEveryBox()
{
    const QList<ItemMatch> found = ItemCard(db()).find("A1");
    QCOMPARE(found.size(), 1);
    // The whole struct is compared at once, so the exact texts matter: prices and rates carry two
    // decimals, stock and pack are whole numbers, and the company is its code, five spaces and its
    // name.
    ItemCardData expected;
    expected.code = "A1";
    expected.name = "Panadol Tab";
    expected.stock = "11";
    expected.company = "1     Alpha Pharma";
    expected.retail = "15.00";
    expected.compDisc = "15.00";
    expected.tradePrice = "12.00";
    expected.discount = "2.50";
    expected.bonusPrice = "11.00";
    expected.costPrice = "10.00";
    expected.saleTax = "1.00";
    expected.salePrice = "13.00";
    expected.group = "B";
    expected.pack = "10";
    expected.advTax = false;
    QCOMPARE(found.first().card, expected);
    // A2 has the opposite flag, so a card that left advTax at false for every item would fail
    // here.
    QCOMPARE(ItemCard(db()).find("A2").first().card.advTax, true);
}

// Changes nearly every box of A1, saves, and checks which values reach the item and its batches.
void TstItemCard::saveWritesTheCardAndBatchPrices()
{
    ItemCard card(db());
    ItemCardData c = card.find("A1").first().card;
    c.name = "Panadol Tablet";
    c.retail = "16";
    c.compDisc = "12.5";
    c.tradePrice = "12.75";
    c.discount = "9"; // shown, never stored
    c.bonusPrice = "11.5";
    c.costPrice = "10.25";
    c.saleTax = "0.5";
    c.salePrice = "14";
    c.group = "D";
    c.pack = "20";
    c.advTax = true;
    c.stock = "999"; // shown, never stored

    // The second argument is the code the card was loaded with. It matches the code in the boxes,
    // so the save goes ahead.
    const ItemCard::SaveResult r = card.save(c, "A1");
    QCOMPARE(int(r.outcome), int(ItemCard::Outcome::Saved));
    QCOMPARE(r.notice.text, QString("Changes Saved successfully !"));
    QCOMPARE(r.notice.title, QString("Saved.."));
    QCOMPARE(r.notice.icon, Dialogs::Icon::Information);

    const Rows s = db().rows("SELECT ItemName, Retail, CDisc, Tradeprice, Disc, BonP, Perpr, Stax, STP, Grop, Pack, "
                             "Advt, Track, Cmp, Stock FROM Stock WHERE Itemcode = 'A1'");
    // Disc stays 2.5 in spite of the 9 typed, and Stock stays 11 in spite of 999. Track turns to 1
    // with the save, which the refusal and failure tests use as a sign that an item was written.
    QCOMPARE(s.first(), Row({"Panadol Tablet", 16.0, 12.5, 12.75, 2.5, 11.5, 10.25, 0.5, 14.0, "D", 20.0, 1, 1, 1,
                             11.0}));
    // Every batch of the item takes the prices, the sold-out one too; other
    // items' batches stay.
    const Rows e = db().rows("SELECT Itemcode, Batch, Cst, TP, STP FROM Expiry ORDER BY Itemcode, Batch");
    // Cost, trade and sale price go from the card to the batches: 10.25, 12.75 and 14 for both X0
    // and X1. B1's batch Q1 keeps 20, 25 and 27.
    QCOMPARE(e, Rows({{"A1", "X0", 10.25, 12.75, 14.0}, {"A1", "X1", 10.25, 12.75, 14.0}, {"B1", "Q1", 20.0, 25.0, 27.0}}));
}

void TstItemCard::saveBlankBoxes()
{
    ItemCard card(db());
    ItemCardData c = card.find("A1").first().card;
    c.retail = "";
    // A box with just a space counts as blank, like an empty one; the group below is tested the
    // same way.
    c.tradePrice = " ";
    c.compDisc = "";
    c.bonusPrice = "";
    c.costPrice = "";
    c.saleTax = "";
    c.salePrice = "";
    c.pack = "";
    c.group = "  ";
    QCOMPARE(int(card.save(c, "A1").outcome), int(ItemCard::Outcome::Saved));
    // Blank retail and trade prices keep their stored values, the other
    // numbers store 0 and a blank group stores "A".
    const Rows s = db().rows("SELECT Retail, Tradeprice, CDisc, BonP, Perpr, Stax, STP, Pack, Grop FROM Stock "
                             "WHERE Itemcode = 'A1'");
    QCOMPARE(s.first(), Row({15.0, 12.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "A"}));
    // The batch gets the trade price that was kept, 12, so the blank box must be resolved before
    // the batches are updated.
    QCOMPARE(db().scalar("SELECT TP FROM Expiry WHERE Batch = 'X1'").toDouble(), 12.0);
    QCOMPARE(card.find("A1").first().card.group, QString("A"));
}

// Nothing is the silent outcome for a blank code, while Refused comes with a message for the user.
void TstItemCard::saveRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty code") << "  " << "A1" << int(ItemCard::Outcome::Nothing) << "" << "";
    QTest::newRow("unknown code") << "Q7" << "A1" << int(ItemCard::Outcome::Refused)
                                  << "Item with the code : Q7 does not exist." << "Sorry !";
    // B1 exists, but the empty second value says that no item is loaded. The boxes still hold A1's
    // texts, so going ahead would put A1's name and prices on B1.
    QTest::newRow("code typed after Clear") << "B1" << "" << int(ItemCard::Outcome::Refused)
                                            << "Press Enter in the Item Code box to load the item B1 before saving."
                                            << "Sorry !";
}

void TstItemCard::saveRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, loaded);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ItemCardData c = ItemCard(db()).find("A1").first().card;
    c.code = code;
    const ItemCard::SaveResult r = ItemCard(db()).save(c, loaded);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.notice.text, text);
    QCOMPARE(r.notice.title, title);
    // Nothing was written: B1 keeps its own name and group.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Track = 1").toInt(), 0);
    QCOMPARE(db().scalar("SELECT ItemName FROM Stock WHERE Itemcode = 'B1'").toString(), QString("Brufen 400"));
}

// SQLite fires a trigger for each row updated, so this relies on A1 having batches in the seed.
// The abort hits the batch update, and whatever was written to Stock must be undone with it, which
// calls for one transaction around both.
void TstItemCard::failedSaveIsReportedAndChangesNothing()
{
    db().exec("CREATE TRIGGER no_batch BEFORE UPDATE ON Expiry BEGIN SELECT RAISE(ABORT, 'batches locked'); END");
    ItemCard card(db());
    ItemCardData c = card.find("A1").first().card;
    c.name = "Changed";
    c.costPrice = "99";
    const ItemCard::SaveResult r = card.save(c, "A1");
    QCOMPARE(int(r.outcome), int(ItemCard::Outcome::Failed));
    QCOMPARE(r.notice.title, QString("Sorry !"));
    QCOMPARE(r.notice.icon, Dialogs::Icon::Critical);
    QVERIFY(r.notice.text.startsWith("The changes could not be saved. Nothing was changed."));
    // The database's own error text has to be passed on after the fixed sentence, so the user can
    // tell what stood in the way.
    QVERIFY(r.notice.text.contains("batches locked"));
    // Joining the three columns checks them in one go. SQLite writes a real number with its
    // decimal point, hence 10.0 for the old cost.
    QCOMPARE(db().scalar("SELECT ItemName || '/' || Perpr || '/' || Track FROM Stock WHERE Itemcode = 'A1'").toString(),
             QString("Panadol Tab/10.0/0"));
}

// Ten matches are moved through a window of eight rows. Throughout, cursor() equals top() plus
// visibleRow(): at the end of the way down that is 9 = 2 + 7.
void TstItemCard::pickListScrollsAtItsEdges()
{
    QList<ItemMatch> matches;
    for (int i = 0; i < 10; ++i) {
        ItemMatch m;
        m.code = QString("C%1").arg(i);
        matches << m;
    }
    ItemPickList p;
    p.setMatches(matches);
    QCOMPARE(p.shownRows(), 8);
    QVERIFY(!p.up()); // already on the first match
    for (int i = 0; i < 7; ++i)
        QVERIFY(p.down());
    QCOMPARE(p.cursor(), 7);
    QCOMPARE(p.visibleRow(), 7);
    QCOMPARE(p.top(), 0);
    // On the eighth row the rows scroll one match on; the cursor stays there.
    QVERIFY(p.down());
    QCOMPARE(p.cursor(), 8);
    QCOMPARE(p.visibleRow(), 7);
    QCOMPARE(p.top(), 1);
    QVERIFY(p.down());
    QCOMPARE(p.top(), 2);
    // At either end the step returns false and changes nothing, so the cursor is still 9.
    QVERIFY(!p.down()); // the last match
    QCOMPARE(p.cursor(), 9);
    // Seven steps up move the cursor from 9 to 2 within the window, so the visible row goes from 7
    // to 0 while top() stays 2.
    for (int i = 0; i < 7; ++i)
        QVERIFY(p.up());
    QCOMPARE(p.visibleRow(), 0);
    QCOMPARE(p.top(), 2);
    QVERIFY(p.up()); // first visible row: the rows scroll back
    QCOMPARE(p.visibleRow(), 0);
    QCOMPARE(p.top(), 1);
    QCOMPARE(p.current().code, QString("C1"));

    ItemPickList few;
    few.setMatches(matches.mid(0, 3));
    QCOMPARE(few.shownRows(), 3);
    // The first two heights fit 150 twips plus 350 for each row: 150 + 3 × 350 = 1200 and 150 + 8
    // × 350 = 2950. Nine matches exceed the eight rows shown and get 2815, which is off that line.
    QCOMPARE(ItemPickList::panelHeightTwips(3), 1200);
    QCOMPARE(ItemPickList::panelHeightTwips(8), 2950);
    QCOMPARE(ItemPickList::panelHeightTwips(9), 2815);
}

void TstItemCard::pickListRowTexts()
{
    ItemMatch m;
    m.name = "Paracetamol suspension for children, strawberry flavour 120ml";
    m.tradePrice = 2.675;
    m.stock = "-3";
    // The name is put in capitals and cut after 43 characters, in the middle of a word if need be.
    QCOMPARE(ItemPickList::nameText(m), QString("PARACETAMOL SUSPENSION FOR CHILDREN, STRAWB"));
    // As a double, 2.675 is slightly less than its decimal value, so plain formatting to two
    // places would give 2.67. The expected 2.68 needs rounding by the decimal value. The leading
    // space belongs to the text.
    QCOMPARE(ItemPickList::priceText(m), QString(" 2.68"));
    QCOMPARE(ItemPickList::stockText(m), QString(" -3"));
}

CNORDA_TEST_GUILESS_MAIN(TstItemCard)
#include "tst_itemcard.moc"
