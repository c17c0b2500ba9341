/*
 * Drives CardViewer widgets against a test database and checks what they show, hand on and print.
 * storeCards fills the database; a test then builds a viewer on a HostWindow, sends it keys and
 * clicks, and reads its labels and grid back. Screens that Edit asks for are found in the host's
 * opened list, and messages in ScriptedDialogs. Tests also change process-wide state such as the
 * screen registry, the session mode and the environment, which cleanup puts back after each of
 * them.
 */
#include "CardsFixture.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"

#include "cards/CardViewerScreens.h"
#include "cards/CardViewGrid.h"
#include "cards/CardViewer.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseScreens.h"
#include "ui/GateControls.h"
#include "ui/GateDialog.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The main window as the viewer's Edit sees it: a widget that holds screens.
class HostWindow : public QWidget, public RecordingHost
{
};

// Cards 1, 3 and 6 of supplier 3 (card 6 with two lines of company 4),
// return 3.
void storeCards(const Database &db)
{
    // Number 3 is used twice, by a purchase with code C3 and by a return with code R3, so the
    // first code in the grid tells which of the two was loaded. Number 2 is left free for the
    // arrow keys to step over.
    addSupplier(db, 3, "Khan Traders");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Acme Pharma')");
    addCard(db, 1, "2024-05-01", 3, {savedLine("C1")});
    addCard(db, 3, "2024-05-02", 3, {savedLine("C3")});
    SavedLine a = savedLine("C6A", "Soap"), b = savedLine("C6B", "Tea");
    // Both lines name company 4 while the card belongs to supplier 3, so the supplier label reads
    // differently when it follows the cursor's row and when it follows the card.
    a.cmp = b.cmp = 4;
    addCard(db, 6, "2024-05-03", 3, {a, b});
    addCard(db, 3, "2024-05-04", 3, {savedLine("R3")}, true);
}

} // namespace

// Qt Test runs these slots in the order declared and feeds a slot ending in _data to the test of
// the same name. Database and host window are locals of each test, so only process-wide state has
// to be undone between them.
class TstCardViewer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void registered();
    void numberBoxKeys();
    void gridCursor();
    void shortDatePicker();
    void editHandsTheCardOn_data();
    void editHandsTheCardOn();
    void editUnderTheLockAsksTheGate();
    void editInOldDataRefused();
    void printsTheCardsSupplier();
};

void TstCardViewer::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so a check that returns early cannot leave
    // its registered screens, old-data mode or workstation name to the next test.
    ScreenRegistry::instance().clear();
    Session::setOldData(false);
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_WORKSTATION");
    // Assigning a default-constructed value drops whatever a test, or the code it ran, left in the
    // live settings.
    Settings::live() = Settings();
}

void TstCardViewer::registered()
{
    TestDb t;
    registerCardViewers();
    const struct { const char *key; const char *title; } viewers[] = {
        {"StCard", " STOCK VIEW"}, {"ShStCard", "PURCH.VIEW"}, {"StCardEx", " STOCK VIEW"}};
    for (const auto &v : viewers) {
        // The unique_ptr deletes each viewer at the end of its round, before t goes, which was
        // declared first. The titles are compared exactly, including the leading space that two of
        // them have.
        std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(v.key));
        QVERIFY(qobject_cast<CardViewer *>(w.get()));
        QCOMPARE(w->objectName(), QString(v.key));
        QCOMPARE(w->windowTitle(), QString(v.title));
    }
}

void TstCardViewer::numberBoxKeys()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::Detailed, &host);
    host.show();
    // Keyboard focus needs a window that is really on the display, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QLineEdit *box = viewer->cardNumberBox();
    // Nothing has been typed yet: a new viewer opens by itself on card 6, the highest number
    // stored, with its two lines in rows 0 and 1.
    QCOMPARE(viewer->cardNoLabel()->text(), QString("6"));
    QCOMPARE(viewer->dateLabel()->text(), QString("03 - May - 2024"));
    QCOMPARE(viewer->lineCountLabel()->text(), QString("2"));
    QCOMPARE(viewer->grid()->codeBox(1)->text(), QString("C6B"));

    box->setFocus();
    QTest::keyClicks(box, "1");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(viewer->cardNoLabel()->text(), QString("1"));
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("C1"));
    // Row 1 held C6B a moment ago. Card 1 has a single line, so this shows that loading a shorter
    // card clears the rows left over from a longer one.
    QCOMPARE(viewer->grid()->codeBox(1)->text(), QString());
    // The number is selected after a load, so the next digits typed replace it instead of being
    // added to it.
    QCOMPARE(box->selectedText(), QString("1"));
    // Down steps over the missing number 2 and writes the number found.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->text(), QString("3"));
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("C3"));
    // With the return box ticked the next load shows the return.
    viewer->returnBox()->setChecked(true);
    // The box still says 3, so only the tick makes the difference: the grid goes from C3 to R3 and
    // the date to that of the return.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("R3"));
    QCOMPARE(viewer->dateLabel()->text(), QString("04 - May - 2024"));
    viewer->returnBox()->setChecked(false);
    // From 3, Up passes the missing 2 and lands on 1, among the purchases again because the tick
    // is gone.
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->text(), QString("1"));
    QCOMPARE(box->selectedText(), QString("1"));
    // A box without a number is replaced by what is typed.
    box->setText("abc");
    // The 5 is typed but not confirmed with Return, so card 1 stays loaded; the last check, after
    // Esc, relies on that.
    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(box->text(), QString("5"));
    // Esc hides the viewer, which keeps its card.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(viewer->isHidden());
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("C1"));
}

void TstCardViewer::gridCursor()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::Detailed, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QLineEdit *top = viewer->grid()->codeBox(0);
    top->setFocus();
    // Focus may move only after pending events have been handled, so the focus checks here retry
    // for a while instead of looking once.
    QTRY_VERIFY(top->hasFocus());
    // The cursor's row shows its company in the supplier label.
    QCOMPARE(viewer->supplierLabel()->text(), QString("4 --- Acme Pharma"));
    QTest::keyClick(top, Qt::Key_Down);
    QTRY_VERIFY(viewer->grid()->codeBox(1)->hasFocus());
    // curRow counts from 0, so 1 is the second and last line of card 6.
    QCOMPARE(viewer->view().curRow(), 1);
    // Down on the last line does nothing; Up on line 0 goes to the number box.
    QTest::keyClick(viewer->grid()->codeBox(1), Qt::Key_Down);
    QCOMPARE(viewer->view().curRow(), 1);
    QTest::keyClick(viewer->grid()->codeBox(1), Qt::Key_Up);
    QTRY_VERIFY(top->hasFocus());
    QTest::keyClick(top, Qt::Key_Up);
    QTRY_VERIFY(viewer->cardNumberBox()->hasFocus());
}

void TstCardViewer::shortDatePicker()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::Short, &host);
    QVERIFY(viewer->datePicker());
    // Without a number in the box beforehand, the later check that the date change empties it
    // would prove nothing.
    viewer->cardNumberBox()->setText("6");
    // A day's first card; the number box stays empty.
    viewer->datePicker()->setDate(QDate(2024, 5, 2));
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("C3"));
    QCOMPARE(viewer->cardNoLabel()->text(), QString("3"));
    QCOMPARE(viewer->cardNumberBox()->text(), QString());
    // A click on the picker empties the grid; the supplier and the
    // advance-tax and grand totals stay.
    viewer->resize(viewer->sizeHint());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    viewer->cardNumberBox()->setText("3");
    // A QDateEdit keeps its text in an inner QLineEdit, which is what a real click hits, so the
    // event goes to that child and not to the picker. The point 3, 3 is just inside its top left
    // corner.
    QTest::mouseClick(viewer->datePicker()->findChild<QLineEdit *>(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString());
    QCOMPARE(viewer->lineCountLabel()->text(), QString());
    QCOMPARE(viewer->cardNumberBox()->text(), QString());
    QCOMPARE(viewer->supplierLabel()->text(), QString("Code : 3   Name : Khan Traders"));
    QCOMPARE(viewer->grandTotalLabel()->text(), QString("10.00"));
}

void TstCardViewer::editHandsTheCardOn_data()
{
    // The layout travels as a plain int and is cast back in the test, so the enum needs no
    // declaration as a Qt metatype.
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("returns");
    QTest::addColumn<QString>("screen");
    QTest::addRow("Detailed") << int(PurchaseLayout::Detailed) << false << "Stock";
    QTest::addRow("Short, a return") << int(PurchaseLayout::Short) << true << "shStock";
    QTest::addRow("Batch Expiry") << int(PurchaseLayout::BatchExpiry) << false << "StockEx";
}

void TstCardViewer::editHandsTheCardOn()
{
    QFETCH(int, layout);
    QFETCH(bool, returns);
    QFETCH(QString, screen);
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    registerPurchaseScreens();
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout(layout), &host);
    // The tick comes before Return because it takes effect at the next load. Rows that are not
    // returns skip this step and hand on card 6, on which the viewer opens.
    if (returns) {
        viewer->returnBox()->setChecked(true);
        viewer->cardNumberBox()->setText("3");
        QTest::keyClick(viewer->cardNumberBox(), Qt::Key_Return);
    }
    viewer->editButton()->click();
    // The entry screen of the viewer's own layout, with the number and
    // whether it is a return; the viewer stays as it was.
    QCOMPARE(host.opened.size(), 1);
    QCOMPARE(host.opened[0].key, screen);
    QCOMPARE(host.opened[0].args.value("card").toLongLong(), qint64(returns ? 3 : 6));
    QCOMPARE(host.opened[0].args.value("return").toBool(), returns);
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(viewer->view().cardNo(), qint64(returns ? 3 : 6));
}

void TstCardViewer::editUnderTheLockAsksTheGate()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    registerPurchaseScreens();
    Passwords::setAdminPassword("Boss");
    Locks::setLocked(t.db(), Locks::Section::StockAddition, true);
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::Detailed, &host);

    // Cancelled: nothing opens.
    QString key, caption;
    // click() does not return while the gate is open, since the modal dialog runs its own event
    // loop. The timer is therefore started first and fires inside that loop. Capturing by
    // reference works because the gate is closed, and click() back, before key and caption go out
    // of scope.
    QTimer::singleShot(0, [&] {
        auto *gate = qobject_cast<GateDialog *>(QApplication::activeModalWidget());
        QVERIFY(gate);
        key = gate->routeKey();
        caption = gate->caption();
        gate->reject();
    });
    viewer->editButton()->click();
    QCOMPARE(key, QString("Stock"));
    QCOMPARE(caption, QString("Add Stock"));
    QVERIFY(host.opened.isEmpty());

    // The right password: the gate opens the entry screen, the card follows.
    QTimer::singleShot(0, [] {
        auto *gate = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(gate);
        gate->findChild<QLineEdit *>(GateControls::password)->setText("Boss");
        gate->findChild<QPushButton *>(GateControls::ok)->click();
    });
    viewer->editButton()->click();
    // The cancelled attempt added nothing, so both entries come from this click: first the screen
    // opened by the gate, then the request carrying card 6. That is why only the last one is
    // examined for the number.
    QCOMPARE(host.opened.size(), 2);
    QCOMPARE(host.opened.last().key, QString("Stock"));
    QCOMPARE(host.opened.last().args.value("card").toLongLong(), qint64(6));
}

void TstCardViewer::editInOldDataRefused()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    registerPurchaseScreens();
    // Set before the viewer is built, so that its construction and first load already run in
    // old-data mode.
    Session::setOldData(true);
    HostWindow host;
    // The viewer opens in old-data mode and changes nothing stored.
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::BatchExpiry, &host);
    QCOMPARE(viewer->grid()->codeBox(0)->text(), QString("C6A"));
    viewer->editButton()->click();
    QVERIFY(host.opened.isEmpty());
    QCOMPARE(dialogs.last().title, QString("Old Data"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
    QVERIFY(dialogs.last().text.startsWith("You are working in an old Data. You can not make chandges to it"));
    // Not one expiry date filled in means that opening the expiry layout wrote none into the
    // stored lines.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM StCard WHERE Exp_Date IS NOT NULL").toInt(), 0);
}

void TstCardViewer::printsTheCardsSupplier()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCards(t.db());
    QTemporaryDir dir;
    qputenv("CNORDA_WORKSTATION", "PC1");
    // Output for the printer port ends up in a file of the temporary folder, where the test can
    // read the bytes back.
    dotMatrix(0, dir.path() + "/lpt1.prn");
    HostWindow host;
    auto *viewer = new CardViewer(t.db(), PurchaseLayout::Detailed, &host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Putting the cursor on a line makes the label show the company. Printing from exactly this
    // state proves that the heading takes the card's supplier and not the text on display.
    viewer->grid()->codeBox(0)->setFocus();
    QTRY_COMPARE(viewer->supplierLabel()->text(), QString("4 --- Acme Pharma"));
    // The answer has to be waiting before the click, because the Print Ready question comes up
    // while click() is still running.
    dialogs.answer(true);
    viewer->printButton()->click();
    QCOMPARE(dialogs.shown().first().title, QString("Print Ready"));
    const QByteArray printed = fileBytes(dir.path() + "/lpt1.prn");
    QVERIFY(printed.contains("Supplier Name : Code : 3   Name : Khan Traders "));
    QVERIFY(printed.contains("Card # 6"));
    QVERIFY(!printed.contains("Acme"));
}

// The Q_OBJECT class is defined in a .cpp, so the code moc generates for it has to be included at
// the end, where the class is complete.
CNORDA_TEST_MAIN(TstCardViewer)
#include "tst_cardviewer.moc"
