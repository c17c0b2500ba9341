#pragma once

#include "CustomerLookup.h"
#include "InvoiceEditing.h"

#include <optional>

namespace cnorda {

class Database;
class InvoiceModel;

// What the window shows after a saved invoice was opened by number.
struct OpenedInvoice
{
    bool found = false;              // "Invoce not found." otherwise
    StoredHeader header;
    bool hasLines = false;           // none: only the customer is shown
    bool customerExists = false;
    std::optional<double> received;  // the ledger row's Debit, when it has one row
    QString salesman;                // the salesman box's entry
};

// What the window shows after "&Load Unsaved Inv".
struct RestoredInvoice
{
    bool any = false;
    qint64 accNo = 1;                       // 1 when the customer is gone
    std::optional<CustomerFacts> customer;  // none: "COUNTER SALE"
};

// Opening a saved invoice for editing, stepping through the numbers, the
// autosave of the window's unsaved invoice and its restore, without
// widgets: the model takes the lines and the state, the window shows the
// returned facts.
class InvoiceEditLogic
{
public:
    InvoiceEditLogic(const Database &db, InvoiceModel &model);

    // The number box steps between 0 and the number that was next when the
    // window opened.
    void setBrowseLimit(qint64 next);
    qint64 browseNumber() const { return m_browse; }
    // Up: one number lower while above 0; Down: one higher while below the
    // limit. The number the box shows then.
    qint64 browseUp();
    qint64 browseDown();

    // The window has lines that were never saved (opening another invoice
    // asks first, as a new invoice does).
    bool hasUnsavedLines() const;
    static constexpr const char *kRefreshQuestion = "This List is NOT saved!. Do You want to Refresh?";
    static constexpr const char *kNotFoundText = "Invoce not found.";

    // Reads the saved invoice into the model, which the window has just
    // cleared for a new invoice. Its lines carry what is still sold; the
    // model is an edit of that number (not saved, the terms, date, profit,
    // items and lines as opened), with the cursor on the entry row.
    OpenedInvoice open(qint64 invNo);

    // The autosave tick. Writes the window's lines when they changed since
    // the last tick and are not saved; an unsaved invoice whose last line
    // was deleted takes its rows away. A failed write changes nothing and
    // keeps the mark, so the next tick tries again; it says nothing. Gives
    // the interval for the next tick once the mark was looked at.
    std::optional<int> autosaveTick(qint64 accNoInBox);

    // "&Load Unsaved Inv": the workstation's rows as a new, unsaved invoice
    // of this window (which owns the rows from now on).
    RestoredInvoice restore();

private:
    const Database &m_db;
    InvoiceModel &m_model;
    qint64 m_browse = 0;
    qint64 m_limit = 0;
};

} // namespace cnorda
