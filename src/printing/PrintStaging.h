#pragma once

#include "InvoiceToPrint.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// One staging row of a dot-matrix print (table Printinv): the figures as
// the layouts print them, empty where a figure is 0.
struct StagedRow
{
    int sno = 0;
    QString itemcode, itemName, batch, company;
    qint64 stock = 0;
    QString bonSig, bonus, retail, tp, gross, staxValue, discValue, discSig, disc, stax, net;

    bool operator==(const StagedRow &) const = default;
};

// This workstation's staging rows of the dot-matrix prints.
namespace PrintStaging {

// The row of line sno (company as looked up).
StagedRow rowOf(const PrintLine &line, int sno, const QString &company);
// The name of the item's company: one item of that code with a named
// company, else " ".
QString companyOf(const Database &db, const QString &itemCode);

// Replaces the workstation's rows by the lines, in one write transaction,
// names trimmed and, with nameCut above 0, cut to that many characters (the
// layouts that shorten names print the cut name and keep it here). Gives
// the rows written. Throws DbError (nothing changed) when the database
// refuses.
QList<StagedRow> stage(const Database &db, const QString &tag, const QList<PrintLine> &lines, int nameCut);
// The workstation's rows in Sno order.
QList<StagedRow> read(const Database &db, const QString &tag);

} // namespace PrintStaging
} // namespace cnorda
