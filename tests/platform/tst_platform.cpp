/*
 * Checks where the program's files lie, how the workstation is tagged, what the clock says and how
 * dialogs are answered. The tests steer the code through process-wide state: environment
 * variables, a fixed clock and the current dialogs object. Each test therefore takes back what it
 * set before it ends. The path test runs once per data row with a fresh temporary folder as home.
 */
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;

class TstPlatform : public QObject
{
    Q_OBJECT
private slots:
    void pathsLieUnderHome_data();
    void pathsLieUnderHome();
    void windowsPathsBecomeSlashes();
    void workstationTagUsesOverride();
    void clockCanBeFixed();
    void scriptedDialogsRecordAndAnswer();
};

void TstPlatform::pathsLieUnderHome_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("relative");
    QTest::newRow("database") << "db" << "Data/CNordaData.db";
    // The settings path contains the computer's name, so the row asks for it and holds on any
    // machine.
    QTest::newRow("PWD.sys") << "pwd" << "config/" + Workstation::computerName() + "/PWD.sys";
    QTest::newRow("backups") << "backup" << "DataBase";
    QTest::newRow("pictures") << "mono" << "Mono";
    QTest::newRow("DSR export") << "dsr" << "Data/DSR/DSRStock.txt";
}

void TstPlatform::pathsLieUnderHome()
{
    QFETCH(QString, which);
    QFETCH(QString, relative);
    QTemporaryDir dir;
    qputenv("CNORDA_HOME", dir.path().toUtf8());
    QString got;
    if (which == "db") got = Paths::databaseFile();
    else if (which == "pwd") got = Paths::settingsFile("PWD.sys");
    else if (which == "backup") got = Paths::backupRoot();
    else if (which == "mono") got = Paths::monoFolder();
    else if (which == "dsr") got = Paths::dataPath("Data\\DSR\\DSRStock.txt");
    QCOMPARE(got, dir.path() + "/" + relative);
    qunsetenv("CNORDA_HOME");
}

void TstPlatform::windowsPathsBecomeSlashes()
{
    // The leading backslash goes too, which leaves a relative path that can be joined to the home
    // folder.
    QCOMPARE(Paths::fromWindows("\\Data\\Excell\\Sale.xls"), QString("Data/Excell/Sale.xls"));
}

void TstPlatform::workstationTagUsesOverride()
{
    qputenv("CNORDA_WORKSTATION", "COUNTER-2");
    QCOMPARE(Workstation::tag(), QString("[ COUNTER-2 ]"));
    qunsetenv("CNORDA_WORKSTATION");
    // Without the override the tag depends on the machine, so just its brackets are checked.
    QVERIFY(Workstation::tag().startsWith("[ "));
    QVERIFY(Workstation::tag().endsWith(" ]"));
}

void TstPlatform::clockCanBeFixed()
{
    const QDateTime evening(QDate(2026, 3, 5), QTime(18, 30));
    Clock::setFixed(evening);
    QCOMPARE(Clock::now(), evening);
    QCOMPARE(Clock::today(), QDate(2026, 3, 5));
    Clock::reset();
    QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
}

void TstPlatform::scriptedDialogsRecordAndAnswer()
{
    ScriptedDialogs d;
    QCOMPARE(&Dialogs::instance(), static_cast<Dialogs *>(&d));
    // Answers are used up in order by the calls that ask something: false goes to the first
    // question and 42 to the input. The message takes none.
    d.answer(false);
    d.answer(QString("42"));
    dialogs().message("Saved", "Done", Dialogs::Icon::Information);
    QCOMPARE(dialogs().question("Delete?", "Sure", true), false);
    QCOMPARE(dialogs().input("Amount", "Pay").value_or("x"), QString("42"));
    QCOMPARE(dialogs().question("Again?", "Sure", true), true); // empty script: default
    QVERIFY(!dialogs().number("N", "T").has_value());
    // All five calls are recorded in order, the message at index 0, including the two that found
    // no answer left.
    QCOMPARE(d.shown().size(), 5);
    QCOMPARE(d.shown().at(0).title, QString("Done"));
    QCOMPARE(d.shown().at(1).text, QString("Delete?"));
}

CNORDA_TEST_MAIN(TstPlatform)
#include "tst_platform.moc"
