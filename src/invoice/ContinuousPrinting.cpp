/*
 * Runs a range of invoices through the view and the reprint, after checking the two boxes in turn:
 * empty, out of range, reversed, start beyond the highest invoice. Each failed check returns
 * before the view is touched. The view is the working state of the run, since every print job is
 * built from the invoice it currently shows.
 */
#include "ContinuousPrinting.h"
#include "InvoiceView.h"
#include "InvoiceViewData.h"
#include "InvoiceViewPrinting.h"

#include "core/RangeChecks.h"
#include "platform/Dialogs.h"

namespace cnorda::ContinuousPrinting {

QString fromMissingText(const QString &from)
{
    return QStringLiteral("Inv # ") + from + QStringLiteral(" does not exist");
}

Result run(const Database &db, InvoiceView &view, const QString &fromText, const QString &toText)
{
    Result out;
    const QString fromBox = fromText.trimmed(), toBox = toText.trimmed();
    if (fromBox.isEmpty() || toBox.isEmpty())
        return out;
    for (const QString &box : {fromBox, toBox}) {
        if (refuse(RangeChecks::number(QStringLiteral("Inv No"), QStringLiteral("invoice"), box),
                   QString::fromLatin1(kInvalidTitle))) {
            out.outcome = Outcome::OutOfRange;
            return out;
        }
    }
    bool fromOk = false, toOk = false;
    const qint64 from = fromBox.toLongLong(&fromOk), to = toBox.toLongLong(&toOk);
    // Text that is no whole number ends as Nothing, without a message from here.
    if (!fromOk || !toOk)
        return out;
    if (to < from) {
        dialogs().message(QString::fromLatin1(kToBelowFromText), QString::fromLatin1(kInvalidTitle),
                          Dialogs::Icon::Critical);
        out.outcome = Outcome::ToBelowFrom;
        return out;
    }
    if (from > InvoiceViewData::highestNumber(db)) {
        dialogs().message(fromMissingText(fromBox), QString::fromLatin1(kInvalidTitle), Dialogs::Icon::Critical);
        out.outcome = Outcome::FromMissing;
        return out;
    }
    out.outcome = Outcome::Ran;
    // With to 50 and an edge of 40 the run stops at 40. A start above the edge still counts as
    // Ran, with nothing printed and the view unchanged.
    const qint64 last = qMin(to, view.edge());
    if (last < from)
        return out;

    // Asked once, so the whole range is treated alike. When it is false the invoices are still
    // shown and listed in printed, and the notice comes once after the loop.
    const bool setUp = InvoiceViewPrinting::isSetUp();
    for (const qint64 k : InvoiceViewData::printable(db, from, last)) {
        // Must come before printJob(), which takes its content from the view.
        view.showNumber(k);
        if (setUp)
            InvoiceViewPrinting::print(view.printJob(false));
        out.printed << k;
    }
    // The view ends on the last number of the range it reached: empty when
    // that one had nothing to show.
    if (out.printed.isEmpty() || out.printed.last() != last)
        view.clearInv();
    view.setNumberBox(QString());
    if (!setUp && !out.printed.isEmpty())
        InvoiceViewPrinting::tellNotSetUp();
    return out;
}

} // namespace cnorda::ContinuousPrinting
