#pragma once

#include "core/Database.h"
#include "core/Options.h"
#include "platform/RawPrinter.h"
#include "reports/CoreReports.h"

#include <QByteArray>
#include <QDate>

namespace cnorda {

// The main window's reports that need no screen of their own: today's sale,
// the short-listed items, the stock valuations, the closed periods, the
// customers by city. The prepare functions throw (DbError, ReportError);
// the menu shows them through MasterCardPrints::show, which reports a
// failure as every print does.
namespace QuickReports {

using Prepared = CoreReports::Prepared;

// Today's sale invoices (number > 0) by number: InvNo, Dat, Name, Net and
// Prof, both whole numbers. Throws DbError.
ReportTable dailySaleRows(const Database &db, const QDate &day);
// The dot-matrix text of "Daily Sale" for the rows.
QByteArray dailySaleText(const ReportTable &rows, const QDate &day);
Prepared prepareDailySale(const Database &db, const QDate &day);

// "Daily Sale": the layout rptDailySale when the laser invoice style (info
// row 51) holds a value other than 0, otherwise the text on the port. A
// failure of the port or the query is shown with its reason, titled "Print
// Error".
void dailySale(const Database &db);

// Short-listed items: stock and bonus at most the minimum quantity.
Prepared prepareShortList(const Database &db);
// Stock amount details: the thermal layout when the options choose a
// thermal printer with one of its three styles, otherwise the page one.
bool thermal(const Options &options);
Prepared prepareStockAmount(const Database &db, bool thermal);
Prepared prepareTotalStock(const Database &db, bool thermal);
// The closed periods that have invoices, by number.
Prepared prepareClosing(const Database &db);
// The customers by city through the command CustArea.
Prepared prepareAreaCustomers(const Database &db);

} // namespace QuickReports
} // namespace cnorda
