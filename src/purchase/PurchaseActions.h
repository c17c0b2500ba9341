#pragma once

#include "PurchaseLayout.h"

#include <QString>

namespace cnorda {

class PurchaseEntry;

// What the purchase entry screen's keys and buttons carry out once the
// screen's own checks passed: line entry with the commit, deleting a line,
// the save, reopening a saved card, the restore of the autosaved card, the
// autosave tick, the supplier payment, the supplier ledger report and "Sale
// Inv". Tests put a double in its place to watch the screen's own part.
class PurchaseActions
{
public:
    virtual ~PurchaseActions() = default;

    // Enter in a line cell (other than the lookups of the code, company and
    // Batch Expiry batch cells): the cell rules and the commit.
    virtual void cellEnter(PurchaseEntry &screen, Cell cell);
    virtual void deleteLine(PurchaseEntry &screen);
    virtual void save(PurchaseEntry &screen);
    // The saved card (isReturn: the return) of that number, onto the empty card.
    virtual void reopen(PurchaseEntry &screen, const QString &number, bool isReturn);
    virtual void restore(PurchaseEntry &screen);
    // A failing tick says so once; the ticks after it try again, and the
    // next one that writes ends the failure.
    virtual void autosave(PurchaseEntry &screen);
    virtual void payment(PurchaseEntry &screen);
    // "R": the ledger of the supplier whose whole number the box holds;
    // any other text shows nothing.
    virtual void ledgerReport(PurchaseEntry &screen, const QString &supplier);
    virtual void saleInvoice(PurchaseEntry &screen);

    static inline const char *kAutosaveFailedText =
        "The card on the screen could not be copied for \"Restore Last Unsaved\"; the last copy is kept.\n";
    static inline const char *kAutosaveFailedTitle = "Autosave";

private:
    bool m_ticking = false;    // a tick's message is open; the timer must not start another
    bool m_tickFailed = false; // the last tick failed and said so
};

} // namespace cnorda
