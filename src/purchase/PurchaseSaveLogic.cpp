/*
 * Builds one request from the card, the options and the form facts, and takes it through the
 * checks to the purchase or the return saver. Each early exit hands back an outcome with nothing
 * marked as saved, at most moving the focus to the supplier. The card gets its number and saved
 * flag only after a saver has returned without a refusal, so a failed attempt can be repeated.
 */
#include "PurchaseSaveLogic.h"
#include "PurchaseCard.h"
#include "PurchaseSaver.h"
#include "ReturnSaver.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

namespace cnorda::PurchaseSaveLogic {

namespace {

using Focus = PurchaseSaveOutcome::Focus;

PurchaseSaveRequest requestOf(const LayoutProfile &profile, const PurchaseCard &card, const PurchaseFormFacts &f)
{
    const Options &opts = liveOptions();
    PurchaseSaveRequest r;
    r.layout = profile.layout;
    r.lines = card.lines();
    r.supplierText = f.supplierText;
    r.supplierCaption = f.supplierCaption;
    r.taxStatus = f.taxStatus;
    r.rateFiler = opts.advRateFiler;
    r.rateNonFiler = opts.advRateNonFiler;
    r.avgCostOn = card.avgCostOn;
    // The panel holds display text, so only the number it starts with is taken.
    r.shownBalance = Numbers::leadingNumber(f.shownBalance);
    r.today = Clock::today();
    r.workstation = f.workstation;
    // When editing, the purchase saver writes under this card number again; otherwise it draws the
    // next number and ignores this one.
    r.editing = card.editMode;
    r.cardNo = card.cardNo;
    r.oldCardDate = card.oldCardDate;
    r.oldParty = card.oldParty;
    r.oldDue = card.oldDue;
    r.oldAppAdvt = card.oldAppAdvt;
    r.oldAdvtRate = card.oldAdvtRate;
    r.oldItemList = card.oldItemList;
    // The purchase saver compares a non-empty stamp with the stored card's and refuses a reopened
    // card that has changed since.
    r.stamp = card.stamp;
    return r;
}

// Shows a refusal; true when there was one.
bool refused(const std::optional<PurchaseSaveResult> &r, PurchaseSaveOutcome &out)
{
    if (!r || !r->refusal)
        return false;
    dialogs().message(r->refusal->text, r->refusal->title, r->refusal->icon);
    if (r->supplierRefused)
        out.focus = Focus::Supplier;
    return true;
}

void notSaved(const char *text, const DbError &e)
{
    dialogs().message(QString::fromLatin1(text) + e.message(), QString::fromLatin1(kNotSavedTitle),
                      Dialogs::Icon::Critical);
}

// Takes the request by value because the answer to the credit question is still to be filled in.
PurchaseSaveOutcome saveReturn(const Database &db, const LayoutProfile &profile, PurchaseCard &card,
                               PurchaseSaveRequest r)
{
    PurchaseSaveOutcome out;
    if (!dialogs().question(QString::fromLatin1(kReturnQuestion), QString::fromLatin1(kReturnTitle), false))
        return out;
    try {
        // Must come before supplierOf is dereferenced below: a supplier text that gives no number
        // is refused here. It also catches an empty card, which save() has not yet checked on this
        // path.
        if (refused(PurchaseSaver::refusal(db, r), out))
            return out;
        // Asked before the save, so that no question waits while the
        // database is held for the save.
        const bool account = profile.layout != PurchaseLayout::BatchExpiry && *PurchaseSaver::supplierOf(r.supplierText) != 0;
        // Yes means money received directly, so the answer is negated: No sets adjustInCredit to
        // true. Supplier 0 is not asked.
        if (account)
            r.adjustInCredit = !dialogs().question(QString::fromLatin1(kCreditQuestion),
                                                   QString::fromLatin1(kCreditTitle), false);
        const PurchaseSaveResult result = ReturnSaver::save(db, r);
        if (refused(result, out))
            return out;
        card.cardNo = result.cardNo;
        card.cardSaved = true;
        out.saved = true;
        out.cardCaption = QStringLiteral("Card # : ") + QString::number(result.cardNo);
        if (account)
            out.balancePanel = Numbers::fmt0(result.supplierBalance);
    } catch (const DbError &e) {
        notSaved(kReturnNotSavedText, e);
    }
    return out;
}

} // namespace

PurchaseSaveOutcome save(const Database &db, const LayoutProfile &profile, PurchaseCard &card,
                         const PurchaseFormFacts &facts)
{
    PurchaseSaveOutcome out;
    // The Batch Expiry layout asks only when the card has lines.
    if (!(profile.layout == PurchaseLayout::BatchExpiry && card.isEmpty())
        && !dialogs().question(QString::fromLatin1(kQuestion), QString::fromLatin1(kQuestionTitle), true))
        return out;
    const PurchaseSaveRequest r = requestOf(profile, card, facts);
    // In old data the refusal is certain, so this only shows its message and stops before any
    // saver runs.
    if (Session::oldData()) {
        refused(PurchaseSaver::refusal(db, r), out);
        return out;
    }
    if (card.editMode && !card.cardSaved && facts.returnTicked != card.editReturn) {
        dialogs().message(QString::fromLatin1(kReopenedKindText), QString::fromLatin1(kQuestionTitle),
                          Dialogs::Icon::Critical);
        return out;
    }
    // A return already saved skips this branch and ends at the "Already Saved" message below.
    if (facts.returnTicked && !card.cardSaved)
        return saveReturn(db, profile, card, r);
    if (card.isEmpty()) {
        dialogs().message(QString::fromLatin1(PurchaseSaver::kNoLinesText),
                          QString::fromLatin1(PurchaseSaver::kNoLinesTitle), Dialogs::Icon::Warning);
        return out;
    }
    if (card.cardSaved) {
        dialogs().message(QString::fromLatin1(kAlreadySavedText), QString::fromLatin1(kAlreadySavedTitle),
                          Dialogs::Icon::Critical);
        return out;
    }

    PurchaseSaveResult result;
    try {
        result = PurchaseSaver::save(db, r);
    } catch (const DbError &e) {
        notSaved(kNotSavedText, e);
        return out;
    }
    // The saver repeats its checks inside the write transaction, so a refusal can still come back
    // without an exception.
    if (refused(result, out))
        return out;
    card.cardNo = result.cardNo;
    card.cardSaved = true;
    out.saved = true;
    out.cardCaption = QStringLiteral("Card # : ") + QString::number(result.cardNo);
    out.savedCaption = true;
    out.focus = Focus::Code;
    // Supplier 0 keeps no ledger, so no payment is asked for. A Yes replaces the Code focus set
    // just above.
    if (result.supplier != 0 && dialogs().question(profile.paymentsQuestion, profile.paymentsTitle, false)) {
        out.emptyPayments = true;
        out.focus = Focus::Payments;
    }
    return out;
}

} // namespace cnorda::PurchaseSaveLogic
