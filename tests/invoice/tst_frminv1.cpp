/*
 * Drives the invoice entry window the way a user does, mostly by keys sent to the focused box, and
 * compares what the boxes, labels and message texts show. The first tests use a single window from
 * the Screen fixture: entering lines, refusals, scrolling, pick grids and totals. The later ones
 * put the window into a MainWindow, where switching, closing and opening again matter; Desk sets
 * that up and takes it down. Because keys go to the focus, each step depends on where the one
 * before left it. Answers to questions are queued before the key that raises them.
 */
#include "InvoiceScreenFixture.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Settings.h"
#include "invoice/BatchPickGrid.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoicePickGrid.h"
#include "invoice/InvoiceScreens.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/PanelBar.h"
#include "invoice/QuantityChangeFrame.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstFrmInv1 : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void customerAndTwoItemsByKeyboard();
    void saveKeysRefuseWithExactTexts();
    void lineRefusalsOnScreen();
    void scrollingAndPendingRowByKeys();
    void pickGridsByKeyboard();
    void batchPickStartsOnFirstBatch();
    void quantityChangeKeepsTotalsTrue();
    void windowLimitCountsOpenWindows();
    void counterSaleWhenCustomerBoxLeftEmpty();
    void opensFromTheRegistryInTheMainWindow();
    void switchingWindowsLeavesTheCustomerBox();
    void accountTypedIntoTheBoxIsTakenBeforeTheSave();
    void closingWithUnsavedLinesAsks();
    void openingAgainTakesTheHandOff();

private:
    // The options from before the test, written back by cleanup.
    Options m_saved;
};

void TstFrmInv1::init()
{
    // Copied first, because the lines below change the live options in place.
    m_saved = Settings::live().options;
    Options &o = Settings::live().options;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = true;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.showDailyProfit = false;
    o.advTaxOn = true;
    // Percent rates. On a base of 267.00 a filer pays 1.34 and a non-filer 2.67, the figures that
    // return in the tests below.
    o.advRateFiler = 0.5;
    o.advRateNonFiler = 1.0;
    o.itemNameStyle = Options::ItemNameStyle::ProperCase;
    // The count is global and shows in the legend "1 of 10", so a test must not start with windows
    // counted by another.
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstFrmInv1::cleanup()
{
    Settings::live().options = m_saved;
    Clock::reset();
}

// The full way through an invoice: an account number, then two lines, each ending with the cursor
// on a new entry row, and the totals after them.
void TstFrmInv1::customerAndTwoItemsByKeyboard()
{
    ScriptedDialogs dialogs;
    Screen s;
    QCOMPARE(s.w->objectName(), QString("frmInv1"));
    QCOMPARE(s.w->windowTitle(), QString("INVOICE 1st"));
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    QCOMPARE(s.label(InvoiceEntryControls::date), QString("05 - 03 - 2024"));
    QVERIFY(!s.box(InvoiceGridControls::code, 1)->isEnabled()); // rows below the entry row

    // Goes to the customer box, which has the focus when the window opens.
    type("101");
    enter();
    QCOMPARE(s.w->header()->name->text(), QString("Ahmad Traders"));
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("1000"));
    // The name belongs to the account and cannot be edited once the account is taken.
    QVERIFY(s.w->header()->name->isReadOnly());
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));

    // Typed in small letters; the box shows the item's code as A1 afterwards.
    line("a1", "10", "2", "5");
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("A1"));
    QCOMPARE(s.box(InvoiceGridControls::name, 0)->text(), QString("Soap Bar"));
    QCOMPARE(s.box(InvoiceGridControls::total, 0)->text(), QString("254.25"));
    // 1 % of 267.00, the rate of a non-filer.
    QCOMPARE(s.box(InvoiceGridControls::advTax, 0)->text(), QString("2.67"));
    QCOMPARE(s.box(InvoiceGridControls::disc, 0)->text(), QString("5.00"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 1));
    QVERIFY(s.box(InvoiceGridControls::code, 1)->isEnabled());
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Not Saved"));

    // An empty bonus is accepted as none. The total is 4 x 5 = 20 less 10 %, which is 18.00.
    line("B2", "4", "", "10");
    QCOMPARE(s.box(InvoiceGridControls::total, 1)->text(), QString("18.00"));
    QCOMPARE(s.box(InvoiceGridControls::advTax, 1)->text(), QString("0.00")); // no advance-tax flag
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 2));

    QCOMPARE(s.label(InvoiceEntryControls::total), QString("272.25"));
    QCOMPARE(s.label(InvoiceEntryControls::advTax), QString("2.67"));
    // 272.25 + 2.67.
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("274.92"));
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("1275")); // 1000 + 274.92
    QCOMPARE(s.w->itemBar()->text(16), QString("1275"));
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 2 / 2"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstFrmInv1::saveKeysRefuseWithExactTexts()
{
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    // An invoice without lines counts as saved, hence the text about saving again.
    key(Qt::Key_F5); // nothing to save yet
    QCOMPARE(dialogs.last().text, QString("Invoice already Saved. Can not save again"));
    QCOMPARE(dialogs.last().title, QString("Already Saved"));
    dialogs.clear();
    key(Qt::Key_F4); // TOTAL 0: nothing happens
    QVERIFY(dialogs.shown().isEmpty());

    line("B2", "4", "", "0");
    // Home would leave the invoice; with an unsaved line it is refused and the line stays.
    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().text, QString("Fisrt save the invoice, please"));
    QCOMPARE(dialogs.last().title, QString("Invoice NOT saved"));

    // The question is answered while the key is being handled, so the answer has to be waiting
    // before the key is sent.
    dialogs.answer(false);
    key(Qt::Key_F12);
    QCOMPARE(dialogs.last().text, QString("This List is NOT saved!. Do You want to Refresh?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved!"));
    // The default is No, so a hasty Enter does not throw the lines away.
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(s.w->model().count(), 1);

    // Advance tax is on and the customer has no CNIC: the save is refused
    // and the CNIC box takes the focus.
    dialogs.clear();
    // One answer serves: the first box is a question, the second a plain message.
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown().at(0).text, QString("Do you want to save the List?"));
    QCOMPARE(dialogs.shown().at(0).title, QString("NOT Saved"));
    QCOMPARE(dialogs.last().text, QString("Enter Customer CNIC # Please."));
    QCOMPARE(dialogs.last().title, QString("CNIC No."));
    QCOMPARE(focus(), s.w->header()->cnic);
    QVERIFY(!s.w->header()->cnic->isReadOnly());
    QVERIFY(!s.w->model().saved);
    QCOMPARE(s.w->model().count(), 1);
    // The refusal comes before anything is written, so no invoice header is left behind.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 0);

    dialogs.clear();
    dialogs.answer(false);
    // The refused save left the focus in the CNIC box; the next key is to come from the grid.
    s.box(InvoiceGridControls::code, 1)->setFocus();
    key(Qt::Key_F4);
    QCOMPARE(dialogs.last().text, QString("Do you want to save and print the List?"));
    // After No nothing else follows, not even the message about the CNIC.
    QCOMPARE(dialogs.shown().size(), 1);
}

// Walks one line through its refusals. Each leaves the line uncommitted and the focus in the box
// to be corrected, so typing can simply go on.
void TstFrmInv1::lineRefusalsOnScreen()
{
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    type("B2");
    enter();
    // The code's Enter moved to the price; this one accepts the price and goes on to the quantity.
    enter();
    type("0");
    enter(); // quantity 0
    QCOMPARE(dialogs.last().text, QString("Enter the stock, Please!"));
    QCOMPARE(dialogs.last().title, QString("Stock ?"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::qty, 0));
    type("3");
    enter();
    enter(); // bonus
    // 81 is refused and 80 further down is let through to the next check, which puts the limit
    // between them.
    type("81");
    enter();
    QCOMPARE(dialogs.last().text, QString("Extra high discount??????"));
    QCOMPARE(dialogs.last().title, QString("Extra High !!"));
    // The refused discount is cleared, so 80 is typed into an empty box.
    QVERIFY(s.box(InvoiceGridControls::disc, 0)->text().isEmpty());
    QCOMPARE(s.w->model().count(), 0);
    type("80");
    enter(); // 3 x 5 x 0.2 = 3.00 against a cost of 3.00: the loss question
    // Selling exactly at cost already counts as a loss, with 0 as the amount. No answer was
    // queued, and the line is not taken.
    QCOMPARE(dialogs.last().text, QString("You have LOSS = 0 in this item. Do you want to continue?"));
    QCOMPARE(dialogs.last().title, QString("LOSS In item Sale"));
    QCOMPARE(s.w->model().count(), 0);
    QCOMPARE(focus(), s.box(InvoiceGridControls::disc, 0));
    dialogs.answer(true);
    // The discount is still in the box, so Enter alone raises the question again; this time Yes
    // commits the line.
    enter();
    QCOMPARE(s.w->model().count(), 1);
    QCOMPARE(s.label(InvoiceEntryControls::total), QString("3.00"));
}

// Twelve lines are one more than the eleven visible rows, so both ends of the scrolling are
// reached. Line n has quantity n, which makes the quantity box tell which line a row shows.
void TstFrmInv1::scrollingAndPendingRowByKeys()
{
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    for (int i = 0; i < 12; ++i)
        line(i % 2 ? "B2" : "B3", QString::number(i + 1), "", "0");
    QCOMPARE(s.w->model().count(), 12);
    // The entry row is the last visible row; the lines above it scrolled.
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 10));
    QCOMPARE(s.box(InvoiceGridControls::qty, 9)->text(), QString("12"));
    QCOMPARE(s.box(InvoiceGridControls::qty, 0)->text(), QString("3"));
    key(Qt::Key_Down); // the entry row: Down does nothing
    QCOMPARE(s.w->model().row(), 12);

    key(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    QCOMPARE(s.box(InvoiceGridControls::qty, 0)->text(), QString("1"));
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 1 / 12"));

    // A lookup on a line that is left without a commit: the line comes back.
    QLineEdit *code = s.box(InvoiceGridControls::code, 0);
    // Selected first so that A1 replaces B3 instead of being added to it.
    code->selectAll();
    type("A1");
    enter();
    QCOMPARE(s.box(InvoiceGridControls::name, 0)->text(), QString("Soap Bar"));
    key(Qt::Key_Left); // price -> name
    key(Qt::Key_Left); // name -> code
    QCOMPARE(focus(), code);
    // Leaving the row drops the pending lookup and puts the stored line back into the boxes.
    key(Qt::Key_Down);
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("B3"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 1));
    QVERIFY(!s.w->model().pending);

    key(Qt::Key_Up);
    key(Qt::Key_Up); // row 0 code box: to the customer name box
    QCOMPARE(focus(), s.w->header()->name);
    key(Qt::Key_Down);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));

    for (int i = 0; i < 10; ++i)
        key(Qt::Key_Down);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 10));
    key(Qt::Key_Down); // scrolls by one
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 10));
    QCOMPARE(s.box(InvoiceGridControls::qty, 0)->text(), QString("2"));
    QCOMPARE(s.w->model().row(), 11);

    key(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(s.w->model().row(), 12);
    QVERIFY(s.box(InvoiceGridControls::code, 10)->text().isEmpty());
    QCOMPARE(s.box(InvoiceGridControls::qty, 9)->text(), QString("12"));

    // A click on another row's box leaves the cursor where it is.
    QTest::mouseClick(s.box(InvoiceGridControls::disc, 3), Qt::LeftButton);
    // The click lands in row 3, but the focus goes to the same column of the cursor's row. Editing
    // thus stays on the row the model points to.
    QCOMPARE(focus(), s.box(InvoiceGridControls::disc, 10));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstFrmInv1::pickGridsByKeyboard()
{
    ScriptedDialogs dialogs;
    Screen s;
    // Letters instead of a number open the customer list, here with the two names that begin with
    // "Ahm".
    type("ahm");
    enter();
    InvoicePickGrid *pick = s.w->pickGrid();
    QCOMPARE(pick->mode(), InvoicePickGrid::Mode::Customers);
    QCOMPARE(pick->rowCount(), 2);
    QCOMPARE(focus(), pick->view());
    key(Qt::Key_Down);
    enter(); // "Ahmad Traders" (second by name)
    QVERIFY(!pick->isOpen());
    QCOMPARE(s.w->header()->accNo->text(), QString("101"));
    // The choice has to reach the model as well as the box, since the save works from the model.
    QCOMPARE(s.w->model().accNo, qint64(101));
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));

    type("pen");
    enter(); // no name begins with "pen": nothing happens
    QVERIFY(!pick->isOpen());
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("pen"));

    // A second name beginning with "Bl", so that the list has something to choose from. By name
    // Black Ink comes first, and one step down reaches B3.
    addItem(s.t.db(), {"B4", "Black Ink", 0, 5, 6, 7, 1, 0, 10, 0, false, ""});
    // The search that found nothing left its text in the box.
    s.box(InvoiceGridControls::code, 0)->clear();
    type("bl");
    enter();
    QCOMPARE(pick->mode(), InvoicePickGrid::Mode::Items);
    QCOMPARE(pick->rowCount(), 2);
    QCOMPARE(pick->value(2), QString("Black Ink"));
    key(Qt::Key_Down);
    enter();
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("B3"));
    QCOMPARE(s.box(InvoiceGridControls::price, 0)->text(), QString("5.50"));
    // A picked item goes on like a typed code: its price is filled in and the focus waits there.
    QCOMPARE(focus(), s.box(InvoiceGridControls::price, 0));
    // Looked up but not committed; the line joins the invoice after the remaining boxes.
    QVERIFY(s.w->model().pending);
}

void TstFrmInv1::batchPickStartsOnFirstBatch()
{
    // Set before the window is made, so that it opens with this layout.
    Settings::live().options.purchaseLayout = Options::PurchaseLayout::BatchExpiry;
    ScriptedDialogs dialogs;
    Screen s(false);
    // OLD is entered with 0 where K7 has 40 and K9 has 60. The line starts on K7, the first batch
    // with something left.
    addBatch(s.t.db(), "A1", "OLD", 1, 0, 25);
    addBatch(s.t.db(), "A1", "K7", 2, 40, 26);
    addBatch(s.t.db(), "A1", "K9", 3, 60, 27);
    s.show();
    type("101");
    enter();
    type("A1");
    enter();
    QCOMPARE(s.box(InvoiceGridControls::batch, 0)->text(), QString("K7"));
    QCOMPARE(s.box(InvoiceGridControls::price, 0)->text(), QString("26"));
    QCOMPARE(s.w->batchBar()->text(3), QString("K9"));
    s.box(InvoiceGridControls::batch, 0)->setFocus();
    // Escape in the batch box opens the list of batches.
    key(Qt::Key_Escape);
    BatchPickGrid *grid = s.w->batchGrid();
    QVERIFY(grid->isVisibleTo(s.w.get()));
    // Index 0 is K7, not OLD: a single step down from here picks K9.
    QCOMPARE(grid->pick().current(), 0);
    key(Qt::Key_Down);
    enter();
    QCOMPARE(s.box(InvoiceGridControls::batch, 0)->text(), QString("K9"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::qty, 0));
    QCOMPARE(s.box(InvoiceGridControls::price, 0)->text(), QString("26.00")); // picking a batch keeps the price
}

// Changes a committed line through the small quantity frame and follows the change through the
// line, the totals and the balance, which must agree.
void TstFrmInv1::quantityChangeKeepsTotalsTrue()
{
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    line("A1", "10", "2", "5");
    // The code is typed in the entry row without Enter; F2 uses it to find the line to change.
    type("A1");
    key(Qt::Key_F2);
    QuantityChangeFrame *frame = s.w->quantityFrame();
    QVERIFY(frame->isVisibleTo(s.w.get()));
    QCOMPARE(frame->quantityBox()->text(), QString("10"));
    // The typed 5 replaces the 10 shown in the box.
    type("5");
    enter();
    QCOMPARE(s.w->model().line(0).qty, 5.0);
    QCOMPARE(s.box(InvoiceGridControls::qty, 0)->text(), QString("5"));
    // Half of 254.25 is 127.125, shown as 127.13.
    QCOMPARE(s.box(InvoiceGridControls::total, 0)->text(), QString("127.13"));
    QCOMPARE(s.label(InvoiceEntryControls::total), QString("127.13"));
    QCOMPARE(s.label(InvoiceEntryControls::advTax), QString("1.34")); // the advance tax follows the quantity
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("128.47"));
    // 1000 + 128.47, shown in whole units.
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("1128"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 1));
}

void TstFrmInv1::windowLimitCountsOpenWindows()
{
    ScriptedDialogs dialogs;
    Screen s;
    QCOMPARE(s.w->totals()->windowsLegend->text(), QString("New Customer (1 of 10)"));
    s.box(InvoiceGridControls::code, 0)->setFocus();
    // The fixture's window is the first, so nine more fill the limit of ten.
    for (int i = 0; i < 9; ++i) {
        s.box(InvoiceGridControls::code, 0)->setFocus();
        QTest::keyClick(s.box(InvoiceGridControls::code, 0), Qt::Key_F1);
    }
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 10);
    QCOMPARE(s.w->totals()->windowsLegend->text(), QString("New Customer (10 of 10)"));
    // The eleventh is refused with a message, and the number of open windows stays at ten.
    QTest::keyClick(s.box(InvoiceGridControls::code, 0), Qt::Key_F1);
    QCOMPARE(dialogs.last().text, QString("Sorry! You have 10 Customers open"));
    QCOMPARE(dialogs.last().title, QString("Sorry!"));
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 10);

    // A closed window frees its place.
    InvoiceEntryScreen *other = InvoiceEntryScreen::openWindows().last();
    QVERIFY(other != s.w.get());
    // Deleting a window directly must free its place too, and the legend of the windows still open
    // follows at once.
    delete other;
    QCOMPARE(s.w->totals()->windowsLegend->text(), QString("New Customer (9 of 10)"));
    QTest::keyClick(s.box(InvoiceGridControls::code, 0), Qt::Key_F1);
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 10);
    // The extra windows were opened by F1 and are removed here, so they are not left over for the
    // next test.
    for (InvoiceEntryScreen *w : InvoiceEntryScreen::openWindows()) {
        if (w != s.w.get())
            delete w;
    }
    // The fixture's own window is still open.
    QCOMPARE(Settings::live().shared.invWinCount, 1);
}

// Goes from the counter sale to a filer and then to a non-filer in one window. The advance tax of
// a line depends on the customer, so a change of customer has to work it out again.
void TstFrmInv1::counterSaleWhenCustomerBoxLeftEmpty()
{
    ScriptedDialogs dialogs;
    Screen s;
    // Leaving the empty box downwards takes account 1.
    QTest::keyClick(s.w->header()->accNo, Qt::Key_Down);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    QCOMPARE(s.w->header()->accNo->text(), QString("1"));
    QCOMPARE(s.w->header()->name->text(), QString("Counter Sale"));
    QCOMPARE(s.label(InvoiceEntryControls::address), QString("ABC XYZ"));
    // A counter sale has no account balance to show.
    QVERIFY(!s.w->header()->prevBalance->isVisibleTo(s.w.get()));
    QCOMPARE(s.w->model().accNo, qint64(1));

    // A filer's previous balance halves to the even unit; the advance tax
    // is the filer's.
    s.w->header()->accNo->setFocus();
    s.w->header()->accNo->selectAll();
    type("102");
    enter();
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("4566"));
    line("A1", "10", "2", "5");
    // Half a percent of 267.00 is 1.335, shown as 1.34.
    QCOMPARE(s.box(InvoiceGridControls::advTax, 0)->text(), QString("1.34"));

    // Another customer, a non-filer: the line already entered is rated
    // again at 1 % of 267.00 before the totals show.
    s.w->header()->accNo->setFocus();
    s.w->header()->accNo->selectAll();
    type("101");
    enter();
    QCOMPARE(s.box(InvoiceGridControls::advTax, 0)->text(), QString("2.67"));
    // The grid, the model and the totals are each compared, since a new rate that reached only one
    // of them would leave the invoice contradicting itself.
    QCOMPARE(s.w->model().advTax(), 2.67);
    QCOMPARE(s.w->totals()->advTax->text(), QString("2.67"));
}

void TstFrmInv1::opensFromTheRegistryInTheMainWindow()
{
    ScriptedDialogs dialogs;
    // Used for its database here. Its window is not shown and does not count, as the legend "2 of
    // 10" below confirms.
    Screen s(false);
    // Added before the window opens, because the salesman list is checked right after that.
    s.t.db().exec("INSERT INTO Saleman (SID, Name) VALUES (7, 'Bashir')");
    registerInvoiceScreens();
    MainWindow mw(s.t.db());
    mw.show();
    auto *w = qobject_cast<InvoiceEntryScreen *>(mw.openScreen("frmInv1", ShowMode::Max));
    QVERIFY(w);
    QCOMPARE(mw.findScreen("frmInv1"), w);
    // The salesman list: number, six spaces, name, in order of name.
    QComboBox *salesman = w->header()->salesman;
    QCOMPARE(salesman->count(), 2);
    QCOMPARE(salesman->itemText(0), QString("7      Bashir"));
    QTest::keyClicks(salesman, "G");
    QCOMPARE(salesman->currentIndex(), 0); // typed keys do not choose

    // F1 inside the main window must open the new invoice as another MDI child, not as a window of
    // its own.
    QTest::keyClick(w->findChild<QLineEdit *>(InvoiceGridControls::boxName(InvoiceGridControls::code, 0)), Qt::Key_F1);
    int invoiceWindows = 0;
    for (QMdiSubWindow *sub : mw.mdiArea()->subWindowList())
        invoiceWindows += sub->widget() && sub->widget()->objectName() == QLatin1String("frmInv1");
    QCOMPARE(invoiceWindows, 2);
    QCOMPARE(w->totals()->windowsLegend->text(), QString("New Customer (2 of 10)"));
    mw.mdiArea()->closeAllSubWindows();
    // Closed windows are deleted through deferred events. No event loop runs here to deliver them,
    // so without this line they would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Settings::live().shared.invWinCount, 0);
    // The registry is shared by the whole process; emptied here so that another test can register
    // the screens again.
    ScreenRegistry::instance().clear();
}

namespace {

// The main window with one invoice window, its customer box in focus.
struct Desk
{
    MainWindow mw;
    // Stays null when the main window does not become active or the screen does not open, so a
    // test checks it before use.
    InvoiceEntryScreen *w = nullptr;
    explicit Desk(const Database &db) : mw(db)
    {
        registerInvoiceScreens();
        mw.show();
        QApplication::setActiveWindow(&mw);
        // Focus can be tested only in an active window. A constructor cannot fail a test by
        // itself, so it stops here and leaves w null.
        if (!QTest::qWaitForWindowActive(&mw))
            return;
        w = qobject_cast<InvoiceEntryScreen *>(mw.openScreen("frmInv1", ShowMode::Show));
    }
    // Runs while the test's scripted dialogs are still there: a question
    // about unsaved lines gets its default, Yes.
    ~Desk()
    {
        mw.mdiArea()->closeAllSubWindows();
        // Deletes the closed windows now, while the main window and the database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ScreenRegistry::instance().clear();
    }
    // A screen's parent is the MDI window around it; for a widget that is not in the MDI area this
    // gives null.
    QMdiSubWindow *sub(QWidget *screen) const { return qobject_cast<QMdiSubWindow *>(screen->parentWidget()); }
    void activate(QWidget *screen) { mw.mdiArea()->setActiveSubWindow(sub(screen)); }
};

} // namespace

// Tells two ways of losing the focus apart. Another screen coming to the front is not leaving the
// customer box, so nothing is looked up; moving to another box of the same invoice is.
void TstFrmInv1::switchingWindowsLeavesTheCustomerBox()
{
    ScriptedDialogs dialogs;
    Screen s(false);
    Desk d(s.t.db());
    QVERIFY(d.w);
    QLineEdit *acc = d.w->header()->accNo;
    // Activation and focus arrive through the event loop, so these checks wait for them instead of
    // comparing at once.
    QTRY_COMPARE(focus(), acc);

    // Another screen comes to the front and goes again: the empty box is
    // still empty, no counter sale was made of it.
    auto *other = new QLineEdit;
    d.mw.showScreen(other, ShowMode::Show);
    QTRY_COMPARE(focus(), other);
    QVERIFY(acc->text().isEmpty());
    QVERIFY(d.w->header()->name->text().isEmpty());
    QCOMPARE(d.w->model().accNo, 0);
    d.activate(d.w);
    QTRY_COMPARE(focus(), acc);
    QVERIFY(acc->text().isEmpty());

    // A typed account stays typed, not looked up, while another screen is
    // in front; Enter takes it on return.
    type("101");
    d.activate(other);
    QTRY_COMPARE(focus(), other);
    d.activate(d.w);
    // Coming back puts the focus into the customer box again, with the typed number as it was.
    QTRY_COMPARE(focus(), acc);
    QCOMPARE(acc->text(), QString("101"));
    QVERIFY(d.w->header()->name->text().isEmpty());
    enter();
    QCOMPARE(d.w->header()->name->text(), QString("Ahmad Traders"));
    QCOMPARE(d.w->model().accNo, 101);

    // Left empty for another screen and come back to by a click in a row:
    // that is leaving the box, so the counter sale is taken then.
    acc->setFocus();
    acc->clear();
    d.activate(other);
    QTRY_COMPARE(focus(), other);
    QVERIFY(acc->text().isEmpty());
    QLineEdit *code = d.w->findChild<QLineEdit *>(InvoiceGridControls::boxName(InvoiceGridControls::code, 0));
    // Focus given with a mouse reason stands for the click. It also has to bring the invoice
    // window to the front, as checked below.
    code->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(focus(), code);
    QCOMPARE(d.mw.mdiArea()->activeSubWindow(), d.sub(d.w));
    // The box was left for a row of its own invoice, and so the empty number now becomes 1.
    QCOMPARE(acc->text(), QString("1"));
    QCOMPARE(d.w->header()->name->text(), QString("Counter Sale"));
    QCOMPARE(d.w->model().accNo, 1);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstFrmInv1::accountTypedIntoTheBoxIsTakenBeforeTheSave()
{
    // Advance tax would make the save ask for a CNIC first.
    Settings::live().options.advTaxOn = false;
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Screen s;
    // Gives the invoice account 1, so a save that missed the newly typed number would be booked to
    // the counter sale.
    key(Qt::Key_Down); // left empty: the counter sale
    QCOMPARE(s.w->model().accNo, 1);
    line("B2", "4", "", "0");
    key(Qt::Key_Up); // to line 1
    key(Qt::Key_Up); // to the name box
    key(Qt::Key_Up); // to the customer box
    QCOMPARE(focus(), s.w->header()->accNo);
    // Replaces the 1 in the box; the saved invoice shows 101.
    type("101");
    dialogs.answer(true);
    key(Qt::Key_F5); // straight from the box, no Enter
    QCOMPARE(dialogs.last().text, QString("Do you want to save the List?"));
    QCOMPARE(s.t.db().rows("SELECT AccNo, Name FROM InvPar"), (Rows{{101, "Ahmad Traders"}}));
    // The whole 4 x 5 = 20 goes on credit, to the typed account and not to account 1.
    QCOMPARE(s.t.db().rows("SELECT AccNo, CurrAmt, Credit FROM AccDet WHERE Invno = 1"), (Rows{{101, 20.0, 20.0}}));
}

void TstFrmInv1::closingWithUnsavedLinesAsks()
{
    ScriptedDialogs dialogs;
    Screen s(false);
    Desk d(s.t.db());
    QVERIFY(d.w);
    QTRY_COMPARE(focus(), d.w->header()->accNo);
    type("101");
    enter();
    line("B2", "4", "", "0");
    // Turns null when the window is deleted, so the test can ask whether it still exists without
    // touching a dead object.
    QPointer<InvoiceEntryScreen> w(d.w);
    QMdiSubWindow *sub = d.sub(d.w);

    // Ctrl+F4 / Ctrl+W (the active child closed), the close box, and the
    // closing of screens before another opens: each asks, No keeps it.
    dialogs.answer(false);
    d.mw.closeActiveChild();
    dialogs.answer(false);
    sub->close();
    dialogs.answer(false);
    d.mw.closeScreens({"frmInv1"});
    // Carries out any deletion already scheduled, so a window closed in spite of No would be gone
    // before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(dialogs.shown().size(), 3);
    for (const ScriptedDialogs::Shown &q : dialogs.shown()) {
        QCOMPARE(q.text, QString("This invoice is not saved. Do you want to exit?"));
        QCOMPARE(q.title, QString("NOT Saved !"));
    }

    dialogs.answer(true);
    // With Yes the window closes, and the deferred deletion that follows makes the pointer null.
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
    QCOMPARE(dialogs.shown().size(), 4);
}

void TstFrmInv1::openingAgainTakesTheHandOff()
{
    ScriptedDialogs dialogs;
    Screen s(false);
    Desk d(s.t.db());
    QVERIFY(d.w);
    // Qt logs a warning with these words when a method called by name does not exist. It would
    // otherwise pass unnoticed; here it fails the test.
    QTest::failOnWarning(QRegularExpression("No such method"));
    // The toolbar's invoice button with the window open already.
    d.mw.runRoute("5a");
    // Opening a screen that is already there has to succeed and bring up the same window, which
    // the count below confirms.
    QVERIFY(d.mw.openTarget(ScreenTarget{"frmInv1", ShowMode::Front, {}}));
    int invoiceWindows = 0;
    for (QMdiSubWindow *sub : d.mw.mdiArea()->subWindowList())
        invoiceWindows += sub->widget() && sub->widget()->objectName() == QLatin1String("frmInv1");
    QCOMPARE(invoiceWindows, 1);
    // An argument the screen has no use for is reported, not lost.
    QTest::ignoreMessage(QtWarningMsg, "frmInv1: argument \"tab\" is not used by the invoice screen");
    QVERIFY(d.mw.openTarget(ScreenTarget{"frmInv1", ShowMode::Front, {{"tab", 2}}}));
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstFrmInv1)
#include "tst_frminv1.moc"
