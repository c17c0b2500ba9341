#pragma once

#include <QString>

namespace cnorda {

class Database;
class ScreenHost;

// Switches the whole program to a closed period's copy for viewing
// ("Connect to closing") and back to the live file ("Connect Current
// Data"). The shared connection is reopened on the other file (a copy
// read-only, so nothing can write to it), the report environment forgets
// what it read, and the menus follow through the screen host.
class OldDataSwitch
{
public:
    // "Connect to closing" for the closed period of a list entry (its number
    // at the start). Refuses, and says why, a period that is not exactly one
    // row, a copy that is missing or lies outside the Closing folder, and a
    // copy that cannot be opened (the program stays on its data). True when
    // the program works on the copy.
    static bool connectToClosing(Database &db, const QString &entry, ScreenHost *host);
    // "Connect Current Data": the live file again. True when connected.
    static bool connectCurrentData(Database &db, ScreenHost *host);

    // The copy of a period, checked: its full path, or empty with the
    // refusal's text in why.
    static QString copyOf(const Database &db, qint64 sno, QString *why);
    // The live database file (the one the program started on).
    static QString liveFile(const Database &db);
};

} // namespace cnorda
