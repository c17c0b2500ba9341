/*
 * Decides whether Code 39 bars can be printed at one whole dot or more per module. check takes the
 * narrowest bar field of the report, converts it to dots and tests each bar text against it,
 * stopping at the first refusal.
 */
#include "BarFit.h"

#include "Code39Bars.h"
#include "platform/report/RenderedReport.h"

#include <cmath>
#include <limits>

namespace cnorda::BarFit {

namespace {

// Start and stop characters; every character is 12 modules and a gap of
// one between characters.
constexpr int kCharModules = 13;
// Measuring and painting round the same field the same way.
constexpr double kSlack = 1e-9;

} // namespace

double dots(double twips, int dpi)
{
    return twips * dpi / 1440.0;
}

// The last character has no gap after it, hence the -1. Five characters take 13 * 7 - 1 + 20 = 110
// modules.
int modules(int characters)
{
    return kCharModules * (characters + 2) - 1 + 2 * Code39Bars::QuietModules;
}

int longest(double fieldDots)
{
    // The inverse of modules: 110 dots give (110 - 45) / 13 = 5 characters. A field under 45 dots
    // gives a negative number, raised to 0.
    const int n = int(std::floor((fieldDots + kSlack - modules(0)) / kCharModules));
    return qMax(0, n);
}

bool fits(const QString &code, double fieldDots)
{
    const Code39Bars bars = Code39Bars::encode(code);
    // A code the encoder refuses is judged by its length alone.
    const int total = bars.ok() ? bars.modules() + 2 * Code39Bars::QuietModules : modules(int(code.size()));
    return total <= fieldDots + kSlack;
}

QString refusal(const QString &code, int dpi, int longestCode)
{
    const QString start =
        QStringLiteral("Item %1: its bar code cannot scan on these labels at %2 dpi.").arg(code).arg(dpi);
    if (longestCode <= 0)
        return start + QStringLiteral(" No code fits them on this printer.");
    return start + QStringLiteral(" The longest code that fits is %1 characters.").arg(longestCode);
}

QString check(const RenderedReport &report, int dpi)
{
    int narrowest = std::numeric_limits<int>::max();
    for (const QList<DrawnItem> &page : report.pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Bars)
                narrowest = qMin(narrowest, d.rect.width());
    // The starting value is still there, so no page has bars.
    if (narrowest == std::numeric_limits<int>::max())
        return QString();
    const double field = dots(narrowest, dpi);
    for (const QList<DrawnItem> &page : report.pages)
        for (const DrawnItem &d : page) {
            if (d.kind != DrawnItem::Kind::Bars)
                continue;
            const QString code = Code39Bars::codeOfBarText(d.text);
            if (!code.isEmpty() && !fits(code, field))
                return refusal(code, dpi, longest(field));
        }
    return QString();
}

} // namespace cnorda::BarFit
