/*
 * Describes as plain data what a lookup does to the cursor's row, without touching the screen.
 * Clearing and filling are separate results: the first unlocks the company cell, and the fill for
 * a found item locks it again. The layout decides which cells take part, which item field feeds
 * each of them and where the focus goes.
 */
#include "ItemRowFill.h"

#include "core/Numbers.h"
#include "core/StockText.h"

namespace cnorda::ItemRowFill {

namespace {

// With a stock of 40 and a bonus of 5, the Batch Expiry layout shows 40 and the other two show 45.
QString qtyPanel(PurchaseLayout layout, const PurchaseItem &item)
{
    if (layout == PurchaseLayout::BatchExpiry)
        return QStringLiteral("Stock   : ") + StockText::plain(item.stock);
    return QStringLiteral("Qty: ") + StockText::plain(item.stock + item.bonus);
}

} // namespace

PurchaseRowFill emptiedByLookup(PurchaseLayout layout, bool editMode)
{
    PurchaseRowFill f;
    // The code, quantity and bonus cells are in none of these lists, so what was typed there
    // survives a lookup.
    switch (layout) {
    case PurchaseLayout::Detailed:
        f.emptied = {Cell::Name, Cell::Disc, Cell::Net, Cell::SalePrice, Cell::Stax, Cell::TP,
                     Cell::CpDis, Cell::Retail, Cell::Batch, Cell::Company};
        break;
    case PurchaseLayout::Short:
        f.emptied = {Cell::Name, Cell::Net, Cell::SalePrice, Cell::TP, Cell::Company};
        break;
    case PurchaseLayout::BatchExpiry:
        // On a reopened card the list stays empty and the result only unlocks the company cell.
        if (!editMode)
            f.emptied = {Cell::Name, Cell::Disc, Cell::Net, Cell::SalePrice, Cell::Stax, Cell::TP,
                         Cell::CpDis, Cell::Retail, Cell::Batch, Cell::Company};
        break;
    }
    f.unlockCompany = true;
    return f;
}

PurchaseRowFill one(PurchaseLayout layout, const PurchaseItem &item, Options::ItemNameStyle nameStyle,
            const QString &batchText, bool editMode, const QString &companyName)
{
    PurchaseRowFill f;
    f.companyPanel = companyName;
    f.stockPanel = qtyPanel(layout, item);
    f.lockCompany = true;
    auto put = [&f](Cell c, const QString &v) { f.values.append({c, v}); };
    switch (layout) {
    case PurchaseLayout::Detailed:
        put(Cell::Code, item.code);
        put(Cell::Name, item.name);
        put(Cell::Disc, Numbers::fmt2(item.disc));
        // The sale price cell shows the average cost until the discount
        // cell proposes the sale price.
        put(Cell::SalePrice, Numbers::fmt2(item.perpr));
        put(Cell::Batch, item.batch);
        put(Cell::Stax, Numbers::fmt2(item.stax));
        // The tax is worked out when the line is committed, which then writes its figure over this
        // zero.
        put(Cell::AdvTax, QStringLiteral("0.00"));
        put(Cell::TP, Numbers::fmt2(item.tradeprice));
        put(Cell::CpDis, Numbers::fmt2(item.cdisc));
        put(Cell::Retail, Numbers::fmt2(item.retail));
        put(Cell::Company, item.company);
        f.focus = Cell::Batch;
        break;
    case PurchaseLayout::Short:
        put(Cell::Code, item.code);
        put(Cell::Name, styledName(item.name, nameStyle));
        // Here the sale price comes from stp and the TP cell from gcost, while the other layouts
        // fill TP from tradeprice.
        put(Cell::SalePrice, Numbers::fmt2(item.stp));
        put(Cell::TP, Numbers::fmt2(item.gcost));
        put(Cell::Company, item.company);
        f.focus = Cell::Qty;
        break;
    // The sale price cell is left out because this layout keeps the expiry date in it.
    case PurchaseLayout::BatchExpiry: {
        put(Cell::Code, item.code);
        put(Cell::Name, item.name);
        put(Cell::Disc, Numbers::fmt2(item.disc));
        put(Cell::Stax, Numbers::fmt2(item.stax));
        put(Cell::TP, Numbers::fmt2(item.tradeprice));
        put(Cell::CpDis, Numbers::fmt2(item.cdisc));
        put(Cell::Retail, Numbers::fmt2(item.retail));
        // A batch typed on a reopened card stays; an empty one takes the
        // item's.
        const QString batchNow = editMode ? batchText : QString();
        // On a new card batchNow is empty, so the item's batch replaces whatever was typed. On a
        // reopened card a batch of spaces counts as empty too.
        if (batchNow.trimmed().isEmpty())
            put(Cell::Batch, item.batch);
        put(Cell::Company, item.company);
        f.focus = Cell::Batch;
        break;
    }
    }
    return f;
}

PurchaseRowFill fromGrid(PurchaseLayout layout, const PurchaseItem &item, Options::ItemNameStyle nameStyle,
                 const QString &gridCompanyName)
{
    PurchaseRowFill f;
    f.companyPanel = gridCompanyName;
    f.stockPanel = qtyPanel(layout, item);
    f.lockCompany = true;
    auto put = [&f](Cell c, const QString &v) { f.values.append({c, v}); };
    if (layout == PurchaseLayout::Short) {
        put(Cell::Name, styledName(item.name, nameStyle));
        put(Cell::Code, item.code);
        put(Cell::TP, Numbers::fmt2(item.gcost));
        put(Cell::SalePrice, Numbers::fmt2(item.stp));
        put(Cell::Company, item.company);
        f.focus = Cell::Qty;
        return f;
    }
    // An item without a batch leaves the cell as it is. The sale price cell is not written on this
    // path either, so an expiry date in it stays.
    if (!item.batch.isEmpty())
        put(Cell::Batch, item.batch);
    put(Cell::Retail, Numbers::fmt2(item.retail));
    put(Cell::CpDis, Numbers::fmt2(item.cdisc));
    put(Cell::TP, Numbers::fmt2(item.tradeprice));
    put(Cell::Disc, Numbers::fmt2(item.disc));
    put(Cell::Stax, Numbers::fmt2(item.stax));
    put(Cell::Code, item.code);
    put(Cell::Name, item.name);
    put(Cell::Company, item.company);
    f.focus = Cell::Batch;
    return f;
}

} // namespace cnorda::ItemRowFill
