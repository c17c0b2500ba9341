#include "InvoiceModel.h"

#include "core/Numbers.h"

namespace cnorda {

InvoiceModel::InvoiceModel()
{
    clear();
}

void InvoiceModel::clear()
{
    m_lines.clear();
    m_top = 0;
    m_screenRow = 0;
    m_total = m_advTax = m_profit = 0;
    m_prevBalance = m_received = 0;
    saved = true;
    pending = false;
    skipDoubleCheck = false;
    editing = false;
    locked = false;
    printAfterSave = false;
    dirty = true;
    itemAdvt = false;
    rowCode.clear();
    accNo = 0;
    customerFiler = false;
    printAllowed = true;
    stored = false;
    storedAccNo = 0;
    invAccNo = 0;
    loadedDate = QDate();
    loadedProfit = 0;
    loadedCodes.clear();
}

const InvoiceLine &InvoiceModel::line(int index) const
{
    static const InvoiceLine empty;
    if (index < 0 || index >= count())
        return empty;
    return m_lines.at(index);
}

InvoiceModel::Move InvoiceModel::down()
{
    if (!onCommittedLine())
        return Move::None;
    if (m_screenRow < kLastVisible) {
        ++m_screenRow;
        return Move::Step;
    }
    ++m_top;
    return Move::Scroll;
}

InvoiceModel::Move InvoiceModel::up()
{
    if (row() <= 0)
        return Move::None;
    if (m_screenRow > 0) {
        --m_screenRow;
        return Move::Step;
    }
    --m_top;
    return Move::Scroll;
}

void InvoiceModel::toFirstLine()
{
    m_top = 0;
    m_screenRow = 0;
}

InvoiceModel::Move InvoiceModel::toEntryRow()
{
    const int oldTop = m_top;
    m_screenRow = qMin(count(), kLastVisible);
    m_top = count() - m_screenRow;
    return m_top != oldTop ? Move::Scroll : Move::Step;
}

InvoiceModel::Move InvoiceModel::commitAtCursor(const InvoiceLine &line)
{
    const int at = row();
    if (at >= count())
        m_lines.append(line);
    else
        m_lines[at] = line;
    recomputeTotals();
    if (m_screenRow < kLastVisible) {
        ++m_screenRow;
        return Move::Step;
    }
    ++m_top;
    return Move::Scroll;
}

bool InvoiceModel::changeQuantity(int index, double qty)
{
    if (index < 0 || index >= count())
        return false;
    InvoiceLine &l = m_lines[index];
    const double old = l.qty;
    if (old != 0) {
        l.net = Numbers::roundHalfAway(qty * (l.net / old), 2);
        l.profit = Numbers::roundHalfAway(qty * (l.profit / old), 2);
    } else {
        l.net = Numbers::roundHalfAway(qty * l.price, 2);
    }
    // The advance tax follows the quantity too, so that Adv.Tax and G.TOTAL
    // keep matching the lines.
    l.advTax = Numbers::roundHalfAway((l.price * qty + l.stax * qty) * l.advRate / 100.0, 2);
    l.qty = qty;
    recomputeTotals();
    return true;
}

void InvoiceModel::recomputeTotals()
{
    m_total = m_advTax = m_profit = 0;
    for (const InvoiceLine &l : std::as_const(m_lines)) {
        m_total += l.net;
        m_advTax += l.advTax;
        m_profit += l.profit;
    }
}

double InvoiceModel::grandTotalShown() const
{
    return savedInvoiceShown() ? Numbers::roundHalfAway(grandTotal()) : grandTotal();
}

double InvoiceModel::newBalance() const
{
    // To cents first: a sum of cent amounts is a hair off in binary, and a
    // half must be seen as a half before it goes to the even unit.
    const double cents = Numbers::roundHalfAway(grandTotalShown() + m_prevBalance - m_received, 2);
    return Numbers::roundHalfEven(cents);
}

} // namespace cnorda
