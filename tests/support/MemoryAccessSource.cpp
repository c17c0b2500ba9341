/*
 * Keeps whole tables in a list and finds them by name without regard to case. read() looks at the
 * name armed by failRead() before it searches, so that read fails whether or not the table was
 * added.
 */
#include "support/MemoryAccessSource.h"

namespace cnorda {

void MemoryAccessSource::add(const QString &name, const QStringList &columns, const QList<QVariantList> &rows)
{
    Table t;
    t.name = name;
    for (const QString &c : columns)
        t.columns.append(Column{c, Type::Other, 0});
    t.rows = rows;
    for (Table &old : m_tables)
        if (old.name.compare(name, Qt::CaseInsensitive) == 0) {
            // The new table takes the old one's place, so the order given by tables() stays the
            // same.
            old = t;
            return;
        }
    m_tables.append(t);
}

void MemoryAccessSource::failRead(const QString &name, const QString &reason)
{
    // Only one name is held: a second call replaces the first, and an empty name disarms.
    m_failing = name;
    m_failReason = reason;
}

QStringList MemoryAccessSource::tables() const
{
    QStringList out;
    for (const Table &t : m_tables)
        out.append(t.name);
    return out;
}

bool MemoryAccessSource::read(const QString &table, Table *out, QString *error) const
{
    if (!m_failing.isEmpty() && m_failing.compare(table, Qt::CaseInsensitive) == 0) {
        if (error)
            *error = m_failReason;
        return false;
    }
    for (const Table &t : m_tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            *out = t;
            return true;
        }
    if (error)
        *error = QStringLiteral("The table %1 is not in the file.").arg(table);
    return false;
}

} // namespace cnorda
