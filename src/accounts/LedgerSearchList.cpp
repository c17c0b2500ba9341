/*
 * Moves a selection through the matches and keeps the focused popup row in step, so that top() can
 * be derived from the two.
 */
#include "LedgerSearchList.h"

namespace cnorda {

void LedgerSearchList::reset()
{
    m_matches.clear();
    m_selected = 0;
    m_row = 0;
}

void LedgerSearchList::setMatches(QList<LedgerMatch> matches)
{
    m_matches = std::move(matches);
    m_selected = 0;
    m_row = 0;
}

// With ten matches, seven calls reach row 7 with top() still 0; the eighth selects match 8 and
// top() becomes 1.
bool LedgerSearchList::down()
{
    if (m_selected + 1 >= count())
        return false;
    ++m_selected;
    if (m_row < VisibleRows - 1)
        ++m_row;
    return true;
}

bool LedgerSearchList::up()
{
    if (m_selected <= 0)
        return false;
    --m_selected;
    if (m_row > 0)
        --m_row;
    return true;
}

int LedgerSearchList::panelHeightTwips(int matches)
{
    return matches > VisibleRows ? 2815 : 350 * matches + 150;
}

} // namespace cnorda
