#pragma once

#include "CardRules.h"
#include "PurchaseCellRules.h"
#include "PurchaseLayout.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace cnorda {

class Database;
class PurchaseCard;

// The tax status of a card ("No AdvTx", "Filer", "Non Filer").
enum class TaxStatus { NoAdvTx, Filer, NonFiler };

// The settings a commit reads at the moment it runs.
struct CommitSettings
{
    bool advTaxOn = false;
    double rateFiler = 0;
    double rateNonFiler = 0;
    TaxStatus status = TaxStatus::NoAdvTx;
};

struct CommitInput
{
    RowTexts row;          // the cursor's row as the boxes hold it
    int curRow = 0;        // the card row under the cursor
    CommitSettings settings;
    QDate pickerDate;      // Batch Expiry: the date picker's date
    bool costConfirmed = false; // Yes was answered to the cost question
};

// What a commit gives back. The card is changed only by Committed.
struct CommitOutcome
{
    enum class Kind {
        Nothing,   // the key does nothing (saved card, full card, no code)
        Refused,   // a refusal to show, the focus to the box to correct
        AskCost,   // the cost question; Yes runs the commit again confirmed
        Committed  // the line is stored
    };
    Kind kind = Kind::Nothing;
    QList<QPair<Cell, QString>> set;  // written into the row's boxes, also before a refusal
    std::optional<Refusal> refusal;
    std::optional<Cell> focus;
    Question question;                // AskCost (No the default)
    bool disableRestore = false;      // "&Restore Last Unsaved" goes off
    bool freezeTaxStatus = false;     // Frame6 goes off (Detailed)
    bool appended = false;            // Committed: a new line
    QStringList stored;               // Committed: the 17 cells
};

// The texts of the card's totals as the screen shows them.
struct TotalsTexts
{
    QString total;       // Label6
    QString advTax;      // Label16
    QString grandTotal;  // Label17
    QString netBalance;  // Label5: the supplier's previous balance plus the card
};

// Enter in the last cell of a purchase line: checks the row, works out its
// net and advance tax, and stores it in the card (appended on the entry
// row, replacing the line elsewhere) with the item's cost and stock before
// the card, then sums the totals again. Every database read is made before
// the card changes: a read that fails throws DbError and commits nothing,
// so a line never carries a cost that could not be read.
namespace LineCommitter {

CommitOutcome commit(const Database &db, const LayoutProfile &profile, PurchaseCard &card, const CommitInput &in);

// The unit cost the cost question compares with the sale price.
double unitCost(const LayoutProfile &profile, const RowTexts &row);
// "Average Cost Price = " with the cost to two decimals (halves to the
// even digit) without trailing zeros.
QString costQuestionText(PurchaseLayout layout, double cost);

// The totals labels; Net Balance is the previous balance (status panel 7)
// plus TOTAL, or plus G. TOTAL in the Batch Expiry layout.
TotalsTexts totalsTexts(PurchaseLayout layout, const PurchaseCard &card, const QString &previousBalance);
// Net Balance from the texts the labels show, as a plain number.
QString netBalance(PurchaseLayout layout, const QString &previousBalance, const QString &total,
                   const QString &grandTotal);

} // namespace LineCommitter
} // namespace cnorda
