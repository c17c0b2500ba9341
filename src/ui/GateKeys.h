#pragma once

namespace cnorda {

// The route keys the administrator gate knows, as it compares them (in upper
// case; the menu items hand them over in the case they were given). A single
// lock letter A to L switches that section's lock off instead.
namespace GateKey {
inline constexpr char Stock[] = "STOCK";            // purchase entry
inline constexpr char CardViewer[] = "STCARD";
inline constexpr char PurchaseReport[] = "PURCHREP";
inline constexpr char StockChange[] = "STOCKCHNG";
inline constexpr char DailyReport[] = "DLREP";
inline constexpr char Cards[] = "CRD";
inline constexpr char Expenses[] = "EXP";
inline constexpr char Accounts[] = "CRD2";          // receivable or payable, by caption
inline constexpr char DailySale[] = "DSALE";
inline constexpr char InvoiceView[] = "INV1";
inline constexpr char Bank[] = "BANK";
inline constexpr char Addition[] = "ADD";           // tab by caption
inline constexpr char Ledger[] = "LGR";
inline constexpr char SaleReport[] = "SALR";
inline constexpr char YearReport[] = "YEAR";
inline constexpr char CashTransactions[] = "CASHT";
inline constexpr char ShowProfit[] = "CMWXRF7";     // the invoice screens' profit panels
} // namespace GateKey

} // namespace cnorda
