#pragma once

#include <QString>
#include <stdexcept>

namespace cnorda {

// A failure of the report engine. The page-fit failure keeps the number the
// old run time gave it, so callers can tell it from any other failure.
class ReportError : public std::runtime_error
{
public:
    static constexpr int PageFit = 8542;
    static constexpr int Other = 0;

    explicit ReportError(const QString &text, int code = Other)
        : std::runtime_error(text.toStdString()), m_text(text), m_code(code) {}

    QString text() const { return m_text; }
    int code() const { return m_code; }

    // The layout does not fit the printer's page; needed names the page it
    // does fit, as ReportPage::neededText gives it ("A4 size landscape").
    static ReportError pageFit(const QString &needed = QStringLiteral("A4 size portrait"));

private:
    QString m_text;
    int m_code;
};

// How every print reports a failure: the page-fit failure as "Printer Page !!",
// anything else with its own text as "Print Error"; both with the error icon.
namespace ReportFailure {
QString pageFitText(const QString &needed = QStringLiteral("A4 size portrait"));
QString titleFor(int code);
void report(const ReportError &e);
// Any other exception (a failing query, ...) under "Print Error".
void report(const std::exception &e);
} // namespace ReportFailure

} // namespace cnorda
