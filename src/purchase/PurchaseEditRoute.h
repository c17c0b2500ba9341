#pragma once

class QWidget;

namespace cnorda {

class Database;
class ScreenHost;

// The card viewers' "Edit" into the purchase entry screen of the chosen
// layout: the same road as the menu's "Add Stock" (the old-data refusal,
// the administrator gate when the section is locked), and then the card,
// or the return, of that number reopened on the screen. The viewers reach
// it through the screen registry's command kCommand with the arguments
// "card" (the number) and "return" (true for a purchase return).
namespace PurchaseEditRoute {

void open(ScreenHost &host, const Database &db, qint64 number, bool isReturn, bool oldData,
          QWidget *dialogParent = nullptr);

inline constexpr const char *kCommand = "PurchaseCardEdit";
// The route whose checks the hand-over passes ("Add Stock" of the main menu).
inline constexpr const char *kRoute = "PWRD2";

} // namespace PurchaseEditRoute
} // namespace cnorda
