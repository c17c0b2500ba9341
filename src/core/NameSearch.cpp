/*
 * Builds the two halves of a prefix search: the LIKE condition and its bound value.
 */
#include "NameSearch.h"

namespace cnorda::NameSearch {

QString condition(const QString &column)
{
    return column + QStringLiteral(" LIKE ? ESCAPE '\\'");
}

QString prefix(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    for (QChar c : typed) {
        // "5%_a" becomes "5\%\_a%"; only the last "%" is a wildcard.
        if (c == u'\\' || c == u'%' || c == u'_')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'%');
    return out;
}

} // namespace cnorda::NameSearch
