#pragma once

#include "core/Database.h"
#include "platform/spreadsheet/Workbook.h"

#include <QDate>
#include <optional>

namespace cnorda {

// The item list with stock, cost and value as a spreadsheet: every item in
// stock into Data/Excell/Stock.xlsx, or one company's items into
// CStock.xlsx. Each export writes its file afresh.
namespace StockExport {

enum class Kind { Stock, CompanyStock };

// The workbook: C1 the title, row 5 the date (and the company), headings in
// row 6, the items from row 7, "TOTAL:" and the sum formula of column H in
// row N + 8. The item count goes to count. Throws DbError.
Workbook build(const Database &db, Kind kind, int companyCode, const QDate &today, int *count = nullptr);

// Writes the file; returns the item count. Throws DbError, SpreadsheetError.
int write(const Database &db, Kind kind, int companyCode, const QDate &today);

// The company code question ("Enter company code, please", "Company
// Report", "1"): nothing for Cancel, an empty or a non-numeric answer or one
// outside -32768..32767.
std::optional<int> askCompanyCode();

// The menu items: ask (CStock), write, "Copied N values."; a failure shows
// the writer's reason titled "MS Office".
void exportStock(const Database &db);
void exportCompanyStock(const Database &db);

} // namespace StockExport
} // namespace cnorda
