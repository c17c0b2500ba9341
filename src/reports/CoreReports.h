#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <functional>

class QWidget;

namespace cnorda {

// The reports the core's menus and the administrator gate show at once.
// Each throws (DbError, ReportError) for its caller to report; the prepare
// functions give the filled layout and rows without showing them.
namespace CoreReports {

struct Prepared {
    ReportLayout layout;
    ReportData data;
};

// The year report: the command YearRep closed, opened again and requeried,
// the business heading filled.
Prepared prepareYearReport(const Database &db);
QWidget *showYearReport(const Database &db);

// One company's stock: the command CompStock run with the code, the heading
// "Code : <code>     Comp Name : <name>".
Prepared prepareCompStock(const Database &db, int companyCode);
QWidget *showCompStock(const Database &db, int companyCode);

// "Company &Wise Report": asks "Enter company code, please" (title "Company
// Report", proposed "1"); Cancel, an empty or a non-numeric answer, or 0
// shows nothing. Failures are skipped without a message.
QWidget *companyWiseReport(const Database &db);

// Runs a report step and reports a failure the way every print does
// ("Printer Page !!" or "Print Error"). True when it ran.
bool reportFailures(const std::function<void()> &step);

} // namespace CoreReports
} // namespace cnorda
