// The short daily sale: returns made in the invoice view show in the return
// grid but not in the return figures; a date range backwards is empty; the
// net purchase in its plain form.

#include "ReportShop.h"

#include "reportscreens/ShortDailySale.h"
#include "support/TestDb.h"

#include "platform/report/ReportFormat.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using ShortDailySale::Period;

class TstShortDailySale : public QObject
{
    Q_OBJECT
private slots:
    void figuresAndGrids();
    void backwardsRangeIsEmpty();
};

void TstShortDailySale::figuresAndGrids()
{
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, 1, 10, "2024-03-05 09:00:00", "Ahmad");
    // The line's own figures are already net of the 4 returned units: 6 left at 100 make 600, and
    // 6 at a margin of 20 make the profit of 120.
    addLine(db, 1, 1, {"A1", 10, 0, 4, 0, 100, 0, 0, 80, 600, 120}); // 4 returned in the invoice view
    addInvoice(db, -1, 10, "2024-03-05", "Ahmad");
    addLine(db, -1, 1, {"A1", 0, 0, 1, 0, 100, 0, 0, 80, 100, 20});
    // One purchase and one purchase return on the same day, so the net purchase has something to
    // take away.
    db.exec("INSERT INTO PurchM (CRD, Dat) VALUES (1, '2024-03-05')");
    db.exec("INSERT INTO PRetM (CRD, Dat) VALUES (1, '2024-03-05')");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Total, Dat) VALUES (1, 1, 'A1', 1000.5, '2024-03-05')");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Total, Dat) VALUES (1, 1, 'A1', 0.25, '2024-03-05')");
    const ShortDailySale::Request r{Period::Today, QDate(2024, 3, 5), {}, {}, false};
    const ShortDailySale::Figures f = ShortDailySale::figures(db, r);
    // Were the 4 returned units put back, the figure would be 1000; the sale is counted net of
    // them.
    QCOMPARE(f.grossSale, 600.0);
    QCOMPARE(f.retSale, 100.0); // the return invoice only
    // The sale's 120 less the 20 of the return invoice.
    QCOMPARE(f.netProfit(), 100.0);
    // 1000.5 - 0.25, with no thousands separator and no padding.
    QCOMPARE(f.netPurchaseText(), QString("1000.25"));
    const ShortDailySale::Grids g = ShortDailySale::grids(r);
    const ReportTable ret = ScreenQuery::run(db, g.saleReturn);
    QCOMPARE(ret.columns, QStringList({"Name", "Invoice No", "Return Profit", "Total Return"}));
    // The grid lists both kinds of return. For invoice 1 the amounts come from the returned units:
    // 4 at 100 make 400, and 4 at a margin of 20 make 80.
    QCOMPARE(ret.rows, QList<QVariantList>({{"Ahmad", -1, ReportFormat::figure(20, 2), ReportFormat::figure(100, 2)}, {"Ahmad", 1, ReportFormat::figure(80, 2), ReportFormat::figure(400, 2)}}));
    // The return invoice must not appear among the sales.
    QCOMPARE(ScreenQuery::run(db, g.sale).rows.size(), 1);
}

void TstShortDailySale::backwardsRangeIsEmpty()
{
    TestDb t;
    const Database &db = t.db();
    addInvoice(db, 1, 10, "2024-03-05");
    addLine(db, 1, 1, {"A1", 1, 0, 0, 0, 100, 0, 0, 80, 100, 20});
    // The range runs from 6 March back to 1 March. The request's own day, 5 March, has a sale, so
    // a date-wise read that fell back on that day would show 100 and not zero.
    const ShortDailySale::Request r{Period::DateWise, QDate(2024, 3, 5), QDate(2024, 3, 6), QDate(2024, 3, 1), true};
    const ShortDailySale::Figures f = ShortDailySale::figures(db, r);
    QCOMPARE(f.grossSale, 0.0);
    // With no purchases to add up the text is still a zero, not an empty string.
    QCOMPARE(f.netPurchaseText(), QString("0"));
    QVERIFY(ScreenQuery::run(db, ShortDailySale::grids(r).sale).rows.isEmpty());
}

CNORDA_TEST_MAIN(TstShortDailySale)
#include "tst_shortdailysale.moc"
