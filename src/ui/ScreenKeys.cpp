#include "ScreenKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace cnorda {

namespace {

bool isEnter(const QKeyEvent *k)
{
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
        && (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Alt with a letter or a digit, nothing else held: what an underlined
// letter answers to.
bool isMnemonicKey(const QKeyEvent *k)
{
    const int key = k->key();
    return (k->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier
        && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9));
}

// The screen of the workspace that holds w; null for a window of its own.
QWidget *screenOf(QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isWindow())
            return nullptr;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            return sub->widget() == w ? w : nullptr;
    }
    return nullptr;
}

bool matches(const QString &text, const QKeyEvent *k)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    return !mnemonic.isEmpty() && mnemonic[0].key() == Qt::Key(k->key());
}

// One control of the screen that answers to an Alt key: a button, a frame,
// a label of a box, or one tab of a tab bar.
struct Owner
{
    QWidget *widget = nullptr;
    int tab = -1;

    // Where the keys go when the letter is shared.
    QWidget *keysTo() const
    {
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->buddy();
        return widget;
    }
};

QList<Owner> ownersIn(QWidget *screen, const QKeyEvent *k)
{
    QList<Owner> out;
    const QList<QWidget *> all = screen->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->window() != screen->window() || !w->isVisible() || !w->isEnabled())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (matches(b->text(), k))
                out << Owner{b};
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy() && l->buddy()->isEnabled() && matches(l->text(), k))
                out << Owner{l};
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (matches(g->title(), k))
                out << Owner{g};
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && matches(t->tabText(i), k))
                    out << Owner{t, i};
        }
    }
    return out;
}

// What the control does with its own Alt key when it is the only one with
// the letter: a button is pressed, a tab shown, a box of a label or a
// frame takes the keys (a frame with a tick is ticked or cleared).
void act(const Owner &o)
{
    if (auto *t = qobject_cast<QTabBar *>(o.widget)) {
        t->setCurrentIndex(o.tab);
    } else if (auto *b = qobject_cast<QAbstractButton *>(o.widget)) {
        b->click();
    } else if (auto *g = qobject_cast<QGroupBox *>(o.widget)) {
        if (g->isCheckable())
            g->setChecked(!g->isChecked());
        g->setFocus(Qt::ShortcutFocusReason);
    } else if (QWidget *box = o.keysTo()) {
        box->setFocus(Qt::ShortcutFocusReason);
    }
}

// A letter shared by several controls: the keys go to the next one after
// the one that has them.
void stepThrough(const QList<Owner> &owners)
{
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < owners.size(); ++i) {
        QWidget *to = owners.at(i).keysTo();
        if (to && (to == focus || to->isAncestorOf(focus)))
            at = i;
    }
    const Owner &next = owners.at((at + 1) % owners.size());
    if (auto *t = qobject_cast<QTabBar *>(next.widget))
        t->setCurrentIndex(next.tab);
    if (QWidget *to = next.keysTo(); to && to->focusPolicy() != Qt::NoFocus)
        to->setFocus(Qt::ShortcutFocusReason);
}

class ScreenKeys : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        if (isMnemonicKey(k))
            return mnemonic(watched, k);
        if (event->type() == QEvent::KeyPress && isEnter(k))
            return enter(watched, k);
        return false;
    }

private:
    bool mnemonic(QObject *watched, QKeyEvent *k)
    {
        QWidget *focus = QApplication::focusWidget();
        if (watched != focus)
            return false;
        QWidget *screen = screenOf(focus);
        if (!screen)
            return false;
        const QList<Owner> owners = ownersIn(screen, k);
        if (owners.isEmpty())
            return false;
        // Claimed before the menu bar's shortcut sees the key; the key
        // itself then comes here.
        k->accept();
        if (k->type() == QEvent::KeyPress) {
            if (owners.size() == 1)
                act(owners.first());
            else
                stepThrough(owners);
        }
        return true;
    }

    // The key reaches the focused button first; when the button leaves it
    // (a push button that is not a dialog's default, a tool button), it
    // comes on to the button's parents, and the first of them presses the
    // button instead of passing Enter on.
    bool enter(QObject *watched, QKeyEvent *k)
    {
        QWidget *focus = QApplication::focusWidget();
        if (watched == focus) {
            const bool button = qobject_cast<QPushButton *>(focus) || qobject_cast<QToolButton *>(focus);
            m_button = button ? qobject_cast<QAbstractButton *>(focus) : nullptr;
            m_event = button ? k : nullptr;
            return false;
        }
        if (k != m_event || !m_button || m_button != focus)
            return false;
        const QPointer<QAbstractButton> button = m_button;
        m_event = nullptr;
        m_button = nullptr;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isAncestorOf(button) || !button->isEnabled() || !button->isVisible())
            return false;
        k->accept();
        button->click();
        return true;
    }

    const QKeyEvent *m_event = nullptr; // the Enter the focused button is being given
    QPointer<QAbstractButton> m_button;
};

} // namespace

void installScreenKeys()
{
    static ScreenKeys *keys = [] {
        auto *k = new ScreenKeys;
        k->setParent(qApp);
        qApp->installEventFilter(k);
        return k;
    }();
    Q_UNUSED(keys);
}

} // namespace cnorda
