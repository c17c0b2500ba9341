/*
 * Keeps a cursor over the matches together with the visible row it stands on; top() is their
 * difference, so the list scrolls when the cursor moves and the row does not.
 */
#include "ItemPickList.h"

#include "core/Numbers.h"

namespace cnorda {

void ItemPickList::reset()
{
    m_matches.clear();
    m_cursor = 0;
    m_row = 0;
}

void ItemPickList::setMatches(QList<ItemMatch> matches)
{
    m_matches = std::move(matches);
    m_cursor = 0;
    m_row = 0;
}

bool ItemPickList::down()
{
    if (m_cursor + 1 >= count())
        return false;
    ++m_cursor;
    // On the last visible row, 7, the row stays: moving the cursor from 7 to 8 takes top() from 0
    // to 1.
    if (m_row < VisibleRows - 1)
        ++m_row;
    return true;
}

bool ItemPickList::up()
{
    if (m_cursor <= 0)
        return false;
    --m_cursor;
    if (m_row > 0)
        --m_row;
    return true;
}

QString ItemPickList::nameText(const ItemMatch &m)
{
    return m.name.left(43).toUpper();
}

QString ItemPickList::priceText(const ItemMatch &m)
{
    return QStringLiteral(" ") + Numbers::fmt2(m.tradePrice);
}

QString ItemPickList::stockText(const ItemMatch &m)
{
    return QStringLiteral(" ") + m.stock;
}

int ItemPickList::panelHeightTwips(int matches)
{
    return matches >= 9 ? 2815 : 350 * matches + 150;
}

} // namespace cnorda
