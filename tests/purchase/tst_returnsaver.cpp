// Saving a purchase return without widgets: numbering, header and lines,
// the credit row and its replacement when the return is saved again, the
// stock by recount and the Batch Expiry layout's return.

#include "PurchaseSaveFixture.h"

#include "purchase/ReturnSaver.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstReturnSaver : public QObject
{
    Q_OBJECT
private slots:
    void returnSavedAgain();
    void batchExpiryReturnKeepsTheAccount();
};

void TstReturnSaver::returnSavedAgain()
{
    Shop s;
    Database &db = s.db();
    // Card 5 of supplier 7, and returns up to 4: the new return is 5 too.
    PurchaseSaver::save(db, request({cardLine("R1", "Rice", 12, 10)}));
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (4, '2026-02-01', 0)");
    db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES (?, 0, 'R1')", {kTill});
    const QString cardRow = s.row("SELECT * FROM PartyDet WHERE NBR = 5");

    PurchaseSaveRequest r = request({cardLine("R1", "rice BAG", 12, 10, 2, 0, 0, 15)});
    r.adjustInCredit = true;
    PurchaseSaveResult out = ReturnSaver::save(db, r);
    QVERIFY(!out.refusal);
    QCOMPARE(out.cardNo, 5);
    QCOMPARE(s.row("SELECT Dat, SID, AppAdvt, Filer, AdvTRate FROM PRetM WHERE CRD = 5"),
             QString("2026-03-10|7|1|1|0.5"));
    QCOMPARE(s.row("SELECT COUNT(*), Sno, Dat, ItemName, Stock, Bonus, Per, Total, STP, Party, Name, fcst "
                   "FROM StockReturn WHERE CRD = 5"),
             QString("1|1|2026-03-10|Rice Bag|10|2|10|120|15|7|%1|<null>").arg(kCaption));
    // Bought 100 + 10, returned 10 and 2 free: from the stored rows.
    QCOMPARE(s.row("SELECT Stock, Bonus, Track FROM Stock WHERE Itemcode = 'R1'"), QString("100|-2|1"));
    QCOMPARE(s.row("SELECT COUNT(*), SNO, Dat, Detail, CurrAmt, Credit, Debit FROM PartyDet WHERE AccNo = 7 AND "
                   "Detail LIKE 'Amount%'"),
             QString("1|3|2026-03-10|Amount Recvd in Stock return |0|120|0"));
    QCOMPARE(out.supplierBalance, 380.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM ChngStock WHERE CompN = ?", {kTill}), 0.0);

    // Saved again: same number and date, the lines on the screen, the one
    // credit row replaced; the card's row with the same number untouched.
    db.exec("UPDATE PRetM SET Dat = '2026-03-01' WHERE CRD = 5");
    PurchaseSaveRequest again = request({cardLine("R1", "Rice", 12, 5)});
    again.editing = true;
    again.cardNo = 5;
    again.adjustInCredit = true;
    out = ReturnSaver::save(db, again);
    QCOMPARE(out.cardNo, 5);
    QCOMPARE(s.row("SELECT COUNT(*), Dat FROM PRetM WHERE CRD = 5"), QString("1|2026-03-01"));
    QCOMPARE(s.row("SELECT COUNT(*), Stock, Bonus FROM StockReturn"), QString("1|5|0"));
    QCOMPARE(s.row("SELECT Stock, Bonus FROM Stock WHERE Itemcode = 'R1'"), QString("105|0"));
    QCOMPARE(s.row("SELECT COUNT(*), SNO, Credit FROM PartyDet WHERE Detail LIKE 'Amount%'"), QString("1|3|60"));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 440.0);
    QCOMPARE(s.row("SELECT * FROM PartyDet WHERE NBR = 5 AND Detail LIKE 'Card%'"), cardRow);

    // Moved to supplier 8: the row takes 8's next number and 7 gets its
    // balance back.
    again.supplierText = "8";
    ReturnSaver::save(db, again);
    QCOMPARE(s.row("SELECT COUNT(*), AccNo, SNO, Credit FROM PartyDet WHERE Detail LIKE 'Amount%'"),
             QString("1|8|2|60"));
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 7"), 500.0);
    QCOMPARE(s.num("SELECT AMT FROM Topay WHERE AccNo = 8"), -30.0);

    // Received directly this time: no credit row is left.
    again.adjustInCredit = false;
    out = ReturnSaver::save(db, again);
    QCOMPARE(s.num("SELECT COUNT(*) FROM PartyDet WHERE Detail LIKE 'Amount%'"), 0.0);
    QCOMPARE(out.supplierBalance, 30.0);
}

void TstReturnSaver::batchExpiryReturnKeepsTheAccount()
{
    Shop s;
    Database &db = s.db();
    PurchaseSaveRequest r = request({cardLine("R1", "Rice", 12, 4, 0, 0, 0, 0, 1, 0, "L1", "Jun-2027")});
    r.layout = PurchaseLayout::BatchExpiry;
    r.adjustInCredit = true; // not asked in this layout
    r.taxStatus = TaxStatus::NoAdvTx;
    const PurchaseSaveResult out = ReturnSaver::save(db, r);
    QCOMPARE(out.cardNo, 1);
    QCOMPARE(s.row("SELECT AppAdvt, Filer, AdvTRate FROM PRetM WHERE CRD = 1"), QString("0|0|0"));
    QCOMPARE(s.row("SELECT STP, Exp_Date, Batch FROM StockReturn WHERE CRD = 1"), QString("<null>|2027-06-01|L1"));
    QCOMPARE(s.num("SELECT COUNT(*) FROM PartyDet"), 2.0);
    QCOMPARE(out.supplierBalance, 500.0);
    QCOMPARE(s.num("SELECT COUNT(*) FROM Expiry"), 0.0);
    QCOMPARE(s.num("SELECT Stock FROM Stock WHERE Itemcode = 'R1'"), 96.0);
}

CNORDA_TEST_GUILESS_MAIN(TstReturnSaver)
#include "tst_returnsaver.moc"
