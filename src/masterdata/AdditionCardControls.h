#pragma once

// The object names of the controls of the "Addition Card" screen
// (AdditionCardScreen: its company, supplier, area and customer tabs) that its
// tests look up: the screen sets them from here and the tests find the
// controls by them.
namespace cnorda::AdditionCardControls {

inline constexpr char tabs[] = "SST"; // the four tabs

// "&1--Company"
inline constexpr char companyCode[] = "cText1";    // "Company Code"
inline constexpr char companyName[] = "cText2";    // "Company Name"
inline constexpr char companySave[] = "cCommand1"; // "Save"
inline constexpr char companyClose[] = "Bx";       // "Close"

// "&2--Supplier"
inline constexpr char supplierCode[] = "Text7";     // "Supplier Code"
inline constexpr char supplierName[] = "Text8";     // "Supplier Name"
inline constexpr char supplierAddress[] = "Text9";  // "Address"
inline constexpr char supplierSearch[] = "Text13";  // "Search  by Name:"
inline constexpr char supplierList[] = "PMSC";      // the suppliers

// "&3--Area"
inline constexpr char areaCode[] = "Text5";     // "Area Code"
inline constexpr char areaName[] = "Text6";     // "Area Name"
inline constexpr char areaSave[] = "Command2";  // "Save"
inline constexpr char areaClear[] = "Command4"; // "Clear"
inline constexpr char areaList[] = "AMSC";      // the areas

// "&4--Customer"
inline constexpr char customerCode[] = "Text1";    // the account number
inline constexpr char customerName[] = "Text2";
inline constexpr char address[] = "Text3";
inline constexpr char mobile[] = "Text10";
inline constexpr char cnic[] = "Text12";
inline constexpr char ntn[] = "Text15";
inline constexpr char licence[] = "Text11";
inline constexpr char type[] = "Combo2";           // the customer type, "W" at first
inline constexpr char filer[] = "Check1";          // "Filer"
inline constexpr char area[] = "Combo1";           // the customer's area
inline constexpr char customerSave[] = "B1";       // "Save / Add"
inline constexpr char customerClear[] = "B3";      // "Clear"
inline constexpr char customerSearch[] = "Text4";  // the search box over the list
inline constexpr char customerList[] = "MSC";      // the customers

} // namespace cnorda::AdditionCardControls
