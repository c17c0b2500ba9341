/*
 * Supplies the printed lists of the exports screen: page layouts, SQL statements with their bound
 * values, and caption texts. A caller pairs a layout with its Query and hands both to show(),
 * which heads the report, fills in the caption and opens it. Each SELECT here names its columns in
 * the order the matching layout places them, so a column added or moved on one side needs the same
 * change on the other. The selection reaches the SQL as bound values, through the condition
 * fragments of ExportSelection::filters().
 */
#include "ExportLists.h"

#include "ExportSelection.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportColumns.h"
#include "platform/report/ReportError.h"
#include "reports/CoreLayouts.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda::ExportLists {

namespace {

using I = ReportItem;
using Column = ReportColumn;

// Business heading, title, reporting date and the caption label; page header
// with the columns and the page number; one detail text box per column and
// the fixed distributor code "0682" under "DSCode".
ReportLayout listLayout(const char *name, const char *window, const char *title, const char *pageText,
                        const QList<Column> &cols, int width)
{
    // The business heading decides where the rest starts: it returns y, and title, reporting date
    // and caption stand at y, y + 360 and y + 640. The band height of y + 960 leaves room for the
    // caption line, so a taller line there needs a larger height.
    ReportLayout l(QString::fromLatin1(name), QString::fromLatin1(window), width);
    ReportBand &rh = l.band(BandKind::ReportHeader);
    const int y = CoreLayouts::addBusinessHeading(rh, width);
    rh.add(I::label("Label1", QString::fromLatin1(title), 0, y, width, 330).centred().bold().size(12));
    rh.add(I::label("Label2", QStringLiteral("Reporting Date :    %D"), 0, y + 360, 5000));
    rh.add(I::label("lblCaption", QString(), 0, y + 640, width));
    rh.height = y + 960;
    ReportBand &ph = l.band(BandKind::PageHeader);
    ReportBand &d = l.band(BandKind::Detail);
    ph.add(I::label("LblPage", QString::fromLatin1(pageText), width - 2200, 0, 2200).right());
    ph.add(I::line("Line1", 0, 280, width, 280));
    addColumns(ph, d, cols, {.captionTop = 320});
    // The distributor code takes the last 800 units of the width, outside cols. The callers'
    // widths must leave that space free: the stock list is 10300 wide, so the code starts at 9500,
    // just past the last column's end at 7100 + 2300 = 9400.
    const int x = width - 800;
    ph.add(I::label(QStringLiteral("Cap%1").arg(cols.size() + 1), QStringLiteral("DSCode"), x, 320, 800).bold());
    d.add(I::label("LblCode", QStringLiteral("0682"), x, 0, 800));
    ph.add(I::line("Line2", 0, 600, width, 600));
    ph.height = 660;
    d.height = 270;
    return l;
}

QString english(const QDate &d)
{
    // Fixed to English so that month names do not follow the system's language: 5 March 2024 gives
    // "05-Mar-2024".
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(d, QStringLiteral("dd-MMM-yyyy"));
}

QString companyPart(const ExportSelection &sel)
{
    return QStringLiteral("Comp : ") + sel.companyEntry + QStringLiteral("  From Group : ") + sel.groupFrom
           + QStringLiteral("  To : ") + sel.groupTo;
}

} // namespace

ReportLayout rptStocklist()
{
    return listLayout("rptStocklist", "DataReport1", "Stock List", "Page No : %p  /  %P",
                      {{"Code", 0, 1000, false},
                       {"Item Name", 1100, 3600, false},
                       {"T.Price", 4800, 1100, true, "0.00"},
                       {"C.Code", 6100, 800, true},
                       {"C. Name", 7100, 2300, false}},
                      10300);
}

ReportLayout rptSaleDist()
{
    return listLayout("rptSaleDist", "Sale Report", "Stock Sale", "Page No :  %p / %P",
                      {{"Inv #", 0, 900, true},
                       {"Date", 1000, 1300, false, "d-MMM-yyyy"},
                       {"C.Code", 2400, 900, true},
                       {"P.Code", 3400, 1100, false},
                       {"Batch", 4600, 1300, false},
                       {"Units", 6000, 900, true},
                       {"Disc", 7000, 800, true, "0.00"},
                       {"Bonus", 7900, 800, true}},
                      9700);
}

Query customers()
{
    // The inner join leaves out a customer whose Terr has no row in the Terr table. Nothing is
    // selected by the user here, so the value list is empty.
    return {QStringLiteral("SELECT c.AccNo, c.Name, c.Address, c.PhNo, c.LIC, c.Terr, t.Area, c.Type "
                           "FROM Customer c JOIN Terr t ON t.SNO = c.Terr WHERE c.AccNo > 3 ORDER BY c.AccNo"),
            {}};
}

Query products(const ExportSelection &sel)
{
    // Placeholders are bound by position, so the values are joined in the order their conditions
    // stand in the text: first the one company number, then the two group letters. Swapping %1 and
    // %2 means swapping the value lists too.
    const ExportSelection::Filters f = sel.filters();
    return {QStringLiteral("SELECT s.Itemcode, s.ItemName, s.Tradeprice, c.Sno, c.Name FROM Stock s "
                           "JOIN Company c ON c.Sno = s.Cmp WHERE %1 AND %2 ORDER BY s.Itemcode")
                .arg(f.stockCompany, f.group),
            f.stockCompanyValues + f.groupValues};
}

Query saleLines(const ExportSelection &sel)
{
    // The company is matched on the invoice line (i.Cmp), not on the product as in products();
    // Stock is joined for the item group. Five values are bound in the order of the conditions:
    // two dates, one company, two groups.
    const ExportSelection::Filters f = sel.filters();
    return {QStringLiteral("SELECT i.InvNo, p.Dat, p.AccNo, i.Itemcode, i.Batch, i.Qty, i.Disc, i.Bonus "
                           "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo JOIN Stock s ON s.Itemcode = i.Itemcode "
                           "WHERE i.InvNo > 0 AND %1 AND %2 AND %3 ORDER BY i.InvNo, i.Itemcode")
                .arg(f.date, f.invoiceCompany, f.group),
            f.dateValues + f.invoiceCompanyValues + f.groupValues};
}

QString productCaption(const ExportSelection &sel)
{
    return companyPart(sel);
}

// Prints the last day as chosen, although the query compares with the day after it: for 1 to 31
// March 2024 the caption ends at 31-Mar-2024 while the statement asks for dates below 2024-04-01.
QString saleCaption(const ExportSelection &sel)
{
    return QStringLiteral("From  : ") + english(sel.from) + QStringLiteral("  To : ") + english(sel.to)
           + QStringLiteral("  ") + companyPart(sel);
}

void show(const Database &db, ReportLayout layout, const Query &q, const QString &caption)
{
    try {
        ReportBinding::setRptHead(layout, db);
        // Only a null caption, the default argument, leaves the label alone, as for the customer
        // list. An empty but non-null text would still be set. The layout is this call's own copy,
        // so the caption does not carry over to another showing.
        if (!caption.isNull())
            layout.setCaption(QStringLiteral("lblCaption"), caption);
        ReportBinding::showRpt(layout, db, q.sql, q.values);
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Print Error"), Dialogs::Icon::Critical);
    } catch (const std::exception &e) {
        ReportFailure::report(e);
    }
}

} // namespace cnorda::ExportLists
