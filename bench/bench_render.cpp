// Times the page renderer on a long report:
//
//   bench_render [--rows N]
//
// render_long_report lays out a list of N rows (5,000 unless given) of a
// code, a name and eight amounts in columns parted by rules, about 82 A4
// pages, as the preview and the printer get it: in a GUI application, so
// that every figure's room beside its rules and neighbours is measured too.
// The median of five runs.

#include "BenchData.h"

#include "platform/report/ReportRenderer.h"

#include <QGuiApplication>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

constexpr int kAmounts = 8;

ReportLayout longList()
{
    constexpr int codeW = 900, nameW = 2600, amountW = 900, h = 255;
    const int width = codeW + nameW + kAmounts * amountW;
    ReportLayout l(QStringLiteral("BenchList"), QStringLiteral("Bench List"), width);
    ReportBand &head = l.band(BandKind::PageHeader);
    head.height = h;
    ReportBand &detail = l.band(BandKind::Detail);
    detail.height = h;
    head.add(ReportItem::label("CodeHead", "Code", 0, 0, codeW));
    head.add(ReportItem::label("NameHead", "Name", codeW, 0, nameW));
    detail.add(ReportItem::textBox("Code", "Code", 0, 0, codeW));
    detail.add(ReportItem::textBox("Name", "Name", codeW, 0, nameW));
    for (int c = 0; c < kAmounts; ++c) {
        const int x = codeW + nameW + c * amountW;
        const QString column = QStringLiteral("Amount%1").arg(c + 1);
        head.add(ReportItem::label(column + "Head", column, x, 0, amountW).right());
        detail.add(ReportItem::line(column + "Rule", x, 0, x, h));
        detail.add(ReportItem::textBox(column, column, x, 0, amountW).right().formatted("#,##0.00"));
    }
    return l;
}

ReportData rowsOf(int count)
{
    ReportTable t;
    t.columns = {QStringLiteral("Code"), QStringLiteral("Name")};
    for (int c = 0; c < kAmounts; ++c)
        t.columns << QStringLiteral("Amount%1").arg(c + 1);
    for (int r = 0; r < count; ++r) {
        QVariantList row{QString(code(r + 1)), QStringLiteral("ITEM NAME OF A WHOLESALE LIST %1").arg(r + 1)};
        for (int c = 0; c < kAmounts; ++c)
            row << (r + 1) * 1234.56 / (c + 1);
        t.rows << row;
    }
    return ReportData::flat(t);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int rows = 5000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--rows"))
            rows = args[i + 1].toInt();
    const ReportLayout layout = longList();
    const ReportData data = rowsOf(rows);
    const QDate today(2026, 12, 31);
    int pages = 0;
    Samples runs;
    for (int i = 0; i < 5; ++i)
        runs.add(timeMs([&] { pages = ReportRenderer::render(layout, data, today).pageCount(); }));
    print("render_long_report", runs.median(), "ms");
    print("render_long_report_pages", pages, "pages");
    return 0;
}
