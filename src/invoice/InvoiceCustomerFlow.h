#pragma once

#include "CustomerLookup.h"

#include <QString>

namespace cnorda {

class InvoiceEntryScreen;
struct RestoredInvoice;

// The customer header of an invoice window: lookup by account or name
// prefix, the customer pick grid, the counter-sale default and what the
// window keeps of the customer for the save.
class InvoiceCustomerFlow
{
public:
    explicit InvoiceCustomerFlow(InvoiceEntryScreen &screen);

    // Enter in the customer box.
    void enter();
    // The lookup itself (Enter, leaving the box, the pick grid).
    void lookup();
    void focusIn();
    // Leaving the customer box.
    void leave();
    // Customer pick grid: Enter takes the highlighted customer; Esc puts its
    // account into the customer box and returns there.
    void pickEntered();
    void pickEscaped();
    // Back to no customer (a new invoice).
    void clear();
    // Before a save: a text typed into the customer box but not taken yet
    // is taken as leaving the box would take it, so that the invoice never
    // goes to another customer than the box shows. False when the pick grid
    // opened for a choice (the save waits for it).
    bool settle();
    // An invoice opened by number: its account shown and looked up, by the
    // account alone (never a pick grid of names).
    void takeAccount(qint64 accNo);
    // A restored invoice: its customer, or "COUNTER SALE" when it is gone.
    void showRestored(const RestoredInvoice &restored);

    // What the save takes: name, address and city ("XYZ" without one).
    QString name() const { return m_name; }
    QString address() const { return m_address; }
    QString city() const { return m_city; }

private:
    // The lines re-rated for the customer now shown, then the totals.
    void showTotals();
    void apply(const CustomerFacts &c);
    void counterSaleDefaults();
    void setAccNoFromBox();
    // Every field of the customer last shown goes: phone, previous balance,
    // filer flag, CNIC and NTN as well as name and address.
    void clearCustomerFields();
    // A saved invoice keeps the customer it is stored for: the box shows
    // that account again and nothing is looked up. True when it did.
    bool keepSavedCustomer();

    InvoiceEntryScreen &m_screen;
    QString m_name, m_address, m_city;
    QString m_looked; // the text last looked up
};

} // namespace cnorda
