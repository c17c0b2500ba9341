/*
 * Drives the addition card and salesman screens through real key presses and clicks, then checks
 * the widgets, the messages shown and the rows stored. Every test runs on a new TestDb with the
 * clock fixed at 20 March 2024, both set up in init() and undone in cleanup(). Most tests build
 * their screen directly on db(), while the registry test asks ScreenRegistry for it by name, which
 * works after initTestCase() has registered the screens. Focus checks hold only in an active
 * window, so those tests call activate() first. A ScriptedDialogs object, where a test has one,
 * records messages for last() and shown().
 */
#include "masterdata/AdditionCardControls.h"
#include "masterdata/CustomerTab.h"
#include "masterdata/AdditionCardScreen.h"
#include "masterdata/SalesmanControls.h"
#include "masterdata/SalesmanScreen.h"
#include "masterdata/MasterDataScreens.h"
#include "masterdata/SimpleCardTab.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Returns false when the window does not become active in time. QApplication::focusWidget()
// reports the focus of the active window, so a test that skipped this would see null there instead
// of the box it expects.
bool activate(QWidget &w)
{
    w.show();
    // Showing a window does not by itself guarantee that it becomes the active one, above all when
    // an earlier test has just closed another, so activation is asked for explicitly.
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Looks up a descendant of the screen by object name. The result is null unless a widget has the
// name and also is a T, so combo boxes, buttons and tables need their type spelled out while line
// edits use the default.
template <typename T = QLineEdit>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

// Puts the focus in a box and types over what it holds.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // With the whole text selected, the first key replaces it. Key clicks pass through the box's
    // validator or input mask, which setText() would bypass.
    box->selectAll();
    QTest::keyClicks(box, text);
}

// The view reacts to a double-click on the row that the first click pressed.
void doubleClick(QTableView *list, const QModelIndex &index)
{
    // visualRect() is given in viewport coordinates, so both clicks are sent to the viewport and
    // not to the table view around it.
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Presses Return in the given widget, then lets pending events run, so that a focus change or slot
// queued by the key has taken effect before the caller checks it.
void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

class TstCardScreens : public QObject
{
    Q_OBJECT
private slots:
    // Runs once for the whole suite, because the registry behind ScreenRegistry::instance() is
    // shared by the tests, whereas the database is renewed for each one.
    void initTestCase() { registerMasterDataScreens(); }
    void init();
    void cleanup();

    void registryOpensTheTab_data();
    void registryOpensTheTab();
    void customerByKeyboard();
    void customerShownFromTheList();
    void companyCodeInUseAsksAndCloseClosesTheScreen();
    void areaSaveRefillsTheCustomerAreas();
    void supplierSearchAndDoubleClick();
    void salesmanScreen();
    void firstBoxHasTheKeysAtOpening_data();
    void firstBoxHasTheKeysAtOpening();
    void enterWalksPastTheCustomerType();

private:
    // Usable between init() and cleanup(), as it dereferences m_t, which is null outside a test.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

// Qt Test calls this before each test and again before each data row, so no row sees what another
// one saved.
void TstCardScreens::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // Screens that propose today's date need a known today: salesmanScreen() expects 20 March 2024
    // as its upper date.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(11, 0)));
}

// Qt Test calls this after a failed test as well, so a fixed clock does not leak into the next
// one. The screens are owned by locals of the test functions and are destroyed before the database
// they work on.
void TstCardScreens::cleanup()
{
    Clock::reset();
    m_t.reset();
}

// The ampersand turns the digit behind it into the tab's keyboard shortcut, so these captions also
// pin the shortcuts: digit 1 for tab 0 up to digit 4 for tab 3.
void TstCardScreens::registryOpensTheTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    QTest::newRow("company") << 0 << "&1--Company";
    QTest::newRow("supplier") << 1 << "&2--Supplier";
    QTest::newRow("area") << 2 << "&3--Area";
    QTest::newRow("customer") << 3 << "&4--Customer";
}

void TstCardScreens::registryOpensTheTab()
{
    QFETCH(int, tab);
    QFETCH(QString, caption);
    // The tab number travels in the argument map under the key "tab". The same key is used below
    // to switch a screen that is already open.
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create("FrmAdd", nullptr, {{"tab", tab}}));
    QVERIFY(w);
    QCOMPARE(w->objectName(), QString("FrmAdd"));
    QCOMPARE(w->windowTitle(), QString("Addition Card"));
    auto *tabs = child<QTabWidget>(*w, AdditionCardControls::tabs);
    QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(tabs->tabText(tab), caption);
    // Each tab proposes its next code on opening.
    QCOMPARE(child(*w, AdditionCardControls::companyCode)->text(), QString("1"));
    QCOMPARE(child(*w, AdditionCardControls::supplierCode)->text(), QString("1"));
    QCOMPARE(child(*w, AdditionCardControls::areaCode)->text(), QString("1"));
    // A new database already has customers 1 to 3, so the proposal here is 4, while the other
    // three tabs start at 1.
    QCOMPARE(child(*w, AdditionCardControls::customerCode)->text(), QString("4"));
    // A menu route reaching the open screen switches its tab.
    const QVariantMap toAreas{{"tab", 2}};
    // invokeMethod() looks the method up by name at run time and returns false if there is no
    // invokable applyArgs taking a QVariantMap. Renaming it or dropping its slot status would
    // compile and fail here.
    QVERIFY(QMetaObject::invokeMethod(w.get(), "applyArgs", Q_ARG(QVariantMap, toAreas)));
    // In the area row the tab was 2 before the call as well, so the switch is shown by the other
    // three rows.
    QCOMPARE(tabs->currentIndex(), 2);

    std::unique_ptr<QWidget> s(ScreenRegistry::instance().create("FrmSaleman"));
    QVERIFY(s);
    QCOMPARE(s->objectName(), QString("FrmSaleman"));
}

// Walks the customer card by keyboard, saves it with several boxes left blank and clears it. Enter
// leads from code through name, address, mobile, CNIC and NTN to licence.
void TstCardScreens::customerByKeyboard()
{
    // Declared ahead of the screen, so it is in place before the screen is constructed and until
    // after it is destroyed.
    ScriptedDialogs dialogs;
    // Index 3 is the customer tab. It has to be the one shown, since a widget on a hidden tab
    // cannot hold the keyboard focus.
    AdditionCardScreen f(db(), 3);
    QVERIFY(activate(f));
    namespace C = AdditionCardControls;
    QLineEdit *code = child(f, C::customerCode), *name = child(f, C::customerName), *address = child(f, C::address),
              *mobile = child(f, C::mobile), *cnic = child(f, C::cnic), *ntn = child(f, C::ntn),
              *licence = child(f, C::licence);

    typeInto(code, "4x");
    QCOMPARE(code->text(), QString("4")); // digits only
    enter(code);
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "Ali Traders");
    enter(name);
    QCOMPARE(QApplication::focusWidget(), address);
    QTest::keyClicks(address, "Main Bazar");
    enter(address);
    QCOMPARE(QApplication::focusWidget(), mobile);
    QTest::keyClick(mobile, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), address);
    enter(address);
    enter(mobile);
    QCOMPARE(QApplication::focusWidget(), cnic);
    // The letter is dropped and the dashes come from the box: 12345a12345671 leaves the 13 digits
    // 1234512345671, grouped as 5, 7 and 1 into 12345-1234567-1.
    QTest::keyClicks(cnic, "12345a12345671");
    QCOMPARE(cnic->text(), QString("12345-1234567-1"));
    enter(cnic);
    QCOMPARE(QApplication::focusWidget(), ntn);
    enter(ntn);
    QCOMPARE(QApplication::focusWidget(), licence);
    // Up is not simply Enter in reverse: from licence it jumps over NTN and CNIC straight to
    // mobile.
    QTest::keyClick(licence, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), mobile);

    child<QPushButton>(f, AdditionCardControls::customerSave)->click();
    QCOMPARE(dialogs.last().text, QString("Recode Saved"));
    // The save fills boxes left blank, with 00 for mobile and licence and 000 for NTN. The row
    // read below has the same texts for mobile and NTN, so card and table agree.
    QCOMPARE(mobile->text(), QString("00"));
    QCOMPARE(licence->text(), QString("00"));
    QCOMPARE(ntn->text(), QString("000"));
    // No area was picked, so the customer gets area 0, and that area's name, General, is stored
    // next to it in City.
    QCOMPARE(db().rows("SELECT Name, Address, CellNo, CNIC, NTN, Terr, City FROM Customer WHERE AccNo = 4"),
             Rows({{"Ali Traders", "Main Bazar", "00", "12345-1234567-1", "000", 0, "General"}}));
    // Three customers from the new database and the one just saved.
    QCOMPARE(child<QTableView>(f, AdditionCardControls::customerList)->model()->rowCount(), 4);
    // click() on Save does not move the focus by itself, so finding it on Clear shows that the
    // save put it there.
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(f, AdditionCardControls::customerClear));

    // Clear proposes the next code and empties the card.
    child<QPushButton>(f, AdditionCardControls::customerClear)->click();
    QCOMPARE(code->text(), QString("5"));
    QCOMPARE(name->text(), QString());
    QCOMPARE(cnic->text(), QString());
}

// Each row opens on one tab and moves to the next, with the last going from 3 back to 0. Every tab
// is thus checked once at opening and once after a switch.
void TstCardScreens::firstBoxHasTheKeysAtOpening_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("switchTo");
    QTest::addColumn<QString>("boxAfter");
    namespace C = AdditionCardControls;
    QTest::newRow("company, then suppliers") << 0 << C::companyCode << 1 << C::supplierCode;
    QTest::newRow("supplier, then areas") << 1 << C::supplierCode << 2 << C::areaCode;
    QTest::newRow("area, then customers") << 2 << C::areaCode << 3 << C::customerCode;
    QTest::newRow("customer, then companies") << 3 << C::customerCode << 0 << C::companyCode;
}

// Keys typed at once after the opening are not lost: the first box of the
// tab shown has them, on opening and on a change of tab.
void TstCardScreens::firstBoxHasTheKeysAtOpening()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(int, switchTo);
    QFETCH(QString, boxAfter);
    ScriptedDialogs dialogs;
    AdditionCardScreen f(db(), tab);
    QVERIFY(activate(f));
    // QTRY_VERIFY keeps events running until the focus has arrived or time is up. It also makes
    // sure that the next line does not call objectName() on null.
    QTRY_VERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), box);
    child<QTabWidget>(f, AdditionCardControls::tabs)->setCurrentIndex(switchTo);
    // Retried as well, so the test holds whether the screen moves the focus at once or through a
    // queued call.
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), boxAfter);
}

// Enter in the type box has to move on to the filer box like in the text boxes, without picking
// another entry or opening the list.
void TstCardScreens::enterWalksPastTheCustomerType()
{
    ScriptedDialogs dialogs;
    AdditionCardScreen f(db(), 3);
    QVERIFY(activate(f));
    auto *type = child<QComboBox>(f, AdditionCardControls::type);
    type->setFocus();
    // The key below goes to whatever has the focus, so the test waits until that is the type box.
    QTRY_VERIFY(type->hasFocus());
    enter(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget(), child<QCheckBox>(f, AdditionCardControls::filer));
    QCOMPARE(type->currentText(), QString("W"));
}

void TstCardScreens::customerShownFromTheList()
{
    ScriptedDialogs dialogs;
    // Both rows go in before the screen is built, so that the area box and the customer list can
    // show them from the start.
    db().exec("INSERT INTO Terr (SNO, Area) VALUES (2, 'North')");
    db().exec("INSERT INTO Customer (AccNo, Name, Address, CellNo, LIC, Terr, Filer, CNIC, NTN) "
              "VALUES (4, 'Ali', 'Here', '0300', 'L1', 2, 1, '000', '55')");
    AdditionCardScreen f(db(), 3);
    QVERIFY(activate(f));
    auto *list = child<QTableView>(f, AdditionCardControls::customerList);
    // The lower-case al finds Ali, so the search ignores case, and none of the three customers of
    // a new database matches it.
    child(f, AdditionCardControls::customerSearch)->setText("al");
    QCOMPARE(list->model()->rowCount(), 1);
    // Column 1 is clicked here and column 0 in the supplier test; the row is loaded in either
    // case.
    const QModelIndex row = list->model()->index(0, 1);
    doubleClick(list, row);
    QCOMPARE(child(f, AdditionCardControls::customerCode)->text(), QString("4"));
    // The entry is compared whole, so the spaces between code and name count too.
    QCOMPARE(child<QComboBox>(f, AdditionCardControls::area)->currentText(), QString("2    North"));
    QVERIFY(child<QCheckBox>(f, AdditionCardControls::filer)->isChecked());
    QCOMPARE(child(f, AdditionCardControls::ntn)->text(), QString("55"));

    // The customer shown is saved without a question, area read back by position.
    child(f, AdditionCardControls::customerName)->setText("Ali Khan");
    child<QPushButton>(f, AdditionCardControls::customerSave)->click();
    // One dialog in total is the message about the save; a question before it would make two.
    QCOMPARE(dialogs.shown().size(), 1);
    // The entry with code 2 and name North is taken apart again on saving: 2 goes to Terr and
    // North to City.
    QCOMPARE(db().rows("SELECT Name, Terr, City, Filer FROM Customer WHERE AccNo = 4"),
             Rows({{"Ali Khan", 2, "North", 1}}));
}

// Company 0, General, exists in every new database, so typing 0 and Enter loads it. Unlike a
// loaded customer, a loaded company is not overwritten without a question.
void TstCardScreens::companyCodeInUseAsksAndCloseClosesTheScreen()
{
    ScriptedDialogs dialogs;
    AdditionCardScreen f(db(), 0);
    QVERIFY(activate(f));
    QLineEdit *code = child(f, AdditionCardControls::companyCode), *name = child(f, AdditionCardControls::companyName);
    typeInto(code, "0");
    enter(code);
    QCOMPARE(name->text(), QString("General"));
    QCOMPARE(QApplication::focusWidget(), name);
    typeInto(name, "Everything");
    enter(name);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(f, AdditionCardControls::companySave));
    enter(child<QPushButton>(f, AdditionCardControls::companySave)); // Enter presses the focused button
    // The question names the stored company in capitals, not the new name Everything. It is not
    // accepted in this test, so the row still reads General afterwards.
    QCOMPARE(dialogs.last().text, QString("Company exists with the name GENERAL. Do you want to replace?"));
    QCOMPARE(db().scalar("SELECT Name FROM Company WHERE Sno = 0").toString(), QString("General"));

    child<QPushButton>(f, AdditionCardControls::companyClose)->click();
    // The screen is a local object, so Close may hide it but must not delete it: its destructor
    // runs at the end of the test anyway.
    QVERIFY(!f.isVisible());
}

void TstCardScreens::areaSaveRefillsTheCustomerAreas()
{
    ScriptedDialogs dialogs;
    AdditionCardScreen f(db(), 2);
    QVERIFY(activate(f));
    // This box sits on the customer tab while the save happens on the area tab. Without a refill,
    // a new area could not be picked until the screen was opened again.
    auto *areas = child<QComboBox>(f, AdditionCardControls::area);
    QCOMPARE(areas->count(), 1);
    child(f, AdditionCardControls::areaName)->setText(" North ");
    child<QPushButton>(f, AdditionCardControls::areaSave)->click();
    QCOMPARE(dialogs.last().text, QString("Record Added"));
    QCOMPARE(areas->count(), 2);
    // The new area took code 1, the one after area 0, and comes second in the box.
    QCOMPARE(areas->itemText(1), QString("1      North"));
    QCOMPARE(child<QTableView>(f, AdditionCardControls::areaList)->model()->rowCount(), 2);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(f, AdditionCardControls::areaClear));
    // Clear proposes the next code.
    child<QPushButton>(f, AdditionCardControls::areaClear)->click();
    QCOMPARE(child(f, AdditionCardControls::areaCode)->text(), QString("2"));
}

void TstCardScreens::supplierSearchAndDoubleClick()
{
    AdditionCardScreen f(db(), 1);
    QVERIFY(activate(f));
    // Inserted after the screen was built, so the search has to query the table again and cannot
    // filter rows it read at opening.
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (3, 'Gen_Pharma', 'Lahore', 0)");
    auto *list = child<QTableView>(f, AdditionCardControls::supplierList);
    // In an SQL LIKE pattern the underscore stands for any one character, so Gen_ would also match
    // a name such as General. One row is expected, the one with a real underscore.
    QTest::keyClicks(child(f, AdditionCardControls::supplierSearch), "Gen_");
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QString("AccNO"));
    const QModelIndex row = list->model()->index(0, 0);
    doubleClick(list, row);
    QCOMPARE(child(f, AdditionCardControls::supplierCode)->text(), QString("3"));
    QCOMPARE(child(f, AdditionCardControls::supplierName)->text(), QString("Gen_Pharma"));
    QCOMPARE(child(f, AdditionCardControls::supplierAddress)->text(), QString("Lahore"));
    // Loading a supplier takes the focus from the list to the name, ready for editing.
    QCOMPARE(QApplication::focusWidget(), child(f, AdditionCardControls::supplierName));
}

void TstCardScreens::salesmanScreen()
{
    ScriptedDialogs dialogs;
    // This single invoice feeds two parts of the test: its number ends the proposed invoice range,
    // and its SID of 0 ties it to the General salesman removed at the end.
    db().exec("INSERT INTO InvPar (InvNo, AccNo, SID, Dat) VALUES (12, 4, 0, '2024-03-01')");
    SalesmanScreen s(db());
    QVERIFY(activate(s));
    QCOMPARE(child(s, SalesmanControls::id)->text(), QString("1"));
    QCOMPARE(child(s, SalesmanControls::fromInv)->text(), QString("1"));
    QCOMPARE(child(s, SalesmanControls::toInv)->text(), QString("12"));
    // 1 March is the invoice's date and also the first day of the fixed clock's month. The upper
    // date is the clock's own day.
    QCOMPARE(child<QDateEdit>(s, SalesmanControls::from)->date(), QDate(2024, 3, 1));
    QCOMPARE(child<QDateEdit>(s, SalesmanControls::to)->date(), QDate(2024, 3, 20));
    QCOMPARE(child<QComboBox>(s, SalesmanControls::fromGroup)->count(), 26);

    // The filter frames are usable exactly while their box is ticked.
    QVERIFY(!child<QDateEdit>(s, SalesmanControls::from)->isEnabled());
    child<QCheckBox>(s, SalesmanControls::byDate)->click();
    // isEnabled() is false for a widget inside a disabled parent, so one date box is enough to
    // tell the state of the whole frame.
    QVERIFY(child<QDateEdit>(s, SalesmanControls::from)->isEnabled());
    child<QCheckBox>(s, SalesmanControls::byDate)->click();
    QVERIFY(!child<QDateEdit>(s, SalesmanControls::from)->isEnabled());

    QLineEdit *name = child(s, SalesmanControls::name), *mobile = child(s, SalesmanControls::mobile);
    enter(child(s, SalesmanControls::id));
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClicks(name, "ali");
    enter(name);
    QCOMPARE(QApplication::focusWidget(), mobile);
    QTest::keyClicks(mobile, "0300");
    enter(mobile);
    enter(child<QPushButton>(s, SalesmanControls::save));
    QCOMPARE(dialogs.last().text, QString("Record Saved"));
    auto *list = child<QTableView>(s, SalesmanControls::list);
    // Salesman 0 was there already, so the new one is row 1 in the list. The name typed as ali
    // appears in capitals.
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->index(1, 1).data().toString(), QString("ALI"));
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(s, SalesmanControls::clear));

    // A click in the list loads the row; the General salesman has an invoice.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
    QCOMPARE(child(s, SalesmanControls::id)->text(), QString("0"));
    QCOMPARE(name->text(), QString("General"));
    QCOMPARE(mobile->text(), QString("Local"));
    child<QPushButton>(s, SalesmanControls::remove)->click();
    QCOMPARE(dialogs.last().title, QString("Deletion"));
    // Salesman 0 is the one on the invoice inserted above, so both rows have to be there after
    // Remove.
    QCOMPARE(list->model()->rowCount(), 2);
}

// Windows are shown here, so the suite uses this main and not the guiless one of the item tests.
// The .moc include is needed because the Q_OBJECT class is defined in a .cpp file.
CNORDA_TEST_MAIN(TstCardScreens)
#include "tst_cardscreens.moc"
