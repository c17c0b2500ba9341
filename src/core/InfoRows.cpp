#include "InfoRows.h"
#include "Colours.h"
#include "Schema.h"

namespace cnorda {

namespace {
const QString N; // Null cell
QString s(const char *v) { return QString::fromLatin1(v); }
QString c(qint64 colour) { return QString::number(colour); }
} // namespace

const QList<InfoRow> &shippedInfoRows()
{
    // Colours are the Windows colour numbers (blue in the high byte).
    static const QList<InfoRow> rows = {
        // business name; advance tax off
        {1, s(""), N, s("0")},
        // day key of the day's profit; filer's rate
        {2, s(""), N, s("0.5")},
        // day's profit; dot-matrix port LPT1; non-filer's rate
        {3, s("0"), s("1"), s("1")},
        // login frame off; barcode: print business name
        {4, s("0"), s("1"), N},
        // double entries not allowed; barcode: print product
        {5, s("N"), s("1"), N},
        // day key of the start-of-day jobs; barcode: print sale price
        {6, s(""), s("1"), N},
        // sale point name as heading; barcode target full page large
        {7, s("1"), s("1"), N},
        // daily profit hidden; barcode thermal columns
        {8, s("0"), s("1"), N},
        // negative stock sale refused; barcode business name text
        {9, s("0"), s(""), N},
        // dot-matrix font size; barcode product line = item code
        {10, s("10"), s("1"), N},
        // invoice background colour; barcode shows the sale price
        {11, c(Colour::InvoiceBackground), s("0"), N},
        // tracking sale off; user code
        {12, s("0"), s("0"), N},
        // login background picture; schema version
        {13, s(""), QString::number(Schema::kCurrentVersion), N},
        // owner; average costing; SMS blocked
        {14, s(""), s("1"), s("0")},
        // address; SMS user name
        {15, s(""), N, s("0")},
        // contact number; SMS password
        {16, s(""), N, s("0")},
        // last new-month check; SMS gateway address
        {17, s(""), N, s("0")},
        // invoice grid colours; SMS provider settings
        {18, c(Colour::InvoiceGridBackground), N, s("0")},
        {19, c(Colour::InvoiceGridText), N, s("0")},
        {20, c(Colour::InvoiceGridLine), N, s("0")},
        // purchase entry colours; SMS provider URL
        {21, c(Colour::ScreenBackground), N, s("0")},
        {22, c(Colour::ScreenGridBackground), N, N},
        {23, c(Colour::ScreenGridText), N, N},
        {24, c(Colour::ScreenGridLine), N, N},
        // invoice view colours
        {25, c(Colour::ScreenBackground), N, N},
        {26, c(Colour::ScreenGridBackground), N, N},
        {27, c(Colour::ScreenGridText), N, N},
        {28, c(Colour::ScreenGridLine), N, N},
        // card viewer colours
        {29, c(Colour::ScreenBackground), N, N},
        {30, c(Colour::ScreenGridBackground), N, N},
        {31, c(Colour::ScreenGridText), N, N},
        {32, c(Colour::ScreenGridLine), N, N},
        // dot-matrix line height (twips)
        {35, s("200"), N, N},
        // dot-matrix invoice style
        {37, s("5"), N, N},
        // "Stock Addition" lock off
        {38, s("0"), N, N},
        // blank lines after a dot-matrix invoice
        {39, s("0"), N, N},
        // no warranty printed
        {41, s("0"), N, N},
        // warranty 1 texts
        {43, s(""), N, N},
        {44, s(""), N, N},
        {45, s(""), N, N},
        {47, s(""), N, N},
        // previous balance printed; discount in amount not printed
        {49, s("1"), N, N},
        {50, s("0"), N, N},
        // laser style 1; thermal style 3
        {51, s("1"), s("3"), N},
        // laser printer
        {52, N, s("1"), N},
        // detailed purchase layout
        {56, s("0"), N, N},
        // administrator password: not set
        {57, s(""), N, N},
        // bonus allowed; data check and backup at first start
        {58, s("1"), N, N},
        {59, s("1"), N, N},
        // section locks, all off
        {61, s("0"), N, N},
        {62, s("0"), N, N},
        {63, s("0"), N, N},
        {64, s("0"), N, N},
        {65, s("0"), N, N},
        {66, s("0"), N, N},
        {67, s("0"), N, N},
        {68, s("0"), N, N},
        {69, s("0"), N, N},
        {70, s("0"), N, N},
        {71, s("0"), N, N},
        // reverse feed lines; bold print off
        {72, s("0"), N, N},
        {73, s("0"), N, N},
        // item names all capital
        {75, s("3"), N, N},
        // account invoices on credit
        {77, s("1"), N, N},
        // show invoices before printing
        {79, s("1"), N, N},
        // backup folder not set
        {81, N, N, N},
        // warranty 1 note; warranty 2 texts
        {82, s(""), N, N},
        {83, s(""), N, N},
        {84, s(""), N, N},
        {85, s(""), N, N},
        {86, s(""), N, N},
        {87, s(""), N, N},
    };
    return rows;
}

} // namespace cnorda
