#pragma once

#include "InvoiceLine.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

// A line of an invoice opened by number as it was stored: what is still
// sold of it and what was returned of it before it was opened.
struct LoadedLine
{
    QString code;
    double qty = 0;     // sold less returned
    double bonus = 0;   // bonus less returned bonus
    double ret = 0;
    double bonRet = 0;
    QString batch;
};

// Stock that saved lines deleted from an opened invoice give back. Nothing
// is written while the invoice is edited: the quantities count as in hand
// for the stock checks of the window, and the save's recount stores them.
class FreedStock
{
public:
    void add(const LoadedLine &line);
    void clear();
    double qty(const QString &code) const;
    double bonus(const QString &code) const;
    // Quantity plus bonus given back to one batch of the item.
    double batch(const QString &code, const QString &batch) const;

private:
    QHash<QString, double> m_qty, m_bonus, m_batch;
};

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
    InvoiceModel(const InvoiceModel &) = delete;
    InvoiceModel &operator=(const InvoiceModel &) = delete;

    // Tells this window's invoice apart from the others of the program (the
    // owner of the workstation's autosave rows); never reused.
    quint64 autosaveKey() const { return m_key; }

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

    // --- the class of the row window ---------------------------------------
    // 0 no lines; 1 one line; 2 two to ten lines (the whole invoice fits);
    // 3 more than ten lines with the cursor on the entry row (the window
    // ends there); 4 more than ten lines below the cursor (the window is
    // anchored at its top). Otherwise the class stays as it was.
    int scrollMode() const { return m_scrollMode; }
    // Every rule: a code box got the focus.
    void setScrollMode();
    // The two rules of the long invoices only: Up or Down in a code box.
    void applyMoveScrollRules();

    // --- deleting a line (F9) ----------------------------------------------
    enum class Deletion { Refused, Declined, Deleted };
    // Deletes the committed line under the cursor after its refusals and
    // the question, closes the row window over the gap by the class of the
    // window and brings the totals up to date. A saved line of an opened
    // invoice that carries a return is refused; any other saved line gives
    // its remaining quantity back (freed()).
    Deletion deleteAtCursor();
    static constexpr const char *kSavedText = "Cant not make changes to a saved invoice";
    static constexpr const char *kEmptyRowText = "Sorry ! Can't delete an empty row !";
    static constexpr const char *kReturnedText =
        "The record contains a Return in invoice. You Can not Delete this record.\n"
        "Use Invoice View for print not containing this record";
    static constexpr const char *kDeleteQuestion = "Do you want to delete this row?";

    // Lines put in at once (an opened or restored invoice): the cursor on
    // the entry row, the window ending there (the last ten lines and the
    // entry row once there are more than ten).
    void setLines(const QList<InvoiceLine> &lines);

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
    // The advance tax of a committed line taken again at this percent, on
    // the line's gross; the totals follow. False for a row that is not a
    // line.
    bool setAdvanceTaxRate(int index, double rate);

    // --- totals -----------------------------------------------------------
    double total() const { return m_total; }      // sum of the nets
    double advTax() const { return m_advTax; }    // sum of the advance taxes
    double profit() const { return m_profit; }    // sum of the profits
    double grandTotal() const { return m_total + m_advTax; }
    // G.TOTAL as the window shows it: once the invoice is saved, as the
    // ledger holds it (a sale in whole units, a return to the cent).
    double grandTotalShown() const;

    // How the invoice moves the customer's balance: a sale adds its total,
    // a return adjusted in the account takes it off, a return paid back in
    // cash leaves the balance as it was. A return not saved yet counts as
    // adjusted, the settlement question's default.
    enum class Settlement { Sale, ReturnToAccount, ReturnInCash };
    Settlement settlement = Settlement::Sale;
    bool isReturn() const { return settlement != Settlement::Sale; }
    // G.TOTAL as shown, with the sign and weight the settlement gives it.
    double balanceMove() const;
    // Previous balance in whole units (as the header shows it).
    double prevBalance() const { return m_prevBalance; }
    // The same as the ledger holds it, to the cent (what the paper prints).
    double prevBalanceInLedger() const { return m_prevLedger; }
    // Takes the customer's balance as the ledger holds it.
    void setPrevBalance(double ledger);
    double received() const { return m_received; }
    void setReceived(double amount) { m_received = amount; }
    // Previous balance moved by the invoice (the balance panel), in whole
    // units with halves going to the even unit.
    double balanceWithInvoice() const;
    // "New Bal": previous balance moved by the invoice - received, in whole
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
    // Its saved lines still on the window, in the order of the first rows.
    QList<LoadedLine> loadedLines;
    FreedStock freed;
    // Its stored rows as it was opened (InvoiceStamp): its save is refused
    // when another workstation changed them since.
    QByteArray stamp;

    qint64 accNo = 0;             // account of the customer last found
    bool customerFiler = false;
    QDate date;
    AdvTaxTerms advTerms;

private:
    quint64 m_key;
    QList<InvoiceLine> m_lines;
    int m_top = 0;
    int m_screenRow = 0;
    int m_scrollMode = 0;
    double m_total = 0, m_advTax = 0, m_profit = 0;
    double m_prevBalance = 0, m_prevLedger = 0, m_received = 0;
};

} // namespace cnorda
