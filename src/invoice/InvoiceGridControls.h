#pragma once

#include <QString>

// The object names of the line boxes of the invoice row grid (InvoiceRowGrid),
// shown by the sale invoice entry and the invoice view alike. Each box is
// named after its column and its row: boxName(code, 0) is "Text1_0", the code
// box of the top row. The grid names its boxes from here and the tests find
// them by the same names.
namespace cnorda::InvoiceGridControls {

inline constexpr char frame[] = "Frm";     // the frame behind the rows
inline constexpr char code[] = "Text1";    // "CODE"
inline constexpr char name[] = "Text2";    // "ITEM  DESCRIPTION"
inline constexpr char batch[] = "Txt13";   // "BATCH"
inline constexpr char price[] = "Text5";   // "SALE PRICE"
inline constexpr char qty[] = "Text3";     // "QTY"
inline constexpr char bonus[] = "Text4";   // "BON"
inline constexpr char disc[] = "Text7";    // "DICS%"
inline constexpr char advTax[] = "Txt14";  // "ADV.TAX"
inline constexpr char total[] = "Text6";   // "ITEM TOTAL"

// The box of a column in a row, row 0 at the top.
inline QString boxName(const char *column, int row)
{
    return QString::fromLatin1(column) + QLatin1Char('_') + QString::number(row);
}

} // namespace cnorda::InvoiceGridControls
