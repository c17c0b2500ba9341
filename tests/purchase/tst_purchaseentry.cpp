// The purchase entry screen in its three layouts: opening, the keys of the
// card and the code cells, the card-number box and the buttons.

#include "PurchaseScreenFixture.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "platform/Workstation.h"
#include "purchase/PurchaseRowGrid.h"
#include "purchase/PurchaseScreens.h"
#include "purchase/SaleHandOver.h"
#include "ui/Routes.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QPushButton>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

// QTest::addColumn and QFETCH pass values through QVariant, so the enum is declared to the
// meta-type system before the data functions use it as a column type.
Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

using Shown = ScriptedDialogs::Shown;

// Flattens each dialog to "title: text", in the order shown. Comparing the whole list checks the
// number, the order and the wording of a series of questions at once, so an extra dialog fails the
// test as surely as a wrong one.
QStringList texts(const QList<Shown> &shown)
{
    QStringList out;
    for (const Shown &s : shown)
        out << s.title + QStringLiteral(": ") + s.text;
    return out;
}

// Adds the column as well as the three rows, so a data function that varies nothing but the layout
// can consist of this one call. Tests whose expectations differ by layout build their own table.
void layouts()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::newRow("Detailed") << PurchaseLayout::Detailed;
    QTest::newRow("Short") << PurchaseLayout::Short;
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry;
}

} // namespace

class TstPurchaseEntry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensFromTheOptionWithItsColumns_data();
    void opensFromTheOptionWithItsColumns();
    void forecastAndReturnStock_data();
    void forecastAndReturnStock();
    void cardKeysOnANewCard_data();
    void cardKeysOnANewCard();
    void cardKeysWithUnsavedLines_data();
    void cardKeysWithUnsavedLines();
    void savedCardKeys();
    void savingFromTheKeys();
    void paymentsTakeOnlyAnAmount_data();
    void paymentsTakeOnlyAnAmount();
    void arrowsScrollThirtyLines();
    void clockWarningOnActivation();
    void restoreNeedsThisWorkstationsRowsInBatchExpiry();

private:
    // The options as they stood before the current test. Settings::live() is shared by the whole
    // process, so a change left behind would reach the tests that follow.
    Options m_saved;
};

// Runs before each data row, not just once per test function. The expectations rest on what is set
// here: the bonusTyped column assumes that bonus is not allowed, and the fixed date of 5 March
// 2024 lets screens open without the clock warning, which tests expecting no dialogs at all depend
// on.
void TstPurchaseEntry::init()
{
    m_saved = Settings::live().options;
    Settings::live().options.allowBonus = false;
    Settings::live().options.itemNameStyle = Options::ItemNameStyle::AllCapital;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

// QtTest calls this after a failed test too, so the options and the clock are put back even when a
// check returned early.
void TstPurchaseEntry::cleanup()
{
    Settings::live().options = m_saved;
    Clock::reset();
}

void TstPurchaseEntry::opensFromTheOptionWithItsColumns_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("headings"); // Label7's captions, left to right
    QTest::addColumn<QString>("label1");
    QTest::addColumn<int>("codeLength");
    QTest::addColumn<bool>("bonusTyped");      // with "Allow Bonus in Invoice" unticked
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << "Stock"
                              << QStringList{"Code", "Name", "Batch No", "Cmp", "Retail", "Cp Dis", "TP", "Qty",
                                             "Bon", "STax", "Disc", "S.Price", "AdvTx"}
                              << "Item Total" << 50 << false;
    QTest::newRow("Short") << PurchaseLayout::Short << "shStock"
                           << QStringList{"Code", "Name", "Cmp", "Cost Price", "Qty", "Bon", "Sale. Price",
                                          "Adv. Tax"}
                           << "Item Total" << 22 << false;
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry << "StockEx"
                                  << QStringList{"Code", "Name", "Batch No", "Cmp", "Retail", "Cp Dis", "TP", "Qty",
                                                 "Bon", "STax", "Disc", "Expiry", "Adv.Tax"}
                                  << "Item Total" << 100 << true;
}

// The fixture is built with the layout but not shown. The screen under test is a second one, made
// by the registry from the key that resolveScreenKey derives from the live options, so the route
// from the option to the finished screen is covered and not just the widget itself.
void TstPurchaseEntry::opensFromTheOptionWithItsColumns()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, key);
    QFETCH(QStringList, headings);
    QFETCH(QString, label1);
    QFETCH(int, codeLength);
    QFETCH(bool, bonusTyped);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout, false);
    // create() is given a key and no database, so the fixture's database is made the shared one
    // before the screen is built.
    Database::setShared(&s.t.db());
    registerPurchaseScreens();
    QCOMPARE(resolveScreenKey(QString::fromLatin1(ScreenTarget::kPurchaseEntry), Settings::live().options, s.t.db()),
             key);
    std::unique_ptr<QWidget> screen(ScreenRegistry::instance().create(key));
    auto *w = qobject_cast<PurchaseEntry *>(screen.get());
    QVERIFY(w);
    QCOMPARE(w->objectName(), key);
    QCOMPARE(w->windowTitle(), QString("Stock Entry  Form"));
    QCOMPARE(w->titleLabel()->text(), QString("STOCK ADDITION FORM"));

    QStringList shown;
    // Walks the profile's columns in order and skips those that have no heading label, so the list
    // holds just the captions a user can read, from left to right.
    for (const ColumnSpec &c : w->profile().columns)
        if (QLabel *h = w->findChild<QLabel *>(C::headingName(boxNameOf(c.cell))))
            shown << h->text();
    QCOMPARE(shown, headings);
    QCOMPARE(w->findChild<QLabel *>(C::lastHeadings)->text(), label1);
    QCOMPARE(w->findChild<QLineEdit *>(C::boxName(C::code, 0))->maxLength(), codeLength);
    QCOMPARE(w->findChild<QLabel *>(C::cardNumber)->text(), QString("Card # : 1"));
    QCOMPARE(w->panel(2), QString("0")); // "A1" and the like read as 0

    // Row 0 open, the rows below locked; the bonus cell by the option.
    QLineEdit *bonus = w->findChild<QLineEdit *>(C::boxName(C::bonus, 0));
    // A cell counts as open for typing only if it is both writable and able to take the focus.
    // With bonus switched off in init(), Batch Expiry alone is expected to leave it open.
    QCOMPARE(!bonus->isReadOnly() && bonus->focusPolicy() != Qt::NoFocus, bonusTyped);
    QVERIFY(!w->findChild<QLineEdit *>(C::boxName(C::name, 0))->isReadOnly());
    QVERIFY(w->findChild<QLineEdit *>(C::boxName(C::code, 1))->isReadOnly());
    QCOMPARE(w->findChild<QLineEdit *>(C::boxName(C::code, 1))->focusPolicy(), Qt::NoFocus);
    // The advance-tax cells keep their own back colour.
    QCOMPARE(w->findChild<QLineEdit *>(C::boxName(C::advTax, 0))->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(w->findChild<QLineEdit *>(C::boxName(C::name, 0))->palette().color(QPalette::Base), QColor(0x80, 0x80, 0xFF));
    QVERIFY(dialogs.shown().isEmpty());
    // The database belongs to the fixture and ends with this function, so the shared pointer must
    // be dropped first or the next user of it would reach a dead object.
    Database::setShared(nullptr);
}

void TstPurchaseEntry::forecastAndReturnStock_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<bool>("returnMoves");
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << true;
    QTest::newRow("Short") << PurchaseLayout::Short << true;
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry << false;
}

// The forecast is one past the highest card number of its kind. Purchases 3 and 5 give 5 + 1 = 6,
// so a header without lines counts too. The one return, number 2, gives 2 + 1 = 3, which the label
// shows while the return box is ticked, except in Batch Expiry, where it stays at 6.
void TstPurchaseEntry::forecastAndReturnStock()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(bool, returnMoves);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout, false);
    const Database &db = s.t.db();
    addCardHeader(db, 3);
    addCardLine(db, 3, "A1");
    addCardHeader(db, 5); // a header without lines
    addCardHeader(db, 2, true);
    s.show();
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 6"));

    QCheckBox *ret = s.w->returnBox();
    // QCheckBox reacts to clicks on its indicator and text, not on the empty space to their right.
    // The click therefore goes near the left edge at half height instead of the default centre of
    // the widget.
    QTest::mouseClick(ret, Qt::LeftButton, {}, QPoint(6, ret->height() / 2));
    QVERIFY(ret->isChecked());
    QCOMPARE(s.label(C::cardNumber), returnMoves ? QString("Card # : 3") : QString("Card # : 6"));
    QTest::mouseClick(ret, Qt::LeftButton, {}, QPoint(6, ret->height() / 2));
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 6"));

    if (!returnMoves) {
        // F7 in the supplier box ticks the box; the number stays.
        ret->setChecked(false);
        s.w->focusBox(s.w->supplierBox());
        key(Qt::Key_F7);
        QVERIFY(ret->isChecked());
        QCOMPARE(focus(), s.w->supplierBox());
        QCOMPARE(s.label(C::cardNumber), QString("Card # : 6"));
    }

    // A reopened card keeps its number whatever the box says.
    s.w->card().editMode = true;
    // In Detailed and Short the box was unticked, so this click ticks it and would move the label
    // to 3 if editMode did not hold the number. In Batch Expiry F7 had ticked it, so the click
    // unticks it.
    QTest::mouseClick(ret, Qt::LeftButton, {}, QPoint(6, ret->height() / 2));
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 6"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstPurchaseEntry::cardKeysOnANewCard_data()
{
    layouts();
}

// One continuous walk over an empty card: each step starts from the focus the previous one left,
// so the order of the keys matters. The focus is checked after the moves because the next key goes
// to whatever widget holds it.
void TstPurchaseEntry::cardKeysOnANewCard()
{
    QFETCH(PurchaseLayout, layout);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    QLineEdit *code = s.box(C::code, 0);
    s.w->focusCursor(Cell::Code);
    QCOMPARE(focus(), code);

    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().text, QString("There is no stock item in the list"));
    QCOMPARE(dialogs.last().title, QString("No stock to add"));
    key(Qt::Key_Up); // from line 0 to the supplier box
    QCOMPARE(focus(), s.w->supplierBox());
    key(Qt::Key_Down);
    QCOMPARE(focus(), code);

    key(Qt::Key_End); // nothing unsaved: to the card-number box, emptied
    QCOMPARE(focus(), s.w->cardNumberBox());
    QCOMPARE(s.w->cardNumberBox()->text(), QString());
    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().title, QString("No stock to add"));
    // Escape leaves the card-number box for the code cell and puts the caption "End" back, undoing
    // the emptying that the End key did on the way in.
    key(Qt::Key_Escape);
    QCOMPARE(focus(), code);
    QCOMPARE(s.w->cardNumberBox()->text(), QString("End"));

    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Sorry ! Can't delete an empty row !"));
    QCOMPARE(dialogs.last().title, QString("Empty Row"));

    // F12 on an empty card asks nothing; Close closes at once.
    const int before = int(dialogs.shown().size());
    key(Qt::Key_F12);
    QCOMPARE(dialogs.shown().size(), before);
    QCOMPARE(focus(), s.w->supplierBox());
    QCOMPARE(s.label(C::saved), s.w->profile().savedCaption);
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::close), Qt::LeftButton);
    QVERIFY(!s.w->isVisible());
    QCOMPARE(dialogs.shown().size(), before);
}

// The refusal of the End key is worded by layout: Short has no leading space, a small "refresh"
// and another title. The strings are compared exactly, so the leading space in the other two rows
// is part of the expectation.
void TstPurchaseEntry::cardKeysWithUnsavedLines_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("endText");
    QTest::addColumn<QString>("endTitle");
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << " Save or Refresh the stock please" << "Refresh";
    QTest::newRow("Short") << PurchaseLayout::Short << "Save or refresh the stock please" << "Not Saved";
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry << " Save or Refresh the stock please" << "Refresh";
}

void TstPurchaseEntry::cardKeysWithUnsavedLines()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, endText);
    QFETCH(QString, endTitle);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    // Fills rows 0 and 1 with the codes C0 and C1 and leaves the focus in the code cell of row 2,
    // the entry row. The refusals below must leave the focus there.
    s.addLines(2);
    QCOMPARE(focus(), s.box(C::code, 2));

    key(Qt::Key_End);
    QCOMPARE(dialogs.last().text, endText);
    QCOMPARE(dialogs.last().title, endTitle);
    QCOMPARE(focus(), s.box(C::code, 2));
    key(Qt::Key_Home);
    QCOMPARE(dialogs.last().text, QString("Fisrt save the Stock Card, please"));
    QCOMPARE(dialogs.last().title, QString("Stock NOT saved!"));

    // F9 on a line asks first; the default No keeps the line.
    key(Qt::Key_Up);
    QCOMPARE(focus(), s.box(C::code, 1));
    QCOMPARE(s.w->window().curRow(), 1);
    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Do you want to delete this row?"));
    QCOMPARE(dialogs.last().title, QString("Deletion"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(s.w->card().itemCount(), 2);

    // Empties the record so that the list compared below holds nothing but the dialogs F4 brings
    // up.
    dialogs.clear();
    key(Qt::Key_F4); // the questions' default is Yes
    // No supplier typed: refused, and a card that was not saved is not printed.
    QCOMPARE(texts(dialogs.shown()),
             QStringList({"Save,Print: Do you want to save and print these records?",
                          "Save: Do you want to save this purchase card?",
                          "Supplier: Enter a valid supplier, please."}));
    QVERIFY(dialogs.shown().first().defaultYes);
    // The refused save sends the focus to the box that has to be filled. cardSaved stays false,
    // which is also what keeps the print step from following.
    QCOMPARE(focus(), s.w->supplierBox());
    QVERIFY(!s.w->card().cardSaved);

    // The card-number box refuses to reopen while lines are there.
    s.w->focusBox(s.w->cardNumberBox());
    type("12");
    enter();
    QCOMPARE(dialogs.last().text, QString("Refresh or Save ( If Not saved ) the stock please"));
    // The focus returns to the cursor's own row. That is row 1, not the entry row 2, because the
    // Up key before F9 moved the cursor there and nothing since has moved it.
    QCOMPARE(focus(), s.box(C::code, 1));

    // F12: "NOT Saved!" with Yes the default; No keeps the card.
    dialogs.clear();
    // An answer queued here serves one question, and a question without one gets its own default.
    // That is why a further No is queued before Close, while the last F12 below needs none to be
    // answered Yes.
    dialogs.answer(false);
    key(Qt::Key_F12);
    QCOMPARE(dialogs.last().text, QString("This List is NOT saved!. Do You want to Refresh?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved!"));
    QVERIFY(dialogs.last().defaultYes);
    QCOMPARE(s.w->card().itemCount(), 2);
    QCOMPARE(s.box(C::code, 0)->text(), QString("C0"));

    // Close asks too, Yes the default; No keeps the screen.
    dialogs.answer(false);
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::close), Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QString("The list is not saved. Do you want to exit?"));
    QCOMPARE(dialogs.last().title, QString("NOT Saved"));
    QVERIFY(dialogs.last().defaultYes);
    QVERIFY(s.w->isVisible());

    // F12 with the default answer empties the card.
    s.w->focusCursor(Cell::Code);
    key(Qt::Key_F12);
    QCOMPARE(s.w->card().itemCount(), 0);
    QCOMPARE(s.box(C::code, 0)->text(), QString());
    // An emptied card is back to its opening state: row 0 is the entry row and row 1 is locked
    // again, although it held a line a moment ago.
    QVERIFY(s.box(C::code, 1)->isReadOnly());
    QCOMPARE(s.label(C::items), QString("Items : 0"));
    QCOMPARE(s.label(C::grandTotal), QString("0.00"));
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 1"));
    QCOMPARE(s.label(C::saved), s.w->profile().savedCaption);
    QVERIFY(!s.w->saveButton()->isEnabled());
    QCOMPARE(focus(), s.w->supplierBox());
}

// Runs the same keys and buttons before and after the card counts as saved. The flag is set by
// hand instead of going through a save, so these checks depend on cardSaved alone and not on rows
// in the tables.
void TstPurchaseEntry::savedCardKeys()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.addLines(1);
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::saleInvoice), Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QString("save the card first and then try to sale"));
    QCOMPARE(dialogs.last().title, QString("Not Saved"));
    s.w->focusBox(s.w->paymentsBox());
    enter();
    QCOMPARE(dialogs.last().text, QString("First Save the card Please"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
    // Enter in the payments box of an unsaved card warns and hands the focus back to the entry
    // row, which is row 1 after one line.
    QCOMPARE(focus(), s.box(C::code, 1));

    s.w->card().cardSaved = true;
    s.w->focusCursor(Cell::Code);
    type("A1");
    enter();
    QCOMPARE(dialogs.last().text, QString("This stock is saved. Refresh the list with F12"));
    QCOMPARE(dialogs.last().title, QString("Refresh It!"));
    // Up leads from the entry row to the stored line in row 0. On the empty entry row F9 would not
    // be about a stored line at all.
    key(Qt::Key_Up);
    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Cant not make changes to a saved Stock"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    key(Qt::Key_Home); // on to the payments box, emptied
    QCOMPARE(focus(), s.w->paymentsBox());
    QCOMPARE(s.w->paymentsBox()->text(), QString());
    type("500");
    enter(); // no supplier in the box: refused, nothing paid
    QCOMPARE(dialogs.last().text, QString("There is no Supplier code present in Supplier Code Box. Fill it, please"));
    QCOMPARE(dialogs.last().title, QString("No Supplier code"));
    QCOMPARE(focus(), s.w->supplierBox());
    // A refused payment must leave the card open for another try: paySaved stays false and
    // CashPaid stays empty.
    QVERIFY(!s.w->card().paySaved);
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM CashPaid").toInt(), 0);
    const int shownBefore = dialogs.shown().size();
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::saleInvoice), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), shownBefore); // handed over without a word
    QVERIFY(s.w->card().sentToSale);
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM LastInv WHERE CompN = ?", {SaleHandOver::tagOf(Workstation::tag())})
                 .toInt(),
             1);

    // Two clicks on the title hide and show the discount values.
    const QColor back = s.box(C::disc, 10)->palette().color(QPalette::Base);
    QTest::mouseClick(s.w->titleLabel(), Qt::LeftButton);
    QCOMPARE(s.box(C::disc, 3)->palette().color(QPalette::Text), back);
    QTest::mouseClick(s.w->titleLabel(), Qt::LeftButton);
    QCOMPARE(s.box(C::disc, 3)->palette().color(QPalette::Text), QColor(Qt::white));

    // A saved card: F12 and Close ask nothing.
    dialogs.clear();
    s.w->focusCursor(Cell::Code);
    key(Qt::Key_F12);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(s.w->card().itemCount(), 0);
}

// Follows a save from F5 down to the tables, then prints the saved card with F4, then saves a
// second card from the button with a payment to follow. The supplier is put into the box first
// because a save without one is refused.
void TstPurchaseEntry::savingFromTheKeys()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.w->supplierBox()->setText("7");
    s.w->supplierLabel()->setText("Khan Traders ( Mall Road )");
    s.w->setPanel(7, "1234");
    s.addLines(2);
    // A pending row of this workstation, present so that the check after the save can show that
    // saving clears ChngStock.
    s.t.db().exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES (?, 0, 'C0')", {Workstation::tag()});

    key(Qt::Key_F5); // Yes, Yes, then No to the payments
    QCOMPARE(texts(dialogs.shown()), QStringList({"Save: Do you want to save these records?",
                                                  "Save: Do you want to save this purchase card?",
                                                  "Payments?: Do you want to Use Payment Section?"}));
    QVERIFY(s.w->card().cardSaved);
    // The card keeps the number it was saved under. The label stays at 1 and does not move on to
    // the next free number, and both lines are found in StCard under CRD 1.
    QCOMPARE(s.label(C::cardNumber), QString("Card # : 1"));
    QCOMPARE(s.label(C::saved), QString("SAVED"));
    QCOMPARE(s.w->supplierBox()->text(), QString("7"));
    QCOMPARE(focus(), s.box(C::code, 2));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM StCard WHERE CRD = 1 AND Party = 7").toInt(), 2);
    // The day row takes the balance the ledger gives after the save.
    QCOMPARE(s.t.db().scalar("SELECT Amount FROM PartyNet WHERE Accno = 7").toDouble(),
             s.t.db().scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble());
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM ChngStock").toInt(), 0);

    // F4 on the saved card: the save refuses, the stored card prints.
    dialogs.clear();
    key(Qt::Key_F4);
    QCOMPARE(texts(dialogs.shown()),
             QStringList({"Save,Print: Do you want to save and print these records?",
                          "Save: Do you want to save this purchase card?",
                          "Already Saved: This stock is already saved. Can not save again.\nReffesh it with F12",
                          "Print: Printing of purchase cards is not set up yet. Nothing was printed."}));

    // Yes to the payments: the box is emptied for the amount paid.
    PurchaseScreen t(PurchaseLayout::Detailed);
    t.w->supplierBox()->setText("8");
    t.addLines(1);
    dialogs.clear();
    // The button asks two questions where F5 asks three. The second queued Yes replaces the
    // payments question's default of No, so the focus ends in the emptied payments box and not in
    // the code cell.
    dialogs.answer(true);
    dialogs.answer(true);
    QTest::mouseClick(t.w->saveButton(), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 2);
    QVERIFY(t.w->card().cardSaved);
    QCOMPARE(t.w->paymentsBox()->text(), QString());
    QCOMPARE(focus(), t.w->paymentsBox());
}

// The payments box of a saved card takes an amount only: letters are
// dropped, digits beyond what the books hold are refused with their message
// and store nothing; Enter records what the box shows.
void TstPurchaseEntry::paymentsTakeOnlyAnAmount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // One entry for each refused keystroke, since the test compares the complete list of dialogs.
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<double>("paid");
    const QString large = QStringLiteral("Too Large: %1 is too large. The books hold at most 12 digits before the "
                                         "point (999,999,999,999.99).");
    QTest::newRow("letters") << "abc2000" << "2000" << QStringList() << 2000.0;
    // Fourteen nines are typed. The first twelve are accepted; the thirteenth and the fourteenth
    // are each refused, and each time the text tried is the twelve shown plus one more. The same
    // message with thirteen nines therefore appears twice, and twelve remain to be paid.
    QTest::newRow("a huge number") << "99999999999999" << "999999999999"
                                   << QStringList({large.arg("9999999999999"), large.arg("9999999999999")})
                                   << 999999999999.0;
    // "2.50" is accepted and the final 5 is refused, so the box keeps 2.50 and Enter records 2.5.
    // Nothing is rounded up to 2.51.
    QTest::newRow("a third decimal")
        << "2.505" << "2.50"
        << QStringList({"Too Large: 2.505 has more decimals than the books hold: an amount is kept to the cent "
                        "(2 decimals)."})
        << 2.5;
    // Enter on an empty box still completes the payment step: paySaved becomes true, the ledger
    // row has a credit of 0 and the debit equals the full CurrAmt.
    QTest::newRow("empty: nothing paid") << "" << "" << QStringList() << 0.0;
}

// Needs a really saved card, because the ledger row read at the end comes from the save. The two
// queued answers confirm the save and choose the payment section, which leaves the focus in the
// payments box, ready for the typing.
void TstPurchaseEntry::paymentsTakeOnlyAnAmount()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, said);
    QFETCH(double, paid);
    ScriptedDialogs dialogs;
    PurchaseScreen t(PurchaseLayout::Detailed);
    t.w->supplierBox()->setText("8");
    t.addLines(1);
    dialogs.answer(true);
    dialogs.answer(true);
    QTest::mouseClick(t.w->saveButton(), Qt::LeftButton);
    QVERIFY(t.w->card().cardSaved);
    QCOMPARE(focus(), t.w->paymentsBox());
    const Database &db = t.t.db();
    // Taken after the save and before the first keystroke, so any difference found later can come
    // only from the typing.
    const QString before = snapshot(db);

    dialogs.clear();
    type(typed);
    QCOMPARE(t.w->paymentsBox()->text(), shown);
    QCOMPARE(texts(dialogs.shown()), said);
    QCOMPARE(snapshot(db), before); // typing stores nothing

    dialogs.clear();
    enter();
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(t.w->card().paySaved);
    QCOMPARE(db.scalar("SELECT Amount FROM CashPaid WHERE Cardno = 1").toDouble(), paid);
    // The card's ledger row: the amount paid credited, the rest owed.
    const Rows rows = db.rows("SELECT CurrAmt, Credit, Debit FROM PartyDet WHERE NBR = 1 AND AccNo = 8");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(1).toDouble(), paid);
    QCOMPARE(rows.first().value(2).toDouble(), rows.first().value(0).toDouble() - paid);
}

void TstPurchaseEntry::arrowsScrollThirtyLines()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Short);
    s.addLines(30);
    QCOMPARE(s.box(C::code, 0)->text(), QString("C19"));
    QCOMPARE(s.box(C::code, 11)->text(), QString()); // the entry row at the bottom
    QCOMPARE(s.w->window().listState(), 3);
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_Up);
    QCOMPARE(focus(), s.box(C::code, 0));
    QCOMPARE(s.box(C::code, 0)->text(), QString("C18"));
    QCOMPARE(s.box(C::code, 11)->text(), QString("C29"));
    QCOMPARE(s.w->window().listState(), 4);
    QCOMPARE(s.box(C::name, 0)->palette().color(QPalette::Base), QColor(128, 255, 128)); // the line under the cursor
    // A click on another row puts the focus into the cursor's row.
    QTest::mouseClick(s.box(C::qty, 5), Qt::LeftButton);
    // The clicked column is kept and only the row is corrected: a click on the quantity in row 5
    // ends in the quantity of row 0.
    QCOMPARE(focus(), s.box(C::qty, 0));
    for (int i = 0; i < 12; ++i)
        key(Qt::Key_Down);
    QCOMPARE(s.w->window().curRow(), 30);
    QCOMPARE(s.w->window().listState(), 3);
    QCOMPARE(s.box(C::code, 10)->text(), QString("C29"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstPurchaseEntry::clockWarningOnActivation()
{
    ScriptedDialogs dialogs;
    // The clock is set before the screen is built because the warning comes as the screen is
    // shown. This replaces the date from init(), and cleanup() resets it.
    Clock::setFixed(QDateTime(QDate(2020, 12, 31), QTime(9, 0)));
    PurchaseScreen s(PurchaseLayout::BatchExpiry);
    QVERIFY(!dialogs.shown().isEmpty());
    QCOMPARE(dialogs.last().text, QString("Please Correct the Date and time"));
    QCOMPARE(dialogs.last().title, QString("Date Time"));
    QVERIFY(s.w->isVisible()); // the screen stays usable
}

void TstPurchaseEntry::restoreNeedsThisWorkstationsRowsInBatchExpiry()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::BatchExpiry, false);
    // A row with another workstation's tag must not enable the restore. Only the second insert,
    // under this workstation's own tag, does.
    s.t.db().exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ elsewhere ]', 0, 'A1')");
    s.show();
    QVERIFY(!s.w->restoreButton()->isEnabled());
    s.t.db().exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES (?, 0, 'A1')", {Workstation::tag()});
    s.show();
    QVERIFY(s.w->restoreButton()->isEnabled());
    // Within a second of the first line Save and Print are on and the
    // restore off.
    s.w->saveButton()->setEnabled(false);
    s.addLines(1);
    QTRY_VERIFY(s.w->saveButton()->isEnabled());
    QVERIFY(s.w->printButton()->isEnabled());
    QVERIFY(!s.w->restoreButton()->isEnabled());
    // The other layouts leave it enabled.
    Settings::live().options.purchaseLayout = PurchaseLayout::Detailed;
    // The table is emptied so that the enabled button can be explained only by the layout, not by
    // rows left from the steps above.
    s.t.db().exec("DELETE FROM ChngStock");
    s.show();
    QVERIFY(s.w->restoreButton()->isEnabled());
}

CNORDA_TEST_MAIN(TstPurchaseEntry)
#include "tst_purchaseentry.moc"
