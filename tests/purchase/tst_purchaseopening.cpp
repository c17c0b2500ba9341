// What the purchase entry screen reads and does when it opens: the card
// number forecast, the item-code hint, the colours, the Batch Expiry
// opening's expiry dates and the costing switch.

#include "PurchaseFixture.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "purchase/CardNumbering.h"
#include "purchase/PurchaseOpening.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// Checks the values the purchase entry screen reads from the database as it opens, and the one
// write of that opening, the stamping of empty expiry dates. Each case, and each row of a
// table-driven case, starts on a database of its own, so the counts and numbers below start from a
// fresh state. Cases write their rows or settings cells first, then call the opening helper and
// compare its result.
class TstPurchaseOpening : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void forecastTakesTheHighestOfHeaderAndLines();
    void itemCodeHint_data();
    void itemCodeHint();
    void coloursFallBackToTheirDefaults();
    void expiryStampFillsOnlyEmptyDates();
    void autosaveRowsOfThisWorkstation();
    void averageCostSwitch_data();
    void averageCostSwitch();

private:
    std::unique_ptr<TestDb> m_t;
};

// Qt Test calls init before each case and each data row, so the numbering and counts never see
// rows of another case.
void TstPurchaseOpening::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
}

void TstPurchaseOpening::cleanup()
{
    m_t.reset();
}

void TstPurchaseOpening::forecastTakesTheHighestOfHeaderAndLines()
{
    const Database &db = m_t->db();
    // With no cards and no returns stored, both sequences begin at 1.
    QCOMPARE(CardNumbering::next(db, false), qint64(1));
    QCOMPARE(CardNumbering::next(db, true), qint64(1));

    addCardHeader(db, 3);
    addCardLine(db, 3, "A1");
    QCOMPARE(CardNumbering::next(db, false), qint64(4));
    // A header saved without lines still holds its number.
    addCardHeader(db, 5);
    // Header 5 is higher than the highest line, of card 3, so the forecast is 5 + 1. Going by the
    // lines alone would give 4 and collide with no sign of it.
    QCOMPARE(CardNumbering::next(db, false), qint64(6));
    QCOMPARE(CardNumbering::next(db, true), qint64(1));

    addCardHeader(db, 2, true);
    addCardLine(db, 2, "A1", QVariant(), true);
    addCardHeader(db, 9, true);
    // Return header 9 has no lines and still counts, giving 10. The card sequence stays at 6
    // because the two kinds are numbered apart.
    QCOMPARE(CardNumbering::next(db, true), qint64(10));
    QCOMPARE(CardNumbering::next(db, false), qint64(6)); // returns do not move card numbers
}

void TstPurchaseOpening::itemCodeHint_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("hint");
    QTest::newRow("no item") << QStringList{} << "0";
    // The codes are compared by the number they begin with: 12, 0 and 7. As text, "A12" or "7"
    // would come out above "12A".
    QTest::newRow("12A counts 12, A12 counts 0") << QStringList{"12A", "A12", "7"} << "12";
    QTest::newRow("text codes only") << QStringList{"A12", "XY"} << "0";
    // Thirteen digits do not fit in 32 bits, and the hint must come back with all its digits, not
    // in exponent form.
    QTest::newRow("long numeric code") << QStringList{"8964000123456", "99"} << "8964000123456";
}

void TstPurchaseOpening::itemCodeHint()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, hint);
    for (const QString &c : codes)
        addItem(m_t->db(), c, "Item " + c);
    QCOMPARE(PurchaseOpening::itemCodeHint(m_t->db()), hint);
}

// An empty cell or one that is not a number gives that colour's default; a readable number is used
// as it stands.
void TstPurchaseOpening::coloursFallBackToTheirDefaults()
{
    const Database &db = m_t->db();
    Info::set(db, InfoCells::PurchaseBackColour, "");
    // The lowest byte of the number is red, so 255 is (255, 0, 0). The default &H808000 reads the
    // same way: red 00, green 80, blue 80.
    Info::set(db, InfoCells::PurchaseGridBackColour, "255"); // red, as the colour menu stores it
    Info::set(db, InfoCells::PurchaseGridTextColour, "x");
    Info::set(db, InfoCells::PurchaseGridLineColour, "");
    const PurchaseColours c = PurchaseOpening::colours(db);
    QCOMPARE(c.back, QColor(0x00, 0x80, 0x80));     // &H808000
    QCOMPARE(c.gridBack, QColor(255, 0, 0));
    QCOMPARE(c.gridText, QColor(255, 255, 255));   // &HFFFFFF
    QCOMPARE(c.gridLine, QColor(0xC0, 0xFF, 0xC0)); // &HC0FFC0
}

// Both a missing date and an empty text are filled, and a date already present is left alone.
void TstPurchaseOpening::expiryStampFillsOnlyEmptyDates()
{
    const Database &db = m_t->db();
    addCardHeader(db, 1);
    addCardLine(db, 1, "A1");                        // no date
    addCardHeader(db, 2);
    addCardLine(db, 2, "A2", QString(""));           // an empty date
    addCardHeader(db, 3);
    addCardLine(db, 3, "A3", QString("2025-01-31")); // kept
    const QDate today(2024, 3, 5);
    // The result is the number of lines changed: those of cards 1 and 2.
    QCOMPARE(PurchaseOpening::stampExpiryDates(db, today), 2);
    const Rows rows = db.rows("SELECT Exp_Date FROM StCard ORDER BY CRD");
    // 5 March plus 179 days is 31 August, so day 180 is 1 September. Ordering by card number makes
    // row 0 card 1.
    QCOMPARE(rows.at(0).value(0).toString(), QString("2024-09-01")); // today + 180 days
    QCOMPARE(rows.at(1).value(0).toString(), QString("2024-09-01"));
    QCOMPARE(rows.at(2).value(0).toString(), QString("2025-01-31"));
    // A second opening the same day changes nothing.
    QCOMPARE(PurchaseOpening::stampExpiryDates(db, today), 0);
}

void TstPurchaseOpening::autosaveRowsOfThisWorkstation()
{
    const Database &db = m_t->db();
    QVERIFY(!PurchaseOpening::hasAutosaveRows(db, "[ A ]"));
    // A row under another workstation's tag must not make this one believe it has lines to
    // restore.
    db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ B ]', 0, 'X')");
    QVERIFY(!PurchaseOpening::hasAutosaveRows(db, "[ A ]"));
    db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ A ]', 0, 'X')");
    QVERIFY(PurchaseOpening::hasAutosaveRows(db, "[ A ]"));
}

void TstPurchaseOpening::averageCostSwitch_data()
{
    QTest::addColumn<QVariant>("cell"); // invalid: the row is missing
    QTest::addColumn<bool>("on");
    QTest::newRow("1 weighted") << QVariant("1") << true;
    QTest::newRow("0 last cost") << QVariant("0") << false;
    QTest::newRow("empty cell") << QVariant("") << false;
    // Text other than a number leaves the switch off, as do an empty cell and a missing row; of
    // these values only "1" turns it on.
    QTest::newRow("unreadable") << QVariant("yes") << false;
    QTest::newRow("missing row") << QVariant() << false;
}

void TstPurchaseOpening::averageCostSwitch()
{
    QFETCH(QVariant, cell);
    QFETCH(bool, on);
    const Database &db = m_t->db();
    // An invalid QVariant stands for a missing row, which differs from an empty cell, so the row
    // is deleted instead of being set to an empty text.
    if (cell.isValid())
        Info::set(db, InfoCells::Costing, cell.toString());
    else
        db.exec("DELETE FROM info WHERE nbr = ?", {InfoCells::Costing.nbr});
    QCOMPARE(Settings::readAverageCost(db), on);
}

CNORDA_TEST_MAIN(TstPurchaseOpening)
#include "tst_purchaseopening.moc"
