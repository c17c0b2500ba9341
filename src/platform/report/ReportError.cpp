/*
 * Builds the page-fit error and shows report failures in a critical dialog, with the error code
 * choosing the title.
 */
#include "ReportError.h"

#include "platform/Dialogs.h"

namespace cnorda {

ReportError ReportError::pageFit(const QString &needed)
{
    return ReportError(ReportFailure::pageFitText(needed), PageFit);
}

namespace ReportFailure {

QString pageFitText(const QString &needed)
{
    return QStringLiteral("Report size is not fit to print on the page selected in printer driver. Needs ")
        + needed + QStringLiteral(" page in printer drive.");
}

QString titleFor(int code)
{
    return code == ReportError::PageFit ? QStringLiteral("Printer Page !!") : QStringLiteral("Print Error");
}

void report(const ReportError &e)
{
    dialogs().message(e.text(), titleFor(e.code()), Dialogs::Icon::Critical);
}

void report(const std::exception &e)
{
    // Overloads are picked by static type, so a ReportError caught as std::exception arrives here;
    // the cast recovers its code and QString text, and passing *re selects the other overload.
    if (const auto *re = dynamic_cast<const ReportError *>(&e)) {
        report(*re);
        return;
    }
    dialogs().message(QString::fromStdString(e.what()), titleFor(ReportError::Other),
                      Dialogs::Icon::Critical);
}

} // namespace ReportFailure
} // namespace cnorda
