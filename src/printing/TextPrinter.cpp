/*
 * Turns print items into characters for the sink while counting columns. Text, numbers, tabs and
 * fills go through put(), which passes the starting column and then advances it; end() closes the
 * line and resets the count.
 */
#include "TextPrinter.h"

#include "PrintText.h"

#include <QList>

namespace cnorda {

int TextPrinter::len(const QString &s)
{
    // Counts code points rather than UTF-16 units, so a character stored as a surrogate pair takes
    // one column.
    return int(s.toUcs4().size());
}

void TextPrinter::put(const QString &s)
{
    if (s.isEmpty())
        return;
    m_sink.put(m_column, s);
    m_column += len(s);
}

TextPrinter &TextPrinter::text(const QString &s)
{
    put(s);
    return *this;
}

QString TextPrinter::numberItem(qint64 v)
{
    return (v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v)) + QLatin1Char(' ');
}

QString TextPrinter::figureItem(double v)
{
    const QString digits = PrintText::figure(v);
    return (digits.startsWith(QLatin1Char('-')) ? digits : QStringLiteral(" ") + digits) + QLatin1Char(' ');
}

TextPrinter &TextPrinter::number(qint64 v)
{
    put(numberItem(v));
    return *this;
}

TextPrinter &TextPrinter::figure(double v)
{
    put(figureItem(v));
    return *this;
}

TextPrinter &TextPrinter::tab(int n)
{
    n = qMax(1, n);
    if (m_column > n)
        end();
    if (m_column < n)
        put(QString(n - m_column, u' '));
    return *this;
}

TextPrinter &TextPrinter::zone()
{
    // From column 14 this gives 15, one space; from 15, already a zone start, it gives 29.
    const int next = ((m_column - 1) / 14 + 1) * 14 + 1;
    put(QString(next - m_column, u' '));
    return *this;
}

TextPrinter &TextPrinter::space(int n)
{
    put(PrintText::spc(n));
    return *this;
}

TextPrinter &TextPrinter::fill(int n, QChar c)
{
    put(PrintText::fill(n, c));
    return *this;
}

TextPrinter &TextPrinter::font(const QString &family, double pointSize)
{
    m_sink.setFont(family, pointSize);
    return *this;
}

void TextPrinter::end()
{
    m_sink.lineEnd();
    m_column = 1;
}

} // namespace cnorda
