/*
 * Refuses numbers too large or too finely divided for the books, returning a message, or nullopt
 * when the value may pass. typed() scans text as the box holds it, amount() first demands that the
 * whole text be a number and then uses typed(), and figure() checks a computed double.
 */
#include "NumberLimit.h"

#include "core/StockText.h"

#include <cmath>

namespace cnorda::NumberLimit {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

std::optional<QString> typed(const QString &text, bool toTheCent)
{
    const QString shown = text.trimmed();
    int i = 0;
    while (i < text.size()) {
        if (!isDigit(text.at(i)) && text.at(i) != u'.') {
            ++i;
            continue;
        }
        // One number: its digits before the first point, then after it.
        int whole = 0, decimals = 0;
        bool point = false, leading = true;
        for (; i < text.size() && (isDigit(text.at(i)) || text.at(i) == u'.'); ++i) {
            const QChar c = text.at(i);
            if (c == u'.') {
                // The point is left unread, so the outer loop starts the next number with it:
                // "1.2.3" is judged as "1.2" and ".3".
                if (point)
                    break; // a second point starts another number
                point = true;
            } else if (point) {
                // Trailing zeros count too: "1.500" has three decimals and is refused to the cent.
                ++decimals;
            } else if (!(leading && c == u'0')) {
                // Zeros count once another digit has come: "007" has one whole digit, "100" has
                // three.
                leading = false;
                ++whole;
            }
        }
        if (whole > kWholeDigits)
            return QStringLiteral("%1 is too large. The books hold at most %2 digits before the point "
                                  "(999,999,999,999.99).")
                .arg(shown)
                .arg(kWholeDigits);
        if (toTheCent && decimals > kCents)
            return QStringLiteral("%1 has more decimals than the books hold: an amount is kept to the cent "
                                  "(%2 decimals).")
                .arg(shown)
                .arg(kCents);
    }
    return std::nullopt;
}

std::optional<QString> amount(const QString &text)
{
    const QString typed = text.trimmed();
    // Tested first because typed() skips other characters and would let "abc2000" pass.
    if (!typed.isEmpty() && !StockText::isNumber(typed))
        return QStringLiteral("%1 is not an amount. Type the amount in digits, please.").arg(typed);
    // Qualified because the local variable typed hides the function.
    return NumberLimit::typed(typed, true);
}

std::optional<QString> figure(const QString &caption, double value)
{
    // fabs() applies the limit to negative figures too; kLargest itself passes, while infinity and
    // NaN are refused.
    if (std::isfinite(value) && std::fabs(value) <= kLargest)
        return std::nullopt;
    return QStringLiteral("%1 %2 is too large. The books hold at most 999,999,999,999.99.")
        .arg(caption, std::isfinite(value) ? QString::number(value, 'f', 2) : QStringLiteral("(no number)"));
}

} // namespace cnorda::NumberLimit
