#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// "Sale Inv" of the Detailed layout: a saved card's lines handed to this
// workstation's invoice screen, which takes them over with "&Load Unsaved
// Inv". They wait in LastInv under a tag of their own (tagOf), so that no
// invoice window's autosave or save, which rewrite and delete the
// workstation's own rows, loses them. Each line is sold at the card's sale
// price: Net = sale price x quantity, profit = that net less what the card
// paid for the line, no discount and no sales tax.
namespace SaleHandOver {

// The tag of the rows handed to a workstation (its own rows carry the
// workstation tag itself).
QString tagOf(const QString &workstation);

struct Result
{
    qint64 customer = 0; // the customer of the rows waiting, else of the working invoice (0 when none)
    int firstSn = 0;     // the SN of the first appended row
    int rows = 0;
};

// Appends one row per line (17 cells each) after the rows already handed to
// the workstation, numbered on from their highest SN; one write
// transaction. Throws DbError; nothing is appended then.
Result append(const Database &db, const QString &workstation, const QList<QStringList> &lines);

// The rows handed to the workstation become its own working invoice rows,
// after the ones it has (numbered on from their highest SN); one write
// transaction. Returns how many were taken. Throws DbError; nothing is
// taken then.
int takeOver(const Database &db, const QString &workstation);

// A purchase return's lines are goods that went back, not goods to sell.
inline constexpr const char *kReturnText = "A purchase return can not be sold. Sale Inv takes a purchase card.";
inline constexpr const char *kReturnTitle = "Sale Inv";

inline constexpr const char *kFailedText = "The card's lines could not be handed to the invoice.\n";
inline constexpr const char *kFailedTitle = "Sale Inv";

} // namespace SaleHandOver
} // namespace cnorda
