#include "ScreenWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace cnorda {

void closeScreenWindow(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

namespace {

// Set on a child window while hideScreenWindow restores it from maximised
// on its way out.
constexpr char kHiddenMaximised[] = "cnordaHiddenMaximised";

// The child window a widget lies in; null outside every child window.
QMdiSubWindow *frameOf(QWidget *w)
{
    for (; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

// The last focused widget of each child window. Qt forgets a window's focus
// child once another child window takes the keys, so a window that comes
// back would have no box with the keys.
class FocusMemory : public QObject
{
public:
    static FocusMemory &instance()
    {
        static FocusMemory *memory = [] {
            auto *m = new FocusMemory;
            m->setParent(qApp);
            QObject::connect(qApp, &QApplication::focusChanged, m, &FocusMemory::changed);
            return m;
        }();
        return *memory;
    }
    QWidget *lastOf(QMdiSubWindow *sub) const { return m_last.value(sub).data(); }

private:
    void changed(QWidget *old, QWidget *now)
    {
        // Keys moved on because their box is being hidden (a window giving
        // way to another): that is not where the user left them.
        if (old && !old->isVisible())
            return;
        QMdiSubWindow *sub = frameOf(now);
        if (!sub)
            return;
        if (!m_last.contains(sub))
            connect(sub, &QObject::destroyed, this, [this, sub] { m_last.remove(sub); });
        m_last.insert(sub, now);
    }
    QHash<QMdiSubWindow *, QPointer<QWidget>> m_last;
};

void giveKeysTo(QMdiSubWindow *sub, bool maximised, const QPointer<QWidget> &focus)
{
    if (!sub->isVisible())
        sub->show();
    // The keys first, as a click into the window moves them: a window made
    // the active or the maximised one while another one has the keys
    // restores that one under them, and they slip to its next box, where it
    // would find them again when it comes back.
    const auto keys = [sub, focus] {
        if (focus && focus->isEnabled() && focus->isVisible())
            focus->setFocus(Qt::OtherFocusReason);
        else if (QWidget *screen = sub->widget(); screen && !screen->isAncestorOf(QApplication::focusWidget()))
            screen->nextInFocusChain()->setFocus(Qt::OtherFocusReason); // its first box
    };
    keys();
    if (QMdiArea *area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    if (maximised)
        sub->showMaximized();
    keys();
}

// Which child window had the keys before which, and what a watched window
// gives back when it goes. The workspace itself would activate the next
// window in its own order (often the main menu behind everything), and
// the keys would follow it.
class WindowReturn : public QObject
{
public:
    static WindowReturn &instance()
    {
        static WindowReturn *r = [] {
            auto *w = new WindowReturn;
            w->setParent(qApp);
            QObject::connect(qApp, &QApplication::focusChanged, w, &WindowReturn::focusMoved);
            return w;
        }();
        return *r;
    }

    void watch(QMdiSubWindow *sub)
    {
        QMdiArea *area = sub->mdiArea();
        if (!area || m_maximised.contains(sub))
            return;
        connect(area, &QMdiArea::subWindowActivated, this, &WindowReturn::activated, Qt::UniqueConnection);
        sub->installEventFilter(this);
        m_maximised.insert(sub, sub->isMaximized());
        connect(sub, &QObject::destroyed, this, [this, sub] {
            m_maximised.remove(sub);
            m_order.removeAll(nullptr);
            if (m_dying == sub) {
                m_dying = nullptr;
                m_picking = false;
            }
        });
        if (area->activeSubWindow() == sub)
            activated(sub);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *sub = qobject_cast<QMdiSubWindow *>(watched);
        if (!sub)
            return false;
        if (event->type() == QEvent::Close && !m_leaving.contains(sub) && hasKeys(sub)) {
            // Read before the window goes: while it closes, the workspace
            // activates another one. A close refused leaves nothing behind.
            m_leaving.insert(sub, leavingOf(sub));
            ++m_returning;
            m_picking = true;
            m_picks.clear();
            QTimer::singleShot(0, this, [this, sub] {
                if (m_leaving.remove(sub) > 0) {
                    --m_returning;
                    m_picking = false;
                }
            });
        } else if (event->type() == QEvent::WindowStateChange && !sub->isMinimized()) {
            // A window stays meant maximised when the workspace un-maximises
            // it for another one activated over it; only the user's own
            // restore, after which it still has the keys, un-means it.
            if (sub->isMaximized()) {
                m_maximised.insert(sub, true);
            } else if (m_maximised.value(sub)) {
                QPointer<QMdiSubWindow> s(sub);
                QTimer::singleShot(0, this, [this, s] {
                    if (s && !s->isMaximized() && s->mdiArea() && s->mdiArea()->activeSubWindow() == s)
                        m_maximised.insert(s, false);
                });
            }
        } else if (event->type() == QEvent::DeferredDelete && sub->isHidden()) {
            // Letting a closed window go, the workspace activates another
            // one of its own choosing: a pick too.
            m_dying = sub;
            m_picking = true;
        } else if (event->type() == QEvent::HideToParent) {
            // The hiding is over: what is activated from now on, the
            // program or the user activates.
            m_picking = false;
        } else if (event->type() == QEvent::Hide && !event->spontaneous() && sub->isHidden()) {
            Leaving l;
            if (m_leaving.contains(sub)) {
                l = m_leaving.take(sub);
            } else if (hasKeys(sub)) {
                ++m_returning;
                l = leavingOf(sub);
            } else {
                return false;
            }
            l.gone = sub;
            // With no window to go back to, the hidden window must not stay
            // the workspace's active one: the workspace would give it the
            // keys again over the next window that opens.
            if (!l.back && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
                sub->mdiArea()->setActiveSubWindow(nullptr);
            // While the window hides, the keys pass on to the next box in
            // the tab order and the workspace activates that box's window.
            if (!m_picking)
                m_picks.clear();
            m_picking = true;
            giveBack(l, sub);
        }
        return false;
    }

private:
    struct Leaving
    {
        QPointer<QMdiSubWindow> gone;
        QPointer<QMdiSubWindow> back;
        bool maximised = false;
    };

    static bool hasKeys(QMdiSubWindow *sub)
    {
        QMdiArea *area = sub->mdiArea();
        return (area && area->activeSubWindow() == sub) || sub->isAncestorOf(QApplication::focusWidget());
    }

    // A box that is hidden or switched off while it has the keys passes
    // them to the next box in the main window's tab order, which may lie in
    // another child window (the main menu behind everything): the keys slip
    // out of a window that is still there, and the workspace activates the
    // other one. They go back to the window they slipped out of.
    void focusMoved(QWidget *old, QWidget *now)
    {
        QMdiSubWindow *from = frameOf(old);
        QMdiSubWindow *to = frameOf(now);
        if (!from || !to || from == to || !m_maximised.contains(from) || !from->isVisible() || m_returning > 0
            || (old->isVisible() && old->isEnabled()))
            return;
        m_slipped = to;
        const QPointer<QMdiSubWindow> back = from;
        const bool maximised = from->isMaximized() || m_maximised.value(from);
        QMetaObject::invokeMethod(
            this,
            [this, back, maximised] {
                m_slipped = nullptr;
                if (back && back->isVisible() && back->widget())
                    activateScreenWindow(back->widget(), maximised);
            },
            Qt::QueuedConnection);
    }

    void activated(QMdiSubWindow *sub)
    {
        // While a window with the keys goes, the workspace's own pick is
        // not the user's, nor is a window the keys slipped into; what the
        // program opens meanwhile is.
        if (!sub || sub == m_slipped)
            return;
        if (m_picking) {
            m_picks << sub;
            return;
        }
        m_order.removeAll(nullptr);
        m_order.removeAll(sub);
        m_order.append(sub);
    }

    Leaving leavingOf(QMdiSubWindow *sub) const
    {
        Leaving l;
        l.maximised = sub->isMaximized() || sub->property(kHiddenMaximised).toBool();
        for (auto it = m_order.crbegin(); it != m_order.crend() && !l.back; ++it)
            if (*it && *it != sub && (*it)->mdiArea() == sub->mdiArea() && (*it)->isVisible())
                l.back = *it;
        return l;
    }

    // Once the workspace has dealt with the window that went, and again
    // once it has let it go when the window is deleted: each time the
    // workspace may have activated a window of its own choosing.
    void giveBack(const Leaving &l, QMdiSubWindow *gone)
    {
        QMetaObject::invokeMethod(
            this,
            [this, l] {
                --m_returning;
                apply(l);
            },
            Qt::QueuedConnection);
        if (gone->testAttribute(Qt::WA_DeleteOnClose) && l.back)
            connect(gone, &QObject::destroyed, l.back.data(),
                    [this, l] { QMetaObject::invokeMethod(this, [this, l] { apply(l); }, Qt::QueuedConnection); });
    }

    // A window the program or the user activated meanwhile (the one a
    // menu item opens after closing the others) keeps the keys it was
    // given; only the workspace's own pick while the window hid is undone.
    bool activatedSince(const Leaving &l, QMdiArea *area) const
    {
        QMdiSubWindow *active = area->activeSubWindow();
        return active && active != l.back && active->isVisible() && !m_picks.contains(active);
    }

    void apply(const Leaving &l, bool again = true)
    {
        // Hidden for a moment only (its flags changed): nothing went.
        if (!l.back || !l.back->isVisible() || !l.back->widget() || (l.gone && l.gone->isVisible()))
            return;
        QMdiArea *area = l.back->mdiArea();
        if (!area || activatedSince(l, area))
            return;
        // The workspace keeps one window maximised, the active one, and
        // maximises the next one the user goes to: the window coming back
        // is maximised when it was meant to be, or when the one that went
        // was.
        const bool maximised = l.back->isMaximized() || l.maximised || m_maximised.value(l.back);
        giveKeysTo(l.back, maximised, FocusMemory::instance().lastOf(l.back));
        if (!again)
            return;
        // Again once the workspace has settled: a window that gave way
        // restores its own focus later, which would make it the active one.
        QMetaObject::invokeMethod(
            this,
            [this, l] {
                if (l.back && l.back->mdiArea()
                    && (l.back->mdiArea()->activeSubWindow() != l.back
                        || !l.back->isAncestorOf(QApplication::focusWidget())))
                    apply(l, false);
            },
            Qt::QueuedConnection);
    }

    QList<QPointer<QMdiSubWindow>> m_order; // the last one to have had the keys last
    QHash<QMdiSubWindow *, bool> m_maximised; // each watched window: meant maximised
    QHash<QMdiSubWindow *, Leaving> m_leaving;
    int m_returning = 0; // windows going whose keys are not given back yet
    QPointer<QMdiSubWindow> m_slipped; // where the keys slipped to, until they are back
    bool m_picking = false;            // a window with the keys is hiding, or going
    QMdiSubWindow *m_dying = nullptr;  // the closed window being let go
    QList<QPointer<QMdiSubWindow>> m_picks; // what the workspace activated meanwhile
};

// The windows of their own (dialogs, message boxes, screens shown modally):
// when one that has the keys goes, the window that had them when it was
// shown gets them back and comes to the front, whatever window the window
// manager activates instead.
class DialogReturn : public QObject
{
public:
    static void install()
    {
        static DialogReturn *r = [] {
            auto *d = new DialogReturn;
            d->setParent(qApp);
            qApp->installEventFilter(d);
            return d;
        }();
        Q_UNUSED(r);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || !w->isWindow() || w->windowType() != Qt::Dialog || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            QWidget *opener = QApplication::activeWindow();
            // Shown right after another dialog went: the window under both.
            if (!opener || opener == w || !opener->isVisible())
                opener = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            m_opener.insert(w, opener);
            return false;
        }
        const QPointer<QWidget> opener = m_opener.take(w);
        QWidget *active = QApplication::activeWindow();
        if (!opener || (active && active != w))
            return false;
        QMetaObject::invokeMethod(
            this,
            [opener] {
                // Another dialog shown meanwhile, or a window the window
                // manager already gave the keys to, keeps them.
                QWidget *now = QApplication::activeWindow();
                if (!opener || !opener->isVisible() || (now && now->isVisible() && now != opener))
                    return;
                if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != opener)
                    return;
                opener->raise();
                opener->activateWindow();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QHash<QWidget *, QPointer<QWidget>> m_opener;
};

} // namespace

bool focusFirstBox(QWidget *within)
{
    if (!within)
        return false;
    for (QWidget *w = within->nextInFocusChain(); w && w != within; w = w->nextInFocusChain()) {
        if (!within->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(within) ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const auto *line = qobject_cast<QLineEdit *>(w);
        if ((line && !line->isReadOnly()) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

void trackScreenFocus()
{
    FocusMemory::instance();
    DialogReturn::install();
}

void hideScreenWindow(QWidget *screen)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
    if (!sub || !sub->mdiArea()) {
        screen->hide();
        return;
    }
    // A child window hidden maximised would not stay hidden: the workspace
    // restores its maximised windows when it maximises another (a preview,
    // a report), and a child window whose state changes is shown again, in
    // front of the user's window and with the keys. It hides restored; the
    // window it gives the keys to comes maximised as it was.
    if (sub->isVisible() && sub->isMaximized()) {
        sub->setProperty(kHiddenMaximised, true);
        sub->showNormal();
    }
    // The watch on the child window gives the keys back (watchScreenWindow).
    sub->hide();
    sub->setProperty(kHiddenMaximised, QVariant());
}

void watchScreenWindow(QMdiSubWindow *sub)
{
    WindowReturn::instance().watch(sub);
}

void activateScreenWindow(QWidget *screen, bool maximised, QWidget *keys)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        const QPointer<QWidget> box = sub->isAncestorOf(keys) ? keys : nullptr;
        const QPointer<QMdiSubWindow> gaveWay = sub->mdiArea() ? sub->mdiArea()->activeSubWindow() : nullptr;
        giveKeysTo(sub, maximised, box ? box : QPointer<QWidget>(FocusMemory::instance().lastOf(sub)));
        // Again once the area has settled: a window that gave way restores
        // its own focus later, which would make it the active one again. A
        // window opened meanwhile keeps the keys.
        QPointer<QMdiSubWindow> target = sub;
        QMetaObject::invokeMethod(
            sub,
            [target, maximised, box, gaveWay] {
                if (!target || !target->isVisible() || !target->mdiArea())
                    return;
                QMdiSubWindow *now = target->mdiArea()->activeSubWindow();
                if (now && now != target && now != gaveWay)
                    return;
                QPointer<QWidget> focus = box ? box : QPointer<QWidget>(QApplication::focusWidget());
                if (!target->isAncestorOf(focus))
                    focus = FocusMemory::instance().lastOf(target);
                giveKeysTo(target, maximised, focus);
            },
            Qt::QueuedConnection);
        return;
    }
    screen->show();
    screen->raise();
    screen->activateWindow();
}

bool isActiveScreen(const QWidget *screen)
{
    if (!screen)
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        QMdiArea *area = sub->mdiArea();
        return area && area->currentSubWindow() == sub;
    }
    return screen->isActiveWindow();
}

bool mayTakeKeys(const QWidget *screen)
{
    if (!screen)
        return false;
    if (!qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        return true;
    return isActiveScreen(screen);
}

void maximiseScreenWindow(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
}

} // namespace cnorda
