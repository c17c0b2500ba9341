#pragma once

#include <QString>
#include <functional>

namespace cnorda {

class Database;

// Opens the program's database file at start, and decides first whether the
// file may be used: a file the computer may only read, a file or a folder
// that is not there, or an empty file is never quietly turned into a working
// database. A new database is made only when the user says so, and never in
// a shared data folder that cannot be found (a workstation whose share is not
// connected would otherwise go on working alone).
class DataFile
{
public:
    // What is known about the file before it is opened.
    struct Facts {
        QString file;
        QString folder;
        bool folderConfigured = false; // the folder is a configured (shared) one
        QString configuredBy;          // where that setting comes from, for the messages
        bool folderExists = false;
        bool folderIsDir = false;
        bool folderWritable = false;
        bool fileExists = false;
        bool fileIsFile = false;
        bool fileWritable = false;
        qint64 size = 0;
    };
    static Facts factsOf(const QString &file, bool folderConfigured, const QString &configuredBy = QString());
    // The facts of the program's database file (Paths).
    static Facts programFacts();

    enum class Outcome {
        Open,   // an existing database the computer may change
        AskNew, // no database yet (or a 0-byte file): make one only when the user agrees
        Refuse, // cannot be used: say why and end
    };
    struct Decision {
        Outcome outcome = Outcome::Refuse;
        QString text; // the question (AskNew) or the reason (Refuse)
    };
    static Decision decide(const Facts &facts);

    // The start: decides, asks confirmNew with the question when a new
    // database would be made (its answer true makes it), and opens.
    enum class Start { Opened, Created, Declined, Refused };
    struct StartResult {
        Start kind = Start::Refused;
        QString message; // the reason, for Refused
    };
    static StartResult openAtStart(Database &db, const std::function<bool(const QString &question)> &confirmNew);

    // Opens file on db and creates the layout when the file holds none.
    // False with the reason in error when the file cannot be used, also when
    // it could only be opened for reading.
    static bool open(Database &db, const QString &file, QString *error = nullptr);

    // The texts of the decisions.
    static QString readOnlyText(const QString &file);
    static QString cannotOpenText(const QString &file, const QString &reason);
};

} // namespace cnorda
