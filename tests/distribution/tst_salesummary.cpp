// The sale summary: its lines from the invoices, ledger rows and receipts
// of a period, the figures of its summary block, the totals its layout
// draws, and the plans of its per-invoice lookups.

#include "SummaryFixture.h"

#include "distribution/RecoveryLayouts.h"
#include "distribution/SaleSummaryReport.h"
#include "platform/report/ReportRenderer.h"
#include "reports/ReportBinding.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// Checks the sale summary from its stored lines through to the drawn footer. refresh fills
// SaleSummary for a period and returns a count, figures gives the totals of the same period, and
// the layout draws both; the tests therefore call refresh before they read lines, take figures or
// render. The expected values hang together: the sums over lines_data are the figures, and the
// figures are the captions in drawnTotals. plans stands apart and checks, on planted statistics,
// that the listed queries do not scan the big tables.
class TstSaleSummary : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }
    void lines_data();
    void lines();
    void receiptsWithoutInvoices();
    void nothingToSummarise();
    void figures();
    void drawnTotals();
    void plans_data();
    void plans();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstSaleSummary::init()
{
    // Runs before every data row as well, so no row sees lines left by another.
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    saleSummaryBooks(m_t->db());
}

void TstSaleSummary::lines_data()
{
    // SNO, InvNo, Name, TotB, Rec, Bal, AccNo, Currbalt, Profit, PrevRec
    QTest::addColumn<int>("sno");
    QTest::addColumn<Row>("line");
    QTest::newRow("paid in full") << 1 << Row{101, "Paid Shop", 1000.0, 1000.0, 0.0, 10, 0.0, 100.0, 0.0};
    // The bill takes 1,000 of the 1,200; the excess 200 goes to PrevRec, where the adjustment
    // brings it to 230.
    QTest::newRow("1,200 on 1,000 and an adjustment")
        << 2 << Row{102, "Over Shop", 1000.0, 1000.0, 0.0, 11, 50.0, 0.0, 230.0};
    // The customer's balance and earlier receipts stand on the first of the three invoices only.
    // Repeated on 104 and 105 they would be counted three times in the totals.
    QTest::newRow("first of three: vouchers and balance")
        << 3 << Row{103, "Three Shop", 300.0, 0.0, 300.0, 12, 700.0, 0.0, 1000.0};
    QTest::newRow("second of three") << 4 << Row{104, "Three Shop", 400.0, 0.0, 400.0, 12, 0.0, 0.0, 0.0};
    QTest::newRow("third of three: excess dropped")
        << 5 << Row{105, "Three Shop", 500.0, 500.0, 0.0, 12, 0.0, 0.0, 0.0};
    // Receipts of 400 on a bill of 351 leave 49 for PrevRec.
    QTest::newRow("no ledger row") << 6 << Row{107, "Nobook Shop", 351.0, 351.0, 0.0, 15, 0.0, 0.0, 49.0};
    // A receipt has no invoice number, so it is numbered from the last invoice of the period: 107
    // + 9901 = 10008, the next one 10009. That sorts receipts after the invoices.
    QTest::newRow("first receipt") << 7 << Row{107 + 9901, "Receipt Shop", 0.0, 0.0, 0.0, 13, 300.0, 0.0, 500.0};
    QTest::newRow("second receipt") << 8 << Row{107 + 9902, "Receipt Shop", 0.0, 0.0, 0.0, 13, 0.0, 0.0, 250.0};
}

void TstSaleSummary::lines()
{
    QFETCH(int, sno);
    QFETCH(Row, line);
    const Database &db = m_t->db();
    QCOMPARE(SaleSummaryReport::refresh(db, kMarch1, kMarch31), 8);
    const Rows rows = db.rows("SELECT InvNo, Name, TotB, Rec, Bal, AccNo, Currbalt, Profit, PrevRec "
                              "FROM SaleSummary WHERE SNO = ?",
                              {sno});
    // QCOMPARE returns on failure, so this check and the next keep the indexing below within
    // range.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].size(), line.size());
    // Compared as text, because the database may hand back another numeric type than the literal
    // in the data row.
    for (int c = 0; c < line.size(); ++c)
        QCOMPARE(rows[0][c].toString(), line[c].toString());
    // Counter sales and return invoices never appear.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM SaleSummary WHERE AccNo <= 3 OR InvNo <= 0").toInt(), 0);
    // The rows stay this connection's: the file's table is untouched.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM main.SaleSummary").toInt(), 0);
}

void TstSaleSummary::receiptsWithoutInvoices()
{
    const Database &db = m_t->db();
    QCOMPARE(SaleSummaryReport::refresh(db, QDate(2024, 3, 10), QDate(2024, 3, 12)), 2);
    const Rows rows = db.rows("SELECT SNO, InvNo, AccNo, PrevRec, Currbalt FROM SaleSummary ORDER BY SNO");
    // With no invoice in the period the numbering starts from 0, giving 9901 and 9902. The balance
    // of 300 again stands on the customer's first line only.
    QCOMPARE(rows, Rows({{1, 9901, 13, 500.0, 300.0}, {2, 9902, 13, 250.0, 0.0}}));
}

void TstSaleSummary::nothingToSummarise()
{
    const Database &db = m_t->db();
    // Fills the table first, so that the empty period must also clear the old lines, not just
    // return 0.
    QCOMPARE(SaleSummaryReport::refresh(db, kMarch1, kMarch31), 8);
    QCOMPARE(SaleSummaryReport::refresh(db, QDate(2023, 1, 1), QDate(2023, 1, 31)), 0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM SaleSummary").toInt(), 0);
    // A voucher with nothing received counts as something to summarise but
    // gives no line.
    QCOMPARE(SaleSummaryReport::refresh(db, QDate(2024, 3, 12), QDate(2024, 3, 12)), 1);
    QCOMPARE(db.scalar("SELECT AccNo FROM SaleSummary").toInt(), 13);
}

void TstSaleSummary::figures()
{
    const Database &db = m_t->db();
    SaleSummaryReport::refresh(db, kMarch1, kMarch31);
    const SaleSummaryReport::Figures f = SaleSummaryReport::figures(db, kMarch1, kMarch31);
    // The sums of the eight lines: bills 3551, of which 2851 recovered and 700 open; PrevRec is
    // 230 + 1000 + 49 + 500 + 250 = 2029.
    QCOMPARE(f.totalBill, 3551.0);
    QCOMPARE(f.recovery, 2851.0);
    QCOMPARE(f.balance, 700.0);
    QCOMPARE(f.discount, 0.0);
    QCOMPARE(f.prevRec, 2029.0);
    QCOMPARE(f.profit, 100.0);
    // One balance per customer: 50 + 700 + 300.
    QCOMPARE(f.balanceTot, 1050.0);
    QCOMPARE(f.expenses, 120.5);
    QCOMPARE(f.returnSale, 27.0 + 40.0 - 30.0);
    // Income is recovery plus previous recovery, 2851 + 2029; net then takes off expenses and
    // returns, leaving 4722.50.
    QCOMPARE(f.income(), 4880.0);
    QCOMPARE(f.net(), 4880.0 - 120.5 - 37.0);
}

void TstSaleSummary::drawnTotals()
{
    const Database &db = m_t->db();
    SaleSummaryReport::refresh(db, kMarch1, kMarch31);
    const SaleSummaryReport::Figures f = SaleSummaryReport::figures(db, kMarch1, kMarch31);
    ReportLayout l = RecoveryLayouts::rptSalSum();
    // The order is fixed by the layout: entry i becomes the caption of Label33 + i, so Label33
    // gets the total bill and Label40 the net. The loop's 8 must match the number of entries.
    const double block[] = {f.totalBill, f.balance, f.recovery, f.prevRec, f.income(), f.expenses, f.returnSale, f.net()};
    for (int i = 0; i < 8; ++i)
        l.setCaption(QStringLiteral("Label%1").arg(33 + i), QString::number(block[i], 'f', 2));
    l.setCaption("Label15", "3551.00");
    const ReportData data = ReportBinding::bindRows(l, db, SaleSummaryReport::layoutSql());
    const RenderedReport r = ReportRenderer::render(l, data, QDate(2024, 4, 1));
    const QStringList want = {"Total Sale :", "3551.00", "Bills Balance :", "700.00", "Bills Recovery :", "2851.00",
                              "Previous Recovery :", "2029.00", "Amount Income :", "4880.00", "Expences Total :",
                              "120.50", "Return Sale :", "37.00", "Net Amount :", "4722.50"};
    QStringList got;
    // The report footer with the summary block is looked for on the last page only. Label15 and
    // the two headings share that band and are left out, so that got holds just the caption and
    // value pairs in drawing order.
    for (const DrawnItem &d : r.pages.last()) {
        if (d.kind == DrawnItem::Kind::Text && d.band == BandKind::ReportFooter && d.name != "Label15"
            && d.name != "LabelTotals" && d.name != "LabelSummary" && !d.text.isEmpty())
            got << d.text;
    }
    QCOMPARE(got, want);
    QCOMPARE(r.textOf("Label15"), QString("3551.00"));
    // Detail lines in invoice-number order, receipts last.
    QCOMPARE(r.itemsNamed("InvNo").first().text, QString("101"));
    // The second receipt's number, 107 + 9902.
    QCOMPARE(r.itemsNamed("InvNo").last().text, QString("10009"));
}

void TstSaleSummary::plans_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("binds");
    QTest::addColumn<QString>("index");
    // The end is exclusive: the first day of April with a less-than takes in the whole of 31
    // March, even where a date carries a time.
    const QVariantList month{"2024-03-01", "2024-04-01"};
    // An empty index text means that only the check against scans applies to the query.
    QTest::newRow("invoices of the period")
        << "SELECT InvNo, AccNo, Name, COALESCE(Rec, 0) FROM InvPar WHERE Dat >= ? AND Dat < ? AND AccNo > ? "
           "AND InvNo > 0 ORDER BY InvNo"
        << (month + QVariantList{3}) << QString();
    QTest::newRow("returns of the period")
        << "SELECT SUM(i.TradePrice) FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo "
           "WHERE p.Dat >= ? AND p.Dat < ? AND p.InvNo > 0"
        << month << QString();
    QTest::newRow("profit of an invoice") << "SELECT COALESCE(SUM(Profit), 0) FROM Invoice WHERE InvNo = ?"
                                          << QVariantList{101} << QString();
    // The period's ledger rows from the date index alone, not every
    // customer's history.
    QTest::newRow("ledger rows of the period")
        << "SELECT AccNo, COALESCE(Debit, 0), COALESCE(CurrAmt, 0) = 0, Debit FROM AccDet WHERE Dat >= ? AND Dat < ? "
           "ORDER BY AccNo, NBR"
        << month << "USING COVERING INDEX ix_AccDet_Dat (Dat>? AND Dat<?)";
    QTest::newRow("receipts of returns in the period")
        << "SELECT COALESCE(SUM(Debit), 0) FROM AccDet WHERE Dat >= ? AND Dat < ? AND Invno > 0 "
           "AND COALESCE(CurrAmt, 0) = 0"
        << month << "USING COVERING INDEX ix_AccDet_Dat (Dat>? AND Dat<?)";
}

void TstSaleSummary::plans()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, binds);
    QFETCH(QString, index);
    // The statistics of a five-year file for the tables read.
    const char *const stats[][3] = {
        {"InvPar", "ix_InvPar_AccNo", "200000 100"}, {"InvPar", "ix_InvPar_Dat", "200000 110"},
        {"InvPar", "ux_InvPar_InvNo", "200000 1"},   {"Invoice", "ix_Invoice_InvNo", "1000000 5 1"},
        {"AccDet", "ix_AccDet_Invno", "300000 2"},   {"AccDet", "ux_AccDet_AccNo_NBR", "300000 150 1"},
        {"AccDet", "ix_AccDet_Dat", "300000 165 2 1 1 1 1"},
    };
    const Database &db = m_t->db();
    // sqlite_stat1 cannot be created by hand; ANALYZE makes it, and its figures for the tiny test
    // data are then replaced.
    db.exec("ANALYZE");
    db.exec("DELETE FROM sqlite_stat1");
    for (const auto &st : stats)
        db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {st[0], st[1], st[2]});
    // Makes this connection load the planted rows; until then the planner works with the
    // statistics it already holds.
    db.exec("ANALYZE sqlite_schema");
    QStringList lines;
    // Column 3 of EXPLAIN QUERY PLAN is the readable step, such as SCAN or SEARCH with the index
    // used.
    for (const Row &r : db.rows("EXPLAIN QUERY PLAN " + sql, binds))
        lines << r.value(3).toString();
    for (const QString &l : lines) {
        // SQLite names a table by its alias, hence p and i beside the full names. A scan through a
        // covering index also starts with SCAN and fails here.
        QVERIFY2(!l.startsWith("SCAN p") && !l.startsWith("SCAN i") && !l.startsWith("SCAN InvPar")
                     && !l.startsWith("SCAN Invoice") && !l.startsWith("SCAN AccDet"),
                 qPrintable(lines.join(" | ")));
    }
    if (!index.isEmpty())
        QVERIFY2(lines.join(" | ").contains(index), qPrintable(lines.join(" | ")));
}

CNORDA_TEST_MAIN(TstSaleSummary)
#include "tst_salesummary.moc"
