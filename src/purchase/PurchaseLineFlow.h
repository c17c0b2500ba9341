#pragma once

#include "PurchaseCellRules.h"
#include "PurchaseLayout.h"

namespace cnorda {

class PurchaseEntry;
struct CommitOutcome;

// Line entry on the purchase entry screen's widgets: the Enter and leave
// rules of the row boxes, the row commit, the "-" key of the Detailed sale
// price box, the Batch Expiry date picker and the deletion of a line (F9).
// The rules and the commit are PurchaseCellRules and LineCommitter; this
// class reads the cursor's row, runs them and shows their outcome.
class PurchaseLineFlow
{
public:
    explicit PurchaseLineFlow(PurchaseEntry &screen);

    // Enter in a box of the cursor's row (not the lookups' boxes).
    void cellEnter(Cell cell);
    // The focus left a box of visible row `visible`.
    void cellLeave(int visible, Cell cell);
    // "-" in the Detailed sale price box: the typed number off the retail.
    void salePriceDiscountKey();
    // Batch Expiry: Enter in the date picker, and a click on an expiry box.
    void pickerEnter();
    void expiryClicked();
    // Enter in the last box of the row.
    void commit();
    // F9 after the screen's checks: the question, the removal, the redraw
    // and the totals.
    void deleteLine();

    RowTexts rowTexts(int visible) const;
    // TOTAL, Advance Tax, G. TOTAL and Net Balance from the card.
    void showTotals();
    // Net Balance from the previous balance and the totals shown.
    void showNetBalance();

private:
    void apply(int visible, const CellStep &step);
    void applyTexts(int visible, const QList<QPair<Cell, QString>> &texts);
    void afterCommit(const CommitOutcome &out);
    void showPicker(const QDate &date);

    PurchaseEntry &m_screen;
    bool m_leaving = false; // a leave rule is being carried out
};

} // namespace cnorda
