#pragma once

#include <QString>

namespace cnorda {

// Answers every path the program uses. With CNORDA_HOME set, all of them lie
// under that folder so a test or a trial run touches nothing else.
class Paths
{
public:
    // The program folder: holds Data/ (and, with CNORDA_HOME, everything else).
    static QString programFolder();
    // programFolder()/Data
    static QString dataFolder();
    // The live database file: Data/CNordaData.db
    static QString databaseFile();
    // A path the old program wrote as "Data\X\Y" under the program folder.
    static QString dataPath(const QString &windowsRelative);
    // Folder of the per-computer settings files (PWD.sys, LSP.sys, PL.sys).
    static QString configFolder();
    static QString settingsFile(const QString &name);
    // Where the dated and evening copies of the database go ("c:\DataBase").
    static QString backupRoot();
    // Pictures printed on invoices ("C:\Mono\").
    static QString monoFolder();

    // Turns a stored Windows-style relative path into one with '/'.
    static QString fromWindows(const QString &path);
    // Creates the folder (and its parents) when missing.
    static bool ensureFolder(const QString &path);

private:
    static QString home();
};

} // namespace cnorda
