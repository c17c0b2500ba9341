#pragma once

#include <QDate>
#include <QtGlobal>

namespace cnorda {

class Database;

// The supplier's day row in PartyNet, kept the same way by the card save
// and the supplier payment: the row dated today gets the amount (a new one
// carries Op over from the supplier's latest row of another day, 0 when
// there is none; where two or more rows are dated today they are left as
// they are), then the supplier's rows of other days go. Runs inside the
// caller's write transaction; a failure throws DbError.
namespace PartyNetUpkeep {

void keep(const Database &db, qint64 accNo, double amount, const QDate &today);

} // namespace PartyNetUpkeep
} // namespace cnorda
