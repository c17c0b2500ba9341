#pragma once

#include <QDate>
#include <QString>

namespace cnorda {

class Database;

// "Add Item" of the invoice window without its widgets: a new item in the
// item master, and, when it comes with an opening quantity, a one-line
// purchase card of the "General" supplier, so that a stock recount counts
// the quantity the item was given.
namespace ItemAddition {

// The seven boxes as typed.
struct Input
{
    QString code, name, cost, salePrice, salesTax, stock, bonus;
};

// What "&Add" did. The boxes checked without a message come first in
// box order; the screen focuses the box of a refusal.
enum class Outcome {
    EmptyCode,    // "Fill the code box, please"
    CodeExists,   // the "Code Exists" message
    NameEmpty, CostZero, SalePriceZero, SalesTaxEmpty, StockEmpty, BonusEmpty,
    Added,        // "Item Added", no card
    AddedWithCard // "Item Added", with its opening card
};

inline constexpr const char *kEmptyCodeText = "Fill the code box, please";
inline constexpr const char *kEmptyCodeTitle = "Code ?";
inline constexpr const char *kExistsTitle = "Code Exists";
inline constexpr const char *kAddedText = "Item Added";
inline constexpr const char *kAddedTitle = "Stock Added";

// "Code : <code> already exists for : <NAME>".
QString existsText(const QString &code, const QString &name);
// The stored name of the item of that code (in upper case); empty when
// there is none.
QString existingName(const Database &db, const QString &code);

// Retail = cost x 100 / 85 to the cent.
double retailOf(double cost);

struct Result
{
    Outcome outcome = Outcome::EmptyCode;
    QString existingName;  // CodeExists: the item's name in upper case
    qint64 cardNo = 0;     // AddedWithCard: the card's number
};

// Checks the boxes, then writes the item (and its card) in one write
// transaction that looks for the code again and takes the card number
// inside, so two workstations adding one code store it once. Throws
// DbError when the write fails (nothing is stored then).
Result add(const Database &db, const Input &in, const QDate &today);

} // namespace ItemAddition
} // namespace cnorda
