/*
 * Shows a small progress window and the busy pointer for as long as the object lives. The job
 * calls the function from callback(), which moves the bar and now and then lets the window
 * repaint; the destructor takes both away through finish().
 */
#include "JobProgress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>

namespace cnorda {

JobProgress::JobProgress(const QString &text, const QString &title)
{
    // The empty button text leaves out the cancel button, and the range 0 to 0 shows a bar without
    // an end until the first report.
    m_bar = std::make_unique<QProgressDialog>(text, QString(), 0, 0, QApplication::activeWindow());
    prepare(*m_bar, title);
    m_bar->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursor = true;
}

JobProgress::~JobProgress()
{
    finish();
}

std::function<void(qint64, qint64)> JobProgress::callback()
{
    // Held by a shared pointer so that copies of the returned function keep one common clock. The
    // function also holds this object's address and must not be called once the object is gone.
    auto shown = std::make_shared<QElapsedTimer>();
    return [this, shown](qint64 done, qint64 total) {
        if (!m_bar)
            return;
        // The bar counts in thousandths: a sheet's bytes pass an int.
        const int value = total > 0 ? int(qBound(qint64(0), done * 1000 / total, qint64(1000))) : 0;
        move(*m_bar, value, total > 0 ? 1000 : 0);
        // Repainting costs: a few times a second is enough to show life.
        if (!shown->isValid() || shown->elapsed() >= 100) {
            shown->start();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    };
}

void JobProgress::prepare(QProgressDialog &bar, const QString &title)
{
    bar.setObjectName(QStringLiteral("PGB"));
    bar.setWindowTitle(title);
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(0);
    // Without these two the dialog would hide or reset itself on reaching its maximum.
    bar.setAutoClose(false);
    bar.setAutoReset(false);
}

void JobProgress::move(QProgressDialog &bar, int value, int maximum)
{
    if (auto *inside = bar.findChild<QProgressBar *>()) {
        inside->setRange(0, maximum);
        inside->setValue(value);
    }
}

void JobProgress::finish()
{
    if (m_bar) {
        m_bar->hide();
        m_bar.reset();
    }
    // Override pointers are stacked in Qt, so the flag makes sure that the one set here is taken
    // off exactly once.
    if (m_cursor) {
        QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
}

} // namespace cnorda
