/*
 * Moves a purchase row between its edit boxes and the card. Enter or leave on a box reads the
 * row's texts, lets PurchaseCellRules work out a CellStep and applies it to the widgets; a step
 * can end in commit(). The commit calls LineCommitter, calls it again when the user confirms a
 * cost question, and then brings grid, count and totals up to date from the card. When
 * CardAction::run returns false, the flow ends before any result of that run is shown.
 */
#include "PurchaseLineFlow.h"
#include "LineCommitter.h"
#include "PurchaseEntry.h"
#include "PurchaseLookups.h"
#include "PurchaseRowGrid.h"

#include "core/Settings.h"
#include "ui/CardAction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cnorda {

// Only the reference is kept, so the screen must outlive this object.
PurchaseLineFlow::PurchaseLineFlow(PurchaseEntry &screen)
    : m_screen(screen)
{
}

RowTexts PurchaseLineFlow::rowTexts(int visible) const
{
    RowTexts row;
    // A column without a box in the grid gets no entry at all, so a missing cell differs from an
    // empty text.
    for (const ColumnSpec &c : m_screen.profile().columns)
        if (QLineEdit *b = m_screen.grid()->box(visible, c.cell))
            row.insert(c.cell, b->text());
    return row;
}

void PurchaseLineFlow::applyTexts(int visible, const QList<QPair<Cell, QString>> &texts)
{
    for (const auto &t : texts)
        if (QLineEdit *b = m_screen.grid()->box(visible, t.first))
            b->setText(t.second);
}

void PurchaseLineFlow::apply(int visible, const CellStep &step)
{
    // The texts go in first because commit() at the end reads the row back from the boxes, not
    // from the step.
    applyTexts(visible, step.set);
    if (step.refusal)
        dialogs().message(step.refusal->text, step.refusal->title, step.refusal->icon);
    if (step.focus)
        m_screen.focusBox(m_screen.grid()->box(visible, *step.focus), step.select);
    if (step.picker)
        showPicker(*step.picker);
    if (step.commit)
        commit();
}

void PurchaseLineFlow::cellEnter(Cell cell)
{
    const int visible = m_screen.window().curBox();
    RowContext ctx;
    QLineEdit *company = m_screen.grid()->box(visible, Cell::Company);
    // A layout without a Company box counts as not locked.
    ctx.companyLocked = company && company->isReadOnly();
    ctx.bonusAllowed = m_screen.bonusAllowed();
    ctx.itemCount = m_screen.card().itemCount();
    ctx.nameStyle = liveOptions().itemNameStyle;
    ctx.today = Clock::today();
    CellStep step;
    if (!CardAction::run([&] {
            step = PurchaseCellRules::enter(m_screen.db(), m_screen.profile(), cell, rowTexts(visible), ctx);
        }))
        return;
    apply(visible, step);
}

void PurchaseLineFlow::cellLeave(int visible, Cell cell)
{
    // A refusal moves the focus back, which is a leave of its own.
    if (m_leaving)
        return;
    m_leaving = true;
    CellStep step;
    if (CardAction::run([&] { step = PurchaseCellRules::leave(m_screen.db(), m_screen.profile(), cell, rowTexts(visible)); }))
        apply(visible, step);
    // Cleared after a failed run too; a flag left set would silence every later leave rule.
    m_leaving = false;
}

void PurchaseLineFlow::salePriceDiscountKey()
{
    QLineEdit *price = m_screen.cursorBox(Cell::SalePrice);
    // The box is input and output at once: the number typed there goes in as the percentage and
    // the result replaces it. A second press would take the new price as the percentage.
    price->setText(PurchaseCellRules::retailLessPercent(m_screen.cursorBox(Cell::Retail)->text(), price->text()));
    price->selectAll();
}

void PurchaseLineFlow::showPicker(const QDate &date)
{
    QDateEdit *picker = m_screen.expiryPicker();
    if (!picker)
        return;
    picker->setDate(date);
    // The expiry text sits in the SalePrice cell. The picker is laid over that cell, 30 pixels
    // wider: a cell of 80 by 20 gives a picker of 110 by 20.
    QLineEdit *expiry = m_screen.cursorBox(Cell::SalePrice);
    const QPoint at = expiry->mapTo(picker->parentWidget(), QPoint(0, 0));
    picker->setGeometry(QRect(at, expiry->size()).adjusted(0, 0, 30, 0));
    picker->show();
    picker->raise();
    picker->setFocus(Qt::OtherFocusReason);
}

void PurchaseLineFlow::expiryClicked()
{
    QDateEdit *picker = m_screen.expiryPicker();
    // Moves an already open picker to the cursor's row and keeps its date; a closed one stays
    // closed.
    if (picker && picker->isVisible())
        showPicker(picker->date());
}

void PurchaseLineFlow::pickerEnter()
{
    QDateEdit *picker = m_screen.expiryPicker();
    if (!picker)
        return;
    QLineEdit *expiry = m_screen.cursorBox(Cell::SalePrice);
    // The month text must be in the box before commit(), which reads the row from the boxes.
    expiry->setText(PurchaseLookups::expiryMonth(picker->date()));
    m_screen.focusBox(expiry);
    picker->hide();
    commit();
}

void PurchaseLineFlow::commit()
{
    PurchaseCard &card = m_screen.card();
    const int visible = m_screen.window().curBox();
    const Options &opts = liveOptions();
    CommitInput in;
    in.row = rowTexts(visible);
    // The row in the list, not the box index used above: the two differ once the grid has
    // scrolled.
    in.curRow = m_screen.window().curRow();
    in.settings = {opts.advTaxOn, opts.advRateFiler, opts.advRateNonFiler, m_screen.taxStatus()};
    if (QDateEdit *picker = m_screen.expiryPicker())
        in.pickerDate = picker->date();
    CommitOutcome out;
    for (;;) {
        if (!CardAction::run([&] { out = LineCommitter::commit(m_screen.db(), m_screen.profile(), card, in); }))
            return;
        applyTexts(visible, out.set);
        if (out.disableRestore)
            m_screen.restoreButton()->setEnabled(false);
        if (out.kind != CommitOutcome::Kind::AskCost)
            break;
        if (!dialogs().question(out.question.text, out.question.title, out.question.defaultYes)) {
            m_screen.clearDecimalPoint();
            m_screen.focusCursor(Cell::SalePrice);
            return;
        }
        in.costConfirmed = true;
        // applyTexts() may have changed the boxes since the last pass, so the row is read again.
        in.row = rowTexts(visible);
    }
    switch (out.kind) {
    case CommitOutcome::Kind::Refused:
        dialogs().message(out.refusal->text, out.refusal->title, out.refusal->icon);
        [[fallthrough]];
    case CommitOutcome::Kind::Nothing:
    case CommitOutcome::Kind::AskCost:
        if (out.focus)
            m_screen.focusCursor(*out.focus);
        return;
    case CommitOutcome::Kind::Committed:
        afterCommit(out);
        return;
    }
}

void PurchaseLineFlow::afterCommit(const CommitOutcome &out)
{
    const PurchaseCard &card = m_screen.card();
    if (out.freezeTaxStatus)
        m_screen.taxStatusFrame()->setEnabled(false);
    showTotals();
    m_screen.itemCountLabel()->setText(QStringLiteral("Items : ") + QString::number(card.itemCount()));
    m_screen.setNotSavedCaption();
    GridWindow &window = m_screen.window();
    // stepAfterCommit() moves the cursor, so curBox() below is already the next row. A scroll
    // redraws the rows; otherwise only an appended line needs a further row opened.
    if (window.stepAfterCommit() == GridWindow::Move::Scroll)
        m_screen.redrawRows();
    else if (out.appended)
        m_screen.grid()->setRowOpen(window.curBox(), true, m_screen.bonusAllowed());
    m_screen.setPanel(5, QString());
    m_screen.setPanel(4, QString());
    m_screen.focusCursor(Cell::Code);
}

void PurchaseLineFlow::showTotals()
{
    const TotalsTexts t = LineCommitter::totalsTexts(m_screen.profile().layout, m_screen.card(), m_screen.panel(7));
    m_screen.totalLabel()->setText(t.total);
    m_screen.advTaxLabel()->setText(t.advTax);
    m_screen.grandTotalLabel()->setText(t.grandTotal);
    // Net Balance is worked out from the texts of the total labels, so they must be set first.
    showNetBalance();
}

void PurchaseLineFlow::showNetBalance()
{
    m_screen.netBalanceLabel()->setText(LineCommitter::netBalance(m_screen.profile().layout, m_screen.panel(7),
                                                                  m_screen.totalLabel()->text(),
                                                                  m_screen.grandTotalLabel()->text()));
}

void PurchaseLineFlow::deleteLine()
{
    const bool yes = dialogs().question(QStringLiteral("Do you want to delete this row?"), QStringLiteral("Deletion"),
                                        false);
    PurchaseCard &card = m_screen.card();
    if (yes) {
        GridWindow &window = m_screen.window();
        // Taken before the removal, since afterRemoval() needs the state the list had with the
        // line still in it.
        const int state = window.listState();
        card.removeLine(window.curRow());
        window.afterRemoval(state);
        m_screen.redrawRows();
        m_screen.itemCountLabel()->setText(QStringLiteral("Items: ") + QString::number(card.itemCount()));
        card.recomputeTotals();
        showTotals();
    } else if (m_screen.profile().layout != PurchaseLayout::Detailed) {
        // The Short and Batch Expiry layouts write Net Balance again after No too.
        showNetBalance();
    }
    m_screen.focusCursor(Cell::Code);
}

} // namespace cnorda
