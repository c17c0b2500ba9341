#pragma once

#include <QList>
#include <QString>

namespace cnorda {

// One settings row of a new database with the values it is shipped with.
// A null QString leaves the cell Null ("never set").
struct InfoRow {
    int nbr;
    QString vallu0;
    QString vallu2;
    QString vallu4;
};

// Every settings row the program reads; it never inserts one itself.
const QList<InfoRow> &shippedInfoRows();

} // namespace cnorda
