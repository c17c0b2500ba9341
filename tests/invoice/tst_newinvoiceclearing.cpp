// F12 on the invoice window, without widgets: the clearing writes only what
// is out of order (a counter-sale balance, a missing ledger row), so a new
// invoice on one workstation never waits for, nor holds up, the saves of the
// others; and it still repairs an invoice another workstation saved without
// its ledger row.

#include "InvoiceFixture.h"

#include "core/Settings.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/BusyCount.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

struct Counter
{
    TestDb t;
    InvoiceModel model;
    InvoiceSaveLogic logic{t.db(), model};
    Counter()
    {
        addCustomer(t.db(), 101, "Ahmad Traders", 0);
        addItem(t.db(), {"B2", "Cheap Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
        logic.clear();
        logic.startNew();
    }
    Database &db() { return t.db(); }
    // A credit invoice of one line worth net, saved by this window.
    void sell(double net)
    {
        model.accNo = 101;
        InvoiceLine l;
        l.code = "B2";
        l.name = "Cheap Pen";
        l.qty = 1;
        l.price = net;
        l.net = net;
        l.profit = 1;
        model.commitAtCursor(l);
        model.saved = false;
        HeaderFacts h;
        h.accNo = "101";
        h.name = "Ahmad Traders";
        h.salesman = "0      None";
        QVERIFY(logic.save(h).done);
    }
};

} // namespace

class TstNewInvoiceClearing : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clearingAfterASaveWritesNothing();
    void clearingWaitsForNoOtherWorkstation_data();
    void clearingWaitsForNoOtherWorkstation();
    void counterSaleBalancesSetToZero();
    void invoiceOfAnotherWorkstationRepaired();

private:
    Options m_options;
};

void TstNewInvoiceClearing::init()
{
    m_options = Settings::live().options;
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    Settings::live().options.advTaxOn = false;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstNewInvoiceClearing::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstNewInvoiceClearing::clearingAfterASaveWritesNothing()
{
    ScriptedDialogs dialogs;
    Counter c;
    c.sell(250);
    StatementTrace trace(c.db());
    QCOMPARE(c.logic.clear(), qint64(2));
    QVERIFY(!trace.seen().isEmpty());
    QCOMPARE(trace.writes(), QStringList());
    QCOMPARE(c.db().scalar("SELECT count(*) FROM AccDet WHERE Invno = 1").toInt(), 1);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstNewInvoiceClearing::clearingWaitsForNoOtherWorkstation_data()
{
    QTest::addColumn<QString>("held");
    QTest::newRow("another workstation reads") << "read";
    QTest::newRow("another workstation saves") << "write";
}

void TstNewInvoiceClearing::clearingWaitsForNoOtherWorkstation()
{
    QFETCH(QString, held);
    ScriptedDialogs dialogs;
    Counter c;
    c.sell(250);
    auto other = c.t.openSecond();
    QVERIFY(other);
    other->exec(held == "read" ? "BEGIN" : "BEGIN IMMEDIATE");
    QCOMPARE(other->scalar("SELECT count(*) FROM InvPar").toInt(), 1);
    if (held == "write")
        other->exec("INSERT INTO Customer (AccNo, Name) VALUES (555, 'Saved elsewhere')");

    BusyCount busy(c.db());
    QCOMPARE(c.logic.clear(), qint64(2));
    QCOMPARE(busy.calls, 0);
    // Nor does the clearing hold anything the other workstation waits for.
    other->exec("COMMIT");
}

void TstNewInvoiceClearing::counterSaleBalancesSetToZero()
{
    ScriptedDialogs dialogs;
    Counter c;
    // A return settled in a counter-sale account left a balance.
    c.db().exec("UPDATE Customer SET BALANCE = 40 WHERE AccNo = 2");
    StatementTrace trace(c.db());
    c.logic.clear();
    QCOMPARE(c.db().scalar("SELECT group_concat(COALESCE(BALANCE, 0)) FROM "
                           "(SELECT BALANCE FROM Customer WHERE AccNo BETWEEN 1 AND 3 ORDER BY AccNo)").toString(),
             QString("0.0,0.0,0.0"));
    QCOMPARE(trace.writes().size(), 1);
}

void TstNewInvoiceClearing::invoiceOfAnotherWorkstationRepaired()
{
    ScriptedDialogs dialogs;
    Counter c;
    c.sell(250);
    c.logic.clear();
    // An older program on another workstation stores invoice 2 (header,
    // then lines) and dies before its ledger row.
    auto other = c.t.openSecond();
    QVERIFY(other);
    other->exec("INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (2, 101, '2024-03-05', 100)");
    other->exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net) VALUES (2, 1, 'B2', 1, 0, 399.5)");
    // and a return settled directly, which keeps no ledger row
    other->exec("INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (-1, 101, '2024-03-05', 0)");
    other->exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, Net) VALUES (-1, 1, 'B2', 0, 0, 1, 50)");

    QCOMPARE(c.logic.clear(), qint64(3));
    const Rows r = c.db().rows("SELECT CurrAmt, Debit, Credit, Loc FROM AccDet WHERE Invno = 2");
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toDouble(), 400.0);
    QCOMPARE(r[0][1].toDouble(), 100.0);
    QCOMPARE(r[0][2].toDouble(), 300.0);
    QCOMPARE(r[0][3].toInt(), 1);
    QCOMPARE(c.db().scalar("SELECT count(*) FROM AccDet WHERE Invno = -1").toInt(), 0);
    // 250 on credit, then 300 of the repaired invoice.
    QCOMPARE(c.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), 550.0);
}

CNORDA_TEST_MAIN(TstNewInvoiceClearing)
#include "tst_newinvoiceclearing.moc"
