#include "BackgroundWork.h"
#include "Database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>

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
// run nested in another's loop counts too). Asked from any thread.
QMutex g_runningMutex;
QHash<QString, int> g_running;
// What waits for the end of all work (the main thread's only).
struct PutOff
{
    QPointer<QObject> context;
    std::function<void()> f;
};
QList<PutOff> g_putOff;

bool anyRunning()
{
    QMutexLocker lock(&g_runningMutex);
    return !g_running.isEmpty();
}

// Marks the file for the run's length.
class Running
{
public:
    explicit Running(const QString &file) : m_file(file)
    {
        QMutexLocker lock(&g_runningMutex);
        ++g_running[m_file];
    }
    ~Running()
    {
        {
            QMutexLocker lock(&g_runningMutex);
            if (--g_running[m_file] <= 0)
                g_running.remove(m_file);
        }
        if (anyRunning())
            return;
        // From the event loop, not from inside the caller of run().
        const QList<PutOff> due = std::exchange(g_putOff, {});
        for (const PutOff &p : due) {
            if (p.context)
                QTimer::singleShot(0, p.context.data(), p.f);
        }
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    QString m_file;
};

} // namespace

bool runningOn(const QString &file)
{
    QMutexLocker lock(&g_runningMutex);
    return g_running.contains(file);
}

void whenIdle(QObject *context, std::function<void()> f)
{
    if (!anyRunning()) {
        f();
        return;
    }
    g_putOff.append({context, std::move(f)});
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
    const Running running(file);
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
