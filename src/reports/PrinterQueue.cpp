#include "PrinterQueue.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"

#include "platform/Dialogs.h"
#include "platform/widgets/Printers.h"

namespace cnorda {

QString PrinterQueue::mainCaption(const QString &version, const QString &printerName)
{
    return QStringLiteral("Cavrel Soft       V-") + version + QStringLiteral(" Def Printer : ") + printerName;
}

PrinterQueue::PrinterQueue(const Database &db, SharedValues &shared)
    : m_db(db), m_shared(shared)
{
}

PrinterQueue::PrinterQueue(const Database &db)
    : PrinterQueue(db, Settings::live().shared)
{
}

QList<PrinterQueue::Entry> PrinterQueue::entries() const
{
    QList<Entry> out;
    const Rows rows = m_db.rows(QStringLiteral(
        "SELECT SNO, PrinterName, Def FROM DefaultPrinter ORDER BY SNO, rowid"));
    for (const Row &r : rows)
        out.append({r.value(0).toInt(), r.value(1).toString(), r.value(2).toInt() != 0});
    return out;
}

Routines::Grid PrinterQueue::grid() const
{
    return Routines::fillGrid(m_db, QStringLiteral(
        "SELECT SNO, PrinterName, Def FROM DefaultPrinter ORDER BY SNO, rowid"));
}

bool PrinterQueue::add(const QString &printerName)
{
    // The check runs inside the write transaction that adds the row: another
    // workstation cannot queue the same printer between the two.
    {
        WriteTransaction tx(m_db);
        if (!Routines::recExists(m_db, QStringLiteral("DefaultPrinter"), QStringLiteral("PrinterName"),
                                 QStringLiteral("PrinterName = ?"), {printerName})) {
            const qint64 sno = Routines::nextNo(m_db, QStringLiteral("DefaultPrinter"), QStringLiteral("SNO"));
            m_db.exec(QStringLiteral("INSERT INTO DefaultPrinter (SNO, PrinterName, Def) VALUES (?, ?, 0)"),
                      {sno, printerName});
            renumber();
            tx.commit();
            return true;
        }
    }
    // Shown once the transaction is over: the message box must not keep the
    // other workstations waiting.
    dialogs().message(existsText(), existsTitle(), Dialogs::Icon::Critical);
    return false;
}

void PrinterQueue::remove(int sno)
{
    WriteTransaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM DefaultPrinter WHERE SNO = ?"), {sno});
    if (m_db.scalar(QStringLiteral("SELECT count(*) FROM DefaultPrinter WHERE Def <> 0")).toInt() == 0)
        m_db.exec(QStringLiteral(
            "UPDATE DefaultPrinter SET Def = 1 WHERE rowid = "
            "(SELECT rowid FROM DefaultPrinter ORDER BY SNO, rowid LIMIT 1)"));
    renumber();
    tx.commit();
    loadCurrent();
}

void PrinterQueue::setDefault(int sno)
{
    const QVariant name = m_db.scalar(QStringLiteral("SELECT PrinterName FROM DefaultPrinter WHERE SNO = ?"), {sno});
    makeSystemDefault(name.toString());
    mark(sno);
    m_shared.queuePrinterNo = sno;
    m_shared.queuePrinterName = name.toString();
}

QString PrinterQueue::next()
{
    int sno = m_shared.queuePrinterNo + 1;
    const Rows following = m_db.rows(QStringLiteral("SELECT PrinterName FROM DefaultPrinter WHERE SNO = ?"), {sno});
    QString name;
    if (following.size() == 1) {
        name = following.first().value(0).toString();
    } else {
        sno = 1;
        name = m_db.scalar(QStringLiteral("SELECT PrinterName FROM DefaultPrinter WHERE SNO = 1 ORDER BY rowid"))
                   .toString();
    }
    m_shared.queuePrinterNo = sno;
    m_shared.queuePrinterName = name;
    makeSystemDefault(name);
    mark(sno);
    return name;
}

void PrinterQueue::renumber()
{
    const Rows rows = m_db.rows(QStringLiteral("SELECT rowid FROM DefaultPrinter ORDER BY SNO, rowid"));
    if (rows.size() <= 1)
        return;
    WriteTransaction tx(m_db);
    int n = 0;
    for (const Row &r : rows)
        m_db.exec(QStringLiteral("UPDATE DefaultPrinter SET SNO = ? WHERE rowid = ?"), {++n, r.value(0)});
    tx.commit();
}

void PrinterQueue::loadCurrent()
{
    const Rows rows = m_db.rows(QStringLiteral(
        "SELECT SNO, PrinterName FROM DefaultPrinter WHERE Def <> 0 ORDER BY SNO, rowid LIMIT 1"));
    m_shared.queuePrinterNo = rows.isEmpty() ? 0 : rows.first().value(0).toInt();
    m_shared.queuePrinterName = rows.isEmpty() ? QString() : rows.first().value(1).toString();
}

void PrinterQueue::makeSystemDefault(const QString &name) const
{
    // A queued printer the computer does not list changes nothing here; it
    // still becomes the queue's current printer.
    if (name.isEmpty() || !Printers::select(name))
        return;
    Printers::makeUserDefault(name);
}

void PrinterQueue::mark(int sno) const
{
    WriteTransaction tx(m_db);
    m_db.exec(QStringLiteral("UPDATE DefaultPrinter SET Def = 0"));
    m_db.exec(QStringLiteral("UPDATE DefaultPrinter SET Def = 1 WHERE SNO = ?"), {sno});
    tx.commit();
}

} // namespace cnorda
