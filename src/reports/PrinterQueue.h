#pragma once

#include "core/Database.h"
#include "core/Routines.h"

#include <QList>
#include <QString>

namespace cnorda {

struct SharedValues;

// The printer queue (table DefaultPrinter): the short list of printers the
// options screen keeps and F6 steps through. The queue's current printer is
// marked in the table (shared by all workstations) and held in the shared
// values QueuePrinterNo and QueuePrinterName of this run.
//
// Making a printer "the default" makes it the program's current print
// target and, where the print system lets a user choose one, the user's own
// default printer; nothing system-wide changes.
class PrinterQueue
{
public:
    struct Entry {
        int sno = 0;
        QString name;
        bool current = false;
    };

    PrinterQueue(const Database &db, SharedValues &shared);

    // The main window's caption: "Cavrel Soft       V-x.y.z Def Printer : <name>"
    static QString mainCaption(const QString &version, const QString &printerName);
    // On the shared values of this run.
    explicit PrinterQueue(const Database &db);

    QList<Entry> entries() const;
    // The queue grid's content in SNO order.
    Routines::Grid grid() const;

    // "Add >>": refuses a printer already queued with "Selected printer
    // already exist. Cannot add again" titled "Printer exist" (false);
    // otherwise adds it last, unmarked, and renumbers.
    bool add(const QString &printerName);
    // "<< Remove": removes the row; when no row is left marked, marks the
    // first; renumbers; the shared values follow the marked row.
    void remove(int sno);
    // "Set Selected as Default".
    void setDefault(int sno);
    // F6: the next printer of the queue (the first after the last) becomes
    // current; returns its name (empty when the queue is empty).
    QString next();
    // With more than one row, numbers the rows 1, 2, 3 ... in SNO order.
    void renumber();
    // At start: the shared values from the marked row (0 and empty when none).
    void loadCurrent();

    static QString existsText() { return QStringLiteral("Selected printer already exist. Cannot add again"); }
    static QString existsTitle() { return QStringLiteral("Printer exist"); }

private:
    void makeSystemDefault(const QString &name) const;
    void mark(int sno) const;

    const Database &m_db;
    SharedValues &m_shared;
};

} // namespace cnorda
