// The keys every screen answers the same way, over every screen the menus
// open in the logged-in main window: Enter on a focused button presses it;
// while a screen has the keys its own Alt keys win over the menu bar's (the
// first press acts, no menu drops down). And the screens whose boxes Enter
// walks through to their buttons.

#include "app/AppSetup.h"
#include "core/Passwords.h"
#include "maintenance/ClosingControls.h"
#include "platform/Clock.h"
#include "shell/AdminPasswordDialog.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "support/LoggedInWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenKeys.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

QWidget *focus() { return QApplication::focusWidget(); }

QString where(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(),
                                          qobject_cast<const QAbstractButton *>(w)
                                              ? static_cast<const QAbstractButton *>(w)->text()
                                              : QString::fromLatin1(w->metaObject()->className()));
}

// The screen's buttons with their own work cut off: each press is counted
// instead.
class Presses
{
public:
    explicit Presses(QWidget *screen)
    {
        for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::pressed, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::released, nullptr, nullptr);
            QObject::disconnect(b, &QAbstractButton::toggled, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { ++m_count[b]; });
        }
    }
    int of(QAbstractButton *b) const { return m_count.value(b); }
    void clear() { m_count.clear(); }

private:
    QHash<QAbstractButton *, int> m_count;
};

bool isPushOrTool(QWidget *w)
{
    return qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w);
}

// The letters the menu bar's titles are underlined at.
QList<Qt::Key> menuBarLetters(QMainWindow *window)
{
    QList<Qt::Key> out;
    for (QAction *a : window->menuBar()->actions()) {
        const QKeySequence m = QKeySequence::mnemonic(a->text());
        if (!m.isEmpty() && a->isVisible())
            out << m[0].key();
    }
    return out;
}

// What answers to Alt with the letter on the screen now.
struct Owner
{
    QWidget *widget;
    int tab;
};

QList<Owner> ownersOf(QWidget *screen, Qt::Key key)
{
    QList<Owner> out;
    const auto hit = [key](const QString &text) {
        const QKeySequence m = QKeySequence::mnemonic(text);
        return !m.isEmpty() && m[0].key() == key;
    };
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (w->window() != screen->window() || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && hit(b->text()))
            out << Owner{b, -1};
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy() && l->buddy()->isEnabled() && hit(l->text()))
            out << Owner{l, -1};
        else if (auto *g = qobject_cast<QGroupBox *>(w); g && hit(g->title()))
            out << Owner{g, -1};
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && hit(t->tabText(i)))
                    out << Owner{t, i};
    }
    return out;
}

// Puts the keys in the screen: where it put them, else its first box or
// button.
bool keysIn(QWidget *screen)
{
    QApplication::processEvents();
    if (screen->isAncestorOf(focus()))
        return true;
    if (!focusFirstBox(screen)) {
        for (QWidget *w : screen->findChildren<QWidget *>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus();
                break;
            }
    }
    return QTest::qWaitFor([screen] { return screen->isAncestorOf(focus()); }, 1000);
}

} // namespace

class TstScreenKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void screenAltKeysWinOverTheMenuBar_data();
    void screenAltKeysWinOverTheMenuBar();
    void adminPasswordEnterWalksToSaveChanges();
    void closingScreenEnterOnCloseDataAsks();

private:
    QWidget *open(const QString &key);

    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
};

void TstScreenKeys::init()
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    m_window = loggedin::window(m_t->db());
    QVERIFY(m_window);
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TstScreenKeys::cleanup()
{
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

QWidget *TstScreenKeys::open(const QString &key)
{
    if (key == QLatin1String("PWRD")) {
        // The main menu with its login, as a start with a password shows it.
        QWidget *menu = m_window->showMainMenu(true);
        QApplication::processEvents();
        return menu;
    }
    if (key.isEmpty()) {
        m_window->showOptions(true);
        QApplication::processEvents();
        QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QWidget *screen = m_window->openScreen(key);
    if (screen && screen->isWindow()) {
        QApplication::setActiveWindow(screen);
        (void)QTest::qWaitForWindowActive(screen); // some dialogs open behind a modal one
    }
    return screen;
}

static void everyScreen()
{
    AppSetup::registerAll();
    QTest::addColumn<QString>("key");
    for (const QString &key : ScreenRegistry::instance().keys())
        if (ScreenRegistry::instance().has(key))
            QTest::newRow(qPrintable(key)) << key;
    QTest::newRow("options") << QString();
    QTest::newRow("main menu") << QStringLiteral("PWRD");
}

void TstScreenKeys::enterPressesTheFocusedButton_data()
{
    everyScreen();
}

// Each push and tool button the user can tab to, given the keys: Enter
// presses it once.
void TstScreenKeys::enterPressesTheFocusedButton()
{
    QFETCH(QString, key);
    ScriptedDialogs dialogs;
    QWidget *screen = open(key);
    QVERIFY2(screen, qPrintable(key));
    QVERIFY(keysIn(screen));
    Presses presses(screen);
    QStringList faults;
    int tried = 0;
    for (QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
        if (!isPushOrTool(b) || !b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus))
            continue;
        b->setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([b] { return focus() == b; }, 500)) {
            faults << where(b) + QStringLiteral(" does not take the keys");
            continue;
        }
        presses.clear();
        QTest::keyClick(b, Qt::Key_Return);
        ++tried;
        if (presses.of(b) != 1)
            faults << where(b) + QStringLiteral(": pressed %1 times by Enter").arg(presses.of(b));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    if (tried == 0)
        QSKIP("no button to tab to");
}

void TstScreenKeys::screenAltKeysWinOverTheMenuBar_data()
{
    everyScreen();
}

// Each letter both the screen and the menu bar underline, pressed with Alt
// while the screen has the keys: the screen's control acts at the first
// press (a button is pressed, a tab shown, a label's box or a frame takes
// the keys; a letter the screen underlines twice moves the keys to one of
// them), and no menu of the menu bar drops down.
void TstScreenKeys::screenAltKeysWinOverTheMenuBar()
{
    QFETCH(QString, key);
    ScriptedDialogs dialogs;
    QWidget *screen = open(key);
    QVERIFY2(screen, qPrintable(key));
    if (screen->isWindow())
        QSKIP("a window of its own: the menu bar is not in it");
    Presses presses(screen);
    QStringList faults;
    int tried = 0;
    for (Qt::Key letter : menuBarLetters(m_window.get())) {
        const QList<Owner> owners = ownersOf(screen, letter);
        if (owners.isEmpty())
            continue;
        QVERIFY(keysIn(screen));
        presses.clear();
        const QString name = QKeySequence(Qt::AltModifier | letter).toString();
        const Owner &o = owners.first();
        const int tabBefore = o.tab >= 0 ? static_cast<QTabBar *>(o.widget)->currentIndex() : -1;
        QTest::keyClick(focus(), letter, Qt::AltModifier);
        ++tried;
        QApplication::processEvents();
        if (QWidget *popup = QApplication::activePopupWidget()) {
            faults << name + QStringLiteral(" dropped the menu bar's menu down");
            popup->close();
            continue;
        }
        if (owners.size() > 1) {
            bool onOne = false;
            for (const Owner &each : owners) {
                QWidget *to = qobject_cast<QLabel *>(each.widget) ? static_cast<QLabel *>(each.widget)->buddy()
                                                                   : each.widget;
                onOne = onOne || to == focus() || to->isAncestorOf(focus());
            }
            if (!onOne)
                faults << name + QStringLiteral(": the keys went to none of the screen's %1").arg(owners.size());
        } else if (auto *b = qobject_cast<QAbstractButton *>(o.widget)) {
            if (presses.of(b) != 1)
                faults << name + QStringLiteral(": %1 pressed %2 times").arg(where(b)).arg(presses.of(b));
        } else if (auto *t = qobject_cast<QTabBar *>(o.widget)) {
            if (t->currentIndex() != o.tab)
                faults << name + QStringLiteral(": tab \"%1\" not shown (was %2)").arg(t->tabText(o.tab)).arg(tabBefore);
        } else if (auto *l = qobject_cast<QLabel *>(o.widget)) {
            if (focus() != l->buddy())
                faults << name + QStringLiteral(": the box of label \"%1\" has not the keys").arg(l->text());
        } else if (!o.widget->isAncestorOf(focus()) && focus() != o.widget) {
            faults << name + QStringLiteral(": frame \"%1\" has not the keys").arg(o.widget->objectName());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    if (tried == 0)
        QSKIP("the screen underlines no letter of the menu bar");
}

// Enter moves Old -> New -> Confirm -> "Save Changes" without a word, Down
// and Up move between the boxes, and Enter on "Save Changes" saves.
void TstScreenKeys::adminPasswordEnterWalksToSaveChanges()
{
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(QStringLiteral("Boss1"));
    AdminPasswordDialog dialog(m_window.get());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *old = dialog.findChild<QLineEdit *>(QStringLiteral("Text1"));
    auto *fresh = dialog.findChild<QLineEdit *>(QStringLiteral("Text2"));
    auto *confirm = dialog.findChild<QLineEdit *>(QStringLiteral("Text3"));
    auto *save = dialog.findChild<QPushButton *>(QStringLiteral("Command1"));
    QVERIFY(old && fresh && confirm && save);
    old->setFocus();
    QTRY_COMPARE(focus(), old);

    QTest::keyClick(old, Qt::Key_Down);
    QCOMPARE(focus(), fresh);
    QTest::keyClick(fresh, Qt::Key_Down);
    QCOMPARE(focus(), confirm);
    QTest::keyClick(confirm, Qt::Key_Up);
    QCOMPARE(focus(), fresh);
    QTest::keyClick(fresh, Qt::Key_Up);
    QCOMPARE(focus(), old);

    QTest::keyClicks(old, QStringLiteral("Boss1"));
    QTest::keyClick(old, Qt::Key_Return);
    QCOMPARE(focus(), fresh);
    QTest::keyClicks(fresh, QStringLiteral("Chief2"));
    QTest::keyClick(fresh, Qt::Key_Return);
    QCOMPARE(focus(), confirm);
    QTest::keyClicks(confirm, QStringLiteral("Chief2"));
    QTest::keyClick(confirm, Qt::Key_Return);
    QCOMPARE(focus(), save);
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(Passwords::adminMatches(QStringLiteral("Boss1")));

    QTest::keyClick(save, Qt::Key_Return);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QStringLiteral("Password Changed"));
    QVERIFY(Passwords::adminMatches(QStringLiteral("Chief2")));
    QVERIFY(!Passwords::adminMatches(QStringLiteral("Boss1")));
}

// The Closing screen: the password and Enter put the keys on "Close Data";
// Enter there asks before it closes anything (answered No: nothing closed).
void TstScreenKeys::closingScreenEnterOnCloseDataAsks()
{
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(QStringLiteral("Adm1n"));
    m_t->db().exec("INSERT INTO InvPar (InvNo, AccNo, Name, Dat) VALUES (1, 0, 'Counter', '2026-11-01')");
    QWidget *screen = open(QStringLiteral("Clos"));
    QVERIFY(screen);
    auto *password = screen->findChild<QLineEdit *>(QLatin1String(ClosingControls::password));
    auto *closeData = screen->findChild<QPushButton *>(QLatin1String(ClosingControls::close));
    QVERIFY(password && closeData);
    password->setFocus();
    QTRY_COMPARE(focus(), password);
    QTest::keyClicks(password, QStringLiteral("Adm1n"));
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QTRY_COMPARE(focus(), closeData);

    const int closings = m_t->db().scalar("SELECT COUNT(*) FROM Closing").toInt();
    dialogs.answer(false);
    QTest::keyClick(closeData, Qt::Key_Return);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QStringLiteral("Are you sure?"));
    QCOMPARE(dialogs.last().text, QStringLiteral("Do you want to close the Data?"));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Closing").toInt(), closings);
    QVERIFY(closeData->isEnabled());
}

CNORDA_TEST_MAIN(TstScreenKeys)
#include "tst_screenkeys.moc"
