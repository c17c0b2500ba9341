#pragma once

// The object names of the controls of the stock card screen (StockChngScreen:
// the item card, the stock list and the code change tabs) that its tests look
// up: the screen sets them from here and the tests find the controls by them.
namespace cnorda::StockChngControls {

inline constexpr char tabs[] = "SST"; // the tabs

// The item card.
inline constexpr char code[] = "Txt1";       // "Item Code"
inline constexpr char name[] = "Txt2";       // "Item Name:"
inline constexpr char stock[] = "Txt5";      // "Stock Qty:"
inline constexpr char company[] = "Combo1";  // the item's company
inline constexpr char retail[] = "Txt9";     // "Retail:"
inline constexpr char trade[] = "Txt11";     // "Trade Price"
inline constexpr char bonusPrice[] = "Txt12"; // "Bonus Price"
inline constexpr char group[] = "Txt17";     // "Group"
inline constexpr char pack[] = "Text2";      // "Pieces in Pack"
inline constexpr char advTax[] = "Check1";   // the advance-tax flag
inline constexpr char save[] = "Command1";   // save the card
inline constexpr char clear[] = "Command3";  // clear the card

// The stock list.
inline constexpr char listCompany[] = "Combo2"; // the company listed
inline constexpr char listName[] = "Text1";     // the name typed over the list
inline constexpr char listTotal[] = "Label11";  // "Toatl Cost : " and the cost of the list
inline constexpr char listEdit[] = "Command6";  // open the card of the row
inline constexpr char listPrint[] = "Command4"; // print the list

// The code change tab.
inline constexpr char prevItem[] = "Text6";      // the item code to change
inline constexpr char newItem[] = "Text7";       // its new code
inline constexpr char itemName[] = "Text8";      // the item's name
inline constexpr char saveItem[] = "Command7";   // change the item code
inline constexpr char prevCompany[] = "Text9";   // the company code to change
inline constexpr char newCompany[] = "Text10";   // its new code
inline constexpr char companyName[] = "Text11";  // the company's name
inline constexpr char saveCompany[] = "Command8"; // change the company code
inline constexpr char count[] = "LblCount%1";    // search count n, n from 0 to 4 (QString::arg)

} // namespace cnorda::StockChngControls
