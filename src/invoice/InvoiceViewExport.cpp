/*
 * Copies the invoice on screen into a workbook. The header texts come from the view, while the
 * lines are read again from the database by invoice number. One pass opens the file, fills it and
 * saves it, and a spreadsheet error on the way becomes a result instead of leaving the function.
 * That result then decides which message the user sees.
 */
#include "InvoiceViewExport.h"
#include "InvoiceView.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"
#include "platform/spreadsheet/Workbook.h"

namespace cnorda::InvoiceViewExport {

int fill(Workbook &book, const Database &db, const InvoiceView &view, const Progress &progress)
{
    book.setText(1, 3, QStringLiteral("INVOICE"));
    book.setText(2, 1, QStringLiteral("Cust: ( ") + view.accNoText() + QStringLiteral(" ) ") + view.nameText());
    book.setText(3, 1, QStringLiteral("Add :") + view.addressText());
    book.setText(2, 6, QStringLiteral("Inv. #  ") + QString::number(view.invNo()));
    book.setText(3, 6, QStringLiteral("Date:") + view.dateText());

    const Rows lines = db.rows(QString::fromLatin1(InvoiceViewData::kStoredLinesSql), {view.invNo()});
    const int n = int(lines.size());
    const char *headings[] = {"ItemCode", "ItemName", "STP", "Qty", "Bonus", "Stax", "Disc", "Net"};
    for (int c = 0; c < 8; ++c)
        book.setText(5, c + 1, QString::fromLatin1(headings[c]));
    // Advances only when a progress callback is given. With 3 lines the callback runs 24 times,
    // from 1 of 24 to 24 of 24.
    int done = 0;
    for (int i = 0; i < n; ++i) {
        const Row &l = lines.at(i);
        for (int c = 0; c < 8; ++c) {
            if (c < 2)
                book.setText(6 + i, c + 1, l.at(c).toString());
            else
                book.setNumber(6 + i, c + 1, Numbers::toDouble(l.at(c)));
            if (progress)
                progress(++done, 8 * n);
        }
    }
    book.clearLeftovers(6 + n, 8, {8, 1}, 2);
    // The total sums the line totals above it.
    book.setText(8 + n, 1, QStringLiteral("TOTAL:"));
    // Every row below the lines follows from n. With 3 lines, rows 6 to 8 hold the items, clearing
    // starts at row 9, and the total stands in row 11 as SUM(H6:H8).
    book.setFormula(8 + n, 8, QStringLiteral("=SUM(H6:H%1)").arg(5 + n));
    book.clear(1, 1);
    return n;
}

QString path()
{
    return Workbook::excelFile(QStringLiteral("Invoice.xls"));
}

QString copiedText(int lines)
{
    return QStringLiteral("Copied ") + QString::number(lines) + QStringLiteral(" values.");
}

Written write(const Database &db, const InvoiceView &view, const QString &file, const Progress &progress)
{
    Written out;
    try {
        Workbook book = Workbook::open(file);
        const int n = fill(book, db, view, progress);
        book.save(file);
        // Set only after the save, so an error in any step leaves it empty. An invoice without
        // lines gives 0, which still counts as written.
        out.lines = n;
    } catch (const SpreadsheetError &e) {
        out.error = e.text();
    }
    return out;
}

void tell(const Written &w)
{
    if (w.lines)
        dialogs().message(copiedText(*w.lines), QString::fromLatin1(kTitle), Dialogs::Icon::Information);
    else
        dialogs().message(w.error, QString::fromLatin1(kFailureTitle), Dialogs::Icon::Critical);
}

std::optional<int> run(const Database &db, const InvoiceView &view, const QString &file, const Progress &progress)
{
    const Written w = write(db, view, file, progress);
    tell(w);
    return w.lines;
}

} // namespace cnorda::InvoiceViewExport
