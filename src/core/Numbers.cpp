#include "Numbers.h"

#include "platform/report/ReportDigits.h"
#include "platform/report/ReportFormat.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace cnorda::Numbers {

double roundHalfAway(double value, int decimals)
{
    // One rule for the whole program: the report formats round the same way.
    return ReportFormat::roundHalfAway(value, decimals);
}

double roundHalfEven(double value)
{
    const double r = std::nearbyint(value); // the default mode rounds halves to even
    return r + 0.0;
}

QString fixed(double value, int decimals)
{
    return ReportFormat::fixed(value, decimals);
}

QString fmt2(double value) { return fixed(value, 2); }
QString plain(double value) { return ReportFormat::plain(value); }
QString fmt0(double value) { return fixed(value, 0); }

double toDouble(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    // Numbers as the database gives them need no trip through their text
    // (which gives back the same value: the text is the shortest exact one).
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d))
            return d;
        break;
    }
    case QMetaType::LongLong:
        return double(value.toLongLong());
    case QMetaType::Int:
        return double(value.toInt());
    default:
        break;
    }
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

int toInt(const QVariant &value)
{
    return int(std::lround(toDouble(value)));
}

double leadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text.at(i).isSpace())
        ++i;
    QString digits;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        digits.append(text.at(i++));
    bool dot = false;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            digits.append(c);
            any = true;
        } else if (c == u'.' && !dot) {
            digits.append(c);
            dot = true;
        } else {
            break;
        }
    }
    if (!any)
        return 0;
    return digits.toDouble();
}

} // namespace cnorda::Numbers
