/*
 * Carries out the entry screen's commands, reading from and writing back to the screen it is
 * handed. Line entry, the save, reopening and the restore go straight on to their flows. The
 * autosave, the payment and the hand-over to the sale invoice catch DbError here and show it as a
 * message. Their success marks on the card or on this object are set after the database work has
 * returned, so a failure leaves them as they were.
 */
#include "PurchaseActions.h"
#include "PurchaseEntry.h"
#include "PurchaseEntryControls.h"
#include "PurchaseLineFlow.h"
#include "PurchaseLoadFlow.h"
#include "PurchaseSaveFlow.h"
#include "PurchaseSaver.h"
#include "SaleHandOver.h"
#include "SupplierPayment.h"

#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Numbers.h"
#include "accounts/LedgerPrints.h"
#include "core/StockText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

void PurchaseActions::cellEnter(PurchaseEntry &screen, Cell cell) { screen.lines().cellEnter(cell); }
void PurchaseActions::deleteLine(PurchaseEntry &screen) { screen.lines().deleteLine(); }
void PurchaseActions::save(PurchaseEntry &screen) { PurchaseSaveFlow::save(screen); }

void PurchaseActions::reopen(PurchaseEntry &screen, const QString &number, bool isReturn)
{
    PurchaseLoadFlow::reopen(screen, number, isReturn);
}

void PurchaseActions::restore(PurchaseEntry &screen) { PurchaseLoadFlow::restore(screen); }

void PurchaseActions::autosave(PurchaseEntry &screen)
{
    // The program's own whole-file work runs beside the screens: the card
    // is written at the next tick, rather than waiting for its lock here.
    if (m_ticking || BackgroundWork::runningOn(screen.db().fileName()))
        return;
    // Raised before the write and lowered after the message has been closed, so a timer tick that
    // arrives while the message is open returns at the top.
    m_ticking = true;
    try {
        // A tick that returns false leaves m_tickFailed alone: having written nothing, it does not
        // show that the failure is over.
        if (PurchaseLoadFlow::autosave(screen))
            m_tickFailed = false;
    } catch (const DbError &e) {
        if (!m_tickFailed) {
            m_tickFailed = true;
            dialogs().message(QString::fromLatin1(kAutosaveFailedText) + e.message(),
                              QString::fromLatin1(kAutosaveFailedTitle), Dialogs::Icon::Critical);
        }
    }
    m_ticking = false;
}

void PurchaseActions::payment(PurchaseEntry &screen)
{
    PurchaseCard &card = screen.card();
    const PurchaseLayout layout = screen.profile().layout;
    // Everything the payment needs is copied out of the card and the boxes first, so
    // SupplierPayment works on plain values and not on widgets.
    PaymentRequest q;
    q.layout = layout;
    q.cardNo = card.cardNo;
    q.editMode = card.editMode;
    q.isReturn = screen.returnBox()->isChecked();
    q.oldParty = card.oldParty;
    q.supplierText = screen.supplierBox()->text();
    q.supplierCaption = screen.supplierLabel()->text();
    q.amountText = screen.paymentsBox()->text();
    // The balance comes from the text of status panel 7, so that panel has to hold the supplier's
    // balance before a payment is made.
    q.shownBalance = Numbers::leadingNumber(screen.panel(7));
    q.grandTotal = Numbers::leadingNumber(screen.grandTotalLabel()->text());
    q.itemsTotal = card.itemsTotal();
    q.advTaxTotal = card.advTaxTotal();
    q.today = Clock::today();
    PaymentResult r;
    try {
        r = SupplierPayment::pay(screen.db(), q);
    } catch (const DbError &e) {
        dialogs().message(QString::fromLatin1(SupplierPayment::kNotSavedText) + e.message(),
                          QString::fromLatin1(SupplierPayment::kNotSavedTitle), Dialogs::Icon::Critical);
        return;
    }
    // A refusal returns before the card or a label is touched, so paySaved stays as it was and the
    // amount remains in the box.
    if (r.refusal) {
        dialogs().message(r.refusal->text, r.refusal->title, r.refusal->icon);
        if (r.focusSupplier)
            screen.focusBox(screen.supplierBox());
        return;
    }
    const QString balance = Numbers::fmt0(r.balance);
    // Without a supplier, panel 7 keeps its earlier text and the focus stays where it is, but the
    // steps after this block still run.
    if (r.supplierFound) {
        screen.setPanel(7, balance);
        if (layout == PurchaseLayout::Detailed)
            screen.setPanel(6, QStringLiteral("New Balance:"));
        else if (layout == PurchaseLayout::BatchExpiry)
            if (QLabel *l = screen.findChild<QLabel *>(QLatin1String(PurchaseEntryControls::netBalanceCaption)))
                l->setText(QStringLiteral("New Balance:"));
        screen.focusCursor(Cell::Code);
    }
    card.paySaved = true;
    // The typed amount gives way to a caption. PurchaseEntry::homeKey clears such non-numeric text
    // when the box is entered again.
    screen.paymentsBox()->setText(layout == PurchaseLayout::Short ? QStringLiteral("Home")
                                                                  : QStringLiteral("Payments"));
    // Read back from panel 7, so the label shows the new balance when the supplier was found and
    // the panel's earlier figure otherwise.
    screen.netBalanceLabel()->setText(StockText::plain(Numbers::leadingNumber(screen.panel(7))));
}

void PurchaseActions::ledgerReport(PurchaseEntry &screen, const QString &supplier)
{
    // Only a whole number names a supplier; nothing typed reaches a statement.
    const std::optional<qint64> accNo = PurchaseSaver::supplierOf(supplier);
    if (!accNo)
        return;
    const Database &db = screen.db();
    LedgerPrints::show([&] {
        return LedgerPrints::supplierLedger(db, *accNo, LedgerPrints::supplierHeading(db, *accNo));
    });
}

void PurchaseActions::saleInvoice(PurchaseEntry &screen)
{
    try {
        SaleHandOver::append(screen.db(), Workstation::tag(), screen.card().lines());
    } catch (const DbError &e) {
        dialogs().message(QString::fromLatin1(SaleHandOver::kFailedText) + e.message(),
                          QString::fromLatin1(SaleHandOver::kFailedTitle), Dialogs::Icon::Critical);
        return;
    }
    // Reached when the append did not throw; after a failure the lines still count as not sent.
    screen.card().sentToSale = true;
}

} // namespace cnorda
