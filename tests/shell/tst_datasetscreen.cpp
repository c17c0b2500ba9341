/*
 * Checks that the data settings screen stays locked until the administrator password is entered,
 * and that one option can force others on. The single test is one continuous session, and each
 * stage starts from the state the stage before it left. The order of wrong password, right
 * password, tick and untick therefore matters.
 */
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "support/ScriptedDialogs.h"
#include "shell/CoreScreens.h"
#include "shell/DataSetControls.h"
#include "shell/DataSetScreen.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstDataSetScreen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ScreenRegistry::instance().clear(); }
    void opensLockedAndUnlocksWithTheAdministratorPassword();
};

void TstDataSetScreen::opensLockedAndUnlocksWithTheAdministratorPassword()
{
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(QStringLiteral("Adm1n-Pass"));
    Info::set(t.db(), InfoCells::LoginInUse, QStringLiteral("0"));
    registerCoreScreens();
    MainWindow w(t.db());
    w.load();
    w.show();
    w.runRoute(QStringLiteral("Edt")); // "&DataBase Settings"
    auto *s = qobject_cast<DataSetScreen *>(w.findScreen(QStringLiteral("DataSet")));
    QVERIFY(s);
    QCOMPARE(s->windowTitle(), QStringLiteral("Data Setting"));
    auto *password = s->findChild<QLineEdit *>(DataSetControls::password);
    auto *frame = s->findChild<QGroupBox *>(DataSetControls::options);
    auto *proceed = s->findChild<QPushButton *>(DataSetControls::proceed);
    // Finds a check box by its option number, which is filled into the name pattern, and gives
    // null if there is no such box.
    const auto check = [s](int n) {
        return s->findChild<QCheckBox *>(QString::fromLatin1(DataSetControls::box).arg(n));
    };
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(!frame->isEnabled());
    QVERIFY(!proceed->isEnabled());

    password->setFocus();
    QTest::keyClicks(password, QStringLiteral("wrong"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(!frame->isEnabled());
    QCOMPARE(dialogs.last().text, QStringLiteral("Password Invalid. Can Not Allow changes"));

    // setText replaces whatever the wrong try left in the box, where keyClicks would add to it.
    password->setText(QStringLiteral("Adm1n-Pass"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(frame->isEnabled());
    // The one dialog is still that of the wrong try; a correct password shows no message.
    QCOMPARE(dialogs.shown().size(), 1);

    check(2)->click(); // "Delete Company"
    // Ticking option 2 ticks these four as well and disables them, so they cannot be unticked
    // while option 2 is on.
    for (int n : {3, 4, 7, 8}) {
        QVERIFY(check(n)->isChecked());
        QVERIFY(!check(n)->isEnabled());
    }
    QVERIFY(proceed->isEnabled());
    // The second click unticks option 2. Box 4 stands for the forced group: it must lose its tick
    // and become usable again, and the proceed button must go off.
    check(2)->click();
    QVERIFY(!check(4)->isChecked());
    QVERIFY(check(4)->isEnabled());
    QVERIFY(!proceed->isEnabled());
}

CNORDA_TEST_MAIN(TstDataSetScreen)
#include "tst_datasetscreen.moc"
