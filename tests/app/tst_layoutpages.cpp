// Every page layout of the program printed on A4 and on Letter paper, with
// the printer turned either way beforehand: the print turns the page the way
// the layout asks for and the layout fits it; a layout that asks for
// landscape does not fit the upright page; the refusal names the page the
// layout needs.

#include "barcode/LabelLayouts.h"
#include "distribution/DistLayouts.h"
#include "distribution/ExportLists.h"
#include "distribution/RecoveryLayouts.h"
#include "distribution/SummaryLayouts.h"
#include "invoice/OrderListLayouts.h"
#include "accounts/AccountLayouts.h"
#include "accounts/CashLayouts.h"
#include "accounts/LedgerLayouts.h"
#include "masterdata/MasterCardLayouts.h"
#include "masterdata/StockReportLayouts.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/ReportOutput.h"
#include "printing/BatchLayouts.h"
#include "printing/FamilyLayouts.h"
#include "printing/MemoLayouts.h"
#include "printing/PersonalLayouts.h"
#include "printing/ThermalLayouts.h"
#include "reports/CoreLayouts.h"
#include "reportscreens/DailyLayouts.h"
#include "reportscreens/PurchaseReport.h"
#include "reportscreens/SaleLayouts.h"
#include "reportscreens/ShortDailySale.h"
#include "reportscreens/StockLayouts.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;

namespace {

using Make = ReportLayout (*)();

// How the printed page comes out: upright, turned, or as the printer was
// set (label stock); a Legal landscape layout too wide for the paper is
// refused.
enum class Expect { Portrait, Landscape, AsSet, Legal };

// One row of the table: a function that builds the layout, and the outcome expected on each paper.
// The row keeps the function and not a layout, so each test row builds its own copy and cannot be
// affected by an earlier print.
struct Entry {
    // The short form, for a layout that comes out the same way on both papers; grpRepX alone needs
    // the form with two outcomes.
    Entry(Make m, Expect onA4) : make(m), a4(onA4), letter(onA4) {}
    Entry(Make m, Expect onA4, Expect onLetter) : make(m), a4(onA4), letter(onLetter) {}
    Make make;
    Expect a4;     // on A4 paper
    Expect letter; // on Letter paper (wider upright, narrower turned)
};

// The table behind both tests. The data function hands out positions in this list and the test
// reads the entry back by position, so the list stays constant once built. A new layout is covered
// only after a row is added here by hand.
const QList<Entry> &everyLayout()
{
    // Built on the first call and kept for the rest of the run. The outcomes follow from paper
    // widths in twips: upright A4 is about 11900 wide and turned A4 about 16840, while upright
    // Letter is 12240 and turned Letter 15840. So rptClose, at 14400, needs the turned page on
    // either paper.
    static const QList<Entry> all = {
        {OrderListLayouts::rptList, Expect::Portrait},
        {OrderListLayouts::rptListTh, Expect::Portrait}, // a roll: printed on its own strip
        {LabelLayouts::thermalOne, Expect::AsSet},
        {LabelLayouts::thermalTwo, Expect::AsSet},
        {LabelLayouts::thermalThree, Expect::AsSet},
        {LabelLayouts::pageLarge, Expect::Portrait},
        {LabelLayouts::pageSmall, Expect::Portrait},
        {PersonalLayouts::rptPersonal2, Expect::Portrait},
        {PersonalLayouts::rptInvHalfP, Expect::Portrait},
        {BatchLayouts::rptInvExp, Expect::Portrait},
        {BatchLayouts::rptInvDist, Expect::Portrait},
        {FamilyLayouts::rptInv2, Expect::Portrait},
        {FamilyLayouts::rptInvShort, Expect::Portrait},
        {FamilyLayouts::rptInv, Expect::Portrait},
        {MemoLayouts::rptInv3, Expect::Portrait},
        {MemoLayouts::invRepC, Expect::Portrait},
        {ThermalLayouts::rptInvTherm1, Expect::Portrait},
        {ThermalLayouts::rptInvTherm2, Expect::Portrait},
        {ThermalLayouts::rptInvThermShort, Expect::Portrait},
        {ThermalLayouts::rptInvThermUS, Expect::Portrait},
        {ThermalLayouts::rptPurchTherm1, Expect::Portrait},
        {AccountLayouts::rptEntry, Expect::Portrait},
        {AccountLayouts::rptSuppEntry, Expect::Portrait},
        {AccountLayouts::accDetail, Expect::Portrait},
        {AccountLayouts::accDetTh, Expect::Portrait},
        {AccountLayouts::partyDetail, Expect::Portrait},
        {AccountLayouts::custRep, Expect::Portrait},
        {AccountLayouts::custAreaRep, Expect::Portrait},
        {MasterCardLayouts::comR, Expect::Portrait},
        {MasterCardLayouts::rptArea, Expect::Portrait},
        {MasterCardLayouts::rptCust, Expect::Portrait},
        {MasterCardLayouts::rptPay, Expect::Portrait},
        {MasterCardLayouts::rptSaleman, Expect::Portrait},
        {CashLayouts::cashtran, Expect::Portrait},
        {CashLayouts::bStatement, Expect::Portrait},
        {CashLayouts::rptExp, Expect::Portrait},
        {CashLayouts::rptBalSheet, Expect::Portrait},
        {StockReportLayouts::stockRep, Expect::Portrait},
        {StockReportLayouts::stockRepTh, Expect::Portrait},
        {LedgerLayouts::rptSrchSummary, Expect::Portrait},
        {CoreLayouts::yearReport, Expect::Portrait},
        {CoreLayouts::compStock, Expect::Portrait},
        {StockLayouts::rptDailySale, Expect::Portrait},
        {StockLayouts::sltStock, Expect::Portrait},
        {StockLayouts::totStk, Expect::Portrait},
        {StockLayouts::totStkTherm, Expect::Portrait},
        {StockLayouts::rptClose, Expect::Landscape},       // 14400 twips wide
        {StockLayouts::custTerr, Expect::Portrait},
        {StockLayouts::rptExpiry, Expect::Portrait},
        {StockLayouts::stkSmry, Expect::Portrait},
        {StockLayouts::rptCompStock3C, Expect::Landscape}, // 11000 twips and the margins
        {ShortDailySale::rptDsale, Expect::Portrait},
        {DailyLayouts::monthly, Expect::Portrait},
        {PurchaseReport::rptSupSt, Expect::Portrait},
        {SaleLayouts::rptSale, Expect::Portrait},
        {SaleLayouts::rptSale2, Expect::Portrait},
        {SaleLayouts::rptSaleSmry, Expect::Portrait},
        {RecoveryLayouts::rptSalSum, Expect::Portrait},
        {RecoveryLayouts::rptRecovery, Expect::Portrait},
        {RecoveryLayouts::rptDeb1, Expect::Portrait},
        {RecoveryLayouts::prs, Expect::Portrait},
        {ExportLists::rptStocklist, Expect::Portrait},
        {ExportLists::rptSaleDist, Expect::Portrait},
        {SummaryLayouts::posting, Expect::Portrait},
        {SummaryLayouts::rptSSum, Expect::Portrait},
        {SummaryLayouts::rptInvDet, Expect::Portrait},
        {SummaryLayouts::claimRep, Expect::Portrait},
        {SummaryLayouts::rptBon, Expect::Portrait},
        {SummaryLayouts::rptTPS, Expect::Portrait},
        {SummaryLayouts::rptComcust, Expect::Portrait},
        {SummaryLayouts::rptDateSale, Expect::Portrait},
        {SummaryLayouts::rptCustSaleSumm, Expect::Portrait},
        {SummaryLayouts::rptSalesmanInv, Expect::Portrait},
        {SummaryLayouts::todayCust, Expect::Portrait},
        {DistLayouts::grpRepX, Expect::Landscape, Expect::Legal}, // wider than turned Letter, not than turned A4
        {DistLayouts::grpRep, Expect::Portrait},
        {DistLayouts::grpRepPk, Expect::Portrait},
        {DistLayouts::groupSale, Expect::Portrait},
        {DistLayouts::groupSaleP, Expect::Portrait},
        {DistLayouts::grpInvent, Expect::Portrait},
        {DistLayouts::areaSale, Expect::Legal},
        {DistLayouts::rptAreawise, Expect::Portrait},
        {DistLayouts::rptYearSale, Expect::Portrait},
        {DistLayouts::rptSupSal, Expect::Portrait},
        {DistLayouts::stockSale, Expect::Portrait},
    };
    return all;
}

// The refusal is compared with this text letter by letter, with %1 replaced by words such as
// "Legal size landscape". A change to the wording in the print code must be made here too.
const QString kFit = QStringLiteral("Report size is not fit to print on the page selected in printer driver. "
                                    "Needs %1 page in printer drive.");

} // namespace


// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, so the two must be renamed together.
class TstLayoutPages : public QObject
{
    Q_OBJECT
private slots:
    void everyLayoutPrintsOnItsPage_data();
    void everyLayoutPrintsOnItsPage();
    void everyLayoutHasItsOwnName();
};

// Gives each layout four rows: two papers, each with the printer first set upright and then
// turned.
void TstLayoutPages::everyLayoutPrintsOnItsPage_data()
{
    // The column names and types must match the QFETCH lines of the test, and the values streamed
    // into a row must follow this order.
    QTest::addColumn<int>("index");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("setBefore");
    const QList<QPair<const char *, QPageSize::PageSizeId>> papers = {{"A4", QPageSize::A4},
                                                                      {"Letter", QPageSize::Letter}};
    for (int i = 0; i < everyLayout().size(); ++i) {
        // The layout is built here just for its name, which goes into the row title. The titles
        // stay distinct because everyLayoutHasItsOwnName refuses a repeated name.
        const QString name = everyLayout().at(i).make().name;
        for (const auto &[paperName, paper] : papers)
            for (const QPageLayout::Orientation before : {QPageLayout::Portrait, QPageLayout::Landscape})
                QTest::addRow("%s on %s, set %s", qPrintable(name), paperName,
                              before == QPageLayout::Portrait ? "portrait" : "landscape")
                    << i << paper << before;
    }
}

void TstLayoutPages::everyLayoutPrintsOnItsPage()
{
    QFETCH(int, index);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, setBefore);
    const Entry &e = everyLayout().at(index);
    const ReportLayout layout = e.make();
    // Whatever is not A4 is read as Letter, so a third paper would need its own field in Entry.
    const Expect expect = paper == QPageSize::A4 ? e.a4 : e.letter;

    // A fresh directory for each row, removed when the test returns, so the file looked for at the
    // end can only come from this print.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no real printer on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));
    printer.setPageSize(QPageSize(paper));
    printer.setPageOrientation(setBefore);

    // Here the refusal is the expected result, and a print that returns normally is the failure.
    // The data is empty, so the refusal cannot depend on any rows.
    if (expect == Expect::Legal) {
        try {
            ReportOutput::print(layout, ReportData(), printer, QDate(2026, 12, 17));
            QFAIL("a Legal landscape layout printed on a smaller page");
        } catch (const ReportError &err) {
            QCOMPARE(err.code(), int(ReportError::PageFit));
            QCOMPARE(err.text(), kFit.arg("Legal size landscape"));
        }
        // The layout is constant, so this is the direction of its own design and not something the
        // print call set on it.
        QCOMPARE(layout.page.orientation, ReportPage::Orientation::Landscape);
        return;
    }

    // Every other outcome has to print. A ReportError is turned into a failure that shows its
    // text.
    try {
        ReportOutput::print(layout, ReportData(), printer, QDate(2026, 12, 17));
    } catch (const ReportError &err) {
        QFAIL(qPrintable(err.text()));
    }
    // With the printer set to landscape beforehand, rptList must end upright while thermalOne
    // stays turned; set to portrait, rptClose must end turned.
    const QPageLayout::Orientation expected = expect == Expect::AsSet      ? setBefore
                                              : expect == Expect::Landscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait;
    // Read back from the same printer object after the print, since the turn is made on the
    // printer passed in.
    QCOMPARE(printer.pageLayout().orientation(), expected);
    QVERIFY(QFile::exists(dir.filePath("out.pdf")));

    // A layout turns the page only when the upright page of the paper it is
    // drawn for is too narrow for it: that page refuses it, naming the
    // turned one.
    if (expect == Expect::Landscape && paper == QPageSize::A4) {
        // A point is 20 twips, so A4 at 595 by 842 points becomes 11900 by 16840. Letter is left
        // out because its upright page is wider, at 12240, and a layout refused by A4 might fit
        // it.
        const QSizeF upright = QPageSize(paper).sizePoints() * 20.0;
        try {
            ReportOutput::checkFits(layout, upright);
            QFAIL("a landscape layout fits the upright page");
        } catch (const ReportError &err) {
            QCOMPARE(err.text(), kFit.arg(layout.page.sizeName + " size landscape"));
        }
    }
}

// Names are compared in lower case, so two that differ only in capitals count as one and leave the
// set smaller than the table.
void TstLayoutPages::everyLayoutHasItsOwnName()
{
    // The table above holds each layout once.
    QSet<QString> names;
    for (const Entry &e : everyLayout())
        names.insert(e.make().name.toLower());
    QCOMPARE(names.size(), everyLayout().size());
}

CNORDA_TEST_MAIN(TstLayoutPages)
#include "tst_layoutpages.moc"
