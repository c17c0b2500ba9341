/*
 * Turns the state of the purchase card into the message or question the screen shows before it
 * acts. The functions only read the card, the layout profile and the grid cursor, so asking twice
 * changes nothing. An empty result lets the action go on. Where two refusals could apply, the
 * order of the tests decides which text appears.
 */
#include "CardRules.h"
#include "GridWindow.h"
#include "PurchaseCard.h"

namespace cnorda::CardRules {

namespace {
Refusal refusal(const char *text, const char *title, Dialogs::Icon icon = Dialogs::Icon::Information)
{
    return {QString::fromLatin1(text), QString::fromLatin1(title), icon};
}
} // namespace

// The saved flag is tested before the line count, so a saved card passes whatever lines it holds.
// Only an unsaved card reaches the two messages.
std::optional<Refusal> home(const PurchaseCard &card)
{
    if (card.cardSaved)
        return std::nullopt;
    if (card.isEmpty())
        return refusal("There is no stock item in the list", "No stock to add", Dialogs::Icon::Warning);
    return refusal("Fisrt save the Stock Card, please", "Stock NOT saved!");
}

std::optional<Refusal> endInCode(const LayoutProfile &profile, const PurchaseCard &card)
{
    // With three saved lines, a profile with endRefusesSavedCard set refuses, while one without it
    // lets the key through. An empty card passes under both.
    const bool refused = profile.endRefusesSavedCard ? !card.isEmpty() : (!card.cardSaved && !card.isEmpty());
    if (!refused)
        return std::nullopt;
    return Refusal{profile.endRefusalText, profile.endRefusalTitle, Dialogs::Icon::Information};
}

std::optional<Refusal> endInSupplier(const PurchaseCard &card)
{
    if (card.isEmpty())
        return std::nullopt;
    return refusal("Save or refresh the stock please", "Not Saved");
}

std::optional<Refusal> endInPayments(const LayoutProfile &profile, const PurchaseCard &card)
{
    if (profile.layout != PurchaseLayout::Short || card.isEmpty())
        return std::nullopt;
    return refusal("Save or refresh the stock please", "Not Saved");
}

std::optional<Refusal> deleteLine(const PurchaseCard &card, const GridWindow &window)
{
    // This test comes first, so on a saved card with the cursor on the entry row the "No Changes"
    // text is shown.
    if (card.cardSaved)
        return refusal("Cant not make changes to a saved Stock", "No Changes", Dialogs::Icon::Critical);
    if (window.onEntryRow())
        return refusal("Sorry ! Can't delete an empty row !", "Empty Row", Dialogs::Icon::Critical);
    return std::nullopt;
}

std::optional<Refusal> reopen(const PurchaseCard &card)
{
    if (card.isEmpty())
        return std::nullopt;
    return refusal("Refresh or Save ( If Not saved ) the stock please", "Refresh");
}

std::optional<Refusal> payment(const PurchaseCard &card)
{
    if (!card.cardSaved)
        return refusal("First Save the card Please", "NOT Saved !", Dialogs::Icon::Warning);
    // Reached only for a saved card, so an unsaved one is told to save first even if paySaved is
    // set.
    if (card.paySaved)
        return refusal("The amount is alreadey saved for this Card", "Already Saved", Dialogs::Icon::Warning);
    return std::nullopt;
}

std::optional<Refusal> saleInvoice(const PurchaseCard &card)
{
    if (!card.cardSaved)
        return refusal("save the card first and then try to sale", "Not Saved");
    if (card.sentToSale)
        return refusal("The Card is saled already. Can not sale again", "Saled");
    return std::nullopt;
}

std::optional<Question> refresh(const PurchaseCard &card)
{
    // Nothing to lose means no question, and the caller can clear the card at once.
    if (card.cardSaved || card.isEmpty())
        return std::nullopt;
    return Question{QStringLiteral("This List is NOT saved!. Do You want to Refresh?"), QStringLiteral("NOT Saved!"),
                    true};
}

std::optional<Question> close(const PurchaseCard &card)
{
    if (card.cardSaved || card.isEmpty())
        return std::nullopt;
    return Question{QStringLiteral("The list is not saved. Do you want to exit?"), QStringLiteral("NOT Saved"), true};
}

Question saveAndPrint()
{
    return {QStringLiteral("Do you want to save and print these records?"), QStringLiteral("Save,Print"), true};
}

Question save()
{
    return {QStringLiteral("Do you want to save these records?"), QStringLiteral("Save"), true};
}

bool returnClickForecasts(const LayoutProfile &profile, const PurchaseCard &card)
{
    // On a reopened card the number already belongs to stored rows, so a click must not replace
    // it.
    return profile.returnMovesForecast && !card.editMode;
}

} // namespace cnorda::CardRules
