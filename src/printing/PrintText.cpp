/*
 * Formats numbers and filler for the printed layouts, with no state kept between calls.
 */
#include "PrintText.h"

#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cnorda::PrintText {

QString fmt2(double value)
{
    return Numbers::fmt2(value);
}

QString fmt0(double value)
{
    return Numbers::fmt0(value);
}

QString grossWhole(double value)
{
    const double whole = Numbers::roundHalfEven(value);
    // Catches what rounds to zero from either side, so -0.3 gives ".00" and not a negative zero.
    if (whole == 0)
        return QStringLiteral(".00");
    return QString::number(whole, 'f', 2);
}

QString figure(double value)
{
    // Infinity and NaN are written as "0" too, so no such word reaches the paper.
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    // Round to 15 significant digits first, then write the shortest fixed
    // form that reads back as that value.
    char buf[400];
    // One digit before the point and 14 after make 15: 0.1 + 0.2 becomes 3.00000000000000e-01,
    // read back as 0.3. The buffer holds even the longest fixed form, over 300 characters for
    // extreme values.
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const double rounded = std::strtod(buf, nullptr);
    if (rounded == 0)
        return QStringLiteral("0");
    const auto r = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString spc(int n)
{
    return n > 0 ? QString(n, u' ') : QString();
}

QString fill(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

} // namespace cnorda::PrintText
