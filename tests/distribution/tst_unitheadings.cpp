// The unit-wise and stock-and-sales layouts head their columns on one line:
// every caption whole, and a gap between two captions, so that neighbours
// never read as one ("Ret QtyNet Sale Qty").

#include "distribution/DistLayouts.h"
#include "platform/report/ReportRenderer.h"
#include "support/DrawnInk.h"

#include <QtTest>
#include <algorithm>
#include <functional>

using namespace cnorda;

namespace {

// The least room between the letters of two captions side by side (twips).
constexpr double kGap = 40;

} // namespace

class TstUnitHeadings : public QObject
{
    Q_OBJECT
private slots:
    void captionsWholeAndApart_data();
    void captionsWholeAndApart();
};

void TstUnitHeadings::captionsWholeAndApart_data()
{
    QTest::addColumn<int>("which");
    // The number is the place of the layout's function in make[] below, so a row added here needs
    // its function at the same place there.
    QTest::newRow("GRPRepX") << 0;
    QTest::newRow("GRPRep") << 1;
    QTest::newRow("GRPReppk") << 2;
    QTest::newRow("GRPInvent") << 3;
    QTest::newRow("Groupsale") << 4;
    QTest::newRow("Groupsalep") << 5;
}

void TstUnitHeadings::captionsWholeAndApart()
{
    QFETCH(int, which);
    // The functions are stored, not called, so just the layout of the current row is built.
    const std::function<ReportLayout()> make[] = {DistLayouts::grpRepX,  DistLayouts::grpRep,
                                                  DistLayouts::grpRepPk, DistLayouts::grpInvent,
                                                  DistLayouts::groupSale, DistLayouts::groupSaleP};
    const ReportLayout layout = make[which]();
    // An empty table is enough because the captions stand in the page header; the date is fixed so
    // that the page does not change from day to day.
    const RenderedReport r = ReportRenderer::render(layout, ReportData::flat(ReportTable{}), QDate(2026, 12, 18));
    QVERIFY(r.pageCount() >= 1);
    QList<DrawnItem> captions;
    for (const DrawnItem &d : r.pages.first())
        if (d.band == BandKind::PageHeader && d.kind == DrawnItem::Kind::Text && d.name.startsWith(QLatin1String("Cap")))
            captions << d;
    // Guards the loop below: with no captions found there would be no faults either, and the test
    // would pass on nothing.
    QVERIFY(captions.size() >= 6);
    // The loop compares a caption with the one before it, so the list has to run from left to
    // right by ink, whatever order the items were drawn in.
    std::sort(captions.begin(), captions.end(),
              [](const DrawnItem &a, const DrawnItem &b) { return test::inkOf(a).left() < test::inkOf(b).left(); });
    QStringList faults;
    for (qsizetype i = 0; i < captions.size(); ++i) {
        const DrawnItem &d = captions.at(i);
        if (ReportRenderer::shownText(d) != d.text)
            faults << QStringLiteral("cut: \"%1\" shown \"%2\"").arg(d.text, ReportRenderer::shownText(d));
        if (i == 0)
            continue;
        const DrawnItem &before = captions.at(i - 1);
        // Negative when two captions overlap, so an overlap is a fault as well. Ink ending at 1000
        // with the next starting at 1030 leaves 30, which is under 40.
        const double gap = test::inkOf(d).left() - test::inkOf(before).right();
        if (gap < kGap)
            faults << QStringLiteral("\"%1\" and \"%2\" %3 twips apart").arg(before.text, d.text).arg(gap);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

CNORDA_TEST_MAIN(TstUnitHeadings)
#include "tst_unitheadings.moc"
