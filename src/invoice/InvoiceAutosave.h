#pragma once

#include "InvoiceLine.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// The unsaved invoice a workstation keeps in LastInv: one row per line,
// tagged with the workstation (CompN). Every statement selects by that tag,
// so workstations never touch each other's rows. The invoice print of an
// unsaved invoice and the purchase entry's "Sale Inv" use the same rows.
namespace InvoiceAutosave {

struct Stored
{
    qint64 accNo = 0;          // of the first row
    QList<InvoiceLine> lines;  // in line order
};

// Replaces the workstation's rows by these lines, in one write transaction
// committed at once: a program killed at any moment leaves either the
// rows before or the rows after, never a part. Throws DbError (nothing
// changed) on failure.
void write(const Database &db, const QString &workstation, qint64 accNo, const QList<InvoiceLine> &lines);
// The workstation's rows, in line order (rows of one line number in the
// order they were added).
Stored read(const Database &db, const QString &workstation);
void remove(const Database &db, const QString &workstation);

// Several invoice windows of one workstation share its rows. The window
// that wrote them last (or took them over by restoring them) owns them: only
// its save deletes them, so a save in one window never loses another
// window's unsaved lines. Windows are told apart by a key of their own.
void setOwner(quint64 windowKey);
bool ownedBy(quint64 windowKey);
// The rows are gone, or their owner closed.
void releaseOwner(quint64 windowKey);

// The autosave interval for an invoice of this many committed lines.
int intervalMs(int lineCount);

} // namespace InvoiceAutosave
} // namespace cnorda
