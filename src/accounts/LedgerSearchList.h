#pragma once

#include <QList>
#include <QString>

namespace cnorda {

// One row of the ledger screen's search: the four texts its popup row
// shows (the code; a space and the name; the third and the fourth column,
// each followed by a space).
struct LedgerMatch {
    QString code;
    QString name;
    QString third;
    QString fourth;
};

// The search list behind the ledger screen's eight-row popup: every match
// of the last search, held while the popup is open, the selected position
// in it and the popup row that has the focus. The popup rows show the
// matches from top() on; scrolling rewrites them from the list.
class LedgerSearchList
{
public:
    static constexpr int VisibleRows = 8;

    void reset();
    void setMatches(QList<LedgerMatch> matches);

    int count() const { return int(m_matches.size()); }
    bool isOpen() const { return !m_matches.isEmpty(); }
    // The selected position (0 = first match).
    int selected() const { return m_selected; }
    // The popup row that has the focus.
    int focusRow() const { return m_row; }
    // The match shown in popup row 0.
    int top() const { return m_selected - m_row; }
    // Popup rows in use: as many as matches, at most eight.
    int shownRows() const { return qMin(count(), VisibleRows); }
    const LedgerMatch &match(int index) const { return m_matches.at(index); }
    const LedgerMatch &current() const { return m_matches.at(m_selected); }

    // Down and Up: the selection moves one match; in the last (first) popup
    // row the rows scroll by one instead of the focus moving. Nothing
    // happens on the last (first) match: false.
    bool down();
    bool up();

    // The panel's height in twips: 350 a match plus 150, 2815 from nine on.
    static int panelHeightTwips(int matches);

private:
    QList<LedgerMatch> m_matches;
    int m_selected = 0;
    int m_row = 0;
};

} // namespace cnorda
