#pragma once

// Every row of every table of a database as text, so that a test can show
// that an operation stored nothing at all.

#include "core/Database.h"
#include "core/Routines.h"

#include <QString>
#include <QStringList>

namespace cnorda::test {

// Every row of every table, so that "nothing stored" means nothing at all.
inline QString snapshot(const Database &db)
{
    QStringList out;
    for (const Row &t : db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString table = Routines::identifier(t.at(0).toString());
        QStringList lines;
        for (const Row &r : db.rows(QStringLiteral("SELECT * FROM [%1]").arg(table))) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            lines << cells.join(QLatin1Char('|'));
        }
        lines.sort();
        out << table + QStringLiteral(":\n") + lines.join(QLatin1Char('\n'));
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace cnorda::test
