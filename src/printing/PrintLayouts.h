#pragma once

#include "AskingScreen.h"
#include "InvoiceToPrint.h"

#include <QString>
#include <functional>

namespace cnorda {

class Database;

// The page and thermal invoice layouts, and the remote print queue, that
// the invoice print hands an invoice to. Each is registered by the work
// that builds it; until then the print says that it is not available.
namespace PrintLayouts {

enum class Routine {
    Monogram,       // "4- Batch Expiry with Monogram"
    BatchExpiry,    // "3- Batch Expiry Distribution"
    Page,           // "6- Personal", "7- Half Paper" and every unsaved laser print
    Memo,           // "5- Official Memo"
    CompanyGroups,  // "2- Company wise item groups"
    Thermal1,       // "1  Thermal Print 1"
    ThermalReport,  // "2 Thermal Print 2", "3 Thermal Print 3"
    Short,          // "8- Full Page Short"
    General,        // "1- General Simple Style"
    UnsavedThermal, // an unsaved invoice on the thermal printer
};

// The common arguments of the page layouts (the nine of the family
// layouts, the six of the company-group layout) with the values of the
// screen that asks.
struct Call
{
    Routine routine = Routine::General;
    QString report;          // the stored layout where one routine serves several
    qint64 docNo = 0;        // invoice number (negative: return invoice) or card number
    bool fromSaved = false;  // false: the unsaved card of the asking screen
    // Who asks: 0 (or 1) the invoice window, 2 the invoice view, 3 a
    // purchase entry screen, 4 a card viewer; above 2 the document is a
    // purchase card or return. The company-group layout takes 1 for the view.
    int source = 0;
    bool showBalance = false;
    double prevBalance = 0;
    double docTotal = 0;     // what the document adds to the balance (a return: its total off, or 0 when paid back in cash)
    double received = 0;
    bool fromShortForm = false;
    bool isReturn = false;   // return invoice, or purchase return
    bool printTwice = false; // company groups: two copies when printing directly
    qint64 customerCode = 0;
    AskingScreen asker;
    // The invoice as the window shows it: an unsaved invoice prints its
    // own lines, never another window's autosave rows.
    InvoiceToPrint invoice;
};

using LayoutRoutine = std::function<void(const Database &db, const Call &call)>;
using QueueRoutine = std::function<void(const Database &db, const InvoiceToPrint &invoice)>;

void setLayout(Routine routine, LayoutRoutine fn);
bool hasLayout(Routine routine);
// Runs the routine; false when none is registered.
bool run(const Database &db, const Call &call);

// The queue hand-off of "Print To Remote ".
void setQueue(QueueRoutine fn);
bool hasQueue();
bool queue(const Database &db, const InvoiceToPrint &invoice);

// Forgets every registration (tests).
void clear();

} // namespace PrintLayouts
} // namespace cnorda
