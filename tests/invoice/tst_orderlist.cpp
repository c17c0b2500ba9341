/*
 * Checks the purchase order list from its table PerOrder up to the screen and the printed form.
 * Items are added through PurchaseOrderList or OrderListEntry, edited through OrderListModel, and
 * printed by a step that first writes row numbers, names and amounts back into the table. The
 * tests share the live settings and the open report windows, which init and cleanup set up and put
 * back. Database contents are not shared, since the tests create their own TestDb.
 */
#include "InvoiceFixture.h"
#include "invoice/PurchaseOrderListControls.h"

#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "invoice/PurchaseOrderListScreen.h"
#include "invoice/InvoiceScreens.h"
#include "invoice/OrderListEntry.h"
#include "invoice/OrderListModel.h"
#include "invoice/PurchaseOrderList.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/Routes.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Passed to print as the reporting date, so the form does not depend on the day the tests run.
const QDate kToday(2026, 3, 10);

// Company 1 "Alpha" with Zinc (cost 40) and Aspirin (cost 12.5); company 2
// "Beta" with one item of 7 units and 2 bonus.
void addShop(const Database &db)
{
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    // Zinc goes in before Aspirin, so a list that starts with Aspirin cannot simply be in the
    // order of insertion.
    addItem(db, {"P2", "Zinc Syrup", 1, 45, 50, 48, 40, 0, 5, 0, false, ""});
    addItem(db, {"P1", "Aspirin", 1, 14, 16, 15, 12.5, 0, 8, 0, false, ""});
    addItem(db, {"Q1", "Beta Cream", 2, 9, 11, 10, 8, 0, 7, 2, false, ""});
}

// Zinc 3, Aspirin 10.
void addTwo(const Database &db)
{
    QCOMPARE(PurchaseOrderList::add(db, "P2", "Zinc Syrup"), PurchaseOrderList::Added::Added);
    QCOMPARE(PurchaseOrderList::add(db, "P1", "Aspirin"), PurchaseOrderList::Added::Added);
    // A newly added item starts with a quantity of 10. Aspirin keeps that, while Zinc is changed
    // through the same text input a user would type.
    QVERIFY(PurchaseOrderList::setQty(db, "P2", "3"));
}

// Picks the values that one box printed in the detail rows, in printing order.
QStringList detailTexts(const RenderedReport &r, const QString &box)
{
    QStringList out;
    // The space after the box name keeps "Text1" from matching a longer name such as "Text10".
    // Taking the fifth field through to the end keeps a value with spaces, such as "Zinc Syrup",
    // in one piece.
    for (const QString &line : r.dump())
        if (line.contains(QStringLiteral(" Detail ") + box + QLatin1Char(' ')))
            out << line.section(QLatin1Char(' '), 4);
    return out;
}

// The view reacts to a double-click on the row that the first click pressed.
void doubleClick(QWidget *viewport, const QPoint &at)
{
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

} // namespace

// Qt Test calls init and cleanup around each test function, and around each row of those with a
// _data table.
class TstOrderList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oneRowPerItemAndTheAmount();
    void quantityEditedInPlace_data();
    void quantityEditedInPlace();
    void printNumbersRowsByName();
    void layoutByPrinterKind_data();
    void layoutByPrinterKind();
    void emptyListPrintsNothing();
    void olderFileKeepsTheFirstOfDoubles();
    void screenAddsAndClears();
    void menuOpensTheListAndPostingHasNoItem();

private:
    // Holds the live options from before the test, so that cleanup can undo what init and the test
    // changed.
    Options m_options;
};

void TstOrderList::init()
{
    m_options = Settings::live().options;
    // The layout depends on the printer kind; a laser printer makes the print tests that use the
    // live options expect rptList.
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
}

void TstOrderList::cleanup()
{
    // Shown reports outlive the test that printed them. Left open, one would satisfy isShown in a
    // later test, or break the one that expects no report.
    ReportViewer::closeAll();
    Settings::live().options = m_options;
}

void TstOrderList::oneRowPerItemAndTheAmount()
{
    ScriptedDialogs dialogs;
    TestDb t;
    addShop(t.db());
    addTwo(t.db());
    // The code is compared without regard to case, so "p1" finds the P1 already listed and no
    // second row appears.
    QCOMPARE(PurchaseOrderList::add(t.db(), "p1", "Aspirin"), PurchaseOrderList::Added::AlreadyThere);
    // The invoice window's Ctrl+keypad "+" shares the list and the rule.
    QVERIFY(!OrderListEntry::add(t.db(), "P2", "Zinc Syrup"));
    QCOMPARE(dialogs.last().text, QString("Item is already entered"));
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM PerOrder").toInt(), 2);

    const PurchaseOrderList::List list = PurchaseOrderList::load(t.db());
    QCOMPARE(list.rows.size(), 2);
    QCOMPARE(list.rows[0].name, QString("Aspirin"));
    QCOMPARE(list.rows[0].qty, 10.0);
    QCOMPARE(list.rows[1].name, QString("Zinc Syrup"));
    // 12.5 x 10 + 40 x 3
    QCOMPARE(PurchaseOrderList::countText(list), QString("Total : 2"));
    // The amount is worked out from the cost in Stock and the listed quantity: 125 + 120 = 245.
    QCOMPARE(PurchaseOrderList::amountText(list), QString("Amount : 245.00"));
    // The stored list refuses a second row of a code outright.
    QVERIFY(!t.db().tryExec("INSERT INTO PerOrder (Itemcode, Qty) VALUES ('p2', 1)"));
}

// Quantities must be whole numbers above zero. The refused rows include "12a", which must not be
// taken as 12.
void TstOrderList::quantityEditedInPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::newRow("whole number") << "25" << true;
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("negative") << "-2" << false;
    QTest::newRow("fraction") << "2.5" << false;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("empty") << "" << false;
}

void TstOrderList::quantityEditedInPlace()
{
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    ScriptedDialogs dialogs;
    TestDb t;
    addShop(t.db());
    addTwo(t.db());
    OrderListModel m(t.db());
    m.reload();
    // The screen's amount depends on this signal, so a refused edit must not send it.
    QSignalSpy amountChanged(&m, &OrderListModel::quantityStored);
    const QModelIndex qty = m.index(0, OrderListModel::Qty);  // Aspirin
    QVERIFY(m.flags(qty) & Qt::ItemIsEditable);
    // The remaining columns come from the item or are calculated, so the quantity is the one cell
    // open to editing.
    for (int c : {OrderListModel::Code, OrderListModel::Name, OrderListModel::Perpr, OrderListModel::Net})
        QVERIFY(!(m.flags(m.index(0, c)) & Qt::ItemIsEditable));
    QCOMPARE(m.setData(qty, typed), stored);
    // A refused edit leaves the starting 10. The same expectation is then checked in the table, in
    // the cell and in the amount, which must not drift apart.
    const double expected = stored ? typed.toDouble() : 10.0;
    QCOMPARE(t.db().scalar("SELECT Qty FROM PerOrder WHERE Itemcode = 'P1'").toDouble(), expected);
    QCOMPARE(m.data(qty).toString(), QString::number(expected));
    // 120 is Zinc's unchanged 3 x 40. With 25 Aspirin the amount is 312.5 + 120 = 432.5; after a
    // refusal it stays at 245.
    QCOMPARE(m.list().amount, 12.5 * expected + 120);
    QCOMPARE(amountChanged.size(), stored ? 1 : 0);
    // setData itself turns other columns down, not just the flags that a view looks at.
    QVERIFY(!m.setData(m.index(0, OrderListModel::Name), "Other"));
}

void TstOrderList::printNumbersRowsByName()
{
    TestDb t;
    addShop(t.db());
    // The form's heading is read from this row and printed in capitals.
    t.db().exec("UPDATE info SET Vallu0 = 'City Pharmacy' WHERE nbr = 1");
    addTwo(t.db());
    // The print takes the cost of the day of printing.
    t.db().exec("UPDATE Stock SET Perpr = 42 WHERE Itemcode = 'P2'");
    QVERIFY(PurchaseOrderList::print(t.db(), Settings::live().options,
                                     {"Alpha Distributors", "Mall Road", "042-111"}, kToday));
    // Printing stores its results in PerOrder: numbers from 1 in name order, the current cost, and
    // the net. Zinc is 3 x 42 = 126, no longer the 120 of when it was added.
    QCOMPARE(t.db().rows("SELECT SNO, ItemName, Qty, Perpr, Net FROM PerOrder ORDER BY SNO"),
             (Rows{{1, "Aspirin", 10.0, 12.5, 125.0}, {2, "Zinc Syrup", 3.0, 42.0, 126.0}}));

    QVERIFY(ReportViewer::isShown("rptList"));
    const RenderedReport r = ReportViewer::shown("rptList");
    QCOMPARE(r.title, QString("Order List"));
    QCOMPARE(r.textOf("Label1"), QString("REQUEST FORM"));
    QCOMPARE(r.textOf("Lbcomp"), QString("CITY PHARMACY"));
    // The three supplier texts go to Label9, Label10 and Label11 in the order they were passed.
    QCOMPARE(r.textOf("Label9"), QString("Alpha Distributors"));
    QCOMPARE(r.textOf("Label10"), QString("Mall Road"));
    QCOMPARE(r.textOf("Label11"), QString("042-111"));
    QCOMPARE(r.textOf("Label12"), QString("Reporting Date : 10 / 03 / 2026"));
    QCOMPARE(detailTexts(r, "Text1"), (QStringList{"1", "2"}));
    QCOMPARE(detailTexts(r, "Text2"), (QStringList{"Aspirin", "Zinc Syrup"}));
    QCOMPARE(detailTexts(r, "Text3"), (QStringList{"10", "3"}));
    QCOMPARE(detailTexts(r, "Text4"), (QStringList{"125.00", "126.00"}));
    QCOMPARE(detailTexts(r, "Text5"), (QStringList{"12.50", "42.00"}));
    // 125.00 + 126.00, the sum of the rows as printed.
    QCOMPARE(r.textOf("Sum1"), QString("251.00"));
}

void TstOrderList::layoutByPrinterKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("layout");
    QTest::newRow("laser") << int(Options::PrinterKind::Laser) << 1 << "rptList";
    QTest::newRow("thermal style 1") << int(Options::PrinterKind::Thermal) << 1 << "rptListTh";
    QTest::newRow("thermal style 3") << int(Options::PrinterKind::Thermal) << 3 << "rptListTh";
    // A thermal printer with style 0 falls back to the laser layout; styles 1 and 3 both lead to
    // the same thermal one.
    QTest::newRow("thermal without a style") << int(Options::PrinterKind::Thermal) << 0 << "rptList";
}

void TstOrderList::layoutByPrinterKind()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QString, layout);
    TestDb t;
    addShop(t.db());
    addTwo(t.db());
    // These options are local and passed to print directly, so the live settings that init changed
    // play no part.
    Options o;
    o.printerKind = Options::PrinterKind(kind);
    o.thermalStyle = style;
    QVERIFY(PurchaseOrderList::print(t.db(), o, {}, kToday));
    QVERIFY(ReportViewer::isShown(layout));
    const RenderedReport r = ReportViewer::shown(layout);
    // The laser form has its own test, so just the thermal contents are compared here. They must
    // carry the same rows, and the laser report must not be open beside them.
    if (layout == "rptListTh") {
        QVERIFY(!ReportViewer::isShown("rptList"));
        QCOMPARE(r.textOf("Label1"), QString("PURCHASE ORDER"));
        QCOMPARE(detailTexts(r, "Text2"), (QStringList{"Aspirin", "Zinc Syrup"}));
        QCOMPARE(detailTexts(r, "Text3"), (QStringList{"10", "3"}));
        // Zinc is back at 40.00 because this test leaves the cost alone, hence the sum of 245.00.
        QCOMPARE(detailTexts(r, "Text5"), (QStringList{"12.50", "40.00"}));
        QCOMPARE(r.textOf("Sum1"), QString("245.00"));
    }
}

void TstOrderList::emptyListPrintsNothing()
{
    ScriptedDialogs dialogs;
    TestDb t;
    // An empty list makes print return false without a message, so a caller that wants to tell the
    // user has to look at the result.
    QVERIFY(!PurchaseOrderList::print(t.db(), Settings::live().options, {}, kToday));
    QVERIFY(!ReportViewer::isShown("rptList"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstOrderList::olderFileKeepsTheFirstOfDoubles()
{
    TestDb t;
    Database &db = t.db();
    // The index has to go first, or the doubles inserted next would be rejected. The table is then
    // in the state of a file that did not have it.
    db.exec("DROP INDEX ux_PerOrder_Itemcode");
    db.exec("INSERT INTO PerOrder (Itemcode, ItemName, Qty) VALUES ('A1', 'First', 10), ('B2', 'Only', 4), "
            "('a1', 'Second', 20), (NULL, 'No code', 1), (NULL, 'No code', 1)");
    // The update removes the doubles before it can put the unique index back; in the opposite
    // order creating the index would fail.
    SchemaUpgrade::dataUpdateGen(db);
    // A1 and a1 count as the same code. The first row stays with its own 10; the 20 of the second
    // is dropped, not added.
    QCOMPARE(db.rows("SELECT Itemcode, ItemName, Qty FROM PerOrder WHERE Itemcode IS NOT NULL ORDER BY Itemcode"),
             (Rows{{"A1", "First", 10.0}, {"B2", "Only", 4.0}}));
    // Rows without a code are no doubles of each other: a unique index in SQLite treats NULLs as
    // distinct, so both stay.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM PerOrder WHERE Itemcode IS NULL").toInt(), 2);
    // The refusal shows that the index is in force again.
    QVERIFY(!db.tryExec("INSERT INTO PerOrder (Itemcode) VALUES ('B2')"));
}

void TstOrderList::screenAddsAndClears()
{
    ScriptedDialogs dialogs;
    TestDb t;
    addShop(t.db());
    // Added before the screen is built, so the totals below prove that it loads the stored list on
    // opening: 1 item, 10 x 12.5 = 125.
    QVERIFY(PurchaseOrderList::add(t.db(), "P1", "Aspirin") == PurchaseOrderList::Added::Added);
    PurchaseOrderListScreen w(t.db());
    w.resize(1000, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), QString("Purchase Order "));
    QCOMPARE(w.headerBox(0)->text(), QString("Company Name"));
    auto *items = qobject_cast<QStandardItemModel *>(w.itemGrid()->model());
    // Opening: company 1's items with their stock.
    QCOMPARE(items->horizontalHeaderItem(2)->text(), QString("Stock"));
    QCOMPARE(items->rowCount(), 2);
    QCOMPARE(items->item(0, 1)->text(), QString("Aspirin"));
    QCOMPARE(w.companyBox()->itemText(0), QString("1        Alpha"));
    QCOMPARE(w.findChild<QLabel *>(PurchaseOrderListControls::count)->text(), QString("Total : 1"));
    QCOMPARE(w.findChild<QLabel *>(PurchaseOrderListControls::amount)->text(), QString("Amount : 125.00"));

    // Company 2: stock with bonus under "QTY"; a double-click adds the item.
    w.companyBox()->setCurrentIndex(1);
    QCOMPARE(w.companyBox()->currentText(), QString("2        Beta"));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to make the grid load company 2.
    emit w.companyBox()->activated(1);
    QCOMPARE(items->horizontalHeaderItem(2)->text(), QString("QTY"));
    // 7 units + 2 bonus.
    QCOMPARE(items->item(0, 2)->text(), QString("9"));
    // Taken after the grid was refilled, and in viewport coordinates, which is what the clicks
    // below expect.
    const QRect cell = w.itemGrid()->visualRect(items->index(0, 1));
    doubleClick(w.itemGrid()->viewport(), cell.center());
    QCOMPARE(w.findChild<QLabel *>(PurchaseOrderListControls::count)->text(), QString("Total : 2"));
    // Beta Cream joins with the starting quantity: 10 x 8 = 80, and 125 + 80 = 205.
    QCOMPARE(w.findChild<QLabel *>(PurchaseOrderListControls::amount)->text(), QString("Amount : 205.00"));
    QVERIFY(dialogs.shown().isEmpty());
    // The second attempt reaches the same rule as add, but the screen words its own message,
    // different from the one of OrderListEntry.
    doubleClick(w.itemGrid()->viewport(), cell.center());
    QCOMPARE(dialogs.last().text, QString("This Item is already added to the list"));
    QCOMPARE(dialogs.last().title, QString("Added Already"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Information);

    auto *clear = w.findChild<QPushButton *>(PurchaseOrderListControls::clear);
    // No must leave both rows in place. It is also the default, since clearing empties the stored
    // table.
    dialogs.answer(false);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QString("Are you sure to delete the order list?"));
    QCOMPARE(dialogs.last().title, QString("Clear Order Table"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(w.listModel()->rowCount(), 2);
    dialogs.answer(true);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(w.listModel()->rowCount(), 0);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM PerOrder").toInt(), 0);
    QCOMPARE(w.findChild<QLabel *>(PurchaseOrderListControls::count)->text(), QString("Total : 0"));
}

void TstOrderList::menuOpensTheListAndPostingHasNoItem()
{
    ScriptedDialogs dialogs;
    TestDb t;
    // Routes and openScreen find a screen by its key, so the screens have to be registered before
    // one is opened.
    registerInvoiceScreens();
    MainWindow mw(t.db());
    mw.show();
    // The route id and the screen key differ: "Listmak" is what the menu runs, "frmList" is the
    // screen it opens.
    mw.runRoute("Listmak");
    QWidget *list = mw.findScreen("frmList");
    QVERIFY(qobject_cast<PurchaseOrderListScreen *>(list));
    QVERIFY(qobject_cast<QMdiSubWindow *>(list->parentWidget())->isMaximized());
    // The posting screen opens by its name; no menu item leads to it.
    for (const Route &r : Routes::all())
        QVERIFY2(r.target.key != "frmPostInv", qPrintable(r.id));
    QVERIFY(mw.openScreen("frmPostInv", ShowMode::Max));
    QCOMPARE(mw.findScreen("frmPostInv")->windowTitle(), QString("Invoice Posting"));
    mw.mdiArea()->closeAllSubWindows();
    // Closing a subwindow can leave its deletion waiting in the event queue. Sending those events
    // now destroys the screens while the window and database still exist, and before the registry
    // is emptied.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The registry is shared by the whole process, so the entries made here are removed again.
    ScreenRegistry::instance().clear();
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included at the
// end, after the full definition.
CNORDA_TEST_MAIN(TstOrderList)
#include "tst_orderlist.moc"
