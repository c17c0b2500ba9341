#pragma once

// The object names of the controls of the main menu (MainMenuScreen) that
// its tests and the main window look up: the screen sets them from here and
// the others find the controls by them.
namespace cnorda::MainMenuControls {

inline constexpr char password[] = "Text1";       // the login password
inline constexpr char oldPassword[] = "Text2";    // "Change Password": the old one
inline constexpr char newPassword[] = "Text3";    // the new one
inline constexpr char again[] = "Text4";          // the new one again
inline constexpr char businessName[] = "Label13"; // the heading of the business
inline constexpr char welcome[] = "Label11";      // "Welcome !"
inline constexpr char copying[] = "Label14";      // "Copying Data Base. Please Wait ....."
// The key boxes beside the menu items.
inline constexpr char saleInvoiceKey[] = "Text11";  // " 1   Sale Invoice"
inline constexpr char stockPurchaseKey[] = "Text6"; // " 2.  Stock Purchase"
inline constexpr char purchaseViewKey[] = "Text9";  // " 5.   Purchase  View"

} // namespace cnorda::MainMenuControls
