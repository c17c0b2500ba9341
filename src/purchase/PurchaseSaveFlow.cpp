/*
 * Copies the screen's widget state into plain facts, hands them with the card to the save logic,
 * then applies the outcome to the same widgets. An unset field leaves its widget as it is, so a
 * declined or refused save changes no caption here.
 */
#include "PurchaseSaveFlow.h"
#include "PurchaseEntry.h"
#include "PurchaseSaveLogic.h"

#include "platform/Workstation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace cnorda::PurchaseSaveFlow {

void save(PurchaseEntry &screen)
{
    PurchaseFormFacts f;
    f.supplierText = screen.supplierBox()->text();
    f.supplierCaption = screen.supplierLabel()->text();
    f.shownBalance = screen.panel(7);
    f.taxStatus = screen.taxStatus();
    f.returnTicked = screen.returnBox()->isChecked();
    f.workstation = Workstation::tag();
    const PurchaseSaveOutcome out = PurchaseSaveLogic::save(screen.db(), screen.profile(), screen.card(), f);

    if (out.cardCaption)
        screen.cardNoLabel()->setText(*out.cardCaption);
    if (out.savedCaption)
        screen.setSavedCaption();
    if (out.balancePanel)
        screen.setPanel(7, *out.balancePanel);
    if (out.emptyPayments)
        screen.paymentsBox()->clear();
    using Focus = PurchaseSaveOutcome::Focus;
    // Focus moves last, once the payments box has been emptied. Stay leaves the cursor where the
    // user had it.
    switch (out.focus) {
    case Focus::Stay: break;
    case Focus::Supplier: screen.focusBox(screen.supplierBox()); break;
    case Focus::Code: screen.focusCursor(Cell::Code); break;
    case Focus::Payments: screen.focusBox(screen.paymentsBox(), false); break;
    }
}

} // namespace cnorda::PurchaseSaveFlow
