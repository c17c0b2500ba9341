#pragma once

#include "core/Numbers.h"

#include <QDate>
#include <QString>

namespace cnorda {

// One committed line of a sale invoice, as the invoice window keeps it in
// memory until the save. Amounts that the window shows as "0.00" (net,
// profit, advance tax) are kept rounded to cents, so the totals are the sums
// of what the user sees.
struct InvoiceLine
{
    QString code;
    QString name;      // as stored in the item table
    double qty = 0;
    double bonus = 0;  // free quantity
    double price = 0;  // sale price per unit
    double net = 0;
    double disc = 0;   // percent
    double profit = 0;
    double stax = 0;   // sales tax per unit
    double retail = 0;
    QString batch;     // or the warranty text
    QDate expiry;
    double advTax = 0;
    double advRate = 0; // the percent the advance tax was charged at

    bool isEmpty() const { return code.isEmpty(); }
};

// The figures of one line from what was typed; c is the item's average cost
// as the cost panel shows it (two decimals), rate the advance-tax percent.
struct LineFigures
{
    double net = 0;    // p x q x (1 - d/100) + s x q
    double gross = 0;  // p x q + s x q
    double advTax = 0; // gross x rate / 100
    double profit = 0; // p x q x (1 - d/100) - c x (q + b)
};

// Terms that decide the advance-tax percent of a line.
struct AdvTaxTerms
{
    bool editing = false;        // a saved invoice was loaded for editing
    bool loadedApplied = false;  // ... and it had advance tax applied
    double loadedRate = 0;       // ... at this percent
    bool advTaxOn = false;
    double rateFiler = 0;
    double rateNonFiler = 0;
};

namespace LineMath {

// Every figure rounded to cents (halves away from zero), as they are kept.
LineFigures figures(double q, double b, double p, double d, double s, double cost, double rate);
// Profit alone, unrounded: the loss question looks at its sign.
double profit(double q, double b, double p, double d, double cost);
// The advance-tax percent of a line of an item with or without the
// advance-tax flag, for a filer or non-filer customer.
double advTaxRate(bool itemAdvt, bool customerFiler, const AdvTaxTerms &terms);

// A stored number written without forced decimals ("25.5", "100", "0").
using Numbers::plain;

} // namespace LineMath
} // namespace cnorda
