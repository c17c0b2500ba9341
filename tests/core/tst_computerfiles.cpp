/*
 * Checks that several computers sharing one program folder keep separate small files under config,
 * and how each of them finds the data folder. One process plays all the computers: actAs changes
 * CNORDA_WORKSTATION, and the next path or file call works for that name. init builds a temporary
 * program folder and points the environment at it, and cleanup undoes this around each test. The
 * order of precedence for the data folder is CNORDA_DATA, then the computer's own setting, then
 * Data in the program folder.
 */
#include "core/ComputerFiles.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
namespace CF = ComputerFiles;

namespace {

// Sets (or clears) an environment variable for the life of the object.
class EnvVar
{
public:
    // The old value is read in the initializer list, before set() in the body overwrites it.
    EnvVar(const char *name, const QString &value) : m_name(name), m_old(qgetenv(name)) { set(value); }
    ~EnvVar()
    {
        // A null old value means the variable did not exist, so it is removed again; setting it to
        // an empty text would leave the process in a different state.
        if (m_old.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_old);
    }
    void set(const QString &value)
    {
        // Null and empty differ: a null string removes the variable, while an empty one that is
        // not null sets it to nothing.
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value.toUtf8());
    }

private:
    // Only the pointer is kept, so the name has to outlive the object. The string literals used
    // here do.
    const char *m_name;
    QByteArray m_old;
};

// A missing file reads as empty too. Where absence matters the tests ask QFileInfo, and an empty
// line is still told apart by its "\r\n".
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstComputerFiles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void twoComputersKeepTheirOwnFiles();
    void bothFindTheSharedDatabase();
    void environmentOverridesTheSetting();
    void relativeSettingCountsFromTheProgramFolder();
    void computerNameNeverLeadsOutOfConfig_data();
    void computerNameNeverLeadsOutOfConfig();
    void filesOfTheCommonFolderAreTakenOver();

private:
    void actAs(const QString &computer) { m_station->set(computer); }
    // The program folder is one level below the temporary one, so a path such as ../share/data
    // still ends inside the folder that is deleted afterwards.
    QString home() const { return m_dir->path() + "/program"; }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept as pointers so that cleanup can end them, and thereby restore the variables, at a
    // chosen moment.
    std::unique_ptr<EnvVar> m_home, m_data, m_station;
};

void TstComputerFiles::init()
{
    // The folder must exist first, as home() reads its path.
    m_dir = std::make_unique<QTemporaryDir>();
    m_home = std::make_unique<EnvVar>("CNORDA_HOME", home());
    // The null value removes a CNORDA_DATA inherited from the shell, which would otherwise win
    // over the settings under test.
    m_data = std::make_unique<EnvVar>("CNORDA_DATA", QString());
    m_station = std::make_unique<EnvVar>("CNORDA_WORKSTATION", QStringLiteral("A"));
}

void TstComputerFiles::cleanup()
{
    // Undone in the reverse of init's order: the variables get their old values back before the
    // folder they point into is deleted.
    m_station.reset();
    m_data.reset();
    m_home.reset();
    m_dir.reset();
}

void TstComputerFiles::twoComputersKeepTheirOwnFiles()
{
    actAs("A");
    QVERIFY(CF::writeLine(CF::kLoginPassword, "digest-of-a"));
    QVERIFY(CF::writeLine(CF::kDotStyle, "3"));
    QVERIFY(CF::writeLine(CF::kPrintLocation, "1"));
    actAs("B");
    // B has no files yet, so ensure makes them with the content given. Had it looked at A's files,
    // the dot style would read 3 and not 5.
    QVERIFY(CF::ensure(CF::kLoginPassword, QString()));
    QVERIFY(CF::ensure(CF::kDotStyle, "5"));
    QVERIFY(CF::ensure(CF::kPrintLocation, "0"));

    QCOMPARE(CF::readLine(CF::kLoginPassword), QString());
    QCOMPARE(CF::readLine(CF::kDotStyle), QString("5"));
    QCOMPARE(CF::readLine(CF::kPrintLocation), QString("0"));
    actAs("A");
    QCOMPARE(CF::readLine(CF::kLoginPassword), QString("digest-of-a"));
    QCOMPARE(CF::readLine(CF::kDotStyle), QString("3"));
    QCOMPARE(CF::readLine(CF::kPrintLocation), QString("1"));

    QCOMPARE(bytesOf(home() + "/config/A/PWD.sys"), QByteArray("digest-of-a\r\n"));
    // An empty value is still written as a line, so the file holds just the line ending.
    QCOMPARE(bytesOf(home() + "/config/B/PWD.sys"), QByteArray("\r\n"));
    QCOMPARE(bytesOf(home() + "/config/A/LSP.sys"), QByteArray("3\r\n"));
    QCOMPARE(bytesOf(home() + "/config/B/LSP.sys"), QByteArray("5\r\n"));
    QCOMPARE(bytesOf(home() + "/config/A/PL.sys"), QByteArray("1\r\n"));
    QCOMPARE(bytesOf(home() + "/config/B/PL.sys"), QByteArray("0\r\n"));
    QVERIFY(!QFileInfo::exists(home() + "/config/PWD.sys"));
}

void TstComputerFiles::bothFindTheSharedDatabase()
{
    const QString share = m_dir->path() + "/share";
    QVERIFY(QDir().mkpath(share));

    // A names the shared folder in its own setting and makes the database.
    actAs("A");
    QVERIFY(Paths::setDataFolderSetting(share));
    QCOMPARE(Paths::dataFolderSource(), Paths::DataSource::Setting);
    QCOMPARE(Paths::databaseFile(), share + "/CNordaData.db");
    QCOMPARE(bytesOf(home() + "/config/A/DataFolder.txt"), (share + "\n").toUtf8());
    {
        // The inner block ends a before B opens the same file, so B finds what A has stored on
        // disk and not a database still in use.
        Database a;
        // The callback is the question whether to create a database. Yes leads to Created here;
        // for B the file exists already, so its counter has to stay at 0.
        const DataFile::StartResult r = DataFile::openAtStart(a, [](const QString &) { return true; });
        QCOMPARE(int(r.kind), int(DataFile::Start::Created));
        a.exec("INSERT INTO Company (Sno, Name) VALUES (8, 'From A')");
    }

    // B has no setting: without CNORDA_DATA it would use its program folder.
    actAs("B");
    QCOMPARE(Paths::dataFolderSource(), Paths::DataSource::ProgramFolder);
    QCOMPARE(Paths::databaseFile(), home() + "/Data/CNordaData.db");
    m_data->set(share);
    QCOMPARE(Paths::dataFolderSource(), Paths::DataSource::Environment);
    QCOMPARE(Paths::databaseFile(), share + "/CNordaData.db");
    Database b;
    int asked = 0;
    const DataFile::StartResult r = DataFile::openAtStart(b, [&asked](const QString &) {
        ++asked;
        return true;
    });
    QCOMPARE(int(r.kind), int(DataFile::Start::Opened));
    QCOMPARE(asked, 0);
    QCOMPARE(b.scalar("SELECT Name FROM Company WHERE Sno = 8").toString(), QString("From A"));

    // Each keeps its own files in its own folder meanwhile.
    QVERIFY(CF::writeLine(CF::kDotStyle, "2"));
    actAs("A");
    // A has not written a dot style in this test, so an empty result shows that B's 2 stayed in
    // B's folder.
    QVERIFY(CF::readLine(CF::kDotStyle).isEmpty());
    QVERIFY(!QFileInfo::exists(share + "/LSP.sys"));
    // For a while B's database path lay in this folder. Its absence shows that asking for the path
    // creates nothing.
    QVERIFY(!QFileInfo::exists(home() + "/Data"));
}

void TstComputerFiles::environmentOverridesTheSetting()
{
    QVERIFY(Paths::setDataFolderSetting(m_dir->path() + "/by-setting"));
    m_data->set(m_dir->path() + "/by-environment");
    QCOMPARE(Paths::dataFolder(), m_dir->path() + "/by-environment");
    // Removing the variable brings the setting back, so the override was never written over it.
    m_data->set(QString());
    QCOMPARE(Paths::dataFolder(), m_dir->path() + "/by-setting");
    // An empty setting means the program folder again.
    QVERIFY(Paths::setDataFolderSetting(QString()));
    QCOMPARE(Paths::dataFolderSource(), Paths::DataSource::ProgramFolder);
    QCOMPARE(Paths::dataFolder(), home() + "/Data");
}

void TstComputerFiles::relativeSettingCountsFromTheProgramFolder()
{
    QVERIFY(Paths::setDataFolderSetting("../share/data"));
    // With the program folder at <temporary>/program, the two dots lead to its parent, and the
    // result comes back already resolved, without dots in it.
    QCOMPARE(Paths::dataFolder(), m_dir->path() + "/share/data");
}

void TstComputerFiles::computerNameNeverLeadsOutOfConfig_data()
{
    QTest::addColumn<QString>("computer");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "COUNTER-2" << "COUNTER-2";
    QTest::newRow("parent") << ".." << "_.";
    // A leading dot becomes an underscore, and so does each separator, space or accented letter;
    // later dots stay. For "../../etc" the first dot and both slashes are replaced, giving
    // "_._.._etc", a single folder name that cannot climb out of config.
    QTest::newRow("path") << "../../etc" << "_._.._etc";
    QTest::newRow("back slashes") << "a\\b" << "a_b";
    QTest::newRow("hidden") << ".x" << "_x";
    QTest::newRow("spaces and accents") << "Front Desk é" << "Front_Desk__";
}

void TstComputerFiles::computerNameNeverLeadsOutOfConfig()
{
    QFETCH(QString, computer);
    QFETCH(QString, folder);
    actAs(computer);
    QCOMPARE(Paths::configFolder(), home() + "/config/" + folder);
    QCOMPARE(CF::path(CF::kDotStyle), home() + "/config/" + folder + "/LSP.sys");
}

void TstComputerFiles::filesOfTheCommonFolderAreTakenOver()
{
    // An earlier version kept one set of files for every computer in config/.
    QVERIFY(QDir().mkpath(home() + "/config"));
    QFile old(home() + "/config/PWD.sys");
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old-digest\r\n");
    // Closed explicitly, because the reads below need the bytes on disk while the object is still
    // alive.
    old.close();

    actAs("A");
    // Reading is enough to take the file over: A gets its own copy, as the next check shows.
    QCOMPARE(CF::readLine(CF::kLoginPassword), QString("old-digest"));
    QCOMPARE(bytesOf(home() + "/config/A/PWD.sys"), QByteArray("old-digest\r\n"));
    actAs("B");
    // The common file wins over the first content passed in, so B gets old-digest and not an empty
    // line.
    QVERIFY(CF::ensure(CF::kLoginPassword, QString()));
    QCOMPARE(CF::readLine(CF::kLoginPassword), QString("old-digest"));
    // From then on each computer's file is its own.
    QVERIFY(CF::writeLine(CF::kLoginPassword, "new-of-b"));
    actAs("A");
    QCOMPARE(CF::readLine(CF::kLoginPassword), QString("old-digest"));
    // The common file is copied, not moved, and B's new value does not reach it, so a computer
    // that starts later still finds the old content.
    QCOMPARE(bytesOf(home() + "/config/PWD.sys"), QByteArray("old-digest\r\n"));
    // A file the common folder never had is made with its first content.
    QVERIFY(CF::ensure(CF::kDotStyle, "5"));
    QCOMPARE(CF::readLine(CF::kDotStyle), QString("5"));
}

CNORDA_TEST_GUILESS_MAIN(TstComputerFiles)
#include "tst_computerfiles.moc"
