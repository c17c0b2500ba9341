/*
 * Reads and formats the numbers of text boxes with free functions that share no state.
 */
#include "StockText.h"

#include "core/Numbers.h"

#include <QRegularExpression>

namespace cnorda::StockText {

bool isNumber(const QString &text)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    return whole.match(text.trimmed()).hasMatch();
}

QString plain(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return Numbers::plain(d);
}

qint64 trailingCode(const QString &entry)
{
    static const QRegularExpression tail(QStringLiteral("(\\d+)\\s*$"));
    // Just the last five characters are searched, so a code has at most five digits: "Soap
    // 123" is cut to "  123" and gives 123.
    const auto m = tail.match(entry.right(5));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

} // namespace cnorda::StockText
