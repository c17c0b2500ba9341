#include "InvoiceLine.h"

#include "core/Numbers.h"

namespace cnorda::LineMath {

using Numbers::roundHalfAway;

double profit(double q, double b, double p, double d, double cost)
{
    return p * q * (1.0 - d / 100.0) - cost * (q + b);
}

LineFigures figures(double q, double b, double p, double d, double s, double cost, double rate)
{
    LineFigures f;
    // Sales tax is charged on the sold quantity only; the profit leaves the
    // tax out and carries the cost of the free units; the advance tax is
    // taken on the gross before discount, sales tax included.
    f.net = roundHalfAway(p * q * (1.0 - d / 100.0) + s * q, 2);
    const double gross = p * q + s * q;
    f.gross = roundHalfAway(gross, 2);
    f.advTax = roundHalfAway(gross * rate / 100.0, 2);
    f.profit = roundHalfAway(profit(q, b, p, d, cost), 2);
    return f;
}

double advTaxRate(bool itemAdvt, bool customerFiler, const AdvTaxTerms &terms)
{
    if (!itemAdvt)
        return 0;
    // An edited invoice keeps the terms it was saved under.
    if (terms.editing)
        return terms.loadedApplied ? terms.loadedRate : 0;
    if (!terms.advTaxOn)
        return 0;
    return customerFiler ? terms.rateFiler : terms.rateNonFiler;
}

} // namespace cnorda::LineMath
