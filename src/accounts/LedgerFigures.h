#pragma once

#include "LedgerSearch.h"

#include "core/Database.h"
#include "core/Options.h"
#include "platform/report/ReportData.h"
#include "reports/CoreReports.h"

#include <QDate>

namespace cnorda {

// What the ledger screen (LGR) shows, without its widgets: the grids of its
// inner tabs, the totals strip, the net position of an item and its two
// reports. A grid is a table whose first column "S.NO" numbers the rows and
// whose other columns are the statement's, dates and amounts already in
// their display form (an empty value shows 0). Every function reads only;
// a failed statement throws DbError.
//
// Periods run from the first day to the last, both included. An account
// text that is not a whole number stands for no account: its grids are
// empty.
class LedgerFigures
{
public:
    enum class ItemTab { Sale = 0, Purchase = 1, Return = 2, NetPosition = 3 };
    enum class CustomerTab { Sale = 0, Return = 1, AccountLedger = 2 };
    enum class SupplierTab { Purchase = 0, Return = 1, Ledger = 2 };

    explicit LedgerFigures(const Database &db);

    // Item tab: "&1-Sale" Dated, Inv No, Name, Profit, Qty, Bonus, Total of
    // the sale invoices (number above 0); "&2-Purchase" Dated, Card No,
    // Name, Qty, Bonus, Total of the purchase cards; "&3-Return" Dated,
    // Acc No, Name, Qty, Bonus, Total, Amount of the returns.
    ReportTable itemGrid(ItemTab tab, const QString &itemCode, const QDate &from, const QDate &to) const;

    // The totals strip under the item grids: "Total :         " and the
    // period's sale value; "Profit Total :    " and its profit on the sale
    // tab, empty on the others.
    struct ItemTotals {
        QString total;
        QString profit;
    };
    ItemTotals itemTotals(ItemTab tab, const QString &itemCode, const QDate &from, const QDate &to) const;

    // "&4-Net Position" over all dates. net is what the net-stock query
    // gives; it equals opening + purchase - sale + returned - purchase
    // return by the way that query is made.
    struct NetPosition {
        double opening = 0;
        double purchase = 0;
        double sale = 0;
        double returned = 0;
        double purchaseReturn = 0;
        double net = 0;
    };
    NetPosition netPosition(const QString &itemCode) const;
    // A figure as the panel shows it: a plain number, 0 for none.
    static QString plain(double value);

    // Customer tab: "&5-Sale" Dated, Inv No, ItemName, Profit, Total, one
    // row per invoice and item name of the period; "&6-Return" Dated,
    // ItemName, Qty, Bonus, Total, Amount; "&7-Account Ledger" Date:,
    // Detail, CurrAmt, Credit, Debit, Balance of every ledger row whatever
    // its date, in posting order.
    ReportTable customerGrid(CustomerTab tab, const QString &account, const QDate &from, const QDate &to) const;

    // Supplier tab: "&Purchase" and "Purch Return" Dated, Card No, Code,
    // Name, Stock, Bonus, Amount; "Ledger" Date:, Detail, CurrAmt, Credit,
    // Debit, Balance of the period's ledger rows.
    ReportTable supplierGrid(SupplierTab tab, const QString &account, const QDate &from, const QDate &to) const;

    // The item's sales of the period by invoice and salesman on
    // rptSrchSummary, headed "Item : <code> - <name>   ( From : ..  To : ..".
    CoreReports::Prepared itemSaleReport(const QString &itemCode, const QString &name, const QDate &from,
                                         const QDate &to) const;
    // The customer's whole ledger, page or thermal as the options choose,
    // with "Name: " and the name shown on the screen.
    CoreReports::Prepared customerLedgerReport(const QString &account, const QString &name,
                                               const Options &options) const;

    // The account a code box stands for; -1 (no account has a negative
    // number) when the text is not a whole number.
    static qint64 accountOf(const QString &text);

private:
    const Database &m_db;
};

} // namespace cnorda
