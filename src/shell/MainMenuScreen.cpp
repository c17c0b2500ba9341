/*
 * Shows a login frame and nine menu items in one widget, and turns keys, pointer and clicks into
 * routes or into the end of the program. setLoginShown() switches between login and menu by hiding
 * the frame and enabling the key boxes. Keyboard focus is the record of the current item: arrows
 * and pointer moves only shift the focus, and the focus events then do the highlighting. m_items
 * and m_keys share one index from 0 to 8 with kItems, so their order must stay the same.
 */
#include "MainMenuScreen.h"
#include "MainMenuControls.h"
#include "core/BusinessInfo.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "maintenance/DatabaseCopy.h"
#include "ui/RouteRunner.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// label and keyBox are object names, caption and tip are texts the user sees.
struct Item {
    const char *label, *keyBox, *caption, *tip;
};
// The position decides what an item does: entry 0 answers to the digit 1 and runs the route PWRD1,
// and entry 8 is the exit. Moving a row changes its action, not only its place.
const Item kItems[9] = {
    {"Label5", MainMenuControls::saleInvoiceKey, " 1   Sale Invoice               Ctrl+I",
     "Sale of the Stock to a customer or Counter  Sale"},
    {"Label6", MainMenuControls::stockPurchaseKey, " 2.  Stock Purchase         Ctrl+K",
     "Stock Perchase and Changing in an old purchase"},
    {"Label7", "Text7", " 3.  Stock Card                 Ctrl+S",
     "Change the Item Name, Stax, Cost Price or any other value of the Stock Items"},
    {"Label8", "Text8", " 4.   Invoice View             Ctrl+W",
     "See all the sale invoice before this time and Take the stock return"},
    {"Label9", MainMenuControls::purchaseViewKey, " 5.   Purchase  View        Ctrl+A",
     "See all the Staock Cards of the Stock Purchase"},
    {"Label10", "Text10", " 6.    Daily Sale                Ctrl+R",
     "See Daily, Monthly, Yearly Sale. Add and see companies. See reports"},
    {"Label15", "Text12", " 7.   Customer Acc.          Ctrl+B",
     "Use Credit, Debt. Add Party. Expences,Assets and Laibilities."},
    {"Label16", "Text13", " 8.   Search                       Ctrl+G",
     "See flow of stock, details of customer and Parties."},
    {"Label12", "Text5", " 9.   Exit                            Ctrl+X", "Close the program"},
};
const QColor kFrameColour(0xB1, 0x78, 0x9C); // &H9C78B1 (blue, green, red)

// Tells where the pointer is seen moved or pressed in any window of the
// program: over the menu bar, in a drop-down, in another window.
class PointerTrail final : public QObject
{
public:
    PointerTrail(std::function<void(QObject *, const QPoint &)> seen, QObject *parent)
        : QObject(parent), m_seen(std::move(seen))
    {
        // A filter on the application object sees the events of every widget in this thread, and
        // sees them before the filters set on the widgets themselves.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each mouse event comes to the native window before the widget it
        // is for: only the widget's copy counts, or an item would see its
        // own pointer's move as seen before.
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // All four event types carry a QMouseEvent, which the cast needs. The position is
            // global so that points from different windows can be compared.
            m_seen(watched, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            break;
        default:
            break;
        }
        // The trail only watches; true would take the event away from its widget.
        return false;
    }

private:
    std::function<void(QObject *, const QPoint &)> m_seen;
};

QLineEdit *passwordBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(10);
    e->setAlignment(Qt::AlignCenter);
    return e;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

// Builds both faces of the screen at once and ends with the login shown. m_quit holds the call
// that ends the program; Cancel and both exits go through it.
MainMenuScreen::MainMenuScreen(const Database &db, ScreenHost &host, QWidget *parent)
    : QWidget(parent), m_db(db), m_host(host), m_quit([] { QApplication::quit(); })
{
    setObjectName(QStringLiteral("PWRD"));
    setWindowTitle(QStringLiteral("Login and Main"));
    setAutoFillBackground(true);

    auto *outer = new QVBoxLayout(this);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setToolTip(QStringLiteral("Double click to change this picture"));
    m_picture->setScaledContents(true);
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_picture->installEventFilter(this);
    auto *name = new QLabel(this);
    name->setObjectName(QLatin1String(MainMenuControls::businessName));
    name->setAlignment(Qt::AlignCenter);
    QFont f = name->font();
    f.setPointSize(f.pointSize() + 10);
    f.setBold(true);
    name->setFont(f);
    name->setText(BusinessInfo::heading(db));
    outer->addWidget(name);
    m_welcome = new QLabel(QStringLiteral("Welcome !"), this);
    m_welcome->setObjectName(QLatin1String(MainMenuControls::welcome));
    m_welcome->setAlignment(Qt::AlignCenter);
    m_welcome->hide();
    outer->addWidget(m_welcome);
    auto *copying = new QLabel(QStringLiteral("Copying Data Base. Please Wait ....."), this);
    copying->setObjectName(QLatin1String(MainMenuControls::copying));
    // Under the business name, in the middle, where the user looks.
    copying->setAlignment(Qt::AlignCenter);
    copying->hide();
    outer->addWidget(copying);

    // Login frame
    m_login = new QFrame(this);
    m_login->setObjectName(QStringLiteral("Frame3"));
    m_login->setFrameShape(QFrame::Box);
    m_login->setAutoFillBackground(true);
    QPalette lp = m_login->palette();
    lp.setColor(QPalette::Window, kFrameColour);
    m_login->setPalette(lp);
    auto *lv = new QVBoxLayout(m_login);
    auto *heading = new QLabel(QStringLiteral("PassWord"), m_login);
    heading->setObjectName(QStringLiteral("Label1"));
    lv->addWidget(heading);
    // The frame holds two pages, the login and the password change. startChange() and
    // cancelChange() swap them, so one of the two is hidden at any time.
    m_loginState = new QWidget(m_login);
    auto *ls = new QVBoxLayout(m_loginState);
    m_password = passwordBox(MainMenuControls::password, m_loginState);
    ls->addWidget(m_password);
    auto *row = new QHBoxLayout;
    m_changeButton = button("Command3", QStringLiteral("Change &Password"), m_loginState);
    m_ok = button("Command1", QStringLiteral("&OK"), m_loginState);
    m_cancel = button("Command2", QStringLiteral("&Cancel"), m_loginState);
    row->addWidget(m_changeButton);
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    ls->addLayout(row);
    m_noPassword = new QCheckBox(QStringLiteral("Do not use PassWord"), m_loginState);
    m_noPassword->setObjectName(QStringLiteral("Check1"));
    ls->addWidget(m_noPassword);
    lv->addWidget(m_loginState);

    m_changeState = new QWidget(m_login);
    auto *cf = new QFormLayout(m_changeState);
    m_old = passwordBox(MainMenuControls::oldPassword, m_changeState);
    m_new = passwordBox(MainMenuControls::newPassword, m_changeState);
    m_again = passwordBox(MainMenuControls::again, m_changeState);
    cf->addRow(QStringLiteral("Old Password"), m_old);
    cf->addRow(QStringLiteral("New Password"), m_new);
    cf->addRow(QStringLiteral("Again New"), m_again);
    m_change = button("Command4", QStringLiteral("C&hange"), m_changeState);
    m_changeCancel = button("Command5", QStringLiteral("Cancel"), m_changeState);
    auto *crow = new QHBoxLayout;
    crow->addWidget(m_change);
    crow->addWidget(m_changeCancel);
    cf->addRow(crow);
    m_changeState->hide();
    lv->addWidget(m_changeState);

    // Main menu frame
    m_menu = new QFrame(this);
    m_menu->setObjectName(QStringLiteral("Frame5"));
    auto *mv = new QVBoxLayout(m_menu);
    for (int i = 0; i < 9; ++i) {
        auto *h = new QHBoxLayout;
        auto *label = new QLabel(QString::fromLatin1(kItems[i].caption), m_menu);
        label->setObjectName(QString::fromLatin1(kItems[i].label));
        label->setToolTip(QString::fromLatin1(kItems[i].tip));
        label->setAutoFillBackground(true);
        // Without tracking, a label gets moves only while a button is held, and pointerAt() would
        // miss the plain hovering it is there for.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        auto *key = new QLineEdit(m_menu);
        key->setObjectName(QString::fromLatin1(kItems[i].keyBox));
        // The box is not for typing: it takes the focus for its item, and eventFilter() reads the
        // keys pressed in it.
        key->setReadOnly(true);
        key->setFixedWidth(16);
        key->installEventFilter(this);
        h->addWidget(label, 1);
        h->addWidget(key);
        mv->addLayout(h);
        // Label and key box are appended together, so one index serves for both; highlight() below
        // needs the label to be in the list already.
        m_items.append(label);
        m_keys.append(key);
        highlight(i, false);
    }

    // A drop-down or a window that goes from over an item leaves the pointer
    // there without moving it: the item must not take the keys for that, so
    // the menu knows where the pointer was seen last anywhere in the
    // program, not only over its own items (those it follows itself).
    new PointerTrail(
        [this](QObject *watched, const QPoint &global) {
            // The trail runs before the label's own filter. Noting a label's move here would make
            // pointerAt() find the position unchanged and ignore it. For a widget that is no
            // QLabel the cast gives null, which is not in the list, so its position is noted.
            if (!m_items.contains(qobject_cast<QLabel *>(watched)))
                m_pointer = global;
        },
        this);

    auto *centre = new QHBoxLayout;
    centre->addStretch();
    auto *stack = new QVBoxLayout;
    stack->addWidget(m_login);
    stack->addWidget(m_menu);
    centre->addLayout(stack);
    centre->addStretch();
    outer->addLayout(centre);
    outer->addStretch();
    outer->addWidget(m_picture);
    m_picture->hide();
    // Comes after hide(), because it shows the picture only if one could be loaded.
    loadPicture();

    // The button and Enter in the password box lead to the same login(). In the change page Enter
    // walks from the old password to the new one, then to its repetition, and there submits.
    connect(m_ok, &QPushButton::clicked, this, &MainMenuScreen::login);
    connect(m_password, &QLineEdit::returnPressed, this, &MainMenuScreen::login);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_quit(); });
    connect(m_noPassword, &QCheckBox::clicked, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_changeButton, &QPushButton::clicked, this, &MainMenuScreen::startChange);
    connect(m_changeCancel, &QPushButton::clicked, this, &MainMenuScreen::cancelChange);
    connect(m_change, &QPushButton::clicked, this, &MainMenuScreen::changePassword);
    connect(m_old, &QLineEdit::returnPressed, m_new, qOverload<>(&QWidget::setFocus));
    connect(m_new, &QLineEdit::returnPressed, m_again, qOverload<>(&QWidget::setFocus));
    connect(m_again, &QLineEdit::returnPressed, this, &MainMenuScreen::changePassword);

    // Needs the key boxes to exist, since it disables each of them and would otherwise leave them
    // usable.
    setLoginShown(true);
}

// Reads the path from the database each time. If it is empty, the file is gone or it cannot be
// decoded, the label stays as it was: hidden at the start, or still showing the picture loaded
// before.
void MainMenuScreen::loadPicture()
{
    const QString path = Info::text(m_db, InfoCells::LoginPicture);
    QPixmap pix;
    if (!path.isEmpty() && QFileInfo::exists(path) && pix.load(path)) {
        m_picture->setPixmap(pix);
        m_picture->show();
    }
}

void MainMenuScreen::setLoginShown(bool shown)
{
    m_login->setVisible(shown);
    // This flag locks the menu during login. A disabled box takes neither focus nor keys, and the
    // pointer and click code test the same flag.
    for (QLineEdit *k : m_keys)
        k->setEnabled(!shown);
    // Showing or hiding the frame moves the menu items, and one may land under a pointer that is
    // still. Taking the present position keeps the Enter event of that item from counting as a
    // move.
    m_pointer = QCursor::pos();
    if (shown)
        m_password->setFocus();
    else
        m_keys.first()->setFocus();
}

void MainMenuScreen::showEvent(QShowEvent *event)
{
    // Set before the base call, so an Enter event caused by the window appearing finds the pointer
    // where it already was.
    m_pointer = QCursor::pos();
    QWidget::showEvent(event);
}

// Gives an item the focus when the pointer has really moved. With m_pointer at (400, 300), an
// Enter at (400, 300) does nothing, while a move to (401, 300) takes the keys.
void MainMenuScreen::pointerAt(int item, const QPoint &global)
{
    // A window that appears or closes under a still pointer sends an Enter
    // as well: only a pointer moved over an item takes the keys there.
    if (global == m_pointer)
        return;
    // Noted even while the boxes are disabled, so the position is current when login enables them.
    m_pointer = global;
    if (m_keys[item]->isEnabled())
        m_keys[item]->setFocus();
}

bool MainMenuScreen::loginShown() const
{
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the whole window is not yet shown.
    return !m_login->isHidden();
}

void MainMenuScreen::showWelcome()
{
    m_welcome->show();
}

bool MainMenuScreen::welcomeShown() const
{
    return !m_welcome->isHidden();
}

// On a wrong password nothing changes, and the text is left selected so that new typing replaces
// it. On success the menu is opened before loggedIn() is emitted, so receivers find it ready.
bool MainMenuScreen::login()
{
    if (!Passwords::loginMatches(m_password->text())) {
        dialogs().message(QStringLiteral("PassWord is invalid. Can not Login"), QStringLiteral("Invalid PassWord"),
                          Dialogs::Icon::Critical);
        m_password->selectAll();
        m_password->setFocus();
        return false;
    }
    m_password->clear();
    try {
        // A ticked box turns the login off in the database; an unticked one writes nothing. The
        // host is refreshed only after the switch is stored, and a failure skips that refresh.
        if (m_noPassword->isChecked()) {
            Locks::setLoginInUse(m_db, false);
            m_host.refreshLocks();
        }
    } catch (const DbError &e) {
        // The login itself stands; only the switch was not stored.
        dialogs().message(QStringLiteral("Your RAM is insufficient. Close some open programs and then try")
                              + QStringLiteral("\n\n") + e.message(),
                          QStringLiteral("RAM"), Dialogs::Icon::Information);
    }
    setLoginShown(false);
    m_keys.first()->setFocus();
    m_welcome->show();
    emit loggedIn();
    return true;
}

// The three boxes are emptied on the way in, so nothing from an earlier change is left in them.
void MainMenuScreen::startChange()
{
    m_loginState->hide();
    m_changeState->show();
    m_old->clear();
    m_new->clear();
    m_again->clear();
    m_old->setFocus();
}

// Also serves as the end of a successful change, which goes back to the login page and still asks
// for a login.
void MainMenuScreen::cancelChange()
{
    m_changeState->hide();
    m_loginState->show();
    m_password->setFocus();
}

// Checks the old password, then the repetition, then stores. Each failure returns with the change
// page still open and the typed texts in place, so the user can correct one box and try again.
bool MainMenuScreen::changePassword()
{
    if (!Passwords::loginMatches(m_old->text())) {
        dialogs().message(QStringLiteral("PassWord is incorrect. Can not change"), QStringLiteral("PassWord Invalid"),
                          Dialogs::Icon::Critical);
        m_old->selectAll();
        m_old->setFocus();
        return false;
    }
    // Upper and lower case do not count here: "Abc" and "aBC" match. The text handed on for
    // storing is that of the first box, as typed.
    if (m_new->text().toUpper() != m_again->text().toUpper()) {
        dialogs().message(QStringLiteral("Conferm PassWord is different from New PassWord. write again"),
                          QStringLiteral("PassWord Unmatched"), Dialogs::Icon::Information);
        m_again->selectAll();
        m_again->setFocus();
        return false;
    }
    // The new password counts only once it is stored.
    QString why;
    if (!Passwords::setLoginPassword(m_new->text(), &why)) {
        dialogs().message(QStringLiteral("The new password could not be stored on this computer.\n%1").arg(why),
                          QStringLiteral("Password"), Dialogs::Icon::Critical);
        return false;
    }
    dialogs().message(QStringLiteral("PassWord Changed"), QStringLiteral("Password"), Dialogs::Icon::Information);
    cancelChange();
    return true;
}

void MainMenuScreen::closeScreen()
{
    closeScreenWindow(this);
}

// Takes the index from 0 to 8, not the printed number. Index 8 ends the program, and anything
// outside the range is ignored.
void MainMenuScreen::openChoice(int choice)
{
    if (choice == 8) {
        mouseExit();
        return;
    }
    if (choice < 0 || choice > 7)
        return;
    // Index 4, printed as 5, runs PWRD5. The screen is closed only afterwards, because the route
    // is given this widget to work with.
    RouteRunner::run(m_host, m_db, QStringLiteral("PWRD%1").arg(choice + 1), Session::oldData(), this);
    closeScreen();
}

// Digit key codes follow one another, so Key_5 - Key_1 gives index 4. The digit 9 goes to
// keyboardExit() and not through openChoice(), whose index 8 means the mouse exit. Other keys do
// nothing.
void MainMenuScreen::menuKey(int key)
{
    if (key >= Qt::Key_1 && key <= Qt::Key_8)
        openChoice(key - Qt::Key_1);
    else if (key == Qt::Key_9)
        keyboardExit();
}

void MainMenuScreen::keyboardExit()
{
    // A copy is due only in the evening; one that was due and not made says
    // so with its reason before the program ends, so nobody counts on it.
    DatabaseCopy::eveningCopy(m_db, Clock::now());
    m_quit();
}

// Reached by a click on the last item. It brings the month summary up to date and makes no evening
// copy; that belongs to keyboardExit().
void MainMenuScreen::mouseExit()
{
    try {
        Recompute::updYearRep(m_db);
    } catch (const DbError &e) {
        // The program still ends; the next update of the summary repairs it.
        dialogs().message(QStringLiteral("The month summary could not be brought up to date.\n%1").arg(e.message()),
                          QStringLiteral("Exit"), Dialogs::Icon::Warning);
    }
    m_quit();
}

void MainMenuScreen::highlight(int item, bool on)
{
    QLabel *l = m_items[item];
    QPalette p = l->palette();
    QFont f = l->font();
    // The first and the last item are white on black at rest, the seven between them black on
    // white. When lit, all look alike.
    const bool dark = item == 0 || item == 8;
    if (on) {
        p.setColor(QPalette::Window, kFrameColour);
        p.setColor(QPalette::WindowText, Qt::white);
    } else {
        p.setColor(QPalette::Window, dark ? Qt::black : Qt::white);
        p.setColor(QPalette::WindowText, dark ? Qt::white : Qt::black);
    }
    f.setItalic(on);
    l->setPalette(p);
    l->setFont(f);
}

// Serves three kinds of watched object in turn: the picture, the item labels and the key boxes.
// Whatever matches none of them goes to the base class.
bool MainMenuScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        // With old data open the picture cannot be changed, but the double click is still used up.
        if (!Session::oldData()) {
            const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Select the Image"),
                                                              Paths::programFolder() + QStringLiteral("/Pictures"),
                                                              QStringLiteral("Graphics Files (*.bmp *.ico *.jpg *.gif)"));
            // The name is empty when the file dialog was cancelled; the stored path is then kept.
            if (!file.isEmpty()) {
                try {
                    Info::set(m_db, InfoCells::LoginPicture, file);
                } catch (const DbError &e) {
                    dialogs().message(QStringLiteral("The picture could not be stored.\n%1")
                                          .arg(e.message()),
                                      QStringLiteral("Select the Image"), Dialogs::Icon::Warning);
                }
                // Runs after a failed store as well. It reads the stored path, not the chosen
                // file, so the screen shows what the database holds.
                loadPicture();
            }
        }
        return true;
    }
    // The cast gives null for anything that is not a QLabel, and as no null is in the list, the
    // index is then -1.
    const int labelIndex = m_items.indexOf(qobject_cast<QLabel *>(watched));
    if (labelIndex >= 0) {
        // Enter and move only shift the focus, with pointerAt() judging whether the pointer moved.
        // A release opens the item, but only if its key box is enabled, which means after the
        // login.
        if (event->type() == QEvent::Enter)
            pointerAt(labelIndex, static_cast<QEnterEvent *>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::MouseMove)
            pointerAt(labelIndex, static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
        else if (event->type() == QEvent::MouseButtonRelease && m_keys[labelIndex]->isEnabled())
            openChoice(labelIndex);
        return false;
    }
    const int keyIndex = m_keys.indexOf(qobject_cast<QLineEdit *>(watched));
    if (keyIndex < 0)
        return QWidget::eventFilter(watched, event);
    // The look follows the focus, whichever way it came: arrow, pointer or setFocus(). Code that
    // changes the current item therefore moves the focus and leaves highlight() alone.
    if (event->type() == QEvent::FocusIn)
        highlight(keyIndex, true);
    else if (event->type() == QEvent::FocusOut)
        highlight(keyIndex, false);
    else if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_Down:
            // The list does not wrap: Down on the last item and Up on the first leave the focus
            // where it is, but the key is still used up.
            if (keyIndex < 8)
                m_keys[keyIndex + 1]->setFocus();
            return true;
        case Qt::Key_Up:
            if (keyIndex > 0)
                m_keys[keyIndex - 1]->setFocus();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter on the last item must act like the digit 9. openChoice(8) would take the
            // mouse's way out.
            if (keyIndex == 8)
                keyboardExit();
            else
                openChoice(keyIndex);
            return true;
        default:
            menuKey(k->key());
            // Keys without a meaning here are swallowed too. That includes Tab, so it does not
            // move the focus away from the menu.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
