#pragma once

#include "DailyReport.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"
#include "printing/PageOutput.h"

class QWidget;

namespace cnorda {

class TextPrinter;

// What "Print" of the daily report gives: the text list of the last
// search on one page of the page printer, or, for a month, the monthly
// invoice report.
namespace DailyPrints {

inline constexpr int kPageWidth = 12000; // twips
inline constexpr int kExtraLines = 21;   // the lines around the rows

// The text list's lines through the line writer.
void drawList(TextPrinter &p, DailyReport::Mode mode, const QString &status, const ReportTable &rows);
// The page: 12000 twips wide, (rows + 21) line heights high.
QSizeF listPage(int rows, int lineHeight);

// Runs the sale statement again and prints its rows on one page of
// (rows + 21) x lineHeight twips. A line height of 0 or below is refused
// with a message and nothing is printed; a failure is reported ("Print
// Error"). The result says what was drawn.
PageOutput::Result printList(const Database &db, DailyReport::Mode mode, const QString &status, const ScreenQuery::Query &sale,
                             int lineHeight);

struct Monthly {
    ReportLayout layout;
    ReportData data;
};
// The command Monthly run for the month box's month, the business heading
// and the footer's sums of the rows' profit and total (shortest form; a
// return invoice's row counts negative). Throws.
Monthly prepareMonthly(const Database &db, const QString &monthText);
QWidget *showMonthly(const Database &db, const QString &monthText);

} // namespace DailyPrints
} // namespace cnorda
