#pragma once

// The object names of the controls of the sale invoice entry screen
// (InvoiceEntryScreen: its header, totals and the card list) that its tests
// look up: the screen sets them from here and the tests find the controls by
// them. The line boxes are in InvoiceGridControls.h.
namespace cnorda::InvoiceEntryControls {

// The header.
inline constexpr char accNo[] = "Text8";            // "Acc No": the customer's account
inline constexpr char address[] = "Label4_1";       // the customer's address
inline constexpr char phone[] = "Label5";           // the customer's phone
inline constexpr char prevCaption[] = "Label26";    // "Prev Balance :" or "New Balance ="
inline constexpr char prevBalance[] = "Label27";    // the balance beside it
inline constexpr char status[] = "Label40";         // "Status", "Saved", "Not Saved"
inline constexpr char invNo[] = "Label16";          // "Inv # :" and the number
inline constexpr char date[] = "Label14";           // the invoice date

// The totals and the buttons under the rows.
inline constexpr char total[] = "Label12";          // "TOTAL:"
inline constexpr char advTax[] = "Label6";          // "Adv.Tax:"
inline constexpr char grandTotal[] = "Label7";      // "G.TOTAL:"
inline constexpr char newBalance[] = "Label24";     // "New Bal"
inline constexpr char savePrint[] = "cmdSavePrint"; // "Save and Print"
inline constexpr char loadCard[] = "cmdLoadCard";   // "Load Card"

// The list of cards to load (CardListFrame).
inline constexpr char cardListOk[] = "Command7";    // "OK"

} // namespace cnorda::InvoiceEntryControls
