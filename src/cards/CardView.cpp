/*
 * Shows one stored purchase or return card at a time, reading it from the database into a fixed
 * grid of texts with its labels, totals and cursor beside it. showCard() loads the card whose
 * number is in m_cardNo, and fillLine() formats each line and adds it to the totals. The methods
 * that pick another card call clearCard() before showCard(), because those totals must start from
 * 0. m_returns decides which pair of tables the card is read from. Moving the cursor changes the
 * labels and the window but not the grid.
 */
#include "CardView.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/StockText.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace cnorda {

namespace {

const QLocale kEnglish(QLocale::English);

// Keeps the first ten characters, so a stored time of day is dropped. A missing or malformed value
// gives an invalid date, which is shown as an empty text.
QDate dateOf(const QVariant &stored)
{
    return QDate::fromString(stored.toString().left(10), Qt::ISODate);
}

// Zero is not empty: money() writes 0 as 0.00 but leaves NULL blank.
bool isEmpty(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// A stored number with two decimals; a column without a value stays empty.
QString money(const QVariant &v)
{
    return isEmpty(v) ? QString() : Numbers::fmt2(Numbers::toDouble(v));
}

// A stored value as its text ("5", "2.5", "ABC").
QString plain(const QVariant &v)
{
    if (isEmpty(v))
        return QString();
    bool number = false;
    v.toString().toDouble(&number);
    return number ? StockText::plain(v) : v.toString();
}

// The amounts add up as their two-decimal texts show them, so the total
// is exact to the cent.
double addCents(double total, double amount)
{
    // Each amount is rounded before it is added: three amounts of 0.333 make 0.99, where rounding
    // only their sum would give 1.00.
    return Numbers::roundHalfAway(total + Numbers::roundHalfAway(amount, 2), 2);
}

// The columns of the lines read, in this order.
namespace Src {
// These positions must match the SELECT list in showCard() one for one; a column added or moved
// there has to be added or moved here.
enum { Code, Name, TP, Per, Qty, Disc, Total, Bonus, STP, ExpDate, CDisc, Retail, Batch, Party, Stax, Cmp, AdvTx, Crd };
}

} // namespace

CardView::CardView(PurchaseLayout layout)
    : m_layout(layout), m_lines(size_t(kMaxLines) * ViewCol::Count)
{
}

QString CardView::entryScreen(PurchaseLayout layout)
{
    switch (layout) {
    case PurchaseLayout::Detailed: return QStringLiteral("Stock");
    case PurchaseLayout::Short: return QStringLiteral("shStock");
    case PurchaseLayout::BatchExpiry: break;
    }
    return QStringLiteral("StockEx");
}

QString CardView::screenKey(PurchaseLayout layout)
{
    switch (layout) {
    case PurchaseLayout::Detailed: return QStringLiteral("StCard");
    case PurchaseLayout::Short: return QStringLiteral("ShStCard");
    case PurchaseLayout::BatchExpiry: break;
    }
    return QStringLiteral("StCardEx");
}

// Has no bounds check: line must be below kMaxLines, which showCard() ensures by capping
// m_lineCount.
QString &CardView::at(int line, int column)
{
    return m_lines[size_t(line) * ViewCol::Count + size_t(column)];
}

QString CardView::cell(int line, int column) const
{
    if (line < 0 || line >= kMaxLines || column < 0 || column >= ViewCol::Count)
        return QString();
    return m_lines[size_t(line) * ViewCol::Count + size_t(column)];
}

QString CardView::headerTable() const
{
    return m_returns ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
}

QString CardView::linesTable() const
{
    return m_returns ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
}

void CardView::open(const Database &db)
{
    m_curBox = 0;
    m_curRow = 0;
    m_lineCount = 0;
    m_itemsTotal = 0;
    m_advTaxTotal = 0;
    // The newest purchase card, whatever the return box will say later.
    m_cardNo = m_topCardNo = Routines::maxNo(db, QStringLiteral("PurchM"), QStringLiteral("CRD"));
    showCard(db);
}

// Expects m_cardNo to be set and both totals to have started at 0 for this card, as each call adds
// to them.
void CardView::fillLine(int line, const QVariantList &r)
{
    const bool shortForm = m_layout == PurchaseLayout::Short;
    const bool batchExpiry = m_layout == PurchaseLayout::BatchExpiry;
    at(line, ViewCol::Code) = r.value(Src::Code).toString();
    at(line, ViewCol::Name) = r.value(Src::Name).toString();
    at(line, ViewCol::TP) = money(r.value(shortForm ? Src::Per : Src::TP));
    at(line, ViewCol::Qty) = plain(r.value(Src::Qty));
    at(line, ViewCol::Disc) = money(r.value(Src::Disc));
    at(line, ViewCol::Total) = money(r.value(Src::Total));
    at(line, ViewCol::Bonus) = plain(r.value(Src::Bonus));
    if (batchExpiry) {
        const QDate expiry = dateOf(r.value(Src::ExpDate));
        at(line, ViewCol::SalePrice) = expiry.isValid() ? kEnglish.toString(expiry, QStringLiteral("MMM-yyyy"))
                                                        : QString();
    } else {
        at(line, ViewCol::SalePrice) = money(r.value(Src::STP));
    }
    at(line, ViewCol::CDisc) = plain(r.value(Src::CDisc));
    const QVariant retail = r.value(Src::Retail);
    // A zero retail price is kept as one blank.
    at(line, ViewCol::Retail) = isEmpty(retail)                    ? QString()
                                : Numbers::toDouble(retail) == 0 ? QStringLiteral(" ")
                                                                 : plain(retail);
    at(line, ViewCol::CardNo) = QString::number(m_cardNo);
    at(line, ViewCol::Batch) = r.value(Src::Batch).toString();
    at(line, ViewCol::Party) = plain(r.value(Src::Party));
    at(line, ViewCol::Stax) = money(r.value(Src::Stax));
    at(line, ViewCol::Company) = plain(r.value(Src::Cmp));
    at(line, ViewCol::AdvTax) = shortForm ? money(r.value(Src::AdvTx)) : plain(r.value(Src::AdvTx));

    // The sums take the stored values, not the cell texts; a line without a value adds nothing.
    if (!isEmpty(r.value(Src::Total)))
        m_itemsTotal = addCents(m_itemsTotal, Numbers::toDouble(r.value(Src::Total)));
    if (!isEmpty(r.value(Src::AdvTx)))
        m_advTaxTotal = addCents(m_advTaxTotal, Numbers::toDouble(r.value(Src::AdvTx)));
}

// Header and lines are read separately, so a card without a header row still shows its lines, with
// no date.
void CardView::showCard(const Database &db)
{
    const QVariant dat = db.scalar(QStringLiteral("SELECT Dat FROM ") + headerTable() + QStringLiteral(" WHERE CRD = ?"),
                                   {m_cardNo});
    m_cardDate = dateOf(dat);
    m_dateLabel = m_cardDate.isValid() ? kEnglish.toString(m_cardDate, QStringLiteral("dd - MMM - yyyy")) : QString();

    const Rows rows = db.rows(QStringLiteral("SELECT Itemcode, ItemName, TP, Per, Stock, Disc, Total, Bonus, STP, "
                                             "Exp_Date, CDisc, Retail, Batch, Party, Stax, Cmp, AdvTx, CRD FROM ")
                                  + linesTable() + QStringLiteral(" WHERE CRD = ? ORDER BY Sno"),
                              {m_cardNo});
    // Lines beyond kMaxLines are neither shown nor added to the totals.
    m_lineCount = int(qMin<qsizetype>(rows.size(), kMaxLines));
    m_firstDisplay = true;
    if (m_lineCount > 0) {
        m_cardNoLabel = plain(rows.first().value(Src::Crd));
        for (int j = 0; j < m_lineCount; ++j)
            fillLine(j, rows.at(j));
        // Every line carries the card's supplier.
        const QString party = plain(rows.at(m_lineCount - 1).value(Src::Party));
        const Rows supplier = db.rows(QStringLiteral("SELECT Name FROM Topay WHERE AccNo = ?"),
                                      {Numbers::leadingNumber(party)});
        m_supplierLabel = QStringLiteral("Code : ") + party + QStringLiteral("   Name : ")
                        + (supplier.size() == 1 ? supplier.first().value(0).toString() : QStringLiteral("Unknown"));
        m_cardSupplier = m_supplierLabel;
    }
    m_lineCountLabel = QString::number(m_lineCount);
    m_totalLabel = Numbers::fmt2(m_itemsTotal);
    m_advTaxLabel = Numbers::fmt2(m_advTaxTotal);
    m_grandTotalLabel = Numbers::fmt2(m_advTaxTotal + m_itemsTotal);
}

// Leaves m_cardNo alone: enter(), next() and previous() set it afterwards, and after a day without
// cards the old number is still the starting point for the next move.
void CardView::clearCard()
{
    // A cleared screen has no lines to move through or to print.
    m_lineCount = 0;
    m_itemsTotal = 0;
    m_advTaxTotal = 0;
    m_curBox = 0;
    m_curRow = 0;
    m_dateLabel.clear();
    m_cardNoLabel.clear();
    m_cardDate = QDate();
    for (QString &c : m_lines)
        c.clear();
    m_lineCountLabel.clear();
    m_totalLabel.clear();
}

bool CardView::readsAsNumber(const QString &text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(v);
}

// False means the text was no number and the card shown stays. True means the entry was taken,
// even when no card has that number.
bool CardView::enter(const Database &db, const QString &text)
{
    if (!readsAsNumber(text))
        return false;
    // "2.5" gives card 2 and "3.5" gives card 4.
    const double number = std::nearbyint(QLocale::c().toDouble(text.trimmed())); // halves to even
    clearCard();
    // No card carries a number beyond 32 bits: nothing to show.
    if (number < double(std::numeric_limits<qint32>::min()) || number > double(std::numeric_limits<qint32>::max()))
        return true;
    m_cardNo = qint64(number);
    showCard(db);
    return true;
}

// Gaps in the numbers are skipped: with cards 5 and 8 stored and none between, it goes from 5 to
// 8.
CardView::Step CardView::next(const Database &db)
{
    // Bounded by the highest number of the table browsed, as it is now.
    const QVariant found = db.scalar(QStringLiteral("SELECT MIN(CRD) FROM ") + headerTable()
                                         + QStringLiteral(" WHERE CRD > ?"),
                                     {m_cardNo});
    if (isEmpty(found))
        return Step::Nothing;
    // Cleared only once a later card is found, so at the last card the screen stays as it is.
    clearCard();
    m_cardNo = found.toLongLong();
    showCard(db);
    return Step::Shown;
}

CardView::Step CardView::previous(const Database &db)
{
    if (m_cardNo <= 1)
        return Step::Nothing;
    const QVariant found = db.scalar(QStringLiteral("SELECT MAX(CRD) FROM ") + headerTable()
                                         + QStringLiteral(" WHERE CRD < ? AND CRD >= 1"),
                                     {m_cardNo});
    // Unlike next(), this clears before looking at the answer: with no earlier card the screen
    // goes blank and the number becomes 1, from where a further call does nothing.
    clearCard();
    if (isEmpty(found)) {
        m_cardNo = 1;
        return Step::Cleared;
    }
    m_cardNo = found.toLongLong();
    showCard(db);
    return Step::Shown;
}

// The range runs from the day itself up to but not including the next day, so a date stored with a
// time of day matches too. The day's lowest card number is the one shown.
bool CardView::showDay(const Database &db, const QDate &day)
{
    clearCard();
    const QVariant found = db.scalar(QStringLiteral("SELECT MIN(CRD) FROM ") + headerTable()
                                         + QStringLiteral(" WHERE Dat >= ? AND Dat < ?"),
                                     {day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)});
    if (isEmpty(found))
        return false;
    m_cardNo = found.toLongLong();
    showCard(db);
    return true;
}

// m_curRow is the line within the card, m_curBox its place in the window of kVisible rows. At the
// bottom of the window only m_curRow moves on, so the window slides by one line. Without lines, 0
// >= -1 holds and nothing moves.
bool CardView::moveDown(const Database &db)
{
    if (m_curRow >= m_lineCount - 1)
        return false;
    if (m_curBox < kVisible - 1)
        ++m_curBox;
    else
        m_firstDisplay = false; // the window scrolls: every row redrawn as stored
    ++m_curRow;
    cursorShown(db);
    return true;
}

bool CardView::moveUp(const Database &db)
{
    if (m_curRow <= 0)
        return false;
    if (m_curBox > 0)
        --m_curBox;
    else
        m_firstDisplay = false;
    --m_curRow;
    cursorShown(db);
    return true;
}

void CardView::cursorShown(const Database &db)
{
    m_cardNoLabel = cell(m_curRow, ViewCol::CardNo);
    showCompany(db, m_curRow);
}

void CardView::showCompany(const Database &db, int line)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Sno, Name FROM Company WHERE Sno = ?"),
                              {Numbers::leadingNumber(cell(line, ViewCol::Company))});
    if (rows.size() == 1)
        m_supplierLabel = plain(rows.first().value(0)) + QStringLiteral(" --- ") + rows.first().value(1).toString();
    else
        m_supplierLabel = QString::fromLatin1(kUnknownCompany);
}

// Gives ViewCol::Count cells in every case, blank ones past the last line, so the caller can index
// any column.
QStringList CardView::visibleRow(int visible) const
{
    const int line = firstShown() + visible;
    QStringList cells;
    cells.reserve(ViewCol::Count);
    if (line < 0 || line >= m_lineCount) {
        for (int c = 0; c < ViewCol::Count; ++c)
            cells.append(QString());
        return cells;
    }
    for (int c = 0; c < ViewCol::Count; ++c)
        cells.append(cell(line, c));
    // Changes the copy, not the grid. Until the window first scrolls, a retail price of 12.5 shows
    // as 12.50, and after that as 12.5.
    if (m_firstDisplay)
        cells[ViewCol::Retail] = Numbers::fmt2(Numbers::leadingNumber(cells.at(ViewCol::Retail)));
    return cells;
}

} // namespace cnorda
