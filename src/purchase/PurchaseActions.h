#pragma once

#include "PurchaseLayout.h"

#include <QString>

namespace cnorda {

class PurchaseEntry;

// The functions of the purchase entry screen that come with later work:
// reopening a saved card, the restore of the autosaved card, the autosave
// itself, the supplier payment, the supplier ledger report and "Sale Inv";
// line entry with the commit, deleting a line and the save are the
// screen's own flows by default. The screen runs its own checks first and
// then calls one of these. Until a function is built its default says so
// ("... is not available yet." titled "Not Available") and changes
// nothing; the autosave tick does nothing.
class PurchaseActions
{
public:
    virtual ~PurchaseActions() = default;

    // Enter in a line cell (other than the lookups of the code, company and
    // Batch Expiry batch cells): the cell rules and the commit.
    virtual void cellEnter(PurchaseEntry &screen, Cell cell);
    virtual void deleteLine(PurchaseEntry &screen);
    virtual void save(PurchaseEntry &screen);
    virtual void reopen(PurchaseEntry &screen, const QString &number);
    virtual void restore(PurchaseEntry &screen);
    virtual void autosave(PurchaseEntry &screen);
    virtual void payment(PurchaseEntry &screen);
    virtual void ledgerReport(PurchaseEntry &screen, const QString &supplier);
    virtual void saleInvoice(PurchaseEntry &screen);

    static QString notAvailableText(const QString &function);
    static inline const char *kNotAvailableTitle = "Not Available";

protected:
    static void notAvailable(const QString &function);
};

} // namespace cnorda
