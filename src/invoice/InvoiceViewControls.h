#pragma once

// The object names of the controls of the "Invoice Details" view
// (InvoiceViewScreen) that its tests look up: the screen sets them from here
// and the tests find the controls by them. The line boxes are in
// InvoiceGridControls.h.
namespace cnorda::InvoiceViewControls {

inline constexpr char mainPanel[] = "frmMn";     // the panel behind the header and the rows
inline constexpr char number[] = "Text10";       // the invoice number typed
inline constexpr char accNo[] = "Text8";         // the customer's account
inline constexpr char name[] = "Label4_0";       // the customer's name
inline constexpr char salesman[] = "Label9";     // the salesman, number and name
inline constexpr char invNo[] = "Label16";       // the number of the invoice shown
inline constexpr char showReturns[] = "Check1";  // "Show Return Invoice"
inline constexpr char count[] = "Label13";       // the number of lines
inline constexpr char total[] = "Label12";       // "TOTAL:"
inline constexpr char received[] = "Label11";    // "Received:"
inline constexpr char legend[] = "Lb2_%1";       // key legend caption n (QString::arg): 0 "Invoice", 1 "Return", ...
inline constexpr char print[] = "Command5";      // "&Print Invoice"
inline constexpr char edit[] = "Command4";       // "Edit Invoice"
inline constexpr char toExcel[] = "Command3";    // "To Excell"
inline constexpr char printFrame[] = "Frame1";   // "Continuous Printing  From Inv #"
inline constexpr char from[] = "Text9";          // the first invoice to print
inline constexpr char to[] = "Text11";           // the last invoice to print
inline constexpr char report[] = "Command1";     // "Report"
inline constexpr char progress[] = "PG";         // the progress of continuous printing

} // namespace cnorda::InvoiceViewControls
