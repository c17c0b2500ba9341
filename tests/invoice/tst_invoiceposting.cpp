/*
 * Checks how credit invoices without a ledger row are listed and posted, first through
 * InvoicePosting and then through its screen. Each test fills a fresh TestDb with the same
 * invoices, acts on it, and reads the AccDet rows and the customer's balance back with SQL.
 * Expected row numbers and balances follow from the two ledger rows planted at the start, so a
 * change to that data shifts the figures in several tests.
 */
#include "InvoiceFixture.h"

#include "core/Recompute.h"
#include "invoice/InvoicePostingControls.h"
#include "invoice/InvoicePostingScreen.h"
#include "invoice/InvoicePosting.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Dates go in as yyyy-MM-dd text; the list shows them as dd-MMM-yyyy.
void header(const Database &db, qint64 invNo, qint64 acc, const QString &name, const QString &date, double rec)
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Dat, Rec) VALUES (?, ?, ?, ?, ?)", {invNo, acc, name, date, rec});
}

// Nbr is fixed at 1, so the two lines of invoice 5 share it and differ only in Net.
void lineOf(const Database &db, qint64 invNo, double net)
{
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Net) VALUES (?, 1, 'A1', 1, ?)", {invNo, net});
}

// Customer 101 owes 1000 from invoice 4. Invoice 5 (lines 100.5 and 200.5)
// and invoice 9 of customer 102 lack their ledger rows; the others are not
// for posting: a counter sale, a return, one with its row, one without
// lines.
void addInvoices(const Database &db)
{
    addCustomer(db, 101, "Ahmad Traders");
    addCustomer(db, 102, "Bilal Stores");
    // These rows set the counters for what is posted later. NBR runs within an account and Entry
    // across the whole ledger, so the next row of customer 101 gets NBR 2 and Entry 8.
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) VALUES "
            "(1, 101, '2026-02-20', 4, 'Invoice No : 4', 1000, 0, 1000, 1000, 1, 6), "
            "(1, 102, '2026-02-25', 7, 'Invoice No : 7', 80, 0, 80, 80, 1, 7)");
    header(db, 4, 101, "Ahmad Traders", "2026-02-20", 0);
    lineOf(db, 4, 1000);
    header(db, 5, 101, "Ahmad Traders", "2026-03-01", 0);
    lineOf(db, 5, 100.5);
    lineOf(db, 5, 200.5);
    header(db, 6, 2, "Counter Sale", "2026-03-02", 0);
    lineOf(db, 6, 40);
    // A return has a negative number, and its line carries the quantity in Ret with Qty at 0.
    header(db, -1, 101, "Ahmad Traders", "2026-03-03", 0);
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Ret, Net) VALUES (-1, 1, 'A1', 0, 2, 30)");
    header(db, 7, 102, "Bilal Stores", "2026-02-25", 0);
    lineOf(db, 7, 80);
    header(db, 8, 102, "Bilal Stores", "2026-03-04", 0);
    header(db, 9, 102, "Bilal Stores", "2026-03-05", 50);
    lineOf(db, 9, 75.25);
}

} // namespace

class TstInvoicePosting : public QObject
{
    Q_OBJECT
private slots:
    void listsOnlyCreditSalesWithoutARow();
    void postsTheInvoiceRow_data();
    void postsTheInvoiceRow();
    void rowWrittenMeanwhileIsRewritten();
    void otherNumbersPostNothing_data();
    void otherNumbersPostNothing();
    void screenWarnsAndPosts();
};

void TstInvoicePosting::listsOnlyCreditSalesWithoutARow()
{
    TestDb t;
    addInvoices(t.db());
    const Routines::Grid g = InvoicePosting::list(t.db());
    QCOMPARE(g.headers,
             (QStringList{"S.NO", "InvNo", "CustAccNo", "Name", "Dated", "AccNo", "Amount", "Rec"}));
    QCOMPARE(g.rows.size(), 2);
    // Invoice 9 comes before invoice 5, its net of 75.25 counts as 75, and the 50 received comes
    // from its header.
    QCOMPARE(g.rows[0], (QVariantList{1, 9, 102, "Bilal Stores", "05-Mar-2026", 0, 75.0, 50.0}));
    // Each line in whole units, as the repair of missing rows counts it.
    QCOMPARE(g.rows[1], (QVariantList{2, 5, 101, "Ahmad Traders", "01-Mar-2026", 0, 302.0, 0}));
}

// Balance is 1000 owed + 302 - received. Receiving more than the amount is allowed: 400 gives a
// credit of -98 and a balance of 902.
void TstInvoicePosting::postsTheInvoiceRow_data()
{
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("balance");
    QTest::newRow("nothing received") << 0.0 << 1302.0;
    QTest::newRow("part received") << 100.0 << 1202.0;
    QTest::newRow("more than the amount") << 400.0 << 902.0;
}

void TstInvoicePosting::postsTheInvoiceRow()
{
    QFETCH(double, received);
    QFETCH(double, balance);
    TestDb t;
    addInvoices(t.db());
    QCOMPARE(InvoicePosting::post(t.db(), 5, received), InvoicePosting::Posted::Posted);
    // The invoice's own row (Loc 1, its date), not a voucher row.
    QCOMPARE(t.db().rows("SELECT NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry FROM AccDet "
                         "WHERE Invno = 5"),
             (Rows{{2, 101, "2026-03-01", "Invoice No : 5", 302.0, received, 302.0 - received, balance, 1, 8}}));
    QCOMPARE(t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), balance);
    // Once it has its ledger row the invoice drops out of the list, leaving invoice 9.
    QCOMPARE(InvoicePosting::list(t.db()).rows.size(), 1);
}

void TstInvoicePosting::rowWrittenMeanwhileIsRewritten()
{
    TestDb t;
    addInvoices(t.db());
    // Listed here; then another workstation's repair adds the rows.
    QCOMPARE(InvoicePosting::list(t.db()).rows.size(), 2);
    QCOMPARE(Recompute::fixMissingInv(t.db()), 2);
    // Posting must replace the repair's row, not add a second one, or the customer would be
    // charged twice. The 60 passed here also overrides the 50 in the header.
    QCOMPARE(InvoicePosting::post(t.db(), 9, 60), InvoicePosting::Posted::Posted);
    QCOMPARE(t.db().rows("SELECT NBR, CurrAmt, Debit, Credit, Loc, Entry FROM AccDet WHERE Invno = 9"),
             (Rows{{2, 75.0, 60.0, 15.0, 1, 10}}));
    // 80 from invoice 7 plus 75 less 60 leaves 95.
    QCOMPARE(t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 102").toDouble(), 80.0 + 75 - 60);
}

void TstInvoicePosting::otherNumbersPostNothing_data()
{
    QTest::addColumn<qint64>("invNo");
    QTest::newRow("return invoice") << qint64(-1);
    QTest::newRow("counter sale") << qint64(6);
    QTest::newRow("no such invoice") << qint64(99);
}

void TstInvoicePosting::otherNumbersPostNothing()
{
    QFETCH(qint64, invNo);
    TestDb t;
    addInvoices(t.db());
    // Comparing whole snapshots shows that a refused number leaves no trace, in the ledger or
    // elsewhere in what the snapshot covers.
    const QString before = snapshot(t.db());
    QCOMPARE(InvoicePosting::post(t.db(), invNo, 10), InvoicePosting::Posted::NotPosted);
    QCOMPARE(snapshot(t.db()), before);
}

void TstInvoicePosting::screenWarnsAndPosts()
{
    // Declared before the screen, so it is in place while the screen is built and is destroyed
    // after it.
    ScriptedDialogs dialogs;
    TestDb t;
    addInvoices(t.db());
    InvoicePostingScreen w(t.db());
    w.resize(900, 500);
    w.show();
    // The amount check runs when the received box loses focus, and Qt moves keyboard focus only
    // within an active window.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto *model = qobject_cast<QStandardItemModel *>(w.grid()->model());
    QCOMPARE(model->rowCount(), 2);

    // Save without a row chosen does nothing.
    auto *save = w.findChild<QPushButton *>(InvoicePostingControls::save);
    const QString before = snapshot(t.db());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(snapshot(t.db()), before);

    // Mouse events of a table view go to its viewport, and visualRect gives viewport coordinates.
    // Row 1 is invoice 5.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, w.grid()->visualRect(model->index(1, 3)).center());
    QStringList boxes;
    for (int i = 0; i < 6; ++i)
        boxes << w.box(i)->text();
    QCOMPARE(boxes, (QStringList{"5", "101", "Ahmad Traders", "01-Mar-2026", "302", "0"}));

    QLineEdit *received = w.box(5);
    received->setFocus();
    // The box already holds "0"; selecting it lets the typed digits replace it.
    received->selectAll();
    QTest::keyClicks(received, "4x00");  // the x is refused
    QCOMPARE(received->text(), QString("400"));
    // Leaving the box triggers the comparison of 400 with the 302 due.
    w.box(0)->setFocus();
    QCOMPARE(dialogs.last().text, QString("Received Amount is greater than due amount."));
    QCOMPARE(dialogs.last().title, QString("Amount Access"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(received->palette().color(QPalette::Base), QColor(Qt::yellow));

    // The warning does not block saving: the overpayment is posted as typed, the list is read
    // again and the boxes are emptied.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(t.db().rows("SELECT Debit, Credit, Loc FROM AccDet WHERE Invno = 5"), (Rows{{400.0, -98.0, 1}}));
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, 1)->text(), QString("9"));
    QCOMPARE(w.box(0)->text(), QString());

    // Within the amount the box turns white again.
    received->setText("10");
    // No row is chosen now, so the amount is filled in by hand to give the check 10 against 75.
    w.box(4)->setText("75");
    received->setFocus();
    w.box(0)->setFocus();
    QCOMPARE(received->palette().color(QPalette::Base), QColor(Qt::white));
    // One dialog in the whole test: neither click on Save raised one, and nor did the amount
    // within the limit.
    QCOMPARE(dialogs.shown().size(), 1);
}

CNORDA_TEST_MAIN(TstInvoicePosting)
#include "tst_invoiceposting.moc"
