/*
 * Drives the invoice view with real key presses and mouse clicks and checks what it shows, stores
 * and prints. Every test fills its own TestDb through addShop, then finds the controls by object
 * name with child and box. ScriptedDialogs stands in for the message boxes, so answers have to be
 * queued before the key or click that asks for them. The clock, the screen registry and the
 * printing routine are shared by the whole process, so init fixes the clock and cleanup puts all
 * three back.
 */
#include "InvoiceViewFixture.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/ScreenColours.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceViewControls.h"
#include "invoice/InvoiceViewScreen.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceOpening.h"
#include "invoice/InvoiceScreens.h"
#include "invoice/InvoiceViewPrinting.h"
#include "invoice/PanelBar.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The fixed clock, the info rows and all three invoice headers use this one day. The range boxes
// depend on it, because they start from the numbers of today's invoices.
const QDate kDay(2026, 12, 17);

// Invoice 1 of customer 9 (two lines, one of them 10 + 2 soap), invoice 2
// of 13 lines, return invoice -1. The day's jobs have run already.
void addShop(const Database &db)
{
    Info::set(db, 6, DayKey::of(kDay));
    Info::set(db, 2, DayKey::of(kDay));
    addViewCustomer(db);
    addItem(db, {"A1", "Soap Bar", 0, 25, 30, 26, 20, 0, 50, 5, false, ""});
    addItem(db, {"B2", "Pen", 0, 50, 55, 50, 40, 0, 60, 0, false, ""});
    addHeader(db, 1, 9, QStringLiteral("Zain Traders"), kDay, 5);
    SavedLine soap;
    soap.code = "A1";
    soap.name = "Soap Bar";
    soap.qty = 10;
    soap.bonus = 2;
    soap.price = 25;
    soap.disc = 4;
    // 10 x 25 = 250, less 4 percent, is 240; the two bonus pieces add nothing. The return test
    // relies on these figures staying in proportion.
    soap.net = 240;
    soap.profit = 30;
    addLine(db, 1, 1, soap);
    SavedLine pen;
    pen.code = "B2";
    pen.name = "Pen";
    pen.qty = 4;
    pen.price = 50;
    pen.net = 200;
    pen.profit = 40;
    addLine(db, 1, 2, pen);
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay, 5);
    for (int i = 1; i <= 13; ++i) {
        // Line i sells i pens with a profit of i, so a quantity or profit on the screen tells
        // which line a row holds after scrolling.
        SavedLine l = pen;
        l.qty = i;
        l.net = i * 50;
        l.profit = i;
        addLine(db, 2, i, l);
    }
    addHeader(db, -1, 9, QStringLiteral("Zain Traders"), kDay);
    SavedLine back = pen;
    // A return line carries its pieces in ret and leaves qty at 0. The view is still expected to
    // show the 3 in its quantity box.
    back.qty = 0;
    back.ret = 3;
    addLine(db, -1, 1, back);
}

// Expected colours pass through InvoiceOpening::colorOf as well, so the tests compare stored
// numbers and make no assumption about their byte order.
QColor colour(qint64 v) { return InvoiceOpening::colorOf(v); }

// Both the object name and the type T must match, otherwise the result is null. Without T a line
// edit is looked for, so labels, buttons and frames need the type spelled out.
template<typename T = QLineEdit>
T *child(QWidget *w, const QString &name)
{
    return w->findChild<T *>(name);
}

// The box of a column (InvoiceGridControls) in a row.
QLineEdit *box(QWidget *w, const char *column, int row)
{
    return child(w, InvoiceGridControls::boxName(column, row));
}

// Asked anew for each key, because a key may move the focus and the next one must go to the box
// that has it then.
QWidget *focus() { return QApplication::focusWidget(); }

} // namespace

class TstFrmInvVw1 : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, so each starts at 11:00 on the day of
    // the invoices.
    void init() { Clock::setFixed(QDateTime(kDay, QTime(11, 0))); }
    void cleanup()
    {
        Clock::reset();
        ScreenRegistry::instance().clear();
        // An empty routine brings back the state in which printing is not set up. The first F4 in
        // keysOfTheNumberBoxAndTheRows expects that state, whichever test ran before it.
        InvoiceViewPrinting::setRoutine({});
    }
    void opensInTheMainWindowWithItsColours_data();
    void opensInTheMainWindowWithItsColours();
    void keysOfTheNumberBoxAndTheRows();
    void returnsFromTheKeys();
    void buttonsAndTheRangeBoxes();
    void numberWithoutAnInvoiceIsSaid_data();
    void numberWithoutAnInvoiceIsSaid();
};

void TstFrmInvVw1::opensInTheMainWindowWithItsColours_data()
{
    QTest::addColumn<QStringList>("rows"); // info rows 25 to 28; a null text: empty
    // The four colours belong, in row order, to the screen's background, the grid boxes, their
    // text and the grid frame.
    QTest::addColumn<QList<qint64>>("colours");
    QTest::newRow("defaults") << QStringList{QString(), QString(), QString(), QString()}
                              << QList<qint64>{0x808000, 0xFF8080, 0xFFFFFF, 0xC0FFC0};
    // The 0 in row 27 is a colour like any other and must not fall back to the default 0xFFFFFF.
    QTest::newRow("rows set") << QStringList{"255", "65280", "0", "16711680"}
                              << QList<qint64>{255, 65280, 0, 16711680};
    // The fallback works row by row: "grey" gives 0xFF8080 and the null gives 0xFFFFFF, while the
    // rows on either side keep 255 and 16711680.
    QTest::newRow("a row without a number") << QStringList{"255", "grey", QString(), "16711680"}
                                            << QList<qint64>{255, 0xFF8080, 0xFFFFFF, 16711680};
}

void TstFrmInvVw1::opensInTheMainWindowWithItsColours()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<qint64>, colours);
    TestDb t;
    addShop(t.db());
    for (int i = 0; i < 4; ++i) {
        // A null text stands for SQL NULL, which is written by a statement of its own; other
        // texts, "grey" included, go through Info::set.
        if (rows[i].isNull())
            t.db().exec("UPDATE info SET Vallu0 = NULL WHERE nbr = ?", {25 + i});
        else
            Info::set(t.db(), 25 + i, rows[i]);
    }
    ScriptedDialogs dialogs;
    // openScreen looks the view up by its name, so the registration has to come first. cleanup
    // empties the registry again.
    registerInvoiceScreens();
    MainWindow mw(t.db());
    mw.show();
    auto *w = qobject_cast<InvoiceViewScreen *>(mw.openScreen("frmInvVw1", ShowMode::Show));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("Invoice Details"));
    // The view opens on the newest sale invoice, which is 2; the return -1 is passed over.
    QCOMPARE(child<QLabel>(w, InvoiceViewControls::invNo)->text(), QString("2"));

    const QColor back = colour(colours[0]);
    QCOMPARE(w->palette().color(QPalette::Window), back);
    for (const char *name :
         {InvoiceViewControls::mainPanel, InvoiceViewControls::printFrame, InvoiceViewControls::showReturns}) {
        // Which palette role a widget paints its background with depends on its class and its
        // parents, so the role is asked from the widget instead of assuming Window.
        QWidget *painted = child<QWidget>(w, name);
        QCOMPARE(painted->palette().color(painted->backgroundRole()), back);
    }
    QCOMPARE(box(w, InvoiceGridControls::name, 5)->palette().color(QPalette::Base), colour(colours[1]));
    QCOMPARE(box(w, InvoiceGridControls::name, 5)->palette().color(QPalette::Text), colour(colours[2]));
    QCOMPARE(child<QFrame>(w, InvoiceGridControls::frame)->palette().color(QPalette::Window), colour(colours[3]));
    // The advance-tax boxes keep their own colours.
    QCOMPARE(box(w, InvoiceGridControls::advTax, 5)->palette().color(QPalette::Base),
             QApplication::palette(box(w, InvoiceGridControls::advTax, 5)).color(QPalette::Base));

    // A colour chosen from the menu reaches the open view.
    QCOMPARE(ScreenColours::live().store(t.db(), "MainBack", qint64(0x00FFFF)).outcome, ScreenColours::Outcome::Stored);
    // The box was painted with colours[1] when the view opened. The new colour arrives without
    // reopening, so storing it must also repaint the open view.
    QCOMPARE(box(w, InvoiceGridControls::name, 5)->palette().color(QPalette::Base), colour(0x00FFFF));

    // Esc hides the view; opened again it shows what it showed.
    QLineEdit *number = child(w, InvoiceViewControls::number);
    number->setFocus();
    number->setText("1");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(child<QLabel>(w, InvoiceViewControls::invNo)->text(), QString("1"));
    QTest::keyClick(number, Qt::Key_Escape);
    // The main window wraps the screen in a QMdiSubWindow, and that wrapper is what Esc hides. The
    // view inside lives on, which is why it can come back in the same state.
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QVERIFY(sub && !sub->isVisible());
    QVERIFY(mw.openTarget(ScreenTarget{"frmInvVw1", ShowMode::Show, {}}));
    QVERIFY(sub->isVisible());
    // The same pointer proves that the hidden view was shown again. A new one would have opened on
    // invoice 2, not on the 1 loaded before Esc.
    QCOMPARE(mw.findScreen("frmInvVw1"), w);
    QCOMPARE(child<QLabel>(w, InvoiceViewControls::invNo)->text(), QString("1"));

    // F1 closes it.
    QPointer<QWidget> view = w;
    QTest::keyClick(number, Qt::Key_F1);
    // Widgets released with deleteLater go away only when their deferred delete event is handled.
    // No event loop is running here, so the events are sent by hand before looking for the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!mw.findScreen("frmInvVw1"));
    mw.mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstFrmInvVw1::keysOfTheNumberBoxAndTheRows()
{
    TestDb t;
    addShop(t.db());
    ScriptedDialogs dialogs;
    InvoiceViewScreen w(t.db());
    w.show();
    // Qt reports a focus widget only while one of the application's windows is active. Without
    // this step and the wait, focus() could be null and the focus checks would mean nothing.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *number = child(&w, InvoiceViewControls::number);
    number->setFocus();

    // Up in the number box: the older invoice, the box emptied.
    QTest::keyClick(number, Qt::Key_Up);
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString("1"));
    QCOMPARE(number->text(), QString());
    QCOMPARE(child(&w, InvoiceViewControls::accNo)->text(), QString("9"));
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::name)->text(), QString("Zain Traders"));
    // The salesman's code 5 from the header, two blanks, then the name.
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::salesman)->text(), QString("5  Ali"));
    QCOMPARE(box(&w, InvoiceGridControls::code, 0)->text(), QString("A1"));
    QCOMPARE(box(&w, InvoiceGridControls::qty, 0)->text(), QString("10"));
    QCOMPARE(box(&w, InvoiceGridControls::bonus, 0)->text(), QString("2"));
    QCOMPARE(box(&w, InvoiceGridControls::price, 0)->text(), QString("25.00"));
    QCOMPARE(box(&w, InvoiceGridControls::total, 0)->text(), QString("240.00"));
    QCOMPARE(box(&w, InvoiceGridControls::disc, 0)->text(), QString("4.00"));
    QCOMPARE(box(&w, InvoiceGridControls::code, 2)->text(), QString());
    // Invoice 1 fills rows 0 and 1 only; the rows after them are emptied and disabled.
    QVERIFY(!box(&w, InvoiceGridControls::code, 2)->isEnabled());
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::total)->text(), QString("440.00"));
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::count)->text(), QString("2"));
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::received)->text(), QString("0.00"));
    // The stored profits of both lines: 30 + 40. The total above it is 240 + 200 = 440.
    QCOMPARE(w.statusBar()->text(1), QString("Inv P : 70.00"));

    // Typed number and Enter: the text selected, the cursor kept.
    number->setText("2");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString("2"));
    QCOMPARE(number->selectedText(), QString("2"));
    QCOMPARE(focus(), number);

    // The rows: the focused one green with blue text, its profit below.
    box(&w, InvoiceGridControls::code, 0)->setFocus();
    QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), box(&w, InvoiceGridControls::code, 1));
    QCOMPARE(box(&w, InvoiceGridControls::total, 1)->palette().color(QPalette::Base), QColor(0, 255, 0));
    QCOMPARE(box(&w, InvoiceGridControls::total, 1)->palette().color(QPalette::Text), QColor(0, 0, 255));
    QCOMPARE(box(&w, InvoiceGridControls::total, 0)->palette().color(QPalette::Base), colour(0xFF8080));
    QCOMPARE(w.statusBar()->text(2), QString("This Item : 2.00"));
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(focus(), Qt::Key_Down);
    QCOMPARE(focus(), box(&w, InvoiceGridControls::code, 10));
    QCOMPARE(box(&w, InvoiceGridControls::qty, 10)->text(), QString("13"));
    QCOMPARE(box(&w, InvoiceGridControls::qty, 0)->text(), QString("3"));
    QCOMPARE(w.statusBar()->text(2), QString("This Item : 13.00"));
    // A click on another row puts the cursor back on its row.
    QTest::mouseClick(box(&w, InvoiceGridControls::name, 4), Qt::LeftButton);
    QCOMPARE(focus(), box(&w, InvoiceGridControls::code, 10));

    // F4 hands the invoice to the reprint; not set up yet, it says so.
    QTest::keyClick(focus(), Qt::Key_F4);
    QCOMPARE(dialogs.last().text, QString("Printing of invoices is not set up yet. Nothing was printed."));
    QList<InvoiceViewPrintJob> jobs;
    // The routine holds a reference to the local list. cleanup removes it before another test can
    // print into a list that is gone.
    InvoiceViewPrinting::setRoutine([&](const InvoiceViewPrintJob &j) { jobs << j; });
    QTest::mouseClick(child<QPushButton>(&w, InvoiceViewControls::print), Qt::LeftButton);
    // One job, from the button alone: the F4 pressed before the routine was set has not been kept
    // for later.
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].invNo, 2);
    // The job carries all 13 lines, although the grid has room for only 11 of them at a time.
    QCOMPARE(jobs[0].lines.size(), 13);
    QVERIFY(jobs[0].singlePrint);

    // A click on a legend caption hides and shows the status bar.
    QTest::mouseClick(child<QLabel>(&w, QString::fromLatin1(InvoiceViewControls::legend).arg(1)), Qt::LeftButton);
    QVERIFY(!w.statusBar()->isVisible());
    // legend is a name pattern, and arg(1) picks the first caption. The second click has to undo
    // the first.
    QTest::mouseClick(child<QLabel>(&w, QString::fromLatin1(InvoiceViewControls::legend).arg(1)), Qt::LeftButton);
    QVERIFY(w.statusBar()->isVisible());

    // A number typed stays in the box while the rows move.
    number->setFocus();
    // The box still holds the 2 entered earlier. With it selected, the typed 1 replaces it;
    // otherwise the two digits would stand side by side.
    number->selectAll();
    QTest::keyClicks(number, "1");
    box(&w, InvoiceGridControls::code, 10)->setFocus();
    QTest::keyClick(focus(), Qt::Key_Up);
    QCOMPARE(number->text(), QString("1"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString("1"));
}

void TstFrmInvVw1::returnsFromTheKeys()
{
    TestDb t;
    addShop(t.db());
    ScriptedDialogs dialogs;
    InvoiceViewScreen w(t.db());
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *number = child(&w, InvoiceViewControls::number);
    number->setFocus();
    number->setText("1");
    QTest::keyClick(number, Qt::Key_Return);

    // "R" on the soap: 2 and 1 bonus, settled in the account.
    box(&w, InvoiceGridControls::code, 0)->setFocus();
    // The answers are used up in the order asked: go ahead, 2 pieces, 1 bonus piece, and no to
    // paying back directly. That last no is what puts the amount into the customer's account.
    for (const QVariant &a : QVariantList{true, "2", "1", false})
        dialogs.answer(a);
    QTest::keyClick(focus(), Qt::Key_R);
    // An answer left over would mean that fewer questions were asked than expected.
    QCOMPARE(dialogs.pendingAnswers(), 0);
    QCOMPARE(box(&w, InvoiceGridControls::qty, 0)->text(), QString("8"));
    QCOMPARE(box(&w, InvoiceGridControls::bonus, 0)->text(), QString("1"));
    // 8 x 25 = 200, less 4 percent, is 192, and with the pens' 200 the invoice comes to 392. The
    // soap's profit shrinks in the same proportion, 30 x 8 / 10 = 24, so 24 + 40 gives 64.
    QCOMPARE(box(&w, InvoiceGridControls::total, 0)->text(), QString("192.00"));
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::total)->text(), QString("392.00"));
    QCOMPARE(w.statusBar()->text(1), QString("Inv P : 64.00"));
    QCOMPARE(focus(), box(&w, InvoiceGridControls::code, 0));
    // 240.00 less the 192.00 left: 48 credited.
    QCOMPARE(t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 1952.0);

    // F9 in the number box: the rest of the invoice.
    number->setFocus();
    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(true); // paid back directly
    QTest::keyClick(number, Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("Invoice Returned"));
    // With nothing left to show of invoice 1, the view is emptied instead of moving on to another
    // invoice.
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString());
    QCOMPARE(box(&w, InvoiceGridControls::code, 0)->text(), QString());
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::total)->text(), QString("0.00"));
    // The lines stay in the table with their returns added up. The soap had 2 + 1 from the R key
    // and now gets the remaining 8 + 1, which makes 10 and 2, with a net of 0.
    QCOMPARE(t.db().rows("SELECT Nbr, Ret, BonRet, Net FROM Invoice WHERE InvNo = 1 ORDER BY Nbr"),
             (Rows{{1, 10.0, 2.0, 0.0}, {2, 4.0, 0.0, 0.0}}));
    // Paid back directly: the balance stays.
    QCOMPARE(t.db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(), 1952.0);

    // A return invoice is not returned again.
    QTest::mouseClick(child<QCheckBox>(&w, InvoiceViewControls::showReturns), Qt::LeftButton);
    // Ticking the box puts the return's number into the number box; Enter then loads it.
    QCOMPARE(number->text(), QString("-1"));
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString("-1"));
    QCOMPARE(box(&w, InvoiceGridControls::qty, 0)->text(), QString("3"));
    dialogs.clear();
    QTest::keyClick(number, Qt::Key_F9);
    QCOMPARE(dialogs.last().text, QString("The Invoice is a return. Can not use the option"));
    // Unticked: the newest sale invoice again.
    QTest::mouseClick(child<QCheckBox>(&w, InvoiceViewControls::showReturns), Qt::LeftButton);
    QCOMPARE(child<QLabel>(&w, InvoiceViewControls::invNo)->text(), QString("2"));
}

// A number that shows no invoice is said with the number typed, at Enter
// and again at F4, which prints nothing.
void TstFrmInvVw1::numberWithoutAnInvoiceIsSaid_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("said");
    QTest::newRow("no such invoice") << "41" << "Invoice View: There is no saved invoice number 41.";
    // This is 2 to the power of 63, one more than a signed 64-bit number can hold. Reading it must
    // not wrap round or fail as "not a number"; the message repeats the digits as typed.
    QTest::newRow("beyond 32 bits")
        << "9223372036854775808"
        << "Invoice View: Inv No 9223372036854775808 is too large. The largest invoice number is 2147483647.";
    // The text is refused as a whole and not cut down to invoice 4.
    QTest::newRow("no number") << "4.1" << "Invoice View: Inv No 4.1 is not a number. Type the invoice number in digits.";
}

void TstFrmInvVw1::numberWithoutAnInvoiceIsSaid()
{
    QFETCH(QString, typed);
    QFETCH(QString, said);
    TestDb t;
    addShop(t.db());
    ScriptedDialogs dialogs;
    QList<qint64> printed;
    InvoiceViewPrinting::setRoutine([&](const InvoiceViewPrintJob &j) { printed << j.invNo; });
    // Declared after the database and the dialogs, the view is destroyed before them, also when a
    // failed check leaves the function early.
    std::unique_ptr<InvoiceViewScreen> w(new InvoiceViewScreen(t.db()));
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QLineEdit *number = child(w.get(), InvoiceViewControls::number);
    number->setFocus();
    number->clear();
    QTest::keyClicks(number, typed);
    // Drops whatever was shown up to here, so that the count of 1 below belongs to Enter alone.
    dialogs.clear();
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title + ": " + dialogs.last().text, said);
    // F4 is tried only for the number that is well formed but unknown. Invoice 2, on screen since
    // opening, must be gone by then, or F4 would have something to print.
    if (said.contains("no saved invoice")) {
        QCOMPARE(child<QLabel>(w.get(), InvoiceViewControls::invNo)->text(), QString());
        dialogs.clear();
        QTest::keyClick(number, Qt::Key_F4);
        QCOMPARE(dialogs.last().title + ": " + dialogs.last().text, said);
        QVERIFY(printed.isEmpty());
    }
    InvoiceViewPrinting::setRoutine({});
}

void TstFrmInvVw1::buttonsAndTheRangeBoxes()
{
    TestDb t;
    addShop(t.db());
    ScriptedDialogs dialogs;
    auto *w = new InvoiceViewScreen(t.db());
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));

    // The range starts at today's first sale and today's last number.
    QLineEdit *from = child(w, InvoiceViewControls::from);
    QLineEdit *to = child(w, InvoiceViewControls::to);
    // The range spans invoices 1 and 2. The return -1 has the same date but does not become the
    // start.
    QCOMPARE(from->text(), QString("1"));
    QCOMPARE(to->text(), QString("2"));
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Return);
    QCOMPARE(focus(), to);
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(focus(), child<QPushButton>(w, InvoiceViewControls::report));
    from->setText("2");
    to->setText("1");
    QTest::mouseClick(child<QPushButton>(w, InvoiceViewControls::report), Qt::LeftButton);
    // No routine is set yet, so this message also shows that the range is checked before printing
    // is attempted.
    QCOMPARE(dialogs.last().text, QString("Starting Inv# is larger than ending inv#"));
    QCOMPARE(focus(), from);
    QList<qint64> printed;
    InvoiceViewPrinting::setRoutine([&](const InvoiceViewPrintJob &j) { printed << j.invNo; });
    to->setText("2");
    from->setText("1");
    QTest::mouseClick(child<QPushButton>(w, InvoiceViewControls::report), Qt::LeftButton);
    // Both ends count and the order is ascending, with one job for each invoice. The view is left
    // on the last one printed, and the number box is empty.
    QCOMPARE(printed, (QList<qint64>{1, 2}));
    QCOMPARE(child<QLabel>(w, InvoiceViewControls::invNo)->text(), QString("2"));
    QCOMPARE(child(w, InvoiceViewControls::number)->text(), QString());

    // "To Excell": the invoice shown goes to the workbook.
    QTest::mouseClick(child<QPushButton>(w, InvoiceViewControls::toExcel), Qt::LeftButton);
    // One value for each of the 13 lines of invoice 2, which the report left on the screen.
    QCOMPARE(dialogs.last().text, QString("Copied 13 values."));
    QVERIFY(QFile::exists(t.home() + "/Data/Excell/Invoice.xlsx"));
    QVERIFY(!child<QWidget>(w, InvoiceViewControls::progress)->isVisible());

    // "Edit Invoice": the invoice opens in an invoice window for editing.
    QVERIFY(InvoiceEntryScreen::openWindows().isEmpty());
    QTest::mouseClick(child<QPushButton>(w, InvoiceViewControls::edit), Qt::LeftButton);
    QCOMPARE(InvoiceEntryScreen::openWindows().size(), 1);
    QPointer<InvoiceEntryScreen> editing = InvoiceEntryScreen::openWindows().first();
    QCOMPARE(editing->header()->accNo->text(), QString("9"));
    QCOMPARE(editing->model().count(), 13);
    QVERIFY(editing->model().editing);
    // The editing window is deleted by hand, ahead of the view it was opened from. If it were
    // already gone, the QPointer would be null and the delete would do nothing.
    delete editing.data();
    delete w;
}

// The test class is declared in a source file, so the moc output has to be included below for its
// slots to be found.
CNORDA_TEST_MAIN(TstFrmInvVw1)
#include "tst_frminvvw1.moc"
