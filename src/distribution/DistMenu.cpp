/*
 * Holds the table that ties each menu item to the panels it shows and to their top positions.
 * entries() builds the table once; items() lists its names in table order, and shownBy() looks up
 * one item and returns a copy of its entry. Panels are identified by their caption text, so the
 * captions here and in panels() come from the same constants.
 */
#include "DistMenu.h"

#include <QHash>

namespace cnorda::DistMenu {

namespace {

struct Entry {
    const char *item;
    Shown shown;
};

QString s(const char *c)
{
    return QString::fromLatin1(c);
}

// The table is built on the first call and then shared by reference. The flags after a panel list
// are printerHidden and customerBased, in that order, and stay false when left out: mnuSaleRET
// shows the same panels as SalStk but hides the printer panel.
const QList<Entry> &entries()
{
    // Places the panels under the recovery panel from its height of 5055, which puts Accounts at
    // 5155 and Recovery Slip at 5055.
    const int recovery = kAreaWiseRecoveryHeight;
    static const QList<Entry> all = {
        {"salSum", {{{s(kDate), 800}, {s(kSaleAndRecovery), 2200}}}},
        {"cusComsal", {{{s(kDate), 800}, {s(kCompany), 2200}, {s(kCustomerCompanySale), 3700}}}},
        {"DisClmRep", {{{s(kDate), 200}, {s(kCompany), 1500}, {s(kDiscountClaim), 3200}}}},
        {"mnuBonCl", {{{s(kDate), 200}, {s(kCompany), 1700}, {s(kBonusClaim), 3200}}}},
        {"mnuCustBased", {{{s(kDate), 800}, {s(kCustomerOfCompany), 2200}}, true, true}},
        {"mnuTPC", {{{s(kDate), 200}, {s(kCompany), 1700}, {s(kTpClaim), 3200}}}},
        {"ArSaldet", {{{s(kDate), 200}, {s(kCompany), 1300}, {s(kItemGroup), 2800}, {s(kAreaCompanySale), 4100}}}},
        {"UntComSal", {{{s(kDate), 800}, {s(kCompany), 2200}, {s(kUnitWise), 3700}}}},
        {"mnuSMInv", {{{s(kDate), 600}, {s(kSalesman), 2200}}}},
        {"SalStk", {{{s(kDate), 600}, {s(kCompany), 2200}, {s(kStockSale), 4200}}}},
        {"mnuSaleRET", {{{s(kDate), 600}, {s(kCompany), 2200}, {s(kStockSale), 4200}}, true}},
        {"mnuSupll", {{{s(kSupplierStock), 1500}}}},
        {"mnuPartSal", {{{s(kDate), 800}, {s(kSupplierStock), 3200}}}},
        {"StkInvSum",
         {{{s(kInvoiceNo), 100}, {s(kArea), 1500}, {s(kCompany), 2200}, {s(kStockInvoiceSummary), 3700}}}},
        {"conInvList", {{{s(kInvoiceNo), 800}, {s(kStockInvoiceSummary), 2200}}}},
        {"invSumr", {{{s(kInvoiceNo), 800}, {s(kArea), 2200}, {s(kInvoicesSummary), 3700}}}},
        {"custRecSl", {{{s(kInvoiceNo), 100}, {s(kArea), 1500}, {s(kCustomerRecovery), 2200}}}},
        {"DatSalRep", {{{s(kDateWiseSale), 800}}}},
        {"custComp", {{{s(kCustomerOfCompany), 800}}}},
        {"YrSalSum", {{{s(kCompany), 800}, {s(kYearlySale), 2800}}}},
        {"TodArInv", {{{s(kAreaWiseReport), 800}}}},
        {"ArDuAmt", {{{s(kAreaWiseRecovery), 200}, {s(kAccounts), recovery + 100}}}},
        {"ArDebLst", {{{s(kAreaWiseRecovery), 200}, {s(kAccounts), recovery + 100}}}},
        {"areRecSlip", {{{s(kAreaWiseRecovery), 200}, {s(kRecoverySlip), recovery}}}},
    };
    return all;
}

} // namespace

QStringList panels()
{
    return {s(kAreaWiseRecovery), s(kCustomerOfCompany), s(kDate),          s(kSaleAndRecovery),
            s(kDiscountClaim),    s(kAreaWiseReport),    s(kSupplierStock), s(kBonusClaim),
            s(kCustomerRecovery), s(kCompany),           s(kInvoicesSummary), s(kDateWiseSale),
            s(kStockSale),        s(kUnitWise),          s(kAreaCompanySale), s(kYearlySale),
            s(kCustomerCompanySale), s(kInvoiceNo),      s(kArea),          s(kStockInvoiceSummary),
            s(kRecoverySlip),     s(kAccounts),          s(kTpClaim),       s(kItemGroup),
            s(kSalesman)};
}

QStringList items()
{
    QStringList out;
    for (const Entry &e : entries())
        out << s(e.item);
    return out;
}

// Compares without regard to case and takes the first match. An unknown item gives no panels and
// both flags false, so a caller need not handle it separately.
Shown shownBy(const QString &item)
{
    for (const Entry &e : entries()) {
        if (item.compare(QLatin1String(e.item), Qt::CaseInsensitive) == 0)
            return e.shown;
    }
    return {};
}

} // namespace cnorda::DistMenu
