// Line entry on the purchase entry screen: a line typed box by box and
// committed, the keys of the sale price box and the expiry picker, the
// deletion of a line in each list state, undo and the item panels.

#include "PurchaseScreenFixture.h"

#include "core/Numbers.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseLineFlow.h"
#include "purchase/PurchaseRowGrid.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

// Drives the purchase entry screen with simulated keys and checks what then stands in the boxes,
// the labels, the row window and the PurchaseCard behind them. Tests that need existing lines seed
// the card through addLines(); the others type into the entry row or fill its boxes directly and
// commit with Enter. ScriptedDialogs stands in for the user, so an answer is queued before the key
// that raises the question, and the recorded texts are compared afterwards. Global options and the
// clock are set in init() and put back in cleanup(). The metatype declaration lets the data-driven
// tests carry the layout as a column.
Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// Lines C0, C1, ... with the net (row + 1) x 10 and the advance tax row + 1
// cents, the cursor on the entry row.
void addLines(PurchaseScreen &s, int n)
{
    s.addLines(n);
    PurchaseCard &card = s.w->card();
    for (int r = 0; r < n; ++r) {
        card.setCell(r, CardCol::Net, Numbers::fmt2((r + 1) * 10));
        // Dividing by 100.0 keeps the cents: row 2 gets 3 / 100.0 = 0.03, where an integer
        // division would give 0 for lists this short.
        card.setCell(r, CardCol::AdvTax, Numbers::fmt2((r + 1) / 100.0));
    }
    // The cells were written straight into the card, so the totals are computed again and the
    // boxes redrawn before a test reads either.
    card.recomputeTotals();
    s.w->redrawRows();
}

// Both conditions must hold: a box that is read-only but can still take the focus does not count
// as locked.
bool locked(QLineEdit *b)
{
    return b->isReadOnly() && b->focusPolicy() == Qt::NoFocus;
}

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, and repeats a test for the rows
// of the slot with the same name plus _data. The screen and the dialogs are locals of each test,
// so what could leak from one test to the next is the global options and the clock.
class TstPurchaseLines : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typeAndCommitALine();
    void costQuestionNoKeepsTheLine();
    void newCardTakesItsOwnTaxStatus();
    void saleDiscountKeyAndOneDecimalPoint();
    void batchExpiryPicker();
    void twelfthLineScrolls();
    void deleteByListState_data();
    void deleteByListState();
    void deleteTheOnlyLine();
    void deletionRefusedOrDeclined_data();
    void deletionRefusedOrDeclined();
    void undoAfterALookup();
    void itemPanels();

private:
    Options m_saved;
};

void TstPurchaseLines::init()
{
    // The copy has to be taken before the first change below, or cleanup() would restore the test
    // values.
    m_saved = Settings::live().options;
    Settings::live().options.allowBonus = true;
    Settings::live().options.itemNameStyle = Options::ItemNameStyle::InitialCapital;
    Settings::live().options.advTaxOn = true;
    Settings::live().options.advRateFiler = 0.5;
    // A fixed today makes date defaults predictable: the expiry picker test expects 5 September
    // 2024, six months after this day.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstPurchaseLines::cleanup()
{
    // Qt Test calls this after a failed check too, so a test may change further options, as the
    // tax status test does with advRateNonFiler, without restoring them itself.
    Settings::live().options = m_saved;
    Clock::reset();
}

void TstPurchaseLines::typeAndCommitALine()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.w->findChild<QRadioButton *>(C::filer)->setChecked(true); // Filer
    // Panel 7 supplies the previous balance for the net balance checked at the end: 1235 + 986 =
    // 2221.
    s.w->setPanel(7, "1235");
    s.w->focusCursor(Cell::Code);
    type("NEW7");
    enter();                                    // a new item: on to the name
    QCOMPARE(focus(), s.box(C::name, 0));
    type("cotton BUDS");
    enter();
    QCOMPARE(s.box(C::name, 0)->text(), QString("Cotton buds"));
    enter();                                    // an empty batch: two blanks
    QCOMPARE(focus(), s.box(C::company, 0));
    type("1");
    enter();
    QCOMPARE(focus(), s.box(C::retail, 0));
    type("150");
    enter();
    type("10");
    enter();                                    // the company discount gives the TP
    QCOMPARE(s.box(C::cpDis, 0)->text(), QString("10.00"));
    // Retail 150 less 10 % is 135.00. The focus rests on this computed TP, and the next number
    // typed replaces it.
    QCOMPARE(s.box(C::tp, 0)->text(), QString("135.00"));
    QCOMPARE(focus(), s.box(C::tp, 0));
    type("100");
    enter();
    type("10");
    enter();
    type("2");
    enter();
    QCOMPARE(focus(), s.box(C::stax, 0));
    type("3");
    enter();
    type("5");
    enter();                                    // a new item is proposed at its TP
    QCOMPARE(s.box(C::salePrice, 0)->text(), QString("100"));
    QCOMPARE(s.w->grid()->findChild<QLabel *>(C::headingName(C::salePrice))->text(), QString("S.Price"));
    type("200");
    enter();
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));

    const PurchaseCard &card = s.w->card();
    QCOMPARE(card.itemCount(), 1);
    // The stored columns are not in typing order: the net comes before the bonus of 2, and retail,
    // company, batch and stax close the slice. The net fits 10 x 100 less 5 % plus 3 % on the 12
    // units with bonus: 1000 - 50 + 36 = 986.
    QCOMPARE(card.row(0).mid(0, 14),
             QStringList({"0", "NEW7", "Cotton buds", "100.00", "10", "5.00", "986.00", "2", "200.00", "10.00",
                          "150.00", "1", "  ", "3.00"}));
    QCOMPARE(card.cell(0, CardCol::AdvTax), QString("0.00")); // a new item bears no advance tax
    QCOMPARE(s.box(C::net, 0)->text(), QString("986.00"));
    QCOMPARE(s.label(C::total), QString("986.00"));
    QCOMPARE(s.label(C::grandTotal), QString("986.00"));
    QCOMPARE(s.label(C::netBalance), QString("2221"));
    QCOMPARE(s.label(C::items), QString("Items : 1"));
    QCOMPARE(s.label(C::saved), QString("NOT SAVED"));
    QVERIFY(!s.w->taxStatusFrame()->isEnabled());
    QVERIFY(!s.w->restoreButton()->isEnabled());
    QCOMPARE(focus(), s.box(C::code, 1));
    QVERIFY(!locked(s.box(C::code, 1)));
    QCOMPARE(s.w->window().curRow(), 1);
}

// Declining the cost question leaves the line uncommitted: the card stays empty, the tax status
// stays open, and the cursor returns to the sale price with its text selected, so the next key
// replaces the 50.
void TstPurchaseLines::costQuestionNoKeepsTheLine()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.w->focusCursor(Cell::Code);
    type("A2");
    enter();
    s.box(C::qty, 0)->setText("10");
    s.box(C::stax, 0)->setText("0");
    s.box(C::disc, 0)->setText("0");
    s.w->focusCursor(Cell::SalePrice);
    type("50");
    // Queued before Enter, because the question is asked and answered within that key press.
    dialogs.answer(false);
    enter();
    QCOMPARE(dialogs.last().title, QString("Lesser STP"));
    QCOMPARE(dialogs.last().text,
             QString("Sale TP should not be less than Cost Price. Correct it Please\nAverage Cost Price = 50"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(s.w->card().itemCount(), 0);
    QCOMPARE(focus(), s.box(C::salePrice, 0));
    QCOMPARE(s.box(C::salePrice, 0)->selectedText(), QString("50"));
    QVERIFY(s.w->taxStatusFrame()->isEnabled());
}

// A line of A1 (advance tax applies) typed and committed on the entry row.
void commitA1(PurchaseScreen &s)
{
    s.w->focusCursor(Cell::Code);
    type("A1");
    enter();
    s.box(C::qty, 0)->setText("10");
    s.box(C::stax, 0)->setText("0");
    s.box(C::disc, 0)->setText("0");
    s.w->focusCursor(Cell::SalePrice);
    // The TP is left as the lookup filled it. 150 lies above the average cost of A1, 95.50 in the
    // lookup tests, so no cost question interrupts the commit.
    type("150");
    enter();
}

// A committed line locks the status of this supplier's card; the next card
// (F12) takes the next supplier's own, and is saved with it.
void TstPurchaseLines::newCardTakesItsOwnTaxStatus()
{
    // Set before the screen is built and different from the filer rate of 0.5, so a rate carried
    // over from the first card would show in the tax amount.
    Settings::live().options.advRateNonFiler = 1;
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.w->findChild<QRadioButton *>(C::filer)->setChecked(true); // Filer
    commitA1(s);
    QCOMPARE(s.w->card().itemCount(), 1);
    QVERIFY(!s.w->taxStatusFrame()->isEnabled());
    dialogs.answer(true);           // "This List is NOT saved!. Do You want to Refresh?"
    key(Qt::Key_F12);
    QCOMPARE(s.w->card().itemCount(), 0);
    QVERIFY(s.w->taxStatusFrame()->isEnabled());

    s.w->findChild<QRadioButton *>(C::nonFiler)->setChecked(true); // Non Filer
    s.w->supplierBox()->setText("8");
    commitA1(s);
    QVERIFY2(s.w->card().itemCount() == 1, qPrintable(dialogs.last().text));
    // The net depends on the TP that the lookup supplies, so it is read back instead of being
    // written here. It must be positive, because with a net of 0 the tax check below would pass at
    // any rate.
    const double net = Numbers::toDouble(s.w->card().cell(0, CardCol::Net));
    QVERIFY(net > 0);
    QCOMPARE(s.w->card().cell(0, CardCol::AdvTax), Numbers::fmt2(net / 100));
    dialogs.answer(true);           // save
    dialogs.answer(false);          // no payment now
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    const Database &db = s.t.db();
    // For a card entered as Non Filer the saved row holds 1 in Filer, together with the rate of 1
    // % that was applied.
    QCOMPARE(db.rows("SELECT AppAdvt, Filer, AdvTRate FROM PurchM"), Rows({{1, 1, 1.0}}));
    QCOMPARE(db.scalar("SELECT AdvTx FROM StCard").toDouble(), Numbers::roundHalfAway(net / 100, 2));
}

void TstPurchaseLines::saleDiscountKeyAndOneDecimalPoint()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.box(C::retail, 0)->setText("250.00");
    s.w->focusCursor(Cell::SalePrice);
    type("10-");
    QCOMPARE(s.box(C::salePrice, 0)->text(), QString("225.00"));
    QCOMPARE(s.box(C::salePrice, 0)->selectedText(), QString("225.00"));

    // One decimal point per visit, also after it was deleted.
    s.w->focusCursor(Cell::TP);
    // The second point is dropped while the digit after it is taken, which leaves 1.55. Three
    // Backspaces reduce that to 1, and the point of ".2" is still refused, so the text becomes 12.
    type("1.5.5");
    QCOMPARE(s.box(C::tp, 0)->text(), QString("1.55"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    key(Qt::Key_Backspace);
    type(".2");
    QCOMPARE(s.box(C::tp, 0)->text(), QString("12"));
    // Going to Qty and back starts a new visit to the TP cell, so a point is accepted again and 12
    // becomes 12.2.
    s.w->focusCursor(Cell::Qty);
    s.w->focusCursor(Cell::TP, false);
    // Events queued by the focus change run first; end(false) then drops any selection and puts
    // the cursor behind the 12, so the typing appends instead of replacing.
    QCoreApplication::processEvents();
    s.box(C::tp, 0)->end(false);
    type(".2");
    QCOMPARE(s.box(C::tp, 0)->text(), QString("12.2"));
    QVERIFY(dialogs.shown().isEmpty());
}

// In this layout Enter on the discount opens the expiry picker, and Enter in the picker commits
// the line.
void TstPurchaseLines::batchExpiryPicker()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::BatchExpiry);
    s.w->focusCursor(Cell::Code);
    type("A3");
    enter();
    s.box(C::qty, 0)->setText("4");
    s.w->focusCursor(Cell::Disc);
    enter();
    QDateEdit *picker = s.w->expiryPicker();
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->date(), QDate(2024, 9, 5));
    QCOMPARE(focus(), picker);
    picker->setDate(QDate(2027, 6, 14));
    enter();
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(!picker->isVisible());
    QCOMPARE(s.w->card().itemCount(), 1);
    // The sale price column holds the expiry here, as month and year, so the 14th is not kept in
    // it.
    QCOMPARE(s.w->card().cell(0, CardCol::SalePrice), QString("Jun-2027"));
    QCOMPARE(s.w->card().cell(0, CardCol::Batch), QString("0")); // the blank batch
    QCOMPARE(s.label(C::saved), QString("NOT SAVED"));
    QVERIFY(s.w->taxStatusFrame()->isEnabled()); // the tax status stays open here
    QCOMPARE(focus(), s.box(C::code, 1));
}

// The window has boxes 0 to 11. Eleven lines put the entry row in the last one, so a commit there
// moves the window down by one: C0 leaves at the top, A3 stands in box 10 and the blank row 12
// takes box 11.
void TstPurchaseLines::twelfthLineScrolls()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Short);
    addLines(s, 11);
    QCOMPARE(s.w->window().curBox(), 11);
    s.box(C::code, 11)->setText("A3");
    s.box(C::name, 11)->setText("Apple Pie");
    s.box(C::company, 11)->setText("1");
    s.box(C::tp, 11)->setText("20");
    s.box(C::qty, 11)->setText("3");
    s.w->focusCursor(Cell::SalePrice);
    type("24");
    enter();
    QCOMPARE(s.w->card().itemCount(), 12);
    QCOMPARE(s.box(C::code, 0)->text(), QString("C1"));
    QCOMPARE(s.box(C::code, 10)->text(), QString("A3"));
    QCOMPARE(s.box(C::code, 11)->text(), QString());
    QCOMPARE(focus(), s.box(C::code, 11));
    QCOMPARE(s.w->window().curRow(), 12);
    QCOMPARE(s.label(C::total), QString("720.00")); // 10 + ... + 110 + 60
    // The wording depends on the layout: mixed case here, capitals in the Detailed and Batch
    // Expiry tests.
    QCOMPARE(s.label(C::saved), QString("Not Saved"));
}

// The cursor starts on the entry row, whose index equals the number of lines, so the deleted row
// is lines - ups: 5 - 3 = 2, 30 - 5 = 25, 30 - 25 = 5 and 20 - 1 = 19.
void TstPurchaseLines::deleteByListState_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("ups");        // Up keys from the entry row
    QTest::addColumn<int>("stateBefore");
    QTest::addColumn<int>("curRow");     // after
    QTest::addColumn<int>("curBox");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("topCode"); // visible row 0 after
    QTest::addColumn<QString>("cursorCode");
    // The whole list fits the window, so the top stays at row 0 and the cursor keeps its row,
    // which now holds the line that came up from below.
    QTest::newRow("five lines, row 2") << PurchaseLayout::Detailed << 5 << 3 << 2 << 2 << 2 << 2 << "C0" << "C3";
    // At the end of a long list the new entry row 29 takes the last box, which puts row 18 at the
    // top. The cursor in box 6 is then on row 18 + 6 = 24, the line above the deleted one.
    QTest::newRow("thirty lines, row 25") << PurchaseLayout::Short << 30 << 5 << 3 << 24 << 6 << 3 << "C18"
                                          << "C24";
    // The Up keys have scrolled until row 5 is the top one. The window stays there, so the box of
    // the deleted line shows C6.
    QTest::newRow("thirty lines, scrolled up to row 5")
        << PurchaseLayout::BatchExpiry << 30 << 25 << 4 << 5 << 0 << 4 << "C6" << "C6";
    // Nothing can move up from below the last line, so the cursor goes to the new last line: row
    // 18 in box 10, with row 8 at the top.
    QTest::newRow("twenty lines, the last one") << PurchaseLayout::Detailed << 20 << 1 << 3 << 18 << 10 << 3 << "C8"
                                                << "C18";
}

void TstPurchaseLines::deleteByListState()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(int, lines);
    QFETCH(int, ups);
    QFETCH(int, stateBefore);
    QFETCH(int, curRow);
    QFETCH(int, curBox);
    QFETCH(int, state);
    QFETCH(QString, topCode);
    QFETCH(QString, cursorCode);

    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    addLines(s, lines);
    for (int i = 0; i < ups; ++i)
        key(Qt::Key_Up);
    QCOMPARE(s.w->window().listState(), stateBefore);
    // Read before F9, because the deletion can move the cursor and the later checks need the row
    // that was removed.
    const int removed = s.w->window().curRow();
    dialogs.answer(true);
    key(Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Do you want to delete this row?"));

    const PurchaseCard &card = s.w->card();
    QCOMPARE(card.itemCount(), lines - 1);
    // The lines below the removed one moved up; the old last row is blank.
    QCOMPARE(card.cell(removed, CardCol::Code), removed + 1 < lines ? QString("C%1").arg(removed + 1) : QString());
    QCOMPARE(card.cell(removed - 1, CardCol::Code), QString("C%1").arg(removed - 1));
    QCOMPARE(card.row(lines - 1), QStringList(CardCol::Count));
    QCOMPARE(s.w->window().curRow(), curRow);
    QCOMPARE(s.w->window().curBox(), curBox);
    QCOMPARE(s.w->window().listState(), state);
    QCOMPARE(s.box(C::code, 0)->text(), topCode);
    QCOMPARE(s.box(C::code, curBox)->text(), cursorCode);
    QCOMPARE(focus(), s.box(C::code, curBox));
    QCOMPARE(s.label(C::items), QString("Items: %1").arg(lines - 1));
    // Totals over the remaining lines: the nets 10, 20, ... less the removed one.
    const double total = 10.0 * lines * (lines + 1) / 2 - 10.0 * (removed + 1);
    // With five lines and row 2 removed, the net is 150 - 30 = 120.00 and the tax 0.15 - 0.03 =
    // 0.12, so the grand total reads 120.12.
    const double adv = 0.01 * lines * (lines + 1) / 2 - 0.01 * (removed + 1);
    QCOMPARE(s.label(C::total), Numbers::fmt2(total));
    QCOMPARE(s.label(C::advanceTax), Numbers::fmt2(adv));
    QCOMPARE(s.label(C::grandTotal), Numbers::fmt2(total + adv));
    // In a list shorter than the window the entry row moves up one box, so the lock has to follow:
    // box 4 opens and box 5 closes.
    if (lines == 5) {
        QCOMPARE(s.box(C::code, 4)->text(), QString()); // the new entry row
        QVERIFY(!locked(s.box(C::code, 4)));
        QVERIFY(locked(s.box(C::code, 5)));          // the old one is locked
        QVERIFY(locked(s.box(C::name, 5)));
    }
    if (lines == 20) {
        QCOMPARE(s.box(C::code, 11)->text(), QString()); // row 19, the entry row
        QCOMPARE(s.box(C::code, 10)->text(), QString("C18"));
    }
}

// An emptied list has a state of its own: list state 1 becomes 0, row 0 is the entry row again,
// and the totals read 0.00 instead of going blank.
void TstPurchaseLines::deleteTheOnlyLine()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    addLines(s, 1);
    key(Qt::Key_Up);
    QCOMPARE(s.w->window().listState(), 1);
    dialogs.answer(true);
    key(Qt::Key_F9);
    const PurchaseCard &card = s.w->card();
    QCOMPARE(card.itemCount(), 0);
    QCOMPARE(card.row(0), QStringList(CardCol::Count));
    QCOMPARE(s.w->window().listState(), 0);
    QCOMPARE(s.box(C::code, 0)->text(), QString());
    QCOMPARE(s.box(C::advTax, 0)->text(), QString());
    QCOMPARE(focus(), s.box(C::code, 0));
    QVERIFY(locked(s.box(C::code, 1)));
    QCOMPARE(s.label(C::items), QString("Items: 0"));
    QCOMPARE(s.label(C::total), QString("0.00"));
    QCOMPARE(s.label(C::advanceTax), QString("0.00"));
    QCOMPARE(s.label(C::grandTotal), QString("0.00"));
}

// The two lines give a TOTAL of 10 + 20 = 30 and an advance tax of 0.03. On a previous balance of
// 100 that makes 130 or 130.03.
void TstPurchaseLines::deletionRefusedOrDeclined_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("netBalanceAfterNo");
    // Net Balance is written again after No in the Short and Batch
    // Expiry layouts: the previous balance plus TOTAL, or plus G. TOTAL.
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << "0";
    QTest::newRow("Short") << PurchaseLayout::Short << "130";
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry << "130.03";
}

void TstPurchaseLines::deletionRefusedOrDeclined()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, netBalanceAfterNo);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    addLines(s, 2);
    s.w->setPanel(7, "100");
    s.w->lines().showTotals();
    // A marker, written after showTotals() so that it stands when F9 is pressed: a label that
    // still reads 0 shows that declining left it alone.
    s.w->netBalanceLabel()->setText("0");

    key(Qt::Key_F9); // the entry row
    QCOMPARE(dialogs.last().title + ": " + dialogs.last().text,
             QString("Empty Row: Sorry ! Can't delete an empty row !"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);

    key(Qt::Key_Up);
    key(Qt::Key_F9); // No, the default
    QCOMPARE(dialogs.last().title, QString("Deletion"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(s.w->card().itemCount(), 2);
    QCOMPARE(s.box(C::code, 1)->text(), QString("C1"));
    QCOMPARE(s.label(C::netBalance), netBalanceAfterNo);

    // The flag is set directly, without running a save. As the dialog record is cleared too, a
    // count of 1 proves that the refusal replaces the deletion question.
    s.w->card().cardSaved = true;
    dialogs.clear();
    key(Qt::Key_F9);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title + ": " + dialogs.last().text,
             QString("No Changes: Cant not make changes to a saved Stock"));
    QCOMPARE(s.w->card().itemCount(), 2);
}

// A lookup changes the boxes of the row but not the line stored in the card, and that is why F10
// can bring back C0 with its net of 10.00.
void TstPurchaseLines::undoAfterALookup()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    addLines(s, 2);
    key(Qt::Key_Up);
    key(Qt::Key_Up);                      // line 0, C0
    s.box(C::code, 0)->setText("A1");
    enter();                              // the lookup fills the row
    QCOMPARE(s.box(C::name, 0)->text(), QString("Apple Juice"));
    QVERIFY(s.w->card().rowChanged);
    // Disabled by hand, so that the check after F10 can tell that undo opens the frame again.
    s.w->taxStatusFrame()->setEnabled(false);
    key(Qt::Key_F10);
    QCOMPARE(s.box(C::code, 0)->text(), QString("C0"));
    QCOMPARE(s.box(C::name, 0)->text(), QString("Line 0"));
    QCOMPARE(s.box(C::net, 0)->text(), QString("10.00"));
    QCOMPARE(focus(), s.box(C::code, 0));
    QVERIFY(!s.w->card().rowChanged);
    QVERIFY(s.w->taxStatusFrame()->isEnabled());

    // Down from a changed row puts the stored line back before moving.
    s.box(C::code, 0)->setText("A1");
    enter();
    QCOMPARE(s.box(C::name, 0)->text(), QString("Apple Juice"));
    // Down keeps the column: from Qty in row 0 the cursor lands on Qty in row 1.
    s.w->focusCursor(Cell::Qty);
    key(Qt::Key_Down);
    QCOMPARE(s.box(C::code, 0)->text(), QString("C0"));
    QCOMPARE(s.box(C::name, 0)->text(), QString("Line 0"));
    QCOMPARE(s.w->window().curRow(), 1);
    QCOMPARE(focus(), s.box(C::qty, 1));
    QCOMPARE(s.w->card().cell(0, CardCol::Code), QString("C0"));
}

void TstPurchaseLines::itemPanels()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    addLines(s, 2);
    PurchaseCard &card = s.w->card();
    card.setCell(0, CardCol::Code, "A1");
    // A1 comes with company 1 in the item lookup test, so seeing ABC Foods below shows that the
    // company panel follows the line's own cell and not the item's.
    card.setCell(0, CardCol::Company, "2");
    card.setCell(1, CardCol::Company, "");
    key(Qt::Key_Up);               // line 1: no such item, no company
    QCOMPARE(s.w->panel(5), QString());
    QCOMPARE(s.w->panel(4), QString(" "));
    key(Qt::Key_Up);               // line 0: A1 of company 2
    QCOMPARE(s.w->panel(5), QString("Qty: 7"));
    QCOMPARE(s.w->panel(4), QString("ABC Foods"));
    QVERIFY(dialogs.shown().isEmpty());
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below for the
// program to link.
CNORDA_TEST_MAIN(TstPurchaseLines)
#include "tst_purchaselines.moc"
