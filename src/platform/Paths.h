#pragma once

#include <QString>

namespace cnorda {

// Answers every path the program uses. With CNORDA_HOME set, all of them lie
// under that folder so a test or a trial run touches nothing else.
//
// Several computers may share one program folder (CNORDA_HOME on a share) or
// keep their own and share only the folder of the database. Either way the
// per-computer files stay each computer's own: under CNORDA_HOME they lie in
// config/<computer name>/, otherwise in the user's config folder.
class Paths
{
public:
    // Where the folder of the database comes from.
    enum class DataSource {
        ProgramFolder, // Data/ under the program folder
        Setting,       // this computer's data folder setting (dataFolderSettingFile())
        Environment,   // CNORDA_DATA
    };

    // The program folder: holds Data/ (and, with CNORDA_HOME, everything else).
    static QString programFolder();
    // The folder of the database file: CNORDA_DATA when set, else this
    // computer's data folder setting when it names one, else
    // programFolder()/Data.
    static QString dataFolder();
    static DataSource dataFolderSource();
    // The live database file: CNordaData.db in dataFolder().
    static QString databaseFile();
    // A path the old program wrote as "Data\X\Y" under the program folder.
    static QString dataPath(const QString &windowsRelative);

    // This computer's folder of its own files (PWD.sys, LSP.sys, PL.sys and
    // the data folder setting): config/<computer name> under CNORDA_HOME,
    // otherwise the user's config folder.
    static QString configFolder();
    static QString settingsFile(const QString &name);
    // Under CNORDA_HOME, the config/ folder that holds every computer's own
    // folder (and, in earlier versions, the files all computers shared);
    // empty without CNORDA_HOME.
    static QString commonConfigFolder();
    // The computer's name as a folder name: the characters a file name may
    // not hold, and a leading dot, become '_'.
    static QString computerFolderName();

    // This computer's data folder setting: a one-line file in its config
    // folder naming the folder of the database (a relative path counts from
    // the program folder). An empty or missing file means Data/ under the
    // program folder.
    static QString dataFolderSettingFile();
    static QString dataFolderSetting();
    // Writes the setting (an empty folder clears it), whole or not at all;
    // false when the file cannot be written, with the reason in error (when
    // given).
    static bool setDataFolderSetting(const QString &folder, QString *error = nullptr);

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
