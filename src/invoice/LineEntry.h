#pragma once

#include "InvoiceModel.h"
#include "ItemLookup.h"

#include "core/Options.h"

#include <optional>

namespace cnorda {

class Database;

// The boxes of the cursor's row as typed.
struct TypedRow
{
    QString code, name, batch, price, qty, bonus, stax, disc;
};

// The checks and the commit of one invoice line, from the typed boxes to the
// line array. Messages and questions go through dialogs(); the screen only
// carries out the outcome (focus, selection, colours, redraw).
namespace LineEntry {

// Where the focus goes after a key was handled.
enum class Focus { Stay, Code, Quantity, Bonus, Discount, NextRow };

struct Outcome
{
    bool accepted = false;
    Focus focus = Focus::Stay;
    bool clearBox = false;   // the box that had Enter is emptied
    bool select = false;     // the target box's text is selected
    bool yellowQty = false;  // accepted quantity box: light yellow
    bool yellowBonus = false;
};

struct Context
{
    Options options;
    bool returnInvoice = false;
    QDate today;
    // Stock given back by lines deleted from an opened invoice, in hand for
    // the checks although not written yet.
    FreedStock freed;
};

// The double-entry refusal of a lookup: with "Allow double Entries in
// Invoice" ticked, no Esc pass, lines present and a code other than the
// row's own, a committed line with the same code gives "Item Name <name>
// code : <code> already entered. Make changes to that one" (titled "Double
// Entry"); true when refused (the message was shown). The pick grid compares
// codes ignoring case.
bool refuseDoubleEntry(const InvoiceModel &model, const QString &code, bool allowDoubleOption, bool ignoreCase);

// Enter in the quantity box.
Outcome quantityEnter(const Database &db, const TypedRow &row, const Context &ctx);
// Enter in the bonus box (only while bonus is allowed).
Outcome bonusEnter(const Database &db, const TypedRow &row, const Context &ctx);

// Enter in the discount box: every check, then the line at the cursor's row
// is written and the cursor moves one row down.
struct Commit
{
    Outcome outcome;
    bool loadUnsavedOff = false;        // the autosave restore button goes off
    std::optional<ItemFacts> shownItem; // the name box and item panels follow it
    bool markedNotSaved = false;        // status "Not Saved"
    InvoiceModel::Move move = InvoiceModel::Move::None;
    InvoiceLine line;
};
// costPanel is the cost the panel shows at the moment of Enter.
Commit commit(const Database &db, InvoiceModel &model, const TypedRow &row, double costPanel, const Context &ctx);

// F2 on a saved invoice: its stored lines change only by opening it by
// number and saving it again, so the frame does not open and the message
// says so. True when refused.
bool refuseQuantityChange(const InvoiceModel &model);
inline constexpr const char *kSavedQuantityText =
    "Can not change the quantity of a saved invoice. Open the invoice by its number to make changes.";
inline constexpr const char *kSavedQuantityTitle = "No Changes";

// The "Quantity Changes" frame: Enter with a new quantity for line index.
// False when refused (the user chose not to sell beyond the stock).
bool changeQuantity(const Database &db, InvoiceModel &model, int index, double qty, const Context &ctx);

// The first committed line with this code, ignoring case; -1 when none.
// A change of customer on a new invoice: every line's advance tax taken
// again at the percent its item now gets for the customer shown (the
// model's filer flag), so the header and the lines agree. An opened
// invoice keeps the terms it was saved under and is left as it is.
void rerateAdvanceTax(const Database &db, InvoiceModel &model);

int findLine(const InvoiceModel &model, const QString &code);

} // namespace LineEntry
} // namespace cnorda
