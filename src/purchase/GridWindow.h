#pragma once

namespace cnorda {

class PurchaseCard;

// The window of twelve visible rows over the card's lines: the cursor
// (CurRow, the card row under it, and CurBox, the visible row that shows
// it) and ListState, the shape of list and window that the line deletion
// relies on:
//   0 no lines; 1 one line; 2 two to eleven lines (all of them and the
//   entry row fit, the window starting at row 0); 3 more than eleven lines
//   with the entry row in the last visible row; 4 more than eleven lines
//   with the window scrolled up away from the end.
// Visible row v shows card row top() + v; the rows below the entry row are
// locked. The window never shows rows past the entry row.
class GridWindow
{
public:
    static constexpr int kVisibleRows = 12;
    static constexpr int kLastVisible = kVisibleRows - 1;

    explicit GridWindow(const PurchaseCard &card);

    int curRow() const { return m_curRow; }
    int curBox() const { return m_curBox; }
    int listState() const { return m_listState; }
    int top() const { return m_curRow - m_curBox; }
    int cardRowAt(int visible) const { return top() + visible; }
    bool onEntryRow() const;
    // A visible row that shows a committed line or the entry row.
    bool isOpen(int visible) const;

    // Back to the entry row of a new card: cursor on row 0, state 0.
    void reset();
    // Puts the cursor on a card row shown in a visible row (a reopened or
    // restored card; the callers keep the window within the lines).
    void place(int curRow, int curBox);

    // The full rule, applied when a code cell gets the focus and after a
    // deletion.
    void applyFullRule();
    // The short rule of MultiCase, applied after an arrow move.
    void applyShortRule();

    enum class Move { None, Step, Scroll };
    // Down: nothing on the entry row; from a committed line the cursor goes
    // one row down, the window scrolling by one at the last visible row.
    // The short rule follows.
    Move down();
    // Up: nothing on row 0; the window scrolls by one at visible row 0. The
    // short rule follows.
    Move up();
    // The cursor after a committed line: one row down, the window scrolling
    // at the last visible row (no state rule: the code cell's focus applies
    // the full one).
    Move stepAfterCommit();

    // The cursor after the line under it was removed from the card, by the
    // list state before the removal: the only line leaves an empty card with
    // the cursor on row 0; on the tail of a long list (state 3) the window
    // moves one row up the list, so the cursor keeps its visible row and
    // stands on the line before the removed one; otherwise (2, 4) the cursor
    // stays and shows the line that followed. The full rule follows.
    void afterRemoval(int stateBefore);

    // The first card row ResetArr draws for its flag: CurRow - 10 when the
    // window moves down (the row after CurRow becomes the last visible row),
    // CurRow - 1 when it moves up.
    int resetArrFirst(bool scrollDown) const { return scrollDown ? m_curRow - 10 : m_curRow - 1; }

private:
    const PurchaseCard &m_card;
    int m_curRow = 0;
    int m_curBox = 0;
    int m_listState = 0;
};

} // namespace cnorda
