#pragma once

#include <QByteArray>

namespace cnorda {

class Database;

// A digest of a stored sale invoice as the entry window opens it for
// editing: its header, its lines with what was returned of them, and its
// ledger rows (its own row and the returns credited on its number).
// Taken when the invoice is opened and again inside the save of the opened
// invoice: a different digest means another workstation changed the
// invoice in between, and the save must not overwrite that. The running
// balances that postings of other invoices move are left out. Throws
// DbError.
namespace InvoiceStamp {

QByteArray of(const Database &db, qint64 invNo);

inline constexpr const char *kChangedText = "This invoice was changed on another workstation. Open it again.";
inline constexpr const char *kChangedTitle = "Invoice Changed";

} // namespace InvoiceStamp
} // namespace cnorda
