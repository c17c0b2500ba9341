#pragma once

#include "core/Options.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace cnorda {

// The purchase entry screen exists in three layouts ("Detailed Form",
// "Short Form", "Batch Expiry Style"), chosen by the options.
using PurchaseLayout = Options::PurchaseLayout;

// The cells of one visible row of the purchase grid, by what they hold. The
// sale price cell holds the expiry month in the Batch Expiry layout, the TP
// cell the cost price in the Short layout.
enum class Cell { Code, Name, Batch, Company, Retail, CpDis, TP, Qty, Bonus, Stax, Disc, SalePrice, AdvTax, Net };
inline size_t qHash(Cell c, size_t seed = 0) { return ::qHash(int(c), seed); }

// The columns of a card line (CardItems), all held as text.
namespace CardCol {
inline constexpr int Index = 0;     // the row's position at the commit
inline constexpr int Code = 1;
inline constexpr int Name = 2;
inline constexpr int TP = 3;        // Short: cost price
inline constexpr int Qty = 4;
inline constexpr int Disc = 5;      // Short: margin %
inline constexpr int Net = 6;
inline constexpr int Bonus = 7;
inline constexpr int SalePrice = 8; // Batch Expiry: expiry month "MMM-yyyy"
inline constexpr int CpDis = 9;
inline constexpr int Retail = 10;
inline constexpr int Company = 11;
inline constexpr int Batch = 12;
inline constexpr int Stax = 13;
inline constexpr int Fcst = 14;     // the item's average cost before this card
inline constexpr int Fst = 15;      // the item's stock before this card
inline constexpr int AdvTax = 16;
inline constexpr int Count = 17;
} // namespace CardCol

// The card column a cell shows.
int cardColumnOf(Cell cell);
// The name of a cell's box ("Txt1" for the code cell).
QString boxNameOf(Cell cell);

// One column of the grid in one layout.
struct ColumnSpec
{
    Cell cell;
    QString heading;
    int widthTwips = 0;
    int maxLength = 0;          // 0: no limit
    Qt::Alignment alignment;
};

// Everything in which the three layouts differ: columns, tab order, the
// cells a new row opens, captions, messages and the buttons that act. The
// few rules that differ beyond a table are asked of the profile by name.
struct LayoutProfile
{
    PurchaseLayout layout;
    QString formName;                 // Stock, shStock, StockEx
    QList<ColumnSpec> columns;        // left to right
    QList<Cell> tabOrder;             // bonus included; it drops out while bonus is not allowed
    QList<Cell> openCells;            // the cells an open row unlocks (bonus by the option)
    bool bonusAlwaysAllowed = false;  // Batch Expiry takes a bonus whatever the option
    int rowPitchTwips = 375;
    int cellHeightTwips = 360;
    int searchLeftTwips = 0, searchTopTwips = 0; // the search grid's frame (0: centred)

    // Captions.
    QString supplierCodeCaption;      // Label11
    QString supplierNameCaption;      // Label13 before a lookup
    QString supplierNameAfterNew;     // Label13 of a new card
    QString returnCaption;            // Check1
    QString savedCaption;             // Label20 of a new card and after a save
    QString notSavedCaption;          // Label20 after a commit
    QString stockPanelCaption;        // panel 5: "Qty: " or "Stock   : "

    // What acts.
    bool clearActs = true;            // "Clear"
    bool saleInvActs = false;         // "Sale Inv"
    bool f7TicksReturn = false;       // F7 in the supplier and code boxes
    bool returnMovesForecast = true;  // a click on "Return Stock" re-forecasts
    bool supplierPickByGrid = true;   // several suppliers: search grid, else List2
    bool createsGeneralSupplier = true;
    bool selectsSupplierOnFocus = false;
    bool restoreNeedsAutosaveRows = false;
    bool titleClickHidesDiscount = true;
    bool stampsExpiryDates = false;
    bool companyEmptyBoxRule = true;  // Enter on an empty company box: company 1 or nothing
    bool undoClearsAdvt = true;       // UndoRow also clears the item's advance-tax flag

    // A new card.
    bool refreshUnticksReturn = true;
    bool refreshFocusesSupplier = true;
    bool refreshResetsPayments = true;
    bool refreshSetsPrevBalanceCaption = true;

    // Messages that differ.
    QString endRefusalText, endRefusalTitle; // End in a code box with lines
    bool endRefusesSavedCard = false;         // Short refuses while any line is there
    QString paymentsQuestion, paymentsTitle;  // after a save

    // Cells coloured blue on light green on the committed line under the cursor.
    QList<Cell> highlighted;
    // Cells that show blue on white (not cyan) when they get the focus.
    QList<Cell> whiteFocus;

    bool has(Cell cell) const;
    const ColumnSpec *column(Cell cell) const;
    // The tab order with the bonus cell where bonus is allowed.
    QList<Cell> tabOrderFor(bool bonusAllowed) const;
    // The cells an open row unlocks.
    QList<Cell> openCellsFor(bool bonusAllowed) const;
    bool bonusAllowed(bool optionAllowsBonus) const { return bonusAlwaysAllowed || optionAllowsBonus; }
    // Left arrow: the cell before this one, or the same cell when the key
    // has no such move (the code box keeps the key for its caret).
    Cell leftOf(Cell cell, bool bonusAllowed) const;
    // The cell the company lookup moves to (retail, or cost price in Short).
    Cell afterCompany() const { return has(Cell::Retail) ? Cell::Retail : Cell::TP; }

    static const LayoutProfile &of(PurchaseLayout layout);
};

} // namespace cnorda
