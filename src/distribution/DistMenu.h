#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

// The launcher's panels and the contract between the items of the
// "&Distribution" menu and the panels each one shows.
namespace DistMenu {

// Panel captions (the panels' titles).
inline const char *const kAreaWiseRecovery = "Area Wise Recovery";
inline const char *const kCustomerOfCompany = "Customer of a compnay";
inline const char *const kDate = "Date";
inline const char *const kSaleAndRecovery = "Sale and Recovery";
inline const char *const kDiscountClaim = "Discount Claim";
inline const char *const kAreaWiseReport = "Area Wise Report";
inline const char *const kSupplierStock = "Supplier Stock Position";
inline const char *const kBonusClaim = "Bonus Claim";
inline const char *const kCustomerRecovery = "Customer Recovery Slip";
inline const char *const kCompany = "Company";
inline const char *const kInvoicesSummary = "Invoices Summary";
inline const char *const kDateWiseSale = "Date Wise Sale Report";
inline const char *const kStockSale = "Stock Sale Report";
inline const char *const kUnitWise = "Unit wise sale";
inline const char *const kAreaCompanySale = "Area Company Sale";
inline const char *const kYearlySale = "Yearly Sale Report";
inline const char *const kCustomerCompanySale = "Customer Company Sale";
inline const char *const kInvoiceNo = "Invoice No";
inline const char *const kArea = "Area";
inline const char *const kStockInvoiceSummary = "Stock Invoice Summary";
inline const char *const kRecoverySlip = "Recovery Slip";
inline const char *const kAccounts = "Accounts";
inline const char *const kTpClaim = "TP Claim";
inline const char *const kPrinterOption = "Printer Option";
inline const char *const kItemGroup = "Item Group";
inline const char *const kSalesman = "Salesman";

// Every panel but "Printer Option", in the order the screen holds them.
QStringList panels();

// Where panels stand (twips): the least left edge of the shown panels'
// column (it moves right of the printer panel when that is wider), the
// printer panel's place and the "Close" button's top (it stands under the
// printer panel, at its left edge).
constexpr int kPanelLeft = 3800;
constexpr int kPrinterLeft = 405, kPrinterTop = 990;
constexpr int kCloseTop = 6390;
constexpr int kAreaWiseRecoveryHeight = 5055;

struct Placement {
    QString panel;
    int top = 0;
};

// What one menu item shows.
struct Shown {
    QList<Placement> panels;
    bool printerHidden = false;
    // "Customer Based Sale Report": the company list's panel retitled
    // "Company", as wide as the Date panel, its button hidden.
    bool customerBased = false;
};

// The menu items in menu order (their object names).
QStringList items();
// What the item shows; nothing for an unknown item.
Shown shownBy(const QString &item);

} // namespace DistMenu
} // namespace cnorda
