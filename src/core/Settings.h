#pragma once

#include "Options.h"

#include <QString>

namespace cnorda {

class Database;

// Values held for the whole run, loaded at start from the settings table and
// the per-computer files and refreshed by the screens that change them.
struct SharedValues
{
    QString bizName, bizOwner, bizAddress, bizPhone; // rows 1, 14, 15, 16
    int dotStyle = 5;         // "LSP.sys" at start; row 37 after the options are saved
    int lptPort = 1;          // row 3 Vallu2
    int blankLines = 0;       // row 39
    int feedLines = 0;        // row 72
    int printFontSize = 0;    // row 10
    int printLineHeight = 0;  // row 35 (twips)
    QString adminPwd;         // row 57 (stored form)
    QString loginPwd;         // "PWD.sys" (stored form)
    int smsKind = 0;          // row 14 Vallu4
    QString smsS1, smsS2, smsS3, smsS4;
    int queuePrinterNo = 0;
    QString queuePrinterName;
    int dataSchemaVer = 0;    // row 13 Vallu2
    int invWinCount = 0;
    bool loginInUse = true;   // row 4 Vallu0: "0" = no login frame
    QString backupFolder;     // row 81 ("" = not set)
};

// The settings of this run: the live options and the shared values.
class Settings
{
public:
    static Settings &live();

    Options options;
    SharedValues shared;

    // Loads the options as the options screen does: every cell on its own,
    // with its default, so one bad cell never stops the others. Writes the
    // defaults the program keeps for Null cells (rows 1-3 Vallu4, 52 Vallu2,
    // 51 Vallu2) and creates "PL.sys" holding "0" when it is missing.
    static Options loadOptions(const Database &db);
    // Reads the advance-tax switch and the two rates (rows 1-3) into o, as
    // the options load reads them; the invoice window re-reads them for
    // each new invoice.
    static void readAdvanceTax(const Database &db, Options &o);
    // The costing switch (row 14 Vallu2): weighted average cost on purchase
    // when the cell holds a number other than 0. A missing row, an empty or
    // unreadable cell, or a failing read is off: an unknown switch never
    // turns the average on.
    static bool readAverageCost(const Database &db);
    // Saves every option in one transaction and rewrites "PL.sys". The item
    // names are rewritten in the chosen case only when the style changed.
    // Throws DbError (nothing saved) when the database refuses; false when
    // only "PL.sys" could not be written (the reason in error, when given).
    static bool saveOptions(const Database &db, const Options &o, QString *error = nullptr);

    // The start-up's load of the shared values (business header, port,
    // per-computer files, locks' menu state is read elsewhere).
    static SharedValues loadShared(const Database &db);

    // Rewrites ItemName of the item master, purchase card lines, invoice
    // lines and returns in the given style.
    static void rewriteItemNames(const Database &db, Options::ItemNameStyle style);

    // Laser style code stored in row 51 for each of the eight choices, and
    // back (a stored 2 also means "2- Company wise item groups").
    static int laserCodeOfChoice(int choice);   // choice 0..7
    static int laserChoiceOfCode(int code);     // -1 when unknown
};

// The live options of this run, as screens read them.
inline const Options &liveOptions() { return Settings::live().options; }

} // namespace cnorda
