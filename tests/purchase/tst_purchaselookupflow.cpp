// The lookups of the purchase entry screen by keyboard: supplier, item,
// search grid, company pick list and the Batch Expiry batch prefill.

#include "PurchaseScreenFixture.h"

#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseRowGrid.h"
#include "purchase/PurchaseSearchGrid.h"
#include "ui/PickGridControls.h"

#include <QDateEdit>
#include <QListWidget>
#include <QTableView>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

// Types numbers, codes and partial names into the supplier, item, company and batch boxes, presses
// Enter and checks which way the screen goes: a direct hit fills boxes and panels, a partial match
// opens a grid or a list, and a failure is reported in a dialog. Where layouts differ, one test
// body runs once per layout with expectations from its _data slot. The records come with the
// PurchaseScreen fixture; a test that needs another database state changes it through s.t.db()
// before the lookup concerned.
Q_DECLARE_METATYPE(PurchaseLayout)

class TstPurchaseLookupFlow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void supplierByNumberAndByList_data();
    void supplierByNumberAndByList();
    void itemByCodeGridAndUndo_data();
    void itemByCodeGridAndUndo();
    void newItemTakesACompanyFromTheList_data();
    void newItemTakesACompanyFromTheList();
    void batchPrefillsTheExpiry();
    void databaseFailureIsShownNotTakenForNotFound();

private:
    Options m_saved;
};

void TstPurchaseLookupFlow::init()
{
    m_saved = Settings::live().options;
    Settings::live().options.allowBonus = true;
    // The effect depends on the layout: with this setting Short shows the looked-up name as APPLE
    // JUICE, while the other two are expected to show Apple Juice.
    Settings::live().options.itemNameStyle = Options::ItemNameStyle::AllCapital;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstPurchaseLookupFlow::cleanup()
{
    Settings::live().options = m_saved;
    Clock::reset();
}

void TstPurchaseLookupFlow::supplierByNumberAndByList_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::newRow("Detailed: search grid") << PurchaseLayout::Detailed;
    QTest::newRow("Short: pick list") << PurchaseLayout::Short;
    QTest::newRow("Batch Expiry: pick list") << PurchaseLayout::BatchExpiry;
}

// A number that matches an account fills the name and balance straight away, whereas letters offer
// a choice first. Both branches end on supplier 8, so the checks after them are shared.
void TstPurchaseLookupFlow::supplierByNumberAndByList()
{
    QFETCH(PurchaseLayout, layout);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    // No box is focused first, because the screen opens with the cursor in the supplier box.
    type("7");
    enter();
    QCOMPARE(s.w->supplierBox()->text(), QString("7"));
    QCOMPARE(s.label(C::supplierName), QString("Khan Traders ( Mall Road )"));
    QCOMPARE(s.w->panel(7), QString("1234")); // 1234.5, halves to even
    QCOMPARE(s.label(C::balance), QString("1234"));
    QCOMPARE(focus(), s.box(C::code, 0));
    QCOMPARE(s.w->card().oldParty, qint64(7));

    s.w->focusBox(s.w->supplierBox());
    type("kh");
    enter();
    if (layout == PurchaseLayout::Detailed) {
        PurchaseSearchGrid *g = s.w->searchGrid();
        QVERIFY(g->isVisible());
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(focus(), g->view());
        QCOMPARE(s.w->findChild<QLineEdit *>(PickGridControls::name)->text(), QString("Khan Bros"));
        enter(); // the first row: the lookup runs again on its account
        QVERIFY(!g->isVisible());
    } else {
        QListWidget *list = s.w->supplierList();
        QVERIFY(list->isVisible());
        // The list holds the account matches too: letters read as account
        // 0, the General supplier.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("0      General"));
        QCOMPARE(list->item(1)->text(), QString("8      Khan Bros"));
        QCOMPARE(focus(), list);
        // General stands first in the list, so one Down is needed to reach Khan Bros, which the
        // grid branch finds on its first row.
        key(Qt::Key_Down);
        enter();
        QVERIFY(!list->isVisible());
    }
    QCOMPARE(s.w->supplierBox()->text(), QString("8"));
    QCOMPARE(s.label(C::supplierName), QString("Khan Bros ( Mall Road )"));
    QCOMPARE(s.w->panel(7), QString("20"));
    QCOMPARE(focus(), s.box(C::code, 0));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstPurchaseLookupFlow::itemByCodeGridAndUndo_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    // The box is given by object name, because the data slot runs before a screen exists to point
    // into.
    QTest::addColumn<QString>("focusBox");
    QTest::addColumn<QString>("stockPanel");
    QTest::addColumn<QString>("nameShown");
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << C::boxName(C::batch, 0) << "Qty: 7" << "Apple Juice";
    QTest::newRow("Short") << PurchaseLayout::Short << C::boxName(C::qty, 0) << "Qty: 7" << "APPLE JUICE";
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry << C::boxName(C::batch, 0) << "Stock   : 6" << "Apple Juice";
}

// Takes one entry row through a direct hit, an undo, a pick from the grid and a cancelled pick.
// F10 between these steps empties the row, so the next text typed starts in a blank code box.
void TstPurchaseLookupFlow::itemByCodeGridAndUndo()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, focusBox);
    QFETCH(QString, stockPanel);
    QFETCH(QString, nameShown);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    s.w->focusCursor(Cell::Code);
    type("a1");
    enter();
    QCOMPARE(s.box(C::code, 0)->text(), QString("A1"));
    QCOMPARE(s.box(C::name, 0)->text(), nameShown);
    QCOMPARE(focus()->objectName(), focusBox);
    QCOMPARE(s.w->panel(4), QString("Alpha Pharma"));
    QCOMPARE(s.w->panel(5), stockPanel);
    QVERIFY(s.box(C::company, 0)->isReadOnly()); // the company of a known item is locked
    QCOMPARE(s.box(C::company, 0)->text(), QString("1"));
    // The lookup marks the row as changed although nothing is committed yet; F10 clears the mark
    // again.
    QVERIFY(s.w->card().rowChanged);
    if (layout == PurchaseLayout::Detailed) {
        // The heading is the layout's, whatever the line looked up puts in
        // the box below it.
        QCOMPARE(s.w->findChild<QLabel *>(C::headingName(C::salePrice))->text(), QString("S.Price"));
        QCOMPARE(s.box(C::salePrice, 0)->text(), QString("95.50")); // the average cost
    }

    // F10 puts the stored row back: the entry row is empty.
    key(Qt::Key_F10);
    QCOMPARE(focus(), s.box(C::code, 0));
    QCOMPARE(s.box(C::name, 0)->text(), QString());
    QVERIFY(!s.w->card().rowChanged);

    // Three names begin with "Ap": the grid lists them by name.
    type("Ap");
    enter();
    PurchaseSearchGrid *g = s.w->searchGrid();
    QVERIFY(g->isVisible());
    QCOMPARE(g->rowCount(), 3);
    key(Qt::Key_Down);
    // The code box of the grid follows the highlighted row: one Down leads from A1 to A3.
    QCOMPARE(s.w->findChild<QLineEdit *>(PickGridControls::code)->text(), QString("A3"));
    enter();
    QVERIFY(!g->isVisible());
    QCOMPARE(s.box(C::code, 0)->text(), QString("A3"));
    QCOMPARE(s.box(C::company, 0)->text(), QString("1"));
    QCOMPARE(focus()->objectName(), focusBox);

    // Esc in the grid takes the code without filling the row.
    key(Qt::Key_F10);
    type("Ap");
    enter();
    key(Qt::Key_Escape);
    QVERIFY(!g->isVisible());
    QCOMPARE(focus(), s.box(C::code, 0));
    // The typed "Ap" is replaced by the code of the row highlighted when Esc was pressed, here the
    // first one.
    QCOMPARE(s.box(C::code, 0)->text(), QString("A1"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstPurchaseLookupFlow::newItemTakesACompanyFromTheList_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("after"); // the cell after the company
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << C::boxName(C::retail, 0);
    QTest::newRow("Short") << PurchaseLayout::Short << C::boxName(C::tp, 0);
}

// A new item has no company yet, so its company box is open, unlike that of a known item. The test
// tries an unknown number first and then letters, which lead to the pick list.
void TstPurchaseLookupFlow::newItemTakesACompanyFromTheList()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, after);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    s.w->focusCursor(Cell::Code);
    type("9001");
    enter(); // not in the master: a new item, on to its name
    QCOMPARE(focus(), s.box(C::name, 0));
    QVERIFY(!s.box(C::company, 0)->isReadOnly());

    s.w->focusCursor(Cell::Company);
    type("99");
    enter();
    QCOMPARE(dialogs.last().text, QString("Company with code : 99 not found"));
    QCOMPARE(dialogs.last().title, QString("Company not found"));
    QCOMPARE(s.box(C::company, 0)->text(), QString(" "));
    QCOMPARE(focus(), s.box(C::company, 0));

    // The failed number left one blank in the box; without clearing it, that blank could become
    // part of the next search text.
    s.box(C::company, 0)->clear();
    type("ab");
    enter();
    QListWidget *list = s.w->companyList();
    QVERIFY(list->isVisible());
    // Letters also count as company 0, which adds General to the two name matches. Matching and
    // order ignore case: "ab" finds ABC Foods, and abacus comes before it, so one Down reaches
    // company 2.
    QCOMPARE(list->count(), 3); // abacus, ABC Foods and General (0)
    QCOMPARE(list->item(0)->text(), QString("5    \tabacus"));
    key(Qt::Key_Down);
    enter();
    QVERIFY(!list->isVisible());
    QCOMPARE(s.box(C::company, 0)->text(), QString("2"));
    QCOMPARE(s.w->panel(4), QString("ABC Foods"));
    QCOMPARE(focus()->objectName(), after);
}

void TstPurchaseLookupFlow::batchPrefillsTheExpiry()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::BatchExpiry);
    // The row must exist before the batch is entered, since the expiry is read from it at that
    // point.
    s.t.db().exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date) VALUES ('A1', 'B12', 5, '2027-03-31')");
    s.w->focusCursor(Cell::Code);
    type("A1");
    enter();
    QCOMPARE(focus(), s.box(C::batch, 0));
    type("B12"); // replaces the selected batch
    enter();
    // The box shows month and year, while the picker receives the full date, 31 March 2027.
    QCOMPARE(s.box(C::salePrice, 0)->text(), QString("Mar-2027"));
    QCOMPARE(s.w->expiryPicker()->date(), QDate(2027, 3, 31));
    QCOMPARE(focus(), s.box(C::retail, 0)); // the company is locked: on to retail

    // An empty batch becomes two blanks, and "0" as the focus leaves it;
    // the new item's company cell is next.
    s.w->focusCursor(Cell::Code);
    // Undo drops the uncommitted A1 row, so NEW1 starts on an empty one with its company box open.
    key(Qt::Key_F10);
    type("NEW1");
    enter();
    s.w->focusCursor(Cell::Batch);
    enter();
    QCOMPARE(s.box(C::batch, 0)->text(), QString("0"));
    QCOMPARE(focus(), s.box(C::company, 0));
    QVERIFY(dialogs.shown().isEmpty());
}

// A query that fails must not look like one that finds nothing: the error is shown once, the typed
// text stays for another try, and no list opens. An unknown company would have blanked the box
// instead.
void TstPurchaseLookupFlow::databaseFailureIsShownNotTakenForNotFound()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    // Renaming the table makes queries on Company fail while the item lookup of NEW1 still works,
    // as the single dialog counted below shows.
    s.t.db().exec("ALTER TABLE Company RENAME TO CompanyGone");
    s.w->focusCursor(Cell::Code);
    type("NEW1");
    enter();
    s.w->focusCursor(Cell::Company);
    type("ab");
    enter();
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Database Error"));
    QVERIFY(dialogs.last().text.contains("Company"));
    QCOMPARE(s.box(C::company, 0)->text(), QString("ab")); // not turned into "not found"
    QVERIFY(!s.w->companyList()->isVisible());
}

CNORDA_TEST_MAIN(TstPurchaseLookupFlow)
#include "tst_purchaselookupflow.moc"
