#pragma once

namespace cnorda {

// Panels of the invoice screen's status bars, numbered from 1 as the bars
// count them.
namespace ItemBarPanel {  // SBG1: the cursor line's item and the profits
inline constexpr int QtyCaption = 1;          // "Qty"
inline constexpr int Stock = 2;
inline constexpr int CostCaption = 3;         // "CST"
inline constexpr int Cost = 4;
inline constexpr int Margin = 5;
inline constexpr int RetailCaption = 7;       // "Retail"
inline constexpr int Retail = 8;
inline constexpr int LineProfitCaption = 9;   // "Item"
inline constexpr int LineProfit = 10;
inline constexpr int InvoiceProfitCaption = 11; // "InvP"
inline constexpr int InvoiceProfit = 12;
inline constexpr int DayProfitCaption = 13;   // "TD"
inline constexpr int DayProfit = 14;
inline constexpr int GrandTotalCaption = 15;  // "G.Total"
inline constexpr int BalanceWithInvoice = 16;

// The panels only the profit group shows.
inline constexpr int ProfitGroup[] = {CostCaption, Cost, LineProfitCaption, LineProfit, InvoiceProfitCaption,
                                      InvoiceProfit, DayProfitCaption, DayProfit};
} // namespace ItemBarPanel

namespace CountBarPanel {  // SBM1
inline constexpr int Items = 1;               // "Items : row / count"
inline constexpr int CounterSale = 2;         // "C.Sale : " today's counter sales
} // namespace CountBarPanel

} // namespace cnorda
