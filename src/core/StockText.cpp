#include "StockText.h"

#include "core/Numbers.h"

#include <QRegularExpression>

namespace cnorda::StockText {

double val(const QString &text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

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
    return QString::number(d, 'g', 15);
}

QString likePrefix(const QString &prefix)
{
    QString escaped;
    escaped.reserve(prefix.size() + 1);
    for (QChar c : prefix) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped.append(u'\\');
        escaped.append(c);
    }
    escaped.append(u'%');
    return escaped;
}

qint64 trailingCode(const QString &entry)
{
    static const QRegularExpression tail(QStringLiteral("(\\d+)\\s*$"));
    const auto m = tail.match(entry.right(5));
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

} // namespace cnorda::StockText
