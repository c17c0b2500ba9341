#include "PurchaseLoadFlow.h"
#include "AutosaveStore.h"
#include "CardReopening.h"
#include "PurchaseEntry.h"
#include "PurchaseRowGrid.h"

#include "core/Numbers.h"
#include "ui/CardAction.h"
#include "core/StockText.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace cnorda::PurchaseLoadFlow {

namespace {

// Puts the lines into the emptied card, the cursor on the entry row below
// them (the last eleven lines above it when there are more), and shows the
// totals and the line count.
void showLines(PurchaseEntry &screen, const QList<QStringList> &lines, bool focus)
{
    PurchaseCard &card = screen.card();
    for (int i = 0; i < lines.size(); ++i)
        card.storeLine(i, lines.at(i));
    card.recomputeTotals();
    const int n = card.itemCount();
    screen.window().place(n, qMin(n, GridWindow::kLastVisible));
    screen.redrawRows();
    screen.window().applyFullRule();
    if (focus)
        screen.focusCursor(Cell::Code);
    screen.totalLabel()->setText(Numbers::fmt2(card.itemsTotal()));
    screen.advTaxLabel()->setText(Numbers::fmt2(card.advTaxTotal()));
    screen.grandTotalLabel()->setText(Numbers::fmt2(card.grandTotal()));
    screen.itemCountLabel()->setText(QString::number(n));
}

} // namespace

void reopen(PurchaseEntry &screen, const QString &number, bool isReturn)
{
    ReopenResult result;
    if (!CardAction::run([&] { result = CardReopening::load(screen.db(), screen.profile().layout, number, isReturn); }))
        return;
    if (result.refusal) {
        dialogs().message(result.refusal->text, result.refusal->title, result.refusal->icon);
        return;
    }
    const ReopenedCard &r = *result.card;
    const PurchaseLayout layout = screen.profile().layout;
    PurchaseCard &card = screen.card();
    card.clear();
    card.editMode = true;
    card.cardNo = r.cardNo;
    card.oldCardDate = r.oldCardDate;
    card.oldAppAdvt = r.oldAppAdvt;
    card.oldAdvtRate = r.oldAdvtRate;
    card.oldParty = r.oldParty;
    card.oldDue = r.oldDue;
    card.oldItemList = r.oldItemList;
    card.stamp = r.stamp;
    // A reopened card is never autosaved; the next new card starts the tick again.
    screen.autosaveTimer()->stop();
    if (r.oldCardDate.isValid())
        screen.cardDatePicker()->setDate(r.oldCardDate);
    // What was opened is saved as such: a card stays a card, a return a
    // return, each with the tax status of its own header.
    screen.returnBox()->setChecked(isReturn);
    screen.returnBox()->setEnabled(false);
    screen.holdTaxStatus(r.taxStatus);
    card.editReturn = isReturn;
    screen.supplierBox()->setText(QString::number(r.oldParty));
    screen.cardNoLabel()->setText(QStringLiteral("Card # : ") + QString::number(r.cardNo));
    if (r.supplierName)
        screen.supplierLabel()->setText(*r.supplierName);
    if (r.shownBalance)
        screen.setPanel(7, Numbers::fmt0(*r.shownBalance));
    if (r.paid)
        screen.paymentsBox()->setText(*r.paid);
    // The Batch Expiry layout leaves the focus where it was.
    showLines(screen, r.lines, layout != PurchaseLayout::BatchExpiry);
    const double shown = Numbers::leadingNumber(screen.panel(7));
    screen.netBalanceLabel()->setText(layout == PurchaseLayout::BatchExpiry ? StockText::plain(card.grandTotal())
                                                                            : Numbers::fmt0(shown));
}

void restore(PurchaseEntry &screen)
{
    const PurchaseLayout layout = screen.profile().layout;
    AutosaveStore::Copy copy;
    if (!CardAction::run([&] { copy = AutosaveStore::read(screen.db(), Workstation::tag(), layout); }))
        return;
    if (copy.lines.isEmpty())
        return;
    screen.supplierBox()->setText(QString::number(copy.party));
    if (copy.supplierName)
        screen.supplierLabel()->setText(*copy.supplierName);
    if (copy.supplierBalance)
        screen.setPanel(7, Numbers::fmt0(*copy.supplierBalance));
    showLines(screen, copy.lines, true);
    const PurchaseCard &card = screen.card();
    screen.netBalanceLabel()->setText(
        layout == PurchaseLayout::BatchExpiry ? screen.grandTotalLabel()->text()
                                              : StockText::plain(Numbers::leadingNumber(screen.panel(7)) + card.itemsTotal()));
}

bool autosave(PurchaseEntry &screen)
{
    const PurchaseCard &card = screen.card();
    if (card.isEmpty() || card.cardSaved || card.editMode)
        return false;
    AutosaveStore::write(screen.db(), Workstation::tag(), screen.profile().layout, card.lines(),
                         qint64(Numbers::leadingNumber(screen.supplierBox()->text())));
    return true;
}

} // namespace cnorda::PurchaseLoadFlow
