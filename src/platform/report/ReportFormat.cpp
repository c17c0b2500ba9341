#include "ReportFormat.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace cnorda::ReportFormat {

namespace {
const QLocale &english()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

// A field without a format: a real number as a plain number, any other
// value as its text (a code "007" stays "007"). A real number of more than
// two decimals (a cost averaged over a stock, 77.2727272727273) is a
// figure of the books to the cent: it prints rounded to two decimals.
QString plainValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double) {
        const double v = value.toDouble();
        const QString shown = plain(v);
        const qsizetype dot = shown.indexOf(QLatin1Char('.'));
        const bool exponent = shown.contains(QLatin1Char('e'));
        const bool finer = exponent ? shown.contains(QStringLiteral("e-"))
                                    : dot >= 0 && shown.size() - dot - 1 > 2;
        if (std::isfinite(v) && finer)
            return number(v, QStringLiteral("0.00"));
        return shown;
    }
    return value.toString();
}
} // namespace

QString plain(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

double roundHalfAway(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Stored amounts carry binary noise (2.675 is 2.67499...), so a half is
    // nudged up before rounding. The nudge is relative to the value but never
    // more than a millionth of the last place (or a few units of the value's
    // own precision where that is coarser): a relative nudge alone grew past
    // half a unit on large amounts and turned 5000000.00 into 5000000.01.
    const double a = std::fabs(scaled);
    const double ulp = std::nextafter(a, HUGE_VAL) - a;
    const double nudge = std::min(1e-9 * std::max(1.0, a), std::max(1e-6, 16 * ulp));
    const double r = std::round(scaled + (scaled >= 0 ? nudge : -nudge));
    return r / scale + 0.0;
}

bool isDateFormat(const QString &format)
{
    return format.contains(QLatin1Char('d')) || format.contains(QLatin1Char('M'))
        || format.contains(QLatin1Char('y'));
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString number(double value, const QString &format)
{
    const bool percent = format.endsWith(QLatin1Char('%'));
    const bool thousands = format.contains(QLatin1Char(','));
    const int dot = format.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < format.size() && format.at(i) == QLatin1Char('0'); ++i)
            ++decimals;
    if (percent)
        value *= 100.0;
    const double r = roundHalfAway(value, decimals);
    QString digits = QString::number(std::fabs(r), 'f', decimals);
    if (thousands) {
        const int end = decimals > 0 ? int(digits.indexOf(QLatin1Char('.'))) : int(digits.size());
        for (int i = end - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    QString out = (r < 0 ? QStringLiteral("-") : QString()) + digits;
    if (percent)
        out += QLatin1Char('%');
    return out;
}

QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString s = value.toString().trimmed();
    if (s.size() < 10)
        return QDate();
    return QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString apply(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (format.isEmpty())
        return plainValue(value);
    if (isDateFormat(format)) {
        const QDate d = toDate(value);
        if (!d.isValid())
            return plainValue(value);
        if (value.typeId() != QMetaType::QDate && value.toString().size() > 10) {
            const QDateTime dt = QDateTime::fromString(value.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (dt.isValid())
                return english().toString(dt, format);
        }
        return english().toString(d, format);
    }
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        return plainValue(value);
    return number(d, format);
}

QString longDate(const QDate &d)
{
    return english().toString(d, QStringLiteral("dd MMMM yyyy"));
}

QString shortDate(const QDate &d)
{
    return english().toString(d, QStringLiteral("dd/MM/yyyy"));
}

} // namespace cnorda::ReportFormat
