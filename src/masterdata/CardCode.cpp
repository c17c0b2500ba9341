/*
 * Turns the text of a code box into a number, or into nothing.
 */
#include "CardCode.h"

namespace cnorda::CardCode {

std::optional<qint64> parse(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (QChar c : t) {
        // toLongLong() alone would also take a sign, as in -5.
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace cnorda::CardCode
