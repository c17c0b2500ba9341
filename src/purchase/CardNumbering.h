#pragma once

#include <QtGlobal>

namespace cnorda {

class Database;

// The number of a purchase card or a purchase return. A card's header
// (PurchM) and its lines (StCard) carry the same number, and so do a
// return's (PRetM, StockReturn): the next number is the highest of both
// tables plus one, so that a header saved without lines, or lines without
// their header, never lead to one number given twice. Every layout
// forecasts by this rule and the save numbers by it (inside its write
// transaction).
namespace CardNumbering {

// The next card number (isReturn: the next return number); 1 when both
// tables are empty. Throws DbError when the database cannot answer.
qint64 next(const Database &db, bool isReturn);

} // namespace CardNumbering
} // namespace cnorda
