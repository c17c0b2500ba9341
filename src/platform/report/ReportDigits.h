#pragma once

#include <QString>

namespace cnorda::ReportFormat {

// The value rounded as roundHalfAway does, written with exactly that many
// decimals and no separators ("1234.50", "-3"; never "-0.00"): the digits
// of the rounded decimal itself, so a 15-digit amount keeps its cents
// (the nearest binary value of 123456789012345.40 would print .41).
QString fixed(double value, int decimals);

} // namespace cnorda::ReportFormat
