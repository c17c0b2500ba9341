/*
 * Prints the result of a daily report search in two ways. printList() runs the sale statement
 * again, sizes one page from the row count and has drawList() write the rows as text. For a month,
 * prepareMonthly() runs the shared Monthly command, joins its rows to the layout and fills the
 * footer sums, and showMonthly() hands both to the viewer. The list path catches and reports its
 * errors, while the monthly path lets them through to the caller.
 */
#include "DailyPrints.h"
#include "DailyLayouts.h"

#include "core/Numbers.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFormat.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/PrintText.h"
#include "printing/TextPrinter.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"

namespace cnorda::DailyPrints {

namespace {

const QString kFont = QStringLiteral("DejaVu Serif"); // in place of Times New Roman
constexpr double kFontSize = 10;

using ReportFormat::isNumber;

// A numeric value prints as a number item (sign place and a trailing
// blank), a text as it is.
void value(TextPrinter &p, const QVariant &v)
{
    if (isNumber(v))
        p.figure(v.toDouble());
    else
        p.text(v.toString());
}

// "0.00" of a value that reads as a number; any other text unchanged.
QString money(const QVariant &v)
{
    // Text is parsed after trimming, so " 12.5 " becomes "12.50", while a word fails to parse and
    // comes back as it was.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok || isNumber(v) ? Numbers::fmt2(isNumber(v) ? v.toDouble() : d) : v.toString();
}

// Starts s at column less its length: "70.00" for column 77 starts at tab 72. The helper of the
// same name in CustomerInvoices starts one column further right.
void rightTo(TextPrinter &p, int column, const QString &s)
{
    p.tab(column - TextPrinter::len(s)).text(s);
}

} // namespace

// Ten rows at a line height of 240 give (10 + 21) x 240 = 7440 twips. A line height of 0 or below
// gives no usable height, which printList() turns away before printing.
QSizeF listPage(int rows, int lineHeight)
{
    return QSizeF(kPageWidth, double(rows + kExtraLines) * lineHeight);
}

// Columns are read by position, so the order of the select lists in DailyReport's statements()
// must match the indexes used here. With a caption, 11 lines surround the rows, which kExtraLines
// has to cover.
void drawList(TextPrinter &p, DailyReport::Mode mode, const QString &status, const ReportTable &rows)
{
    const QString rule = PrintText::fill(81, QLatin1Char('='));
    p.font(kFont, kFontSize);
    p.tab(36).text(QStringLiteral("GROUP INVOICE LIST")).end();
    p.end();
    p.text(status).end();
    p.text(rule).end();
    switch (mode) {
    case DailyReport::Mode::CustomerWise:
        p.text(QStringLiteral(" S.No      Inv No               Date                                Total              Invoice Profit")).end();
        break;
    case DailyReport::Mode::DateWise:
    case DailyReport::Mode::TodaysTotal:
        p.text(QStringLiteral(" S.No       Inv No          Name                                                                              Profit                    Invoice Total")).end();
        break;
    case DailyReport::Mode::InvoiceView:
        p.text(QStringLiteral(" S.No     QTY        Bonus       Item Name                                                    Sale.TP               Disc           Net Amount")).end();
        break;
    // The item and month searches get no caption line, but their rows still print through the else
    // branch below.
    default:
        break;
    }
    p.text(rule).end();
    for (int r = 0; r < rows.rows.size(); ++r) {
        const QVariantList &row = rows.rows.at(r);
        p.number(r + 1);
        if (mode == DailyReport::Mode::InvoiceView) {
            const QVariant qty = row.value(3);
            // The digits are measured first so that quantities line up on the right: 5 starts at
            // tab 12 and 12 at tab 11.
            const QString qtyDigits = isNumber(qty) ? PrintText::figure(qty.toDouble()) : qty.toString();
            p.tab(13 - qtyDigits.size());
            value(p, qty);
            p.tab(22);
            value(p, row.value(5));
            p.tab(30).text(row.value(1).toString());
            rightTo(p, 78, money(row.value(2)));
            rightTo(p, 95, money(row.value(4)));
            // Total is the one column this search's query lists as money, so it prints as
            // delivered; price and discount go through money() here.
            rightTo(p, 115, row.value(6).toString());
        } else {
            // For the date searches value 1 is the invoice number, 0 the name, 2 the gross profit
            // and 4 the invoice total; the net profit at 3 is not printed.
            p.tab(12);
            value(p, row.value(1));
            p.tab(52);
            value(p, row.value(0));
            rightTo(p, 77, money(row.value(2)));
            rightTo(p, 97, money(row.value(4)));
        }
        p.end();
    }
    p.text(rule).end();
    for (int i = 0; i < 4; ++i)
        p.text(QStringLiteral(" ")).end();
}

PageOutput::Result printList(const Database &db, DailyReport::Mode mode, const QString &status, const ScreenQuery::Query &sale,
                             int lineHeight)
{
    PageOutput::Result out;
    try {
        // Reading the rows again means the page shows the database as it is now, while the status
        // line is the caller's. An empty query gives a page without rows.
        const ReportTable rows = sale.isEmpty() ? ReportTable() : ScreenQuery::run(db, sale);
        out.pageTwips = listPage(int(rows.rows.size()), lineHeight);
        if (lineHeight <= 0) {
            // No printer takes a page without height.
            out.reason = QStringLiteral("The print line height is %1 twips, so the page would have no height. "
                                        "Set the line height on the options screen.")
                             .arg(lineHeight);
            ReportFailure::report(ReportError(out.reason));
            return out;
        }
        // The size is passed in before the assignment replaces the whole of out.
        out = PageOutput::print(out.pageTwips, [&](TextSink &sink) {
            TextPrinter p(sink);
            drawList(p, mode, status, rows);
        });
        if (!out.ok)
            ReportFailure::report(ReportError(out.reason));
    } catch (const std::exception &e) {
        out.ok = false;
        out.reason = QString::fromUtf8(e.what());
        ReportFailure::report(e);
    }
    return out;
}

Monthly prepareMonthly(const Database &db, const QString &monthText)
{
    const QDate month = DailyReport::monthOf(monthText);
    ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("Monthly"));
    // The command is shared, so an earlier run may have left it open; it is closed before it is
    // opened with the new month.
    if (c.isOpen())
        c.close();
    // A text that names no month gives an invalid date, whose month and year are both 0.
    c.open(db, {month.month(), month.year()});
    Monthly m{DailyLayouts::monthly(), c.data()};
    ReportBinding::setRptHead(m.layout, db);
    // The footer sums the rows above it, each as printed (to the cent).
    double profit = 0, total = 0;
    const ReportTable &rows = m.data.rows;
    for (int r = 0; r < rows.rows.size(); ++r) {
        profit += Numbers::toDouble(rows.value(r, QStringLiteral("Profit")));
        total += Numbers::toDouble(rows.value(r, QStringLiteral("Total")));
    }
    // Rounding clears the residue of adding doubles: 0.1 + 0.2 prints as 0.3 and not with a long
    // tail. The label names must be those of DailyLayouts::monthly().
    m.layout.setFigure(QStringLiteral("GrossProfit"), PrintText::figure(Numbers::roundHalfAway(profit, 2)));
    m.layout.setFigure(QStringLiteral("GrossSale"), PrintText::figure(Numbers::roundHalfAway(total, 2)));
    return m;
}

QWidget *showMonthly(const Database &db, const QString &monthText)
{
    const Monthly m = prepareMonthly(db, monthText);
    return ReportViewer::show(m.layout, m.data);
}

} // namespace cnorda::DailyPrints
