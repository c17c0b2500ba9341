#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <optional>

namespace cnorda {

// The company-wise stock report: each company's items three to a line,
// written as this connection's General1 rows and shown through the grouped
// command CompGr (layout rptCompStock3C).
namespace CompanyStock {

// One report line: a company and up to three items (code, name, stock).
struct Line {
    QString company, companyName;
    QStringList codes, names, quantities; // 1 to 3 entries each
};

// The lines of every company, or of one, by company number then item name.
// The quantity is the stock without the bonus units. Throws DbError.
QList<Line> lines(const Database &db, std::optional<qint64> company);

// Replaces the workstation's General1 rows of this connection by the lines,
// numbered in order (SNO from 1). Throws DbError.
void write(const Database &db, const QList<Line> &lines, const QString &workstation);

// Builds the rows and prepares the layout over CompGr. Throws.
CoreReports::Prepared prepare(const Database &db, std::optional<qint64> company);

} // namespace CompanyStock
} // namespace cnorda
