#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// "Sale Inv" of the Detailed layout: a saved card's lines appended to this
// workstation's working invoice rows (LastInv), which the invoice screen
// takes over with "&Load Unsaved Inv". Each line is sold at the card's sale
// price: Net = sale price x quantity, profit = that net less what the card
// paid for the line, no discount and no sales tax.
namespace SaleHandOver {

struct Result
{
    qint64 customer = 0; // the working invoice's customer (0 when it had no rows)
    int firstSn = 0;     // the SN of the first appended row
    int rows = 0;
};

// Appends one row per line (17 cells each) after the workstation's existing
// rows, numbered on from their highest SN, under their customer; one write
// transaction. Throws DbError; nothing is appended then.
Result append(const Database &db, const QString &workstation, const QList<QStringList> &lines);

inline constexpr const char *kFailedText = "The card's lines could not be handed to the invoice.\n";
inline constexpr const char *kFailedTitle = "Sale Inv";

} // namespace SaleHandOver
} // namespace cnorda
