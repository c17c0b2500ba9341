#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace cnorda {

class Database;
class InvoiceView;
class Workbook;

// "To Excell" of the invoice view: the invoice shown goes to the workbook
// Data/Excell/Invoice.xlsx, filled in place (the user's workbook keeps its
// other sheets, cells, widths and formats; what an earlier, longer export
// left below the lines is emptied; a missing workbook is made). The header cells come from the view's
// labels; the lines are the invoice's stored lines, returned ones included,
// with the quantities sold. Texts are always written as texts.
namespace InvoiceViewExport {

// Called once per line cell written: cells done so far and all of them.
using Progress = std::function<void(int done, int total)>;

// The cells of the invoice shown; gives the number of lines.
int fill(Workbook &book, const Database &db, const InvoiceView &view, const Progress &progress = {});
// Where the workbook is written.
QString path();

struct Written
{
    std::optional<int> lines;  // none: the file could not be written
    QString error;             // the writer's reason
};
// Writes the workbook.
Written write(const Database &db, const InvoiceView &view, const QString &file = path(),
              const Progress &progress = {});
// "Copied n values.", or the writer's reason titled "MS Office".
void tell(const Written &written);

// The whole command: write, then tell.
std::optional<int> run(const Database &db, const InvoiceView &view, const QString &file = path(),
                       const Progress &progress = {});

QString copiedText(int lines);
inline constexpr const char *kTitle = "To Excell";
inline constexpr const char *kFailureTitle = "MS Office";

} // namespace InvoiceViewExport
} // namespace cnorda
