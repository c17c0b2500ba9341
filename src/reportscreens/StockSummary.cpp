/*
 * Builds the stock summary from the Stock table and turns it into one of three outputs: dot-matrix
 * bytes, a prepared report layout or a spreadsheet. build gets its statement from itemsSql and
 * hands the named quantities to fill, which lays them out in a ReportTable of six columns. text,
 * prepare and workbook each take that finished table and rely on the column order in kColumns:
 * name, then quantity, three times over.
 */
#include "StockSummary.h"
#include "StockLayouts.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Dialogs.h"
#include "printing/EscpSink.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"
#include "reports/ReportBinding.h"

#include <cmath>

namespace cnorda::StockSummary {

namespace {

using PrintText::chr;

const QStringList kColumns{QStringLiteral("Part1"), QStringLiteral("N1"), QStringLiteral("Part2"),
                           QStringLiteral("N2"), QStringLiteral("Part3"), QStringLiteral("N3")};

void rule(TextPrinter &p)
{
    p.text(PrintText::fill(80, QLatin1Char('-'))).end();
}

void heading(TextPrinter &p)
{
    p.text(QStringLiteral("|ITEM NAME")).tab(23).text(QStringLiteral("QTY")).tab(27).text(QStringLiteral("|"))
        .tab(28).text(QStringLiteral("ITEM NAME")).tab(50).text(QStringLiteral("QTY")).tab(54).text(QStringLiteral("|"))
        .tab(55).text(QStringLiteral("ITEM NAME")).tab(77).text(QStringLiteral("QTY")).tab(80).text(QStringLiteral("|"))
        .end();
}

// A bare number whose last digit stands in the column.
void numberEndingAt(TextPrinter &p, int column, const QVariant &v)
{
    // An unfilled cell of a short line is null and leaves its place blank; a stored quantity of 0
    // is still printed.
    if (v.isNull())
        return;
    // The tab is counted from the figure without its sign, so a figure three characters long
    // starts at 25 - 3 = 22 in column 25 whether the number is positive or negative.
    const double n = Numbers::toDouble(v);
    p.tab(column - TextPrinter::len(PrintText::figure(std::fabs(n)))).figure(n);
}

} // namespace

ReportTable fill(const QList<QPair<QString, double>> &items)
{
    ReportTable t;
    t.columns = kColumns;
    const int n = int(items.size());
    // With 8 items a is 2 and b is 2, giving 4 lines: items 0 to 3 go down the first column, 4 and
    // 5 down the second, 6 and 7 down the third. With 2 items a is 0 and both stand in the first
    // column.
    const int a = n / 3, b = n % 3;
    for (int r = 0; r < a + b; ++r) {
        QVariantList row(6);
        row[0] = items.at(r).first.toUpper();
        row[1] = items.at(r).second;
        // Lines from a on have only the first name and quantity; their other four cells stay null.
        if (r < a) {
            row[2] = items.at(a + b + r).first.toUpper();
            row[3] = items.at(a + b + r).second;
            row[4] = items.at(2 * a + b + r).first.toUpper();
            row[5] = items.at(2 * a + b + r).second;
        }
        t.rows.append(row);
    }
    return t;
}

QString itemsSql(const Request &r, QVariantList *binds)
{
    QString sql = QStringLiteral("SELECT ItemName, COALESCE(Stock, 0) + COALESCE(Bonus, 0) FROM Stock "
                                 "WHERE Itemcode IS NOT NULL AND Itemcode <> ''");
    if (!r.company.trimmed().isEmpty()) {
        // The placeholder and its value are added together, so the binds match the statement with
        // or without a company.
        sql += QStringLiteral(" AND Cmp = ?");
        *binds << Routines::codeOfItem(r.company);
    }
    if (r.presentOnly)
        sql += QStringLiteral(" AND COALESCE(Stock, 0) + COALESCE(Bonus, 0) <> 0");
    // fill places the items by index, so this order is what makes each column read alphabetically
    // downwards.
    return sql + QStringLiteral(" ORDER BY ItemName");
}

ReportTable build(const Database &db, const Request &r)
{
    QVariantList binds;
    const QString sql = itemsSql(r, &binds);
    QList<QPair<QString, double>> items;
    for (const Row &row : db.rows(sql, binds))
        items.append({row.value(0).toString(), Numbers::toDouble(row.value(1))});
    return fill(items);
}

QByteArray text(const ReportTable &lines, int feedLines, bool bold)
{
    // The reverse feeds go before the first line and take no place in it.
    QByteArray feeds;
    for (int k = 0; k < feedLines; ++k)
        feeds += QByteArray("\x1bj\x1e", 3);
    // Each feed beyond three adds a row to the first page: 5 feeds give 54 rows, 3 or fewer give
    // 52.
    int left = feedLines > 3 ? 52 + feedLines - 3 : 52;
    int page = 1;
    EscpSink sink;
    TextPrinter p(sink);
    p.text(chr(14)).tab(26).text(QStringLiteral("STOCK SUMMARY")).end();
    p.text(chr(18)).end();
    p.text(bold ? chr(27) + QStringLiteral("E") : chr(27) + QStringLiteral("A") + chr(10)).end();
    rule(p);
    heading(p);
    rule(p);
    for (const QVariantList &row : lines.rows) {
        p.text(QStringLiteral("|") + row.value(0).toString().left(18));
        numberEndingAt(p, 25, row.value(1));
        p.tab(27).text(QStringLiteral("|")).tab(28).text(row.value(2).toString().left(18));
        numberEndingAt(p, 52, row.value(3));
        p.tab(54).text(QStringLiteral("|")).tab(55).text(row.value(4).toString().left(18));
        numberEndingAt(p, 78, row.value(5));
        p.tab(80).text(QStringLiteral("|")).end();
        if (--left == 0) {
            // The number is raised before it is printed, so the first break prints page 2 and page
            // 1 bears no number.
            ++page;
            left = 65;
            rule(p);
            p.tab(60).text(QStringLiteral("Continued.....")).end();
            for (int k = 0; k < 5; ++k)
                p.end();
            p.tab(60).text(QStringLiteral("Page No: %1").arg(page)).end();
            rule(p);
            heading(p);
            rule(p);
        }
    }
    rule(p);
    // left is the room still on the current page, and these line ends fill it out: 60 rows, split
    // after 52, leave 65 - 8 = 57.
    for (int k = 0; k < left; ++k)
        p.end();
    return feeds + sink.bytes();
}

CoreReports::Prepared prepare(const Database &db, const ReportTable &lines, const QString &company)
{
    CoreReports::Prepared p{StockLayouts::stkSmry(), {}};
    ReportBinding::setRptHead(p.layout, db);
    if (!company.trimmed().isEmpty())
        p.layout.setCaption(QStringLiteral("LbCompany"), QStringLiteral("Company : ") + company);
    p.layout.bindDetailByPosition(lines.columns);
    p.data = ReportData::flat(lines);
    return p;
}

Workbook workbook(const ReportTable &lines)
{
    Workbook wb;
    const QStringList headings{QStringLiteral("S.NO"), QStringLiteral("part1"), QStringLiteral("N1"),
                               QStringLiteral("Part2"), QStringLiteral("N2"), QStringLiteral("Part3"),
                               QStringLiteral("n3")};
    for (int c = 0; c < headings.size(); ++c)
        wb.setText(1, c + 1, headings.at(c));
    wb.setBold(1, 1, 1, 7);
    wb.setBorder(1, 1, 1, 7, Workbook::Border::Thin);
    for (int r = 0; r < lines.rows.size(); ++r) {
        const QVariantList &row = lines.rows.at(r);
        // Sheet cells count from 1 and row 1 has the headings, so table row 0 goes to sheet row 2
        // with serial number 1, and its cell 0 to column 2.
        wb.setNumber(r + 2, 1, r + 1);
        for (int c = 0; c < 6; ++c) {
            const QVariant v = row.value(c);
            if (c % 2 == 0)
                wb.setText(r + 2, c + 2, v.isNull() ? QStringLiteral("0") : v.toString());
            else
                wb.setNumber(r + 2, c + 2, Numbers::toDouble(v));
        }
    }
    // Four rows give a border over sheet rows 2 to 5; without rows the range would end above its
    // start.
    if (!lines.rows.isEmpty())
        wb.setBorder(2, 1, int(lines.rows.size()) + 1, 7, Workbook::Border::Thin);
    for (int c = 1; c <= 7; ++c)
        wb.setColumnAlignment(c, c == 1 || c % 2 == 1 ? Workbook::HAlign::Right : Workbook::HAlign::Left);
    wb.autoFitAll();
    return wb;
}

QString workbookFile()
{
    return Workbook::excelFile(QStringLiteral("StockSummary.xls"));
}

QString exportWorkbook(const Database &db, const Request &r)
{
    ReportTable lines;
    if (!CoreReports::reportFailures([&] { lines = build(db, r); }))
        return QString();
    if (lines.rows.isEmpty()) {
        dialogs().message(QStringLiteral("Zero records to export"), QString(), Dialogs::Icon::Critical);
        return QString();
    }
    const QString file = workbookFile();
    try {
        workbook(lines).save(file);
    } catch (const SpreadsheetError &e) {
        dialogs().message(e.text(), QStringLiteral("MS Office"), Dialogs::Icon::Critical);
        return QString();
    }
    return file;
}

} // namespace cnorda::StockSummary
