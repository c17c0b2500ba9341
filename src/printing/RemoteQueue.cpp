#include "RemoteQueue.h"

#include "core/Database.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QDebug>

namespace cnorda::RemoteQueue {

namespace {

Request requestOf(const Row &r)
{
    Request q;
    q.sno = r.value(0).toLongLong();
    q.invNo = r.value(1).toLongLong();
    q.requester = r.value(2).toString();
    q.tries = r.value(3).toInt();
    q.lastError = r.value(4).toString();
    return q;
}

const char *const kColumns = "SELECT SNO, NBR, USR, COALESCE(Tries, 0), COALESCE(LastError, '') FROM RemPrint ";

// The number after every request's: the end of the queue.
qint64 endOfQueue(const Database &db)
{
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(SNO), 0) + 1 FROM RemPrint")).toLongLong();
}

} // namespace

QString waitingText(qint64 invNo, const QString &reason)
{
    return QStringLiteral("Invoice %1 is waiting for the remote printer: %2").arg(invNo).arg(reason);
}

QString stamp(const QDateTime &at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isSaved(const Database &db, qint64 invNo)
{
    if (invNo == 0)
        return false;
    return !db.rows(QStringLiteral("SELECT 1 FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo "
                                   "WHERE i.InvNo = ? LIMIT 1"),
                    {invNo})
                .isEmpty();
}

qint64 add(const Database &db, qint64 invNo, const QString &requester)
{
    WriteTransaction tx(db);
    const qint64 sno = endOfQueue(db);
    db.exec(QStringLiteral("INSERT INTO RemPrint (SNO, LC, NBR, USR, Tries, Told) VALUES (?, 1, ?, ?, 0, 0)"),
            {sno, invNo, requester});
    tx.commit();
    return sno;
}

Asked ask(const Database &db, qint64 invNo, bool saved)
{
    const QString title = QString::fromLatin1(kTitle);
    try {
        if (!saved || !isSaved(db, invNo)) {
            dialogs().message(QString::fromLatin1(kNotSavedText), title, Dialogs::Icon::Information);
            return Asked::NotSaved;
        }
        add(db, invNo, Workstation::tag());
        return Asked::Queued;
    } catch (const DbError &e) {
        qWarning().noquote() << "Remote print request failed:" << e.message();
        dialogs().message(QStringLiteral("The print request could not be queued. Nothing was printed.\n")
                              + e.message(),
                          title, Dialogs::Icon::Critical);
        return Asked::Failed;
    }
}

std::optional<Request> nextWaiting(const Database &db)
{
    const Rows rows = db.rows(QLatin1String(kColumns) + QStringLiteral("WHERE LC = 1 ORDER BY SNO LIMIT 1"));
    if (rows.isEmpty())
        return std::nullopt;
    return requestOf(rows.first());
}

bool claim(const Database &db, qint64 sno, const QString &server, const QDateTime &now)
{
    WriteTransaction tx(db);
    const int changed = db.execCount(
        QStringLiteral("UPDATE RemPrint SET LC = 2, ClaimedBy = ?, ClaimedAt = ? WHERE SNO = ? AND LC = 1"),
        {server, stamp(now), sno});
    if (changed != 1)
        return false; // another server has it (the transaction rolls back)
    tx.commit();
    return true;
}

void done(const Database &db, qint64 sno, const QString &server)
{
    db.exec(QStringLiteral("DELETE FROM RemPrint WHERE SNO = ? AND LC = 2 AND ClaimedBy = ?"), {sno, server});
}

void failed(const Database &db, qint64 sno, const QString &server, const QString &reason)
{
    WriteTransaction tx(db);
    const qint64 end = endOfQueue(db);
    db.exec(QStringLiteral("UPDATE RemPrint SET LC = 1, SNO = ?, Tries = COALESCE(Tries, 0) + 1, LastError = ?, "
                           "ClaimedBy = NULL, ClaimedAt = NULL WHERE SNO = ? AND LC = 2 AND ClaimedBy = ?"),
            {end, reason, sno, server});
    tx.commit();
}

int releaseStale(const Database &db, const QDateTime &now)
{
    // Every workstation asks every few seconds: a read first, so that the
    // shared file is written only when there is something to release.
    const QString before = stamp(now.addSecs(-kStaleSeconds));
    if (db.rows(QStringLiteral("SELECT 1 FROM RemPrint WHERE LC = 2 AND COALESCE(ClaimedAt, '') < ? LIMIT 1"), {before})
            .isEmpty())
        return 0;
    return db.execCount(QStringLiteral("UPDATE RemPrint SET LC = 1, ClaimedBy = NULL, ClaimedAt = NULL "
                                       "WHERE LC = 2 AND COALESCE(ClaimedAt, '') < ?"),
                        {before});
}

QList<Request> untold(const Database &db, const QString &requester)
{
    QList<Request> out;
    const Rows rows = db.rows(QLatin1String(kColumns)
                                  + QStringLiteral("WHERE USR = ? AND COALESCE(Tries, 0) >= ? "
                                                   "AND COALESCE(Told, 0) = 0 ORDER BY SNO"),
                              {requester, kTellAfterTries});
    for (const Row &r : rows)
        out.append(requestOf(r));
    return out;
}

bool markTold(const Database &db, qint64 sno)
{
    return db.execCount(QStringLiteral("UPDATE RemPrint SET Told = 1 WHERE SNO = ? AND COALESCE(Told, 0) = 0"),
                        {sno})
        == 1;
}

std::optional<Request> find(const Database &db, qint64 sno)
{
    const Rows rows = db.rows(QLatin1String(kColumns) + QStringLiteral("WHERE SNO = ?"), {sno});
    if (rows.isEmpty())
        return std::nullopt;
    return requestOf(rows.first());
}

} // namespace cnorda::RemoteQueue
