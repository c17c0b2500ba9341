#pragma once

#include "core/Database.h"
#include "platform/spreadsheet/Workbook.h"

#include <QDate>
#include <optional>

namespace cnorda {

// The item list with stock, cost and value as a spreadsheet: every item in
// stock into Data/Excell/Stock.xlsx, or one company's items into
// CStock.xlsx. The workbook the user keeps there is filled in place (its
// other sheets, cells, widths and formats stay); one that is not there yet
// is made.
namespace StockExport {

enum class Kind { Stock, CompanyStock };

// Fills the workbook: C1 the title, row 5 the date (and the company),
// headings in row 6, the items from row 7, what a longer earlier export
// left below them emptied, "TOTAL:" and the sum formula of column H in row
// N + 8, A1 emptied. Gives the item count. Throws DbError.
int fill(Workbook &wb, const Database &db, Kind kind, int companyCode, const QDate &today);

// The file of an export.
QString file(Kind kind);
// Fills and saves the file; returns the item count. Throws DbError,
// SpreadsheetError (the file left as it was).
// progress: as Workbook::fillFile gives it.
int write(const Database &db, Kind kind, int companyCode, const QDate &today,
          const WorkbookProgress &progress = {});

// The company code question ("Enter company code, please", "Company
// Report", "1"): nothing for Cancel; an empty answer, one that is not a
// whole number or one outside -32768..32767 is said with what was typed, and
// gives nothing.
std::optional<int> askCompanyCode();

// The menu items: ask (CStock), write (the busy pointer and a progress bar
// meanwhile), "Copied N values."; a failure shows the writer's reason
// titled "MS Office".
void exportStock(const Database &db);
void exportCompanyStock(const Database &db);

} // namespace StockExport
} // namespace cnorda
