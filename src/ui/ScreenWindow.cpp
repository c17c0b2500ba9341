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
        for (QWidget *w = now; w; w = w->parentWidget()) {
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                if (!m_last.contains(sub))
                    connect(sub, &QObject::destroyed, this, [this, sub] { m_last.remove(sub); });
                m_last.insert(sub, now);
                return;
            }
        }
    }
    QHash<QMdiSubWindow *, QPointer<QWidget>> m_last;
};

void giveKeysTo(QMdiSubWindow *sub, bool maximised, const QPointer<QWidget> &focus)
{
    if (maximised)
        sub->showMaximized();
    else
        sub->show();
    if (QMdiArea *area = sub->mdiArea())
        area->setActiveSubWindow(sub);
    if (focus && focus->isEnabled() && focus->isVisible())
        focus->setFocus(Qt::OtherFocusReason);
    else if (QWidget *screen = sub->widget(); screen && !screen->isAncestorOf(QApplication::focusWidget()))
        screen->nextInFocusChain()->setFocus(Qt::OtherFocusReason); // its first box
}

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
}

void hideScreenWindow(QWidget *screen)
{
    auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget());
    if (!sub || !sub->mdiArea()) {
        screen->hide();
        return;
    }
    const bool maximised = sub->isMaximized();
    QMdiSubWindow *back = nullptr;
    const QList<QMdiSubWindow *> order = sub->mdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (*it != sub && (*it)->isVisible()) {
            back = *it;
            break;
        }
    }
    // Read before hiding: the hiding itself moves the keys somewhere.
    const QPointer<QWidget> focus = back ? FocusMemory::instance().lastOf(back) : nullptr;
    sub->hide();
    if (!back)
        return;
    // After the area has dealt with the hidden window, which would make it
    // the active one again.
    QPointer<QMdiSubWindow> target = back;
    QMetaObject::invokeMethod(
        back,
        [target, maximised, focus] {
            if (target)
                giveKeysTo(target, maximised, focus);
        },
        Qt::QueuedConnection);
}

void activateScreenWindow(QWidget *screen, bool maximised, QWidget *keys)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        const QPointer<QWidget> box = sub->isAncestorOf(keys) ? keys : nullptr;
        giveKeysTo(sub, maximised, box ? box : QPointer<QWidget>(FocusMemory::instance().lastOf(sub)));
        // Again once the area has settled: a window that gave way restores
        // its own focus later, which would make it the active one again.
        QPointer<QMdiSubWindow> target = sub;
        QMetaObject::invokeMethod(
            sub,
            [target, maximised, box] {
                if (!target || !target->isVisible())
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

void maximiseScreenWindow(QWidget *screen)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(screen->parentWidget()))
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
}

} // namespace cnorda
