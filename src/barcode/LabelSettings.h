#pragma once

#include "core/Info.h"

#include <QString>

namespace cnorda {

class Database;

// The label screens' settings, kept in the settings rows 4 to 11 (column
// Vallu2) and shared by both label screens and every workstation. Each one
// is written the moment its control is clicked.
struct LabelSettings {
    enum class Target { LargePage = 1, SmallPage = 2, Thermal = 3 };

    bool printName = false;       // row 4
    bool printProduct = false;    // row 5
    bool printPrice = false;      // row 6
    Target target = Target::LargePage; // row 7: anything but 1, 2, 3 is the large page
    int columns = 2;              // row 8: anything but 1, 2, 3 is two
    QString nameText;             // row 9 upper-cased; blank: the business name
    bool productCode = false;     // row 10: "1" the item code, otherwise its name
    bool retail = false;          // row 11: other than 0 the retail price, otherwise STP

    // The opening's read: a cell holding no value in row 11 is written "0"
    // first; a missing or unreadable cell gives the first state above.
    // Never throws: the screen opens whatever the cells hold.
    static LabelSettings load(const Database &db);

    // The clicks: a check box as "0" or "1", an option as its number.
    static void saveFlag(const Database &db, InfoCell cell, bool on);
    static void saveChoice(const Database &db, InfoCell cell, int value);
    // The business-name box losing the focus: the text trimmed; a blank box
    // is not saved (false).
    static bool saveNameText(const Database &db, const QString &text);
};

} // namespace cnorda
