/*
 * Tests adding a stock item from the invoice window, at two levels. ItemAddition::add is called
 * directly on a test database to check the rows it writes to Stock, PurchM and StCard, what it
 * refuses, and how it behaves while a second connection adds the same code. AddItemFrame is then
 * driven by keys and mouse in a real window, down to the dialogs and the focus. The options and
 * the clock are shared by the whole process, so init() sets them for each test and cleanup() puts
 * them back.
 */
#include "InvoiceScreenFixture.h"

#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "invoice/AddItemFrame.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/ItemAddition.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>
#include <atomic>
#include <thread>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Serves both as the fixed clock's day and as the date passed to add(), and comes back as the date
// of the card.
const QDate kToday(2026, 3, 10);

// A form that add() accepts, as the texts of its boxes: cost 85, sale price 110, sales tax 3. The
// name is in mixed case to show that it is stored in capitals.
ItemAddition::Input input(const QString &code, const QString &stock, const QString &bonus)
{
    return {code, QStringLiteral("Rose Soap"), QStringLiteral("85"), QStringLiteral("110"), QStringLiteral("3"),
            stock, bonus};
}

// A card of supplier 0 and a line of a card whose header is missing: the
// next card number counts both.
void addEarlierCards(const Database &db)
{
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (12, '2026-03-01', 0)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (12, 1, 'A1', 5, 0)");
    db.exec("PRAGMA foreign_keys = OFF");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (14, 1, 'A1', 1, 0)");
    db.exec("PRAGMA foreign_keys = ON");
}

} // namespace

class TstAddItem : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addsTheItem_data();
    void addsTheItem();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void twoWorkstationsAddOneCode();
    void frameFromTheKeyboard();
    void nameBoxKeepsTheFocusWithoutACode();
    void boxesAreAsWideAsTheirContent();

private:
    // The options as they were before the test, put back by cleanup().
    Options m_options;
};

void TstAddItem::init()
{
    m_options = Settings::live().options;
    Settings::live().options.allowBonus = true;
    Settings::live().options.showDailyProfit = false;
    Settings::live().shared.invWinCount = 0;
    // Set before a test opens its window, because Screen marks the day's jobs as done for the day
    // this clock gives.
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
}

// QtTest runs this after a failed test too, so changed options do not leak into the next one.
void TstAddItem::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstAddItem::addsTheItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stock");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<bool>("card");
    // The quote in the code would break a statement put together from text. The last column says
    // whether a card is expected: stock or bonus above 0 calls for one.
    QTest::newRow("opening stock") << "RS'1" << "6" << "0" << true;
    QTest::newRow("opening bonus only") << "RS2" << "0" << "2" << true;
    QTest::newRow("no opening quantity") << "RS3" << "0" << "0" << false;
}

void TstAddItem::addsTheItem()
{
    QFETCH(QString, code);
    QFETCH(QString, stock);
    QFETCH(QString, bonus);
    QFETCH(bool, card);
    TestDb t;
    Database &db = t.db();
    addEarlierCards(db);
    const ItemAddition::Result r = ItemAddition::add(db, input(code, stock, bonus), kToday);
    QCOMPARE(r.outcome, card ? ItemAddition::Outcome::AddedWithCard : ItemAddition::Outcome::Added);

    const Rows item = db.rows("SELECT ItemName, Tradeprice, Perpr, STP, Stax, Stock, Bonus, Batch, BonP, Disc, Cmp, "
                              "Retail, CDisc, OpStock, OpBonus, Track, Pack FROM Stock WHERE Itemcode = ?", {code});
    QCOMPARE(item.size(), 1);
    // Retail 100 less the 15 of CDisc is the cost of 85. OpStock and OpBonus stay 0 even with an
    // opening quantity, because that quantity is recorded on the card.
    QCOMPARE(item[0], (Row{"ROSE SOAP", 85.0, 85.0, 110.0, 3.0, stock.toDouble(), bonus.toDouble(), " ", 0, 0, 0,
                           100.0, 15, 0, 0, 1, 10}));
    if (!card) {
        QCOMPARE(r.cardNo, qint64(0));
        // The one header is card 12 from addEarlierCards, so none was added.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM PurchM").toInt(), 1);
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM StCard WHERE Itemcode = ?", {code}).toInt(), 0);
        return;
    }
    // One above the highest number in either table: 12 among the headers, 14 among the lines.
    QCOMPARE(r.cardNo, qint64(15));
    QCOMPARE(db.rows("SELECT Dat, SID, Filer, AppAdvt, AdvTRate FROM PurchM WHERE CRD = 15"),
             (Rows{{"2026-03-10", 0, 0, 0, 0}}));
    const double units = stock.toDouble();
    // The total is cost plus sales tax for each unit in stock: (85 + 3) x 6 = 528. Bonus units
    // cost nothing, so the row with 2 bonus and no stock totals 0.
    QCOMPARE(db.rows("SELECT Sno, Itemcode, ItemName, Retail, Batch, TP, Per, CDisc, Stock, Bonus, STP, Disc, Total, "
                     "Cmp, Stax FROM StCard WHERE CRD = 15"),
             (Rows{{0, code, "ROSE SOAP", 100.0, " ", 85.0, 85.0, 15, units, bonus.toDouble(), 110.0, 0,
                    (85.0 + 3) * units, 0, 3.0}}));
    // No ledger row for the supplier.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM PartyDet").toInt(), 0);
    // A full recount comes to the same quantities.
    QVERIFY(Recompute::updAllStock(db));
    // The item's opening fields are 0, so the recount has to find these units on the card.
    QCOMPARE(db.rows("SELECT Stock, Bonus FROM Stock WHERE Itemcode = ?", {code}),
             (Rows{{units, bonus.toDouble()}}));
}

void TstAddItem::refusalsWriteNothing_data()
{
    // Numbers the boxes as the array boxes[] in the test does: code, name, cost, sale price, sales
    // tax, stock, bonus.
    QTest::addColumn<int>("box");  // the box changed from a good input
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    using O = ItemAddition::Outcome;
    // Blanks alone count as empty.
    QTest::newRow("empty code") << 0 << "  " << int(O::EmptyCode);
    // The stored code is "A1": upper and lower case make no difference.
    QTest::newRow("existing code") << 0 << "a1" << int(O::CodeExists);
    QTest::newRow("empty name") << 1 << "" << int(O::NameEmpty);
    // Refused by value, not by text: "0.00" is not empty but still amounts to 0.
    QTest::newRow("cost 0") << 2 << "0.00" << int(O::CostZero);
    QTest::newRow("no sale price") << 3 << "" << int(O::SalePriceZero);
    // An empty box is refused while a typed 0 passes, as the item N2 in frameFromTheKeyboard
    // shows. The same holds for stock and bonus.
    QTest::newRow("no sales tax") << 4 << "" << int(O::SalesTaxEmpty);
    QTest::newRow("no stock") << 5 << "" << int(O::StockEmpty);
    QTest::newRow("no bonus") << 6 << "" << int(O::BonusEmpty);
}

void TstAddItem::refusalsWriteNothing()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(int, outcome);
    TestDb t;
    addItem(t.db(), {"A1", "Soap Bar", 0, 25, 30, 25.5, 20, 1.2, 100, 0, false, ""});
    // Starts from a good form and spoils one box, so the outcome can come from that box alone.
    ItemAddition::Input in = input("N1", "6", "0");
    QString *boxes[] = {&in.code, &in.name, &in.cost, &in.salePrice, &in.salesTax, &in.stock, &in.bonus};
    *boxes[box] = text;
    // Taken after the fixture item is in, so any difference afterwards comes from add().
    const QString before = snapshot(t.db());
    const ItemAddition::Result r = ItemAddition::add(t.db(), in, kToday);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(snapshot(t.db()), before);
    // The message repeats the code as typed, "a1", but gives the name in capitals although it was
    // stored as "Soap Bar".
    if (r.outcome == ItemAddition::Outcome::CodeExists)
        QCOMPARE(ItemAddition::existsText("a1", r.existingName), QString("Code : a1 already exists for : SOAP BAR"));
}

void TstAddItem::twoWorkstationsAddOneCode()
{
    TestDb t;
    // The other workstation has written the item but not committed yet
    // when this one looks for the code.
    std::atomic<int> stage{0};
    QString error;
    // The thread opens a connection of its own to the same file, as a second workstation would.
    std::thread other([&] {
        Database own;
        if (!own.open(t.file())) {
            error = "cannot open";
            // Set on the failing paths too, or the loop below would wait for ever.
            stage = 1;
            return;
        }
        try {
            WriteTransaction tx(own);
            own.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('N1', 'OTHER NAME')");
            // Raised after the insert but before the commit, so add() starts while the row is
            // written and not yet visible to it.
            stage = 1;
            // Keeps the transaction open long enough for add() to run into it. An add() that
            // looked for the code before waiting for its turn to write would miss N1.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            tx.commit();
        } catch (const DbError &e) {
            error = e.message();
            stage = 1;
        }
    });
    while (stage.load() == 0)
        std::this_thread::yield();
    ItemAddition::Result r;
    try {
        r = ItemAddition::add(t.db(), input("N1", "6", "0"), kToday);
    } catch (const DbError &e) {
        error += e.message();
    }
    // Joined before the first check, since a failing check returns at once and destroying a
    // running std::thread ends the program.
    other.join();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(r.outcome, ItemAddition::Outcome::CodeExists);
    QCOMPARE(r.existingName, QString("OTHER NAME"));
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'N1'").toInt(), 1);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM StCard").toInt(), 0);
}

void TstAddItem::frameFromTheKeyboard()
{
    ScriptedDialogs dialogs;
    Screen s;
    auto *frame = s.w->findChild<AddItemFrame *>();
    s.box(InvoiceGridControls::code, 0)->setFocus();
    key(Qt::Key_F3);
    QVERIFY(frame->isVisible());
    QCOMPARE(focus(), frame->box(0));

    type("a1");
    enter();
    QCOMPARE(dialogs.last().text, QString("Code : a1 already exists for : SOAP BAR"));
    QCOMPARE(dialogs.last().title, QString("Code Exists"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(focus(), frame->box(0));
    // The refused code stays selected, so the "N1" typed next replaces it instead of being added
    // to it.
    QCOMPARE(frame->box(0)->selectedText(), QString("a1"));

    type("N1");
    enter();
    QCOMPARE(focus(), frame->box(1));
    // Boxes 1 to 6 in turn: name, cost, sale price, sales tax, stock and bonus. The bonus of 5 is
    // typed against a stock of 0.
    for (const char *text : {"new soap", "85", "110", "3", "0", "5"}) {
        type(QString::fromLatin1(text));
        enter();
    }
    // No bonus without stock.
    QCOMPARE(frame->box(6)->text(), QString("0"));
    QCOMPARE(focus(), frame->addButton());
    // Enter on the focused button presses it.
    enter();
    QCOMPARE(dialogs.last().text, QString("Item Added"));
    QCOMPARE(dialogs.last().title, QString("Stock Added"));
    // The keys stay in the frame, in the code box emptied for the next item.
    QCOMPARE(focus(), frame->box(0));
    QCOMPARE(frame->box(0)->text(), QString());
    QCOMPARE(s.t.db().rows("SELECT ItemName, Stock, Bonus FROM Stock WHERE Itemcode = 'N1'"),
             (Rows{{"NEW SOAP", 0.0, 0.0}}));
    // Screen writes no cards and this item has no opening quantity, so the table is still empty.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM PurchM").toInt(), 0);

    // Again with stock: the card is written and "&Add" waits for the next code.
    type("N2");
    enter();
    for (const char *text : {"blue soap", "85", "110", "0", "6", "0"}) {
        type(QString::fromLatin1(text));
        enter();
    }
    // The loop's last Enter left the bonus box; this one presses "&Add".
    enter();
    QCOMPARE(dialogs.last().text, QString("Item Added"));
    QVERIFY(!frame->addButton()->isEnabled());
    // (85 + 0) x 6 = 510, and N1 has no line here.
    QCOMPARE(s.t.db().rows("SELECT Itemcode, Stock, Total FROM StCard"), (Rows{{"N2", 6.0, 510.0}}));
    QCOMPARE(focus(), frame->box(0));

    // Esc, where the keys are after "Item Added", closes the frame with its
    // boxes emptied.
    key(Qt::Key_Escape);
    QVERIFY(!frame->isVisible());
    QCOMPARE(frame->box(0)->text(), QString());
    QCOMPARE(frame->box(1)->text(), QString());
    // The focus returns to the box from which F3 opened the frame.
    QCOMPARE(focus(), s.box(InvoiceGridControls::code, 0));
}

void TstAddItem::boxesAreAsWideAsTheirContent()
{
    Screen s;
    auto *frame = s.w->findChild<AddItemFrame *>();
    frame->open();
    // Lets pending layout events run, so the widths read below are the final ones.
    QApplication::processEvents();
    QLineEdit *name = frame->box(1);
    // Measured in the box's own font, so the check holds on machines with other fonts: 40 letters
    // for the name, 8 for the code.
    const int forty = name->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('x')));
    QVERIFY2(name->width() >= forty, qPrintable(QString::number(name->width())));
    QVERIFY(frame->box(0)->width() >= name->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('x'))));
}

void TstAddItem::nameBoxKeepsTheFocusWithoutACode()
{
    ScriptedDialogs dialogs;
    Screen s;
    auto *frame = s.w->findChild<AddItemFrame *>();
    s.box(InvoiceGridControls::code, 0)->setFocus();
    key(Qt::Key_F3);
    QVERIFY(frame->isVisible());
    // Goes straight to the name, passing over the code box that is still empty.
    frame->box(1)->setFocus();
    type("rose");
    key(Qt::Key_Down);
    // Polls for a while instead of checking once, as the focus may come back through the event
    // loop.
    QTRY_COMPARE(focus(), frame->box(1));
    // The code box can be reached; "&Add" then asks for the code.
    key(Qt::Key_Up);
    QCOMPARE(focus(), frame->box(0));
    QTest::mouseClick(frame->addButton(), Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QString("Fill the code box, please"));
    QCOMPARE(dialogs.last().title, QString("Code ?"));
    QCOMPARE(focus(), frame->box(0));
    // The three items are those Screen put in; the refused one was not written.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM Stock").toInt(), 3);
}

CNORDA_TEST_MAIN(TstAddItem)
#include "tst_additem.moc"
