/*
 * Chooses the way an invoice is printed from the live options and carries it out. For a dot-matrix
 * printer, prt either queues the invoice for another workstation or has printLocal stage its rows,
 * read them into a DotInvoice and pass it to sendDot, which draws a page or sends bytes to the
 * port. For other printers, layoutCall turns the invoice and options into a PrintLayouts::Call,
 * which prt then runs. Failures and unavailable layouts are told to the user here, and the caller
 * learns of them through the Outcome.
 */
#include "InvoicePrint.h"

#include "DotStyles.h"
#include "EscpSink.h"
#include "PageOutput.h"
#include "PrintText.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RawPrinter.h"
#include "platform/Workstation.h"

#include <QDebug>

namespace cnorda::InvoicePrint {

namespace {

using Routine = PrintLayouts::Routine;

// The captions of the page styles, in the options screen's order.
const char *const kLaserCaptions[] = {"1- General Simple Style",    "2- Company wise item groups",
                                      "3- Batch Expiry Distribution", "4- Batch Expiry with Monogram",
                                      "5- Official Memo",            "6- Personal",
                                      "7- Half Paper (8 x 5.5 inches)", "8- Full Page Short"};
// Indexed by the thermal style minus one, as the styles count from 1.
const char *const kThermalCaptions[] = {"1  Thermal Print 1", "2 Thermal Print 2", "3 Thermal Print 3"};

// The values double as indexes into kLaserCaptions, so both lists must keep the same order: Short
// is 7, the index of "8- Full Page Short".
enum LaserChoice { General, CompanyGroups, BatchExpiry, Monogram, Memo, Personal, HalfPage, Short };

// The detailed reason goes only to the log; the user sees a fixed text.
void printerError(const char *logText, const QString &reason)
{
    qWarning().noquote() << logText << reason;
    dialogs().message(QString::fromLatin1(kPrinterErrorText), QString::fromLatin1(kPrinterErrorTitle),
                      Dialogs::Icon::Critical);
}

void notAvailable(const QString &function)
{
    dialogs().message(notAvailableText(function), QString::fromLatin1(kNotAvailableTitle),
                      Dialogs::Icon::Information);
}

// What the call of a layout says about the layout when it is missing.
QString functionOf(const PrintLayouts::Call &call, const InvoiceToPrint &inv)
{
    const Options &o = Settings::live().options;
    if (!inv.saved) {
        if (call.routine == Routine::UnsavedThermal)
            return QStringLiteral("Printing an unsaved invoice on the thermal printer");
        return QStringLiteral("Printing an unsaved invoice in \"6- Personal\"");
    }
    // The limits keep the index inside the arrays: a thermal style of 0 would give the first
    // caption and 9 the third, and a negative laser choice also gives the first.
    const QString caption = o.printerKind == Options::PrinterKind::Thermal
        ? QString::fromLatin1(kThermalCaptions[qBound(1, o.thermalStyle, 3) - 1])
        : QString::fromLatin1(kLaserCaptions[qMax(0, Settings::laserChoiceOfCode(o.laserStyle))]);
    return QStringLiteral("Printing an invoice in \"%1\"").arg(caption);
}

} // namespace

QString notAvailableText(const QString &function)
{
    return function + QStringLiteral(" is not available yet.");
}

QByteArray styleBytes(int style, const DotInvoice &d)
{
    EscpSink sink;
    TextPrinter p(sink);
    DotStyles::print(style, p, d);
    return sink.bytes();
}

Outcome sendDot(int style, int pageHeightTwips, const std::function<void(TextPrinter &)> &drawPage,
                const std::function<QByteArray()> &bytes, const char *logText)
{
    // Only one of the two callbacks runs: drawPage for a style printed on the page, bytes for one
    // sent to the port. The shared line height is set before the page is drawn and stays at 200
    // afterwards.
    if (DotStyles::onPage(style)) {
        Settings::live().shared.printLineHeight = 200;
        const QSizeF page(DotStyles::kPageWidthTwips, pageHeightTwips);
        const PageOutput::Result out = PageOutput::print(page, [&drawPage](TextSink &sink) {
            TextPrinter p(sink);
            drawPage(p);
        });
        if (!out.ok) {
            printerError(logText, out.reason);
            return Outcome::Failed;
        }
        return Outcome::Printed;
    }
    const RawPrintResult sent = RawPrinter::print(RawPrinter::portName(Settings::live().shared.lptPort), bytes());
    if (!sent.ok()) {
        printerError(logText, sent.reason);
        return Outcome::Failed;
    }
    return Outcome::Printed;
}

void stagingRefused(const QString &reason)
{
    dialogs().message(QStringLiteral("The invoice could not be made ready for printing. Nothing was printed.\n")
                          + reason,
                      QString::fromLatin1(kPrinterErrorTitle), Dialogs::Icon::Critical);
}

std::optional<PrintLayouts::Call> layoutCall(const InvoiceToPrint &inv)
{
    // Fills the values common to all layouts first; the branches below then choose the routine and
    // override what their layout treats differently. An override must therefore come after this
    // block.
    const Options &o = Settings::live().options;
    PrintLayouts::Call c;
    c.docNo = inv.invNo;
    c.showBalance = o.printPreviousBalance && inv.saved;
    // What the balance block counts: a return adjusted in the account takes
    // its total off the balance, one paid back in cash leaves it.
    c.docTotal = inv.balanceMove(Numbers::leadingNumber(inv.grandTotal));
    c.prevBalance = inv.prevBalance;
    c.received = inv.received;
    c.isReturn = inv.returnInvoice;
    c.source = 0;
    c.customerCode = qint64(Numbers::leadingNumber(inv.accNo));
    c.asker.salesman = inv.salesman;
    c.invoice = inv;
    const bool thermal = o.printerKind == Options::PrinterKind::Thermal;
    // A thermal printer with a style outside 1 to 3 does not count as thermal here. An unsaved
    // invoice then takes the page layout below, and a saved one gets no call.
    const bool thermalStyle = thermal && o.thermalStyle >= 1 && o.thermalStyle <= 3;

    if (!inv.saved) {
        if (thermalStyle) {
            c.routine = Routine::UnsavedThermal;
            return c;
        }
        // An unsaved invoice prints on this one page layout whatever laser style is chosen, and
        // without a balance.
        c.routine = Routine::Page;
        c.report = QStringLiteral("rptPersonal2");
        c.showBalance = false;
        c.fromSaved = false;
        return c;
    }

    c.fromSaved = true;
    if (thermalStyle) {
        // The receipts show a balance only for account customers.
        c.showBalance = o.printPreviousBalance && c.customerCode > 3;
        switch (o.thermalStyle) {
        case 1:
            c.routine = Routine::Thermal1;
            break;
        case 2:
            c.routine = Routine::ThermalReport;
            c.report = QStringLiteral("rptInvTherm2");
            break;
        // Stands for style 3, since thermalStyle has already limited the range to 1 to 3.
        default:
            c.routine = Routine::ThermalReport;
            c.report = QStringLiteral("rptInvThermShort");
            break;
        }
        return c;
    }
    // Reached by a saved invoice when the printer is not a laser and no valid thermal style
    // applies. The empty result makes prt end with Outcome::Nothing and no message.
    if (o.printerKind != Options::PrinterKind::Laser)
        return std::nullopt;
    switch (Settings::laserChoiceOfCode(o.laserStyle)) {
    case Monogram:
        c.routine = Routine::Monogram;
        return c;
    case BatchExpiry:
        c.routine = Routine::BatchExpiry;
        return c;
    case Personal:
        c.routine = Routine::Page;
        c.report = QStringLiteral("rptPersonal2");
        return c;
    case HalfPage:
        c.routine = Routine::Page;
        c.report = QStringLiteral("rptInvHalfP");
        return c;
    case Memo:
        c.routine = Routine::Memo;
        return c;
    case CompanyGroups:
        // The company-group layout has no return title: a return invoice
        // prints on the general layout, as the invoice view prints it.
        if (inv.returnInvoice) {
            c.routine = Routine::General;
            return c;
        }
        c.routine = Routine::CompanyGroups;
        c.printTwice = false;
        c.showBalance = false;
        c.isReturn = false;
        return c;
    case Short:
        c.routine = Routine::Short;
        return c;
    case General:
        c.routine = Routine::General;
        return c;
    default:
        return std::nullopt;
    }
}

Result printLocal(const Database &db, const InvoiceToPrint &inv)
{
    Result r;
    // Set before anything can fail, so that each way out of this function clears the window's
    // flag.
    r.clearPrintAfterSave = true;
    const SharedValues &shared = Settings::live().shared;
    const int style = shared.dotStyle;
    const bool warranty = Settings::live().options.warranty != Options::Warranty::None;
    QList<StagedRow> rows;
    DotInvoice d;
    try {
        // Staging comes first because DotInvoice::read works from the staged rows. The name cut
        // depends on both style and warranty, so these are read beforehand. A DbError from either
        // step ends the print before any output.
        rows = PrintStaging::stage(db, Workstation::tag(), inv.lines, DotStyles::nameCut(style, warranty));
        d = DotInvoice::read(db, inv, rows);
    } catch (const DbError &e) {
        stagingRefused(e.message());
        r.outcome = Outcome::Failed;
        return r;
    }
    if (style < 0 || style > 6)
        return r; // the rows stay staged; no layout of that number

    // Both lambdas hold references to locals, so sendDot must finish with them before this
    // function returns. The page lambda can draw style 6 directly, as the bytes serve the other
    // styles.
    r.outcome = sendDot(
        style, DotStyles::pageHeightTwips(d), [&d](TextPrinter &p) { DotStyles::style6(p, d); },
        [&] { return styleBytes(style, d); }, "Invoice print failed:");
    return r;
}

Result prt(const Database &db, const InvoiceToPrint &inv)
{
    const Options &o = Settings::live().options;
    if (o.printerKind == Options::PrinterKind::DotMatrix) {
        Result r;
        r.clearPrintAfterSave = true;
        // These checks apply to the dot-matrix path only. A missing account number, no lines or a
        // refused permission gives Outcome::Nothing, yet the print-after-save flag is still
        // cleared.
        if (inv.accNo.isEmpty() || inv.lines.isEmpty() || !inv.printAllowed)
            return r;
        if (o.printRemote) {
            if (PrintLayouts::queue(db, inv)) {
                r.outcome = Outcome::Queued;
            } else {
                notAvailable(QStringLiteral("Printing through another workstation"));
                r.outcome = Outcome::NotAvailable;
            }
            return r;
        }
        return printLocal(db, inv);
    }

    Result r;
    // The call is kept in the result even when running it fails, so the caller can see which
    // layout was chosen.
    r.call = layoutCall(inv);
    if (!r.call)
        return r;
    if (PrintLayouts::run(db, *r.call)) {
        r.outcome = Outcome::LayoutCalled;
    } else {
        notAvailable(functionOf(*r.call, inv));
        r.outcome = Outcome::NotAvailable;
    }
    return r;
}

} // namespace cnorda::InvoicePrint
