/*
 * Builds the tables that tell the three layouts of the purchase screen apart and answers questions
 * about them. A Cell is the common key: it leads to a column of the card line, to a box name and,
 * through a profile, to the column's heading, width and limit. LayoutProfile::of() builds the
 * three profiles at its first call and hands out constant references to them. The bonus cell is
 * listed in each profile's tab order and open cells, and is filtered out on request when neither
 * the profile nor the option allows it.
 */
#include "PurchaseLayout.h"

#include "PurchaseEntryControls.h"

namespace cnorda {

// The card columns don't follow the order of the Cell values: Batch is the third cell but card
// column 12. Index, Fcst and Fst have no cell, so they can't be reached this way. The switch has
// no default, which lets a compiler warn when a new cell is forgotten.
int cardColumnOf(Cell cell)
{
    switch (cell) {
    case Cell::Code: return CardCol::Code;
    case Cell::Name: return CardCol::Name;
    case Cell::Batch: return CardCol::Batch;
    case Cell::Company: return CardCol::Company;
    case Cell::Retail: return CardCol::Retail;
    case Cell::CpDis: return CardCol::CpDis;
    case Cell::TP: return CardCol::TP;
    case Cell::Qty: return CardCol::Qty;
    case Cell::Bonus: return CardCol::Bonus;
    case Cell::Stax: return CardCol::Stax;
    case Cell::Disc: return CardCol::Disc;
    case Cell::SalePrice: return CardCol::SalePrice;
    case Cell::AdvTax: return CardCol::AdvTax;
    case Cell::Net: return CardCol::Net;
    }
    return CardCol::Code;
}

// Gives the name without the row, to which boxName() adds it: TP in the top row is "Txt3_0". The
// number in the name is not the card column; Company is "Txt13" but card column 11.
QString boxNameOf(Cell cell)
{
    switch (cell) {
    case Cell::Code: return QLatin1String(PurchaseEntryControls::code);
    case Cell::Name: return QLatin1String(PurchaseEntryControls::name);
    case Cell::TP: return QLatin1String(PurchaseEntryControls::tp);
    case Cell::Qty: return QLatin1String(PurchaseEntryControls::qty);
    case Cell::Disc: return QLatin1String(PurchaseEntryControls::disc);
    case Cell::Net: return QLatin1String(PurchaseEntryControls::net);
    case Cell::Bonus: return QLatin1String(PurchaseEntryControls::bonus);
    case Cell::SalePrice: return QLatin1String(PurchaseEntryControls::salePrice);
    case Cell::CpDis: return QLatin1String(PurchaseEntryControls::cpDis);
    case Cell::Retail: return QLatin1String(PurchaseEntryControls::retail);
    case Cell::Batch: return QLatin1String(PurchaseEntryControls::batch);
    case Cell::Stax: return QLatin1String(PurchaseEntryControls::stax);
    case Cell::Company: return QLatin1String(PurchaseEntryControls::company);
    case Cell::AdvTax: return QLatin1String(PurchaseEntryControls::advTax);
    }
    return QString();
}

bool LayoutProfile::has(Cell cell) const
{
    return column(cell) != nullptr;
}

// Returns null when the layout lacks the cell, as for Batch in Short, so check the result before
// using it. The pointer goes into this profile's own list and stays good only while that list is
// unchanged.
const ColumnSpec *LayoutProfile::column(Cell cell) const
{
    for (const ColumnSpec &c : columns)
        if (c.cell == cell)
            return &c;
    return nullptr;
}

// Works on a copy, so the profile keeps its full order. With the option off, Short gives Code,
// Name, Company, TP, Qty, AdvTax, SalePrice, while Batch Expiry still keeps Bonus.
QList<Cell> LayoutProfile::tabOrderFor(bool optionAllowsBonus) const
{
    QList<Cell> out = tabOrder;
    if (!bonusAllowed(optionAllowsBonus))
        out.removeAll(Cell::Bonus);
    return out;
}

QList<Cell> LayoutProfile::openCellsFor(bool optionAllowsBonus) const
{
    QList<Cell> out = openCells;
    if (!bonusAllowed(optionAllowsBonus))
        out.removeAll(Cell::Bonus);
    return out;
}

// The moves are written out by hand and not derived from columns or tabOrder, so a new or moved
// column needs a change here too. Cells that a layout lacks return themselves, as do Code, AdvTax
// and Net. In Short without bonus the path from SalePrice is Qty, TP, Company, Name, Code.
Cell LayoutProfile::leftOf(Cell cell, bool optionAllowsBonus) const
{
    const bool bonus = bonusAllowed(optionAllowsBonus);
    const bool shortForm = layout == PurchaseLayout::Short;
    switch (cell) {
    case Cell::Name: return Cell::Code;
    case Cell::Batch: return shortForm ? cell : Cell::Name;
    case Cell::Company: return shortForm ? Cell::Name : Cell::Batch;
    case Cell::Retail: return shortForm ? cell : Cell::Company;
    case Cell::CpDis: return shortForm ? cell : Cell::Retail;
    case Cell::TP: return shortForm ? Cell::Company : Cell::CpDis;
    case Cell::Qty: return Cell::TP;
    case Cell::Bonus: return bonus ? Cell::Qty : cell;
    case Cell::Stax: return shortForm ? cell : (bonus ? Cell::Bonus : Cell::Qty);
    case Cell::Disc: return shortForm ? cell : Cell::Stax;
    case Cell::SalePrice:
        if (shortForm)
            return bonus ? Cell::Bonus : Cell::Qty;
        // Goes straight to Disc, although the Detailed tab order has AdvTax between the two.
        return Cell::Disc;
    default: break;
    }
    return cell;
}

namespace {

constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Members not set here keep the defaults of LayoutProfile. The layout member has no default, so
// each builder must set it; leftOf() and the key map choose their rules by it.
LayoutProfile detailed()
{
    LayoutProfile p;
    p.layout = PurchaseLayout::Detailed;
    p.formName = QStringLiteral("Stock");
    // Each entry gives cell, heading, width in twips, maximum length and alignment. A twip is
    // 1/1440 inch, so at 96 dpi the 900 of Code is 60 pixels. The widths add up to 15525 twips,
    // and widening one column widens the whole row.
    p.columns = {{Cell::Code, QStringLiteral("Code"), 900, 50, kCentre},
                 {Cell::Name, QStringLiteral("Name"), 3075, 50, kLeft},
                 {Cell::Batch, QStringLiteral("Batch No"), 1095, 0, kLeft},
                 {Cell::Company, QStringLiteral("Cmp"), 645, 0, kCentre},
                 {Cell::Retail, QStringLiteral("Retail"), 1005, 7, kCentre},
                 {Cell::CpDis, QStringLiteral("Cp Dis"), 675, 6, kCentre},
                 {Cell::TP, QStringLiteral("TP"), 1035, 7, kRight},
                 {Cell::Qty, QStringLiteral("Qty"), 855, 8, kCentre},
                 {Cell::Bonus, QStringLiteral("Bon"), 795, 4, kCentre},
                 {Cell::Stax, QStringLiteral("STax"), 810, 6, kRight},
                 {Cell::Disc, QStringLiteral("Disc"), 795, 5, kRight},
                 {Cell::SalePrice, QStringLiteral("S.Price"), 1035, 7, kRight},
                 {Cell::AdvTax, QStringLiteral("AdvTx"), 1035, 0, kRight},
                 {Cell::Net, QStringLiteral("Item Total"), 1770, 9, kRight}};
    // Not the left-to-right order of the columns: AdvTax comes before SalePrice, which makes
    // SalePrice the last stop.
    p.tabOrder = {Cell::Code, Cell::Name, Cell::Batch, Cell::Company, Cell::Retail, Cell::CpDis, Cell::TP,
                  Cell::Qty, Cell::Bonus, Cell::Stax, Cell::Disc, Cell::AdvTax, Cell::SalePrice};
    // AdvTax is in the tab order but not here, so an open row doesn't unlock it in this layout.
    // Net is in neither list.
    p.openCells = {Cell::Code, Cell::Name, Cell::TP, Cell::Qty, Cell::Disc, Cell::SalePrice, Cell::Stax,
                   Cell::CpDis, Cell::Retail, Cell::Batch, Cell::Company, Cell::Bonus};
    p.searchLeftTwips = 0;
    p.searchTopTwips = 1140;
    p.supplierCodeCaption = QStringLiteral("Supplier Code:");
    p.supplierNameCaption = QStringLiteral("Supplier Name");
    p.supplierNameAfterNew = QStringLiteral("Supplier Name");
    p.returnCaption = QStringLiteral("Return Stock");
    p.savedCaption = QStringLiteral("SAVED");
    p.notSavedCaption = QStringLiteral("NOT SAVED");
    p.stockPanelCaption = QStringLiteral("Qty: ");
    p.saleInvActs = true;
    p.endRefusalText = QStringLiteral(" Save or Refresh the stock please");
    p.endRefusalTitle = QStringLiteral("Refresh");
    p.paymentsQuestion = QStringLiteral("Do you want to Use Payment Section?");
    p.paymentsTitle = QStringLiteral("Payments?");
    p.highlighted = {Cell::Name, Cell::Qty, Cell::Disc};
    p.whiteFocus = {Cell::CpDis, Cell::Stax, Cell::SalePrice};
    return p;
}

// Starts from the defaults of LayoutProfile and not from detailed(), so a change there doesn't
// carry over to this layout.
LayoutProfile shortForm()
{
    LayoutProfile p;
    p.layout = PurchaseLayout::Short;
    p.formName = QStringLiteral("shStock");
    // There is no Batch, Retail, CpDis, Stax or Disc column. That makes has(Cell::Retail) false,
    // and so afterCompany() leads to TP, headed "Cost Price" here.
    p.columns = {{Cell::Code, QStringLiteral("Code"), 1305, 22, kCentre},
                 {Cell::Name, QStringLiteral("Name"), 5685, 50, kLeft},
                 {Cell::Company, QStringLiteral("Cmp"), 855, 0, kCentre},
                 {Cell::TP, QStringLiteral("Cost Price"), 1395, 7, kRight},
                 {Cell::Qty, QStringLiteral("Qty"), 1215, 8, kRight},
                 {Cell::Bonus, QStringLiteral("Bon"), 975, 4, kCentre},
                 {Cell::SalePrice, QStringLiteral("Sale. Price"), 1260, 7, kRight},
                 {Cell::AdvTax, QStringLiteral("Adv. Tax"), 1170, 0, kRight},
                 {Cell::Net, QStringLiteral("Item Total"), 1545, 9, kRight}};
    p.tabOrder = {Cell::Code, Cell::Name, Cell::Company, Cell::TP, Cell::Qty, Cell::Bonus, Cell::AdvTax,
                  Cell::SalePrice};
    p.openCells = {Cell::Code, Cell::Name, Cell::TP, Cell::Qty, Cell::SalePrice, Cell::AdvTax, Cell::Company,
                   Cell::Bonus};
    p.searchLeftTwips = 360;
    p.searchTopTwips = 1140;
    p.supplierCodeCaption = QStringLiteral("Supp Code:");
    p.supplierNameCaption = QStringLiteral("Supp Name");
    p.supplierNameAfterNew = QStringLiteral("Party Name");
    p.returnCaption = QStringLiteral("Return Stock");
    p.savedCaption = QStringLiteral("Saved");
    p.notSavedCaption = QStringLiteral("Not Saved");
    p.stockPanelCaption = QStringLiteral("Qty: ");
    // These flags default to true and have to be switched off one by one; returnMovesForecast
    // isn't among them and stays true.
    p.clearActs = false;
    p.supplierPickByGrid = false;
    p.createsGeneralSupplier = false;
    p.selectsSupplierOnFocus = true;
    p.titleClickHidesDiscount = false;
    p.companyEmptyBoxRule = false;
    p.undoClearsAdvt = false;
    p.refreshUnticksReturn = false;
    p.refreshFocusesSupplier = false;
    p.refreshResetsPayments = false;
    p.refreshSetsPrevBalanceCaption = false;
    p.endRefusalText = QStringLiteral("Save or refresh the stock please");
    p.endRefusalTitle = QStringLiteral("Not Saved");
    p.endRefusesSavedCard = true;
    p.paymentsQuestion = QStringLiteral("Do you want to Credit Section?");
    p.paymentsTitle = QStringLiteral("Credit?");
    p.highlighted = {Cell::Name, Cell::Qty};
    p.whiteFocus = {Cell::SalePrice};
    return p;
}

// Starts as a copy of detailed() and overrides what differs. The highlighted and whiteFocus cells,
// the End refusal and the payments question are not set again, so editing them in detailed()
// changes this layout as well.
LayoutProfile batchExpiry()
{
    LayoutProfile p = detailed();
    p.layout = PurchaseLayout::BatchExpiry;
    p.formName = QStringLiteral("StockEx");
    // The whole list is replaced, so a column changed in detailed() must be changed here too.
    // SalePrice is headed "Expiry" and has no length limit, against 7 in the other layouts.
    p.columns = {{Cell::Code, QStringLiteral("Code"), 900, 100, kCentre},
                 {Cell::Name, QStringLiteral("Name"), 3435, 50, kLeft},
                 {Cell::Batch, QStringLiteral("Batch No"), 1095, 0, kLeft},
                 {Cell::Company, QStringLiteral("Cmp"), 735, 0, kCentre},
                 {Cell::Retail, QStringLiteral("Retail"), 960, 7, kCentre},
                 {Cell::CpDis, QStringLiteral("Cp Dis"), 810, 6, kCentre},
                 {Cell::TP, QStringLiteral("TP"), 1260, 7, kRight},
                 {Cell::Qty, QStringLiteral("Qty"), 1080, 8, kRight},
                 {Cell::Bonus, QStringLiteral("Bon"), 705, 4, kCentre},
                 {Cell::Stax, QStringLiteral("STax"), 810, 6, kRight},
                 {Cell::Disc, QStringLiteral("Disc"), 795, 5, kRight},
                 {Cell::SalePrice, QStringLiteral("Expiry"), 1215, 0, kRight},
                 {Cell::AdvTax, QStringLiteral("Adv.Tax"), 1035, 0, kRight},
                 {Cell::Net, QStringLiteral("Item Total"), 1500, 9, kRight}};
    p.tabOrder = {Cell::Code, Cell::Name, Cell::Batch, Cell::Company, Cell::Retail, Cell::CpDis, Cell::TP,
                  Cell::Qty, Cell::Bonus, Cell::Stax, Cell::Disc, Cell::SalePrice, Cell::AdvTax};
    // Must follow the assignment of tabOrder, or it would copy the order taken over from
    // detailed(). Unlike there, AdvTax is unlocked here.
    p.openCells = p.tabOrder;
    p.bonusAlwaysAllowed = true;
    // Rows are lower than the default 375 and 360, but the gap between two boxes stays the same:
    // 300 - 285 = 15 twips.
    p.rowPitchTwips = 300;
    p.cellHeightTwips = 285;
    p.searchLeftTwips = 360;
    p.searchTopTwips = 1485;
    p.returnCaption = QStringLiteral("Return Stock  (F7)");
    p.stockPanelCaption = QStringLiteral("Stock   : ");
    // detailed() has switched this on, so it must be set back explicitly.
    p.saleInvActs = false;
    p.f7TicksReturn = true;
    p.returnMovesForecast = false;
    p.supplierPickByGrid = false;
    p.createsGeneralSupplier = false;
    p.selectsSupplierOnFocus = true;
    p.restoreNeedsAutosaveRows = true;
    p.stampsExpiryDates = true;
    p.undoClearsAdvt = false;
    p.refreshResetsPayments = false;
    p.refreshSetsPrevBalanceCaption = false;
    return p;
}

} // namespace

// The profiles are built once, at the first call, and live until the program ends, so callers may
// keep the reference. The indices below must match the order of the array; the numeric values of
// PurchaseLayout play no part. A value outside the enum gets the Batch Expiry profile.
const LayoutProfile &LayoutProfile::of(PurchaseLayout layout)
{
    static const LayoutProfile profiles[] = {detailed(), shortForm(), batchExpiry()};
    switch (layout) {
    case PurchaseLayout::Detailed: return profiles[0];
    case PurchaseLayout::Short: return profiles[1];
    case PurchaseLayout::BatchExpiry: break;
    }
    return profiles[2];
}

} // namespace cnorda
