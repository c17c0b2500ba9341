#include "General1Table.h"

#include "core/Database.h"

namespace cnorda::General1Table {

void prepare(const Database &db)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS General1 ("
                           "SNO INTEGER, A1 TEXT, A2 TEXT, B1 TEXT, B2 TEXT, C1 TEXT, C2 TEXT, "
                           "D1 TEXT, D2 TEXT, E2 TEXT, F2 TEXT, G2 TEXT, H2 TEXT, CompN TEXT COLLATE NOCASE)"));
}

} // namespace cnorda::General1Table
