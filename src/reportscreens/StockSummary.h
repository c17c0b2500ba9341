#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"
#include "platform/spreadsheet/Workbook.h"
#include "reports/CoreReports.h"

#include <QByteArray>

namespace cnorda {

// The stock summary: item names with their units in hand, three items side
// by side on each line. The lines are built per run in memory (columns
// Part1, N1, Part2, N2, Part3, N3; empty columns null), so workstations never
// share them.
namespace StockSummary {

struct Request {
    QString company;            // the company list's text; blank for every company
    bool presentOnly = false;   // "Present Stock": units in hand not 0
};

// With n items in name order, a = n / 3 and b = n % 3: a + b lines; column 1
// holds items 1 to a + b, column 2 the next a, column 3 the last a. Names in
// upper case; the quantity is stock plus bonus.
ReportTable fill(const QList<QPair<QString, double>> &items);
// The statement of the request's items (name, units in hand) in name order.
QString itemsSql(const Request &r, QVariantList *binds);
// The items of the request from Stock, then fill. Throws DbError.
ReportTable build(const Database &db, const Request &r);

// The dot-matrix text: reverse feeds, the heading, pages of 52 rows (more
// with more than 3 reverse feeds) then 65, "Continued....." and "Page No: n".
QByteArray text(const ReportTable &lines, int feedLines, bool bold);

// The layout StkSmry; the caption "Company : <entry>" when one was chosen.
CoreReports::Prepared prepare(const Database &db, const ReportTable &lines, const QString &company);

// The grid copy: "S.NO" then the six columns, headings bold with a thin
// border in row 1, row k of the grid in row k + 1 (an empty value as 0),
// numbers right, names left, every column fitted.
Workbook workbook(const ReportTable &lines);
// Where "To Excel" writes it.
QString workbookFile();
// "To Excel": the request's items written as a new workbook in place of
// the one at workbookFile(); a failure leaves that one as it was. The
// failure and an empty list are said through Dialogs. The file written;
// empty when none was.
QString exportWorkbook(const Database &db, const Request &r);

} // namespace StockSummary
} // namespace cnorda
