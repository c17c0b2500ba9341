/*
 * Drives the typing of an invoice line: key presses in the cursor's boxes become calls on
 * ItemLookup, LineEntry and the model, and the results go back to the screen. A code goes through
 * lookup(), which fills the row from a single match or opens the pick grid, where pickEntered()
 * does the filling. LineEntry judges the quantity and bonus keys, and discountEnter() hands the
 * typed row to the commit. The class holds nothing but the screen reference, so whatever must
 * outlive a key press lies in the screen's widgets and its model, down to the cost, which the
 * commit reads back from the item bar.
 */
#include "InvoiceLineFlow.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceHeader.h"
#include "InvoicePanels.h"
#include "InvoicePickGrid.h"
#include "InvoiceTotals.h"
#include "PanelBar.h"
#include "QuantityChangeFrame.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace cnorda {

namespace {

// Asks the options anew at each call, so the fill, the focus order and the batch bar follow what
// they hold at that moment.
bool batchStyle()
{
    return liveOptions().purchaseLayout == Options::PurchaseLayout::BatchExpiry;
}

bool warranty()
{
    return liveOptions().warranty != Options::Warranty::None;
}

// Item panels of the status bar.

} // namespace

InvoiceLineFlow::InvoiceLineFlow(InvoiceEntryScreen &screen)
    : m_screen(screen)
{
}

ItemLookup::FillTerms InvoiceLineFlow::terms(ItemLookup::Source source) const
{
    ItemLookup::FillTerms t;
    t.nameStyle = liveOptions().itemNameStyle;
    t.batchExpiry = batchStyle();
    t.tracking = m_screen.header()->tracking->isChecked();
    // The customer is the number standing in the header box at this moment, not the accNo the
    // model holds.
    t.customer = qint64(Numbers::leadingNumber(m_screen.header()->accNo->text()));
    t.source = source;
    return t;
}

// Writes to widgets only; the model's lines stay as they are until the commit. The batch box comes
// out read-only, so a caller that lets the user type there must unlock it after this call, not
// before. A fill without a discount leaves the discount box as it was.
void InvoiceLineFlow::fillRow(const RowFill &f)
{
    m_screen.cursorBox(RowCol::Code)->setText(f.code);
    m_screen.cursorBox(RowCol::Name)->setText(f.name);
    m_screen.cursorBox(RowCol::Stax)->setText(f.stax);
    QLineEdit *batch = m_screen.cursorBox(RowCol::Batch);
    batch->setText(f.batch);
    batch->setReadOnly(true);
    m_screen.cursorBox(RowCol::Price)->setText(f.price);
    if (f.disc)
        m_screen.cursorBox(RowCol::Disc)->setText(*f.disc);
    m_screen.header()->track->setText(f.trackLabel);
}

// Does nothing for a blank code, a locked invoice or once 499 lines are committed (kMaxLines - 1).
// Several matches only open the pick grid and leave the row to pickEntered() or pickEscaped(); no
// match leaves the typed text standing.
void InvoiceLineFlow::lookup()
{
    InvoiceModel &m = m_screen.model();
    QLineEdit *code = m_screen.cursorBox(RowCol::Code);
    const QString typed = code->text();
    if (typed.trimmed().isEmpty() || m.locked || m.count() >= InvoiceModel::kMaxLines - 1)
        return;
    const QList<ItemFacts> items = ItemLookup::find(m_screen.db(), typed);
    if (items.size() > 1) {
        const bool costShown = liveOptions().showDailyProfit;
        const Routines::Grid g = ItemLookup::pickList(m_screen.db(), typed);
        m_screen.pickGrid()->open(InvoicePickGrid::Mode::Items, g,
                                  {0, 1035, costShown ? 4000 : 5000, g.rows.size() < 15 ? 2950 : 2700,
                                   costShown ? 1100 : 0, 1100, 1100},
                                  4);
        return;
    }
    if (items.isEmpty())
        return;
    const ItemFacts &item = items.first();
    // Asked before any box is filled, so a refusal has only the code to put back. On a committed
    // line that is the line's own code; on the entry row line() gives an empty line and the box
    // ends up empty.
    if (LineEntry::refuseDoubleEntry(m, item.code, liveOptions().allowDoubleEntries, false)) {
        code->setText(m.line(m.row()).code);
        code->setFocus();
        code->selectAll();
        return;
    }
    // On a committed line the boxes still show the old item. fillRow() writes Stax again but not
    // Total, which would otherwise keep the old amount beside the new item.
    if (m.onCommittedLine()) {
        m_screen.cursorBox(RowCol::Total)->clear();
        m_screen.cursorBox(RowCol::Stax)->clear();
    }
    m.pending = true;
    m.itemAdvt = item.advt;
    fillRow(ItemLookup::fill(m_screen.db(), item, terms(ItemLookup::Source::Code)));
    showItemPanels(item);
    QLineEdit *batch = m_screen.cursorBox(RowCol::Batch);
    // fillRow() has just locked the batch box, so it is reopened only here. With a warranty
    // setting the focus goes to the price in batch style and to the unlocked batch box otherwise;
    // without one it goes straight to the price.
    if (warranty()) {
        batch->setEnabled(true);
        if (batchStyle()) {
            m_screen.focusCursor(RowCol::Price);
        } else {
            batch->setReadOnly(false);
            m_screen.focusCursor(RowCol::Batch);
        }
    } else {
        m_screen.focusCursor(RowCol::Price);
    }
    showBatches(item.code);
}

// Fills the row as lookup() does, for the code in column 1 of the highlighted row. A refused
// double entry keeps the grid open and focused for another choice. Past that check the grid closes
// even when byCode() finds nothing, and the cursor then returns to the code box.
void InvoiceLineFlow::pickEntered()
{
    InvoiceModel &m = m_screen.model();
    InvoicePickGrid *pick = m_screen.pickGrid();
    const QString code = pick->value(1);
    if (LineEntry::refuseDoubleEntry(m, code, liveOptions().allowDoubleEntries, true)) {
        if (!m.rowCode.isEmpty())
            m_screen.cursorBox(RowCol::Code)->setText(m.line(m.row()).code);
        pick->view()->setFocus();
        return;
    }
    // Has to stay ahead of byCode(), whose facts fill the row and the stock panel and are to be
    // read after this step.
    Recompute::updItemStock(m_screen.db(), code);
    if (m.onCommittedLine()) {
        m_screen.cursorBox(RowCol::Total)->clear();
        m_screen.cursorBox(RowCol::Stax)->clear();
    }
    const QList<ItemFacts> items = ItemLookup::byCode(m_screen.db(), code);
    pick->close();
    if (items.isEmpty()) {
        m_screen.focusCursor(RowCol::Code);
        return;
    }
    fillRow(ItemLookup::fill(m_screen.db(), items.first(), terms(ItemLookup::Source::PickGrid)));
    showItemPanels(items.first());
    showBatches(code);
    m.pending = true;
    if (warranty()) {
        QLineEdit *batch = m_screen.cursorBox(RowCol::Batch);
        batch->setEnabled(true);
        batch->setReadOnly(false);
        m_screen.focusCursor(RowCol::Batch);
    } else {
        m_screen.focusCursor(RowCol::Price);
    }
}

// Reads the code before closing the grid. No row is filled here; that still takes Enter in the
// code box.
void InvoiceLineFlow::pickEscaped()
{
    InvoicePickGrid *pick = m_screen.pickGrid();
    const QString code = pick->value(1);
    pick->close();
    m_screen.cursorBox(RowCol::Code)->setText(code);
    m_screen.focusCursor(RowCol::Code);
}

void InvoiceLineFlow::applyOutcome(const LineEntry::Outcome &o, RowCol box)
{
    QLineEdit *self = m_screen.cursorBox(box);
    if (o.clearBox)
        self->clear();
    // Focus values without a case of their own keep the cursor in the box where the key was
    // pressed.
    RowCol to = box;
    switch (o.focus) {
    case LineEntry::Focus::Code: to = RowCol::Code; break;
    case LineEntry::Focus::Quantity: to = RowCol::Qty; break;
    case LineEntry::Focus::Bonus: to = RowCol::Bonus; break;
    case LineEntry::Focus::Discount: to = RowCol::Disc; break;
    default: break;
    }
    m_screen.focusCursor(to, o.select);
    if (o.yellowQty)
        m_screen.paintAccepted(m_screen.cursorBox(RowCol::Qty));
    if (o.yellowBonus)
        m_screen.paintAccepted(m_screen.cursorBox(RowCol::Bonus));
}

void InvoiceLineFlow::quantityEnter()
{
    applyOutcome(LineEntry::quantityEnter(m_screen.db(), m_screen.typedRow(), m_screen.entryContext()), RowCol::Qty);
}

void InvoiceLineFlow::bonusEnter()
{
    applyOutcome(LineEntry::bonusEnter(m_screen.db(), m_screen.typedRow(), m_screen.entryContext()), RowCol::Bonus);
}

void InvoiceLineFlow::discountEnter()
{
    InvoiceModel &m = m_screen.model();
    if (m.locked)
        return;
    // The profit of the line rests on the cost text shown in the panel, so the panel must belong
    // to the item in the row when Enter is pressed.
    const double cost = Numbers::leadingNumber(m_screen.itemBar()->text(ItemBarPanel::Cost));
    const LineEntry::Commit c = LineEntry::commit(m_screen.db(), m, m_screen.typedRow(), cost, m_screen.entryContext());
    // This and the next two effects come before the outcome is tested, so they also take hold when
    // the commit is refused.
    if (c.loadUnsavedOff)
        m_screen.totals()->loadUnsaved->setEnabled(false);
    if (c.shownItem) {
        m_screen.cursorBox(RowCol::Name)->setText(c.shownItem->name);
        showItemPanels(*c.shownItem);
    }
    if (c.markedNotSaved)
        m_screen.setStatusNotSaved();
    if (!c.outcome.accepted) {
        applyOutcome(c.outcome, RowCol::Disc);
        return;
    }
    if (batchStyle())
        m_screen.grid()->lockBatchBoxes();
    m_screen.redrawRows();
    m_screen.focusCursor(RowCol::Code);
    showRowInfo(m.row());
    m_screen.showTotals();
    PanelBar *count = m_screen.countBar();
    // Replaces the counter showRowInfo() has just written, which uses row() + 1. With three lines
    // and the cursor on entry row 3, "Items : 4 / 3" becomes "Items : 3 / 3".
    count->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(m.row()) + QStringLiteral(" / ")
                          + QString::number(m.count()));
    PanelBar *bar = m_screen.itemBar();
    // Unlike clearItemPanels(), this leaves the line profit as showRowInfo() set it.
    bar->setText(ItemBarPanel::Stock, QStringLiteral(" "));
    for (int p : {ItemBarPanel::Cost, ItemBarPanel::Margin, ItemBarPanel::Retail})
        bar->setText(p, QString());
}

// The next price is worked out from the text now in the box, so no position in the cycle is kept
// between presses.
void InvoiceLineFlow::nextPrice()
{
    const QList<ItemFacts> items = ItemLookup::byCode(m_screen.db(), m_screen.cursorBox(RowCol::Code)->text());
    if (items.isEmpty())
        return;
    QLineEdit *price = m_screen.cursorBox(RowCol::Price);
    price->setText(ItemLookup::nextPrice(price->text(), items.first()));
}

// Finds the line by the code in the cursor's box, not by the cursor's row. The index k stays with
// the frame, and quantityChanged() gets it back through lineIndex().
void InvoiceLineFlow::openQuantityChange()
{
    const InvoiceModel &m = m_screen.model();
    if (m.count() == 0 || LineEntry::refuseQuantityChange(m))
        return;
    const int k = LineEntry::findLine(m, m_screen.cursorBox(RowCol::Code)->text());
    if (k < 0)
        return;
    const InvoiceLine &l = m.line(k);
    m_screen.quantityFrame()->open(l.code, l.name, k, LineMath::plain(l.qty));
}

void InvoiceLineFlow::quantityChanged(const QString &qty)
{
    QuantityChangeFrame *frame = m_screen.quantityFrame();
    InvoiceModel &m = m_screen.model();
    const int k = frame->lineIndex();
    if (m.savedInvoiceShown()) {
        // Saved while the frame was open: the stored lines stay.
        frame->hide();
        LineEntry::refuseQuantityChange(m);
        m_screen.focusCursor(RowCol::Code);
        return;
    }
    // A refusal brings the frame back with its text selected, so the next typing replaces it.
    if (!LineEntry::changeQuantity(m_screen.db(), m, k, Numbers::leadingNumber(qty), m_screen.entryContext())) {
        frame->show();
        frame->quantityBox()->setFocus();
        frame->quantityBox()->selectAll();
        return;
    }
    m_screen.showTotals();
    // The line's own row shows its new quantity, net and advance tax when it
    // is in view.
    const int visible = k - m.top();
    if (visible >= 0 && visible < InvoiceModel::kVisibleRows)
        m_screen.grid()->showLine(visible, m.line(k));
    m_screen.focusCursor(RowCol::Code);
    frame->hide();
}

void InvoiceLineFlow::deleteLine()
{
    InvoiceModel &m = m_screen.model();
    if (m.deleteAtCursor() != InvoiceModel::Deletion::Deleted)
        return;
    // The rows are redrawn before showRowInfo(), which copies the code box into rowCode and would
    // otherwise pick up the deleted line's code.
    m_screen.redrawRows();
    m_screen.showTotals();
    m_screen.focusCursor(RowCol::Code);
    showRowInfo(m.row());
}

// Puts the batch in the box only; the line takes it at the commit.
void InvoiceLineFlow::batchPicked(const QString &batch)
{
    m_screen.cursorBox(RowCol::Batch)->setText(batch);
    m_screen.focusCursor(RowCol::Qty);
}

void InvoiceLineFlow::batchGridClosed()
{
    m_screen.focusCursor(RowCol::Qty);
}

void InvoiceLineFlow::showItemPanels(const ItemFacts &item)
{
    PanelBar *bar = m_screen.itemBar();
    bar->setText(ItemBarPanel::Stock, ItemLookup::stockPanel(item));
    bar->setText(ItemBarPanel::Cost, ItemLookup::costPanel(item));
    bar->setText(ItemBarPanel::Margin, ItemLookup::marginPanel(item));
    bar->setText(ItemBarPanel::Retail, ItemLookup::retailPanel(item));
}

void InvoiceLineFlow::clearItemPanels()
{
    PanelBar *bar = m_screen.itemBar();
    for (int p : {ItemBarPanel::LineProfit, ItemBarPanel::Cost, ItemBarPanel::Margin, ItemBarPanel::Retail})
        bar->setText(p, QString());
    bar->setText(ItemBarPanel::Stock, QStringLiteral(" "));
}

// The row may be the entry row: line() then gives an empty line, no item is looked up and the
// panels are cleared, as they are when the code does not match exactly one item. Array row 2 of
// five lines reads "Items : 3 / 5".
void InvoiceLineFlow::showRowInfo(int row)
{
    InvoiceModel &m = m_screen.model();
    m_screen.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(row + 1) + QStringLiteral(" / ")
                                        + QString::number(m.count()));
    const InvoiceLine &l = m.line(row);
    const QList<ItemFacts> items = l.isEmpty() ? QList<ItemFacts>{} : ItemLookup::byCode(m_screen.db(), l.code);
    if (items.size() == 1) {
        m_screen.itemBar()->setText(ItemBarPanel::LineProfit, Numbers::fmt2(l.profit));
        showItemPanels(items.first());
        m_screen.header()->track->setText(ItemLookup::trackLabel(
            m_screen.db(), qint64(Numbers::leadingNumber(m_screen.header()->accNo->text())), l.code,
            ItemLookup::TrackStyle::RowInfo));
    } else {
        clearItemPanels();
        m_screen.header()->track->setText(QString::fromLatin1(ItemLookup::kNoTrack));
    }
    // pickEntered() puts a line's code back after a refusal only when this is not empty. The text
    // comes from the cursor's box, so the cursor must already stand on the row described.
    m.rowCode = m_screen.cursorBox(RowCol::Code)->text();
}

void InvoiceLineFlow::showBatches(const QString &code)
{
    PanelBar *bar = m_screen.batchBar();
    // Emptied before the style is tested, so batches of the previous item do not linger. The first
    // batch goes to panel 1.
    bar->clearAll();
    if (!batchStyle())
        return;
    const QStringList panels = ItemLookup::batchBar(ItemLookup::batchesWithStock(m_screen.db(), code));
    for (int i = 0; i < panels.size(); ++i)
        bar->setText(i + 1, panels.at(i));
}

} // namespace cnorda
