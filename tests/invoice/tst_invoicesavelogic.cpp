/*
 * Checks the decisions behind saving an invoice without opening a window. Till supplies a
 * database, an InvoiceModel and the InvoiceSaveLogic working on both; a test sets a customer, adds
 * a line and calls save, postReceived, goRecovery, clear or mayClose. The result comes back as a
 * SaveOutcome, which tells the caller where the focus goes, which labels to show and which message
 * to send, while the rows are written to the database directly. Several tests change model.accNo
 * after the save to show that the stored account counts from then on.
 */
#include "InvoiceFixture.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceOpening.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/LineEntry.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Customer 101 owes 1000, customer 102 owes 4566.5, customer 103 owes 1500;
// one item at cost 1.
struct Till
{
    // Members are built in the order declared, and logic takes both the database and the model, so
    // it has to stay last.
    TestDb t;
    InvoiceModel model;
    // Works on the model next to it, not on a copy: the tests change model after construction and
    // expect logic to see it.
    InvoiceSaveLogic logic{t.db(), model};
    Till()
    {
        addCustomer(t.db(), 101, "Ahmad Traders", 1000);
        addCustomer(t.db(), 102, "Ahmad Stores", 4566.5, "Lahore", true);
        // The lookup phone of 102 is made different from the one header() passes by default.
        db().exec("UPDATE Customer SET PhNo = '03119998887' WHERE AccNo = 102");
        addCustomer(t.db(), 103, "Bashir Sons", 1500);
        addItem(t.db(), {"B2", "Cheap Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
        // Reads the clock fixed by init, so a Till has to be created inside a test function, after
        // init has run.
        model.date = Clock::today();
    }
    Database &db() { return t.db(); }
    // One committed line of item B2 worth net (no advance tax, profit 1).
    void sell(double net)
    {
        // With a quantity of 1 the price equals the net amount, so a test can ask for any total
        // directly. The positive profit keeps the loss question away, which would otherwise use up
        // a scripted answer.
        InvoiceLine l;
        l.code = "B2";
        l.name = "Cheap Pen";
        l.qty = 1;
        l.price = net;
        l.net = net;
        l.profit = 1;
        model.commitAtCursor(l);
        model.saved = false;
    }
    // The customer as the lookup leaves the window.
    void customer(qint64 acc, double prevBalance)
    {
        model.accNo = acc;
        model.setPrevBalance(prevBalance);
    }
    // Stands for the texts in the window's header boxes at the moment of saving. That is why the
    // account is a string, the address has trailing blanks and the salesman is a number and a name
    // in one text.
    HeaderFacts header(qint64 acc, const QString &name, const QString &phone = "03001234567") const
    {
        HeaderFacts h;
        h.accNo = QString::number(acc);
        h.name = name;
        h.address = "Main Road  ";
        h.phone = phone;
        h.salesman = "0      None";
        return h;
    }
};

} // namespace

class TstInvoiceSaveLogic : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void receiptPostsToTheStoredCustomer();
    void counterSaleTakesNoReceiptAfterTheBoxChanged();
    void savedLinesKeepTheirQuantity();
    void savedBalanceUsesTheSavedTotal_data();
    void savedBalanceUsesTheSavedTotal();
    void refusesAnAccountWithoutCustomer_data();
    void refusesAnAccountWithoutCustomer();
    void clearingReadsTheStoredAdvanceTax();
    void closingAsksOnlyForUnsavedLines();

private:
    // Settings from before the test; the tests below write into the live objects, and cleanup puts
    // these back.
    Options m_options;
    SharedValues m_shared;
};

// Runs before each test and each data row. The payment mode is left open here; tests that save set
// it before they do.
void TstInvoiceSaveLogic::init()
{
    m_options = Settings::live().options;
    m_shared = Settings::live().shared;
    Settings::live().options.advTaxOn = false;
    Settings::live().shared.smsKind = 1;
    Settings::live().shared.smsS3 = "http://127.0.0.1:9";
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstInvoiceSaveLogic::cleanup()
{
    Settings::live().options = m_options;
    Settings::live().shared = m_shared;
    Clock::reset();
}

// Saves for 101, moves the model to 102 and posts 400. Ledger row, invoice row, balance and
// message must all follow the account recorded at the save.
void TstInvoiceSaveLogic::receiptPostsToTheStoredCustomer()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Till s;
    s.customer(101, 1000);
    s.sell(900);
    dialogs.answer(true); // the credit section: the amount comes later
    const SaveOutcome saved = s.logic.save(s.header(101, "Ahmad Traders"));
    QVERIFY(saved.done);
    // Tells the window to make the customer boxes read-only.
    QVERIFY(saved.lockCustomer);
    QCOMPARE(saved.focus, SaveOutcome::Focus::Received);
    // Recorded by the save and kept apart from accNo, which can still change with the customer
    // box.
    QCOMPARE(s.model.storedAccNo, 101);

    // The customer box moved the window to customer 102 afterwards.
    s.model.accNo = 102;
    // Name, phone and amounts of the message have to be those of the saved invoice, because
    // postReceived gets nothing but the typed amount.
    const SaveOutcome o = s.logic.postReceived("400");
    QVERIFY(o.done);
    QCOMPARE(s.db().rows("SELECT AccNo, CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
             (Rows{{101, 900.0, 400.0, 500.0}}));
    QCOMPARE(s.db().rows("SELECT AccNo, Rec FROM InvPar"), (Rows{{101, 400.0}}));
    QCOMPARE(s.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 102").toDouble(), 4566.5);
    QVERIFY(o.message);
    QCOMPARE(o.message->accNo, 101);
    QCOMPARE(o.message->phone, QString("03001234567"));
    QVERIFY(o.message->text.startsWith("Dear :Ahmad Traders\r\n"));
    // 1000 + 900 - 400 = 1500.
    QVERIFY(o.message->text.contains(" You Paid : 400,\r\n Net Balance: 1500\r\n"));

    // Home goes to the received box for the stored customer.
    s.model.accNo = 2;
    // Account 2 is a counter-sale number, and judged by accNo this call would be refused. It
    // succeeds because 101 is the stored account.
    QVERIFY(s.logic.goRecovery(false).done);
    // The one dialog is still the credit question from the save.
    QCOMPARE(dialogs.shown().size(), 1);
}

// The reverse case: the sale is stored under account 1 and the model then moves to customer 101.
// Judged by accNo a receipt would be possible; judged by the stored account it is not.
void TstInvoiceSaveLogic::counterSaleTakesNoReceiptAfterTheBoxChanged()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Till s;
    s.customer(1, 0);
    s.sell(250);
    QVERIFY(s.logic.save(s.header(1, "Walk In")).done);
    QVERIFY(dialogs.shown().isEmpty()); // no credit question for a counter sale

    s.model.accNo = 101;
    QVERIFY(!s.logic.postReceived("100").done);
    // The 250 received at the save is unchanged, and the refused 100 appears nowhere.
    QCOMPARE(s.db().rows("SELECT AccNo, Rec FROM InvPar"), (Rows{{1, 250.0}}));
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM AccDet").toInt(), 0);
    QVERIFY(!s.logic.goRecovery(false).done);
    QCOMPARE(dialogs.last().text, QString("The Customer is a counter Sale. Can not Credit Section"));
}

// A saved line is protected twice: refuseQuantityChange shows the message and returns true, and
// changeQuantity itself returns false when called directly.
void TstInvoiceSaveLogic::savedLinesKeepTheirQuantity()
{
    Settings::live().options.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    ScriptedDialogs dialogs;
    Till s;
    s.customer(101, 1000);
    s.sell(900);
    dialogs.answer(true);
    QVERIFY(s.logic.save(s.header(101, "Ahmad Traders")).done);
    dialogs.clear();

    QVERIFY(LineEntry::refuseQuantityChange(s.model));
    QCOMPARE(dialogs.last().text, QString(LineEntry::kSavedQuantityText));
    QCOMPARE(dialogs.last().title, QString("No Changes"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // Asks for 5 instead of 1 on the first line. Had it gone through, the total would be 4500
    // while the stored invoice says 900.
    QVERIFY(!LineEntry::changeQuantity(s.db(), s.model, 0, 5, LineEntry::Context{}));
    QCOMPARE(s.model.line(0).qty, 1.0);
    QCOMPARE(s.model.grandTotal(), 900.0);

    // The receipt posts the stored total.
    QVERIFY(s.logic.postReceived("0").done);
    // An amount of 0 is a valid receipt: it posts no Debit and leaves the whole 900 as Credit.
    QCOMPARE(s.db().rows("SELECT CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 1"),
             (Rows{{900.0, 0.0, 900.0}}));
}

// The rows pair a total with a half and a whole total with both payment modes, so rounding and
// payment can be told apart.
void TstInvoiceSaveLogic::savedBalanceUsesTheSavedTotal_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<qint64>("acc");
    QTest::addColumn<double>("prev");
    QTest::addColumn<double>("net");
    QTest::addColumn<QString>("before");     // "New Bal" while unsaved
    QTest::addColumn<QString>("grandTotal"); // G.TOTAL once saved
    QTest::addColumn<QString>("received");
    QTest::addColumn<QString>("after");      // "New Bal" and "New Balance ="
    QTest::addColumn<double>("currAmt");

    const int credit = int(Options::PaymentMode::AlwaysCredit);
    const int cash = int(Options::PaymentMode::AlwaysCash);
    // 1004.50 halves to the even 1004 while typed; saved, G.TOTAL is 5.
    QTest::newRow("half on credit") << credit << qint64(101) << 1000.0 << 4.5 << "1004" << "5.00" << "0"
                                    << "1005" << 5.0;
    // The total of 4.50 is saved as 5 and received as 5, so 1000 + 5 - 5 = 1000. Taking off 5 from
    // the unrounded 1004.50 would give 999.50.
    QTest::newRow("half for cash") << cash << qint64(101) << 1000.0 << 4.5 << "1004" << "5.00" << "5"
                                   << "1000" << 5.0;
    // 2544 while typed, as nothing counts as paid yet; the save receives all 1044 and 1500
    // remains.
    QTest::newRow("cash 1044 on 1500") << cash << qint64(103) << 1500.0 << 1044.0 << "2544" << "1044.00" << "1044"
                                       << "1500" << 1044.0;
    // Nothing is received, so the balance is 1500 + 1044 = 2544 before and after the save.
    QTest::newRow("credit 1044 on 1500") << credit << qint64(103) << 1500.0 << 1044.0 << "2544" << "1044.00"
                                         << "0" << "2544" << 1044.0;
}

// Compares the balance before the save, in the outcome of the save, and when an amount is typed
// again afterwards.
void TstInvoiceSaveLogic::savedBalanceUsesTheSavedTotal()
{
    QFETCH(int, mode);
    QFETCH(qint64, acc);
    QFETCH(double, prev);
    QFETCH(double, net);
    QFETCH(QString, before);
    QFETCH(QString, grandTotal);
    QFETCH(QString, received);
    QFETCH(QString, after);
    QFETCH(double, currAmt);
    Settings::live().options.paymentMode = Options::PaymentMode(mode);
    ScriptedDialogs dialogs;
    Till s;
    s.customer(acc, prev);
    s.sell(net);
    // Recovery is the resting text of the received box, not a number, and counts as no payment.
    QCOMPARE(s.logic.newBalanceWhileTyping("Recovery"), before);

    const SaveOutcome o = s.logic.save(s.header(acc, "Customer"));
    QVERIFY(o.done);
    // These fields are optional, so comparing them with a filled optional also fails when the save
    // leaves one unset.
    QCOMPARE(o.grandTotal, std::optional<QString>(grandTotal));
    QCOMPARE(o.received, std::optional<QString>(received));
    QCOMPARE(o.newBalance, std::optional<QString>(after));
    QCOMPARE(o.balanceCaption, std::optional<QString>("New Balance ="));
    QCOMPARE(o.balance, std::optional<QString>(after));
    QCOMPARE(s.db().scalar("SELECT CurrAmt FROM AccDet WHERE Invno = 1").toDouble(), currAmt);
    // Typing an amount afterwards counts from the saved total as well.
    QCOMPARE(s.logic.newBalanceWhileTyping(received), after);
    // Neither AlwaysCredit nor AlwaysCash asks anything, and save() itself does not ask whether to
    // save.
    QVERIFY(dialogs.shown().isEmpty());
}

// An account needs a customer row unless it is a counter sale. Account 2 therefore saves without
// one, while 5 and 0 are refused.
void TstInvoiceSaveLogic::refusesAnAccountWithoutCustomer_data()
{
    QTest::addColumn<qint64>("acc");
    QTest::addColumn<bool>("saves");
    QTest::newRow("account 5, no customer row") << qint64(5) << false;
    QTest::newRow("nothing found (account 0)") << qint64(0) << false;
    QTest::newRow("counter sale 2, no customer row") << qint64(2) << true;
    QTest::newRow("customer 101") << qint64(101) << true;
}

// One body serves both results: rows that save stop early, and the others go on to check the
// refusal.
void TstInvoiceSaveLogic::refusesAnAccountWithoutCustomer()
{
    QFETCH(qint64, acc);
    QFETCH(bool, saves);
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Till s;
    s.customer(acc, 0);
    s.sell(300);
    const SaveOutcome o = s.logic.save(s.header(acc, "Typed Name"));
    QCOMPARE(o.done, saves);
    // A refused save must leave InvPar empty, so the customer has to be checked before anything is
    // written.
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), saves ? 1 : 0);
    if (saves) {
        QVERIFY(dialogs.shown().isEmpty());
        return;
    }
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("There is no customer with Acc No %1. Enter the customer, please.").arg(acc));
    QCOMPARE(dialogs.last().title, QString("Customer ?"));
    // Sends the user back to the customer box, where the number can be corrected.
    QCOMPARE(o.focus, SaveOutcome::Focus::Customer);
    QVERIFY(!s.model.saved);
    QCOMPARE(s.db().scalar("SELECT COUNT(*) FROM AccDet").toInt(), 0);
}

// clear() empties the invoice and reads the tax terms from the database again. Model, live options
// and stored settings start with different values, so the result shows which source was used.
void TstInvoiceSaveLogic::clearingReadsTheStoredAdvanceTax()
{
    ScriptedDialogs dialogs;
    Till s;
    // The options screen holds a change that was never saved; another
    // workstation saved other terms meanwhile.
    Options &live = Settings::live().options;
    // live is a reference, so these assignments change the global options; cleanup undoes them.
    live.advTaxOn = true;
    live.advRateFiler = 0.5;
    live.advRateNonFiler = 1.0;
    Info::set(s.db(), InfoCells::AdvanceTaxOn, "0");
    Info::set(s.db(), InfoCells::FilerRate, "2");
    Info::set(s.db(), InfoCells::NonFilerRate, "3.5");

    s.customer(101, 1000);
    s.sell(50);
    s.model.advTerms.advTaxOn = true;
    const qint64 next = s.logic.clear();
    // clear() returns the number for the next invoice, which is 1 because this database holds no
    // invoice yet.
    QCOMPARE(next, 1);
    QCOMPARE(s.model.count(), 0);
    QVERIFY(!s.model.advTerms.advTaxOn);
    QCOMPARE(s.model.advTerms.rateFiler, 2.0);
    QCOMPARE(s.model.advTerms.rateNonFiler, 3.5);
    // The unsaved edits of the options screen are still there, so reading the stored terms did not
    // overwrite them.
    QVERIFY(live.advTaxOn);
    QCOMPARE(live.advRateFiler, 0.5);
    QCOMPARE(live.advRateNonFiler, 1.0);

    Info::set(s.db(), InfoCells::AdvanceTaxOn, "1");
    // Follows the new stored value at once, so the terms are not remembered from the earlier read.
    QVERIFY(InvoiceOpening::advanceTaxTerms(s.db()).advTaxOn);
}

// Runs mayClose through its cases: no lines, unsaved lines with a no and then a yes, and a saved
// invoice.
void TstInvoiceSaveLogic::closingAsksOnlyForUnsavedLines()
{
    ScriptedDialogs dialogs;
    Till s;
    QVERIFY(s.logic.mayClose()); // an empty new invoice
    QVERIFY(dialogs.shown().isEmpty());

    s.customer(101, 1000);
    s.sell(50);
    dialogs.answer(false);
    // mayClose returns the user's answer and changes nothing, so the same unsaved line raises the
    // question again for the next call.
    QVERIFY(!s.logic.mayClose());
    QCOMPARE(dialogs.last().text, QString("This invoice is not saved. Do you want to exit?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved !"));
    QVERIFY(dialogs.last().defaultYes);
    dialogs.answer(true);
    QVERIFY(s.logic.mayClose());

    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    dialogs.clear();
    QVERIFY(s.logic.save(s.header(101, "Ahmad Traders")).done);
    // The line is still in the model, but it is saved, so there is nothing to ask about.
    QVERIFY(s.logic.mayClose());
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstInvoiceSaveLogic)
#include "tst_invoicesavelogic.moc"
