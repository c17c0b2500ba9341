/*
 * Turns the phases of a database lock wait into a label on the active window and a busy cursor.
 * install() hands onWait() to the database; Begins puts both up, Continues repaints at most every
 * 40 ms, and Ends takes both down. All phases share one State, and calls from other threads are
 * dropped before they reach it, because widgets may be used only on the application's thread.
 */
#include "WaitingNotice.h"

#include "core/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QThread>

namespace cnorda::WaitingNotice {

namespace {

// Repainting every retry (a few milliseconds apart) is more than the eye needs.
constexpr qint64 kRepaintEveryMs = 40;

struct State
{
    // The label is a child of the window, which may be destroyed first; the pointer then turns
    // null and ends() deletes nothing.
    QPointer<QLabel> label;
    bool cursor = false;
    QElapsedTimer lastRepaint;
};

State &state()
{
    static State s;
    return s;
}

bool onWindowThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

// Paints what is pending. Keys and clicks stay queued: the window must not
// start new work on the connection that is waiting.
void repaint()
{
    state().lastRepaint.start();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void begins()
{
    State &s = state();
    if (QWidget *window = QApplication::activeWindow()) {
        auto *label = new QLabel(QString::fromLatin1(kText), window);
        label->setObjectName(QString::fromLatin1(kObjectName));
        label->setStyleSheet(QStringLiteral("QLabel { background: #ffffc0; color: black; border: 1px solid gray; "
                                            "padding: 4px; }"));
        label->adjustSize();
        label->move(8, qMax(0, window->height() - label->height() - 8));
        label->raise();
        label->show();
        s.label = label;
    }
    // Override cursors stack, so the flag keeps one push to one restore.
    if (!s.cursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        s.cursor = true;
    }
    repaint();
}

void ends()
{
    State &s = state();
    delete s.label.data();
    if (s.cursor) {
        QApplication::restoreOverrideCursor();
        s.cursor = false;
    }
}

void onWait(Database::LockWait phase)
{
    if (!onWindowThread())
        return;
    switch (phase) {
    case Database::LockWait::Begins:
        begins();
        break;
    case Database::LockWait::Continues:
        if (!state().lastRepaint.isValid() || state().lastRepaint.elapsed() >= kRepaintEveryMs)
            repaint();
        break;
    case Database::LockWait::Ends:
        ends();
        break;
    }
}

} // namespace

void install()
{
    Database::setLockWaitNotice(&onWait);
}

void uninstall()
{
    Database::setLockWaitNotice({});
    // Once the notice is unhooked no Ends arrives, so a wait still showing is cleared here.
    ends();
}

} // namespace cnorda::WaitingNotice
