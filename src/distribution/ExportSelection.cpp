#include "ExportSelection.h"

namespace cnorda {

qint64 ExportSelection::company() const
{
    return companyEntry.trimmed().left(4).trimmed().toLongLong();
}

bool ExportSelection::codeValid() const
{
    const QString c = code();
    if (c.isEmpty() || c.size() > 8)
        return false;
    for (const QChar ch : c)
        if (ch.unicode() >= 128 || !ch.isLetterOrNumber())
            return false;
    return true;
}

ExportSelection::Filters ExportSelection::filters() const
{
    // Dates are ISO text, with or without a time: the last day is included
    // by comparing with the day after it.
    Filters f;
    f.date = QStringLiteral("p.Dat >= ? AND p.Dat < ?");
    f.dateValues = {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
    f.stockCompany = QStringLiteral("s.Cmp = ?");
    f.stockCompanyValues = {company()};
    f.invoiceCompany = QStringLiteral("i.Cmp = ?");
    f.invoiceCompanyValues = {company()};
    f.group = QStringLiteral("s.Grop >= ? AND s.Grop <= ?");
    f.groupValues = {groupFrom, groupTo};
    return f;
}

} // namespace cnorda
