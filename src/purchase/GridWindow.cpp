/*
 * Keeps the cursor as two numbers whose difference is the top row of the window. A step changes
 * both and leaves the top alone; a scroll changes only the card row. The line count is read from
 * the referenced card at each call, so the card must outlive this object.
 */
#include "GridWindow.h"
#include "PurchaseCard.h"

namespace cnorda {

GridWindow::GridWindow(const PurchaseCard &card)
    : m_card(card)
{
}

bool GridWindow::onEntryRow() const
{
    return m_curRow >= m_card.itemCount();
}

bool GridWindow::isOpen(int visible) const
{
    // With five lines and the top at 0, visible row 5 is the entry row and open, and row 6 is not.
    return cardRowAt(visible) <= m_card.itemCount();
}

void GridWindow::reset()
{
    m_curRow = m_curBox = m_listState = 0;
}

void GridWindow::place(int curRow, int curBox)
{
    m_curRow = curRow;
    m_curBox = curBox;
}

void GridWindow::applyFullRule()
{
    const int count = m_card.itemCount();
    if (count == 0)
        m_listState = 0;
    else if (count == 1)
        m_listState = 1;
    else if (count <= 11)
        m_listState = 2;
    else if (m_curRow == count)
        m_listState = 3;
    else if (count - m_curRow > 11)
        m_listState = 4;
}

void GridWindow::applyShortRule()
{
    const int count = m_card.itemCount();
    if (count >= 12 && count - m_curRow >= 12)
        m_listState = 4;
    else if (count > 11 && m_curRow == count)
        m_listState = 3;
}

GridWindow::Move GridWindow::down()
{
    if (onEntryRow())
        return Move::None;
    const Move m = stepAfterCommit();
    applyShortRule();
    return m;
}

GridWindow::Move GridWindow::up()
{
    if (m_curRow <= 0)
        return Move::None;
    Move m = Move::Step;
    if (m_curBox > 0)
        --m_curBox;
    else
        m = Move::Scroll; // ResetArr(false): the window starts one row higher
    --m_curRow;
    applyShortRule();
    return m;
}

void GridWindow::afterRemoval(int stateBefore)
{
    // The count is read after the removal, so the card must already have lost the line.
    if (stateBefore == 1 || m_card.itemCount() == 0)
        reset();
    else if (stateBefore == 3 && m_curRow > 0)
        --m_curRow;
    applyFullRule();
}

GridWindow::Move GridWindow::stepAfterCommit()
{
    Move m = Move::Step;
    if (m_curBox < kLastVisible)
        ++m_curBox;
    else
        m = Move::Scroll; // ResetArr(true): the window starts one row lower
    ++m_curRow;
    return m;
}

} // namespace cnorda
