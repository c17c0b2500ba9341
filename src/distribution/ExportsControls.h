#pragma once

// The object names of the controls of the principal exports screen
// (ExportsScreen) that its tests look up: the screen sets them from here and
// the tests find the controls by them.
namespace cnorda::ExportsControls {

inline constexpr char from[] = "Dt1";             // first day of the exported period
inline constexpr char company[] = "Combo1";       // the company chosen
inline constexpr char groupFrom[] = "Combo2";     // first item group
inline constexpr char code[] = "Text1";           // the distributor code (designed "115")
inline constexpr char clear[] = "Command10";      // "Clear": the choices back to their defaults
inline constexpr char openFolder[] = "Command24"; // "Open Folder": the distributor's folder

// The export buttons, by the files they write.
inline constexpr char dsrCustomers[] = "Command6";     // "DSR": " DSRCust.txt"
inline constexpr char dsrProducts[] = "Command7";      // "DSRProd.txt"
inline constexpr char dsrTransactions[] = "Command8";  // "DSRTran.txt"
inline constexpr char dsrStock[] = "Command9";         // "DSRStock.txt"
inline constexpr char ownCustomers[] = "Command4";     // "DSR Principal": "Cust"
inline constexpr char ownProducts[] = "Command17";     // "Prod"
inline constexpr char ownTransactions[] = "Command22"; // "Tran"
inline constexpr char ownStock[] = "Command16";        // "Stock"
inline constexpr char ownBatches[] = "Command18";      // "Batch"
inline constexpr char sasInvoices[] = "Command11";     // "SAS": "Invoice"
inline constexpr char sasCustomers[] = "Command12";    // "Customer"
inline constexpr char sasCustFile[] = "Command15";     // the second "SAS": "Cust.txt"
inline constexpr char sasInvFile[] = "Command14";      // "Inv.txt"
inline constexpr char sasProdFile[] = "Command13";     // "Prod.txt"
inline constexpr char jmCustomers[] = "Command19";     // "SAS-JM": "Cust.txt"
inline constexpr char jmInvoices[] = "Command20";      // "Inv.txt"
inline constexpr char jmStock[] = "Command21";         // "Prod.txt" (writes the stock)
inline constexpr char freshInvoices[] = "Command25";   // "SAS-Fresh": "Inv.txt"
inline constexpr char freshCustomers[] = "Command26";  // "Cust.txt"

} // namespace cnorda::ExportsControls
