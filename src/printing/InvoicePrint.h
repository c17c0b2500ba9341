#pragma once

#include "DotInvoice.h"
#include "InvoiceToPrint.h"
#include "PrintLayouts.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace cnorda {

class Database;
class TextPrinter;

// The invoice print routine (prt) behind the invoice window's "Save and
// Print", F4 and F8: it derives the balance values, then prints on the
// printer kind of the options: dot-matrix text (locally or through the
// remote queue) or one page or thermal layout.
namespace InvoicePrint {

enum class Outcome {
    Nothing,       // no branch applies, or a dot-matrix check stopped it
    Printed,       // the dot-matrix text went to the port or the printer
    Failed,        // the port or the printer refused (said already)
    Queued,        // handed to the remote queue
    LayoutCalled,  // a page or thermal layout took it
    NotAvailable,  // the layout or the queue is not built yet (said already)
};

struct Result
{
    Outcome outcome = Outcome::Nothing;
    // The dot-matrix path clears the window's "print after save" flag,
    // even when it then prints nothing.
    bool clearPrintAfterSave = false;
    // The layout call made, when one was.
    std::optional<PrintLayouts::Call> call;
};

Result prt(const Database &db, const InvoiceToPrint &invoice);

// The local dot-matrix print alone: staging, header, the style of this
// workstation, the port or the page printer.
Result printLocal(const Database &db, const InvoiceToPrint &invoice);

// The layout call the options choose for an invoice on a page or thermal
// printer; none when nothing is to be printed.
std::optional<PrintLayouts::Call> layoutCall(const InvoiceToPrint &invoice);

// The bytes of a text style (0 to 5; style 6 as its text columns).
QByteArray styleBytes(int style, const DotInvoice &d);

// Sends a dot-matrix print out: style 6 drawn by drawPage on the page
// printer, 200 twips a line on a page pageHeightTwips high; any other
// style's bytes to the port of the options. A refusal is logged after
// logText and said: Failed, else Printed.
Outcome sendDot(int style, int pageHeightTwips, const std::function<void(TextPrinter &)> &drawPage,
                const std::function<QByteArray()> &bytes, const char *logText);
// Says that the database refused the staging: nothing was printed.
void stagingRefused(const QString &reason);

inline constexpr const char *kPrinterErrorText = "Printer Error or printer is not ready";
inline constexpr const char *kPrinterErrorTitle = "Printer";
inline constexpr const char *kNotAvailableTitle = "Not Available";
// "<function> is not available yet."
QString notAvailableText(const QString &function);

} // namespace InvoicePrint
} // namespace cnorda
