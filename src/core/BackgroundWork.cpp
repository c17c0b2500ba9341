#include "BackgroundWork.h"
#include "Database.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>

namespace cnorda::BackgroundWork {

namespace {

// A name of its own for each run's connection.
QString connectionName()
{
    static QAtomicInteger<quint64> runs;
    return QStringLiteral("DbBeside%1").arg(runs.fetchAndAddRelaxed(1) + 1);
}

} // namespace

void run(const Database &db, const std::function<void(const Database &)> &work)
{
    const QString file = db.fileName();
    const QString name = connectionName();
    std::exception_ptr failure;
    QThread *thread = QThread::create([&] {
        try {
            Database own(name);
            QString error;
            if (!own.open(file, &error))
                throw DbError(error);
            work(own);
        } catch (...) {
            failure = std::current_exception();
        }
    });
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
