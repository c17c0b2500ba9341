/*
 * Lists the installed printers, keeps the one chosen to print on, works out its dots an inch, and
 * names the PDF files of prints that go to a folder. The choice, the test values and the
 * resolutions found live in file-level variables without a lock, so calls belong on one thread.
 * Where a test value is set, it is used before the print system is asked.
 */
#include "Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace cnorda {

namespace {
// An empty list set here still counts as a test: it stands for a computer with no printers.
std::optional<QStringList> g_testPrinters;
int g_testResolution = 0;
QString g_current;
QHash<QString, int> g_resolutions; // asked once a printer a run

// The starred (default) choice of the driver's resolution option in
// "lpoptions -p NAME -l" ("Resolution/Resolution: 150dpi *203dpi"); 0
// when there is none.
int driverDefaultResolution(const QString &name)
{
    const QString lpoptions = QStandardPaths::findExecutable(QStringLiteral("lpoptions"));
    if (lpoptions.isEmpty() || name.isEmpty())
        return 0;
    QProcess p;
    p.start(lpoptions, {QStringLiteral("-p"), name, QStringLiteral("-l")});
    // Blocks the caller for up to five seconds; a failed start, a timeout, a crash or a nonzero
    // exit all count as no answer.
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return 0;
    // "*203dpi" gives 203; "*600x1200dpi" gives 600, the first number.
    static const QRegularExpression starred(QStringLiteral("\\*(\\d+)(x\\d+)?dpi"));
    for (const QString &line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Resolution/")))
            continue;
        const QRegularExpressionMatch m = starred.match(line);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}
} // namespace

QStringList Printers::installed()
{
    if (g_testPrinters)
        return *g_testPrinters;
    return QPrinterInfo::availablePrinterNames();
}

QString Printers::systemDefault()
{
    if (g_testPrinters)
        return g_testPrinters->value(0);
    return QPrinterInfo::defaultPrinterName();
}

QString Printers::current()
{
    // The choice is checked against the list each time, so a printer since removed gives way to
    // the default, and counts again if it comes back.
    if (!g_current.isEmpty() && installed().contains(g_current))
        return g_current;
    return systemDefault();
}

bool Printers::select(const QString &name)
{
    for (const QString &p : installed()) {
        if (p == name) {
            g_current = p;
            return true;
        }
    }
    return false;
}

bool Printers::makeUserDefault(const QString &name)
{
    if (g_testPrinters || !installed().contains(name))
        return false;
    const QString lpoptions = QStandardPaths::findExecutable(QStringLiteral("lpoptions"));
    if (lpoptions.isEmpty())
        return false;
    // The name goes as one argument, never through a shell.
    QProcess p;
    p.start(lpoptions, {QStringLiteral("-d"), name});
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString Printers::pdfFolder()
{
    return qEnvironmentVariable("CNORDA_PRINT_TO_PDF").trimmed();
}

QString Printers::nextPdfFile(const QString &base)
{
    const QDir folder(pdfFolder());
    // A folder named but not made yet is made by its first print.
    if (!folder.exists())
        QDir().mkpath(folder.absolutePath());
    // Only the characters a file name can always hold.
    QString name = base;
    // "Bon 12/A" becomes "Bon_12_A"; letters and digits of other scripts stay.
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("print");
    for (int n = 1;; ++n) {
        // The cleaned name holds no percent sign, so the second arg can fill only %2. Nothing is
        // created here: until the caller writes the file, another call gives the same path.
        const QString path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

int Printers::resolution(const QString &name)
{
    if (g_testResolution > 0)
        return g_testResolution;
    // Fallback answers are kept too, so a driver setting changed later is seen only after a
    // restart.
    const auto known = g_resolutions.constFind(name);
    if (known != g_resolutions.cend())
        return *known;
    int dpi = driverDefaultResolution(name);
    if (dpi <= 0) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        // With 600, 300 and 1200 offered, 300 is taken.
        for (const int r : info.isNull() ? QList<int>() : info.supportedResolutions())
            if (r > 0 && (dpi <= 0 || r < dpi))
                dpi = r;
    }
    if (dpi <= 0)
        dpi = QPrinter(QPrinter::HighResolution).resolution();
    g_resolutions.insert(name, dpi);
    return dpi;
}

void Printers::setResolutionForTesting(int dpi)
{
    g_testResolution = dpi;
}

void Printers::setInstalledForTesting(const QStringList &names)
{
    g_testPrinters = names;
    g_current.clear();
}

void Printers::clearTesting()
{
    // g_resolutions can stay: a test resolution is returned before it reaches that table.
    g_testPrinters.reset();
    g_testResolution = 0;
    g_current.clear();
}

} // namespace cnorda
