#pragma once

#include <QString>

// The object names of the controls of the purchase entry screen
// (PurchaseEntry and its rows, PurchaseRowGrid) that its tests and its
// actions look up: the screen sets them from here and the tests find the
// controls by them.
namespace cnorda::PurchaseEntryControls {

// The head.
inline constexpr char supplierName[] = "Label13"; // the supplier's name, or the caption
inline constexpr char ledger[] = "Command3";      // "R": the supplier's ledger
inline constexpr char returnTick[] = "Check1";    // the return caption of the layout
inline constexpr char filer[] = "Option4";        // "Filer"
inline constexpr char nonFiler[] = "Option5";     // "Non Filer"
inline constexpr char cardNumber[] = "Label10";   // "Card # : n"
inline constexpr char saved[] = "Label20";        // "Saved" and the like

// The rows: a box per cell, named by its column (PurchaseLayout's boxNameOf)
// and its row.
inline constexpr char code[] = "Txt1";
inline constexpr char name[] = "Txt2";
inline constexpr char tp[] = "Txt3";
inline constexpr char qty[] = "Txt4";
inline constexpr char disc[] = "Txt5";
inline constexpr char net[] = "Txt6";
inline constexpr char bonus[] = "Txt7";
inline constexpr char salePrice[] = "Txt8"; // Batch Expiry: the expiry month
inline constexpr char cpDis[] = "Txt9";
inline constexpr char retail[] = "Txt10";
inline constexpr char batch[] = "Txt11";
inline constexpr char stax[] = "Txt12";
inline constexpr char company[] = "Txt13";
inline constexpr char advTax[] = "Txt14";
// The box of a column in a row ("Txt1_0": the code box of the top row).
inline QString boxName(const QString &column, int row)
{
    return column + QLatin1Char('_') + QString::number(row);
}
inline constexpr char rows[] = "Frame1";     // the frame under the row boxes
inline constexpr char headings[] = "Label7"; // the strip of column headings
// The heading over a column's boxes in the strip ("Label7_Txt8").
inline QString headingName(const QString &column)
{
    return QLatin1String(headings) + QLatin1Char('_') + column;
}
inline constexpr char lastHeadings[] = "Label1"; // the heading of the last column

// The foot.
inline constexpr char items[] = "Label4";              // "Items : n"
inline constexpr char total[] = "Label6";              // beside "TOTAL:"
inline constexpr char advanceTax[] = "Label16";        // beside "Advance Tax:"
inline constexpr char grandTotal[] = "Label17";        // beside "G. TOTAL:"
inline constexpr char netBalanceCaption[] = "Label14"; // "Net Balance" (not in the short layout)
inline constexpr char netBalance[] = "Label5";         // the net balance
inline constexpr char balance[] = "Label8";            // the supplier's balance
inline constexpr char saleInvoice[] = "Command4";      // "Sale Inv"
inline constexpr char close[] = "Command1";            // "&Close"

} // namespace cnorda::PurchaseEntryControls
