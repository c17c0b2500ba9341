#pragma once

#include "platform/report/ReportLayout.h"

#include <QStringList>

namespace cnorda {

// The five label layouts. Only the detail band holds controls: per column
// of labels a name label (LbName, or LbName1 to LbName4), a bar field and a
// caption field one under the other at the same left edge. The bar and
// caption fields are the text boxes Text1, Text2 (column 1), Text3, Text4
// (column 2) and so on, bar before caption, in that order in the band.
namespace LabelLayouts {

ReportLayout thermalOne();   // rptBCThermal: thermal printer, one label a row
ReportLayout thermalTwo();   // rptTBC2: thermal printer, two a row
ReportLayout thermalThree(); // rptTBC3: thermal printer, three a row
ReportLayout pageLarge();    // rptBC: full page, large fonts, three a row
ReportLayout pageSmall();    // rptBarcode: full page, small fonts, four a row

// The name labels of a layout, in column order.
QStringList nameLabels(const ReportLayout &layout);

} // namespace LabelLayouts
} // namespace cnorda
