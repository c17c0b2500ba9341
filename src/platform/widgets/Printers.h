#pragma once

#include <QString>
#include <QStringList>

namespace cnorda {

// The computer's installed printers and the program's current print target.
// Output through the page printer goes to the current printer: the one
// chosen last (select), else the system's default printer.
class Printers
{
public:
    // Installed printers in the system's order.
    static QStringList installed();
    static QString systemDefault();
    static QString current();
    // Makes the installed printer whose name equals the given one exactly the
    // current print target; when none matches, nothing changes (false).
    static bool select(const QString &name);
    // Also makes it the user's own default printer where the print system
    // lets a user choose one (CUPS: lpoptions -d). False when it could not.
    static bool makeUserDefault(const QString &name);

    // The folder named by CNORDA_PRINT_TO_PDF, where every page print goes
    // as a PDF file of its own instead of to a printer (a trial run or a
    // test on a computer without a print service); empty when not set.
    static QString pdfFolder();
    // A new file name in that folder for a print called base:
    // "<base>-<n>.pdf" with the first n not taken. The folder is made when
    // it is not there yet.
    static QString nextPdfFile(const QString &base);

    // The resolution (dots an inch) the printer prints at: the default of
    // its driver's "Resolution" option, else the lowest it offers (a label
    // printer's head), else what Qt prints a page at.
    static int resolution(const QString &name);

    // Tests stand in a list of printers for the installed ones; the user's
    // default is then never touched.
    static void setInstalledForTesting(const QStringList &names);
    // Tests give every printer this resolution (cleared by clearTesting).
    static void setResolutionForTesting(int dpi);
    static void clearTesting();
};

} // namespace cnorda
