/*
 * Checks the main menu: login, change of password, the digit keys, the password gate in front of
 * locked items, and the two ways out. Each test builds a Screen, whose recording host notes what
 * would be opened and whose quit callback only counts, so an exit can be tested without ending the
 * run. Tests past the login hide it first, because the key boxes are disabled while it shows. The
 * clock is fixed wherever the hour or the month decides the outcome, and it is reset after each
 * test.
 */
#include "core/ComputerFiles.h"
#include "core/Database.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "shell/MainMenuControls.h"
#include "shell/MainMenuScreen.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"
#include "ui/GateControls.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace cnorda;
namespace M = cnorda::MainMenuControls;
using cnorda::test::RecordingHost;
using cnorda::test::TestDb;

class TstMainMenu : public QObject
{
    Q_OBJECT
private slots:
    // The live settings are shared by the whole process, so a login password left there by one
    // test could decide the next one. This runs before the test function builds its Screen.
    void init() { Settings::live().shared.loginPwd.clear(); }
    // Runs after failed tests too, so a fixed time or the old-data flag cannot leak into the next
    // test.
    void cleanup()
    {
        Clock::reset();
        Session::setOldData(false);
    }
    void loginWrongThenRight();
    void emptyPasswordFileLogsInWithEmptyBox();
    void changePassword();
    void digitKeysRoute_data();
    void digitKeysRoute();
    void lockedItemAsksThePassword();
    void keyboardExitCopiesAfterSixOnly_data();
    void keyboardExitCopiesAfterSixOnly();
    void mouseExitUpdatesMonthSummaryWithoutCopy();
    void exitsSayWhatWasNotDone();

private:
    // The order of the members matters: the menu is built from the database and the host, so both
    // are declared before it and destroyed after it.
    struct Screen {
        TestDb t;
        RecordingHost host;
        MainMenuScreen menu{t.db(), host};
        int quits = 0;
        Screen() { menu.setQuit([this] { ++quits; }); }
        QLineEdit *box(const char *name) { return menu.findChild<QLineEdit *>(name); }
    };
};

void TstMainMenu::loginWrongThenRight()
{
    Screen s;
    ScriptedDialogs dialogs;
    QVERIFY(Passwords::setLoginPassword("Shop7"));
    // The spy has to be connected before the first try, since it counts only signals sent after
    // its creation.
    QSignalSpy logged(&s.menu, &MainMenuScreen::loggedIn);
    QVERIFY(s.menu.loginShown());
    QVERIFY(!s.box(M::saleInvoiceKey)->isEnabled());
    QCOMPARE(s.box(M::password)->echoMode(), QLineEdit::Password);
    QCOMPARE(s.box(M::password)->maxLength(), 10);
    QTest::keyClicks(s.box(M::password), "shop8");
    QTest::keyClick(s.box(M::password), Qt::Key_Return);
    QCOMPARE(dialogs.last().text, QString("PassWord is invalid. Can not Login"));
    QCOMPARE(dialogs.last().title, QString("Invalid PassWord"));
    QVERIFY(s.menu.loginShown());
    QCOMPARE(logged.count(), 0);
    // keyClicks adds to the text already in the box, so the wrong try has to be removed first.
    s.box(M::password)->clear();
    // The password was set as "Shop7", so "shop7" shows that login ignores case; "shop8" failed
    // because of its last character.
    QTest::keyClicks(s.box(M::password), "shop7");
    QTest::keyClick(s.box(M::password), Qt::Key_Return);
    QCOMPARE(logged.count(), 1);
    QVERIFY(!s.menu.loginShown());
    QVERIFY(s.box(M::saleInvoiceKey)->isEnabled());
    QCOMPARE(dialogs.shown().size(), 1);
}

void TstMainMenu::emptyPasswordFileLogsInWithEmptyBox()
{
    Screen s;
    ScriptedDialogs dialogs;
    // No login password has been set in this test. In that state an empty box logs in, while any
    // text, such as this "x", must be refused.
    s.box(M::password)->setText("x");
    QVERIFY(!s.menu.login());
    s.box(M::password)->clear();
    QVERIFY(s.menu.login());
}

void TstMainMenu::changePassword()
{
    Screen s;
    ScriptedDialogs dialogs;
    QVERIFY(Passwords::setLoginPassword("old1"));
    s.menu.startChange();
    // The new password boxes are still untouched here, and the message is about the old password,
    // so that one is checked first.
    s.box(M::oldPassword)->setText("bad");
    QVERIFY(!s.menu.changePassword());
    QCOMPARE(dialogs.last().text, QString("PassWord is incorrect. Can not change"));
    QCOMPARE(dialogs.last().title, QString("PassWord Invalid"));
    // "OLD1" is accepted for "old1". Case is ignored between the two new boxes as well: "new2" and
    // "NEW3" differ by their digit, while "NEW2" below counts as a match.
    s.box(M::oldPassword)->setText("OLD1");
    s.box(M::newPassword)->setText("new2");
    s.box(M::again)->setText("NEW3");
    QVERIFY(!s.menu.changePassword());
    QCOMPARE(dialogs.last().text, QString("Conferm PassWord is different from New PassWord. write again"));
    QCOMPARE(dialogs.last().title, QString("PassWord Unmatched"));
    s.box(M::again)->setText("NEW2");
    QVERIFY(s.menu.changePassword());
    QCOMPARE(dialogs.last().text, QString("PassWord Changed"));
    // The stored line is a salted hash format with its own prefix, not the password text.
    QVERIFY(ComputerFiles::readLine(ComputerFiles::kLoginPassword).startsWith("pbkdf2-sha256$"));
    QVERIFY(Passwords::loginMatches("New2"));
    QVERIFY(!Passwords::loginMatches("old1"));
}

void TstMainMenu::digitKeysRoute_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("opened");
    // Digits 6 and 9 have no row because they do not simply open a screen: 6 asks for a password
    // first and 9 ends the program. Rows 3, 5 and 8 send the digit as a keypad key.
    QTest::newRow("1 invoice") << int(Qt::Key_1) << false << "frmInv1";
    QTest::newRow("2 purchase") << int(Qt::Key_2) << false << ScreenTarget::kPurchaseEntry;
    QTest::newRow("3 stock card") << int(Qt::Key_3) << true << "StockChng";
    QTest::newRow("4 invoice view") << int(Qt::Key_4) << false << "frmInvVw1";
    QTest::newRow("5 purchase view") << int(Qt::Key_5) << true << ScreenTarget::kCardViewer;
    QTest::newRow("7 customer acc") << int(Qt::Key_7) << false << "frmCRDN";
    QTest::newRow("8 search") << int(Qt::Key_8) << true << "LGR";
}

void TstMainMenu::digitKeysRoute()
{
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, opened);
    Screen s;
    s.menu.setLoginShown(false);
    // Any key box takes the digit, whichever item is highlighted.
    QTest::keyClick(s.box(M::purchaseViewKey), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(s.host.opened.size(), 1);
    QCOMPARE(s.host.opened.first().key, opened);
    QCOMPARE(s.quits, 0);
}

void TstMainMenu::lockedItemAsksThePassword()
{
    Screen s;
    ScriptedDialogs dialogs;
    // Unlike the login password, this one is compared with its case: "boss" is refused at the gate
    // and "Boss" is let through.
    Passwords::setAdminPassword("Boss");
    Locks::setLocked(s.t.db(), Locks::Section::CreditDebit, true);
    s.menu.setLoginShown(false);
    // Answer the gate: a wrong password first, then the right one.
    QTimer::singleShot(0, [] {
        // The gate is modal, so the key click below does not return until it closes. The answers
        // are therefore queued beforehand, and the timer fires inside the gate's own event loop.
        auto *gate = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(gate);
        QCOMPARE(gate->objectName(), QString("Check"));
        auto *box = gate->findChild<QLineEdit *>(GateControls::password);
        box->setText("boss");
        gate->findChild<QPushButton *>(GateControls::ok)->click();
        box->setText("Boss");
        gate->findChild<QPushButton *>(GateControls::ok)->click();
    });
    QTest::keyClick(s.box(M::saleInvoiceKey), Qt::Key_7);
    QCOMPARE(dialogs.last().text, QString("Password invalid. Can not open"));
    // Exactly one opened screen shows that the wrong answer opened nothing and the right one
    // opened the item once.
    QCOMPARE(s.host.opened.size(), 1);
    QCOMPARE(s.host.opened.first().key, QString("frmCRDN"));

    // Item 6 always asks, also with every lock off; a cancelled gate opens nothing.
    QTimer::singleShot(0, [] {
        auto *gate = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(gate);
        gate->reject();
    });
    QTest::keyClick(s.box(M::saleInvoiceKey), Qt::Key_6);
    // The count is still the one from the credit and debit item above.
    QCOMPARE(s.host.opened.size(), 1);
}

void TstMainMenu::keyboardExitCopiesAfterSixOnly_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("copied");
    // The limit itself is excluded: 18:00 makes no copy, and 18:01 is the first minute that does.
    QTest::newRow("17:59") << QTime(17, 59) << false;
    QTest::newRow("18:00") << QTime(18, 0) << false;
    QTest::newRow("18:01") << QTime(18, 1) << true;
    QTest::newRow("23:30") << QTime(23, 30) << true;
}

void TstMainMenu::keyboardExitCopiesAfterSixOnly()
{
    QFETCH(QTime, time);
    QFETCH(bool, copied);
    Screen s;
    Clock::setFixed(QDateTime(QDate(2026, 5, 1), time));
    // A marker row, so that the copy can be recognised as holding this test's data and not just as
    // a file of the right name.
    s.t.db().exec("INSERT INTO Company (Sno, Name) VALUES (9, 'Copied')");
    s.menu.setLoginShown(false);
    QTest::keyClick(s.box(M::stockPurchaseKey), Qt::Key_9);
    QCOMPARE(s.quits, 1);
    const QString copy = Paths::backupRoot() + "/CNordaData.db";
    // The rows without a copy can pass only if the backup folder holds none from an earlier row.
    QCOMPARE(QFileInfo::exists(copy), copied);
    if (copied) {
        Database c;
        QVERIFY(c.open(copy));
        QCOMPARE(c.scalar("SELECT Name FROM Company WHERE Sno = 9").toString(), QString("Copied"));
    }
}

void TstMainMenu::mouseExitUpdatesMonthSummaryWithoutCopy()
{
    Screen s;
    // At 20:00 the keyboard exit would make a copy, so its absence below is due to the way out and
    // not to the hour.
    Clock::setFixed(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
    // Choice numbers are not the digit keys: choice 8 ends the program, while key 8 opens "LGR".
    s.menu.openChoice(8);
    QCOMPARE(s.quits, 1);
    QCOMPARE(s.t.db().scalar("SELECT count(*) FROM YearRep WHERE Yr = 2026 AND Mont = 5").toInt(), 1);
    QVERIFY(!QFileInfo::exists(Paths::backupRoot() + "/CNordaData.db"));
}

void TstMainMenu::exitsSayWhatWasNotDone()
{
    Screen s;
    ScriptedDialogs dialogs;
    Clock::setFixed(QDateTime(QDate(2026, 5, 1), QTime(20, 0)));
    // The month summary refuses: the program still ends, after saying so.
    s.t.db().exec("CREATE TRIGGER YearLocked BEFORE INSERT ON YearRep BEGIN SELECT RAISE(ABORT, 'year locked'); END");
    // The trigger makes the insert into YearRep fail, and its text "year locked" has to reach the
    // user within the message.
    s.menu.openChoice(8);
    QCOMPARE(s.quits, 1);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Exit"));
    QVERIFY(dialogs.last().text.startsWith("The month summary could not be brought up to date.\n"));
    QVERIFY(dialogs.last().text.contains("year locked"));

    // The evening copy cannot be made where a file stands in the way of
    // its folder.
    dialogs.clear();
    // A plain file takes the name of the backup folder, so the folder cannot be created. This
    // needs the folder not to exist yet, which holds because the exit above makes no copy.
    QFile blocker(Paths::backupRoot());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    s.menu.setLoginShown(false);
    QTest::keyClick(s.box(M::stockPurchaseKey), Qt::Key_9);
    QCOMPARE(s.quits, 2);
    // The YearRep trigger is still in place, yet the copy message is the only one, so this exit
    // reports no failed month summary.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.last().text.startsWith("The copy of the database could not be made in "));
    QCOMPARE(dialogs.last().title, QString("Copying data Base"));
    // Before six nothing was due, and nothing is said.
    dialogs.clear();
    // The blocking file is still there, so a copy attempted at 17:00 would fail again; the silence
    // shows that none was due.
    Clock::setFixed(QDateTime(QDate(2026, 5, 1), QTime(17, 0)));
    QTest::keyClick(s.box(M::stockPurchaseKey), Qt::Key_9);
    // quits adds up over the whole test: one exit by choice and two by key, each completed
    // whatever went wrong.
    QCOMPARE(s.quits, 3);
    QVERIFY(dialogs.shown().isEmpty());
}

// The test class is declared in a .cpp file, so the moc output has to be included at its end to
// supply the code behind Q_OBJECT.
CNORDA_TEST_MAIN(TstMainMenu)
#include "tst_mainmenu.moc"
