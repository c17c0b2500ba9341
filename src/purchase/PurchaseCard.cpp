/*
 * Keeps the card's lines as texts in one flat vector, with the committed lines packed from row 0
 * and m_itemCount marking the entry row behind them. storeLine and removeLine hold that packing
 * together. Neither sums the totals, so recomputeTotals has to be called after a change before the
 * totals are read.
 */
#include "PurchaseCard.h"

#include "core/Numbers.h"

namespace cnorda {

PurchaseCard::PurchaseCard()
    : m_cells(size_t(kRows) * CardCol::Count)
{
}

void PurchaseCard::clear()
{
    for (QString &c : m_cells)
        c.clear();
    m_itemCount = 0;
    m_itemsTotal = m_advTaxTotal = 0;
    cardSaved = editMode = editReturn = paySaved = sentToSale = rowChanged = itemAdvt = false;
    oldParty = 0;
    oldDue = 0;
    oldCardDate = QDate();
    oldAppAdvt = false;
    oldAdvtRate = 0;
    oldItemList.clear();
    stamp.clear();
}

const QString &PurchaseCard::cell(int row, int column) const
{
    // The function returns a reference, so a position outside the table needs a string that
    // outlives the call.
    static const QString blank;
    if (row < 0 || row >= kRows || column < 0 || column >= CardCol::Count)
        return blank;
    return m_cells[size_t(index(row, column))];
}

void PurchaseCard::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= kRows || column < 0 || column >= CardCol::Count)
        return;
    m_cells[size_t(index(row, column))] = text;
}

QStringList PurchaseCard::row(int r) const
{
    QStringList out;
    out.reserve(CardCol::Count);
    for (int c = 0; c < CardCol::Count; ++c)
        out.append(cell(r, c));
    return out;
}

bool PurchaseCard::storeLine(int r, const QStringList &cells)
{
    // With 499 lines, row 499 is refused, while rows 0 to 498 can still be replaced.
    if (r < 0 || r > m_itemCount || (r == m_itemCount && isFull()))
        return false;
    for (int c = 0; c < CardCol::Count; ++c)
        setCell(r, c, c < cells.size() ? cells.at(c) : QString());
    if (r == m_itemCount)
        ++m_itemCount;
    return true;
}

bool PurchaseCard::removeLine(int r)
{
    if (r < 0 || r >= m_itemCount)
        return false;
    // Copying runs downwards so that each source row is read before it is overwritten. Removing
    // row 0 of A, B, C gives B, C, C, and the loop below then blanks the last row.
    for (int row = r; row < m_itemCount - 1; ++row)
        for (int c = 0; c < CardCol::Count; ++c)
            setCell(row, c, cell(row + 1, c));
    for (int c = 0; c < CardCol::Count; ++c)
        setCell(m_itemCount - 1, c, QString());
    --m_itemCount;
    return true;
}

QList<QStringList> PurchaseCard::lines() const
{
    QList<QStringList> out;
    for (int r = 0; r < m_itemCount; ++r)
        out.append(row(r));
    return out;
}

bool PurchaseCard::hasCode(const QString &code) const
{
    const QString wanted = code.trimmed();
    for (int r = 0; r < m_itemCount; ++r)
        if (cell(r, CardCol::Code).trimmed() == wanted)
            return true;
    return false;
}

void PurchaseCard::recomputeTotals()
{
    m_itemsTotal = m_advTaxTotal = 0;
    for (int r = 0; r < m_itemCount; ++r) {
        // Each line is rounded before it is added: two cells of 1.006 give 1.01 + 1.01 = 2.02,
        // where rounding the sum would give 2.01.
        m_itemsTotal += Numbers::roundHalfAway(Numbers::leadingNumber(cell(r, CardCol::Net)), 2);
        m_advTaxTotal += Numbers::roundHalfAway(Numbers::leadingNumber(cell(r, CardCol::AdvTax)), 2);
    }
}

} // namespace cnorda
