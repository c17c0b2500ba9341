#pragma once

#include "InvoiceLine.h"

#include <QList>
#include <QStringList>

namespace cnorda {

class Database;
class InvoiceModel;

// "Load Card" of the invoice window without its widgets: the saved purchase
// cards to choose from, and the chosen cards' lines turned into invoice
// lines that replace the window's lines, priced at each card line's sale
// price with no discount.
namespace CardLoading {

// One card line as the invoice takes it, with the item's cost today.
struct CardLine
{
    QString code, name;
    double qty = 0, bonus = 0, salePrice = 0, stax = 0, retail = 0, advTax = 0;
    QString batch;
    QDate expiry;
    double currentCost = 0;  // the item's Perpr now (0 when the item is gone)
};

// The list's entries: the card number, four blanks and the supplier's
// name, highest card first.
QStringList cardEntries(const Database &db);
// The card number an entry stands for (the number before its blanks); 0
// when the entry starts with none.
qint64 cardOf(const QString &entry);

// The lines of the cards, card by card in number order, each card's lines
// in Sno order.
QList<CardLine> cardLines(const Database &db, const QList<qint64> &cards);
// The invoice line of a card line: net = q x sale price + q x tax, no
// discount, profit = (sale price - cost to the cent) x q, the card line's
// advance tax (its percent kept, so a quantity change keeps it in step).
InvoiceLine invoiceLine(const CardLine &card);

enum class Outcome { Refused, NoneMarked, NoLines, Loaded };
inline constexpr const char *kNoneMarkedText = "No Crad is selected";
inline constexpr const char *kNoneMarkedTitle = "Card No.";
inline constexpr const char *kNoLinesText = "No Records to fitch";
inline constexpr const char *kNoLinesTitle = "No Record";

// A saved invoice's lines change only by opening it again by its number,
// and a closed period's copy not at all: true (after saying so) when cards
// may not be loaded now.
bool refused(const InvoiceModel &model);
inline constexpr const char *kSavedText =
    "Can not load cards into a saved invoice. Open the invoice by its number to make changes.";
inline constexpr const char *kSavedTitle = "No Changes";

// "OK": refused as above; otherwise the marked cards' lines become the model's lines (the lines it had
// are dropped), the totals follow, and the invoice is unsaved and open for
// more lines. Nothing changes for NoneMarked or NoLines.
Outcome load(const Database &db, InvoiceModel &model, const QList<qint64> &cards);

} // namespace CardLoading
} // namespace cnorda
