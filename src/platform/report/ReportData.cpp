/*
 * Looks up report values by column name and counts detail lines for flat and grouped data. Name
 * lookups share one case-insensitive search in which the first of duplicate names wins.
 */
#include "ReportData.h"

namespace cnorda {

namespace {
int indexOf(const QStringList &columns, const QString &name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
} // namespace

int ReportTable::column(const QString &name) const
{
    return indexOf(columns, name);
}

QVariant ReportTable::value(int row, const QString &name) const
{
    const int c = column(name);
    if (c < 0 || row < 0 || row >= rows.size())
        return QVariant();
    // A row shorter than the column list gives an invalid QVariant here, just as an unknown column
    // does.
    return rows.at(row).value(c);
}

ReportData ReportData::flat(const ReportTable &table)
{
    ReportData d;
    d.rows = table;
    return d;
}

int ReportData::detailCount() const
{
    // The grouped flag decides which source counts: groups holding 2 and 3 children give 5,
    // whatever rows contains.
    if (!grouped)
        return int(rows.rows.size());
    int n = 0;
    for (const ReportGroup &g : groups)
        n += int(g.children.rows.size());
    return n;
}

int ReportData::parentColumn(const QString &name) const
{
    return indexOf(parentColumns, name);
}

} // namespace cnorda
