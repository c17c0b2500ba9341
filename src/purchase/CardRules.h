#pragma once

#include "PurchaseLayout.h"

#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace cnorda {

class GridWindow;
class PurchaseCard;

// A refusal as the screen shows it.
struct Refusal
{
    QString text, title;
    Dialogs::Icon icon = Dialogs::Icon::Information;
};

// A Yes/No question of the screen.
struct Question
{
    QString text, title;
    bool defaultYes = true;
};

// The checks the purchase entry screen runs before its keys and buttons
// act, on the card alone. Each gives the refusal to show, or nothing when
// the key may act.
namespace CardRules {

// Home in a code cell or the card-number box: a saved card goes on to the
// payments box; else "Fisrt save the Stock Card, please", or, with no line
// at all, "There is no stock item in the list".
std::optional<Refusal> home(const PurchaseCard &card);
// End in a code cell: to the card-number box, unless unsaved lines are on
// the screen (the Short layout refuses while any line is there).
std::optional<Refusal> endInCode(const LayoutProfile &profile, const PurchaseCard &card);
// End in the supplier box: refused while the card has lines, saved or not.
std::optional<Refusal> endInSupplier(const PurchaseCard &card);
// End in the payments box: the Short layout refuses while the card has lines.
std::optional<Refusal> endInPayments(const LayoutProfile &profile, const PurchaseCard &card);
// F9: no deletion on a saved card or on the entry row.
std::optional<Refusal> deleteLine(const PurchaseCard &card, const GridWindow &window);
// Enter in the card-number box: no reopening while lines are on the screen.
std::optional<Refusal> reopen(const PurchaseCard &card);
// The payments box: only once, after the card is saved.
std::optional<Refusal> payment(const PurchaseCard &card);
// "Sale Inv": only a saved card, once.
std::optional<Refusal> saleInvoice(const PurchaseCard &card);

// A new card (F12, "Clear", the restore's first step) and Close ask first
// while unsaved lines are on the screen; Yes drops them and is the default.
std::optional<Question> refresh(const PurchaseCard &card);
std::optional<Question> close(const PurchaseCard &card);
// F4 and F5 in a code cell.
Question saveAndPrint();
Question save();

// True when a click on "Return Stock" forecasts the number again (Detailed
// and Short, and never on a reopened card).
bool returnClickForecasts(const LayoutProfile &profile, const PurchaseCard &card);

} // namespace CardRules
} // namespace cnorda
