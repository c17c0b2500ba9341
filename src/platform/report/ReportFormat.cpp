#include "ReportFormat.h"
#include "ReportDigits.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace cnorda {

QString ReportFigure::text() const
{
    return ReportFormat::fixed(value, decimals);
}

} // namespace cnorda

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
    if (value.typeId() == qMetaTypeId<ReportFigure>())
        return value.value<ReportFigure>().text();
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

namespace {

// The digits of |value| rounded half away from zero to the decimals, with
// exactly that many decimals ("1234.50"); empty for a value that is not
// finite.
std::string roundedDigits(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    double a = std::fabs(value);
    // Arithmetic on decimal amounts leaves a value a binary step or two off
    // the decimal it stands for (3 * 1.115 is 3.3449999999999998). Where two
    // such steps are no more than a ten-thousandth of the place kept, a
    // value that close below a half is taken as the half. Larger values
    // (whose steps are a sizeable part of a cent) are rounded as the
    // decimal they stand for, with no allowance at all: a nudge there moved
    // 999990065641.9846 up to .99.
    const double place = std::pow(10.0, -decimals);
    const double probe = std::nextafter(std::nextafter(a, HUGE_VAL), HUGE_VAL);
    if (probe - a <= place * 1e-4)
        a = probe;
    // The shortest decimal that reads back as the value is the decimal the
    // value stands for; it is rounded digit by digit, so the result is exact
    // at any size: a dropped part of half the place or more goes away from
    // zero, anything less is dropped.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed);
    if (written.ec != std::errc())
        return {};
    std::string digits(buf, written.ptr);
    std::size_t dot = digits.find('.');
    if (dot == std::string::npos) {
        dot = digits.size();
        digits += '.';
    }
    const std::size_t keep = dot + 1 + std::size_t(decimals);
    const bool up = digits.size() > keep && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (up) {
        std::size_t i = digits.size();
        for (;;) {
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                break;
            }
            --i;
            if (digits[i] == '.')
                continue;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
    }
    if (decimals == 0)
        digits.pop_back(); // the point
    return digits;
}

bool allZero(const std::string &digits)
{
    return digits.find_first_not_of("0.") == std::string::npos;
}

} // namespace

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0 || decimals < 0 || decimals > 300)
        return value + 0.0;
    const std::string digits = roundedDigits(value, decimals);
    double r = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), r);
    return (value < 0 ? -r : r) + 0.0;
}

QString fixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 300);
    if (!std::isfinite(value))
        return QString::number(value, 'f', decimals);
    const std::string digits = roundedDigits(value, decimals);
    const bool negative = value < 0 && !allZero(digits);
    return (negative ? QStringLiteral("-") : QString()) + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
}

bool isDateFormat(const QString &format)
{
    return format.contains(QLatin1Char('d')) || format.contains(QLatin1Char('M'))
        || format.contains(QLatin1Char('y'));
}

QVariant figure(double value, int decimals)
{
    // The conversions are known before the first figure is made: rows
    // read it as a text (grids, text prints) or as a number (totals).
    static const bool registered = [] {
        QMetaType::registerConverter<ReportFigure, QString>(&ReportFigure::text);
        QMetaType::registerConverter<ReportFigure, double>([](const ReportFigure &f) { return f.value; });
        return true;
    }();
    Q_UNUSED(registered);
    const int places = std::clamp(decimals, 0, 15);
    return QVariant::fromValue(ReportFigure{roundHalfAway(value, places), places});
}

bool isNumber(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<ReportFigure>())
        return true;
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
    QString digits = fixed(value, decimals);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    if (thousands) {
        const int end = decimals > 0 ? int(digits.indexOf(QLatin1Char('.'))) : int(digits.size());
        for (int i = end - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    }
    QString out = (negative ? QStringLiteral("-") : QString()) + digits;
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
