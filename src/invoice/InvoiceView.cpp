/*
 * Holds the state behind the invoice view and loads it through InvoiceViewData. The stepping,
 * number and reload methods set m_invNo, empty the view with clearInv and fill it with showInv,
 * which may settle on another number than the one asked for. m_edge bounds the stepping: the
 * highest number for sales, the lowest for returns, which are numbered below zero. The text
 * methods format the held values on each call, so the window has to read them again after an
 * action.
 */
#include "InvoiceView.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "platform/Clock.h"

namespace cnorda {

namespace {

const QString kViewDateFormat = QStringLiteral("dd-MM-yyyy");

QString wholeUnits(double v)
{
    return Numbers::fmt0(v) + QStringLiteral(".00");
}

} // namespace

// Keeps a reference, so the database object must outlive the view.
InvoiceView::InvoiceView(const Database &db)
    : m_db(db)
{
}

// The date and time set here stay on the labels until showInv loads an invoice. m_edge must be set
// before showInv, which reads it.
void InvoiceView::open()
{
    const QDateTime now = Clock::now();
    m_todayFrom = InvoiceViewData::firstSaleOf(m_db, now.date());
    m_todayTo = InvoiceViewData::lastInvoiceOf(m_db, now.date());
    m_date = now.date().toString(kViewDateFormat);
    m_time = now.time().toString(QStringLiteral("hh:mm:ss"));
    m_showReturns = false;
    m_invNo = InvoiceViewData::highestNumber(m_db);
    m_edge = m_invNo;
    clearInv();
    showInv();
}

QString InvoiceView::salesmanText() const
{
    return m_salesmanCode + QStringLiteral("  ") + m_salesmanName;
}

qint64 InvoiceView::accNo() const
{
    return qint64(Numbers::leadingNumber(m_accNo));
}

QString InvoiceView::totalText() const
{
    return wholeUnits(m_total);
}

QString InvoiceView::advTaxText() const
{
    return wholeUnits(m_advTax);
}

// Rounds the sum, not the two shown figures: 10.40 and 5.40 show as 10.00 and 5.00, but together
// as 16.00.
QString InvoiceView::grandTotalText() const
{
    return wholeUnits(m_advTax + m_total);
}

QString InvoiceView::itemCountText() const
{
    return QString::number(lineCount());
}

QString InvoiceView::profitPanel() const
{
    return QStringLiteral("Inv P : ") + Numbers::fmt2(m_profit);
}

QString InvoiceView::linePanel() const
{
    if (m_row < 0 || m_row >= lineCount())
        return QStringLiteral("This Item : ");
    return QStringLiteral("This Item : ") + Numbers::fmt2(m_lines.at(m_row).profit);
}

const ViewLine *InvoiceView::lineOnRow(int visible) const
{
    const int i = top() + visible;
    if (visible < 0 || visible >= kRows || i < 0 || i >= lineCount())
        return nullptr;
    return &m_lines.at(i);
}

bool InvoiceView::rowDown()
{
    if (m_row >= lineCount() - 1)
        return false;
    // On the last visible row the window moves by one line instead.
    if (m_focusRow < kRows - 1)
        ++m_focusRow;
    ++m_row;
    return true;
}

bool InvoiceView::rowUp()
{
    if (m_row < 1)
        return false;
    if (m_focusRow > 0)
        --m_focusRow;
    --m_row;
    return true;
}

// The typed text goes into the box first; showInv replaces it with the loaded number, so it stays
// as typed only when nothing is loaded.
bool InvoiceView::enterNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    m_numberBox = text;
    showNumber(n);
    return true;
}

void InvoiceView::showNumber(qint64 n)
{
    m_invNo = n;
    clearInv();
    showInv();
}

// When the search finds nothing, the view stays empty and m_invNo rests on the limit, so the next
// press returns false. A sale step clears the number box after showInv, because showInv writes the
// number into it.
bool InvoiceView::up()
{
    if (m_showReturns) {
        // The next older return invoice: towards -1.
        if (m_invNo >= -1)
            return false;
        clearInv();
        const auto found = InvoiceViewData::aboveWithLines(m_db, m_invNo, -1);
        m_invNo = found.value_or(-1);
        if (found)
            showInv();
        return true;
    }
    if (m_invNo <= 1)
        return false;
    clearInv();
    const auto found = InvoiceViewData::olderSale(m_db, m_invNo, 1);
    m_invNo = found.value_or(1);
    if (found)
        showInv();
    m_numberBox.clear();
    return true;
}

// Mirror of up: sales rise towards m_edge, returns fall towards it, as with a bound of -8 and a
// step from -5 to -6.
bool InvoiceView::down()
{
    if (m_showReturns) {
        // The next newer return invoice: away from -1, down to the bound.
        if (m_invNo <= m_edge)
            return false;
        clearInv();
        const auto found = InvoiceViewData::belowWithLines(m_db, m_invNo, m_edge);
        m_invNo = found.value_or(m_edge);
        if (found)
            showInv();
        return true;
    }
    if (m_invNo >= m_edge)
        return false;
    clearInv();
    const auto found = InvoiceViewData::newerSale(m_db, m_invNo, m_edge);
    m_invNo = found.value_or(m_edge);
    if (found)
        showInv();
    m_numberBox.clear();
    return true;
}

// Ticking leaves the invoice shown in place and only moves the number, so the stepping starts from
// the bound. Unticking loads through enterNumber; with no sale the number is 0, which empties the
// view.
void InvoiceView::setShowReturns(bool on)
{
    m_showReturns = on;
    if (on) {
        // With no return invoice the bound is 0: nothing to step to.
        m_edge = InvoiceViewData::lowestReturn(m_db).value_or(0);
        m_invNo = m_edge;
        m_numberBox = QString::number(m_edge);
        return;
    }
    m_edge = InvoiceViewData::highestSale(m_db).value_or(0);
    m_numberBox = QString::number(m_edge);
    enterNumber(m_numberBox);
}

// Leaves m_invNo alone: up and down clear first and then search from it.
void InvoiceView::clearInv()
{
    m_numberLabel.clear();
    m_accNo.clear();
    m_name.clear();
    m_address.clear();
    m_lines.clear();
    m_total = m_advTax = m_profit = 0;
    m_row = m_focusRow = 0;
}

void InvoiceView::showInv()
{
    if (m_invNo == 0)
        return;
    qint64 n = m_invNo;
    QList<ViewLine> found = InvoiceViewData::lines(m_db, n);
    if (found.isEmpty()) {
        // A missing or fully returned invoice falls back to the nearest
        // older one, inside the stepping bound.
        std::optional<qint64> older;
        bool fallback = false;
        if (!m_showReturns && n > 0 && n < m_edge) {
            fallback = true;
            older = InvoiceViewData::olderSale(m_db, n, 1);
        } else if (m_showReturns && n < 0 && n > m_edge) {
            fallback = true;
            older = InvoiceViewData::aboveWithLines(m_db, n, -1);
        }
        if (!fallback)
            return;
        // Number 0 stands for no invoice: showInv returns at once for it.
        if (!older) {
            m_invNo = 0;
            return;
        }
        n = *older;
        found = InvoiceViewData::lines(m_db, n);
        if (found.isEmpty())
            return;
    }

    const std::optional<ViewHeaderRow> h = InvoiceViewData::header(m_db, n);
    if (h) {
        m_accNo = QString::number(h->accNo);
        // Only a NULL name makes a counter sale here; an empty one is shown as it is.
        m_name = h->hasName ? h->name : QStringLiteral("counter sale");
        m_address = h->hasName ? h->address.left(30) : QStringLiteral("XXXXXXXXXXXXX");
        m_date = h->date.toString(kViewDateFormat);
        m_time = h->time;
        m_salesmanCode = h->salesmanCode;
        m_salesmanName = h->salesmanName;
    } else {
        // Lines without a header: a counter sale of account 1. Nothing of
        // another invoice stays on the labels.
        m_accNo = QStringLiteral("1");
        m_name = QStringLiteral("Counter Sale");
        m_address.clear();
        m_date.clear();
        m_time.clear();
        m_salesmanCode.clear();
        m_salesmanName.clear();
    }
    // The number really loaded replaces the one asked for, so stepping goes on from there: if 57
    // has no lines left and 55 is the nearest older, 55 is kept.
    m_invNo = n;
    m_numberLabel = QString::number(n);
    m_numberBox = m_numberLabel;
    m_lines = found;
    m_row = m_focusRow = 0;
    // Two lines of 1.004 give 2.00 here, where the raw sum 2.008 would show as 2.01.
    m_profit = 0;
    // The invoice profit adds the line profits as shown (two decimals).
    for (const ViewLine &l : std::as_const(m_lines))
        m_profit += Numbers::roundHalfAway(l.profit, 2);
    recount();
}

// Leaves m_profit out: showInv sums it from rounded lines and lineReturned lowers it.
void InvoiceView::recount()
{
    m_total = m_advTax = 0;
    for (const ViewLine &l : std::as_const(m_lines)) {
        m_total += l.net;
        m_advTax += l.advTax;
    }
}

// Notes the cursor and the number box first, since clearInv and showInv overwrite them. The line
// is found again by its nbr, not its position, because lines returned in full drop out of a sale's
// list.
void InvoiceView::reload()
{
    if (m_numberLabel.isEmpty())
        return;
    const qint64 n = m_invNo;
    const qint64 nbr = m_row < lineCount() ? m_lines.at(m_row).nbr : 0;
    const int focus = m_focusRow;
    const QString box = m_numberBox;
    clearInv();
    m_invNo = n;
    showInv();
    m_numberBox = box;
    // A fallback loaded another invoice, so the old line number means nothing in it.
    if (m_invNo != n)
        return;
    for (int i = 0; i < lineCount(); ++i) {
        if (m_lines.at(i).nbr == nbr) {
            m_row = i;
            // The focus row may not exceed the line index: focus 5 with the line now at 2 gives 2,
            // so top() is 0.
            m_focusRow = qMin(focus, i);
            break;
        }
    }
}

// Changes the held line without reading the tables. The invoice profit drops by returnedProfit and
// is not summed again from the lines.
void InvoiceView::lineReturned(int row, double qtyLeft, double bonusLeft, double net, double lineProfit,
                               double returnedProfit)
{
    if (row < 0 || row >= lineCount())
        return;
    ViewLine &l = m_lines[row];
    l.qty = qtyLeft;
    l.bonus = bonusLeft;
    l.net = net;
    l.profit = lineProfit;
    m_profit -= returnedProfit;
    recount();
}

// Net, discount, tax and retail are rounded to two decimals; profit and advance tax pass on
// unrounded.
InvoiceLine InvoiceView::invoiceLine(const ViewLine &v)
{
    InvoiceLine l;
    l.code = v.code;
    l.name = v.name;
    l.qty = v.qty;
    l.bonus = v.bonus;
    l.price = v.price;
    l.net = Numbers::roundHalfAway(v.net, 2);
    l.disc = Numbers::roundHalfAway(v.disc, 2);
    l.profit = v.profit;
    l.stax = Numbers::roundHalfAway(v.stax, 2);
    l.retail = Numbers::roundHalfAway(v.retail, 2);
    l.batch = v.batch;
    l.advTax = v.advTax;
    return l;
}

InvoiceViewPrintJob InvoiceView::printJob(bool singlePrint) const
{
    InvoiceViewPrintJob job;
    // Taken from the label, which is empty when no invoice is shown, while m_invNo may hold a
    // number merely looked for.
    job.invNo = qint64(Numbers::leadingNumber(m_numberLabel));
    job.accNo = m_accNo;
    job.name = m_name;
    job.address = m_address;
    job.date = m_date;
    job.salesmanCode = m_salesmanCode;
    job.salesmanName = m_salesmanName;
    job.total = totalText();
    job.returnInvoice = job.invNo < 0;
    for (const ViewLine &v : m_lines)
        job.lines << invoiceLine(v);
    job.singlePrint = singlePrint;
    return job;
}

} // namespace cnorda
