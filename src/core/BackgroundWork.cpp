#include "BackgroundWork.h"
#include "Database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThread>

#include <exception>
#include <utility>

namespace cnorda::BackgroundWork {

namespace {

// A name of its own for each run's connection.
QString connectionName()
{
    static QAtomicInteger<quint64> runs;
    return QStringLiteral("DbBeside%1").arg(runs.fetchAndAddRelaxed(1) + 1);
}

// The files work runs beside the screens on, with how many runs each (a
// run nested in another's loop counts too), and how many of them hold the
// user's input back (run()). Asked from any thread.
struct Files
{
    QHash<QString, int> any, modal;
};
QMutex g_runningMutex;
Files g_running;
// What waits for the end of all work, run on the main thread.
struct PutOff
{
    QPointer<QObject> context;
    std::function<void()> f;
};
QList<PutOff> g_putOff;

void count(QHash<QString, int> &files, const QString &file, int step)
{
    if ((files[file] += step) <= 0)
        files.remove(file);
}

} // namespace

Beside::Beside(const QString &file, bool holdsInput) : m_file(file), m_holdsInput(holdsInput)
{
    QMutexLocker lock(&g_runningMutex);
    count(g_running.any, m_file, 1);
    if (m_holdsInput)
        count(g_running.modal, m_file, 1);
}

Beside::~Beside()
{
    QList<PutOff> due;
    {
        QMutexLocker lock(&g_runningMutex);
        count(g_running.any, m_file, -1);
        if (m_holdsInput)
            count(g_running.modal, m_file, -1);
        if (g_running.any.isEmpty())
            due = std::exchange(g_putOff, {});
    }
    // From the main thread's event loop, not from inside the caller of
    // run() or from the work's own thread.
    QCoreApplication *app = QCoreApplication::instance();
    for (const PutOff &p : due) {
        if (app)
            QMetaObject::invokeMethod(
                app, [p] { if (p.context) p.f(); }, Qt::QueuedConnection);
    }
}

bool runningOn(const QString &file)
{
    QMutexLocker lock(&g_runningMutex);
    return g_running.any.contains(file);
}

bool holdsInputOn(const QString &file)
{
    QMutexLocker lock(&g_runningMutex);
    return g_running.modal.contains(file);
}

void whenIdle(QObject *context, std::function<void()> f)
{
    {
        QMutexLocker lock(&g_runningMutex);
        if (!g_running.any.isEmpty()) {
            g_putOff.append({context, std::move(f)});
            return;
        }
    }
    f();
}

void run(const Database &db, const std::function<void(const Database &)> &work)
{
    const QString file = db.fileName();
    const QString name = connectionName();
    std::exception_ptr failure;
    QThread *thread = QThread::create([&] {
        try {
            Database own(name);
            QString error;
            // A read of the disk or the share that failed once is tried
            // again before the work is given up.
            if (!own.open(file, &error) && !own.open(file, &error))
                throw DbError(error);
            work(own);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    const Beside beside(file, true);
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The thread may have ended before the loop runs: then there is nothing
    // to wait for.
    if (!thread->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
    delete thread;
    // What the work reported and the loop has not shown yet is shown now:
    // the reports may refer to what the caller holds until it returns.
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
    if (failure)
        std::rethrow_exception(failure);
}

void toCaller(const std::function<void()> &report)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        report();
        return;
    }
    QMetaObject::invokeMethod(app, report, Qt::QueuedConnection);
}

} // namespace cnorda::BackgroundWork
