#pragma once

#include <QChar>
#include <QString>

namespace cnorda {

class Database;

// The section locks of the Security menu. A lock is read from its settings
// row at the moment a screen is opened, so a lock set on one workstation
// holds on the others at once.
namespace Locks {

enum class Section {
    StockAddition,   // row 38, letter A
    AddStockView,    // 61, B
    StockChanges,    // 62, C
    InvoiceView,     // 63, D
    DailySale,       // 64, E
    CashTransaction, // 65, F
    CreditDebit,     // 66, G
    BankStatement,   // 67, H
    Ledger,          // 68, I
    AdditionSection, // 71, J
    SaleReport,      // 69, K
    YearReport,      // 70, L
};
constexpr int kCount = 12;

int rowOf(Section s);
QChar letterOf(Section s);
QString captionOf(Section s);
// The section a gate letter switches off; false when the letter is none.
bool sectionOfLetter(const QString &letter, Section *out);

// Row 38 is on only when it holds "1"; rows 61 to 71 are off only when they
// hold "0". A row that cannot be read counts as on.
bool isLocked(const Database &db, Section s);
void setLocked(const Database &db, Section s, bool on);

// The login frame at start (row 4): "0" means no login password is asked.
bool loginInUse(const Database &db);
void setLoginInUse(const Database &db, bool on);

} // namespace Locks
} // namespace cnorda
