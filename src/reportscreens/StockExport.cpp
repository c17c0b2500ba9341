/*
 * Copies stock rows from the database into a spreadsheet and tells the user how it went. Both menu
 * functions end in run(), which shows progress and messages around write(); write() hands fill()
 * to the workbook code as a callback, and the item count travels back the same way. The sheet is
 * laid out by fixed row numbers: headings in row 6, items from row 7 and the total two rows below
 * the last item, so a change to one of them must be carried through the others.
 */
#include "StockExport.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "reports/ReportBinding.h"
#include "ui/JobProgress.h"

#include <QFileInfo>

#include <cmath>

namespace cnorda::StockExport {

namespace {

// The order is fixed: fill() reads these eight columns by index and writes the headings in the
// same order. A null price or stock counts as 0 in NetAmt, while the plain columns can still come
// back null.
const char *const kColumns = "ItemCode AS CODE, ItemName AS NAME, Perpr AS COST, STP, Stock AS STOCK, Bonus AS BONUS, "
                             "Stax AS STAX, COALESCE(Perpr, 0) * COALESCE(Stock, 0) AS NetAmt";

void run(const Database &db, Kind kind, int code)
{
    // Declared outside the try block, since the closing message needs it after the progress object
    // is gone. Both handlers return, so that message appears only after a completed write.
    int n = 0;
    try {
        // The bar and the busy pointer go with the job, before any message.
        JobProgress job(QStringLiteral("Copying the values into %1 ...").arg(QFileInfo(file(kind)).fileName()),
                        QStringLiteral("MS Office"));
        n = write(db, kind, code, Clock::today(), job.callback());
    } catch (const SpreadsheetError &e) {
        dialogs().message(e.text(), QStringLiteral("MS Office"), Dialogs::Icon::Critical);
        return;
    } catch (const std::exception &e) {
        dialogs().message(QString::fromUtf8(e.what()), QStringLiteral("MS Office"), Dialogs::Icon::Critical);
        return;
    }
    dialogs().message(QStringLiteral("Copied %1 values.").arg(n), QString(), Dialogs::Icon::None);
}

} // namespace

int fill(Workbook &wb, const Database &db, Kind kind, int companyCode, const QDate &today)
{
    QString sql = QStringLiteral("SELECT %1 FROM Stock ").arg(QLatin1String(kColumns));
    QVariantList binds;
    if (kind == Kind::Stock) {
        wb.setText(1, 3, QStringLiteral("STOCK REPORT"));
        wb.setText(5, 1, QStringLiteral("Date:"));
        wb.setDate(5, 2, today);
        // Stock and bonus count together: an item with stock 0 and bonus 3 is listed, one with
        // both null is not. companyCode plays no part in this branch.
        sql += QStringLiteral("WHERE COALESCE(Stock, 0) + COALESCE(Bonus, 0) > 0 ORDER BY ItemName");
    } else {
        const QString name = Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"),
                                              QStringLiteral("Sno = ?"), {companyCode})
                                 .toString();
        wb.setText(1, 3, QStringLiteral("COMAPNY WISE STOCK"));
        wb.setText(5, 1, QStringLiteral("Company Name : ") + name);
        wb.setText(5, 6, QStringLiteral("Date:"));
        wb.setDate(5, 7, today);
        // There is no stock condition here, so the company's items with nothing in stock are
        // listed as well.
        sql += QStringLiteral("WHERE Cmp = ? ORDER BY ItemName");
        binds << companyCode;
    }
    const QStringList headings{QStringLiteral("CODE"), QStringLiteral("NAME"), QStringLiteral("COST"),
                               QStringLiteral("STP"), QStringLiteral("STOCK"), QStringLiteral("BONUS"),
                               QStringLiteral("STAX"), QStringLiteral("NetAmt")};
    for (int c = 0; c < headings.size(); ++c)
        wb.setText(6, c + 1, headings.at(c));
    // Each item goes into the sheet as it is read: many items are not held
    // beside the sheet's cells.
    int r = 7;
    ReportBinding::eachRow(db, sql, binds, [](const QStringList &) {}, [&](QVariantList &row) {
        wb.setText(r, 1, row.value(0).toString());
        wb.setText(r, 2, row.value(1).toString());
        // Columns 3 to 8 are written as numbers. A null is skipped, so it is not written as a 0.
        for (int c = 2; c < 8; ++c)
            if (!row.value(c).isNull())
                wb.setNumber(r, c + 1, Numbers::toDouble(row.value(c)));
        ++r;
    });
    // r stands one past the last item: three items fill rows 7 to 9 and leave r at 10, so n is 3.
    const int n = r - 7;
    // The items end one row above the empty row before the total, so an
    // earlier total stands one row below the first empty row.
    wb.clearLeftovers(n + 7, 8, {8, 1}, 1);
    wb.setText(n + 8, 1, QStringLiteral("TOTAL:"));
    // With three items the formula is =SUM(h6:h10) in row 11. The range takes in the heading in
    // row 6 and the empty row above the total; SUM passes over text and blanks, so neither changes
    // the result, and the range stays valid with no items at all.
    wb.setFormula(n + 8, 8, QStringLiteral("=SUM(h6:h%1)").arg(n + 7));
    wb.clear(1, 1);
    return n;
}

QString file(Kind kind)
{
    return Workbook::excelFile(kind == Kind::Stock ? QStringLiteral("Stock.xls") : QStringLiteral("CStock.xls"));
}

int write(const Database &db, Kind kind, int companyCode, const QDate &today, const WorkbookProgress &progress)
{
    return Workbook::fillFile(
        file(kind), [&](Workbook &wb) { return fill(wb, db, kind, companyCode, today); }, progress);
}

std::optional<int> askCompanyCode()
{
    const auto answer = dialogs().input(QStringLiteral("Enter company code, please"), QStringLiteral("Company Report"),
                                        QStringLiteral("1"));
    if (!answer)
        return std::nullopt;
    // A company code is a whole number; anything else is said with what was
    // typed, and nothing is exported.
    const QString typed = answer->trimmed();
    // toInt() clears ok for an empty text and for one like "12a". A number such as 40000 converts,
    // so the signed 16-bit range needs a test of its own.
    bool ok = false;
    const int code = typed.toInt(&ok);
    if (!ok || code < -32768 || code > 32767) {
        dialogs().message(typed.isEmpty() ? QStringLiteral("No company code was typed. A company code is a whole "
                                                           "number from -32768 to 32767.")
                                          : QStringLiteral("%1 is not a company code. A company code is a whole "
                                                           "number from -32768 to 32767.")
                                                .arg(typed),
                          QStringLiteral("Company Report"), Dialogs::Icon::Critical);
        return std::nullopt;
    }
    return code;
}

void exportStock(const Database &db)
{
    // The code 0 is only a filler, as fill() ignores it for this kind.
    run(db, Kind::Stock, 0);
}

void exportCompanyStock(const Database &db)
{
    const auto code = askCompanyCode();
    // Tests whether there is an answer, not its value, so a typed 0 still runs the export.
    if (code)
        run(db, Kind::CompanyStock, *code);
}

} // namespace cnorda::StockExport
