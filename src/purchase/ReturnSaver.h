#pragma once

#include "PurchaseSaver.h"

namespace cnorda {

class Database;

// The save of a purchase return (the card saved with "Return Stock"
// ticked): its header and lines under the next return number (a reopened
// return keeps its number and date, its old header and lines replaced),
// the items marked as tracked, and, when the amount is adjusted in the
// supplier's account (Detailed and Short layouts), one credit row numbered
// by the return, replaced by a later save of the same return; then the
// supplier's balance, this workstation's autosave rows and the stock of
// the return's items, old and new, recounted from the stored rows. One
// write transaction with the number taken inside it: a refusal writes
// nothing, a failure throws DbError and stores nothing.
namespace ReturnSaver {

PurchaseSaveResult save(const Database &db, const PurchaseSaveRequest &request);

// The detail of a return's credit row in the supplier ledger.
inline constexpr const char *kCreditDetail = "Amount Recvd in Stock return ";

} // namespace ReturnSaver
} // namespace cnorda
