#pragma once

#include <QString>

namespace cnorda {

class PurchaseEntry;

// Cards loaded into the purchase entry screen from the database: a saved
// card reopened by its number, the autosaved copy restored, and the
// autosave tick that writes that copy. The logic is CardReopening and
// AutosaveStore; these functions read the screen, run it and show the
// result.
namespace PurchaseLoadFlow {

// Reopens the saved card (isReturn: the purchase return) whose number the
// text starts with, after the screen's own check that no line is on it.
// A refusal or a failed read is shown and changes nothing.
void reopen(PurchaseEntry &screen, const QString &number, bool isReturn);

// Loads this workstation's autosaved card into the emptied card. No copy:
// the card stays empty, without a message. A failed read is shown.
void restore(PurchaseEntry &screen);

// The autosave tick: writes the card on the screen as this workstation's
// copy, unless it has no lines, is saved or was reopened. True when it
// wrote. Throws DbError; the previous copy then stays whole.
bool autosave(PurchaseEntry &screen);

} // namespace PurchaseLoadFlow
} // namespace cnorda
