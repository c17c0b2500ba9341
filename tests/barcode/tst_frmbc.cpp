// The label screens: settings kept in the settings rows, the item lookup
// and its picker, the price line of the previews, the print dispatch.

#include "LabelFixture.h"

#include "barcode/BarPreviewLabel.h"
#include "barcode/BarcodeLabelControls.h"
#include "barcode/BarcodeScreens.h"
#include "barcode/BarcodeLabelScreen.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "platform/widgets/Printers.h"
#include "platform/widgets/ReportViewer.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using screenfixture::child;
namespace Ctl = cnorda::BarcodeLabelControls;

namespace {

// Gives a Null cell as the text "<null>", so a test can tell it from a cell that holds an empty
// string. setCells() reads the same mark, so a value can be written and compared in one notation.
QString cell(const Database &db, int row)
{
    return Info::isNull(db, row, Info::Col::Vallu2) ? QStringLiteral("<null>") : Info::text(db, row, Info::Col::Vallu2);
}

// The list is positional: entry 0 goes to row 4 and entry 7 to row 11, and a shorter list leaves
// the later rows as they are. An entry "<null>" becomes a real Null through its own UPDATE; any
// other entry, the empty string included, is stored as text.
void setCells(const Database &db, const QStringList &rows4to11)
{
    for (int i = 0; i < rows4to11.size(); ++i) {
        if (rows4to11.at(i) == "<null>")
            db.exec("UPDATE info SET Vallu2 = NULL WHERE nbr = ?", {i + 4});
        else
            Info::set(db, i + 4, Info::Col::Vallu2, rows4to11.at(i));
    }
}

bool checked(QWidget &w, const char *name) { return child<QAbstractButton>(w, name)->isChecked(); }
// A click toggles a check box rather than setting it, so the result depends on the state before
// it. Qt ignores click() on a disabled button, so an option must be enabled before a test can
// choose it.
void click(QWidget &w, const char *name) { child<QAbstractButton>(w, name)->click(); }
QString labelText(QWidget &w, const char *name) { return child<QLabel>(w, name)->text(); }

// Sends real key events, so whatever the box does while typing and on Return runs as it would for
// a user. With an empty text only the Return is sent, to a cleared box. The events still queued
// are handled before the caller looks at the focus or the labels.
void typeAndEnter(QWidget &w, const char *box, const QString &text)
{
    QLineEdit *e = child(w, box);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace

// Each test row gets a fresh database from init() and opens its screens as locals, so they are
// gone before cleanup() drops the database under them. Keep a screen out of the members, or that
// order is lost.
class TstFrmBC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerBarcodeScreens(); }
    void init();
    void cleanup();

    void settingsRoundTrip_data();
    void settingsRoundTrip();
    void variantKeepsStoredThreeColumns();
    void lookupAndPicker();
    void priceLine_data();
    void priceLine();
    void printRefusals_data();
    void printRefusals();

private:
    std::unique_ptr<TestDb> m_t;
};

// The items are picked to collide. "A1" is a whole code, the start of the code A10 and the start
// of the name "A1 Tonic"; Z0 has no price at all and B2 has no retail price. lookupAndPicker()
// counts all six, so an item added here changes its result.
void TstFrmBC::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    Database &db = m_t->db();
    Info::set(db, InfoCells::BusinessName, "CITY MEDICAL STORE");
    labelfixture::addItem(db, "A1", "Soap", 12.5, 14);
    labelfixture::addItem(db, "A10", "Aspirin", 125.5, 130);
    labelfixture::addItem(db, "B2", "Cream", 120, 0);
    labelfixture::addItem(db, "Z0", "Free sample", 0, 0);
    labelfixture::addItem(db, "Z9", "A1 Tonic", 40, 45);
    labelfixture::addItem(db, "P%", "Percent", 1, 1);
}

// The test resolution and the report windows are not held by the test object, so they would last
// into the next row: a window left open would break the checks that no layout is shown.
void TstFrmBC::cleanup()
{
    Printers::clearTesting();
    ReportViewer::closeAll();
    m_t.reset();
}

void TstFrmBC::settingsRoundTrip_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("copies");
    QTest::newRow("frmBC") << "frmBC" << "30";
    QTest::newRow("frmBCDN") << "frmBCDN" << "10";
}

// Walks one set of cells through three openings: stored values shown, clicks written back at once,
// then odd values. By row: 4 name, 5 product, 6 price, 7 page (2 small, 3 thermal), 8 columns, 9
// name text, 10 product code (1) or product name (0), 11 retail (1) or STP (0).
void TstFrmBC::settingsRoundTrip()
{
    QFETCH(QString, key);
    QFETCH(QString, copies);
    Database &db = m_t->db();
    // Name, no product, price, thermal, one column, a name text, product
    // code, a price option that holds no value.
    setCells(db, {"1", "0", "1", "3", "1", "mall shop", "1", "<null>"});

    auto w = screenfixture::open(qPrintable(key));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Bar Code Generator"));
    QVERIFY(checked(*w, Ctl::printName));
    QVERIFY(!checked(*w, Ctl::printProduct));
    QVERIFY(checked(*w, Ctl::printPrice));
    QVERIFY(checked(*w, Ctl::thermal));
    QVERIFY(checked(*w, Ctl::oneColumn));
    QVERIFY(child<QWidget>(*w, Ctl::oneColumn)->isVisible());
    QVERIFY(checked(*w, Ctl::productCode));
    // With product printing off, the choice between code and name is disabled but keeps its stored
    // state.
    QVERIFY(!child<QWidget>(*w, Ctl::productCode)->isEnabled());
    QVERIFY(checked(*w, Ctl::stp));
    QCOMPARE(child(*w, Ctl::businessName)->text(), QStringLiteral("MALL SHOP"));
    for (const char *box : {Ctl::copies1, Ctl::copies2, Ctl::copies3})
        QCOMPARE(child(*w, box)->text(), copies);
    // Nothing has been clicked yet: opening the screen has itself replaced the Null with the
    // default "0".
    QCOMPARE(cell(db, 11), QStringLiteral("0"));

    // This comes before the click on productName because the product choice was disabled until
    // now.
    click(*w, Ctl::printProduct);
    QCOMPARE(cell(db, 5), QStringLiteral("1"));
    QVERIFY(child<QWidget>(*w, Ctl::productCode)->isEnabled());
    click(*w, Ctl::productName);
    QCOMPARE(cell(db, 10), QStringLiteral("0"));
    click(*w, Ctl::retail);
    QCOMPARE(cell(db, 11), QStringLiteral("1"));
    // The columns are chosen while thermal is still on, since the small page chosen next hides
    // these buttons. The stored "2" outlives that, as the second opening shows.
    click(*w, Ctl::twoColumns);
    QCOMPARE(cell(db, 8), QStringLiteral("2"));
    click(*w, Ctl::smallPage);
    QCOMPARE(cell(db, 7), QStringLiteral("2"));
    QVERIFY(!child<QWidget>(*w, Ctl::twoColumns)->isVisible());
    click(*w, Ctl::printName);
    QCOMPARE(cell(db, 4), QStringLiteral("0"));
    // The name box is saved trimmed when it loses the focus, never blank.
    QLineEdit *name = child(*w, Ctl::businessName);
    name->setFocus();
    name->setText("  Mall Road Shop ");
    child(*w, Ctl::code1)->setFocus();
    // The cell keeps the case as typed. The capitals belong to the box: the next opening shows the
    // same text as "MALL ROAD SHOP".
    QCOMPARE(cell(db, 9), QStringLiteral("Mall Road Shop"));
    name->setFocus();
    name->setText("   ");
    child(*w, Ctl::code1)->setFocus();
    QCOMPARE(cell(db, 9), QStringLiteral("Mall Road Shop"));
    // The first screen is closed before the other opens, so what the second one shows has to come
    // from the stored cells.
    w.reset();

    // Opening again shows what was saved; the other screen shares it.
    const QString other = key == "frmBC" ? "frmBCDN" : "frmBC";
    auto again = screenfixture::open(qPrintable(other));
    QVERIFY(again);
    QVERIFY(!checked(*again, Ctl::printName));
    QVERIFY(checked(*again, Ctl::printProduct));
    QVERIFY(checked(*again, Ctl::smallPage));
    QVERIFY(checked(*again, Ctl::twoColumns));
    QVERIFY(checked(*again, Ctl::productName));
    QVERIFY(checked(*again, Ctl::retail));
    QCOMPARE(child(*again, Ctl::businessName)->text(), QStringLiteral("MALL ROAD SHOP"));

    // A blank name text opens with the business name; odd cells with the
    // first states.
    again.reset();
    // Traced by row: "x" and "" leave their boxes unchecked, page "7" falls to the large page,
    // columns "9" to two, the blank name to the business name, and "2" in row 10 to the product
    // name, since only "1" has meant the code.
    setCells(db, {"x", "", "1", "7", "9", " ", "2", "0"});
    auto odd = screenfixture::open(qPrintable(key));
    QVERIFY(odd);
    QVERIFY(!checked(*odd, Ctl::printName));
    QVERIFY(!checked(*odd, Ctl::printProduct));
    QVERIFY(checked(*odd, Ctl::largePage));
    QVERIFY(!child<QWidget>(*odd, Ctl::oneColumn)->isVisible());
    QVERIFY(checked(*odd, Ctl::twoColumns));
    QVERIFY(checked(*odd, Ctl::productName));
    QVERIFY(checked(*odd, Ctl::stp));
    QCOMPARE(child(*odd, Ctl::businessName)->text(), QStringLiteral("CITY MEDICAL STORE"));
}

// This screen hides the three-column button, yet a stored 3 still rules the print until another
// column count is clicked. None of the visible buttons is checked meanwhile, so the layout that
// opens is the only sign of it.
void TstFrmBC::variantKeepsStoredThreeColumns()
{
    Database &db = m_t->db();
    setCells(db, {"0", "1", "1", "3", "3", "", "1", "0"});
    auto w = screenfixture::open("frmBCDN");
    QVERIFY(w);
    QVERIFY(!child<QWidget>(*w, Ctl::threeColumns)->isVisible());
    QVERIFY(!checked(*w, Ctl::oneColumn));
    QVERIFY(!checked(*w, Ctl::twoColumns));
    child(*w, Ctl::code1)->setText("A1");
    child(*w, Ctl::batch1)->setText("B-1");
    child(*w, Ctl::expiry1)->setText("12/26");
    ScriptedDialogs dialogs;
    click(*w, Ctl::print);
    QCOMPARE(dialogs.shown().size(), 0);
    // Three columns, and the three-column labels carry no batch or dates.
    QVERIFY(ReportViewer::isShown("rptTBC3"));
    // The label prints the price as 12.5, while the preview line on the screen pads it to two
    // decimals (see priceLine()).
    QCOMPARE(ReportViewer::shown("rptTBC3").textOf("Text2"), QStringLiteral("A1  Rs. 12.5"));

    // Two columns carry them.
    click(*w, Ctl::twoColumns);
    click(*w, Ctl::print);
    QVERIFY(ReportViewer::isShown("rptTBC2"));
    QCOMPARE(ReportViewer::shown("rptTBC2").textOf("Text2"), QStringLiteral("A1\nRs. 12.5, BTN:B-1\n, EXP:12/26\n"));
}

void TstFrmBC::lookupAndPicker()
{
    auto w = screenfixture::open("frmBC");
    QVERIFY(w);
    auto *picker = child<QWidget>(*w, Ctl::picker);

    // One match fills the row and moves on to the next row's code.
    typeAndEnter(*w, Ctl::code1, "b2");
    QCOMPARE(child(*w, Ctl::code1)->text(), QStringLiteral("B2"));
    QCOMPARE(labelText(*w, Ctl::name1), QStringLiteral("Cream"));
    QCOMPARE(screenfixture::focused(), child(*w, Ctl::code2));
    typeAndEnter(*w, Ctl::code2, "asp");
    QCOMPARE(child(*w, Ctl::code2)->text(), QStringLiteral("A10"));
    QCOMPARE(screenfixture::focused(), child(*w, Ctl::code3));

    // A code that also begins other names opens the picker with all of
    // them, by name.
    typeAndEnter(*w, Ctl::code3, "A1");
    QVERIFY(picker->isVisible());
    auto *grid = child<QTableView>(*w, Ctl::pickerGrid);
    // The two are A1 itself and Z9, whose name begins with "A1". A10 is not listed: a code has to
    // match whole, a name only by its start.
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Cost"));
    QCOMPARE(grid->columnWidth(2), 4500 / 15);
    QCOMPARE(screenfixture::focused(), grid);
    // The rows are in name order, "A1 Tonic" before "Soap", so one step down from the first row
    // lands on item A1.
    screenfixture::key(grid, Qt::Key_Down);
    screenfixture::key(grid, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(child(*w, Ctl::code3)->text(), QStringLiteral("A1"));
    QCOMPARE(labelText(*w, Ctl::name3), QStringLiteral("Soap"));
    // The third row moves the focus to no other code box.
    QVERIFY(screenfixture::focused() != child(*w, Ctl::code1)
            && screenfixture::focused() != child(*w, Ctl::code2));

    // An empty box lists every item; Esc hides the picker.
    typeAndEnter(*w, Ctl::code1, "");
    QVERIFY(picker->isVisible());
    QCOMPARE(grid->model()->rowCount(), 6);
    screenfixture::key(grid, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());

    // No match clears the name and keeps the text; "%" matches itself only.
    typeAndEnter(*w, Ctl::code1, "QQ");
    QCOMPARE(child(*w, Ctl::code1)->text(), QStringLiteral("QQ"));
    QCOMPARE(labelText(*w, Ctl::name1), QString());
    // Taken as a wildcard, "%" would match all the items and open the picker. Nor does it find
    // "P%", which contains the sign but does not begin with it.
    typeAndEnter(*w, Ctl::code2, "%");
    QVERIFY(!picker->isVisible());
    QCOMPARE(labelText(*w, Ctl::name2), QString());
    typeAndEnter(*w, Ctl::code2, "P%");
    QCOMPARE(labelText(*w, Ctl::name2), QStringLiteral("Percent"));
}

// The price appears only when the text so far is a whole item code: "A" gives no price, "A1" gives
// 12.50 and "A10" gives 125.50. The B2 row has an STP of 120 but a retail price of 0, which shows
// that the other price is not used instead.
void TstFrmBC::priceLine_data()
{
    QTest::addColumn<bool>("retail");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines"); // after each character

    QTest::newRow("STP, char by char") << false << "A10"
                                       << QStringList{"A", "A1  Rs. 12.50", "A10  Rs. 125.50"};
    QTest::newRow("retail") << true << "A1" << QStringList{"A", "A1  Rs. 14.00"};
    QTest::newRow("price 0 shows the code alone") << false << "Z0" << QStringList{"Z", "Z0"};
    QTest::newRow("retail 0 shows the code alone") << true << "B2" << QStringList{"B", "B2"};
}

void TstFrmBC::priceLine()
{
    QFETCH(bool, retail);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    auto w = screenfixture::open("frmBC");
    QVERIFY(w);
    click(*w, retail ? Ctl::retail : Ctl::stp);
    QLineEdit *code = child(*w, Ctl::code2);
    code->setFocus();
    QStringList seen;
    // One entry is taken after each key, so a row's list needs as many lines as its code has
    // characters.
    for (QChar c : typed) {
        QTest::keyClicks(code, QString(c));
        seen << labelText(*w, Ctl::price2);
    }
    QCOMPARE(seen, lines);
    QCOMPARE(labelText(*w, Ctl::preview2), typed);
    code->clear();
    QCOMPARE(labelText(*w, Ctl::price2), QString());
}

// The limits follow from the bar field's width. A code of n characters takes 13 n + 45 modules,
// each at least one dot wide. Three a row has 1680 twips, about 236 dots at 203 dpi: 15 characters
// need 240 and are refused, 14 need 227 and fit.
void TstFrmBC::printRefusals_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dpi"); // the printer's resolution; 0: the run's own

    QTest::newRow("single column: titled Error")
        << QStringList{Ctl::thermal, Ctl::oneColumn} << "A#1" << "Error" << int(Dialogs::Icon::Critical)
        << "Item code A#1 has a character a bar code cannot carry: #" << 0;
    QTest::newRow("full page: a plain box") << QStringList{Ctl::smallPage} << "QQ" << "" << int(Dialogs::Icon::None)
                                            << "No item has the code QQ." << 0;
    // Bars narrower than a dot of a 203 dpi label printer: refused before
    // the preview window, and the row's bar preview says the same.
    QTest::newRow("three a row, 15 characters at 203 dpi")
        << QStringList{Ctl::thermal, Ctl::threeColumns} << "ABCDEFGHIJKLMNO" << "" << int(Dialogs::Icon::None)
        << "Item ABCDEFGHIJKLMNO: its bar code cannot scan on these labels at 203 dpi. "
           "The longest code that fits is 14 characters."
        << 203;
    // The field of 2130 twips gives about 300 dots: 20 characters need 305, 19 need 292.
    QTest::newRow("two a row, 20 characters at 203 dpi")
        << QStringList{Ctl::thermal, Ctl::twoColumns} << "ABCDEFGHIJKLMNOPQRST" << "" << int(Dialogs::Icon::None)
        << "Item ABCDEFGHIJKLMNOPQRST: its bar code cannot scan on these labels at 203 dpi. "
           "The longest code that fits is 19 characters."
        << 203;
}

void TstFrmBC::printRefusals()
{
    QFETCH(QStringList, options);
    QFETCH(QString, code);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, text);
    QFETCH(int, dpi);
    labelfixture::addItem(m_t->db(), "A#1", "Hash");
    // Only the resolution rows store their code as an item. The "QQ" row depends on its code being
    // unknown, and a long code left out would be refused for that reason instead of its width.
    if (dpi > 0) {
        labelfixture::addItem(m_t->db(), code, "Long code");
        Printers::setResolutionForTesting(dpi);
    }
    auto w = screenfixture::open("frmBC");
    QVERIFY(w);
    // Clicked in the order listed: the page kind comes first because the column buttons are shown
    // only for thermal labels.
    for (const QString &o : options)
        click(*w, qPrintable(o));
    child(*w, Ctl::code1)->setText(code);
    ScriptedDialogs dialogs;
    click(*w, Ctl::print);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(int(dialogs.last().icon), icon);
    QCOMPARE(dialogs.last().text, text);
    for (const char *layout : {"rptBCThermal", "rptBarcode", "rptTBC2", "rptTBC3", "rptBC"})
        QVERIFY2(!ReportViewer::isShown(layout), layout);
    if (dpi > 0) {
        auto *preview = w->findChild<BarPreviewLabel *>(Ctl::preview1);
        QVERIFY(preview);
        // The preview must give the very text of the dialog, so a change of wording has to reach
        // both. The shortened code below is not a stored item, which shows that the preview judges
        // the bars without looking the item up.
        QCOMPARE(preview->refusal(), text);
        // One character less fits: the preview shows its bars again.
        child(*w, Ctl::code1)->setText(code.chopped(1));
        QCOMPARE(preview->refusal(), QString());
        // The large page takes the long code at the same printer.
        child(*w, Ctl::code1)->setText(code);
        // Only the page changes here, not the text, so the preview has to judge the code again
        // when an option is clicked.
        click(*w, Ctl::largePage);
        QCOMPARE(preview->refusal(), QString());
    }
}

CNORDA_TEST_MAIN(TstFrmBC)
#include "tst_frmbc.moc"
