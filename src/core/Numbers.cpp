#include "Numbers.h"

#include "platform/report/ReportFormat.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

namespace cnorda::Numbers {

double roundHalfAway(double value, int decimals)
{
    // One rule for the whole program: the report formats round the same way.
    return ReportFormat::roundHalfAway(value, decimals);
}

double roundHalfEven(double value)
{
    const double r = std::nearbyint(value); // the default mode rounds halves to even
    return r + 0.0;
}

QString fixed(double value, int decimals)
{
    return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

QString fmt2(double value) { return fixed(value, 2); }
QString fmt0(double value) { return fixed(value, 0); }

double toDouble(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0.0;
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    return ok ? d : 0.0;
}

int toInt(const QVariant &value)
{
    return int(std::lround(toDouble(value)));
}

} // namespace cnorda::Numbers
