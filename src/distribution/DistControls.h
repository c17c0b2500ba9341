#pragma once

// The object names of the controls of the distribution reports launcher
// (DistScreen): the screen sets them from here, the report commands read the
// boxes and register for the buttons by them (through DistChoice and
// DistActions), and the tests find the controls by them.
namespace cnorda::DistControls {

// "Area Wise Recovery"
inline constexpr char slipFrom[] = "Text1";  // "Starting Inv No:"
inline constexpr char slipTo[] = "Text3";    // "Ending Inv No:"
inline constexpr char allAreas[] = "Check4"; // "Select All"
inline constexpr char areas[] = "List1";     // the areas, each with a tick
// "Customer of Company"
inline constexpr char customerCompany[] = "Combo1"; // "Comapny Name"
inline constexpr char companyCustomers[] = "Command6";
// "Date"
inline constexpr char from[] = "DTps"; // "Starting Date"
inline constexpr char to[] = "DTPE";   // "Ending Date"
// "Sale and Recovery"
inline constexpr char refreshSaleSummary[] = "Command4";
inline constexpr char reportSaleSummary[] = "Command5";
// "Discount Claim"
inline constexpr char discountAbove[] = "Text8"; // "%age Exceeding From"
inline constexpr char discountBelow[] = "Text9"; // "%age Below From"
inline constexpr char discountClaim[] = "Command9";
// "Area Wise Report"
inline constexpr char todaysArea[] = "Combo5"; // "Area Name"
inline constexpr char areaReport[] = "Command8";
// "Supplier Stock"
inline constexpr char supplier[] = "Combo2";
inline constexpr char supplierStock[] = "Command18";
inline constexpr char bonusClaim[] = "Command26";
// "Customer Recovery"
inline constexpr char customerRecovery[] = "Command11";
inline constexpr char balanceSummary[] = "Command12";
inline constexpr char company[] = "Combo3"; // the "Company" panel
// "Invoices Summary"
inline constexpr char invoicePosting[] = "Command15";
inline constexpr char itemSaleSummary[] = "Command32";
// "Date Wise Sale"
inline constexpr char saleFrom[] = "DT1";
inline constexpr char saleTo[] = "DT2";
inline constexpr char saleCompany[] = "Combo9";
inline constexpr char saleArea[] = "Combo7";
inline constexpr char dateWiseSale[] = "Command28";
inline constexpr char customerSaleSummary[] = "Command17";
inline constexpr char stockSale[] = "Command10";
// "Unit Wise"
inline constexpr char groupFrom[] = "Text10";
inline constexpr char groupTo[] = "Text11";
inline constexpr char inPacking[] = "Check5";      // "Report in Packing"
inline constexpr char transactedOnly[] = "Check1"; // "Transacted Only"
inline constexpr char stockAndSale[] = "Command20";
inline constexpr char stockSaleShort[] = "Command7";
inline constexpr char stockSaleBonus[] = "Command29";
inline constexpr char withoutClosing[] = "Command30";
// "Area Company Sale"
inline constexpr char areaCompanySale[] = "Command19";
inline constexpr char areaCompanyDetail[] = "Command23";
// "Yearly Sale"
inline constexpr char year[] = "Combo4";
inline constexpr char yearlySale[] = "Command21";
// "Customer Company Sale"
inline constexpr char customerCode[] = "Text2";
inline constexpr char customerName[] = "Label18";
inline constexpr char customerCompanySale[] = "Command22";
// "Invoice No"
inline constexpr char invoiceFrom[] = "Text12";
inline constexpr char invoiceTo[] = "Text13";
inline constexpr char areaCode[] = "Text14"; // the "Area" panel
// "Stock Invoice Summary"
inline constexpr char stockInvoiceSummary[] = "Command14";
inline constexpr char continuousInvoices[] = "Command13";
// "Recovery Slip"
inline constexpr char debtorsWithoutInvoice[] = "Command3";
inline constexpr char recoverySlip[] = "Command2";
inline constexpr char shortSlip[] = "Command31";
// "Accounts"
inline constexpr char dueAmounts[] = "Command24";
inline constexpr char debtorList[] = "Command25";
inline constexpr char tradePriceClaim[] = "Command27";
// "Item Group"
inline constexpr char itemGroupFrom[] = "Combo6";
inline constexpr char itemGroupTo[] = "Combo8";
// "Salesman"
inline constexpr char salesman[] = "Combo10";
inline constexpr char salesmanInvoices[] = "Command16";
// "Printer Option"
inline constexpr char dotMatrix[] = "Option1";   // "LPT1 (Direct Print) non installed"
inline constexpr char generalPort[] = "Option2"; // "General Port (USB) ..."
inline constexpr char close[] = "Command1";

} // namespace cnorda::DistControls
