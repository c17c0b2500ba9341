/*
 * Builds a report as bytes in memory: the chained calls pass text, columns, control codes and line
 * ends through m_out into m_sink, in the order they are made. Nothing is printed until the
 * finished bytes are handed to the static send(), which knows nothing of the object that built
 * them.
 */
#include "DistText.h"

#include "core/BusinessInfo.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RawPrinter.h"
#include "printing/PrintText.h"

#include <cmath>

namespace cnorda {

DistText &DistText::at(int n, const QString &s)
{
    m_out.tab(n).text(s);
    return *this;
}

DistText &DistText::right(int n, const QString &s)
{
    // The start is counted back from the last column: "1.50" ending in column 20 starts at 20 + 1
    // - 4 = 17.
    m_out.tab(n + 1 - TextPrinter::len(s)).text(s);
    return *this;
}

QString DistText::digits(double v)
{
    return PrintText::plain(std::fabs(v));
}

QString DistText::bare(double v)
{
    return (v < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits(v) + QLatin1Char(' ');
}

DistText &DistText::bareAt(int n, double v)
{
    return at(n, bare(v));
}

// For -12.5 and n = 20 the four digits put the start at 16: the minus stands there, the digits
// fill 17 to 20 and the blank takes 21.
DistText &DistText::bareEnding(int n, double v)
{
    // The sign slot stands just before the digits.
    return at(n - int(digits(v).size()), bare(v));
}

DistText &DistText::text(const QString &s)
{
    m_out.text(s);
    return *this;
}

DistText &DistText::codes(std::initializer_list<int> codes)
{
    for (int c : codes)
        m_out.text(PrintText::chr(c));
    return *this;
}

DistText &DistText::end()
{
    m_out.end();
    return *this;
}

DistText &DistText::rule(int n, QChar c)
{
    m_out.fill(n, c).end();
    return *this;
}

DistText &DistText::emptyLines(int n)
{
    for (int i = 0; i < n; ++i)
        m_out.end();
    return *this;
}

DistText &DistText::feedLines(int n)
{
    for (int i = 0; i < n; ++i)
        m_out.text(QStringLiteral("\n")).end();
    return *this;
}

DistText &DistText::reverseFeeds(int n)
{
    for (int i = 0; i < n; ++i)
        codes({27, 'j', 30});
    return *this;
}

DistText &DistText::listHeading(const Database &db, int firstCode, const QString &title, int titleEnd)
{
    // Double width lasts only to the end of its line, so the title has to ask for it again after
    // the name. Normal ends a condensed firstCode before the address, and titleEnd goes out before
    // the line end, so it sets the pitch of the rows that follow.
    const Heading h = heading(db);
    codes({firstCode, DoubleWidth}).text(h.name).end();
    emptyLines(1);
    codes({Normal}).text(h.address).end();
    text(h.phone).codes({Condensed}).end();
    emptyLines(2);
    codes({Condensed, DoubleWidth}).text(title).codes({titleEnd}).end();
    return *this;
}

QString DistText::amount(double v)
{
    return PrintText::fmt2(v);
}

QString DistText::whole(double v)
{
    return PrintText::fmt0(v);
}

DistText::Heading DistText::heading(const Database &db)
{
    return {BusinessInfo::heading(db), Info::text(db, InfoCells::BusinessAddress),
            Info::text(db, InfoCells::ContactNumber)};
}

bool DistText::send(const QByteArray &bytes, int lptPort)
{
    const RawPrintResult r = RawPrinter::print(RawPrinter::portName(lptPort), bytes);
    if (r.ok())
        return true;
    // The user is told here, so a caller that gets false need not report the failure again.
    dialogs().message(r.reason, QStringLiteral("Print Error"), Dialogs::Icon::Critical);
    return false;
}

bool DistText::send(const QByteArray &bytes)
{
    return send(bytes, Settings::live().shared.lptPort);
}

} // namespace cnorda
