/*
 * Finds a column's place by a linear, case-insensitive search in which the first match wins.
 */
#include "AccessSource.h"

namespace cnorda {

int AccessSource::Table::indexOf(const QString &column) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace cnorda
