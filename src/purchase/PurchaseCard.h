#pragma once

#include "PurchaseLayout.h"

#include <QByteArray>
#include <QDate>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace cnorda {

// The working purchase card of one open entry screen, without widgets:
// CardItems (500 rows of 17 text cells, the committed lines in rows 0 to
// itemCount() - 1, the entry row and the rest blank), the line count, the
// card's flags and its totals. The cells keep the texts the commit wrote
// (see CardCol); the table is allocated once and never grows.
class PurchaseCard
{
public:
    static constexpr int kRows = 500;
    static constexpr int kMaxLines = 499;

    PurchaseCard();

    // A new, empty card: every cell blank, no lines, flags off, totals 0.
    // The card number, the costing switch and the supplier of the screen
    // are left to the caller.
    void clear();

    int itemCount() const { return m_itemCount; }
    bool isFull() const { return m_itemCount >= kMaxLines; }
    bool isEmpty() const { return m_itemCount == 0; }

    const QString &cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The 17 cells of a row.
    QStringList row(int row) const;
    // Writes the 17 cells of a committed line (fewer cells leave the rest
    // blank). At the entry row (row == itemCount()) the card gains a line;
    // at a committed row the line is replaced. False for any other row or a
    // full card.
    bool storeLine(int row, const QStringList &cells);
    // Removes committed line `row`: every line below it moves up one row
    // (all 17 cells), the old last line's row becomes blank and the card has
    // one line less. False for a row that holds no line.
    bool removeLine(int row);
    // The committed lines, in order.
    QList<QStringList> lines() const;

    // True when a committed line has exactly this item code.
    bool hasCode(const QString &code) const;

    // ItemsTotal and AdvTaxTotal summed again over the lines, each line's
    // net and advance tax taken as its "0.00" text shows it.
    void recomputeTotals();
    double itemsTotal() const { return m_itemsTotal; }
    double advTaxTotal() const { return m_advTaxTotal; }
    double grandTotal() const { return m_itemsTotal + m_advTaxTotal; }

    // The card's state (names as the screen's other parts know them).
    qint64 cardNo = 0;       // a forecast for a new card, the card's number when reopened
    bool cardSaved = false;
    bool editMode = false;   // a saved card was reopened by its number
    bool editReturn = false; // ... and it is a purchase return
    bool paySaved = false;
    bool sentToSale = false; // Detailed: the lines went to the sale invoice
    bool rowChanged = false;   // the current row holds an uncommitted item lookup (RowChanged)
    bool itemAdvt = false;   // the advance-tax flag of the current row's item
    bool avgCostOn = false;  // weighted average cost on purchase

    // Supplier and reopening state.
    qint64 oldParty = 0;
    double oldDue = 0;
    QDate oldCardDate;
    bool oldAppAdvt = false;
    double oldAdvtRate = 0;
    QList<QPair<QString, QString>> oldItemList; // code and batch of the reopened card's stored lines
    QByteArray stamp;        // the reopened card as it was read (CardStamp)

private:
    int index(int row, int column) const { return row * CardCol::Count + column; }

    std::vector<QString> m_cells;
    int m_itemCount = 0;
    double m_itemsTotal = 0, m_advTaxTotal = 0;
};

} // namespace cnorda
