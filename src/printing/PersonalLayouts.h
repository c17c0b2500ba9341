#pragma once

#include "platform/report/ReportLayout.h"

#include <QColor>

namespace cnorda {

// The personal and half-page invoice layouts, declared as data: white
// heading and column captions on a grey and a dark band. Each call gives a
// fresh copy at its design texts. Their detail boxes bind to the rows by
// position; the footer sums read the columns Net, AdvTx, NetAdv and (the
// personal layout) DiscVal.
namespace PersonalLayouts {

// rptPersonal2: an A4 invoice with a discount-value column and a
// "Checked By" line; also every unsaved invoice on a page printer.
ReportLayout rptPersonal2();
// rptInvHalfP: the same on half a sheet (5.5 x 8 inches), with advance-tax
// and grand-total rows in place of the discount-value column.
ReportLayout rptInvHalfP();

inline const QColor kGreyBand = QColor(128, 128, 128);
inline const QColor kDarkBand = QColor(48, 48, 48);

} // namespace PersonalLayouts
} // namespace cnorda
