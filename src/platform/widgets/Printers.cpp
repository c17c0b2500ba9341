#include "Printers.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

namespace cnorda {

namespace {
std::optional<QStringList> g_testPrinters;
QString g_current;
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
    // Only the characters a file name can always hold.
    QString name = base;
    for (QChar &c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("print");
    for (int n = 1;; ++n) {
        const QString path = folder.filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(n));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void Printers::setInstalledForTesting(const QStringList &names)
{
    g_testPrinters = names;
    g_current.clear();
}

void Printers::clearTesting()
{
    g_testPrinters.reset();
    g_current.clear();
}

} // namespace cnorda
