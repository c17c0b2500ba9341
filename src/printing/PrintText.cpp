#include "PrintText.h"

#include "core/Numbers.h"

#include <charconv>
#include <cmath>

namespace cnorda::PrintText {

double val(const QString &text)
{
    return Numbers::leadingNumber(text);
}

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
    if (whole == 0)
        return QStringLiteral(".00");
    return QString::number(whole, 'f', 2);
}

QString singleText(double value)
{
    const float f = float(value);
    if (f == 0)
        return QStringLiteral("0");
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QString plain(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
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
