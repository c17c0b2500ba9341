// A database file with zeroed pages: the start-up names it as damaged, and
// nothing is saved into it until the data check finds it whole again.

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Startup.h"
#include "core/WriteTransaction.h"
#include "support/DatabaseFaults.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

} // namespace

class TstDamagedFile : public QObject
{
    Q_OBJECT
private slots:
    void startUpNamesTheFileAndSavesAreRefused();
};

void TstDamagedFile::startUpNamesTheFileAndSavesAreRefused()
{
    TestDb t;
    QVERIFY(t.ok());
    const QString file = t.file();
    // Enough lines for the zeroed pages to fall among the invoices.
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('A1', 'Soap Bar')");
    {
        WriteTransaction tx(t.db());
        for (int n = 1; n <= 3000; ++n)
            t.db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, "
                        "Net) VALUES (?, 1, 'A1', 'Soap Bar', 2, 0, 0, 0, 10, 20)",
                        {n});
        tx.commit();
    }
    t.db().close();
    QVERIFY(zeroPages(file, 8) > 0);

    Database db;
    QVERIFY(db.open(file)); // the open check reads no data pages
    const Startup::Result started = Startup::run(db);
    QVERIFY(!started.ok());
    const QString said = Startup::failureText(started);
    QVERIFY2(said.contains("The database file " + QDir::toNativeSeparators(file) + " is damaged"), qPrintable(said));
    QVERIFY(said.contains("restore the last copy of the database"));
    QVERIFY(db.isDamaged());

    // A save and a single change: refused, the file untouched.
    const QByteArray before = digest(file);
    try {
        WriteTransaction tx(db);
        db.exec("INSERT INTO InvPar (InvNo, AccNo) VALUES (9001, 1)");
        tx.commit();
        QFAIL("a save went into the damaged file");
    } catch (const DbError &e) {
        QVERIFY(e.message().contains("is damaged"));
    }
    QVERIFY(!db.tryExec("UPDATE Stock SET ItemName = 'X'"));
    QCOMPARE(digest(file), before);
    // The check still finds it damaged: it stays closed to saves.
    QCOMPARE(db.checkIntact(), Database::Intact::Damaged);
    QVERIFY(db.isDamaged());
}

CNORDA_TEST_MAIN(TstDamagedFile)
#include "tst_damagedfile.moc"
