/*
 * Checks loading purchase cards into a sales invoice: marked cards replace the lines already
 * entered, and a refused load leaves the invoice alone. The first tests call CardLoading directly
 * on a model, where costs, profit and order can be compared exactly. The last two work the card
 * list in the window by mouse and keyboard. addCards supplies the same three cards throughout, and
 * init and cleanup set and restore the global options and the clock around each test.
 */
#include "InvoiceScreenFixture.h"

#include "invoice/CardListFrame.h"
#include "invoice/CardLoading.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoicePanels.h"
#include "invoice/PanelBar.h"
#include "support/ScriptedDialogs.h"

#include <QListWidget>
#include <QPushButton>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Cards 12 and 15 of supplier 7, card 13 of the "General" supplier without
// lines. Card 12's lines are stored out of Sno order.
void addCards(const Database &db)
{
    // Supplier 7 gets a name here. Card 13 below has supplier 0, which the list shows as
    // "General".
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (7, 'Karim Bros', '', 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (12, '2026-03-01', 7), (13, '2026-03-02', 0), "
            "(15, '2026-03-03', 7)");
    const char *sql = "INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, STP, Stax, Retail, Batch, "
                      "Exp_Date, AdvTx) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
    db.exec(sql, {15, 1, "B2", "Cheap Pen", 4, 0, 6, 0, 7, " ", QVariant(), 0});
    db.exec(sql, {12, 2, "B3", "Blue Pen", 3, 1, 6, 0, 7, "L2", QVariant(), 0});
    // The one line with sales tax, an expiry date and advance tax, so it shows whether these
    // fields are carried over.
    db.exec(sql, {12, 1, "A1", "Soap Bar", 10, 2, 50, 2, 60, "L1", "2027-05-01", 5.2});
}

// Stands for lines the user typed earlier. The codes T0, T1 and so on occur on no card, so a
// leftover would be recognised.
QList<InvoiceLine> typedLines(int n)
{
    QList<InvoiceLine> out;
    for (int i = 0; i < n; ++i) {
        InvoiceLine l;
        l.code = QStringLiteral("T%1").arg(i);
        l.name = l.code;
        l.qty = 1;
        l.price = 3;
        l.net = 3;
        out << l;
    }
    return out;
}

} // namespace

class TstCardLoad : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardLinesReplaceTypedLines();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void listEntriesHighestFirst();
    void loadCardOnTheWindow();
    void escapeClosesTheList();

private:
    // The options from before the test; init fills it and cleanup writes it back.
    Options m_options;
};

void TstCardLoad::init()
{
    // Has to come before the changes below, which go straight into the live options.
    m_options = Settings::live().options;
    Options &o = Settings::live().options;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = true;
    o.showDailyProfit = false;
    o.advTaxOn = false;
    Settings::live().shared.invWinCount = 0;
    Clock::setFixed(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
}

void TstCardLoad::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstCardLoad::cardLinesReplaceTypedLines()
{
    TestDb t;
    addCards(t.db());
    // Cost today to a tenth of a cent: the profit counts it to the cent.
    addItem(t.db(), {"A1", "Soap Bar", 0, 45, 60, 50, 47.996, 2, 100, 0, false, ""});
    addItem(t.db(), {"B3", "Blue Pen", 0, 5, 7, 6, 5, 0, 100, 0, false, ""});
    // B2 is no longer an item: its cost counts as 0.
    InvoiceModel m;
    m.setLines(typedLines(20));
    // Saved and locked are both set so that the checks at the end prove the load resets them.
    m.saved = true;
    m.locked = true;
    // The cards are given highest first, but the lines arrive in ascending card order.
    QCOMPARE(CardLoading::load(t.db(), m, {15, 12}), CardLoading::Outcome::Loaded);

    QCOMPARE(m.count(), 3);
    QStringList codes;
    for (const InvoiceLine &l : m.lines())
        codes << l.code;
    QCOMPARE(codes, (QStringList{"A1", "B3", "B2"}));
    const InvoiceLine &a = m.line(0);
    QCOMPARE(a.qty, 10.0);
    QCOMPARE(a.bonus, 2.0);
    QCOMPARE(a.price, 50.0);
    // Ten units at 50 plus 2 sales tax each: 10 x 52 = 520. The 2 bonus units add nothing.
    QCOMPARE(a.net, 520.0);
    QCOMPARE(a.disc, 0.0);
    QCOMPARE(a.profit, 20.0);
    QCOMPARE(a.stax, 2.0);
    QCOMPARE(a.retail, 60.0);
    QCOMPARE(a.batch, QString("L1"));
    QCOMPARE(a.expiry, QDate(2027, 5, 1));
    QCOMPARE(a.advTax, 5.2);
    QCOMPARE(m.line(1).profit, 3.0);   // (6 - 5) x 3, the bonus unit not charged
    // With a cost of 0 the profit is the whole 4 x 6 = 24.
    QCOMPARE(m.line(2).profit, 24.0);  // no item: the whole price
    QCOMPARE(m.total(), 520.0 + 18 + 24);
    QCOMPARE(m.advTax(), 5.2);
    // 20 + 3 + 24, the profits of the three lines.
    QCOMPARE(m.profit(), 47.0);
    // Unsaved, open for more lines, the cursor on the entry row.
    QVERIFY(!m.saved);
    QVERIFY(!m.locked);
    // Rows count from 0, so row 3 is the one after the three loaded lines.
    QCOMPARE(m.row(), 3);
    QVERIFY(m.loadedLines.isEmpty());
    // A quantity change keeps the card's advance tax in step.
    QVERIFY(m.changeQuantity(0, 5));
    // Half the quantity, half the tax: 5.2 x 5 / 10 = 2.6.
    QCOMPARE(m.line(0).advTax, 2.6);
}

// The outcome travels as an int, since a test data column needs a type known to Qt's meta-type
// system. A card without lines and a card that does not exist give the same outcome.
void TstCardLoad::refusalsChangeNothing_data()
{
    QTest::addColumn<QList<qint64>>("cards");
    QTest::addColumn<int>("outcome");
    QTest::newRow("none marked") << QList<qint64>{} << int(CardLoading::Outcome::NoneMarked);
    QTest::newRow("card without lines") << QList<qint64>{13} << int(CardLoading::Outcome::NoLines);
    QTest::newRow("no such card") << QList<qint64>{99} << int(CardLoading::Outcome::NoLines);
}

void TstCardLoad::refusalsChangeNothing()
{
    QFETCH(QList<qint64>, cards);
    QFETCH(int, outcome);
    TestDb t;
    addCards(t.db());
    InvoiceModel m;
    m.setLines(typedLines(20));
    // Marked as saved beforehand: a refused load that still touched the flag would turn the
    // invoice into an unsaved one.
    m.saved = true;
    QCOMPARE(int(CardLoading::load(t.db(), m, cards)), outcome);
    QCOMPARE(m.count(), 20);
    QCOMPARE(m.line(0).code, QString("T0"));
    QVERIFY(m.saved);
}

void TstCardLoad::listEntriesHighestFirst()
{
    TestDb t;
    addCards(t.db());
    const QStringList entries = CardLoading::cardEntries(t.db());
    // An entry is the card number, four spaces and the supplier's name.
    QCOMPARE(entries, (QStringList{"15    Karim Bros", "13    General", "12    Karim Bros"}));
    // The number is read back out of the entry text, so a change to the format of the entries must
    // keep cardOf working.
    QCOMPARE(CardLoading::cardOf(entries.first()), qint64(15));
}

void TstCardLoad::loadCardOnTheWindow()
{
    ScriptedDialogs dialogs;
    Screen s;
    // Added with the window already open; the list is filled at the click on the button, so the
    // cards still appear.
    addCards(s.t.db());
    s.box(InvoiceGridControls::code, 0)->setFocus();
    // One typed line, there to be replaced. It has the code of a card line, but its quantity is 2
    // where the card has 4.
    line("B2", "2", "0", "0");
    QCOMPARE(s.w->model().count(), 1);

    auto *frame = s.w->findChild<CardListFrame *>();
    QListWidget *list = frame->list();
    auto *loadButton = s.w->findChild<QPushButton *>(InvoiceEntryControls::loadCard);
    QTest::mouseClick(loadButton, Qt::LeftButton);
    // A second click with the list open must fill it afresh instead of adding the cards again.
    QTest::mouseClick(loadButton, Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QCOMPARE(list->count(), 3);  // not listed twice
    QCOMPARE(focus(), list);

    auto *ok = frame->findChild<QPushButton *>(InvoiceEntryControls::cardListOk);
    // With nothing marked, OK only gives the message; the list stays open for another try.
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QString("No Crad is selected"));
    QCOMPARE(dialogs.last().title, QString("Card No."));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Information);
    QVERIFY(frame->isVisible());

    // Marked from the keyboard: 15 and 12.
    list->setFocus();
    // The rows are 15, 13 and 12. Space marks the first, two steps down pass over 13, and Space
    // marks the last.
    key(Qt::Key_Space);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    QCOMPARE(list->item(2)->checkState(), Qt::Checked);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!frame->isVisible());
    // Emptied on closing, so no mark is left over for the next opening.
    QCOMPARE(list->count(), 0);
    QCOMPARE(s.box(InvoiceGridControls::code, 0)->text(), QString("A1"));
    QCOMPARE(s.box(InvoiceGridControls::total, 0)->text(), QString("520.00"));
    QCOMPARE(s.box(InvoiceGridControls::disc, 0)->text(), QString("0.00"));
    QCOMPARE(s.box(InvoiceGridControls::code, 1)->text(), QString("B3"));
    QCOMPARE(s.box(InvoiceGridControls::code, 2)->text(), QString("B2"));
    QCOMPARE(s.box(InvoiceGridControls::code, 3)->text(), QString());
    // 520 + 18 + 24 = 562; with the 5.20 advance tax the grand total is 567.20.
    QCOMPARE(s.label(InvoiceEntryControls::total), QString("562.00"));
    QCOMPARE(s.label(InvoiceEntryControls::advTax), QString("5.20"));
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("567.20"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Not Saved"));
    QCOMPARE(s.w->countBar()->text(CountBarPanel::Items), QString("Items : 4 / 4"));
    // (50 - 20) x 10 + (6 - 1) x 3 + (6 - 1) x 4
    QCOMPARE(s.w->itemBar()->text(ItemBarPanel::InvoiceProfit), QString("335"));
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 3));
}

void TstCardLoad::escapeClosesTheList()
{
    Screen s;
    addCards(s.t.db());
    auto *frame = s.w->findChild<CardListFrame *>();
    QTest::mouseClick(s.w->findChild<QPushButton *>(InvoiceEntryControls::loadCard), Qt::LeftButton);
    QCOMPARE(frame->list()->count(), 3);
    // Leaving by Escape empties the list as OK does, but takes no card: the model stays without
    // lines and the focus goes to the first code box.
    key(Qt::Key_Escape);
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->list()->count(), 0);
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
    QCOMPARE(s.w->model().count(), 0);
}

CNORDA_TEST_MAIN(TstCardLoad)
#include "tst_cardload.moc"
