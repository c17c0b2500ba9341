#pragma once

#include "core/Options.h"
#include "core/Routines.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <QStringList>

namespace cnorda {

class Database;

// The purchase order list (PerOrder) without its screen: one shared list of
// items to reorder, at most one row per item, each entering with a
// quantity of 10; the print fills in each item's cost today and the amount.
namespace PurchaseOrderList {

inline constexpr double kStartQty = 10;

enum class Added { Added, AlreadyThere, NoCode };
// Adds the item with quantity 10 unless the list has its code already; the
// check and the insert share one write transaction. The invoice window's
// Ctrl+keypad "+" and the list screen's double-click both add through it.
Added add(const Database &db, const QString &code, const QString &name);

// One row of the list as the screen shows it.
struct OrderRow
{
    QString code, name;
    double qty = 0;
    QVariant per, perpr, net, sno;  // as stored (the print fills the last three)
    double costNow = 0;             // the item's Perpr today (0 when gone)
};
struct List
{
    QList<OrderRow> rows;  // by item name
    double amount = 0;     // sum of cost today x quantity
};
List load(const Database &db);
// "Total : <n>" and "Amount : <0.00>".
QString countText(const List &list);
QString amountText(const List &list);

// An edited quantity: a positive whole number; false (nothing stored)
// for any other text or when the row is gone.
bool setQty(const Database &db, const QString &code, const QString &typed);

// "Clear Table" after its question.
inline constexpr const char *kClearQuestion = "Are you sure to delete the order list?";
inline constexpr const char *kClearTitle = "Clear Order Table";
void clear(const Database &db);

// The item grid of the company list frame: code, name and stock under
// "Code", "Name", "Stock" (withBonus: stock plus bonus under "QTY"), by name.
Routines::Grid companyItems(const Database &db, qint64 company, bool withBonus);
// The company box's entries: code, eight blanks, name; by name.
QStringList companyEntries(const Database &db);
// The company an entry stands for: the number in its first seven characters.
qint64 companyOf(const QString &entry);

// The print's numbering, in one write transaction: in name order every row
// gets SNO 1, 2, ..., the item's cost today as Perpr and Perpr x Qty as
// Net. Returns the number of rows; 0 prints nothing.
int number(const Database &db);

// The header boxes the print copies onto the form.
struct Heading
{
    QString company, address, phone;
};
// rptListTh when the workstation prints on a thermal printer with one of
// its three styles, rptList otherwise.
bool thermal(const Options &options);
// The chosen layout with its labels filled (the business heading, the
// three header texts and "Reporting Date : dd / MM / yyyy") and bound to
// the list in name order. Throws DbError, ReportError.
CoreReports::Prepared prepare(const Database &db, bool thermal, const Heading &heading, const QDate &today);

// "Print ": numbers the list, then shows the layout; an empty list shows
// nothing. A failure is reported as every print reports it. True when a
// report was shown.
bool print(const Database &db, const Options &options, const Heading &heading, const QDate &today);

} // namespace PurchaseOrderList
} // namespace cnorda
