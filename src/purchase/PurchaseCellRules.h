#pragma once

#include "CardRules.h"
#include "PurchaseLayout.h"

#include "core/KeyFilters.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// The texts of the boxes of one visible row, by cell.
using RowTexts = QHash<Cell, QString>;

// What a cell rule asks of the cursor's row. The screen carries it out in
// this order: the texts, the price heading, the refusal, the focus, the
// picker, the commit.
struct CellStep
{
    QList<QPair<Cell, QString>> set;  // texts written into the row's boxes
    std::optional<Refusal> refusal;
    std::optional<Cell> focus;        // a box of the same row takes the focus
    bool select = true;               // with its text selected
    std::optional<QDate> picker;      // Batch Expiry: the date picker opens at this date
    bool commit = false;              // the line goes on to the row commit

    bool operator==(const CellStep &) const = default;
};

// What the rules need to know beside the row's texts.
struct RowContext
{
    bool companyLocked = false;  // the item lookup found a known item
    bool bonusAllowed = false;   // as the layout takes the option
    int itemCount = 0;           // lines of the card
    Options::ItemNameStyle nameStyle = Options::ItemNameStyle::InitialCapital;
    QDate today;
};

// The rules of the purchase grid's boxes: what Enter does in each box and
// how a box tidies its value when the focus leaves it, by layout. The code,
// company and (Batch Expiry) batch boxes' Enter is the lookups'. Texts are
// compared as typed where the screen has always done so ("00" is not "0").
// The two item reads (the new-item test and the proposed sale price) throw
// DbError for the screen to show.
namespace PurchaseCellRules {

// The key filter of a box (Code and the Batch Expiry batch box included);
// nothing for the display-only boxes and the company box.
std::optional<KeyFilter> filterOf(PurchaseLayout layout, Cell cell);

CellStep enter(const Database &db, const LayoutProfile &profile, Cell cell, const RowTexts &row,
               const RowContext &ctx);
CellStep leave(const Database &db, const LayoutProfile &profile, Cell cell, const RowTexts &row);

// The "-" key of the Detailed sale price box: the number typed so far taken
// as a discount off the retail, "0.00".
QString retailLessPercent(const QString &retail, const QString &typed);

// Where the Batch Expiry picker opens: the month the expiry box holds
// ("Jan-2027" is 1 January 2027), else today plus six months.
QDate pickerDate(const QString &expiry, const QDate &today);

inline constexpr int kMaxCompanyDiscount = 80;

} // namespace PurchaseCellRules
} // namespace cnorda
