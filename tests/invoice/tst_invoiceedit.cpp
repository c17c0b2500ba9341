#include "InvoiceFixture.h"
#include "InvoiceWindowFixture.h"

#include "core/Info.h"
#include "core/Recompute.h"
#include "core/Settings.h"
#include "invoice/InvoiceEditLogic.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Invoice 40 was sold today.
const QDate kDay(2026, 12, 10);

// Customer 7 owes 1000 from an opening row. Invoice 40 of 10 December sold
// 4 A1 (batch LOT1), 5 B2 (LOT2) and 10 + 2 C3 (no batch) for 190 on
// credit; in the invoice view all four A1 and two B2 came back (40 each),
// either paid back in cash or credited on the invoice's number. The lines
// carry the returns as the view leaves them; stock and balance are
// recounted from the rows.
struct Invoice40
{
    TestDb t;
    explicit Invoice40(bool credited)
    {
        Database &db = t.db();
        addItem(db, {"A1", "Soap", 0, 10, 12, 10, 6, 0, 100, 0, false, ""});
        addItem(db, {"B2", "Pen", 0, 20, 24, 20, 12, 0, 100, 0, false, ""});
        addItem(db, {"C3", "Tape", 0, 5, 6, 5, 3, 0, 100, 10, false, ""});
        addBatch(db, "A1", "LOT1", 1, 50, 10);
        addBatch(db, "B2", "LOT2", 1, 47, 20);
        addCustomer(db, 7, "Zain Traders", 0, "Multan");
        addCustomer(db, 8, "Bilal Store", 0);
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Loc, Entry) "
                "VALUES (1, 7, '2026-01-01', 'Opening Balance', 0, 0, 1000, 0, 1)");
        db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, City, SID, Dat, srl, BALANCE, Rec, AppAdvt, Filer, "
                "AdvtRate) VALUES (40, 7, 'Zain Traders', 'Main Road  Multan', 'Multan', 2, '2026-12-10', "
                "'10 - December - 2026', 1000, 0, 0, 0, 1)");
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Net, "
                "Profit, Per, Stax, Retail, Batch, AdvTx) VALUES "
                "(40, 1, 'A1', 'Soap', 4, 0, 4, 0, 10, 0, 0, 0, 6, 0, 12, 'LOT1', 0), "
                "(40, 2, 'B2', 'Pen', 5, 0, 2, 0, 20, 0, 60, 24, 12, 0, 24, 'LOT2', 0), "
                "(40, 3, 'C3', 'Tape', 10, 2, 0, 0, 5, 0, 50, 14, 3, 0, 6, ' ', 0)");
        db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Loc, Entry) "
                "VALUES (2, 7, '2026-12-10', 40, 'Invoice No : 40', 190, 0, 190, 1, 2)");
        if (credited) {
            db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Loc, Entry) VALUES "
                    "(3, 7, '2026-12-12', 40, 'Stock Return in invnoice No : 40', 0, 40, 0, 1, 3), "
                    "(4, 7, '2026-12-13', 40, 'Stock Return in invnoice No : 40', 0, 40, 0, 1, 4)");
        }
        Recompute::updAllStock(db);
        Recompute::recalcCustBal(db, 7);
        // The day's running profit as the saves keep it: today's lines.
        QCOMPARE(Recompute::refreshDayProfit(db, kDay), 38.0);
    }
    Database &db() { return t.db(); }
    // What a re-save may change: balances, batches, stock, the day's profit.
    Rows figures()
    {
        Rows out = db().rows("SELECT AccNo, BALANCE FROM Customer ORDER BY AccNo");
        out += db().rows("SELECT Itemcode, Batch, Qty FROM Expiry ORDER BY Itemcode");
        out += db().rows("SELECT Itemcode, Stock, Bonus FROM Stock ORDER BY Itemcode");
        out << QVariantList{Info::text(db(), 3)};
        return out;
    }
};

using Window = LogicWindow;

} // namespace

class TstInvoiceEdit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWhatIsStillSold();
    void reSavedUnchangedLeavesEverythingAsItWas_data();
    void reSavedUnchangedLeavesEverythingAsItWas();
    void changingThreeToOneRaisesTheBatchByTwo();
    void deletedLineAndAnotherCustomer();
    void removedItemWithAQuoteIsRecounted();
    void numbersStepWithinTheirLimits();
    void readsGoToTheirIndexes();

private:
    Options m_options;
};

void TstInvoiceEdit::init()
{
    Clock::setFixed(QDateTime(kDay, QTime(11, 0)));
    m_options = Settings::live().options;
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
}

void TstInvoiceEdit::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstInvoiceEdit::opensWhatIsStillSold()
{
    Invoice40 shop(false);
    Window w(shop.db());
    const OpenedInvoice o = w.open(40);
    QVERIFY(o.found && o.hasLines && o.customerExists);
    QCOMPARE(o.header.date, QDate(2026, 12, 10));
    QCOMPARE(o.salesman, QString("2     ")); // no salesman row: code and five blanks
    QVERIFY(o.received.has_value()); // the one ledger row's Debit
    QCOMPARE(*o.received, 0.0);

    const InvoiceModel &m = w.model;
    QCOMPARE(m.count(), 2);
    QCOMPARE(m.line(0).code, QString("B2"));
    QCOMPARE(m.line(0).qty, 3.0);
    QCOMPARE(m.line(1).code, QString("C3"));
    QCOMPARE(m.line(1).bonus, 2.0);
    QCOMPARE(m.grandTotal(), 110.0);
    QCOMPARE(m.loadedProfit, 38.0);
    QCOMPARE(m.loadedCodes, (QStringList{"B2", "C3"}));
    QCOMPARE(m.loadedLines.at(0).ret, 2.0);
    QVERIFY(m.editing && !m.saved && m.dirty);
    QCOMPARE(m.invAccNo, 7);
    QCOMPARE(m.loadedDate, QDate(2026, 12, 10));
    // The cursor waits on the entry row.
    QCOMPARE(m.row(), 2);

    // With returns credited the invoice has three ledger rows: the amount
    // received is its own row's, not a return's credit.
    Invoice40 credited(true);
    credited.db().exec("UPDATE AccDet SET Debit = 50, Credit = 140 WHERE NBR = 2 AND AccNo = 7");
    Window w2(credited.db());
    QCOMPARE(w2.open(40).received, std::optional<double>(50.0));
    // Only the customer of an invoice returned in full; nothing of an
    // unknown number.
    credited.db().exec("UPDATE Invoice SET Ret = Qty, BonRet = Bonus WHERE InvNo = 40");
    Window w3(credited.db());
    const OpenedInvoice all = w3.open(40);
    QVERIFY(all.found && !all.hasLines);
    QCOMPARE(w3.model.accNo, 7);
    QVERIFY(!w3.model.editing);
    QVERIFY(!w3.open(41).found);
}

void TstInvoiceEdit::reSavedUnchangedLeavesEverythingAsItWas_data()
{
    QTest::addColumn<bool>("credited");
    QTest::addColumn<double>("balance");
    QTest::newRow("returns paid back in cash") << false << 1190.0;
    QTest::newRow("returns credited on the invoice") << true << 1110.0;
}

void TstInvoiceEdit::reSavedUnchangedLeavesEverythingAsItWas()
{
    QFETCH(bool, credited);
    QFETCH(double, balance);
    Invoice40 shop(credited);
    const Rows before = shop.figures();
    QCOMPARE(shop.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), balance);

    ScriptedDialogs dialogs;
    Window w(shop.db());
    w.open(40);
    QVERIFY(w.saveAs(7).done);
    QVERIFY(dialogs.shown().isEmpty());

    QCOMPARE(shop.figures(), before);
    // Two lines left, with nothing returned on them any more.
    QCOMPARE(shop.db().rows("SELECT Nbr, Itemcode, Qty, Bonus, Ret, BonRet, Net FROM Invoice WHERE InvNo = 40 "
                            "ORDER BY Nbr"),
             (Rows{{1, "B2", 3.0, 0.0, 0.0, 0.0, 60.0}, {2, "C3", 10.0, 2.0, 0.0, 0.0, 50.0}}));
    // Its ledger row still charges the 80 the returns took off the lines.
    QCOMPARE(shop.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 40 ORDER BY NBR").first(),
             (QVariantList{190.0, 0.0, 190.0}));
    QCOMPARE(shop.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);

    // The receipt posted on the screen afterwards keeps it too.
    QVERIFY(w.save.postReceived(QStringLiteral("100")).done);
    QCOMPARE(shop.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), balance - 100);
}

void TstInvoiceEdit::changingThreeToOneRaisesTheBatchByTwo()
{
    Invoice40 shop(false);
    ScriptedDialogs dialogs;
    Window w(shop.db());
    w.open(40);
    QVERIFY(w.model.changeQuantity(0, 1));
    QVERIFY(w.saveAs(7).done);

    QCOMPARE(shop.db().scalar("SELECT Qty FROM Expiry WHERE Batch = 'LOT2'").toDouble(), 49.0);
    QCOMPARE(shop.db().scalar("SELECT Qty FROM Expiry WHERE Batch = 'LOT1'").toDouble(), 50.0);
    QCOMPARE(shop.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'B2'").toDouble(), 99.0);
    // Profit 8 + 14 instead of 24 + 14.
    QCOMPARE(Info::text(shop.db(), 3), QString("22"));
    // 40 less is charged for the two pens no longer sold.
    QCOMPARE(shop.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), 1150.0);
}

void TstInvoiceEdit::deletedLineAndAnotherCustomer()
{
    Invoice40 shop(true);
    ScriptedDialogs dialogs;
    Window w(shop.db());
    w.open(40);
    // F9 on the tape line.
    w.model.up();
    w.model.setScrollMode();
    dialogs.answer(true);
    QCOMPARE(w.model.deleteAtCursor(), InvoiceModel::Deletion::Deleted);
    // Nothing is written until the save.
    QCOMPARE(shop.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'C3'").toDouble(), 90.0);
    QVERIFY(w.saveAs(8).done);

    // The tape gave its stock back through the recount of the items opened.
    QCOMPARE(shop.db().rows("SELECT Stock, Bonus FROM Stock WHERE Itemcode = 'C3'"), (Rows{{100.0, 10.0}}));
    QCOMPARE(shop.db().scalar("SELECT Qty FROM Expiry WHERE Batch = 'LOT2'").toDouble(), 47.0);
    // The invoice's row and both return credits went over to customer 8.
    QCOMPARE(shop.db().rows("SELECT AccNo, NBR, CurrAmt, Debit FROM AccDet WHERE Invno = 40 ORDER BY NBR"),
             (Rows{{8, 1, 140.0, 0.0}, {8, 2, 0.0, 40.0}, {8, 3, 0.0, 40.0}}));
    QCOMPARE(shop.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), 1000.0);
    QCOMPARE(shop.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 8").toDouble(), 60.0);
    QCOMPARE(shop.db().scalar("SELECT AccNo FROM InvPar WHERE InvNo = 40").toInt(), 8);
}

void TstInvoiceEdit::removedItemWithAQuoteIsRecounted()
{
    Invoice40 shop(false);
    Database &db = shop.db();
    addItem(db, {"O'K", "Glue", 0, 5, 6, 5, 3, 0, 30, 0, false, ""});
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Net, Profit, "
            "Batch) VALUES (40, 4, 'O''K', 'Glue', 2, 0, 0, 0, 5, 10, 4, ' ')");
    Recompute::updAllStock(db);
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'O''K'").toDouble(), 28.0);

    ScriptedDialogs dialogs;
    Window w(db);
    w.open(40);
    QCOMPARE(w.model.loadedCodes, (QStringList{"B2", "C3", "O'K"}));
    w.model.up();
    w.model.setScrollMode();
    dialogs.answer(true);
    QCOMPARE(w.model.deleteAtCursor(), InvoiceModel::Deletion::Deleted);
    QVERIFY(w.saveAs(7).done);
    // The codes are bound, never pasted into the recount: the glue is back.
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'O''K'").toDouble(), 30.0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Invoice WHERE InvNo = 40").toInt(), 2);
}

void TstInvoiceEdit::numbersStepWithinTheirLimits()
{
    InvoiceModel m;
    TestDb t;
    InvoiceEditLogic edit(t.db(), m);
    edit.setBrowseLimit(3);
    QCOMPARE(edit.browseDown(), 3); // never above the number next at opening
    QCOMPARE(edit.browseUp(), 2);
    QCOMPARE(edit.browseUp(), 1);
    QCOMPARE(edit.browseUp(), 0);
    QCOMPARE(edit.browseUp(), 0); // never below 0
    QCOMPARE(edit.browseDown(), 1);
}

void TstInvoiceEdit::readsGoToTheirIndexes()
{
    TestDb t;
    const struct { const char *sql; const char *index; } reads[] = {
        {InvoiceEditing::kHeaderSql, "USING INDEX ux_InvPar_InvNo (InvNo=?)"},
        {InvoiceEditing::kLinesSql, "USING INDEX ix_Invoice_InvNo (InvNo=?)"},
        {InvoiceEditing::kLedgerSql, "USING INDEX ix_AccDet_Invno (Invno=?)"},
    };
    for (const auto &r : reads) {
        QString plan;
        for (const Row &row : t.db().rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(r.sql), {1}))
            plan += row.value(3).toString() + QLatin1Char('\n');
        QVERIFY2(plan.contains(QString::fromLatin1(r.index)), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }
}

CNORDA_TEST_GUILESS_MAIN(TstInvoiceEdit)
#include "tst_invoiceedit.moc"
