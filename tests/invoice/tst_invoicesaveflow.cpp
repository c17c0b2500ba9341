/*
 * Drives the invoice screen with keys, clicks and scripted dialogs, then checks what a save leaves
 * in the labels, in the InvPar, AccDet and Customer tables, in the outgoing message and in the
 * print job. Settings, clock, message sender and print routine are shared by the whole process, so
 * init and cleanup bracket the tests to keep one from affecting the next. Dialog answers have to
 * be queued before the key that raises the questions, in the order the questions come. The payment
 * mode decides whether the credit question appears and how AccDet splits the total into Debit, the
 * part paid, and Credit, the part still owed.
 */
#include "InvoiceScreenFixture.h"

#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoicePanels.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoicePrinting.h"
#include "invoice/InvoiceSaveFlow.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/PanelBar.h"
#include "invoice/QuantityChangeFrame.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>

using namespace cnorda;
using namespace cnorda::test;

namespace {
// One captured message. The sender installed in init appends these instead of sending anything, so
// a test can compare account, phone and the exact text.
struct Sent
{
    qint64 acc;
    QString phone, text;
};
} // namespace

// QTest runs the private slots as tests and calls a slot ending in _data first to fill the rows
// for its namesake. Stored data does not carry over, because each test builds its own Screen and
// works on the database that comes with it; what does carry over is the global state saved in the
// members below.
class TstInvoiceSaveFlow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recoveryOnPermissionThenAReceipt();
    void cashSaleWithPrint();
    void counterSaleSavesAndSaysPrintingIsNotSetUp();
    void lossNeedsTheAdministratorPassword();
    void homeExitAndNewInvoice();
    void savedInvoiceKeepsItsCustomer();
    void savedCounterSaleTakesNoReceipt();
    void quantityChangeRefusedOnSavedInvoice();
    void failedLookupLeavesNothingOfThePreviousCustomer();
    void newBalanceLabelsAfterSave_data();
    void newBalanceLabelsAfterSave();
    void advanceTaxFromTheStoredSettings();
    void returnInvoiceBalance_data();
    void returnInvoiceBalance();

private:
    // Copies of the live settings from before the test. Tests write straight into
    // Settings::live(), so without these a payment mode or tax switch would leak into the next
    // test.
    Options m_options;
    SharedValues m_shared;
    // Filled through the sender's captured this pointer. The test object lives across all tests,
    // which is why init has to empty the list.
    QList<Sent> m_sent;
};

// Runs before each test function and again before each data row. The copies of the live settings
// must be taken first, before the assignments below overwrite them.
void TstInvoiceSaveFlow::init()
{
    m_options = Settings::live().options;
    m_shared = Settings::live().shared;
    Options &o = Settings::live().options;
    // These options can add prompts or change amounts, so they are pinned here. The payment mode
    // is not among them: a test that depends on it sets it itself, before the save.
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = false;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.showDailyProfit = false;
    o.advTaxOn = false;
    Settings::live().shared.invWinCount = 0;
    Settings::live().shared.smsKind = 1;
    Settings::live().shared.smsS3 = "http://127.0.0.1:9";
    // The fixed date also ends up in the customer message, where it is compared as 05-Mar-2024.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    m_sent.clear();
    InvoiceSaveFlow::setMessageSender(
        [this](qint64 acc, const QString &phone, const QString &text) { m_sent.append({acc, phone, text}); });
}

// QTest calls this even when a check has failed and left the test early, so the restoring belongs
// here and not at the end of the tests.
void TstInvoiceSaveFlow::cleanup()
{
    Settings::live().options = m_options;
    Settings::live().shared = m_shared;
    // The installed sender points at this object, so it is taken out again.
    InvoiceSaveFlow::setMessageSender({});
    // Some tests install a routine that captures a local list by reference. That list is gone once
    // the test returns, so the routine must not stay installed.
    InvoicePrinting::setRoutine({});
    Clock::reset();
}

// Covers a sale saved on credit first and paid in part afterwards. The save writes the whole 900
// as Credit; the receipt then moves 400 of it to Debit in the same AccDet row and sends the
// message.
void TstInvoiceSaveFlow::recoveryOnPermissionThenAReceipt()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    line("B2", "180", "", "0"); // 900.00, customer owes 1000
    dialogs.answer(true);       // save the list
    dialogs.answer(true);       // use the credit section
    key(Qt::Key_F5);
    // Two questions in a fixed order: save the list, then use the credit section. The second one
    // comes with No as its default button.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().text, QString("Do you want to Use Credit section?"));
    QCOMPARE(dialogs.last().title, QString("CREDIT"));
    QVERIFY(!dialogs.last().defaultYes);

    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :1"));
    QCOMPARE(s.w->header()->invNo->text(), QString("End"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("900.00"));
    // Nothing typed yet: the sale stands on credit, not as paid.
    QCOMPARE(s.t.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"), (Rows{{900.0, 0.0, 900.0}}));
    QCOMPARE(s.t.db().scalar("SELECT Rec FROM InvPar").toDouble(), 0.0);
    // The message waits for the amount, because its text states what was paid and the net balance.
    QVERIFY(m_sent.isEmpty());

    // A yes to the credit question leads to the received box, so the amount can be typed straight
    // away.
    QCOMPARE(focus(), s.w->totals()->received);
    // The x and the point are dropped, which leaves 40; the further 0 makes it 400.
    type("4x.0"); // digits only
    QCOMPARE(s.w->totals()->received->text(), QString("40"));
    type("0");
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("1500")); // 900 + 1000 - 400
    enter();
    // The receipt updates the row of invoice 1: 900 in total, 400 paid, 900 - 400 = 500 left as
    // Credit.
    QCOMPARE(s.t.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"), (Rows{{900.0, 400.0, 500.0}}));
    QCOMPARE(s.t.db().scalar("SELECT Rec FROM InvPar").toDouble(), 400.0);
    QCOMPARE(s.label(InvoiceEntryControls::prevCaption), QString("New Balance ="));
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("1500"));
    // After the receipt the focus goes on to the code box of the second grid row, below the line
    // just sold.
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 1));
    QCOMPARE(m_sent.size(), 1);
    QCOMPARE(m_sent[0].acc, 101);
    QCOMPARE(m_sent[0].phone, QString("03001234567"));
    QCOMPARE(m_sent[0].text, QString("Dear :Ahmad Traders\r\n On Dated :05-Mar-2024\r\n Your Inv:(1) Net Total : 900,\r\n"
                                     " Prev Balace: 1000,\r\n G.Total : 1900,\r\n You Paid : 400,\r\n"
                                     " Net Balance: 1500\r\n \r\n Thank You for visiting us."));
    // Still the two questions of the save, so posting the receipt asked nothing.
    QCOMPARE(dialogs.shown().size(), 2);
}

void TstInvoiceSaveFlow::cashSaleWithPrint()
{
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCash;
    QList<InvoicePrintJob> printed;
    // The routine receives the print job in place of a printer. It must be installed before F4,
    // and it writes into the local list above.
    InvoicePrinting::setRoutine([&printed](const InvoicePrintJob &j) { printed.append(j); });
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    line("B2", "3", "", "10"); // 13.50
    dialogs.answer(true);
    key(Qt::Key_F4);
    // F4 on an unsaved invoice asks one combined question for saving and printing, and this mode
    // adds no credit question.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Do you want to save and print the List?"));
    QCOMPARE(s.t.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"), (Rows{{14.0, 14.0, 0.0}}));
    QCOMPARE(s.t.db().scalar("SELECT Rec FROM InvPar").toDouble(), 14.0);
    QCOMPARE(s.w->totals()->received->text(), QString("14"));
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed[0].invNo, 1);
    QCOMPARE(printed[0].received, 14.0);
    // The job carries the balance from before this sale. Here the balance afterwards is 1000 as
    // well, since the 14 was paid in full.
    QCOMPARE(printed[0].prevBalance, 1000.0);
    QCOMPARE(printed[0].grandTotal, QString("14.00"));
    QVERIFY(printed[0].saved);
    QCOMPARE(m_sent.size(), 1);
    // 1000 + 14 - 14 = 1000. With the amount known at the save, the message goes out right away.
    QVERIFY(m_sent[0].text.contains(" You Paid : 14,\r\n Net Balance: 1000\r\n"));
    // F4 again prints the saved invoice once more, without saving.
    key(Qt::Key_F4);
    QCOMPARE(printed.size(), 2);
    // Still one InvPar row, so the second F4 stored no further invoice.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);
}

// A counter sale counts as paid in full even in RecoveryOnPermission mode: no credit question, no
// ledger row and no message. No print routine is installed here, so F4 saves first and then
// explains that printing is not set up.
void TstInvoiceSaveFlow::counterSaleSavesAndSaysPrintingIsNotSetUp()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Screen s;
    // A stray ledger row on account 3, for an invoice that has nothing to do with this sale.
    // Accounts below 4 must have no AccDet rows once the sale is saved, so this one has to
    // disappear too.
    s.t.db().exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt) VALUES (1, 3, 77, 10)");
    key(Qt::Key_Down); // empty customer box: the counter sale
    line("B2", "2", "", "0");
    dialogs.answer(true);
    key(Qt::Key_F4);
    QCOMPARE(dialogs.shown().size(), 2); // no credit question
    QCOMPARE(dialogs.last().text, QString(InvoicePrinting::kNotSetUpText));
    QCOMPARE(dialogs.last().title, QString("Print"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM AccDet WHERE AccNo < 4").toInt(), 0);
    // The full 2 x 5.00 = 10 is stored as received without anyone typing an amount.
    QCOMPARE(s.t.db().scalar("SELECT Rec FROM InvPar").toDouble(), 10.0);
    QCOMPARE(s.w->countBar()->text(2), QString("C.Sale : 10"));
    QVERIFY(m_sent.isEmpty());

    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().text, QString("The Customer is a counter Sale. Can not Credit Section"));
    QCOMPARE(dialogs.last().title, QString("Sorry !"));
}

// Takes three attempts at the same invoice: loss question declined, wrong password, right
// password. The first two must leave it unsaved, so that the next attempt starts from the same
// state.
void TstInvoiceSaveFlow::lossNeedsTheAdministratorPassword()
{
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Screen s;
    Passwords::setAdminPassword("Boss42");
    type("101");
    enter();
    // The line goes into the model directly and not through the entry boxes, so the profit of -10
    // is exactly what the save finds.
    InvoiceLine l;
    l.code = "A1";
    l.name = "Soap Bar";
    l.qty = 2;
    l.price = 15;
    l.net = 30;
    l.profit = -10;
    s.w->model().commitAtCursor(l);
    s.w->model().saved = false;

    // saveInvoice is called without F5, so the question about saving the list does not come first
    // and this answer goes to the loss question.
    dialogs.answer(false);
    s.w->saveInvoice();
    QCOMPARE(dialogs.last().text, QString(InvoiceSaveFlow::kLossQuestion));
    QCOMPARE(dialogs.last().title, QString("Negative Profit"));
    QVERIFY(!dialogs.last().defaultYes);
    QVERIFY(!s.w->model().printAllowed);

    dialogs.clear();
    dialogs.answer(true);
    // Differs from the password set above in the case of one letter, which is enough to be
    // refused.
    dialogs.answer(QString("boss42"));
    s.w->saveInvoice();
    QCOMPARE(dialogs.last().text, QString("Password invalid. The invoice is not saved."));
    // The refusal comes before anything is stored; a partly written invoice would show up here as
    // a row.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 0);
    QVERIFY(!s.w->model().saved);

    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(QString("Boss42"));
    s.w->saveInvoice();
    QVERIFY(s.w->model().saved);
    QVERIFY(s.w->model().printAllowed);
    // AlwaysCredit leaves the whole 30 as Credit and nothing as Debit.
    QCOMPARE(s.t.db().rows("SELECT Debit, Credit FROM AccDet WHERE Invno = 1"), (Rows{{0.0, 30.0}}));
    QCOMPARE(s.w->itemBar()->text(14), QString("-10"));
}

// Follows one screen through a refused exit, a save, a new invoice by F12 and a silent exit. On
// the way, the stray data planted below has to be put right.
void TstInvoiceSaveFlow::homeExitAndNewInvoice()
{
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Screen s;
    // A counter-sale balance left over, and a credit invoice whose ledger
    // row was lost.
    s.t.db().exec("UPDATE Customer SET BALANCE = 40 WHERE AccNo = 2");
    // Invoice 5 is on account 102 with a total of 10 and no AccDet row. As the highest stored
    // number it also makes the next invoice number 6.
    addSoldInvoice(s.t.db(), 5, 102, QDate(2024, 3, 1), "B2", 2, 10);
    type("101");
    enter();
    line("B2", "1", "", "0");

    // No to the exit question keeps the window open with the line still in it, so the F5 below has
    // something to save.
    dialogs.answer(false);
    s.w->totals()->exit->click();
    QCOMPARE(dialogs.last().text, QString("This invoice is not saved. Do you want to exit?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved !"));
    QVERIFY(dialogs.last().defaultYes);
    QVERIFY(s.w->isVisible());

    // One answer is enough: AlwaysCredit asks no credit question after the one about saving.
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :6"));
    key(Qt::Key_F12);
    QCOMPARE(s.label(InvoiceEntryControls::invNo), QString("Inv # :7"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Status"));
    // Recovery is the text the received box shows while no amount has been typed.
    QCOMPARE(s.w->totals()->received->text(), QString("Recovery"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("0.00"));
    QCOMPARE(s.w->countBar()->text(1), QString("Items : 0 / 0"));
    QCOMPARE(s.w->model().count(), 0);
    QVERIFY(s.w->header()->accNo->text().isEmpty());
    // The counter-sale balance of 40 has been set to zero, and the missing ledger row of invoice 5
    // exists again with its amount of 10.
    QCOMPARE(s.t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 2").toDouble(), 0.0);
    QCOMPARE(s.t.db().rows("SELECT AccNo, CurrAmt FROM AccDet WHERE Invno = 5"), (Rows{{102, 10.0}}));

    // An empty new invoice closes without a question.
    dialogs.clear();
    s.w->totals()->exit->click();
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!s.w->isVisible());
}

// Once saved, an invoice belongs to the account it was stored with. The test tries to move it to
// 102 by typing, by setting the text and by leaving the box, then posts a receipt and checks that
// money and message went to 101.
void TstInvoiceSaveFlow::savedInvoiceKeepsItsCustomer()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Screen s;
    // A number of its own for customer 102, so that a message to the wrong customer would be
    // recognised by its phone.
    s.t.db().exec("UPDATE Customer SET PhNo = '03119998887' WHERE AccNo = 102");
    type("101");
    enter();
    line("B2", "180", "", "0"); // 900.00
    dialogs.answer(true);       // save the list
    dialogs.answer(true);       // the amount comes later
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));

    // The customer box of a saved invoice cannot point it elsewhere.
    QLineEdit *acc = s.w->header()->accNo;
    acc->setFocus();
    // Read-only stops the keyboard but not setText, so the box also has to put the stored account
    // back on Enter and on leaving.
    QVERIFY(acc->isReadOnly());
    QVERIFY(s.w->header()->name->isReadOnly());
    type("102");
    enter();
    QCOMPARE(acc->text(), QString("101"));
    acc->setText("102"); // whatever puts another account there
    enter();
    QCOMPARE(acc->text(), QString("101"));
    QCOMPARE(s.w->header()->name->text(), QString("Ahmad Traders"));
    QCOMPARE(s.label(InvoiceEntryControls::phone), QString("03001234567"));
    acc->setText("102");
    key(Qt::Key_Down); // leaving the box
    QCOMPARE(acc->text(), QString("101"));
    QCOMPARE(s.w->model().accNo, 101);

    key(Qt::Key_Home);
    QCOMPARE(focus(), s.w->totals()->received);
    type("400");
    enter();
    QCOMPARE(s.t.db().rows("SELECT AccNo, CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
             (Rows{{101, 900.0, 400.0, 500.0}}));
    QCOMPARE(s.t.db().rows("SELECT AccNo, Rec FROM InvPar"), (Rows{{101, 400.0}}));
    // Customer 102 keeps the starting balance, so no part of the 400 was booked there.
    QCOMPARE(s.t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 102").toDouble(), 4566.5);
    // 1000 owed before + 900 sold - 400 paid = 1500.
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("1500"));
    QCOMPARE(m_sent.size(), 1);
    QCOMPARE(m_sent[0].acc, 101);
    QCOMPARE(m_sent[0].phone, QString("03001234567"));
    QVERIFY(m_sent[0].text.startsWith("Dear :Ahmad Traders\r\n"));

    // A new invoice takes any customer again.
    key(Qt::Key_F12);
    // F12 has to unlock the box again, or the next invoice could not choose its customer.
    QVERIFY(!acc->isReadOnly());
    acc->setFocus();
    type("102");
    enter();
    QCOMPARE(s.w->header()->name->text(), QString("Ahmad Stores"));
}

// A saved counter sale cannot be turned into a customer's receipt. Account 101 is put into the
// box, and after that both ways of posting an amount, the Home key and postReceived, must leave
// the stored rows as they are.
void TstInvoiceSaveFlow::savedCounterSaleTakesNoReceipt()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Screen s;
    key(Qt::Key_Down); // the counter sale
    line("B2", "2", "", "0");
    dialogs.answer(true);
    key(Qt::Key_F5);
    // Leaving the customer box empty stores the sale under account 1, with the full 10 as
    // received.
    QCOMPARE(s.t.db().rows("SELECT AccNo, Rec FROM InvPar"), (Rows{{1, 10.0}}));

    QLineEdit *acc = s.w->header()->accNo;
    acc->setFocus();
    acc->setText("101");
    enter();
    // The box returned to the stored account, so the Home key below still meets a counter sale.
    QCOMPARE(acc->text(), QString("1"));
    key(Qt::Key_Down);
    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().text, QString("The Customer is a counter Sale. Can not Credit Section"));
    QVERIFY(focus() != s.w->totals()->received);
    // Enter in the received box posts nothing either.
    s.w->saveFlow().postReceived();
    QCOMPARE(s.t.db().rows("SELECT AccNo, Rec FROM InvPar"), (Rows{{1, 10.0}}));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM AccDet").toInt(), 0);
    QVERIFY(m_sent.isEmpty());
}

// F2 on a saved invoice must not open the quantity frame. If the quantity changed in the model
// alone, a later receipt could post a total that differs from the stored one.
void TstInvoiceSaveFlow::quantityChangeRefusedOnSavedInvoice()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Screen s;
    type("101");
    enter();
    line("B2", "180", "", "0");
    dialogs.answer(true);
    // No to the credit question means nothing is left to type, so the focus goes to the next code
    // box and not to the received box.
    dialogs.answer(false); // paid in cash
    key(Qt::Key_F5);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 1));
    // Forgets the two questions of the save, so the count below covers F2 alone.
    dialogs.clear();

    type("B2");
    key(Qt::Key_F2);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text,
             QString("Can not change the quantity of a saved invoice. Open the invoice by its number to make changes."));
    QCOMPARE(dialogs.last().title, QString("No Changes"));
    QVERIFY(!s.w->quantityFrame()->isVisible());
    QCOMPARE(s.w->model().line(0).qty, 180.0);
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("900.00"));

    // A later receipt posts the stored total.
    key(Qt::Key_Home);
    type("100");
    enter();
    // The receipt still works from the total of 900: 100 paid leaves 800 as Credit.
    QCOMPARE(s.t.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
             (Rows{{900.0, 100.0, 800.0}}));
}

// Looks up a known customer, then an account that does not exist. Name, address, phone, balance
// and filer status of the first must all go, since a leftover balance would be added to the new
// invoice and a leftover filer status would belong to somebody else.
void TstInvoiceSaveFlow::failedLookupLeavesNothingOfThePreviousCustomer()
{
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Screen s;
    InvoiceHeader *h = s.w->header();
    type("102");
    enter();
    // The stored balance is 4566.5; the half is dropped in the label because it rounds to the even
    // 4566.
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), QString("4566"));
    QCOMPARE(s.label(InvoiceEntryControls::phone), QString("03001234567"));
    QCOMPARE(h->cnic->text(), QString("000000"));
    QVERIFY(s.w->model().customerFiler);

    h->accNo->setFocus();
    type("999");
    enter();
    QVERIFY(h->name->text().isEmpty());
    QVERIFY(s.label(InvoiceEntryControls::address).isEmpty());
    QVERIFY(s.label(InvoiceEntryControls::phone).isEmpty());
    QVERIFY(s.label(InvoiceEntryControls::prevBalance).isEmpty());
    QVERIFY(!h->prevBalance->isVisibleTo(s.w.get()));
    QVERIFY(h->cnic->text().isEmpty());
    QVERIFY(h->ntn->text().isEmpty());
    QCOMPARE(s.w->model().prevBalance(), 0.0);
    QVERIFY(!s.w->model().customerFiler);
    // The model keeps the number as typed although nothing was found. The refusal further down
    // names it.
    QCOMPARE(s.w->model().accNo, 999);

    key(Qt::Key_Down); // leaving finds no account 999 either
    QVERIFY(h->name->text().isEmpty());
    line("B2", "2", "", "0");
    // 0 + 2 x 5.00 = 10. Had the balance of customer 102 survived, about 4576 would stand here.
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("10")); // no previous balance counted
    QCOMPARE(s.w->itemBar()->text(16), QString("10"));

    // A credit invoice to nobody is refused before anything is stored.
    dialogs.clear();
    dialogs.answer(true);
    key(Qt::Key_F5);
    // The first dialog is the question about saving, answered yes; the second is the refusal,
    // after which the focus returns to the customer box.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().text, QString("There is no customer with Acc No 999. Enter the customer, please."));
    QCOMPARE(dialogs.last().title, QString("Customer ?"));
    QCOMPARE(focus(), h->accNo);
    QVERIFY(!s.w->model().saved);
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 0);
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM AccDet").toInt(), 0);
    QVERIFY(m_sent.isEmpty());
}

// The first row shows two roundings. One pen at 5 less 10 % is 4.50, and 1500 + 4.50 = 1504.50 is
// shown as the even 1504 while typing. Saving turns the total itself into 5.00, so the balance
// becomes 1505.
void TstInvoiceSaveFlow::newBalanceLabelsAfterSave_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<QString>("before");     // "New Bal" while unsaved
    QTest::addColumn<QString>("grandTotal"); // once saved
    QTest::addColumn<QString>("after");      // "New Bal" and "New Balance =" once saved
    // Customer 103 owes 1500.
    QTest::newRow("4.50 on credit") << int(Options::PaymentMode::AlwaysCredit) << "5" << "10" << "1504" << "5.00"
                                    << "1505";
    // While unsaved the sale counts as owed in cash mode too: 1500 + 1044 = 2544. Saving books the
    // 1044 as paid, and the balance falls back to 1500.
    QTest::newRow("1044 always on cash") << int(Options::PaymentMode::AlwaysCash) << "1044" << "0" << "2544"
                                         << "1044.00" << "1500";
}

// Types the line key by key in the order code, price, quantity, discount, and compares the balance
// labels before and after F5.
void TstInvoiceSaveFlow::newBalanceLabelsAfterSave()
{
    QFETCH(int, mode);
    QFETCH(QString, price);
    QFETCH(QString, disc);
    QFETCH(QString, before);
    QFETCH(QString, grandTotal);
    QFETCH(QString, after);
    Settings::live().options.paymentMode = Options::PaymentMode(mode);
    ScriptedDialogs dialogs;
    Screen s;
    // The customer is added after the screen was built, but before the account is typed, which is
    // when the lookup needs the row.
    addCustomer(s.t.db(), 103, "Bashir Sons", 1500);
    type("103");
    enter();
    type("B2");
    enter();
    type(price);
    enter();
    type("1");
    enter();
    type(disc);
    enter();
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), before);
    dialogs.answer(true);
    key(Qt::Key_F5);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), grandTotal);
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), after);
    QCOMPARE(s.label(InvoiceEntryControls::prevCaption), QString("New Balance ="));
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), after);
}

// The terms for advance tax come from the stored settings, not from the options object in memory.
// The two are made to disagree in both directions, and an invoice has to follow the stored side
// without writing to the other.
void TstInvoiceSaveFlow::advanceTaxFromTheStoredSettings()
{
    ScriptedDialogs dialogs;
    // Built without being shown, so that the settings below are stored before show() opens the
    // invoice.
    Screen s(false);
    // Another workstation saved advance tax on at 2 % and 4 %; this one's
    // options object still says off.
    Info::set(s.t.db(), InfoCells::AdvanceTaxOn, "1");
    Info::set(s.t.db(), InfoCells::FilerRate, "2");
    Info::set(s.t.db(), InfoCells::NonFilerRate, "4");
    s.show();
    type("102"); // a filer with a full CNIC
    enter();
    line("A1", "10", "", "0");
    QCOMPARE(s.box(InvoiceGridControls::advTax, 0)->text(), QString("5.34")); // 2 % of 267.00
    QVERIFY(!Settings::live().options.advTaxOn);

    // The options screen ticks advance tax (not saved yet) while the stored
    // setting goes off: a new invoice takes the stored one and leaves the
    // options object alone.
    Settings::live().options.advTaxOn = true;
    Settings::live().options.advRateFiler = 7;
    Info::set(s.t.db(), InfoCells::AdvanceTaxOn, "0");
    // The A1 line is still unsaved when F12 is pressed, so an answer is queued.
    dialogs.answer(true);
    key(Qt::Key_F12);
    QVERIFY(!s.w->model().advTerms.advTaxOn);
    // The stored rate is taken over even while the tax is switched off; the 7 set in the options
    // must not appear here.
    QCOMPARE(s.w->model().advTerms.rateFiler, 2.0);
    QVERIFY(Settings::live().options.advTaxOn);
    QCOMPARE(Settings::live().options.advRateFiler, 7.0);
    s.w->header()->accNo->setFocus();
    type("102");
    enter();
    line("A1", "10", "", "0");
    // The same customer and the same line as before, now without tax, because the new invoice
    // holds the stored terms.
    QCOMPARE(s.box(InvoiceGridControls::advTax, 0)->text(), QString("0.00"));
}

// Three cases: two ways of settling, and for one of them a second way of ticking the return box.
void TstInvoiceSaveFlow::returnInvoiceBalance_data()
{
    QTest::addColumn<bool>("inCash");   // the answer to "Direct Return OR Debit"
    QTest::addColumn<bool>("byMouse");  // the return box ticked with the mouse, not F7
    QTest::addColumn<QString>("after"); // the customer's balance after the return
    // Worked by hand: 36 pens at 5.00 = 180.00 returned by a customer who
    // owes 1000; adjusted in the account 1000 - 180, paid back in cash 1000.
    QTest::newRow("adjusted in the account") << false << false << "820";
    // The 180 is handed back over the counter, so the customer's debt does not move.
    QTest::newRow("paid back in cash") << true << false << "1000";
    QTest::newRow("adjusted, the box ticked with the mouse") << false << true << "820";
}

// Follows a return from ticking the box to the next invoice. Before the save the balance label
// assumes settlement in the account; the third answer then decides whether 820 stays or 1000 comes
// back.
void TstInvoiceSaveFlow::returnInvoiceBalance()
{
    QFETCH(bool, inCash);
    QFETCH(bool, byMouse);
    QFETCH(QString, after);
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    QList<InvoicePrintJob> printed;
    InvoicePrinting::setRoutine([&printed](const InvoicePrintJob &j) { printed.append(j); });
    ScriptedDialogs dialogs;
    Screen s(false);
    // The 1000 the customer owes stands in the ledger, which the return's
    // save walks again.
    s.t.db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Detail, CurrAmt, Debit, Credit, Loc, Entry) "
                  "VALUES (1, 101, '2024-01-01', 'Opening Balance', 0, 0, 1000, 0, 1)");
    // Brings Customer.BALANCE in line with the ledger row just added, whose Credit of 1000 is the
    // debt.
    Recompute::recalcCustBal(s.t.db(), 101);
    s.show();
    type("101");
    enter();
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("1000"));
    // The mouse ticks the box without going through the F7 key handling, so the click alone must
    // make the invoice a return.
    if (byMouse)
        QTest::mouseClick(s.w->header()->returnInvoice, Qt::LeftButton);
    else
        key(Qt::Key_F7);
    QVERIFY(s.w->header()->returnInvoice->isChecked());
    line("B2", "36", "", "0");
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("180.00"));
    // Not saved yet: shown as the question's default answer, in the account.
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), QString("820"));
    QCOMPARE(s.w->itemBar()->text(ItemBarPanel::BalanceWithInvoice), QString("820"));

    dialogs.clear();
    dialogs.answer(true);   // save the list
    dialogs.answer(true);   // return the invoice
    dialogs.answer(inCash); // how it is settled
    key(Qt::Key_F5);
    // Save, return and settlement: three questions, and none about the credit section in this
    // mode.
    QCOMPARE(dialogs.shown().size(), 3);
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    // Checks the stored balance as well as the labels, since the recalculation after the save
    // works on the ledger.
    QCOMPARE(s.t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), after.toDouble());
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), after);
    QCOMPARE(s.label(InvoiceEntryControls::prevBalance), after);
    QCOMPARE(s.w->itemBar()->text(ItemBarPanel::BalanceWithInvoice), after);

    // The print takes the balance before the return and how it was settled.
    key(Qt::Key_F4);
    QCOMPARE(printed.size(), 1);
    QVERIFY(printed[0].returnInvoice);
    QCOMPARE(printed[0].refunded, inCash);
    // By now the customer may stand at 820, yet the job must still carry the 1000 from before the
    // return.
    QCOMPARE(printed[0].prevBalance, 1000.0);
    QCOMPARE(printed[0].grandTotal, QString("180.00"));

    // A new invoice blanks the balance; the customer chosen shows it again.
    key(Qt::Key_F12);
    QVERIFY(s.label(InvoiceEntryControls::newBalance).isEmpty());
    QCOMPARE(focus(), s.w->header()->accNo);
    type("101");
    enter();
    QCOMPARE(s.label(InvoiceEntryControls::newBalance), after);
}

// The generated moc file is included after this line because a class with Q_OBJECT is defined in
// the .cpp itself.
CNORDA_TEST_MAIN(TstInvoiceSaveFlow)
#include "tst_invoicesaveflow.moc"
