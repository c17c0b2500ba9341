/*
 * Sends small jobs to printer ports and checks both the result and the bytes that arrive. A port
 * name leads to a target, taken from an environment variable or from Ports.sys under the home
 * folder, and the target is a device, a plain file or a print queue reached through lp. The queue
 * tests put a folder with a small lp script at the front of PATH, so no real queue is touched. The
 * steps around each test reset the mappings and PATH, but the home folder is shared by all tests
 * of the class.
 */
#include "platform/Paths.h"
#include "platform/RawPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace cnorda;

namespace {

using Error = RawPrintResult::Error;

// A stand-in for the print system's lp: it keeps its arguments and the job
// it read, and ends with the given code and message.
void writeStandInLp(const QString &dir, int exitCode, const QString &message = QString())
{
    QFile f(dir + "/lp");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The script writes each argument followed by a bar, so the arguments -d and raw would give
    // "-d|raw|", and copies its standard input byte for byte to the job file. The folder and the
    // optional echo line are filled in by one arg call, the exit code by the next.
    f.write(QStringLiteral("#!/bin/sh\n"
                           "printf '%s|' \"$@\" > \"%1/args\"\n"
                           "cat > \"%1/job\"\n"
                           "%2"
                           "exit %3\n")
                .arg(dir, message.isEmpty() ? QString() : "echo '" + message + "' >&2\n")
                .arg(exitCode)
                .toUtf8());
    f.close();
    // The file needs the execute right, or a search through PATH would not run it.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A file that can't be opened reads as empty, so a missing file and an empty one look the same to
// the caller.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRawPrinter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void environmentWinsOverThisComputersSetting();
    void targetFailures_data();
    void targetFailures();
    void pathTargetsAreCheckedWhereTheyLead_data();
    void pathTargetsAreCheckedWhereTheyLead();
    void characterDeviceIsWritten();
    void fileTargetReceivesEachJobAppended();
    void queueTargetGoesToLpUnchanged();
    void queueFailureGivesLpsReason();
    void queueNamesAreChecked_data();
    void queueNamesAreChecked();

private:
    // Lives as long as the test object, so what one test or data row leaves here is still there
    // for the next.
    QTemporaryDir m_home;
    QByteArray m_path;
};

// Qt Test runs this before each test function and again for each data row, so a mapping set by one
// row can't reach the next.
void TstRawPrinter::init()
{
    // Must come before the Ports.sys path is asked for, because that path is built from this
    // variable.
    qputenv("CNORDA_HOME", m_home.path().toUtf8());
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    QFile::remove(Paths::settingsFile("Ports.sys"));
    m_path = qgetenv("PATH");
}

// Runs after a failed check as well, so the altered PATH of a queue test doesn't stay for later
// tests.
void TstRawPrinter::cleanup()
{
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    qputenv("PATH", m_path);
    qunsetenv("CNORDA_HOME");
}

void TstRawPrinter::environmentWinsOverThisComputersSetting()
{
    // Ports 2 and 3 share one name, LPT3, so there are just two mappings to configure.
    QCOMPARE(RawPrinter::portName(1), QString("LPT1"));
    QCOMPARE(RawPrinter::portName(2), QString("LPT3"));
    QCOMPARE(RawPrinter::portName(3), QString("LPT3"));

    QVERIFY(RawPrinter::target("LPT1").isEmpty());
    // Spaces around the target are trimmed and the port name may be in lower case; the file below
    // shows both in their stored form, one port per line ending in CR LF.
    QVERIFY(RawPrinter::setConfiguredTarget("LPT1", "  /dev/usb/lp0 "));
    QVERIFY(RawPrinter::setConfiguredTarget("lpt3", "cups:Office_LX"));
    QCOMPARE(RawPrinter::target("LPT1"), QString("/dev/usb/lp0"));
    QCOMPARE(RawPrinter::target("LPT3"), QString("cups:Office_LX"));
    QCOMPARE(contentOf(Paths::settingsFile("Ports.sys")), QByteArray("LPT1=/dev/usb/lp0\r\nLPT3=cups:Office_LX\r\n"));

    qputenv("CNORDA_PORT_LPT1", "/tmp/elsewhere.prn");
    // The variable decides where a job goes, while configuredTarget still gives the stored value.
    QCOMPARE(RawPrinter::target("LPT1"), QString("/tmp/elsewhere.prn"));
    QCOMPARE(RawPrinter::configuredTarget("LPT1"), QString("/dev/usb/lp0"));
    qunsetenv("CNORDA_PORT_LPT1");

    // An empty text removes the port's mapping and keeps the other.
    QVERIFY(RawPrinter::setConfiguredTarget("LPT1", ""));
    QVERIFY(RawPrinter::target("LPT1").isEmpty());
    QCOMPARE(RawPrinter::target("LPT3"), QString("cups:Office_LX"));
}

void TstRawPrinter::targetFailures_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");
    // With an empty target no variable is set, and init has removed Ports.sys, so the port has no
    // mapping at all.
    QTest::newRow("not mapped") << QString() << int(Error::NoTarget);
    QTest::newRow("device node missing") << "/dev/cnorda-no-such-lp" << int(Error::NotFound);
    QTest::newRow("file in a missing folder") << "@/no/such/folder/lpt.prn" << int(Error::NotFound);
    // The path exists, so the failure comes from opening it and not from looking it up.
    QTest::newRow("a folder, not a file") << "@" << int(Error::OpenFailed);
}

void TstRawPrinter::targetFailures()
{
    QFETCH(QString, target);
    QFETCH(int, error);
    // The rows are built without knowing the temporary folder, so "@" stands for it until here.
    target.replace("@", m_home.path());
    if (!target.isEmpty())
        qputenv("CNORDA_PORT_LPT3", target.toUtf8());
    const RawPrintResult r = RawPrinter::print("LPT3", "job");
    QCOMPARE(int(r.error), error);
    QVERIFY(!r.ok());
    QVERIFY(!r.reason.isEmpty());
    // A device node is never made by a print.
    QVERIFY(!QFile::exists("/dev/cnorda-no-such-lp"));
}

void TstRawPrinter::pathTargetsAreCheckedWhereTheyLead_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // A path with "." or ".." parts or doubled slashes is refused before anything is opened, and
    // the reason names the plain form. For instance /dev/../cnorda-x lies outside /dev although
    // its text begins with it.
    QTest::newRow("/./dev/x") << "/./dev/cnorda-x" << int(Error::Refused)
                              << "The printer target /./dev/cnorda-x is not written plainly; write it as /dev/cnorda-x.";
    QTest::newRow("//dev/x") << "//dev/cnorda-x" << int(Error::Refused)
                             << "The printer target //dev/cnorda-x is not written plainly; write it as /dev/cnorda-x.";
    QTest::newRow("/dev/../x") << "/dev/../cnorda-x" << int(Error::Refused)
                               << "The printer target /dev/../cnorda-x is not written plainly; write it as /cnorda-x.";
    QTest::newRow("missing device") << "/dev/cnorda-x" << int(Error::NotFound)
                                    << "The printer device /dev/cnorda-x does not exist.";
    // The link is followed to decide whether the target is a missing device, but the message shows
    // the path as configured, since that is what the user can correct.
    QTest::newRow("link to a missing device") << "@/lpt-link" << int(Error::NotFound)
                                              << "The printer device @/lpt-link does not exist.";
    QTest::newRow("block device") << "@/disk" << int(Error::Refused) << "@/disk is not a printer device.";
    QTest::newRow("link to a block device") << "@/disk-link" << int(Error::Refused)
                                            << "@/disk-link is not a printer device.";
}

void TstRawPrinter::pathTargetsAreCheckedWhereTheyLead()
{
    QFETCH(QString, target);
    QFETCH(int, error);
    QFETCH(QString, reason);
    const QString home = m_home.path();
    target.replace("@", home);
    reason.replace("@", home);
    // The home folder is shared by the rows, and making a link or node fails when the name is
    // already taken, so leftovers go first.
    for (const char *made : {"/lpt-link", "/disk", "/disk-link"})
        QFile::remove(home + made);
    QVERIFY(QFile::link("/dev/cnorda-x", home + "/lpt-link"));
    // Just the two disk rows need the node, so the others still run for a user who may not make
    // one.
    if (target.contains("disk")) {
        // A block device node of a disk that is not there: writing to it
        // could never harm a disk.
        if (::mknod(QFile::encodeName(home + "/disk").constData(), S_IFBLK | 0600, makedev(7, 250)) != 0)
            QSKIP("making a device node needs the rights of the system's administrator");
        QVERIFY(QFile::link(home + "/disk", home + "/disk-link"));
    }
    qputenv("CNORDA_PORT_LPT1", target.toUtf8());
    const RawPrintResult r = RawPrinter::print("LPT1", "job");
    QCOMPARE(int(r.error), error);
    QCOMPARE(r.reason, reason);
    // Nothing made, under /dev or anywhere the text might lead.
    QVERIFY(!QFileInfo::exists("/dev/cnorda-x"));
    // This is where /dev/../cnorda-x would have led.
    QVERIFY(!QFileInfo::exists("/cnorda-x"));
}

void TstRawPrinter::characterDeviceIsWritten()
{
    // Takes any bytes and keeps none, so success is all that can be checked here.
    qputenv("CNORDA_PORT_LPT1", "/dev/null");
    const RawPrintResult r = RawPrinter::print("LPT1", "job");
    QVERIFY2(r.ok(), qPrintable(r.reason));
}

void TstRawPrinter::fileTargetReceivesEachJobAppended()
{
    const QString file = m_home.path() + "/lpt1.prn";
    QVERIFY(RawPrinter::setConfiguredTarget("LPT1", file));
    // The job mixes control codes, an LF before a CR and bytes that are not valid UTF-8, so a
    // conversion to text or a change of line endings on the way would show in the comparison.
    const QByteArray job("\x1bj\x1e\x0f\x0eINVOICE\x0f\n\r\n\x80\xff");
    QVERIFY(RawPrinter::print("LPT1", job).ok());
    QVERIFY(RawPrinter::print("LPT1", "second\r\n").ok());
    // The second job follows the first directly: the file is neither emptied nor given a
    // separator.
    QCOMPARE(contentOf(file), job + "second\r\n");
    // Through a link: the file it leads to gets the job, the link stays.
    const QString link = m_home.path() + "/lpt1-link.prn";
    QVERIFY(QFile::link(file, link));
    QVERIFY(RawPrinter::setConfiguredTarget("LPT1", link));
    QVERIFY(RawPrinter::print("LPT1", "third\r\n").ok());
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(contentOf(file), job + "second\r\nthird\r\n");
}

void TstRawPrinter::queueTargetGoesToLpUnchanged()
{
    QTemporaryDir bin;
    writeStandInLp(bin.path(), 0);
    // The script's folder comes first so that its lp is found, and the old PATH stays behind it
    // because the script itself calls cat.
    qputenv("PATH", (bin.path() + ":" + m_path).toUtf8());
    qputenv("CNORDA_PORT_LPT1", "cups:Office_LX");
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // \x1b escape.
    const QByteArray job("\x1b" "E\x0eTOTAL\r\n\x0c");
    const RawPrintResult r = RawPrinter::print("LPT1", job);
    QVERIFY2(r.ok(), qPrintable(r.reason));
    // Queue name and raw option arrive as separate arguments, without the "cups:" prefix.
    QCOMPARE(contentOf(bin.path() + "/args"), QByteArray("-d|Office_LX|-o|raw|"));
    QCOMPARE(contentOf(bin.path() + "/job"), job);
}

void TstRawPrinter::queueFailureGivesLpsReason()
{
    QTemporaryDir bin;
    writeStandInLp(bin.path(), 1, "lp: The printer or class does not exist.");
    qputenv("PATH", (bin.path() + ":" + m_path).toUtf8());
    qputenv("CNORDA_PORT_LPT3", "cups:Gone");
    const RawPrintResult r = RawPrinter::print("LPT3", "x");
    QCOMPARE(r.error, Error::QueueFailed);
    // The reason is what lp wrote to its error output, without the newline that echo adds.
    QCOMPARE(r.reason, QString("lp: The printer or class does not exist."));
}

void TstRawPrinter::queueNamesAreChecked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Office_LX-300" << true;
    QTest::newRow("empty") << "" << false;
    // A leading dash would make lp read the name as an option.
    QTest::newRow("an option") << "-h" << false;
    QTest::newRow("space") << "Office LX" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("hash") << "a#b" << false;
    QTest::newRow("shell text") << "x;rm" << true; // one argument, never a shell
}

void TstRawPrinter::queueNamesAreChecked()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(RawPrinter::isQueueName(name), accepted);
    // Accepted names are checked by rule alone; no job is sent for them.
    if (accepted)
        return;
    // A refused name never reaches lp.
    QTemporaryDir bin;
    writeStandInLp(bin.path(), 0);
    qputenv("PATH", (bin.path() + ":" + m_path).toUtf8());
    qputenv("CNORDA_PORT_LPT1", ("cups:" + name).toUtf8());
    const RawPrintResult r = RawPrinter::print("LPT1", "x");
    QVERIFY(!r.ok());
    // The script writes its args file on every run, so a missing file shows that lp was never
    // started, not merely that it failed.
    QVERIFY(!QFile::exists(bin.path() + "/args"));
}

CNORDA_TEST_MAIN(TstRawPrinter)
#include "tst_rawprinter.moc"
