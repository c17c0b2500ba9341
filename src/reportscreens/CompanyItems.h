#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QStringList>
#include <optional>

namespace cnorda {

// The daily report's company tab: the companies, one company's items with
// their stock, the next free company code.
namespace CompanyItems {

// Code and name of every company, by name.
ReportTable companies(const Database &db);
// The picker's entries: the code padded to 9 characters, then the name.
QStringList pickerEntries(const Database &db);
// The code of a picker entry: its first 7 characters as a whole number.
qint64 codeOfEntry(const QString &entry);
// "Code", "Name", "Qty" (stock and free units) of the company's items, by name.
ReportTable items(const Database &db, qint64 company);
// The smallest code from 0 up that no company has; 1 when there is none.
qint64 nextFreeCode(const Database &db);
// The name of the one company with the code ("  " for an empty name);
// nothing when none or several have it.
std::optional<QString> nameOf(const Database &db, qint64 code);

} // namespace CompanyItems
} // namespace cnorda
