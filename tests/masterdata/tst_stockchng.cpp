/*
 * Drives the StockChng screen through key presses, mouse clicks and focus checks, as a user at the
 * keyboard would, on a freshly seeded database. init() puts the database, scripted dialogs,
 * settings and clock in place before it shows the screen, and each test then works on one of the
 * three tabs: item card, stock list or code changes. Controls are looked up by the names in
 * StockChngControls. Results are read from the boxes, the recorded dialogs, the tables and, for
 * printing, a file that stands in for the printer port. Many checks depend on where the focus is,
 * so the window must be active first.
 */
#include "ItemFixture.h"

#include "core/Settings.h"
#include "masterdata/CodeChangePanel.h"
#include "masterdata/ItemCardPanel.h"
#include "masterdata/ItemPickPanel.h"
#include "masterdata/StockChngControls.h"
#include "masterdata/StockChngScreen.h"
#include "masterdata/StockListModel.h"
#include "masterdata/StockListPanel.h"
#include "masterdata/StockListView.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace cnorda {
// Declared by hand so that opensFromTheRegistry can register the item screens itself before it
// asks for one.
void registerItemScreens();
}

using namespace cnorda;
using cnorda::test::TestDb;

class TstStockChng : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensFromTheRegistry();
    void findByKeyboardEditAndSave();
    void oneDecimalPointPerVisit();
    void severalMatchesOpenThePickList();
    void unknownItemIsReported();
    void listEditOpensTheCard();
    void listCompanyCellTypedByKeyboard();
    void dotMatrixPrintOfTheFilteredList();
    void itemCodeChangeByKeyboard();
    void companyCodeChangeAsksFirst();

private:
    // Finds a control by object name and type; a right name with the wrong type also gives null.
    // Callers use the result unchecked, so the warning is what tells which name failed.
    template <typename T>
    T *child(const char *name)
    {
        T *w = m_screen->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qWarning("no child %s", name);
        return w;
    }
    // The search count n of the code change tab.
    QLabel *count(int n) { return m_screen->findChild<QLabel *>(QString::fromLatin1(StockChngControls::count).arg(n)); }
    // Asked again at each step, because a key press may have moved the focus to another control.
    QWidget *focused() const { return QApplication::focusWidget(); }
    void enter(QWidget *w) { QTest::keyClick(w, Qt::Key_Return); }

    // Members are destroyed in reverse order, so even without cleanup() the screen would go before
    // the dialogs and the database it was built on.
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<StockChngScreen> m_screen;
};

void TstStockChng::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The seed has to come before the screen, which fills its company filter, list and counts on
    // opening.
    itemfixture::seed(m_t->db());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // Settings::live() is shared by all tests in the process. Without this reset the printer port
    // set by the print test would carry over.
    Settings::live().options = Options();
    Settings::live().shared = SharedValues();
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    m_screen = std::make_unique<StockChngScreen>(m_t->db());
    m_screen->resize(1000, 700);
    m_screen->show();
    QApplication::setActiveWindow(m_screen.get());
    // QApplication::focusWidget() gives nothing useful until the window is active, so the focus
    // checks would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

// The screen goes first because it was given a reference to the database, which is released last.
void TstStockChng::cleanup()
{
    m_screen.reset();
    m_dialogs.reset();
    Clock::reset();
    m_t.reset();
}

void TstStockChng::opensFromTheRegistry()
{
    registerItemScreens();
    // The registry hands over a new screen, which the unique_ptr then owns; it is separate from
    // m_screen.
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create("StockChng"));
    QVERIFY(w);
    QCOMPARE(w->objectName(), QString("StockChng"));
    auto *tabs = w->findChild<QTabWidget *>(StockChngControls::tabs);
    QVERIFY(tabs);
    QCOMPARE(tabs->tabText(0), QString("ITE&M CHANGE"));
    QCOMPARE(tabs->tabText(1), QString("ST&OCK LIST"));
    QCOMPARE(tabs->tabText(2), QString("Co&de Changes"));

    // Opening fills the company filter, the list and its total, and the counts.
    auto *combo = w->findChild<QComboBox *>(StockChngControls::listCompany);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    // The filter puts the company name before the number, while the box on the card has the number
    // first. The leading blank entry means all companies.
    QCOMPARE(entries, QStringList({" ", "Alpha Pharma      1", "Beta Labs      2", "Gamma Empty      3",
                                   "General      0"}));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(w->findChild<QLabel *>(StockChngControls::listTotal)->text(), QString("Toatl Cost : 361.00"));
    // The count labels share one name pattern, and the number filled in selects the label; 0 is
    // the stock items.
    const QString items = QString::fromLatin1(StockChngControls::count).arg(0);
    QCOMPARE(w->findChild<QLabel *>(items)->text(), QString("Total Stock Items :   4"));
}

// Follows one item through find, edit, save and clear. Most steps send the key to focused(), so a
// wrong jump shows up at the next check.
void TstStockChng::findByKeyboardEditAndSave()
{
    auto *code = child<QLineEdit>(StockChngControls::code);
    code->setFocus();
    // The code is typed in lower case and still finds A1.
    QTest::keyClicks(code, "a1");
    enter(code);
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::name));
    QCOMPARE(child<QLineEdit>(StockChngControls::stock)->text(), QString("11")); // recounted on the find
    QCOMPARE(child<QComboBox>(StockChngControls::company)->currentText(), QString("1     Alpha Pharma"));
    QCOMPARE(child<QLineEdit>(StockChngControls::trade)->text(), QString("12.00"));

    // Enter walks the price column; Down from the sale price returns to the code.
    auto *name = child<QLineEdit>(StockChngControls::name);
    enter(name);
    enter(focused());
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::retail));
    QTest::keyClick(focused(), Qt::Key_Up);
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::stock));

    auto *group = child<QLineEdit>(StockChngControls::group);
    group->setFocus();
    group->selectAll();
    // The group box drops the digit, keeps the space and turns the letters into capitals, so x y1
    // becomes X Y.
    QTest::keyClicks(group, "x y1");
    QCOMPARE(group->text(), QString("X Y"));
    enter(group);
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::pack));
    QTest::keyClick(focused(), Qt::Key_Left);
    QCOMPARE(focused(), group);
    // Left had moved back to the group box, so the pack box is focused again before Enter goes on
    // to the save button.
    child<QLineEdit>(StockChngControls::pack)->setFocus();
    enter(focused());
    QCOMPARE(focused(), child<QPushButton>(StockChngControls::save));
    // Enter on a focused button presses it, here to save and further down to clear.
    enter(focused());

    QCOMPARE(m_dialogs->last().text, QString("Changes Saved successfully !"));
    QCOMPARE(m_dialogs->last().title, QString("Saved.."));
    QCOMPARE(focused(), child<QPushButton>(StockChngControls::clear));
    // Joining the two columns checks both with one query: the new group and a Track of 1.
    QCOMPARE(m_t->db().scalar("SELECT Grop || '/' || Track FROM Stock WHERE Itemcode = 'A1'").toString(),
             QString("X Y/1"));

    // "Clear" empties all but the company box.
    enter(focused());
    QVERIFY(code->text().isEmpty());
    QVERIFY(child<QLineEdit>(StockChngControls::trade)->text().isEmpty());
    QVERIFY(!child<QCheckBox>(StockChngControls::advTax)->isChecked());
    QCOMPARE(child<QComboBox>(StockChngControls::company)->currentText(), QString("1     Alpha Pharma"));
    QCOMPARE(focused(), code);
}

void TstStockChng::oneDecimalPointPerVisit()
{
    auto *code = child<QLineEdit>(StockChngControls::code);
    QTest::keyClicks(code, "B1");
    enter(code);
    auto *trade = child<QLineEdit>(StockChngControls::trade);
    trade->setFocus();
    trade->selectAll();
    // The second point and the letter are swallowed while the digits still arrive, so 12.5.7x ends
    // as 12.57.
    QTest::keyClicks(trade, "12.5.7x");
    QCOMPARE(trade->text(), QString("12.57"));
    // Leaving the box clears the mark.
    child<QLineEdit>(StockChngControls::bonusPrice)->setFocus();
    trade->setFocus();
    trade->selectAll();
    // The box already holds a point from the first visit. The new one is accepted because leaving
    // the box made it forget that a point had been typed.
    QTest::keyClicks(trade, "3.4");
    QCOMPARE(trade->text(), QString("3.4"));
}

// The search text is matched against item names regardless of case, and two items fit. The list
// shows them by name, so SYRUP comes before TAB and A2 before A1.
void TstStockChng::severalMatchesOpenThePickList()
{
    auto *code = child<QLineEdit>(StockChngControls::code);
    QTest::keyClicks(code, "panadol");
    enter(code);
    // The panel belongs to the card and is hidden on closing, not destroyed, so this pointer
    // serves for both openings below.
    ItemPickPanel *pick = m_screen->card()->pickPanel();
    QVERIFY(pick->isVisible());
    QCOMPARE(pick->list().count(), 2);
    QCOMPARE(pick->rowTexts(0), QStringList({"A2", "PANADOL SYRUP", " 40.00", " 4"}));
    QCOMPARE(pick->rowTexts(1), QStringList({"A1", "PANADOL TAB", " 12.00", " 0"}));
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Down); // the last match: stays
    QCOMPARE(pick->list().cursor(), 1);
    enter(focused());
    QVERIFY(!pick->isVisible());
    QCOMPARE(code->text(), QString("A1"));
    // The pick list showed 0 for this item. Choosing it runs the same find as typing the code,
    // which recounts the stock to 11.
    QCOMPARE(child<QLineEdit>(StockChngControls::stock)->text(), QString("11"));
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::name));

    // Esc closes the list and returns to the code box.
    code->setFocus();
    code->setText("panadol");
    enter(code);
    QVERIFY(pick->isVisible());
    QTest::keyClick(focused(), Qt::Key_Escape);
    QVERIFY(!pick->isVisible());
    QCOMPARE(focused(), code);
}

void TstStockChng::unknownItemIsReported()
{
    auto *code = child<QLineEdit>(StockChngControls::code);
    QTest::keyClicks(code, "Nope");
    enter(code);
    QCOMPARE(m_dialogs->last().text, QString("Item with code Nope does not exist"));
    QCOMPARE(m_dialogs->last().title, QString("Item not found"));
    QCOMPARE(m_dialogs->last().icon, Dialogs::Icon::Critical);

    // Saving a code that names no item.
    QTest::mouseClick(child<QPushButton>(StockChngControls::save), Qt::LeftButton);
    QCOMPARE(m_dialogs->last().text, QString("Item with the code : Nope does not exist."));
    QCOMPARE(m_dialogs->last().title, QString("Sorry !"));
    QCOMPARE(focused(), code);
}

void TstStockChng::listEditOpensTheCard()
{
    m_screen->tabs()->setCurrentIndex(1);
    QCOMPARE(focused(), child<QComboBox>(StockChngControls::listCompany));
    auto *combo = child<QComboBox>(StockChngControls::listCompany);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the test emits it to trigger the filter.
    combo->setCurrentIndex(2); // Beta Labs
    emit combo->activated(2);
    StockListView *view = m_screen->list()->view();
    QCOMPARE(view->model()->rowCount(), 1);
    QCOMPARE(child<QLabel>(StockChngControls::listTotal)->text(), QString("Toatl Cost : 220.00"));
    // The edit button works on the current row, so one has to be chosen first.
    view->setCurrentIndex(view->model()->index(0, 1));
    QTest::mouseClick(child<QPushButton>(StockChngControls::listEdit), Qt::LeftButton);
    QCOMPARE(m_screen->tabs()->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>(StockChngControls::code)->text(), QString("B1"));
    QCOMPARE(child<QLineEdit>(StockChngControls::name)->text(), QString("Brufen 400"));
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::name));
}

void TstStockChng::listCompanyCellTypedByKeyboard()
{
    m_screen->tabs()->setCurrentIndex(1);
    auto *name = child<QLineEdit>(StockChngControls::listName);
    // The filter follows the typing: one row is left without Enter being pressed.
    QTest::keyClicks(name, "Bru'fen"); // the apostrophe never arrives
    QCOMPARE(name->text(), QString("Brufen"));
    StockListView *view = m_screen->list()->view();
    QCOMPARE(view->model()->rowCount(), 1);
    view->setFocus();

    // Editing is off until a double click: typing does nothing.
    view->setCurrentIndex(view->model()->index(0, 8));
    QTest::keyClicks(view, "7");
    QCOMPARE(view->model()->index(0, 8).data().toString(), QString("2"));

    // The position comes from visualRect(), which needs the list tab to be the visible one. The
    // double click turns on editing for the list, and the background colour shows it.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 8)).center());
    QVERIFY(m_screen->list()->model()->editing());
    QCOMPARE(view->palette().color(QPalette::Base), QColor(0xFF, 0xE0, 0xC0));
    view->setCurrentIndex(view->model()->index(0, 8));
    QTest::keyClicks(view, "7");
    // Return goes to whichever widget has the focus after typing, not to the view itself. Company
    // 7 does not exist, so the cell goes back to 2.
    QTest::keyClick(focused(), Qt::Key_Return);
    QCOMPARE(m_dialogs->last().text, QString("Company code : 7 does not exist."));
    QCOMPARE(view->model()->index(0, 8).data().toString(), QString("2"));

    // Quantities cannot be typed into.
    view->setCurrentIndex(view->model()->index(0, 6));
    QTest::keyClicks(view, "9");
    QCOMPARE(view->model()->index(0, 6).data().toString(), QString("7"));
    // Enter moves one cell on.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(view->currentIndex().column(), 7);
}

void TstStockChng::dotMatrixPrintOfTheFilteredList()
{
    const QString port = m_t->home() + "/lpt1.out";
    // The variable redirects LPT1 to a file in the test's own folder, so the print can be read
    // back byte by byte.
    qputenv("CNORDA_PORT_LPT1", port.toUtf8());
    // Port 1 selects LPT1, and blankLines is pinned to 0 because the checks below count lines from
    // the top.
    Settings::live().shared.lptPort = 1;
    Settings::live().shared.blankLines = 0;
    auto *combo = child<QComboBox>(StockChngControls::listCompany);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QTest::mouseClick(child<QPushButton>(StockChngControls::listPrint), Qt::LeftButton);
    // Cleared before the checks, since a failing QVERIFY returns at once and would leave the
    // redirection set for later tests. The second print also needs it gone.
    qunsetenv("CNORDA_PORT_LPT1");
    QVERIFY(m_dialogs->shown().isEmpty());
    QFile f(port);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines end in CR LF, and splitting at the line feed leaves the carriage return on each, as
    // the company line shows.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.at(2), QByteArray("Company Name : Alpha Pharma\r"));
    QVERIFY(lines.at(6).startsWith("A2       4       PANADOL SYRUP"));
    QVERIFY(lines.at(7).startsWith("A1       0       PANADOL TAB"));
    QVERIFY(lines.at(9).startsWith("TOTAL :\tItems :  2"));

    // Without the port: the missing-printer message.
    QTest::mouseClick(child<QPushButton>(StockChngControls::listPrint), Qt::LeftButton);
    QCOMPARE(m_dialogs->last().title, QString("No Dot Matrix Printer"));
}

// The save button opens up only after a known old code and a free new one have been entered. B1 is
// taken and keeps it shut, P1 is free and enables it.
void TstStockChng::itemCodeChangeByKeyboard()
{
    m_screen->tabs()->setCurrentIndex(2);
    auto *prev = child<QLineEdit>(StockChngControls::prevItem);
    auto *next = child<QLineEdit>(StockChngControls::newItem);
    auto *save = child<QPushButton>(StockChngControls::saveItem);
    QCOMPARE(focused(), prev);
    QTest::keyClicks(prev, "A1");
    enter(prev);
    QCOMPARE(child<QLineEdit>(StockChngControls::itemName)->text(), QString("Panadol Tab"));
    QCOMPARE(focused(), next);

    QTest::keyClicks(next, "B1");
    enter(next);
    QCOMPARE(m_dialogs->last().text, QString("The Code is already in use for item with Name : Brufen 400"));
    QCOMPARE(m_dialogs->last().title, QString("Item Code in Use"));
    QVERIFY(!save->isEnabled());
    QCOMPARE(focused(), next);
    QCOMPARE(next->selectedText(), QString("B1"));

    // The refused code was left selected, so typing replaces it; otherwise the box would hold
    // B1P1.
    QTest::keyClicks(next, "P1");
    enter(next);
    QVERIFY(save->isEnabled());
    QCOMPARE(focused(), child<QLineEdit>(StockChngControls::itemName));
    QTest::keyClick(focused(), Qt::Key_Right);
    QCOMPARE(focused(), save);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(m_dialogs->last().text, QString("Item code changed."));
    // The new code must reach the other tables that hold item codes too; StockReturn stands for
    // them here.
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM StockReturn WHERE Itemcode = 'P1'").toInt(), 1);

    // Back on the previous-code box the button is off again.
    prev->setFocus();
    QVERIFY(!save->isEnabled());
}

// Company 2 is in use and is refused like a taken item code. A free number is not enough here, as
// a question has to be answered with yes before saving is possible.
void TstStockChng::companyCodeChangeAsksFirst()
{
    m_screen->tabs()->setCurrentIndex(2);
    auto *prev = child<QLineEdit>(StockChngControls::prevCompany);
    auto *next = child<QLineEdit>(StockChngControls::newCompany);
    auto *save = child<QPushButton>(StockChngControls::saveCompany);
    prev->setFocus();
    QTest::keyClicks(prev, "3");
    enter(prev);
    QCOMPARE(child<QLineEdit>(StockChngControls::companyName)->text(), QString("Gamma Empty"));
    QTest::keyClicks(next, "2");
    enter(next);
    QCOMPARE(m_dialogs->last().title, QString("Company Code in Use"));
    QVERIFY(!save->isEnabled());

    QTest::keyClicks(next, "9");
    // The answer must be set before Enter, because the question is asked and answered while that
    // key press is being handled.
    m_dialogs->answer(false);
    enter(next);
    QCOMPARE(m_dialogs->last().kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(m_dialogs->last().defaultYes, true);
    QVERIFY(!save->isEnabled());

    m_dialogs->answer(true);
    // The 9 is still in the box after the No, so a second Enter asks again without retyping.
    enter(next);
    QVERIFY(save->isEnabled());
    auto *name = child<QLineEdit>(StockChngControls::companyName);
    QCOMPARE(focused(), name);
    // The name can be changed along with the number, and the save stores both under the new code.
    name->setText("Gamma Nine");
    // Earlier dialogs are still recorded, so silence is checked by comparing the count before and
    // after, not by expecting an empty list.
    const int shown = int(m_dialogs->shown().size());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(int(m_dialogs->shown().size()), shown); // no message on success
    QCOMPARE(m_t->db().scalar("SELECT Name FROM Company WHERE Sno = 9").toString(), QString("Gamma Nine"));
    QVERIFY(!save->isEnabled());
    QCOMPARE(focused(), prev);
    // The counts stay as they were at opening.
    QCOMPARE(count(2)->text(), QString("Total Companies :   4"));
}

CNORDA_TEST_MAIN(TstStockChng)
#include "tst_stockchng.moc"
