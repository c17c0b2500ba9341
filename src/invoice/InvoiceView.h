#pragma once

#include "InvoiceViewData.h"
#include "InvoiceViewPrinting.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// The invoice view without its widgets: which saved invoice is shown, its
// header as the labels show it, its line list, its totals, the cursor in the
// eleven visible rows, and the stepping through the numbers. The window
// shows what this class holds after each action.
//
// A sale invoice lists only the lines still holding something not returned,
// with what is left of them; a return invoice lists every line with what it
// returned. Stepping with Up and Down skips invoices with nothing left to
// show; each step is one search for the nearest such number.
class InvoiceView
{
public:
    static constexpr int kRows = 11;

    explicit InvoiceView(const Database &db);

    // Opening: the highest number is shown (or the nearest older one with
    // lines), and the stepping bound is that number; the date and time
    // labels start at now; the continuous-printing range at today's first
    // sale invoice and today's last invoice.
    void open();
    qint64 todayFrom() const { return m_todayFrom; }
    qint64 todayTo() const { return m_todayTo; }

    // --- what is shown ------------------------------------------------------
    qint64 invNo() const { return m_invNo; }        // shown or looked for
    qint64 edge() const { return m_edge; }          // bound of the stepping keys
    bool showReturns() const { return m_showReturns; }
    // A return invoice is shown (its number is below 0).
    bool returnShown() const { return !m_numberLabel.isEmpty() && m_invNo < 0; }
    const QList<ViewLine> &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }

    QString numberLabel() const { return m_numberLabel; } // empty when none is shown
    QString numberBox() const { return m_numberBox; }
    void setNumberBox(const QString &text) { m_numberBox = text; }
    QString accNoText() const { return m_accNo; }
    QString nameText() const { return m_name; }
    QString addressText() const { return m_address; }
    QString dateText() const { return m_date; }
    QString timeText() const { return m_time; }
    QString salesmanCode() const { return m_salesmanCode; }
    QString salesmanName() const { return m_salesmanName; }
    // "SID, two blanks, Name" as the salesman label shows it.
    QString salesmanText() const;

    // The account as a number (the box's text read as one).
    qint64 accNo() const;
    double total() const { return m_total; }
    double advTax() const { return m_advTax; }
    double profit() const { return m_profit; }
    // Whole units followed by ".00" (12.56 shows "13.00").
    QString totalText() const;
    QString advTaxText() const;
    QString grandTotalText() const;
    QString itemCountText() const;
    // Status panels: "Inv P : 12.30" and "This Item : 4.50".
    QString profitPanel() const;
    QString linePanel() const;

    // --- the cursor in the rows -------------------------------------------
    int row() const { return m_row; }            // line under the cursor
    int focusRow() const { return m_focusRow; }  // visible row holding it
    int top() const { return m_row - m_focusRow; } // line on visible row 0
    int visibleCount() const { return qMin(lineCount(), kRows); }
    // The line on a visible row, or nullptr.
    const ViewLine *lineOnRow(int visible) const;
    bool rowDown();
    bool rowUp();

    // --- actions of the number box and the check box ------------------------
    // Enter: the typed number (a negative one names a return invoice). False,
    // and nothing changes, for a text that is no whole number.
    bool enterNumber(const QString &text);
    // Up / Down: the next older / newer invoice with lines to show (return
    // invoices while "Show Return Invoice" is ticked). False when at the
    // bound, where nothing happens.
    bool up();
    bool down();
    // "Show Return Invoice": ticked, the bound becomes the newest return
    // invoice and the number box takes it (nothing is loaded yet); unticked,
    // the bound becomes the newest sale invoice, which is shown.
    void setShowReturns(bool on);

    // Loads m_invNo (or the nearest older invoice with lines to show).
    void showInv();
    // Empties the header, the lines and the totals.
    void clearInv();
    // Shows number n as Enter does (continuous printing, a refused return).
    void showNumber(qint64 n);
    // The invoice shown, read again from the tables (the cursor stays on
    // its line when it still exists).
    void reload();

    // A line after a return: what is left of it, its new net and profit,
    // and the profit the return took off the invoice. The totals follow.
    void lineReturned(int row, double qtyLeft, double bonusLeft, double net, double lineProfit,
                      double returnedProfit);

    InvoiceViewPrintJob printJob(bool singlePrint) const;
    // A view line in the form the row boxes and the prints take.
    static InvoiceLine invoiceLine(const ViewLine &line);

private:
    void recount();

    const Database &m_db;
    qint64 m_invNo = 0;
    qint64 m_edge = 0;
    bool m_showReturns = false;
    qint64 m_todayFrom = 0, m_todayTo = 0;

    QList<ViewLine> m_lines;
    QString m_numberLabel, m_numberBox;
    QString m_accNo, m_name, m_address, m_date, m_time, m_salesmanCode, m_salesmanName;
    double m_total = 0, m_advTax = 0, m_profit = 0;
    int m_row = 0, m_focusRow = 0;
};

} // namespace cnorda
