#pragma once

#include "ItemNotice.h"

#include "core/Database.h"
#include "core/Options.h"
#include "platform/RawPrinter.h"

#include <QByteArray>
#include <QDate>

namespace cnorda {

// What the stock list's "Print" prints: the stock amount report on the page
// or thermal layout (every item of the master), or, on a dot-matrix
// printer, the list's own rows as plain text for the parallel port.
namespace StockListPrint {

enum class Path { Page, Thermal, DotMatrix };

// The path the options choose at this moment.
Path pathFor(const Options &options);

// The statements the two layouts are bound to (columns by position).
QString pageSql();
QString thermalSql();

// The dot-matrix listing of the list's rows (fields in the list's column
// order): heading, one line per row, totals, then 2 + blankLines feeds.
QByteArray dotMatrix(const Rows &rows, const QString &companyName, const QDate &today, int blankLines);

// "LPT1" when the port setting is 1, otherwise "LPT3".
QString portName(int lptPort);

// The print failures as the list reports them.
ItemNotice noPortNotice();     // error 53: no such port
ItemNotice pageWidthNotice();  // error 8542: layout wider than the paper
ItemNotice otherNotice(const QString &description, int number);
// The notice of a failed port job: no port (53) when the port is mapped to
// nothing or its target does not exist, otherwise the reason with 57.
ItemNotice portFailureNotice(const RawPrintResult &result);

} // namespace StockListPrint
} // namespace cnorda
