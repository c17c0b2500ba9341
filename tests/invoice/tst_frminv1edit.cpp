/*
 * Drives the invoice entry screen by keystrokes and compares what follows in the grid, labels,
 * dialogs and database. Test data goes in before the window opens, because the window picks up the
 * next invoice number at that moment. Answers to dialogs are queued ahead of the key that raises
 * them and are used up in order, so a question too many or too few shifts the later ones. Settings
 * and the clock are shared by the whole process; they are set before each test and put back after
 * it.
 */
#include "InvoiceScreenFixture.h"

#include "core/Recompute.h"
#include "core/Settings.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceSaver.h"
#include "invoice/InvoiceScreens.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/PanelBar.h"
#include "invoice/ReceiptPosting.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Two days after the date of the saved invoices, so a date label reading 15 December can only come
// from the opened invoice and not from the clock.
const QDate kDay(2026, 12, 17);

// The name is just the code again, and the profit is one per unit: lineOf("A1", 2, 25.5) has net
// 51 and profit 2.
InvoiceLine lineOf(const QString &code, double qty, double price)
{
    InvoiceLine l;
    l.code = code;
    l.name = code;
    l.qty = qty;
    l.price = price;
    l.net = qty * price;
    l.profit = qty;
    return l;
}

// Invoice 1 of 15 December: 2 A1 and 3 B2 for customer 101; invoice 2: one
// B3 for customer 102.
void saveTwoInvoices(const Database &db)
{
    // One request serves both saves, so the previous balance, date, workstation and received
    // amount of the first carry over to the second. The order of the saves matters, since the
    // tests open the invoices as numbers 1 and 2.
    InvoiceSaveRequest r;
    r.lines << lineOf("A1", 2, 25.5) << lineOf("B2", 3, 5);
    r.accNo = 101;
    r.name = QStringLiteral("Ahmad Traders");
    r.prevBalance = 1000;
    // Entered by hand and must agree with the lines: 2 x 25.5 + 3 x 5 = 66.
    r.grandTotal = 66;
    r.date = QDate(2026, 12, 15);
    r.workstation = Workstation::tag();
    r.received = 0.0;
    InvoiceSaver::save(db, r);
    r.lines = {lineOf("B3", 1, 5.5)};
    r.accNo = 102;
    r.name = QStringLiteral("Ahmad Stores");
    r.grandTotal = 5.5;
    InvoiceSaver::save(db, r);
}

QLineEdit *numberBox(const Screen &s)
{
    return s.w->header()->invNo;
}

} // namespace

class TstFrmInv1Edit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numberBoxOpensAndSteps();
    void deleteLinesOfAnOpenedInvoiceAndSaveAgain();
    void returnInvoiceFromTheKeyboard();
    void editInvoiceOpensInTheFirstWindow();
    // Qt Test pairs this with the next slot by the _data suffix and runs that slot once for each
    // row it adds.
    void rowAfterTheLastLine_data();
    void rowAfterTheLastLine();

private:
    // The live options as they were before the test, held from init() to cleanup().
    Options m_options;
};

void TstFrmInv1Edit::init()
{
    // The copy has to come first: the reference below writes straight into the live settings, and
    // a later copy would hold the test's values.
    m_options = Settings::live().options;
    Options &o = Settings::live().options;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = true;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.showDailyProfit = false;
    o.advTaxOn = false;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    // Reset at the start of each test; cleanup() puts back only the options and the clock.
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(kDay, QTime(10, 0)));
}

// Qt Test calls this even when a failed check has left the test early, so restoring here keeps
// changed options and the fixed clock from reaching the next test.
void TstFrmInv1Edit::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstFrmInv1Edit::numberBoxOpensAndSteps()
{
    ScriptedDialogs dialogs;
    // With false the window stays closed until show(), which leaves room to store invoices 1 and 2
    // first; the next number is then 3.
    Screen s(false);
    saveTwoInvoices(s.t.db());
    // 30 received on invoice 1 since.
    ReceiptPosting::post(s.t.db(), Receipt{1, 101, 0, 66, 30, false, 0});
    s.show();
    key(Qt::Key_End);
    QCOMPARE(focus(), numberBox(s));
    QVERIFY(numberBox(s)->text().isEmpty());
    type("1");
    enter();

    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("A1"));
    QCOMPARE(s.box(InvoiceGridControls::qty, 0)->text(), QString("2"));
    QCOMPARE(s.box(InvoiceGridControls::price, 0)->text(), QString("25.50"));
    QCOMPARE(s.box(InvoiceGridControls::code, 1)->text(), QString("B2"));
    // Just one row past the last line is open for entry: with lines in rows 0 and 1, row 2 is
    // enabled and row 3 is not.
    QVERIFY(s.box(InvoiceGridControls::code, 2)->isEnabled() && s.box(InvoiceGridControls::code, 2)->text().isEmpty());
    QVERIFY(!s.box(InvoiceGridControls::code, 3)->isEnabled());
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Not Saved"));
    QCOMPARE(s.label(InvoiceEntryControls::date), QString("15 - 12 - 2026"));
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("1000"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("66.00"));
    QCOMPARE(s.w->header()->accNo->text(), QString("101"));
    QCOMPARE(s.w->header()->name->text(), QString("Ahmad Traders"));
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 2 / 2"));
    // The invoice was saved with 0 received, so the 30 comes from the receipt posted afterwards.
    QCOMPARE(s.w->totals()->received->text(), QString("30"));
    QCOMPARE(focus(), numberBox(s));
    QVERIFY(numberBox(s)->text().isEmpty());
    // Autosaved at once.
    QCOMPARE(s.t.db().rows("SELECT Code, Stock FROM LastInv ORDER BY SN"), (Rows{{"A1", 2.0}, {"B2", 3.0}}));
    QVERIFY(dialogs.shown().isEmpty());

    // Up steps down from the number next when the window opened (3); the
    // lines not saved are given up only when the user says so.
    key(Qt::Key_Up);
    // No answer was queued for this question, and it counts as a No: the label below still shows
    // invoice 1.
    QCOMPARE(dialogs.last().text, QString("This List is NOT saved!. Do You want to Refresh?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved!"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    dialogs.answer(true);
    key(Qt::Key_Up);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1")); // 2 was given up at the No, so now 1
    QCOMPARE(s.w->header()->accNo->text(), QString("101"));

    // Down to 2, then to 3, which is not saved yet, and no further.
    dialogs.clear();
    // The lines of an opened invoice count as not saved, so each step away from one asks again and
    // needs its own Yes.
    dialogs.answer(true);
    key(Qt::Key_Down);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :2"));
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("B3"));
    dialogs.clear();
    dialogs.answer(true);
    key(Qt::Key_Down);
    // This Down raises two dialogs, the question answered above and then this message; last() sees
    // the second.
    QCOMPARE(dialogs.last().text, QString("Invoce not found."));
    QCOMPARE(dialogs.last().title, QString("Search Fail"));
    QCOMPARE(focus(), numberBox(s));
    QCOMPARE(numberBox(s)->text(), QString("3"));
    // The number is left selected, so the next digits typed replace the 3 instead of following it.
    QCOMPARE(numberBox(s)->selectedText(), QString("3"));
    QVERIFY(s.box(InvoiceGridControls::code, 0)->text().isEmpty());
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :3"));
    dialogs.clear();
    key(Qt::Key_Down);
    QCOMPARE(dialogs.shown().size(), 1); // nothing to give up, not found again
    QCOMPARE(numberBox(s)->text(), QString("3"));

    // F5 on an empty invoice, then Esc to the rows: the box shows "End".
    key(Qt::Key_F5);
    QCOMPARE(dialogs.last().text, QString("Invoice already Saved. Can not again"));
    QCOMPARE(dialogs.last().title, QString("Already Saved"));
    key(Qt::Key_Escape);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    QCOMPARE(numberBox(s)->text(), QString("End"));
}

void TstFrmInv1Edit::deleteLinesOfAnOpenedInvoiceAndSaveAgain()
{
    ScriptedDialogs dialogs;
    Screen s(false);
    saveTwoInvoices(s.t.db());
    // One of the three B2 comes back, leaving (3 - 1) x 5 = 10 as the net. Plain SQL does not
    // touch the stock figures, hence the recompute that follows.
    s.t.db().exec("UPDATE Invoice SET Ret = 1, Net = 10 WHERE InvNo = 1 AND Itemcode = 'B2'");
    Recompute::updAllStock(s.t.db());
    s.show();
    key(Qt::Key_End);
    type("1");
    enter();
    // The grid shows the quantity still sold, not the stored Qty of 3.
    QCOMPARE(s.box(InvoiceGridControls::qty, 1)->text(), QString("2")); // 3 sold, 1 returned
    key(Qt::Key_Escape);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 2));

    // The line with a return stays.
    key(Qt::Key_Up);
    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().title, QString("Can not Delete"));
    QCOMPARE(dialogs.last().text, QString("The record contains a Return in invoice. You Can not Delete this record.\n"
                                          "Use Invoice View for print not containing this record"));
    QCOMPARE(s.box(InvoiceGridControls::code, 1)->text(), QString("B2"));

    // The other goes; its stock is given back by the save.
    key(Qt::Key_Up);
    dialogs.answer(true);
    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Do you want to delete this row?"));
    // The lines below the deleted one move up: B2 goes from row 1 to row 0, row 1 becomes the free
    // row and row 2 is locked again.
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("B2"));
    QVERIFY(s.box(InvoiceGridControls::code, 1)->text().isEmpty() && s.box(InvoiceGridControls::code, 1)->isEnabled());
    QVERIFY(!s.box(InvoiceGridControls::code, 2)->isEnabled());
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    QCOMPARE(s.label(InvoiceEntryControls::total), QString("10.00"));
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 1 / 1"));
    // Deleting a row changes only the screen. The 2 sold A1 are still missing from the 100 in
    // stock until the save.
    QCOMPARE(s.t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A1'").toDouble(), 98.0);

    key(Qt::Key_End);
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(dialogs.last().text, QString("Do you want to save the List?"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    // Saving again stores the remaining quantity as a plain sale: 3 sold with 1 returned becomes 2
    // sold with 0 returned. B2 stock is 98 either way, since 100 - 3 + 1 = 100 - 2.
    QCOMPARE(s.t.db().rows("SELECT Itemcode, Qty, Ret FROM Invoice WHERE InvNo = 1"), (Rows{{"B2", 2.0, 0.0}}));
    QCOMPARE(s.t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A1'").toDouble(), 100.0);
    QCOMPARE(s.t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'B2'").toDouble(), 98.0);
    // Still one row for each of the two invoices; saving number 1 again has not added a third.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 2);
}

void TstFrmInv1Edit::returnInvoiceFromTheKeyboard()
{
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    key(Qt::Key_F7);
    QCOMPARE(dialogs.last().text, QString("Invoice will be returned"));
    QCOMPARE(dialogs.last().title, QString("Return Stock"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Information));
    QVERIFY(s.w->header()->returnInvoice->isChecked());
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    line("B2", "4", "", "0");

    dialogs.clear();
    dialogs.answer(true);  // save the list
    dialogs.answer(true);  // return the invoice
    dialogs.answer(false); // credited to the account
    key(Qt::Key_F5);
    // Checking the count proves that each queued answer met the question it was meant for.
    QCOMPARE(dialogs.shown().size(), 3);
    // Returns are numbered below zero, apart from sales. The quantity goes into Ret with Qty at 0,
    // and the stock rises from 100 to 104.
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :-1"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.t.db().rows("SELECT Itemcode, Qty, Ret FROM Invoice WHERE InvNo = -1"), (Rows{{"B2", 0.0, 4.0}}));
    QCOMPARE(s.t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'B2'").toDouble(), 104.0);
    // The customer had no ledger rows: the credit is all there is.
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("-20"));
    // 4 x 5 = 20 credited to an account that stood at nothing; a negative balance is in the
    // customer's favour.
    QCOMPARE(s.t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), -20.0);

    // Unticking says nothing.
    dialogs.clear();
    key(Qt::Key_F7);
    QVERIFY(!s.w->header()->returnInvoice->isChecked());
    QVERIFY(dialogs.shown().isEmpty());
}

void TstFrmInv1Edit::editInvoiceOpensInTheFirstWindow()
{
    ScriptedDialogs dialogs;
    Screen s(false);
    saveTwoInvoices(s.t.db());
    // The starting condition of this test: with no window open, the first hand-over has to create
    // one.
    QVERIFY(InvoiceEntryScreen::openWindows().isEmpty());
    // A QPointer turns null if the window is deleted, so the checks below never touch a dead
    // window.
    QPointer<InvoiceEntryScreen> w = openInvoiceForEditing(2);
    QVERIFY(w);
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 1);
    QCOMPARE(w->header()->accNo->text(), QString("102"));
    QCOMPARE(w->model().line(0).code, QString("B3"));
    QVERIFY(w->model().editing);

    // The next hand-over goes to the same window, which asks about the
    // lines it would give up.
    dialogs.answer(true);
    QCOMPARE(openInvoiceForEditing(1), w.data());
    QCOMPARE(dialogs.last().text, QString("This List is NOT saved!. Do You want to Refresh?"));
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 1);
    QCOMPARE(w->header()->accNo->text(), QString("101"));
    QCOMPARE(w->model().count(), 2);
    // This window does not belong to the fixture, so it is deleted here, while the fixture and its
    // database still exist.
    delete w.data();
}

CNORDA_TEST_MAIN(TstFrmInv1Edit)
// The row after the last line of an invoice saved on the screen, or of one
// opened by number: walked with Tab it keeps no "0.00" or "0"; on the saved
// invoice it takes no typing (no line can be committed there), on the opened
// one the line typed there is committed and saved with the invoice.
void TstFrmInv1Edit::rowAfterTheLastLine_data()
{
    // The name and type must match the QFETCH in the test, which looks the column up by name.
    QTest::addColumn<bool>("opened");
    QTest::newRow("saved on the screen") << false;
    QTest::newRow("opened by number") << true;
}

void TstFrmInv1Edit::rowAfterTheLastLine()
{
    QFETCH(bool, opened);
    ScriptedDialogs dialogs;
    Screen s(false);
    // Without these the database has no invoices and the one entered below becomes number 1, so
    // both cases end on invoice 1.
    if (opened)
        saveTwoInvoices(s.t.db());
    s.show();
    const auto rowTexts = [&s](int row) {
        QStringList t;
        for (const char *col : {InvoiceGridControls::code, InvoiceGridControls::name, InvoiceGridControls::price,
                                InvoiceGridControls::qty, InvoiceGridControls::bonus, InvoiceGridControls::disc,
                                InvoiceGridControls::total})
            t << s.box(col, row)->text();
        return t.join(u'|');
    };
    // Seven columns joined by six bars. A leftover quantity of "0" would give "|||0|||" and fail
    // the comparison.
    const QString empty = QStringLiteral("||||||");
    const auto tabRound = [] {
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab);
    };

    if (opened) {
        key(Qt::Key_End);
        type("1");
        enter();
        key(Qt::Key_Escape);
    } else {
        type("101");
        enter();
        line("A1", "2", "", "0");
        line("B2", "3", "", "0");
    }
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 2));
    tabRound(); // through the empty row and back to its code box
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 2));
    QCOMPARE(rowTexts(2), empty);

    if (opened) {
        // An edit adds a line there, and the save keeps it.
        line("B3", "4", "", "0");
        QCOMPARE(s.box(InvoiceGridControls::code, 2)->text(), QString("B3"));
        // 4 x 5.5 = 22.00. Committing the line also opens row 3 and moves the focus there.
        QCOMPARE(s.box(InvoiceGridControls::total, 2)->text(), QString("22.00"));
        QCOMPARE(focus(), s.box(InvoiceGridControls::code, 3));
        QCOMPARE(s.w->countBar()->text(1), QString("Items : 3 / 3"));
        dialogs.answer(true);
        key(Qt::Key_F5);
        QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
        QCOMPARE(s.t.db().rows("SELECT Itemcode, Qty FROM Invoice WHERE InvNo = 1 ORDER BY Nbr"),
                 (Rows{{"A1", 2.0}, {"B2", 3.0}, {"B3", 4.0}}));
        // Focus is set outright so that the typing further down lands in the row after the last
        // line, wherever the save left it.
        s.box(InvoiceGridControls::code, 3)->setFocus();
    } else {
        dialogs.answer(true);
        key(Qt::Key_F5);
        QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
        s.box(InvoiceGridControls::code, 2)->setFocus();
    }
    // Index of the first row without a line: the opened invoice now has three lines, the one typed
    // in has two.
    const int next = opened ? 3 : 2;
    // Taken before anything is typed into the saved invoice and compared again afterwards, to show
    // that the typing did not reach the database.
    const Rows stored = s.t.db().rows("SELECT Itemcode, Qty FROM Invoice ORDER BY InvNo, Nbr");
    dialogs.clear();

    // Saved: the next row shows nothing and takes no typing.
    QCOMPARE(rowTexts(next), empty);
    type("B3");
    enter();
    QCOMPARE(s.box(InvoiceGridControls::code, next)->text(), QString());
    tabRound();
    QCOMPARE(rowTexts(next), empty);
    // Passing the column name as the message tells which box failed.
    for (const char *col : {InvoiceGridControls::code, InvoiceGridControls::name, InvoiceGridControls::price,
                            InvoiceGridControls::qty, InvoiceGridControls::disc})
        QVERIFY2(s.box(col, next)->isReadOnly(), col);
    QCOMPARE(s.t.db().rows("SELECT Itemcode, Qty FROM Invoice ORDER BY InvNo, Nbr"), stored);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    QVERIFY(dialogs.shown().isEmpty());

    // F12: a new invoice whose first row takes typing again.
    key(Qt::Key_F12);
    QCOMPARE(rowTexts(next), empty);
    s.box(InvoiceGridControls::code, 0)->setFocus();
    // The read-only state set by the save has to be lifted for the new invoice, or the code typed
    // next would be dropped.
    QVERIFY(!s.box(InvoiceGridControls::code, 0)->isReadOnly());
    type("B3");
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("B3"));
}

#include "tst_frminv1edit.moc"
