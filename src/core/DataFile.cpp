/*
 * Decides at start whether the database file is opened, newly made or refused, and then opens it.
 * The state of the file and its folder is gathered first as plain facts; decide() turns these into
 * an outcome with the text for the user, and openAtStart() asks the question, if there is one, and
 * opens the file. The plain open() skips the facts and the question. Both end in openWritable(),
 * which closes the database again when it turns out to be read-only or its schema cannot be
 * ensured.
 */
#include "DataFile.h"
#include "Database.h"
#include "Schema.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace cnorda {

namespace {

QString native(const QString &path) { return QDir::toNativeSeparators(path); }

// Opens the file and refuses it when SQLite could open it only for reading
// (it then quietly falls back to reading, and every save would fail).
bool openWritable(Database &db, const QString &file, QString *reason, bool *readOnly)
{
    *readOnly = false;
    if (!db.open(file, reason))
        return false;
    // SQLite answers 0 for a writable database, 1 for a read-only one and -1 for an unknown name,
    // so anything but 0 is refused.
    if (sqlite3_db_readonly(db.sqlite(), "main") != 0) {
        *readOnly = true;
        if (reason)
            *reason = QStringLiteral("The file can only be read on this computer.");
        db.close();
        return false;
    }
    // Comes after the check above, so a read-only file is reported as such and not as a schema
    // error.
    try {
        Schema::ensure(db);
    } catch (const DbError &e) {
        if (reason)
            *reason = e.message();
        db.close();
        return false;
    }
    return true;
}

} // namespace

DataFile::Facts DataFile::factsOf(const QString &file, bool folderConfigured, const QString &configuredBy)
{
    Facts f;
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    f.file = info.absoluteFilePath();
    f.folder = folder.absoluteFilePath();
    f.folderConfigured = folderConfigured;
    f.configuredBy = configuredBy;
    f.folderExists = folder.exists();
    f.folderIsDir = folder.isDir();
    f.folderWritable = folder.isDir() && folder.isWritable();
    f.fileExists = info.exists();
    f.fileIsFile = info.isFile();
    // On Windows, Qt by default looks only at the read-only attribute here, not at the access
    // rights. A true is therefore not the last word: openWritable() asks SQLite once the file is
    // open.
    f.fileWritable = info.isFile() && info.isWritable();
    // A path that is no regular file counts as size 0, which openAtStart() relies on in its second
    // look.
    f.size = info.isFile() ? info.size() : 0;
    return f;
}

DataFile::Facts DataFile::programFacts()
{
    const Paths::DataSource source = Paths::dataFolderSource();
    // Stays empty for the program's own folder; decide() uses it only when the folder was
    // configured.
    QString by;
    if (source == Paths::DataSource::Environment)
        by = QStringLiteral("CNORDA_DATA");
    else if (source == Paths::DataSource::Setting)
        by = native(Paths::dataFolderSettingFile());
    return factsOf(Paths::databaseFile(), source != Paths::DataSource::ProgramFolder, by);
}

QString DataFile::readOnlyText(const QString &file)
{
    return QStringLiteral("The database file %1 can only be read on this computer, so nothing could be saved.\n"
                          "Give this computer the right to change the file and its folder, and start again.")
        .arg(native(file));
}

QString DataFile::cannotOpenText(const QString &file, const QString &reason)
{
    return QStringLiteral("The database file %1 cannot be opened.\n%2").arg(native(file), reason);
}

DataFile::Decision DataFile::decide(const Facts &f)
{
    const auto refuse = [](const QString &text) { return Decision{Outcome::Refuse, text}; };
    // A missing folder that was not configured is no reason to refuse: it passes the tests below
    // and ends at the last question.
    if (!f.folderExists) {
        // A configured folder that is missing is most likely a share that is
        // not connected: a new database there would split the business's data.
        if (f.folderConfigured)
            return refuse(QStringLiteral("The shared data folder %1 cannot be found (set by %2).\n"
                                         "Connect this computer to it, or correct the setting, and start again.")
                              .arg(native(f.folder), f.configuredBy));
    } else if (!f.folderIsDir) {
        return refuse(QStringLiteral("The data folder %1 is not a folder.").arg(native(f.folder)));
    }

    if (f.fileExists) {
        if (!f.fileIsFile)
            return refuse(QStringLiteral("The database file %1 is not a file.").arg(native(f.file)));
        // The rollback journal is made beside the file: the folder must take
        // new files as well.
        if (!f.fileWritable || !f.folderWritable)
            return refuse(readOnlyText(f.file));
        // Any content at all counts as a database here; whether SQLite can read it shows only when
        // it is opened.
        if (f.size > 0)
            return {Outcome::Open, QString()};
        // SQLite takes a file of 0 bytes as a new database without complaint, so the user is asked
        // before lost data is passed over in silence.
        return {Outcome::AskNew,
                QStringLiteral("The database file %1 is empty (0 bytes).\nMake a new, empty database in it?")
                    .arg(native(f.file))};
    }

    if (f.folderExists && !f.folderWritable)
        return refuse(QStringLiteral("There is no database file %1, and this computer may not make one in %2.")
                          .arg(native(f.file), native(f.folder)));
    if (f.folderConfigured)
        return {Outcome::AskNew,
                QStringLiteral("The shared data folder %1 (set by %2) holds no database file %3.\n"
                               "Make a new, empty database there?")
                    .arg(native(f.folder), f.configuredBy, QFileInfo(f.file).fileName())};
    return {Outcome::AskNew,
            QStringLiteral("There is no database file %1 yet.\nMake a new, empty database?\n\n"
                           "If this computer should work on the database of another computer, answer No and "
                           "name its data folder in CNORDA_DATA or in %2.")
                .arg(native(f.file), native(Paths::dataFolderSettingFile()))};
}

DataFile::StartResult DataFile::openAtStart(Database &db,
                                            const std::function<bool(const QString &question)> &confirmNew)
{
    // Kept for the whole start, so the file opened is the one the user was asked about, even if
    // the setting changes meanwhile.
    const Facts facts = programFacts();
    const Decision d = decide(facts);
    if (d.outcome == Outcome::Refuse)
        return {Start::Refused, d.text};
    const bool making = d.outcome == Outcome::AskNew;
    // Without a confirmNew function the answer counts as No, so no database is made unasked.
    if (making && !(confirmNew && confirmNew(d.text)))
        return {Start::Declined, QString()};
    if (!making) {
        // Opening makes a missing file: the file must still be there now.
        const Facts now = factsOf(facts.file, facts.folderConfigured, facts.configuredBy);
        // The size is tested too, because a file emptied since the first look would otherwise be
        // filled as a new database without a question.
        if (!now.fileExists || now.size == 0)
            return {Start::Refused, cannotOpenText(facts.file, QStringLiteral("The file is no longer there."))};
    }
    QString reason;
    bool readOnly = false;
    // The flag picks the text: advice on access rights for a read-only file, otherwise SQLite's or
    // the schema's own reason.
    if (!openWritable(db, facts.file, &reason, &readOnly))
        return {Start::Refused, readOnly ? readOnlyText(facts.file) : cannotOpenText(facts.file, reason)};
    return {making ? Start::Created : Start::Opened, QString()};
}

bool DataFile::open(Database &db, const QString &file, QString *error)
{
    // Needed only for the call: a read-only file shows here as false with the reason in error,
    // like other failures.
    bool readOnly = false;
    return openWritable(db, file, error, &readOnly);
}

} // namespace cnorda
