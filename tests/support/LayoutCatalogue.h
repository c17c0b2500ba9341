/*
 * Pairs each layout's name with a function that makes it, in one fixed list shared by the whole
 * test program. A test walks everyNamedLayout(), calls make() on an entry to get its layout, and
 * uses name to say which entry it is working on or to look for that name elsewhere. Filling the
 * list makes no layout; that happens at each make() call, so a test that needs only the names pays
 * for none. The list is written by hand: a layout added to the program is covered only once it has
 * a line here.
 */
#pragma once

// Every page and roll layout of the program with its name, for the tests
// that draw all of them or check that each is named where a reader looks.

#include "barcode/LabelLayouts.h"
#include "distribution/DistLayouts.h"
#include "distribution/ExportLists.h"
#include "distribution/RecoveryLayouts.h"
#include "distribution/SummaryLayouts.h"
#include "invoice/OrderListLayouts.h"
#include "accounts/AccountLayouts.h"
#include "accounts/CashLayouts.h"
#include "accounts/LedgerLayouts.h"
#include "masterdata/MasterCardLayouts.h"
#include "masterdata/StockReportLayouts.h"
#include "printing/BatchLayouts.h"
#include "printing/FamilyLayouts.h"
#include "printing/MemoLayouts.h"
#include "printing/PersonalLayouts.h"
#include "printing/ThermalLayouts.h"
#include "reports/CoreLayouts.h"
#include "reportscreens/DailyLayouts.h"
#include "reportscreens/PurchaseReport.h"
#include "reportscreens/SaleLayouts.h"
#include "reportscreens/ShortDailySale.h"
#include "reportscreens/StockLayouts.h"

#include <QList>
#include <functional>

namespace cnorda::test {

// One line of the catalogue. It is copied when the list is filled from its braces, so both members
// have to stay copyable.
struct NamedLayout {
    // Points at a string literal, which lives as long as the program, so nothing owns or frees it.
    // A name built at run time would need an owner of its own.
    const char *name;
    // Takes no arguments, so a layout function that needs some has to be wrapped in a lambda that
    // supplies them; default arguments are not carried over, and the bare name of an overloaded
    // function does not compile here. Calling an empty one throws, so every entry needs its
    // function.
    std::function<ReportLayout()> make;
};

// Being inline, the function has a single list even when several test sources include this header.
// Callers get a read-only reference that stays valid until the program ends.
inline const QList<NamedLayout> &everyNamedLayout()
{
    // Filled at the first call and not before main, so it does not depend on the start-up order of
    // other sources; the language makes that first call safe from several threads. The name cannot
    // be worked out from the function: "TotStk" differs from totStk in its first letter, and
    // "rptBC" is made by pageLarge. Both halves of a line therefore have to be kept in step by
    // hand, as a swapped pair would still compile. Repeated names are not refused either.
    static const QList<NamedLayout> all = {
        {"rptList", OrderListLayouts::rptList},
        {"rptListTh", OrderListLayouts::rptListTh},
        {"rptBCThermal", LabelLayouts::thermalOne},
        {"rptTBC2", LabelLayouts::thermalTwo},
        {"rptTBC3", LabelLayouts::thermalThree},
        {"rptBC", LabelLayouts::pageLarge},
        {"rptBarcode", LabelLayouts::pageSmall},
        {"rptPersonal2", PersonalLayouts::rptPersonal2},
        {"rptInvHalfP", PersonalLayouts::rptInvHalfP},
        {"rptInvExp", BatchLayouts::rptInvExp},
        {"rptInvDist", BatchLayouts::rptInvDist},
        {"rptInv2", FamilyLayouts::rptInv2},
        {"rptInvShort", FamilyLayouts::rptInvShort},
        {"rptInv", FamilyLayouts::rptInv},
        {"rptInv3", MemoLayouts::rptInv3},
        {"InvRepC", MemoLayouts::invRepC},
        {"rptInvTherm1", ThermalLayouts::rptInvTherm1},
        {"rptInvTherm2", ThermalLayouts::rptInvTherm2},
        {"rptInvThermShort", ThermalLayouts::rptInvThermShort},
        {"rptInvThermUS", ThermalLayouts::rptInvThermUS},
        {"rptPurchTherm1", ThermalLayouts::rptPurchTherm1},
        {"rptEntry", AccountLayouts::rptEntry},
        {"rptSuppEntry", AccountLayouts::rptSuppEntry},
        {"AccDetail", AccountLayouts::accDetail},
        {"AccDetTh", AccountLayouts::accDetTh},
        {"PartyDetail", AccountLayouts::partyDetail},
        {"CustRep", AccountLayouts::custRep},
        {"CustAreaRep", AccountLayouts::custAreaRep},
        {"ComR", MasterCardLayouts::comR},
        {"rptArea", MasterCardLayouts::rptArea},
        {"rptCust", MasterCardLayouts::rptCust},
        {"rptPay", MasterCardLayouts::rptPay},
        {"rptSaleman", MasterCardLayouts::rptSaleman},
        {"cashtran", CashLayouts::cashtran},
        {"BStatement", CashLayouts::bStatement},
        {"rptExp", CashLayouts::rptExp},
        {"rptBalSheet", CashLayouts::rptBalSheet},
        {"StockRep", StockReportLayouts::stockRep},
        {"StockRepTh", StockReportLayouts::stockRepTh},
        {"rptSrchSummary", LedgerLayouts::rptSrchSummary},
        {"YearReport", CoreLayouts::yearReport},
        {"CompStock", CoreLayouts::compStock},
        {"rptDailySale", StockLayouts::rptDailySale},
        {"sltStock", StockLayouts::sltStock},
        {"TotStk", StockLayouts::totStk},
        {"TotStkTherm", StockLayouts::totStkTherm},
        {"rptClose", StockLayouts::rptClose},
        {"CustTerr", StockLayouts::custTerr},
        {"rptExpiry", StockLayouts::rptExpiry},
        {"StkSmry", StockLayouts::stkSmry},
        {"rptCompStock3C", StockLayouts::rptCompStock3C},
        {"rptDsale", ShortDailySale::rptDsale},
        {"Monthly", DailyLayouts::monthly},
        {"rptSupSt", PurchaseReport::rptSupSt},
        {"rptSale", SaleLayouts::rptSale},
        {"rptSale2", SaleLayouts::rptSale2},
        {"rptSaleSmry", SaleLayouts::rptSaleSmry},
        {"rptSalSum", RecoveryLayouts::rptSalSum},
        {"rptRecovery", RecoveryLayouts::rptRecovery},
        {"rptDeb1", RecoveryLayouts::rptDeb1},
        {"prs", RecoveryLayouts::prs},
        {"rptStocklist", ExportLists::rptStocklist},
        {"rptSaleDist", ExportLists::rptSaleDist},
        {"Posting", SummaryLayouts::posting},
        {"rptSSum", SummaryLayouts::rptSSum},
        {"rptInvDet", SummaryLayouts::rptInvDet},
        {"ClaimRep", SummaryLayouts::claimRep},
        {"rptBon", SummaryLayouts::rptBon},
        {"rptTPS", SummaryLayouts::rptTPS},
        {"rptComcust", SummaryLayouts::rptComcust},
        {"rptDateSale", SummaryLayouts::rptDateSale},
        {"rptCustSaleSumm", SummaryLayouts::rptCustSaleSumm},
        {"rptSalesmanInv", SummaryLayouts::rptSalesmanInv},
        {"TodayCust", SummaryLayouts::todayCust},
        {"GRPRepX", DistLayouts::grpRepX},
        {"GRPRep", DistLayouts::grpRep},
        {"GRPRepPk", DistLayouts::grpRepPk},
        {"GroupSale", DistLayouts::groupSale},
        {"GroupSaleP", DistLayouts::groupSaleP},
        {"GrpInvent", DistLayouts::grpInvent},
        {"AreaSale", DistLayouts::areaSale},
        {"rptAreawise", DistLayouts::rptAreawise},
        {"rptYearSale", DistLayouts::rptYearSale},
        {"rptSupSal", DistLayouts::rptSupSal},
        {"StockSale", DistLayouts::stockSale},
    };
    // A loop over this reference visits the entries in the order written above.
    return all;
}

} // namespace cnorda::test
