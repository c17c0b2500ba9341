/*
 * Checks what the program does with its database file at start: open it, ask before making a new
 * one, or refuse. DataFile::decide() is tested alone, on facts read from disk or filled in by
 * hand, and DataFile::openAtStart() is run through with real files and a Confirm that plays the
 * user. Around each test init() points the program's folders into a fresh temporary folder through
 * environment variables, and cleanup() puts the old values back. The read-only tests use Linux
 * capabilities, so that file permissions also bind a test run by root.
 */
#include "core/DataFile.h"
#include "core/Database.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

using namespace cnorda;
using Outcome = DataFile::Outcome;
using Start = DataFile::Start;

namespace {

// Sets (or clears) an environment variable for the life of the object.
class EnvVar
{
public:
    // The old value is read in the initializer list, before the body changes it. A null QString
    // clears the variable, while an empty but not null one sets it to nothing.
    EnvVar(const char *name, const QString &value) : m_name(name), m_old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~EnvVar()
    {
        // A null array means the variable was not set before, so it is removed and not set to an
        // empty text. Objects for the same variable must end in reverse order, or an older value
        // comes back last.
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }

private:
    // The pointer is kept and the text is not copied, so the name has to outlive the object;
    // string literals do.
    const char *m_name;
    QByteArray m_old;
};

// Lets the file permissions count for this thread also when the tests run
// as root (who may otherwise write any file): drops the overrides from the
// thread's effective capabilities and gives them back at the end.
class FilePermissionsCount
{
public:
    FilePermissionsCount()
    {
        // For another user the permissions are taken to count already, and nothing is changed.
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        // 0 stands for the calling thread.
        m_header.pid = 0;
        // Leaves m_ok false, and the test is then skipped instead of passing or failing for the
        // wrong reason.
        if (syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2];
        // Works on a copy, because the destructor needs the saved set untouched.
        std::memcpy(reduced, m_saved, sizeof reduced);
        // Only the effective bits go. The permitted ones stay, and this is what lets the thread
        // take its rights back later. The macros find word and bit: CAP_DAC_OVERRIDE is number 1,
        // so bit 1 (mask 2) of word 0 is cleared.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[CAP_TO_INDEX(cap)].effective &= ~CAP_TO_MASK(cap);
        m_dropped = syscall(SYS_capset, &m_header, reduced) == 0;
        m_ok = m_dropped;
    }
    ~FilePermissionsCount()
    {
        if (m_dropped)
            syscall(SYS_capset, &m_header, m_saved);
    }
    bool ok() const { return m_ok; }

private:
    __user_cap_header_struct m_header{};
    // Version 3 of the interface spreads the capabilities over two 32-bit words, hence two
    // structures.
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
    bool m_ok = false;
};

// Gives an empty array for a missing file as well as for an empty one, so tests that care about
// the difference check the existence too.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void touch(const QString &file)
{
    // Makes the parent folders first, as QFile does not create them.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // Opening for writing is enough to create the file with 0 bytes, or to cut an existing one to
    // that. A failed check here leaves just this helper; the test is marked as failed but runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// A database file with one row of ours in it.
void makeDatabase(const QString &file)
{
    // A local connection, gone at the end of the function, so the test starts with a file that
    // nobody has open.
    Database db;
    QString error;
    QVERIFY2(DataFile::open(db, file, &error), qPrintable(error));
    // The open above has already made the tables. Tests look for this row to tell this file from a
    // newly made one.
    db.exec("INSERT INTO Company (Sno, Name) VALUES (7, 'Kept')");
}

// Answers the question with the given answer and keeps every question asked.
struct Confirm {
    // No unless the test says otherwise, so a question nobody expected makes no database.
    bool answer = false;
    QStringList asked;
    std::function<bool(const QString &)> fn()
    {
        // Holds a pointer to this object, so the Confirm must stay in place as long as the
        // function may be called.
        return [this](const QString &q) {
            asked << q;
            return answer;
        };
    }
};

} // namespace

class TstDataFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decisions_data();
    void decisions();
    void decisionTexts_data();
    void decisionTexts();

    void existingDatabaseOpensWithoutAsking();
    void newDatabaseOnlyAfterConfirmation_data();
    void newDatabaseOnlyAfterConfirmation();
    void missingSharedFolderIsRefusedAndNotMade_data();
    void missingSharedFolderIsRefusedAndNotMade();
    void readOnlyFileIsRefused();
    void openRefusesAReadOnlyFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<EnvVar> m_home, m_data, m_station;
};

void TstDataFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The home folder is named but not created, which makes the first start a real one.
    m_home = std::make_unique<EnvVar>("CNORDA_HOME", m_dir->path() + "/home");
    // Cleared, so that a setting on the computer running the tests cannot lead them to another
    // database.
    m_data = std::make_unique<EnvVar>("CNORDA_DATA", QString());
    // The name becomes part of the path of the settings file, which one of the expected questions
    // spells out.
    m_station = std::make_unique<EnvVar>("CNORDA_WORKSTATION", QStringLiteral("COUNTER-1"));
}

void TstDataFile::cleanup()
{
    // The reverse of init(): the variables go back before the folder they point into is deleted.
    m_station.reset();
    m_data.reset();
    m_home.reset();
    m_dir.reset();
}

void TstDataFile::decisions_data()
{
    QTest::addColumn<QString>("state");
    // Whether the folder was set by someone as the shared one. A missing folder shows the
    // difference: at the default place it means a first start and a question, as a shared one it
    // means a refusal.
    QTest::addColumn<bool>("configured");
    QTest::addColumn<int>("outcome");
    QTest::newRow("database") << "database" << false << int(Outcome::Open);
    QTest::newRow("shared database") << "database" << true << int(Outcome::Open);
    QTest::newRow("0-byte file") << "empty file" << false << int(Outcome::AskNew);
    QTest::newRow("0-byte file, shared") << "empty file" << true << int(Outcome::AskNew);
    QTest::newRow("first start") << "no folder" << false << int(Outcome::AskNew);
    QTest::newRow("shared folder missing") << "no folder" << true << int(Outcome::Refuse);
    QTest::newRow("shared folder without file") << "no file" << true << int(Outcome::AskNew);
    QTest::newRow("file is a folder") << "folder as file" << false << int(Outcome::Refuse);
    QTest::newRow("folder is a file") << "file as folder" << true << int(Outcome::Refuse);
}

void TstDataFile::decisions()
{
    QFETCH(QString, state);
    QFETCH(bool, configured);
    QFETCH(int, outcome);
    const QString folder = m_dir->path() + "/share";
    const QString file = folder + "/CNordaData.db";
    // Builds the state on disk. "no folder" has no branch, because then nothing is made at all.
    if (state == "database")
        makeDatabase(file);
    else if (state == "empty file")
        touch(file);
    else if (state == "no file")
        QVERIFY(QDir().mkpath(folder));
    else if (state == "folder as file")
        QVERIFY(QDir().mkpath(file));
    else if (state == "file as folder")
        touch(folder);
    const DataFile::Decision d = DataFile::decide(DataFile::factsOf(file, configured, "CNORDA_DATA"));
    QCOMPARE(int(d.outcome), outcome);
    // Text and outcome go together: an Open has nothing to say, while a question or a refusal must
    // have words.
    QCOMPARE(d.text.isEmpty(), d.outcome == Outcome::Open);
}

void TstDataFile::decisionTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("text");
    const QString f = "/srv/share/CNordaData.db";
    QTest::newRow("read-only file")
        << "read-only file" << int(Outcome::Refuse)
        << "The database file " + f + " can only be read on this computer, so nothing could be saved.\n"
               "Give this computer the right to change the file and its folder, and start again.";
    // The same text as for a read-only file, since SQLite writes its journal next to the database
    // and cannot save without the right to change the folder.
    QTest::newRow("read-only folder")
        << "read-only folder" << int(Outcome::Refuse)
        << "The database file " + f + " can only be read on this computer, so nothing could be saved.\n"
               "Give this computer the right to change the file and its folder, and start again.";
    QTest::newRow("0-byte file") << "empty" << int(Outcome::AskNew)
                                 << "The database file " + f + " is empty (0 bytes).\n"
                                        "Make a new, empty database in it?";
    QTest::newRow("shared folder missing")
        << "missing shared" << int(Outcome::Refuse)
        << "The shared data folder /srv/share cannot be found (set by CNORDA_DATA).\n"
           "Connect this computer to it, or correct the setting, and start again.";
    QTest::newRow("shared folder without file")
        << "shared no file" << int(Outcome::AskNew)
        << "The shared data folder /srv/share (set by CNORDA_DATA) holds no database file CNordaData.db.\n"
           "Make a new, empty database there?";
    QTest::newRow("read-only folder without file")
        << "no file, read-only folder" << int(Outcome::Refuse)
        << "There is no database file " + f + ", and this computer may not make one in /srv/share.";
}

void TstDataFile::decisionTexts()
{
    QFETCH(QString, kind);
    QFETCH(int, outcome);
    QFETCH(QString, text);
    // The facts as a computer would find them; the files need not exist.
    DataFile::Facts f;
    // Starts from a healthy shared database of 8192 bytes; each kind below changes just the facts
    // that make up its fault.
    f.file = "/srv/share/CNordaData.db";
    f.folder = "/srv/share";
    f.configuredBy = "CNORDA_DATA";
    f.folderConfigured = true;
    f.folderExists = f.folderIsDir = f.folderWritable = true;
    f.fileExists = f.fileIsFile = f.fileWritable = true;
    f.size = 8192;
    if (kind == "read-only file") {
        f.fileWritable = false;
    } else if (kind == "read-only folder") {
        f.folderWritable = false;
    } else if (kind == "empty") {
        f.size = 0;
    } else if (kind == "missing shared") {
        f.folderExists = f.folderIsDir = f.folderWritable = false;
        f.fileExists = f.fileIsFile = f.fileWritable = false;
    } else if (kind == "shared no file") {
        // The size stays at 8192 here, so the answer has to come from the missing file and not
        // from the size.
        f.fileExists = f.fileIsFile = f.fileWritable = false;
    } else if (kind == "no file, read-only folder") {
        f.fileExists = f.fileIsFile = f.fileWritable = false;
        f.folderWritable = false;
    }
    const DataFile::Decision d = DataFile::decide(f);
    QCOMPARE(int(d.outcome), outcome);
    // Compared word for word, so a change of wording in DataFile has to be made here too.
    QCOMPARE(d.text, text);
}

void TstDataFile::existingDatabaseOpensWithoutAsking()
{
    // With CNORDA_DATA cleared, the path lies under the temporary home folder.
    makeDatabase(Paths::databaseFile());
    Confirm confirm;
    Database db;
    const DataFile::StartResult r = DataFile::openAtStart(db, confirm.fn());
    QCOMPARE(int(r.kind), int(Start::Opened));
    QVERIFY(confirm.asked.isEmpty());
    // The row from makeDatabase() proves that the existing file was opened and not replaced by a
    // new one.
    QCOMPARE(db.scalar("SELECT Name FROM Company WHERE Sno = 7").toString(), QString("Kept"));
}

void TstDataFile::newDatabaseOnlyAfterConfirmation_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("yes");
    QTest::newRow("first start, No") << "first start" << false;
    QTest::newRow("first start, Yes") << "first start" << true;
    QTest::newRow("0-byte file, No") << "empty file" << false;
    QTest::newRow("0-byte file, Yes") << "empty file" << true;
    QTest::newRow("shared folder without file, No") << "shared folder" << false;
    QTest::newRow("shared folder without file, Yes") << "shared folder" << true;
}

void TstDataFile::newDatabaseOnlyAfterConfirmation()
{
    QFETCH(QString, state);
    QFETCH(bool, yes);
    std::unique_ptr<EnvVar> shared;
    if (state == "shared folder") {
        const QString folder = m_dir->path() + "/share";
        QVERIFY(QDir().mkpath(folder));
        // Set before Paths::databaseFile() is asked below, so that the path already points to the
        // shared folder. The object ends with the test, ahead of the one init() made for the same
        // variable.
        shared = std::make_unique<EnvVar>("CNORDA_DATA", folder);
    }
    const QString file = Paths::databaseFile();
    if (state == "empty file")
        touch(file);
    const QByteArray before = bytesOf(file);
    // On a first start the data folder does not exist yet, and a No must not leave one behind.
    const bool folderBefore = QFileInfo(Paths::dataFolder()).isDir();
    QString question;
    if (state == "first start")
        question = "There is no database file " + m_dir->path() + "/home/Data/CNordaData.db yet.\n"
                   "Make a new, empty database?\n\n"
                   "If this computer should work on the database of another computer, answer No and name its "
                   "data folder in CNORDA_DATA or in " + m_dir->path() + "/home/config/COUNTER-1/DataFolder.txt.";
    else if (state == "empty file")
        question = "The database file " + file + " is empty (0 bytes).\nMake a new, empty database in it?";
    else
        question = "The shared data folder " + m_dir->path() + "/share (set by CNORDA_DATA) holds no database "
                   "file CNordaData.db.\nMake a new, empty database there?";

    Confirm confirm;
    confirm.answer = yes;
    Database db;
    const DataFile::StartResult r = DataFile::openAtStart(db, confirm.fn());
    // Compares the whole list, which also shows that the question was put exactly once.
    QCOMPARE(confirm.asked, QStringList{question});
    if (!yes) {
        QCOMPARE(int(r.kind), int(Start::Declined));
        QVERIFY(!db.isOpen());
        // After a No the file exists only where the 0-byte one already lay there.
        QCOMPARE(QFileInfo::exists(file), state == "empty file");
        QCOMPARE(bytesOf(file), before);
        QCOMPARE(QFileInfo(Paths::dataFolder()).isDir(), folderBefore);
        return;
    }
    // A Yes for the 0-byte file counts as Created as well, although the file itself was there
    // before.
    QCOMPARE(int(r.kind), int(Start::Created));
    QVERIFY(db.isOpen());
    QCOMPARE(db.fileName(), file);
    QVERIFY(db.tableExists("Company"));
    // Company 0 shows that the new database was given its first rows and not just empty tables.
    QCOMPARE(db.scalar("SELECT Name FROM Company WHERE Sno = 0").toString(), QString("General"));
    QVERIFY(QFileInfo(file).size() > 0);
}

void TstDataFile::missingSharedFolderIsRefusedAndNotMade_data()
{
    QTest::addColumn<bool>("byEnvironment");
    QTest::newRow("CNORDA_DATA") << true;
    QTest::newRow("setting") << false;
}

void TstDataFile::missingSharedFolderIsRefusedAndNotMade()
{
    QFETCH(bool, byEnvironment);
    // Neither this folder nor its parent is made, as when a network drive is not connected.
    const QString folder = m_dir->path() + "/share/not-mounted";
    std::unique_ptr<EnvVar> shared;
    if (byEnvironment)
        shared = std::make_unique<EnvVar>("CNORDA_DATA", folder);
    else
        QVERIFY(Paths::setDataFolderSetting(folder));
    // The message names where the folder was set, the variable or the settings file, so that the
    // user knows what to correct.
    const QString by = byEnvironment ? QString("CNORDA_DATA") : Paths::dataFolderSettingFile();
    Confirm confirm;
    // The answer would be Yes, so a question put by mistake would lead to a new database and show
    // up in the checks below.
    confirm.answer = true;
    Database db;
    const DataFile::StartResult r = DataFile::openAtStart(db, confirm.fn());
    QCOMPARE(int(r.kind), int(Start::Refused));
    QCOMPARE(r.message, "The shared data folder " + folder + " cannot be found (set by " + by + ").\n"
                        "Connect this computer to it, or correct the setting, and start again.");
    QVERIFY(confirm.asked.isEmpty());
    QVERIFY(!db.isOpen());
    // Had the folder been made, this computer would go on with an empty database of its own
    // instead of the shared one.
    QVERIFY(!QFileInfo::exists(folder));
}

void TstDataFile::readOnlyFileIsRefused()
{
    makeDatabase(Paths::databaseFile());
    const QString file = Paths::databaseFile();
    const QByteArray before = bytesOf(file);
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Confirm confirm;
    Database db;
    // Declared outside the block, so that the checks run after the thread has its full rights
    // back.
    DataFile::StartResult r;
    {
        // Covers the start alone; making the file and taking away its permissions came before.
        FilePermissionsCount plain;
        if (!plain.ok())
            QSKIP("The file permissions cannot be made to count for this process");
        r = DataFile::openAtStart(db, confirm.fn());
    }
    QCOMPARE(int(r.kind), int(Start::Refused));
    QCOMPARE(r.message, DataFile::readOnlyText(file));
    QVERIFY(r.message.startsWith("The database file " + file + " can only be read on this computer"));
    QVERIFY(confirm.asked.isEmpty());
    QVERIFY(!db.isOpen());
    // A refusal must leave the file as it was, byte for byte.
    QCOMPARE(bytesOf(file), before);
}

void TstDataFile::openRefusesAReadOnlyFile()
{
    // Also the plain open refuses a file SQLite would only read: as root the
    // permission check says writable, and only the opened file tells.
    const QString file = m_dir->path() + "/ro/CNordaData.db";
    makeDatabase(file);
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Database db;
    QString error;
    // Starts as true, so the check below can pass only if open() really returned false.
    bool opened = true;
    {
        FilePermissionsCount plain;
        if (!plain.ok())
            QSKIP("The file permissions cannot be made to count for this process");
        opened = DataFile::open(db, file, &error);
    }
    QVERIFY(!opened);
    // The plain open gives this short reason without the path, unlike the full message of
    // readOnlyText() at the start.
    QCOMPARE(error, QString("The file can only be read on this computer."));
    // The file had to be opened to find out that it is read-only, so a refusal must also close it
    // again.
    QVERIFY(!db.isOpen());
}

CNORDA_TEST_GUILESS_MAIN(TstDataFile)
#include "tst_datafile.moc"
