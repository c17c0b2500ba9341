#include "RangeChecks.h"

#include "core/Numbers.h"

#include <QRegularExpression>

#include <limits>

namespace cnorda::RangeChecks {

std::optional<QString> dates(const QDate &from, const QDate &to)
{
    if (from.isValid() && to.isValid() && from > to)
        return QString::fromLatin1(kDatesBackwardsText);
    return std::nullopt;
}

std::optional<QString> number(const QString &caption, const QString &noun, const QString &text)
{
    // Card and invoice numbers are stored in 32 bits; a larger one would
    // be compared as something else and list what was not asked for.
    constexpr qint64 high = std::numeric_limits<qint32>::max(), low = std::numeric_limits<qint32>::min();
    const double v = Numbers::leadingNumber(text);
    const QString typed = text.trimmed();
    // "7x" is no number: read as 7 by one report and as 0 by another, it
    // would list what was not asked for.
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    if (!typed.isEmpty() && !whole.match(typed).hasMatch())
        return QStringLiteral("%1 %2 is not a number. Type the %3 number in digits.").arg(caption, typed, noun);
    if (v > double(high))
        return QStringLiteral("%1 %2 is too large. The largest %3 number is %4.").arg(caption, typed, noun).arg(high);
    if (v < double(low))
        return QStringLiteral("%1 %2 is too small. The smallest %3 number is %4.").arg(caption, typed, noun).arg(low);
    return std::nullopt;
}

std::optional<QString> numbers(const QString &caption, const QString &noun, const QString &from, const QString &to)
{
    for (const QString &box : {from, to})
        if (auto r = number(caption, noun, box))
            return r;
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty())
        return std::nullopt;
    if (Numbers::leadingNumber(from) > Numbers::leadingNumber(to))
        return QStringLiteral("The starting %1 number %2 is after the ending %1 number %3")
            .arg(noun, from.trimmed(), to.trimmed());
    return std::nullopt;
}

std::optional<QString> report(bool datesOn, const QDate &from, const QDate &to, bool numbersOn,
                              const QString &caption, const QString &noun, const QString &numberFrom,
                              const QString &numberTo)
{
    if (datesOn)
        if (auto r = dates(from, to))
            return r;
    if (numbersOn)
        return numbers(caption, noun, numberFrom, numberTo);
    return std::nullopt;
}

} // namespace cnorda::RangeChecks
