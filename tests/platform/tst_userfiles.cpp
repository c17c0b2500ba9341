// The files the program writes for the user and for this computer besides
// its exports and workbooks (a report saved as PDF, the computer's settings
// files, the business pictures, a print sent to a file), each written through the call its screen
// makes, while the disk fails: the file there stays byte for byte, nothing
// is left beside it, and the user is told the file and that the disk is
// full; a kill while it is written leaves the old file or the new one whole.

#include "core/BusinessInfo.h"
#include "core/ComputerFiles.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "platform/FileReplace.h"
#include "platform/Paths.h"
#include "platform/RawPrinter.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"
#include "platform/widgets/ReportOutput.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cerrno>
#include <functional>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A one-page list of codes.
ReportLayout listLayout()
{
    ReportLayout l(QStringLiteral("List"), QStringLiteral("List"), 9000);
    l.band(BandKind::Detail).height = 1000;
    l.band(BandKind::Detail).add(ReportItem::textBox("Code", "Code", 0, 0, 1000));
    return l;
}

ReportData listData()
{
    ReportTable t;
    t.columns = {"Code"};
    for (int i = 1; i <= 5; ++i)
        t.rows.append(QVariantList{i});
    return ReportData::flat(t);
}

// One writer as its screen calls it: the file it writes, and the call
// (true when it says it wrote the file; message: what the user is told
// otherwise).
struct Writer {
    const char *name;
    std::function<QString(const TestDb &)> file;
    std::function<bool(TestDb &, QString *message)> write;
    // The user's message for a file that could not be written (%1: the
    // file, %2: the reason).
    QString said;
};

QList<Writer> writers()
{
    const QString notWritten = QStringLiteral("The file %1 cannot be written: %2.");
    return {
        {"report saved as PDF", [](const TestDb &t) { return t.home() + QStringLiteral("/Kept/List.pdf"); },
         [](TestDb &t, QString *message) {
             try {
                 ReportOutput::writePdf(listLayout(), listData(), t.home() + QStringLiteral("/Kept/List.pdf"),
                                        QDate(2026, 12, 17));
             } catch (const ReportError &e) {
                 *message = e.text();
                 return false;
             }
             return true;
         },
         QStringLiteral("Cannot write %1: %2")},
        {"login password", [](const TestDb &) { return ComputerFiles::path(ComputerFiles::kLoginPassword); },
         [](TestDb &, QString *message) { return Passwords::setLoginPassword(QStringLiteral("new pass"), message); },
         notWritten},
        {"print location", [](const TestDb &) { return ComputerFiles::path(ComputerFiles::kPrintLocation); },
         [](TestDb &t, QString *message) {
             Options o = Settings::live().options;
             o.printRemote = !o.printRemote;
             return Settings::saveOptions(t.db(), o, message);
         },
         notWritten},
        {"printer port", [](const TestDb &) { return Paths::settingsFile(QString::fromLatin1(RawPrinter::kSettingsFile)); },
         [](TestDb &, QString *message) {
             return RawPrinter::setConfiguredTarget(QStringLiteral("LPT1"), QStringLiteral("/dev/usb/lp0"), message);
         },
         notWritten},
        {"text report to a file port", [](const TestDb &t) { return t.home() + QStringLiteral("/Prints/lpt2.prn"); },
         [](TestDb &t, QString *message) {
             if (!RawPrinter::setConfiguredTarget(QStringLiteral("LPT2"), t.home() + QStringLiteral("/Prints/lpt2.prn")))
                 return false;
             const RawPrintResult r = RawPrinter::print(QStringLiteral("LPT2"), "STOCK SUMMARY\r\nPAGE 1\r\n\x0c");
             *message = r.reason;
             return r.ok();
         },
         notWritten},
        {"data folder", [](const TestDb &) { return Paths::dataFolderSettingFile(); },
         [](TestDb &t, QString *message) { return Paths::setDataFolderSetting(t.home() + "/Shared", message); },
         notWritten},
        {"business picture", [](const TestDb &) { return BusinessInfo::pictureFile(BusinessInfo::Picture::Monogram); },
         [](TestDb &t, QString *message) {
             const QString chosen = t.home() + QStringLiteral("/chosen.jpg");
             if (!put(chosen, QByteArray("\xFF\xD8 a new monogram").repeated(100)))
                 return false;
             const BusinessInfo::PictureResult r =
                 BusinessInfo::storePicture(t.db(), BusinessInfo::Picture::Monogram, chosen);
             *message = r.error;
             return r.ok;
         },
         QStringLiteral("%1: %2")},
    };
}

} // namespace

class TstUserFiles : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { FileReplace::setFault(nullptr); }
    void aFailedWriteLeavesTheOldFile_data();
    void aFailedWriteLeavesTheOldFile();
};

void TstUserFiles::aFailedWriteLeavesTheOldFile_data()
{
    // What the disk does while each file is written over the one there: it
    // is full, the user's quota is spent, the share is lost, or the
    // program is killed then (seen as what lies on the disk at that moment).
    QTest::addColumn<int>("error"); // 0: the program is killed while it writes
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << ENOSPC << "the disk is full";
    QTest::newRow("quota spent") << EDQUOT << "the disk is full";
    QTest::newRow("lost share") << EIO << "Input/output error";
    QTest::newRow("killed") << 0 << "";
}

void TstUserFiles::aFailedWriteLeavesTheOldFile()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    for (const Writer &w : writers()) {
        TestDb t;
        const QString path = w.file(t);
        QVERIFY2(path.startsWith(t.home()), qPrintable(path));
        const QByteArray old = QByteArray("what this computer kept before\r\n").repeated(50);
        QVERIFY(put(path, old));
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QStringList seen; // at each piece written: the file, and what lies beside it
        FileReplace::setFault([&](const QString &target, qint64, qint64) {
            if (target != path)
                return 0;
            seen << (bytesOf(path) == old ? QStringLiteral("old file") : QStringLiteral("changed file"))
                 << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(','));
            return error;
        });
        QString message;
        const bool written = w.write(t, &message);
        FileReplace::setFault(nullptr);
        QVERIFY2(!seen.isEmpty(), w.name);
        for (int i = 0; i < seen.size(); i += 2) {
            QCOMPARE(seen.at(i), QStringLiteral("old file"));
            QCOMPARE(seen.at(i + 1), before.join(QLatin1Char(',')));
        }
        if (error == 0) {
            QVERIFY2(written, qPrintable(QStringLiteral("%1: %2").arg(w.name, message)));
            QVERIFY2(bytesOf(path) != old && !bytesOf(path).isEmpty(), w.name);
            // A print added to a file keeps the jobs before it.
            if (QByteArray(w.name).contains("file port"))
                QCOMPARE(bytesOf(path), old + "STOCK SUMMARY\r\nPAGE 1\r\n\x0c");
        } else {
            QVERIFY2(!written, w.name);
            QCOMPARE(message, w.said.arg(QDir::toNativeSeparators(path), reason));
            QCOMPARE(bytesOf(path), old);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }
}

CNORDA_TEST_MAIN(TstUserFiles)
#include "tst_userfiles.moc"
