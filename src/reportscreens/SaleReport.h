#pragma once

#include "ScreenQuery.h"

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"
#include "platform/spreadsheet/Workbook.h"

class QWidget;

namespace cnorda {

class Workbook;

// The sale report over the invoice lines with their headers (QSaleInv):
// the criteria as SQL with placeholders and values, the list and summary
// queries, the totals, the two report layouts' labels and the workbook.
namespace SaleReport {

// What the criteria panel holds. A list entry ("12      Name") gives its
// whole leading number as the code.
struct Criteria {
    bool dateOn = false;
    QDate from, to;
    bool invoiceOn = false;
    QString invFrom, invTo;
    bool areaOn = false;
    QString area;
    bool companyOn = false;
    QString company;
    bool customerOn = false;
    QString customer;
    bool salesmanOn = false;
    QString salesman;
    bool itemOn = false;
    QString item, itemName;
    bool supplierOn = false;
    QString supplier;
    bool detailed = true;
    bool withProfit = true;
};

// Why the ticked ranges can list nothing asked for (From after To, an
// invoice number beyond 32 bits); none when they are in order.
std::optional<QString> refusal(const Criteria &c);

// " AND "-joined conditions ("1 = 1" when none) and their values.
struct Filter {
    QString where;
    QVariantList binds;
};
Filter filter(const Criteria &c);

// The list ("Show List", "Report", "To Excell"): rows with net units
// other than 0.
ScreenQuery::Query list(const Criteria &c);
// "Invoice Summary": net units per item and batch.
ScreenQuery::Query summary(const Criteria &c);

// Over every row meeting the criteria, net units 0 included.
struct Totals {
    double net = 0;          // signed net amounts
    double lineProfit = 0;   // Profit x sign of (Qty - Ret)
    double lineDisc = 0;     // TradePrice x (Qty - Ret) x Disc / 100
    double units = 0;        // sold units
    double reportProfit = 0; // Profit x sign of InvNo
    double reportDisc = 0;   // TradePrice x Qty x Disc / 100 x sign of InvNo
};
Totals totals(const Database &db, const Criteria &c);
// "Units : 12".
QString unitsText(double units);

// The report header's criteria labels Label10 to Label17.
QList<QPair<QString, QString>> headerLabels(const Criteria &c, const QDate &today);

struct Prepared {
    ReportLayout layout;
    ReportData data;
};
// "Report": rptSale (detailed) or rptSale2 (grouped) with the labels,
// totals and the units text the screen shows. Throws.
Prepared prepareReport(const Database &db, const Criteria &c, const QString &unitsLabel, const QDate &today);
// "Invoice Summary" in rptSaleSmry. Throws.
Prepared prepareSummary(const Database &db, const Criteria &c, const QDate &today);

// "To Excell": the cells of Sale.xlsx, with what a longer earlier export
// left below the rows emptied; gives the number of rows.
int fillWorkbook(Workbook &book, const Database &db, const Criteria &c, const QDate &today);
// Fills Data/Excell/Sale.xlsx in place (the user's workbook keeps its other
// sheets, cells, widths and formats; a missing one is made); gives the
// number of rows. Throws (the file left as it was).
// progress: as Workbook::fillFile gives it.
int exportWorkbook(const Database &db, const Criteria &c, const QDate &today,
                   const WorkbookProgress &progress = {});

// The grid's column widths in twips (column 0 is the row number).
QList<int> listWidths(bool detailed);
QList<int> wideWidths(bool detailed);

} // namespace SaleReport
} // namespace cnorda
