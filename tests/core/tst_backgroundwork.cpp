// Work beside the screens: it runs on a connection and a thread of its
// own, its writes are the file's once it returns, its reports reach the
// caller's thread in order before it returns, and its failure comes back
// to the caller.

#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "support/TestDb.h"

#include <QThread>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstBackgroundWork : public QObject
{
    Q_OBJECT
private slots:
    void workRunsOnItsOwnConnection();
    void failureComesBack();
};

void TstBackgroundWork::workRunsOnItsOwnConnection()
{
    TestDb t;
    Database &db = t.db();
    QThread *workThread = nullptr;
    QString workConnection, workFile;
    QList<int> reports;
    bool reportsOnCaller = true;
    BackgroundWork::run(db, [&](const Database &own) {
        workThread = QThread::currentThread();
        workConnection = own.connectionName();
        workFile = own.fileName();
        own.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (40, 'Beside', 125)");
        for (int i = 1; i <= 5; ++i) {
            BackgroundWork::toCaller([&, i] {
                reportsOnCaller = reportsOnCaller && QThread::currentThread() == qApp->thread();
                reports << i;
            });
        }
    });
    QVERIFY(workThread != nullptr);
    QVERIFY(workThread != QThread::currentThread());
    QVERIFY(workConnection != db.connectionName());
    QCOMPARE(workFile, db.fileName());
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 40").toDouble(), 125.0);
    QCOMPARE(reports, (QList<int>{1, 2, 3, 4, 5}));
    QVERIFY(reportsOnCaller);
}

void TstBackgroundWork::failureComesBack()
{
    TestDb t;
    Database &db = t.db();
    QString message;
    try {
        BackgroundWork::run(db, [](const Database &own) {
            own.exec("INSERT INTO Customer (AccNo, Name) VALUES (41, 'Half')");
            own.exec("INSERT INTO NoSuchTable VALUES (1)");
        });
    } catch (const DbError &e) {
        message = e.message();
    }
    QVERIFY2(message.contains("no such table: NoSuchTable"), qPrintable(message));
}

CNORDA_TEST_GUILESS_MAIN(TstBackgroundWork)
#include "tst_backgroundwork.moc"
