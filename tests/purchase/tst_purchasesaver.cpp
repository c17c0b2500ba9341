// Saving a purchase card without widgets: header, lines, new items, average
// cost, the payment record, the supplier ledger and day row, the recount,
// reopened cards, the lots of the Batch Expiry layout, numbering under two
// workstations and a failure half-way.

#include "PurchaseSaveFixture.h"

#include "core/DbError.h"
#include "core/Recompute.h"
#include "purchase/BatchExpiryPosting.h"
#include "purchase/PurchaseSaver.h"

#include <QThread>
#include <QtTest>
#include <sqlite3.h>

using namespace cnorda;
using namespace cnorda::test;

// Saves cards through PurchaseSaver::save() into the SQLite database that Shop sets up, then
// checks the stored rows with SQL. request() describes a new card and reopened() one saved before;
// tests change fields such as layout, tax status or supplier before saving. The expected figures
// rest on the fixture: R1 with 100 in hand at 10, supplier 7 owed 500, supplier 8 owed 30, and 5
// as the next card number. Other tests call BatchExpiryPosting directly, force a failure with a
// trigger, run two threads on one file, and read the query plan of the stock recount.
Q_DECLARE_METATYPE(PurchaseLayout)
Q_DECLARE_METATYPE(TaxStatus)

class TstPurchaseSaver : public QObject
{
    Q_OBJECT
private slots:
    void threeLineCard();
    void averageCost_data();
    void averageCost();
    void headerTaxStatus_data();
    void headerTaxStatus();
    void layoutDifferences_data();
    void layoutDifferences();
    void generalSupplierKeepsNoLedger();
    void reopenedKeepsRecordedPayment_data();
    void reopenedKeepsRecordedPayment();
    void reopenedMovesToAnotherSupplier();
    void reopenedBatchExpiryCountsLotsOnce();
    void batchPosting();
    void failureStoresNothing();
    void twoWorkstationsGetTwoNumbers();
    void recountUsesCoveringIndexes();
};

// One save is checked table by table. R1 is on the card twice because its second line must be
// costed from the result of the first, not from the stock found when the save began.
void TstPurchaseSaver::threeLineCard()
{
    Shop s;
    // A new item with sales tax and advance tax; the example item with a
    // bonus; the same item again.
    const PurchaseSaveResult r = PurchaseSaver::save(
        s.db(), request({cardLine("N1", "fresh SOAP", 20, 10, 0, 5, 1, 25, 1, 1, "X9"),
                         cardLine("R1", "Rice", 12, 50, 10, 0, 0, 15), cardLine("R1", "rice", 13, 40, 0, 0, 0, 16)}));
    QVERIFY(!r.refusal);
    QCOMPARE(r.cardNo, 5); // after the card saved before

    QCOMPARE(s.row("SELECT CRD, Dat, SID, Filer, AppAdvt, AdvTRate FROM PurchM WHERE CRD = 5"),
             QString("5|2026-03-10|7|0|1|0.5"));
    const Rows lines = s.db().rows("SELECT Sno, Itemcode, ItemName, TP, Stock, Bonus, Per, Total, fcst, fst, Party, "
                                   "STP, Disc, Stax, AdvTx, Batch, Cmp, Name, Dat FROM StCard WHERE CRD = 5 ORDER BY Sno");
    QCOMPARE(lines.size(), 3);
    const auto text = [](const Row &row) {
        QStringList c;
        for (const QVariant &v : row)
            c << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return c.join(QLatin1Char('|'));
    };
    // N1 has no stock yet, so fst is 0 and fcst is the line's own price, 20. Per is 20 less 5
    // percent, 19. The card line stores the name as Fresh Soap, while the new item keeps it as
    // entered.
    QCOMPARE(text(lines[0]), QString("1|N1|Fresh Soap|20|10|0|19|200|20|0|7|25|5|1|1|X9|1|%1|2026-03-10").arg(kCaption));
    // Per spreads the 600 over paid and bonus units: 600 / 60 = 10. fcst and fst hold the cost and
    // quantity from before this line, 10 and 100.
    QCOMPARE(text(lines[1]), QString("2|R1|Rice|12|50|10|10|600|10|100|7|15|0|0|0|B1|1|%1|2026-03-10").arg(kCaption));
    // The repeated item starts from the first line's result.
    QCOMPARE(text(lines[2]), QString("3|R1|Rice|13|40|0|13|520|10|160|7|16|0|0|0|B1|1|%1|2026-03-10").arg(kCaption));

    // The new item: its row as the line held it, priced by its line,
    // counted by the recount; an empty BonP stays empty.
    QCOMPARE(s.row("SELECT ItemName, Perpr, GCost, Tradeprice, STP, Disc, Stax, Batch, Supp, Track, Pack, BonP, "
                   "Stock, Bonus, OpStock FROM Stock WHERE Itemcode = 'N1'"),
             QString("fresh SOAP|19|20|20|25|5|1|X9|7|1|10|<null>|10|0|0"));
    // 100 at 10, then 60 units for 600 (10.00 each: the bonus counted
    // once), then 40 at 13: (160 x 10 + 520) / 200.
    QCOMPARE(s.num("SELECT Perpr FROM Stock WHERE Itemcode = 'R1'"), 10.6);
    QCOMPARE(s.row("SELECT BonP, Tradeprice, Stock, Bonus, Supp, Track, Pack FROM Stock WHERE Itemcode = 'R1'"),
             QString("10|13|190|10|7|1|10"));

    // Paid in full: one payment record, a ledger row that leaves the
    // balance where it was, one day row with yesterday's Op.
    QCOMPARE(s.row("SELECT COUNT(*), Cardno, Dat, AccNo, Name, Amount FROM CashPaid"),
             QString("1|5|2026-03-10|7|%1|1321").arg(kCaption));
    // 1321 is 190 for N1 after its discount, 11 for its taxes, and 600 and 520 for the two R1
    // lines. Credit equals CurrAmt, so Debit is 0 and Bal stays at 500. SNO 2 follows the row that
    // supplier 7 already had.
    QCOMPARE(s.row("SELECT Entry, SNO, Loc, Dat, AccNo, CurrAmt, NBR, Detail, Debit, Credit, Bal FROM PartyDet "
                   "WHERE NBR = 5"),
             QString("3|2|1|2026-03-10|7|1321|5|Card # : 5|0|1321|500"));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 500.0);
    QCOMPARE(s.row("SELECT COUNT(*), Dat, Amount, Op FROM PartyNet WHERE Accno = 7"), QString("1|2026-03-10|500|300"));
    QCOMPARE(r.supplierBalance, 500.0);

    // This workstation's autosave rows are gone, the other's stay.
    QCOMPARE(s.row("SELECT COUNT(*), MAX(CompN) FROM ChngStock"), QString("1|[ TILL-B ]"));
}

// The new cost is (units in hand x old cost + line total) / (units in hand + paid + bonus units).
// For 100 at 10 and 50 at 12 that is (1000 + 600) / 150 = 10.67; with 10 bonus units the divisor
// is 160 and the cost 10.
void TstPurchaseSaver::averageCost_data()
{
    QTest::addColumn<bool>("avgCostOn");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<double>("stax");
    QTest::addColumn<double>("perpr");
    // 100 in hand at 10; the line's net is 600 plus its sales tax.
    QTest::newRow("paid units only") << true << 100.0 << 50.0 << 0.0 << 0.0 << 1600.0 / 150;
    QTest::newRow("bonus counted once") << true << 100.0 << 50.0 << 10.0 << 0.0 << 10.0;
    // Same cost as the first row: the sales tax adds to the line's net but must not enter the
    // average.
    QTest::newRow("sales tax off the cost") << true << 100.0 << 50.0 << 0.0 << 1.0 << 1600.0 / 150;
    QTest::newRow("nothing in hand") << true << 0.0 << 50.0 << 10.0 << 0.0 << 10.0;
    // Stock below zero is left out of the average. Counting the -5 would give (600 - 50) / 45 =
    // 12.22 in place of 600 / 50 = 12.
    QTest::newRow("sold below zero") << true << -5.0 << 50.0 << 0.0 << 0.0 << 12.0;
    // With averaging off, the line's own cost of 12 replaces the old one and the 100 in hand have
    // no say.
    QTest::newRow("last cost") << false << 100.0 << 50.0 << 0.0 << 0.0 << 12.0;
}

void TstPurchaseSaver::averageCost()
{
    QFETCH(bool, avgCostOn);
    QFETCH(double, before);
    QFETCH(double, qty);
    QFETCH(double, bonus);
    QFETCH(double, stax);
    QFETCH(double, perpr);
    Shop s;
    s.db().exec("UPDATE Stock SET Stock = ?, OpStock = ? WHERE Itemcode = 'R1'", {before, before});
    // The price is 600 / qty, so the goods cost 600 before tax whatever the quantity. The expected
    // costs in the data rows rest on that.
    PurchaseSaveRequest r = request({cardLine("R1", "Rice", 600 / qty, qty, bonus, 0, stax, 20)});
    r.avgCostOn = avgCostOn;
    PurchaseSaver::save(s.db(), r);
    QCOMPARE(s.num("SELECT Perpr FROM Stock WHERE Itemcode = 'R1'"), perpr);
}

// The Filer column runs against its name: 0 for a filer, 1 for the other two. AdvTRate is 0.5 for
// a filer and 1 for a non filer; without advance tax both AppAdvt and AdvTRate are 0.
void TstPurchaseSaver::headerTaxStatus_data()
{
    QTest::addColumn<TaxStatus>("status");
    QTest::addColumn<QString>("header");
    QTest::newRow("filer") << TaxStatus::Filer << "0|1|0.5";
    QTest::newRow("non filer") << TaxStatus::NonFiler << "1|1|1";
    QTest::newRow("no advance tax") << TaxStatus::NoAdvTx << "1|0|0";
}

void TstPurchaseSaver::headerTaxStatus()
{
    QFETCH(TaxStatus, status);
    QFETCH(QString, header);
    Shop s;
    PurchaseSaveRequest r = request({cardLine("R1", "Rice", 12, 5)});
    r.taxStatus = status;
    PurchaseSaver::save(s.db(), r);
    QCOMPARE(s.row("SELECT Filer, AppAdvt, AdvTRate FROM PurchM WHERE CRD = 5"), header);
}

// One line, entered alike but for the expiry month, is stored with different prices. Detailed
// keeps TP 12 and STP 15, Batch Expiry stores 12 for both, and Short stores 15 for both. Short's
// Retail of 17.65 is 15 / 0.85 to two decimals, which fits its CDisc of 15.
void TstPurchaseSaver::layoutDifferences_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("item");
    // StCard (every layout dates its lines with the card): TP, STP, Retail,
    // CDisc, Dat, Exp_Date; item: Tradeprice, STP,
    // Retail, CDisc, ItemName, Pack, Exp_Date, Cmp.
    QTest::newRow("detailed") << PurchaseLayout::Detailed << "12|15|18|2|2026-03-10|<null>"
                              << "12|15|18|2|RICE bag|10|<null>|1";
    QTest::newRow("short") << PurchaseLayout::Short << "15|15|17.65|15|2026-03-10|<null>"
                           << "15|15|17.65|15|Rice Bag|10|<null>|1";
    QTest::newRow("batch expiry") << PurchaseLayout::BatchExpiry << "12|12|18|2|2026-03-10|2027-06-01"
                                  << "12|12|18|2|Rice Bag|<null>|2027-06-01|1";
}

void TstPurchaseSaver::layoutDifferences()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, line);
    QFETCH(QString, item);
    Shop s;
    // The odd capitals tell the layouts apart: Detailed leaves the item's name as it is, the other
    // two rewrite it as Rice Bag.
    s.db().exec("UPDATE Stock SET ItemName = 'RICE bag' WHERE Itemcode = 'R1'");
    // Jun-2027 names no day and is stored as the first of the month, 2027-06-01. The other layouts
    // get no expiry and must leave Exp_Date null.
    QStringList l = cardLine("R1", "RICE bag", 12, 10, 0, 0, 0, 15, 1, 0, "L1",
                             layout == PurchaseLayout::BatchExpiry ? QStringLiteral("Jun-2027") : QString());
    PurchaseSaveRequest r = request({l});
    r.layout = layout;
    PurchaseSaver::save(s.db(), r);
    QCOMPARE(s.row("SELECT TP, STP, Retail, CDisc, Dat, Exp_Date FROM StCard WHERE CRD = 5"), line);
    QCOMPARE(s.row("SELECT Tradeprice, STP, Retail, CDisc, ItemName, Pack, Exp_Date, Cmp FROM Stock "
                   "WHERE Itemcode = 'R1'"),
             item);
    // Only the Batch Expiry layout keeps lots.
    QCOMPARE(s.num("SELECT COUNT(*) FROM Expiry"), layout == PurchaseLayout::BatchExpiry ? 1.0 : 0.0);
}

// Supplier 0 is the general one. Its payment of 12 x 5 = 60 is recorded and the stock goes up by
// 5, but no ledger or day row may appear.
void TstPurchaseSaver::generalSupplierKeepsNoLedger()
{
    Shop s;
    const QString before = s.row("SELECT COUNT(*), SUM(Credit) FROM PartyDet");
    const PurchaseSaveResult r = PurchaseSaver::save(s.db(), request({cardLine("R1", "Rice", 12, 5)}, "0"));
    QVERIFY(!r.refusal);
    QCOMPARE(s.row("SELECT AccNo, Amount FROM CashPaid WHERE Cardno = 5"), QString("0|60"));
    QCOMPARE(s.row("SELECT COUNT(*), SUM(Credit) FROM PartyDet"), before);
    QCOMPARE(s.num("SELECT COUNT(*) FROM PartyNet WHERE Accno = 0"), 0.0);
    QCOMPARE(s.row("SELECT SID FROM PurchM WHERE CRD = 5"), QString("0"));
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'R1'"), 105.0);
}

// The balance is 500 + 240 - credit. A card paid in full stays so: its payment follows the new
// total to 240 and the balance remains 500. A payment entered later is kept as it was, so 100
// gives 640 and 150 gives 590.
void TstPurchaseSaver::reopenedKeepsRecordedPayment_data()
{
    QTest::addColumn<double>("paid");      // < 0: no payment entered
    QTest::addColumn<double>("credit");    // the card's row after the new save
    QTest::addColumn<double>("balance");
    // The card was 120 and becomes 240; supplier 7 owed 500 before it.
    QTest::newRow("paid in full") << -1.0 << 240.0 << 500.0;
    QTest::newRow("part paid") << 100.0 << 100.0 << 640.0;
    QTest::newRow("paid more") << 150.0 << 150.0 << 590.0;
}

void TstPurchaseSaver::reopenedKeepsRecordedPayment()
{
    QFETCH(double, paid);
    QFETCH(double, credit);
    QFETCH(double, balance);
    Shop s;
    Database &db = s.db();
    PurchaseSaver::save(db, request({cardLine("R1", "Rice", 12, 10)}));
    // Read after the first save, which moved the average from 10 to (1000 + 120) / 110. It is the
    // second save that must leave it alone.
    const double perpr = s.num("SELECT Perpr FROM Stock WHERE Itemcode = 'R1'");
    db.exec("UPDATE PurchM SET Dat = '2026-03-01' WHERE CRD = 5");
    if (paid >= 0) {
        // The payment entry's records of what was paid.
        db.exec("UPDATE CashPaid SET Amount = ? WHERE Cardno = 5", {paid});
        // Debit is the part of the 120 still unpaid, so 150 paid makes it -30. The Detail text
        // changes too: the save must still find this row, and must write its own wording back.
        db.exec("UPDATE PartyDet SET Debit = 120 - ?, Credit = ?, Detail = 'Card  No : 5' WHERE NBR = 5", {paid, paid});
        Recompute::recalcSuppBal(db, 7);
    }
    // Supplier 8's return row carries the same number in NBR: never the card's.
    db.exec("INSERT INTO PartyDet (Entry, SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Loc) "
            "VALUES (9, 5, 8, '2026-03-02', 5, 'Amount Recvd in Stock return ', 0, 0, 50, 0)");

    const PurchaseSaveResult r = PurchaseSaver::save(db, reopened(s, 5, {cardLine("R1", "Rice", 12, 20)}, "7"));
    QVERIFY(!r.refusal);
    QCOMPARE(r.cardNo, 5);
    QCOMPARE(s.row("SELECT COUNT(*), Dat, SID FROM PurchM WHERE CRD = 5"), QString("1|2026-03-01|7"));
    // fst stays 100, the quantity before the card was first saved, and does not become the 110
    // that were in hand when it was reopened.
    QCOMPARE(s.row("SELECT COUNT(*), Stock, fcst, fst FROM StCard WHERE CRD = 5"), QString("1|20|10|100"));
    QCOMPARE(s.row("SELECT COUNT(*), Amount FROM CashPaid WHERE Cardno = 5"),
             QString("1|%1").arg(paid >= 0 ? paid : 240.0));
    // A count of 1 with SNO still 2 shows that the row was not added a second time. Debit is the
    // new total less the payment, for example 240 - 150 = 90.
    QCOMPARE(s.row("SELECT COUNT(*), SNO, CurrAmt, Debit, Credit, Detail FROM PartyDet WHERE AccNo = 7 AND NBR = 5"),
             QString("1|2|240|%1|%2|Card # : 5").arg(240 - credit).arg(credit));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), balance);
    QCOMPARE(s.row("SELECT Credit, SNO FROM PartyDet WHERE AccNo = 8 AND NBR = 5"), QString("50|5"));
    // A reopened card changes no average cost; the stock is recounted.
    QCOMPARE(s.num("SELECT Perpr FROM Stock WHERE Itemcode = 'R1'"), perpr);
    // 100 in hand plus the new 20. Adding to the first save's 10 units would give 130.
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'R1'"), 120.0);
}

// The card moves from supplier 7 to 8 and then to the general supplier. After each move the
// supplier left behind must be back at the balance held without the card, 500 and then 30.
void TstPurchaseSaver::reopenedMovesToAnotherSupplier()
{
    Shop s;
    Database &db = s.db();
    PurchaseSaver::save(db, request({cardLine("R1", "Rice", 12, 10), cardLine("N1", "Nuts", 5, 4)}));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 500.0);
    // Part paid, so the card weighs on its supplier's balance.
    db.exec("UPDATE CashPaid SET Amount = 100 WHERE Cardno = 5");
    // The card's total is 120 + 20 = 140, so 100 paid leaves 40 owed and lifts the balance to 540.
    // A card paid in full would not show whether its weight ever left supplier 7.
    db.exec("UPDATE PartyDet SET Debit = 40, Credit = 100 WHERE NBR = 5");
    Recompute::recalcSuppBal(db, 7);
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 540.0);

    // Supplier 8 takes the card, without item N1.
    PurchaseSaveRequest r = reopened(s, 5, {cardLine("R1", "Rice", 12, 10)}, "8");
    r.shownBalance = 30;
    PurchaseSaver::save(db, r);
    QCOMPARE(s.row("SELECT SID FROM PurchM WHERE CRD = 5"), QString("8"));
    QCOMPARE(s.row("SELECT Party FROM StCard WHERE CRD = 5"), QString("8"));
    // The row moves with its own next row number for supplier 8.
    QCOMPARE(s.row("SELECT COUNT(*), AccNo, SNO, CurrAmt, Debit, Credit FROM PartyDet WHERE NBR = 5"),
             QString("1|8|2|120|20|100"));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 500.0);
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 8"), 50.0);
    QCOMPARE(s.row("SELECT COUNT(*), Dat, Amount, Op FROM PartyNet WHERE Accno = 7"), QString("1|2026-03-10|500|300"));
    // The day row holds the balance with the card (as AMT), not the 30 shown.
    QCOMPARE(s.row("SELECT COUNT(*), Dat, Amount, Op FROM PartyNet WHERE Accno = 8"), QString("1|2026-03-10|50|0"));
    // The item taken off the card is recounted too.
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'N1'"), 0.0);

    // Moved to "General": no ledger row stays behind on supplier 8.
    PurchaseSaver::save(db, reopened(s, 5, {cardLine("R1", "Rice", 12, 10)}, "0"));
    QCOMPARE(s.num("SELECT COUNT(*) FROM PartyDet WHERE NBR = 5"), 0.0);
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 8"), 30.0);
}

void TstPurchaseSaver::reopenedBatchExpiryCountsLotsOnce()
{
    Shop s;
    Database &db = s.db();
    PurchaseSaveRequest r = request({cardLine("R1", "Rice", 12, 10, 2, 0, 0, 0, 1, 0, "L1", "Jun-2027")});
    r.layout = PurchaseLayout::BatchExpiry;
    PurchaseSaver::save(db, r);
    QCOMPARE(s.row("SELECT Qty, BSno, Card, Exp_Date, Cst, STP FROM Expiry"), QString("12|1|5|2027-06-01|10|12"));
    QCOMPARE(s.row("SELECT Qty, Expiry, Cst FROM Batch"), QString("12|2027-06-01|10"));

    // The first save put 10 + 2 = 12 units into the lot. They must be taken back before these 5
    // are posted, or both lot tables would hold 17.
    PurchaseSaveRequest again = reopened(s, 5, {cardLine("R1", "Rice", 12, 5, 0, 0, 0, 0, 1, 0, "L1", "Jun-2027")}, "7");
    again.layout = PurchaseLayout::BatchExpiry;
    PurchaseSaver::save(db, again);
    QCOMPARE(s.row("SELECT COUNT(*), Qty FROM Expiry"), QString("1|5"));
    QCOMPARE(s.row("SELECT COUNT(*), Qty FROM Batch"), QString("1|5"));
    QCOMPARE(s.num("SELECT Stock + Bonus FROM Stock WHERE Itemcode = 'R1'"), 105.0);
}

// Posts lots without a card, so the rules of the two tables show by themselves. The steps build on
// one another: the quantities and serials checked later depend on the earlier calls.
void TstPurchaseSaver::batchPosting()
{
    Shop s;
    Database &db = s.db();
    const QDate june(2027, 6, 1), july(2027, 7, 1);
    BatchExpiryPosting::post(db, "R1", "A1", 12, june, 5, 9.5, 11);
    QCOMPARE(s.row("SELECT BSno, Qty, Exp_Date, Card, Cst, STP FROM Expiry WHERE Batch = 'A1'"),
             QString("1|12|2027-06-01|5|9.5|11"));
    QCOMPARE(s.row("SELECT Qty, Expiry, ItemName, Cst, STP FROM Batch WHERE Batch = 'A1'"),
             QString("12|2027-06-01|Rice|9.5|11"));
    // A1 again, a month later: both rows add; the expiry moves in Expiry only.
    BatchExpiryPosting::post(db, "R1", "A1", 3, july, 6, 9, 10);
    // 12 + 3 = 15 in the same row, which keeps serial 1. Card, cost and price are taken from the
    // latest posting and are not averaged.
    QCOMPARE(s.row("SELECT COUNT(*), BSno, Qty, Exp_Date, Card, Cst, STP FROM Expiry WHERE Batch = 'A1'"),
             QString("1|1|15|2027-07-01|6|9|10"));
    QCOMPARE(s.row("SELECT COUNT(*), Qty, Expiry, Cst, STP FROM Batch WHERE Batch = 'A1'"),
             QString("1|15|2027-06-01|9|10"));
    // A new batch takes the item's next serial; another item starts at 1.
    BatchExpiryPosting::post(db, "R1", "B7", 1, june, 6, 9, 10);
    // R1 already has a batch B7, so this also shows that a lot is known by item and batch
    // together.
    BatchExpiryPosting::post(db, "N1", "B7", 1, june, 6, 9, 10);
    QCOMPARE(s.num("SELECT BSno FROM Expiry WHERE Itemcode = 'R1' AND Batch = 'B7'"), 2.0);
    QCOMPARE(s.num("SELECT BSno FROM Expiry WHERE Itemcode = 'N1'"), 1.0);
    QCOMPARE(s.row("SELECT ItemName FROM Batch WHERE Itemcode = 'N1'"), QString("")); // no such item
    // Taking a saved card's lot back.
    BatchExpiryPosting::takeBack(db, "R1", "A1", 12);
    QCOMPARE(s.row("SELECT Qty FROM Expiry WHERE Batch = 'A1'") + "/" + s.row("SELECT Qty FROM Batch WHERE Batch = 'A1'"),
             QString("3/3"));
}

void TstPurchaseSaver::failureStoresNothing()
{
    Shop s;
    Database &db = s.db();
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON PartyDet BEGIN SELECT RAISE(ABORT, 'ledger refused'); END");
    const QString before = snapshot(db);
    QString error;
    try {
        PurchaseSaver::save(db, request({cardLine("N1", "Nuts", 5, 4), cardLine("R1", "Rice", 12, 10)}));
    } catch (const DbError &e) {
        error = e.message();
    }
    // If the save did not throw, error would still be empty and this check would fail, so the
    // exception needs no check of its own.
    QVERIFY2(error.contains("ledger refused"), qPrintable(error));
    QCOMPARE(snapshot(db), before);
    // A depth of 0 shows that the failed save ended its transaction. One left open would take in
    // whatever the connection ran next.
    QCOMPARE(db.transactionDepth(), 0);
}

namespace {
// One till on a thread of its own, with its own connection to the shared file. It saves ten cards
// in a row and stops at the first DbError. The thread writes numbers and error without a lock, so
// they may be read only after wait() has returned true.
class Workstation : public QThread
{
public:
    Workstation(QString file, QString tag) : m_file(std::move(file)), m_tag(std::move(tag)) {}
    QList<qint64> numbers;
    QString error;

protected:
    void run() override
    {
        // Opened here and not in the constructor, so that the connection is created, used and
        // closed on this thread. The constructor runs on the thread that creates the object.
        Database db(m_tag);
        if (!db.open(m_file, &error))
            return;
        for (int i = 0; i < 10; ++i) {
            PurchaseSaveRequest r = request({cardLine("R1", "Rice", 12, 2), cardLine("N1", "Nuts", 5, 1)});
            r.workstation = m_tag;
            try {
                numbers << PurchaseSaver::save(db, r).cardNo;
            } catch (const DbError &e) {
                error = e.message();
                return;
            }
        }
    }

private:
    QString m_file, m_tag;
};
} // namespace

void TstPurchaseSaver::twoWorkstationsGetTwoNumbers()
{
    Shop s;
    Workstation a(s.t.file(), "[ TILL-A ]"), b(s.t.file(), "[ TILL-B ]");
    a.start();
    b.start();
    QVERIFY(a.wait(120000));
    QVERIFY(b.wait(120000));
    QVERIFY2(a.error.isEmpty(), qPrintable(a.error));
    QVERIFY2(b.error.isEmpty(), qPrintable(b.error));
    // Two tills with ten cards each must give 20 different numbers. Numbers up to 4 belong to the
    // fixture.
    QCOMPARE(s.num("SELECT COUNT(DISTINCT CRD) FROM PurchM WHERE CRD > 4"), 20.0);
    // Each card has its own two lines, payment and ledger row.
    QCOMPARE(s.num("SELECT MIN(c) FROM (SELECT COUNT(*) AS c FROM StCard GROUP BY CRD)"), 2.0);
    // With the minimum and the maximum both at 2, each card has exactly two lines. Two cards under
    // one number would show as 4.
    QCOMPARE(s.num("SELECT MAX(c) FROM (SELECT COUNT(*) AS c FROM StCard GROUP BY CRD)"), 2.0);
    QCOMPARE(s.num("SELECT COUNT(DISTINCT Cardno) FROM CashPaid"), 20.0);
    // The 20 new rows and the one that supplier 7 had before: 21 different row numbers, so none
    // was given out twice.
    QCOMPARE(s.num("SELECT COUNT(DISTINCT SNO) FROM PartyDet WHERE AccNo = 7"), 21.0);
    // 100 + 20 x 2 = 140. A smaller figure would mean that one till's recount had missed cards of
    // the other.
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'R1'"), 140.0);
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'N1'"), 20.0);
}

namespace {
// SQLite calls this as each statement starts. The expanded text has the bound values in place of
// the parameters, so it can be run again later by itself. SQLite allocates that text and can
// return null when memory is short; fromUtf8() makes a copy, so the original is freed here.
int traceStatement(unsigned, void *context, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql) {
        static_cast<QStringList *>(context)->append(QString::fromUtf8(sql));
        sqlite3_free(sql);
    }
    return 0;
}
} // namespace

// Records the statements of one save, picks out the recount and asks SQLite for its plan. A
// recount that read whole tables would still give the right figures, so only the plan can show it.
void TstPurchaseSaver::recountUsesCoveringIndexes()
{
    Shop s;
    Database &db = s.db();
    QStringList statements;
    sqlite3_trace_v2(db.sqlite(), SQLITE_TRACE_STMT, traceStatement, &statements);
    PurchaseSaver::save(db, request({cardLine("R1", "Rice", 12, 2), cardLine("N1", "Nuts", 5, 1)}));
    // Tracing stops before the plan is asked for, so the list holds the save's statements alone.
    // It also keeps the callback from writing to the list once that is gone, as the list is
    // destroyed before the Shop.
    sqlite3_trace_v2(db.sqlite(), 0, nullptr, nullptr);

    QStringList recounts;
    for (const QString &sql : statements)
        if (sql.startsWith("UPDATE Stock SET (Stock, Bonus)"))
            recounts << sql;
    // One statement must recount both items of the card. The check also guards first() below,
    // which needs a list that is not empty.
    QCOMPARE(recounts.size(), 1);
    QString plan;
    for (const Row &r : db.rows("EXPLAIN QUERY PLAN " + recounts.first()))
        plan += r.value(3).toString() + "\n";
    // Only the card's items, each found by its key, summed from the
    // covering indexes.
    QVERIFY2(plan.contains("SEARCH Stock USING INDEX ux_Stock_Itemcode"), qPrintable(plan));
    // Finding the index search does not rule out a full pass elsewhere in the plan. This text
    // would also match a scan of StockReturn, so that is excluded too.
    QVERIFY2(!plan.contains("SCAN Stock"), qPrintable(plan));
    QVERIFY2(plan.contains("COVERING INDEX ix_StCard_NetStock"), qPrintable(plan));
    QVERIFY2(plan.contains("COVERING INDEX ix_StockReturn_NetStock"), qPrintable(plan));
    QVERIFY2(plan.contains("COVERING INDEX ix_Invoice_NetStock"), qPrintable(plan));
}

CNORDA_TEST_GUILESS_MAIN(TstPurchaseSaver)
#include "tst_purchasesaver.moc"
