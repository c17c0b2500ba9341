/*
 * Keeps an invoice's lines, cursor, row window and totals in step without touching a widget. The
 * cursor is not stored as one number: row() is m_top + m_screenRow, and a move changes one or
 * both. Methods that change the lines finish by summing the totals again. For an opened invoice,
 * loadedLines runs parallel to the first rows of m_lines, and FreedStock gathers what deleted
 * saved lines give back.
 */
#include "InvoiceModel.h"

#include "core/InvoiceBalance.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"

namespace cnorda {

namespace {

// Codes that differ only in case or outer spaces share one entry: " Ab1 " and "AB1" both become
// "ab1".
QString key(const QString &code)
{
    return code.trimmed().toCaseFolded();
}

} // namespace

void FreedStock::add(const LoadedLine &l)
{
    m_qty[key(l.code)] += l.qty;
    m_bonus[key(l.code)] += l.bonus;
    // Code and batch are joined by a line break, which keeps the two parts apart. Lines without a
    // batch count under the item only.
    if (!l.batch.trimmed().isEmpty())
        m_batch[key(l.code) + QLatin1Char('\n') + l.batch.trimmed().toCaseFolded()] += l.qty + l.bonus;
}

void FreedStock::clear()
{
    m_qty.clear();
    m_bonus.clear();
    m_batch.clear();
}

double FreedStock::qty(const QString &code) const
{
    // A code with nothing freed gives 0.
    return m_qty.value(key(code));
}

double FreedStock::bonus(const QString &code) const
{
    return m_bonus.value(key(code));
}

double FreedStock::batch(const QString &code, const QString &batch) const
{
    return m_batch.value(key(code) + QLatin1Char('\n') + batch.trimmed().toCaseFolded());
}

InvoiceModel::InvoiceModel()
{
    static quint64 next = 0;
    // Numbers start at 1. clear() leaves the key alone, so a window keeps it from one invoice to
    // the next.
    m_key = ++next;
    clear();
}

void InvoiceModel::clear()
{
    m_lines.clear();
    m_top = 0;
    m_screenRow = 0;
    m_scrollMode = 0;
    m_total = m_advTax = m_profit = 0;
    m_prevBalance = m_prevLedger = m_received = 0;
    settlement = Settlement::Sale;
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
    loadedLines.clear();
    stamp.clear();
    freed.clear();
}

// The reference points into the list, so do not hold it across a change of the lines.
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
    // With 25 lines the cursor goes to visible row 10 and the top to 15; with 4 lines, to visible
    // row 4 and top 0.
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

void InvoiceModel::setScrollMode()
{
    const int n = count();
    if (n == 0)
        m_scrollMode = 0;
    else if (n == 1)
        m_scrollMode = 1;
    else if (n <= 10)
        m_scrollMode = 2;
    else
        applyMoveScrollRules();
}

// With 30 lines, row 30 gives class 3 and rows up to 19 give class 4; rows 20 to 29 keep the class
// they came with.
void InvoiceModel::applyMoveScrollRules()
{
    const int n = count();
    if (n <= 10)
        return;
    if (row() == n)
        m_scrollMode = 3;
    else if (n - row() > 10)
        m_scrollMode = 4;
}

InvoiceModel::Deletion InvoiceModel::deleteAtCursor()
{
    if (saved) {
        dialogs().message(QString::fromLatin1(kSavedText), QStringLiteral("No Changes"), Dialogs::Icon::Critical);
        return Deletion::Refused;
    }
    const int at = row();
    if (at >= count()) {
        dialogs().message(QString::fromLatin1(kEmptyRowText), QStringLiteral("Empty Row"), Dialogs::Icon::Critical);
        return Deletion::Refused;
    }
    const bool savedLine = editing && at < loadedLines.size();
    if (savedLine && loadedLines.at(at).ret + loadedLines.at(at).bonRet > 0) {
        dialogs().message(QString::fromLatin1(kReturnedText), QStringLiteral("Can not Delete"),
                          Dialogs::Icon::Warning);
        return Deletion::Refused;
    }
    if (!dialogs().question(QString::fromLatin1(kDeleteQuestion), QStringLiteral("Deletion"), false))
        return Deletion::Declined;
    // Taken out together with the row below, or the later saved lines would no longer match their
    // rows.
    if (savedLine)
        freed.add(loadedLines.takeAt(at));

    pending = false;
    // The autosave rows must lose the line too.
    dirty = true;
    if (count() == 1) {
        // The only line: the window starts empty at row 0.
        m_lines.clear();
        m_top = 0;
        m_screenRow = 0;
        m_scrollMode = 0;
    } else {
        m_lines.removeAt(at);
        // A window that ends at the entry row starts one line earlier, so it
        // still ends there; the cursor keeps its visible row and now stands
        // on the line above the deleted one. The other classes keep the
        // window where it is and the cursor on the line that moved up.
        if (m_scrollMode == 3 && m_top > 0)
            --m_top;
        // Must follow the shift of m_top. When eleven lines become ten, the class turns from 3 to
        // 2; set earlier, it would skip the shift and leave the top at 1.
        setScrollMode();
    }
    recomputeTotals();
    return Deletion::Deleted;
}

void InvoiceModel::setLines(const QList<InvoiceLine> &lines)
{
    m_lines = lines;
    recomputeTotals();
    // Comes before setScrollMode(), which gives class 3 to a long invoice only when the cursor is
    // on the entry row.
    toEntryRow();
    setScrollMode();
}

bool InvoiceModel::changeQuantity(int index, double qty)
{
    if (index < 0 || index >= count())
        return false;
    InvoiceLine &l = m_lines[index];
    const double old = l.qty;
    if (old != 0) {
        // The net per unit already carries discount and sales tax: a net of 36 for 4 units becomes
        // 54 for 6.
        l.net = Numbers::roundHalfAway(qty * (l.net / old), 2);
        l.profit = Numbers::roundHalfAway(qty * (l.profit / old), 2);
    } else {
        l.net = Numbers::roundHalfAway(qty * l.price, 2);
    }
    // Stored before setAdvanceTaxRate(), which reads the quantity from the line.
    l.qty = qty;
    dirty = true;
    // The advance tax follows the quantity too, so that Adv.Tax and G.TOTAL
    // keep matching the lines.
    setAdvanceTaxRate(index, l.advRate);
    // Still needed, because setAdvanceTaxRate() returns without summing when the tax is unchanged,
    // as at 0 percent.
    recomputeTotals();
    return true;
}

bool InvoiceModel::setAdvanceTaxRate(int index, double rate)
{
    if (index < 0 || index >= count())
        return false;
    InvoiceLine &l = m_lines[index];
    const double advTax = Numbers::roundHalfAway((l.price * l.qty + l.stax * l.qty) * rate / 100.0, 2);
    // Taking the same rate again does not mark the invoice dirty.
    if (l.advRate == rate && l.advTax == advTax)
        return true;
    l.advRate = rate;
    l.advTax = advTax;
    recomputeTotals();
    dirty = true;
    return true;
}

void InvoiceModel::recomputeTotals()
{
    // Summed afresh from the rounded lines, so no error builds up from one edit to the next.
    m_total = m_advTax = m_profit = 0;
    for (const InvoiceLine &l : std::as_const(m_lines)) {
        m_total += l.net;
        m_advTax += l.advTax;
        m_profit += l.profit;
    }
}

double InvoiceModel::grandTotalShown() const
{
    if (!savedInvoiceShown())
        return grandTotal();
    return InvoiceBalance::ledgerTotal(grandTotal(), isReturn());
}

double InvoiceModel::balanceMove() const
{
    return InvoiceBalance::move(grandTotalShown(), isReturn(), settlement == Settlement::ReturnInCash);
}

void InvoiceModel::setPrevBalance(double ledger)
{
    m_prevLedger = Numbers::roundHalfAway(ledger, 2);
    m_prevBalance = InvoiceBalance::wholeShown(ledger);
}

double InvoiceModel::balanceWithInvoice() const
{
    return InvoiceBalance::wholeShown(m_prevBalance + balanceMove());
}

double InvoiceModel::newBalance() const
{
    // Starts from the whole-unit balance, not the ledger's cents, and rounds once, after the
    // receipt is taken off.
    return InvoiceBalance::wholeShown(balanceMove() + m_prevBalance - m_received);
}

} // namespace cnorda
