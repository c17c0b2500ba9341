// Reopening a saved card by its number: the state handed to the save, the
// window over long cards, the refusals, the Batch Expiry costs kept, a
// return without payment, a card changed elsewhere meanwhile, and the
// viewers' way in.

#include "PurchaseCardsFixture.h"
#include "PurchaseScreenFixture.h"

#include "core/Session.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseEditRoute.h"
#include "purchase/PurchaseSaveLogic.h"
#include "purchase/PurchaseScreens.h"
#include "purchase/SupplierPayment.h"
#include "support/RecordingHost.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTimer>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

// Stores purchase cards and returns, opens them again in a real entry screen and checks what is
// loaded, what a second save writes and when opening or saving is refused. Most cases build a
// screen with its own database, store a card, reopen it by typing its number or by calling
// reopenCard, and then compare card state, boxes and tables. Questions asked by the screen are met
// by answers queued beforehand, in the order they will come. The clock, the live options and the
// old-data flag are shared by the process, so they are set and restored around each case.
Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// Saving and reopening fall on different days, so a date kept from the card can be told from one
// taken from the clock.
const QDate kSaved(2024, 3, 1);
const QDate kToday(2024, 3, 5);

// The number goes in through the keyboard: the box must have the focus first, because the typed
// keys go to the focused widget.
void typeNumber(PurchaseScreen &s, const QString &number)
{
    s.w->focusBox(s.w->cardNumberBox());
    type(number);
    enter();
}

// Reads the twelve visible rows of the screen, which are not the card's lines once a long card has
// scrolled.
QStringList codesShown(PurchaseScreen &s)
{
    QStringList out;
    for (int v = 0; v < 12; ++v)
        out << s.box(C::code, v)->text();
    return out;
}

// Each line is one unit at 10, so a card of n lines costs 10 × n; the codes L0, L1 and on show
// which line stands in which row.
QList<QStringList> linesOf(int n)
{
    QList<QStringList> out;
    for (int i = 0; i < n; ++i)
        out << cardLine(QStringLiteral("L%1").arg(i), QStringLiteral("Line %1").arg(i), 10, 1, 0, 0, 0, 12);
    return out;
}

} // namespace

class TstPurchaseReopen : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void partPaidCard();
    void reopenedKeepsItsTaxStatus_data();
    void reopenedKeepsItsTaxStatus();
    void returnBoxHeldWhileReopened();
    void shortLayoutCard();
    void window_data();
    void window();
    void refusals_data();
    void refusals();
    void batchExpiryKeepsCosts();
    void returnShowsNoPayment();
    void changedMeanwhile_data();
    void changedMeanwhile();
    void viewersWayIn();

private:
    // The live options as they were before the case, put back by cleanup.
    Options m_saved;
};

// The clock starts on the day of saving; cases that reopen on a later day move it themselves.
void TstPurchaseReopen::init()
{
    m_saved = Settings::live().options;
    Settings::live().options.allowBonus = true;
    Clock::setFixed(QDateTime(kSaved, QTime(10, 0)));
}

// Qt Test runs this after a failed case too, so a changed option, the old-data flag or the fixed
// clock does not reach the next one.
void TstPurchaseReopen::cleanup()
{
    Session::setOldData(false);
    Settings::live().options = m_saved;
    Clock::reset();
}

// The balance shown for a reopened card leaves that card out, while the ledger keeps it in. Saving
// the card unchanged must leave the ledger, the payment and the card's date as they were.
void TstPurchaseReopen::partPaidCard()
{
    ScriptedDialogs dialogs;
    // With false the screen is not shown yet, so the card and its payment are stored before it
    // opens.
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    // Items 1215.00 with advance tax 5.00; 1000 of the 1220.00 paid.
    QCOMPARE(storeCard(db, {cardLine("A1", "Apple Juice", 100, 10, 0, 0, 1.5, 150, 1, 5),
                            cardLine("A2", "Apricot Jam", 50, 4, 0, 0, 0, 60, 2, 0, "")},
                       "7").cardNo,
             qint64(1));
    PaymentRequest pay;
    pay.cardNo = 1;
    pay.supplierText = "7";
    pay.amountText = "1000";
    pay.shownBalance = 1234;
    pay.grandTotal = 1220;
    pay.itemsTotal = 1215;
    pay.advTaxTotal = 5;
    pay.today = kSaved;
    QVERIFY(!SupplierPayment::pay(db, pay).refusal);
    // 1234 before the card, plus the grand total of 1220, less the 1000 paid.
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1454.0);

    Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    s.show();
    typeNumber(s, "1");
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    const PurchaseCard &card = s.w->card();
    QVERIFY(card.editMode);
    QVERIFY(!card.cardSaved);
    QCOMPARE(card.cardNo, qint64(1));
    QCOMPARE(card.oldCardDate, kSaved);
    QVERIFY(card.oldAppAdvt);
    // The rate is a percentage: 0.5 of the 1000 that ten units at 100 cost is the advance tax of
    // 5.
    QCOMPARE(card.oldAdvtRate, 0.5);
    QCOMPARE(card.oldParty, qint64(7));
    QCOMPARE(card.oldDue, 215.0);                  // items 1215 - paid 1000
    // The old item and batch pairs come last line first.
    QCOMPARE(card.oldItemList, (QList<QPair<QString, QString>>{{"A2", ""}, {"A1", "B1"}}));
    QCOMPARE(s.w->panel(7), QString("1234"));       // 1454 - 1220 + 1000: the balance without the card
    QCOMPARE(s.w->paymentsBox()->text(), QString("1000"));
    QCOMPARE(s.w->supplierBox()->text(), QString("7"));
    QCOMPARE(s.label(C::supplierName), QString("Khan Traders"));
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 1"));
    QCOMPARE(s.w->cardDatePicker()->date(), kSaved);
    QCOMPARE(s.label(C::total), QString("1215.00"));
    QCOMPARE(s.label(C::advanceTax), QString("5.00"));
    QCOMPARE(s.label(C::grandTotal), QString("1220.00"));
    QCOMPARE(s.label(C::items), QString("2"));
    QCOMPARE(s.label(C::netBalance), QString("1234"));
    // Autosave stays off while a stored card is being edited.
    QVERIFY(!s.w->autosaveTimer()->isActive());
    // The net amount is 10 × 100 plus 1.5 percent sales tax, 1015.
    QCOMPARE(card.row(0), QStringList({"0", "A1", "Apple Juice", "100.00", "10", "0.00", "1015", "0", "150", "2",
                                       "180", "1", "B1", "1.50", "95.5", "7", "5"}));
    // An empty batch is shown as two spaces in the card, though the list of old items above holds
    // it as an empty text.
    QCOMPARE(card.cell(1, CardCol::Batch), QString("  "));
    QCOMPARE(card.cell(1, CardCol::Retail), QString("72"));
    QCOMPARE(s.box(C::net, 0)->text(), QString("1015.00"));
    // The cursor waits in the first free row, below the two loaded lines.
    QCOMPARE(focus(), s.box(C::code, 2));

    // Saved again unchanged: its number and date, the part payment kept.
    dialogs.answer(true);
    // The second question offers a payment. Declining it must not drop the 1000 already paid.
    dialogs.answer(false);
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    // One header means the card was written over its own number and not stored as a second card.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM PurchM").toInt(), 1);
    QCOMPARE(db.scalar("SELECT Dat FROM PurchM WHERE CRD = 1").toString(), QString("2024-03-01"));
    QCOMPARE(db.scalar("SELECT Amount FROM CashPaid WHERE Cardno = 1").toDouble(), 1000.0);
    // The card's old effect is taken off before the new one is added. Adding it twice would give
    // 1454 + 1220.
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1454.0);
    // The day row holds the balance as the ledger gives it, not the one
    // shown without the card (1234): it opens the next period.
    QCOMPARE(db.rows("SELECT Dat, Amount FROM PartyNet WHERE Accno = 7"), Rows({{"2024-03-05", 1454.0}}));
}

void TstPurchaseReopen::reopenedKeepsItsTaxStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<double>("rate");
    // Three tax statuses for both cards and returns make six rows.
    for (bool isReturn : {false, true}) {
        const char *kind = isReturn ? "return, " : "card, ";
        QTest::addRow("%sNo AdvTx", kind) << int(TaxStatus::NoAdvTx) << isReturn << 0.0;
        QTest::addRow("%sFiler", kind) << int(TaxStatus::Filer) << isReturn << 0.5;
        QTest::addRow("%sNon Filer", kind) << int(TaxStatus::NonFiler) << isReturn << 1.0;
    }
}

// Opened by its number in a fresh entry screen and saved unchanged, a card
// or return keeps its header's tax status and rate (the options' rates have
// changed since), and opened again its lines are taxed at them.
void TstPurchaseReopen::reopenedKeepsItsTaxStatus()
{
    QFETCH(int, status);
    QFETCH(bool, isReturn);
    QFETCH(double, rate);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    PurchaseSaveRequest r;
    // The line is worth 1000, so its tax is rate × 10: 5 for 0.5 and 10 for 1.
    r.lines = {cardLine("A1", "Apple Juice", 100, 10, 0, 0, 0, 150, 1, rate * 10)};
    r.supplierText = "7";
    r.supplierCaption = "Khan Traders";
    r.taxStatus = TaxStatus(status);
    r.rateFiler = 0.5;
    r.rateNonFiler = 1;
    r.today = kSaved;
    r.workstation = Workstation::tag();
    r.adjustInCredit = isReturn;
    QCOMPARE((isReturn ? ReturnSaver::save(db, r) : PurchaseSaver::save(db, r)).cardNo, qint64(1));
    // Cards and returns keep the same header columns in different tables. The date is among them,
    // so the comparison also catches a save that puts today in its place.
    const QString header = QString("SELECT Dat, SID, AppAdvt, Filer, AdvTRate FROM %1").arg(isReturn ? "PRetM" : "PurchM");
    const Rows before = db.rows(header);
    QCOMPARE(before.size(), 1);
    // With the new rates a filer's tax on 1000 would be 20 and a non-filer's 30, so tax worked out
    // from the current options could not pass for the stored figure.
    Settings::live().options.advRateFiler = 2;
    Settings::live().options.advRateNonFiler = 3;

    Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
    s.show();
    s.w->reopenCard(1, isReturn);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QCOMPARE(int(s.w->taxStatus()), status);
    // The status and the kind of document are fixed for as long as the stored card is open.
    QVERIFY(!s.w->taxStatusFrame()->isEnabled());
    QCOMPARE(s.w->returnBox()->isChecked(), isReturn);
    QVERIFY(!s.w->returnBox()->isEnabled());
    dialogs.answer(true);                       // save
    // The answers are used up in the order of the questions, and a return asks a different series
    // from a card.
    if (isReturn) {
        dialogs.answer(true);                   // return the stock
        dialogs.answer(false);                  // against the account, as before
    } else {
        dialogs.answer(false);                  // no payment now
    }
    s.w->saveCard();
    QVERIFY2(s.w->card().cardSaved, qPrintable(dialogs.last().text));
    // Date, supplier, tax flags and rate must all be the same as before the save.
    QCOMPARE(db.rows(header), before);
    QCOMPARE(db.scalar(QString("SELECT AdvTx FROM %1").arg(isReturn ? "StockReturn" : "StCard")).toDouble(), rate * 10);

    // A new card starts free again; the card opened anew keeps its rate.
    QVERIFY(s.w->newCard());
    QVERIFY(s.w->taxStatusFrame()->isEnabled());
    QVERIFY(s.w->returnBox()->isEnabled());
    s.w->reopenCard(1, isReturn);
    QCOMPARE(s.w->card().oldAppAdvt, status != int(TaxStatus::NoAdvTx));
    QCOMPARE(s.w->card().oldAdvtRate, rate);
}

// "Return Stock" cannot turn a reopened card into a return (nor a return
// into a card); should it differ all the same, nothing is written.
void TstPurchaseReopen::returnBoxHeldWhileReopened()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    const Database &db = s.t.db();
    storeCard(db, {cardLine("A1", "Apple Juice", 100, 10, 0, 0, 0, 150, 1, 5)}, "7");
    s.show();
    s.w->reopenCard(1, false);
    QVERIFY(!s.w->returnBox()->isEnabled());
    const QString before = snapshot(db);
    // Disabling a box stops the user but not the program, so setChecked still brings about the
    // mismatch that the save has to refuse.
    s.w->returnBox()->setChecked(true);
    dialogs.answer(true);
    s.w->saveCard();
    QCOMPARE(dialogs.last().text, QString::fromLatin1(PurchaseSaveLogic::kReopenedKindText));
    QVERIFY(!s.w->card().cardSaved);
    // The snapshot from before the save must match afterwards, so the refusal comes before the
    // first write.
    QCOMPARE(snapshot(db), before);
}

// In Short the cost and the sale price change places in the stored line, and the balance is worked
// out without the advance tax.
void TstPurchaseReopen::shortLayoutCard()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Short);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    // Cost 100, sold at 150: items 1000.00 and advance tax 5.00; 500 paid.
    storeCard(db, {cardLine("A1", "Apple Juice", 100, 10, 0, 0, 0, 150, 1, 5)}, "7", PurchaseLayout::Short);
    PaymentRequest pay;
    pay.layout = PurchaseLayout::Short;
    pay.cardNo = 1;
    pay.supplierText = "7";
    pay.amountText = "500";
    pay.shownBalance = 1234;
    pay.grandTotal = 1005;
    pay.itemsTotal = 1000;
    pay.advTaxTotal = 5;
    pay.today = kSaved;
    QVERIFY(!SupplierPayment::pay(db, pay).refusal);
    // 1234 plus 1005 less the 500 paid.
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1739.0);

    typeNumber(s, "1");
    // The cost comes back from the line's unit cost (its TP holds the sale price).
    QCOMPARE(s.w->card().cell(0, CardCol::TP), QString("100.00"));
    QCOMPARE(s.w->card().cell(0, CardCol::SalePrice), QString("150"));
    QCOMPARE(s.w->panel(7), QString("1239")); // 1739 - 1000 + 500: the advance tax is not taken off
    QCOMPARE(s.label(C::netBalance), QString("1239"));
    // The amount still due counts the items alone: 1000 less 500, without the tax of 5.
    QCOMPARE(s.w->card().oldDue, 500.0);
}

void TstPurchaseReopen::window_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("11 lines") << 11 << QStringList{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", ""};
    // The screen has twelve rows and keeps one free for the next item. Eleven lines just fit; with
    // twelve the view moves down by one and L0 leaves the top.
    QTest::newRow("12 lines") << 12 << QStringList{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11", ""};
}

void TstPurchaseReopen::window()
{
    QFETCH(int, lines);
    QFETCH(QStringList, shown);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    storeCard(s.t.db(), linesOf(lines), "8");
    typeNumber(s, "1");
    QCOMPARE(codesShown(s), shown);
    QCOMPARE(focus(), s.box(C::code, 11));
    // The current row counts in card lines, not screen rows: for twelve lines it is 12 while the
    // cursor stands in screen row 11.
    QCOMPARE(s.w->window().curRow(), lines);
    QCOMPARE(s.w->card().itemCount(), lines);
    QVERIFY(!s.box(C::code, 11)->isReadOnly());
    QCOMPARE(s.label(C::items), QString::number(lines));
}

void TstPurchaseReopen::refusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("linesOnScreen");
    QTest::addColumn<bool>("oldData");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // The message puts the typed text between two spaces, so an empty box leaves both spaces in
    // it.
    QTest::newRow("empty box") << "" << 0 << false << "SNot found" << "Card Number  does not exists";
    QTest::newRow("no such card") << "9" << 0 << false << "SNot found" << "Card Number 9 does not exists";
    QTest::newRow("lines on the screen") << "1" << 2 << false << "Refresh"
                                         << "Refresh or Save ( If Not saved ) the stock please";
    QTest::newRow("old data") << "1" << 0 << true << "Old Data"
                              << "You are working in an old Data. You can not make chandges to it";
}

void TstPurchaseReopen::refusals()
{
    QFETCH(QString, number);
    QFETCH(int, linesOnScreen);
    QFETCH(bool, oldData);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    // Card 1 exists, so the rows that type "1" are refused for the lines on the screen or the old
    // data, not for a missing card.
    storeCard(s.t.db(), linesOf(2), "7");
    // The stored card belongs to supplier 7. Having 8 in the box shows whether a refused opening
    // has already overwritten it.
    s.w->supplierBox()->setText("8");
    s.addLines(linesOnScreen);
    Session::setOldData(oldData);
    typeNumber(s, number);
    // One message and no more, even where the opening could go on to complain of something else.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().text, text);
    QVERIFY(!s.w->card().editMode);
    QCOMPARE(s.w->card().itemCount(), linesOnScreen);
    QCOMPARE(s.w->supplierBox()->text(), QString("8"));
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 1")); // the forecast of the screen's opening
}

// A line keeps the cost and stock noted when it was first saved. Reading them from the item again
// would rewrite the past with today's figures.
void TstPurchaseReopen::batchExpiryKeepsCosts()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::BatchExpiry);
    const Database &db = s.t.db();
    storeCard(db, {cardLine("A1", "Apple Juice", 100, 10, 0, 0, 0, 0, 1, 0, "B1", "Jan-2027")}, "7",
              PurchaseLayout::BatchExpiry);
    QCOMPARE(db.rows("SELECT fcst, fst FROM StCard WHERE CRD = 1").first(), (Row{95.5, 7.0}));
    // Later purchases move the item's cost and stock on.
    db.exec("UPDATE Stock SET Perpr = 80, Stock = 500 WHERE Itemcode = 'A1'");

    typeNumber(s, "1");
    // 95.5 and 7 come from the stored line; the item itself now says 80 and 500.
    QCOMPARE(s.w->card().cell(0, CardCol::Fcst), QString("95.5"));
    QCOMPARE(s.w->card().cell(0, CardCol::Fst), QString("7"));
    // In this layout the sale price cell holds the expiry month.
    QCOMPARE(s.w->card().cell(0, CardCol::SalePrice), QString("Jan-2027"));
    QCOMPARE(s.box(C::salePrice, 0)->text(), QString("Jan-2027"));
    QCOMPARE(s.label(C::netBalance), QString("1000")); // the grand total

    dialogs.answer(true);
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    // The month comes back as its first day: Jan-2027 is stored as 2027-01-01.
    QCOMPARE(db.rows("SELECT fcst, fst, Exp_Date FROM StCard WHERE CRD = 1").first(),
             (Row{95.5, 7.0, QString("2027-01-01")}));
    // The old quantity is taken out of the batch before the new one goes in; otherwise it would be
    // 20.
    QCOMPARE(db.scalar("SELECT Qty FROM Expiry WHERE Itemcode = 'A1' AND Batch = 'B1'").toDouble(), 10.0);
}

// Card 1 and return 1 share a number, so reading by number without the kind would mix up their
// lines and payment.
void TstPurchaseReopen::returnShowsNoPayment()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    storeCard(db, linesOf(3), "7");                          // card 1, paid in full
    storeCard(db, linesOf(1), "7", PurchaseLayout::Detailed, true); // return 1
    // The card paid in full leaves the balance at 1234, and the return of one unit takes off 10.
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1224.0);
    // A text no payment could produce, so that any write to the box shows.
    s.w->paymentsBox()->setText("Payments");

    // The viewer's "Edit" on return 1, whatever "Return Stock" shows.
    QVERIFY(!s.w->returnBox()->isChecked());
    s.w->reopenCard(1, true);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(s.w->returnBox()->isChecked());
    QCOMPARE(s.w->card().itemCount(), 1);
    QCOMPARE(s.w->cardNumberBox()->text(), QString("1"));
    QCOMPARE(s.w->panel(7), QString("1224"));              // the balance as it stands
    QCOMPARE(s.w->paymentsBox()->text(), QString("Payments")); // card 1's payment is not the return's
    QCOMPARE(s.w->card().oldDue, 0.0);
    QCOMPARE(s.w->card().cell(0, CardCol::Fcst), QString("0"));

    // A save writes the return again, not a card.
    dialogs.answer(true);  // save
    dialogs.answer(true);  // return
    dialogs.answer(false); // adjusted in the account
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM PRetM").toInt(), 1);
    // Card 1 still has its three lines, so saving return 1 did not write over it.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM StCard WHERE CRD = 1").toInt(), 3);
}

// Each change is made to a different table behind the reopened card: its lines, its payment, or a
// return's lines.
void TstPurchaseReopen::changedMeanwhile_data()
{
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<QString>("change");
    QTest::newRow("a line") << false << "UPDATE StCard SET Stock = 2 WHERE CRD = 1 AND Sno = 1";
    QTest::newRow("its payment") << false << "UPDATE CashPaid SET Amount = 5 WHERE Cardno = 1";
    QTest::newRow("a return's line") << true << "UPDATE StockReturn SET Stock = 2 WHERE CRD = 1";
}

// The save compares the stored card with what was loaded and gives up if another workstation has
// altered it, so neither side's work is overwritten unseen.
void TstPurchaseReopen::changedMeanwhile()
{
    QFETCH(bool, isReturn);
    QFETCH(QString, change);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    storeCard(db, linesOf(2), "7", PurchaseLayout::Detailed, isReturn);
    // The card must be loaded before the other connection writes, or the change would already be
    // part of what was read.
    s.w->reopenCard(1, isReturn);
    QCOMPARE(s.w->card().itemCount(), 2);

    std::unique_ptr<Database> other = s.t.openSecond();
    other->exec(change);
    // Taken after the outside change, so the final comparison covers what this screen's save does
    // and nothing else.
    const QString before = snapshot(db);
    dialogs.answer(true); // save
    if (isReturn) {
        dialogs.answer(true);  // the return's question
        dialogs.answer(false); // adjusted in the account
    }
    s.w->saveCard();
    // All queued questions were asked, so the refusal comes after them, at the save itself.
    QCOMPARE(dialogs.pendingAnswers(), 0);
    QCOMPARE(dialogs.last().title, QString("Card Changed"));
    QCOMPARE(dialogs.last().text, QString("This card was changed on another workstation. Open it again."));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(!s.w->card().cardSaved);
    QCOMPARE(snapshot(db), before);
}

void TstPurchaseReopen::viewersWayIn()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    storeCard(s.t.db(), linesOf(2), "7");

    // The route of "Add Stock": open with the card to reopen, or the
    // old-data refusal and nothing opened.
    RecordingHost host;
    PurchaseEditRoute::open(host, s.t.db(), 1, true, false);
    QCOMPARE(host.opened.size(), 1);
    QCOMPARE(host.opened[0].key, QString(ScreenTarget::kPurchaseEntry));
    QCOMPARE(host.opened[0].args.value("card").toLongLong(), qint64(1));
    QCOMPARE(host.opened[0].args.value("return").toBool(), true);
    PurchaseEditRoute::open(host, s.t.db(), 1, false, true);
    // Still one entry: with old data the route shows its message and asks the host for nothing.
    QCOMPARE(host.opened.size(), 1);
    QCOMPARE(dialogs.last().title, QString("Old Data"));
    QCOMPARE(dialogs.last().text, QString("You are working in an old Data. You can not make chandges to it\n"
                                          "Use Add Stock View to see old Stock Addition"));

    // The registry's screen takes the card once it is up.
    ScreenRegistry::instance().clear();
    registerPurchaseScreens();
    QVERIFY(ScreenRegistry::instance().hasCommand(PurchaseEditRoute::kCommand));
    std::unique_ptr<QWidget> screen(
        ScreenRegistry::instance().create("Stock", nullptr, {{"card", 1}, {"return", false}}));
    auto *entry = qobject_cast<PurchaseEntry *>(screen.get());
    QVERIFY(entry);
    // The new screen loads its card after it has been created, so the check keeps the event loop
    // running until edit mode is on or the wait runs out.
    QTRY_VERIFY(entry->card().editMode);
    QCOMPARE(entry->card().itemCount(), 2);
    QCOMPARE(entry->cardNoLabel()->text(), QString("Card # : 1"));
    // An open screen with lines on it refuses the next one.
    entry->applyArgs({{"card", 1}});
    QCOMPARE(dialogs.last().title, QString("Refresh"));
    ScreenRegistry::instance().clear();
}

CNORDA_TEST_MAIN(TstPurchaseReopen)
#include "tst_purchasereopen.moc"
