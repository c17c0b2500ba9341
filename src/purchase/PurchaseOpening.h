#pragma once

#include <QColor>
#include <QDate>
#include <QString>

namespace cnorda {

class Database;

// The four colours of the purchase entry screen.
struct PurchaseColours
{
    QColor back;     // window, main frame, "Return Stock"
    QColor gridBack; // row cells but the advance-tax cells
    QColor gridText; // text of the row cells
    QColor gridLine; // frame behind the cells, seen as the grid lines
};

// What the purchase entry screen reads and does when it opens.
namespace PurchaseOpening {

// A stored colour number (red in the low byte, blue in the high).
QColor colorOf(qint64 value);
// Settings rows 21 to 24, each with its default when the cell holds no
// number.
PurchaseColours colours(const Database &db);

// The highest numeric value among the item codes (a code read by its
// leading number: "12A" is 12, "A12" is 0), as the status panel shows it;
// "0" when there is no item. Throws DbError when the database cannot answer.
QString itemCodeHint(const Database &db);

// The Batch Expiry opening: every purchase card line without an expiry date
// gets today plus 180 days (one statement, the date bound). Returns the
// lines changed; throws DbError on failure.
int stampExpiryDates(const Database &db, const QDate &today);
inline constexpr int kExpiryDays = 180;

// True when this workstation has autosaved card rows (ChngStock under its
// tag). Throws DbError on failure.
bool hasAutosaveRows(const Database &db, const QString &workstationTag);

// The clock warning: true when the computer's clock shows a year before 2021.
bool clockLooksWrong(const QDate &today);
inline constexpr const char *kClockText = "Please Correct the Date and time";
inline constexpr const char *kClockTitle = "Date Time";

} // namespace PurchaseOpening
} // namespace cnorda
