#pragma once

#include "ItemCard.h"

#include <QList>

namespace cnorda {

// The state of the item card's pick list while a find has several matches:
// every match, the cursor among them, and which of the eight visible rows
// holds the cursor. The rows show the matches from top() on.
class ItemPickList
{
public:
    static constexpr int VisibleRows = 8;

    void reset();
    void setMatches(QList<ItemMatch> matches);

    int count() const { return int(m_matches.size()); }
    bool isOpen() const { return !m_matches.isEmpty(); }
    int cursor() const { return m_cursor; }
    int visibleRow() const { return m_row; }
    // The match shown on the first visible row.
    int top() const { return m_cursor - m_row; }
    // Rows shown: as many as matches, at most eight.
    int shownRows() const { return qMin(count(), VisibleRows); }
    const ItemMatch &match(int index) const { return m_matches.at(index); }
    const ItemMatch &current() const { return m_matches.at(m_cursor); }

    // Down and Up: move the cursor one match; at the edge of the visible rows
    // the rows scroll by one instead. Nothing happens at the first or last
    // match (false).
    bool down();
    bool up();

    // The texts of a row: the name's first 43 characters in capitals,
    // " " + the trade price as "0.00", " " + the stock.
    static QString nameText(const ItemMatch &m);
    static QString priceText(const ItemMatch &m);
    static QString stockText(const ItemMatch &m);
    // The panel's height: 350 twips a match plus 150, 2815 from nine on.
    static int panelHeightTwips(int matches);

private:
    QList<ItemMatch> m_matches;
    int m_cursor = 0;
    int m_row = 0;
};

} // namespace cnorda
