#include "PurchaseActions.h"
#include "PurchaseEntry.h"
#include "PurchaseLineFlow.h"
#include "PurchaseSaveFlow.h"

#include "platform/Dialogs.h"

namespace cnorda {

QString PurchaseActions::notAvailableText(const QString &function)
{
    return function + QStringLiteral(" is not available yet.");
}

void PurchaseActions::notAvailable(const QString &function)
{
    dialogs().message(notAvailableText(function), QString::fromLatin1(kNotAvailableTitle),
                      Dialogs::Icon::Information);
}

void PurchaseActions::cellEnter(PurchaseEntry &screen, Cell cell) { screen.lines().cellEnter(cell); }
void PurchaseActions::deleteLine(PurchaseEntry &screen) { screen.lines().deleteLine(); }
void PurchaseActions::save(PurchaseEntry &screen) { PurchaseSaveFlow::save(screen); }
void PurchaseActions::reopen(PurchaseEntry &, const QString &) { notAvailable(QStringLiteral("Reopening a saved card")); }
void PurchaseActions::restore(PurchaseEntry &) { notAvailable(QStringLiteral("Restoring the last unsaved card")); }
void PurchaseActions::autosave(PurchaseEntry &) {}
void PurchaseActions::payment(PurchaseEntry &) { notAvailable(QStringLiteral("The supplier payment")); }
void PurchaseActions::ledgerReport(PurchaseEntry &, const QString &)
{
    notAvailable(QStringLiteral("The supplier ledger report"));
}
void PurchaseActions::saleInvoice(PurchaseEntry &) { notAvailable(QStringLiteral("Sale Inv")); }

} // namespace cnorda
