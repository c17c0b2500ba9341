#pragma once

#include <functional>

#include "core/Database.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

class QWidget;

namespace cnorda {

class ReportCommand;

// Binding report layouts to rows and showing them.
namespace ReportBinding {

// The rows of a statement with their column names; throws DbError, and
// ReportError when two columns' names differ only in case.
ReportTable query(const Database &db, const QString &sql, const QVariantList &binds = {});
// The same, each row handed to take as it is read and none kept (an export
// of many rows): columns first, once, then the rows in their order.
void eachRow(const Database &db, const QString &sql, const QVariantList &binds,
             const std::function<void(const QStringList &columns)> &columns,
             const std::function<void(QVariantList &row)> &take);

// A box finds its column by name without regard to case, so two columns
// whose names differ only in case (s.Tradeprice and i.TradePrice) would
// give the second one's box the first one's figures. Throws ReportError
// naming both, "source" saying whose columns they are.
void requireDistinctColumns(const QStringList &columns, const QString &source);

// The same for a layout: captions and boxes are set by name without regard
// to case, so two controls whose names differ only in case reach one
// control only. Throws ReportError naming both.
void requireDistinctControls(const ReportLayout &layout);

// SetRptHead: the heading labels Lbcomp, Lbadd and LbTel take the business
// name, address and telephone (settings rows 1, 15 and 16).
void setRptHead(ReportLayout &layout, const Database &db);

// ShowRpt without the window: the k-th text box of the detail band gets the
// k-th column of the statement; labels and the other bands keep their
// bindings by name. Throws ReportError when the detail has more text boxes
// than the statement has columns, DbError when the statement fails.
ReportData bindRows(ReportLayout &layout, const Database &db, const QString &sql,
                    const QVariantList &binds = {});

// ShowRpt: binds as above and shows the layout in its window (not modal),
// refilling the window when it is open. Returns the window.
QWidget *showRpt(ReportLayout layout, const Database &db, const QString &sql,
                 const QVariantList &binds = {});

// Shows a layout over rows in its window, refilling it when open; refuses
// (ReportError) a layout whose control names, or rows whose column names,
// differ only in case.
QWidget *show(const ReportLayout &layout, const ReportData &data);

// The same for rows whose column names were checked as they were read
// (query(), eachRow(), a command's data(), and rows made from those
// keeping their columns): refuses only a layout whose control names
// differ only in case.
QWidget *showRead(const ReportLayout &layout, const ReportData &data);

// Shows a layout bound to a command of the report environment, as
// showRead() (the command checked its columns as it loaded them).
QWidget *showCommand(const ReportLayout &layout, const ReportCommand &command);

} // namespace ReportBinding
} // namespace cnorda
