#pragma once

#include "InvoiceLine.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

// The invoice of one invoice window without its widgets: the committed
// lines (array rows 0 to count() - 1; row count() is the entry row, where the
// next line is typed), the cursor and the window of eleven visible rows over
// the lines, the running totals and the window's state flags.
//
// The visible rows show array rows top() to top() + 10; the cursor stands on
// visible row screenRow(), that is on array row top() + screenRow().
class InvoiceModel
{
public:
    static constexpr int kMaxLines = 500;
    static constexpr int kVisibleRows = 11;
    static constexpr int kLastVisible = kVisibleRows - 1;

    InvoiceModel();

    // Back to a new, empty invoice: no lines, cursor on row 0, totals 0,
    // saved (nothing to save), the header figures cleared.
    void clear();

    int count() const { return int(m_lines.size()); }
    // The line at an array row; an empty line for the entry row and beyond.
    const InvoiceLine &line(int index) const;
    const QList<InvoiceLine> &lines() const { return m_lines; }

    // --- cursor and row window ---------------------------------------------
    int row() const { return m_top + m_screenRow; }
    int top() const { return m_top; }
    int screenRow() const { return m_screenRow; }
    bool onCommittedLine() const { return row() < count(); }
    // Array row shown in a visible row.
    int arrayRowAt(int visible) const { return m_top + visible; }

    enum class Move { None, Step, Scroll };
    // Down works only from a committed line; at the last visible row the
    // window scrolls by one and the cursor stays on that visible row.
    Move down();
    // Up works only above row 0; at visible row 0 the window scrolls.
    Move up();
    // To line 0: the window shows rows 0 to 10 (always Scroll).
    void toFirstLine();
    // To the entry row; the window ends at it when it lies beyond the
    // eleventh visible row.
    Move toEntryRow();

    // --- commit and quantity change ---------------------------------------
    bool isFull() const { return count() >= kMaxLines; }
    // Writes the line at the cursor's row (a new line at the entry row, else
    // a change of that line), brings the totals up to date and moves the
    // cursor one row down (scrolling at the last visible row). Returns how the
    // cursor moved. Callers check isFull() first.
    Move commitAtCursor(const InvoiceLine &line);
    // The quantity of a committed line changes: net and profit follow in
    // proportion (net = new quantity x price when the old quantity was 0,
    // when the profit stays as it was); the advance tax is taken again on the
    // new gross at the line's own percent. False for a row that is not a line.
    bool changeQuantity(int index, double qty);

    // --- totals -----------------------------------------------------------
    double total() const { return m_total; }      // sum of the nets
    double advTax() const { return m_advTax; }    // sum of the advance taxes
    double profit() const { return m_profit; }    // sum of the profits
    double grandTotal() const { return m_total + m_advTax; }
    // G.TOTAL as the window shows it: in whole units once the invoice is
    // saved, as the ledger holds it.
    double grandTotalShown() const;
    // Previous balance in whole units (as the header shows it).
    double prevBalance() const { return m_prevBalance; }
    void setPrevBalance(double wholeUnits) { m_prevBalance = wholeUnits; }
    double received() const { return m_received; }
    void setReceived(double amount) { m_received = amount; }
    // Previous balance + G.TOTAL (the balance panel).
    double balanceWithInvoice() const { return m_prevBalance + grandTotalShown(); }
    // "New Bal": G.TOTAL (as shown) + previous balance - received, in whole
    // units with halves going to the even unit.
    double newBalance() const;
    void recomputeTotals();

    // --- state of the window (see the invoice screen) ----------------------
    bool saved = true;            // nothing unsaved (new invoice or just saved)
    bool pending = false;         // the cursor's row holds an uncommitted lookup
    bool skipDoubleCheck = false; // Esc in a code box: no double-entry refusal
    bool editing = false;         // a saved invoice was loaded by number
    bool locked = false;          // set by a save: no commit
    bool printAfterSave = false;
    bool dirty = true;            // changed since the last autosave
    bool itemAdvt = false;        // advance-tax flag of the item last looked up
    QString rowCode;              // code box text when the row's panels were shown
    bool printAllowed = true;     // off when a loss invoice was not saved
    bool stored = false;          // the invoice shown is stored (saved or opened)
    // The invoice shown is saved and unchanged since: its lines and its
    // customer change only by opening it again.
    bool savedInvoiceShown() const { return saved && stored; }
    qint64 storedAccNo = 0;       // the customer the invoice is stored for

    // An invoice opened by number: as it was opened.
    qint64 invAccNo = 0;
    QDate loadedDate;
    double loadedProfit = 0;
    QStringList loadedCodes;

    qint64 accNo = 0;             // account of the customer last found
    bool customerFiler = false;
    QDate date;
    AdvTaxTerms advTerms;

private:
    QList<InvoiceLine> m_lines;
    int m_top = 0;
    int m_screenRow = 0;
    double m_total = 0, m_advTax = 0, m_profit = 0;
    double m_prevBalance = 0, m_received = 0;
};

} // namespace cnorda
