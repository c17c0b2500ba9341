#pragma once

#include "PurchaseLayout.h"

#include <QByteArray>

namespace cnorda {

class Database;

// A digest of a stored purchase card (or return) as the purchase screen
// loads and saves it: its header, its lines, its payment record and its
// own ledger row. Taken when the card is reopened and again inside the save
// of the reopened card: a different digest means another workstation
// changed the card in between, and the save must not overwrite that. The
// running balances and the dates that later postings move are left out; the
// expiry dates count only for the Batch Expiry layout, the one that loads
// them. Throws DbError.
namespace CardStamp {

QByteArray of(const Database &db, qint64 cardNo, bool isReturn, PurchaseLayout layout);

inline constexpr const char *kChangedText = "This card was changed on another workstation. Open it again.";
inline constexpr const char *kChangedTitle = "Card Changed";

} // namespace CardStamp
} // namespace cnorda
