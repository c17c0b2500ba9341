#pragma once

#include "ItemLookup.h"
#include "LineEntry.h"

namespace cnorda {

class InvoiceEntryScreen;
enum class RowCol;

// Line entry on an invoice window: item lookup by code or name prefix, the
// item pick grid, the price cycle, the quantity, bonus and discount keys,
// the batch pick, the "Quantity Changes" frame and the item panels.
class InvoiceLineFlow
{
public:
    explicit InvoiceLineFlow(InvoiceEntryScreen &screen);

    // Enter in the cursor's code box.
    void lookup();
    // Item pick grid: Enter takes the highlighted item; Esc copies its code.
    void pickEntered();
    void pickEscaped();
    void quantityEnter();
    void bonusEnter();
    // Enter in the discount box: the line commit.
    void discountEnter();
    // Keypad "+" in the price box.
    void nextPrice();
    // F2 and Enter in the "Quantity Changes" frame.
    void openQuantityChange();
    void quantityChanged(const QString &qty);
    // F9: the committed line under the cursor goes (InvoiceModel decides).
    void deleteLine();
    // A batch taken from the batch pick grid, or the grid closed.
    void batchPicked(const QString &batch);
    void batchGridClosed();

    // Items counter, item panels and track label for one array row.
    void showRowInfo(int row);
    void showItemPanels(const ItemFacts &item);
    void clearItemPanels();
    // The batch bar of the item (batch style only).
    void showBatches(const QString &code);

private:
    ItemLookup::FillTerms terms(ItemLookup::Source source) const;
    void fillRow(const RowFill &fill);
    void applyOutcome(const LineEntry::Outcome &o, RowCol box);

    InvoiceEntryScreen &m_screen;
};

} // namespace cnorda
