#pragma once

#include "PurchaseLayout.h"
#include "ItemRowFill.h"

namespace cnorda {

class PurchaseEntry;
struct SupplierFacts;

// The lookups of the purchase entry screen on its widgets: Enter in the
// supplier box, an item code cell, a company cell and (Batch Expiry) a
// batch cell, and the keys of the search grid and the two pick lists. The
// lookups themselves are PurchaseLookups; this class shows their outcome.
class PurchaseLookupFlow
{
public:
    explicit PurchaseLookupFlow(PurchaseEntry &screen);

    void supplierEnter();
    void supplierListPicked(bool enter); // List2: Enter, or Esc
    void itemEnter(int visible);
    void companyEnter(int visible);
    void companyListPicked();            // List1: Enter or Esc
    void batchEnter(int visible);
    // The search grid's keys.
    void gridEntered();
    void gridEscaped();

    int lookupBox() const { return m_lookupBox; }

private:
    void showSupplier(const SupplierFacts &s);
    void keepOldParty();
    void applyFill(int visible, const PurchaseRowFill &fill);
    void itemGridEntered();

    PurchaseEntry &m_screen;
    int m_lookupBox = 0; // LookupBox: the visible row whose item lookup last ran
};

} // namespace cnorda
