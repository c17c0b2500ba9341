// The quick reports and the stock screens' logic: the daily sale text, the
// stock workbooks read back, the stock summary's lines and text pages, the
// company-wise lines in each connection's own work rows, the expiry list.

#include "ReportShop.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "platform/Clock.h"
#include "platform/Workstation.h"
#include "platform/report/ReportRenderer.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "reportscreens/CompanyStock.h"
#include "reportscreens/ExpiryReport.h"
#include "reportscreens/QuickReports.h"
#include "reportscreens/ReportScreens.h"
#include "reportscreens/StockExport.h"
#include "reportscreens/StockSummary.h"
#include "support/ScriptedDialogs.h"
#include "support/TestData.h"
#include "support/TestDb.h"
#include "support/XlsxSheet.h"
#include "ui/ScreenRegistry.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Shared by the data and the reports: invoices dated this day belong in the daily sale, and those
// of the day before do not.
const QDate kToday(2024, 3, 15);

// Adds one stock item with the same four prices each time, so an expected amount depends only on
// the quantities given. With Perpr at 10, a stock of 4 is worth 40.
void item(const Database &db, const QString &code, const QString &name, int cmp, double stock, double bonus,
          int supp = 3)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Perpr, STP, Stax, Tradeprice, Stock, Bonus) "
            "VALUES (?, ?, ?, ?, 10, 12, 1, 11, ?, ?)",
            {code, name, cmp, supp, stock, bonus});
}

// Splits printer text at CR LF. Text that ends in a line break gives an empty last piece, which
// counts in the size of the list.
QStringList lines(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes).split("\r\n");
}

} // namespace

class TstStockReports : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_t = std::make_unique<TestDb>(); }
    // The viewer is not part of the test object and would carry its reports over to the next test,
    // so it is emptied before the database is released.
    void cleanup() { ReportViewer::closeAll(); m_t.reset(); }
    void dailySaleText();
    void stockWorkbook();
    void companyWorkbookUnknownAndCancel();
    void summaryFill_data();
    void summaryFill();
    void summaryPresentKeepsNegative();
    void summaryPages();
    void companyLines();
    void companyRowsPerConnection();
    void expiryCriteria();
    void expiryCaptions();
    void stockPlans();
    void dailySaleRoutes();
    void quickCommands_data();
    void quickCommands();
    void totalStockFooterAndCost_data();
    void totalStockFooterAndCost();
    void closingColumnsInReadingOrder();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstStockReports::dailySaleText()
{
    const Database &db = m_t->db();
    addInvoice(db, 5, 12, "2024-03-15", "Ahmad Traders");
    // Two lines on one invoice, which must come out as a single row. Both have fractions, to show
    // that the sums are rounded: 270.4 + 30 = 300.4 prints as 300, and 50.6 + 5 = 55.6 as 56.
    addLine(db, 5, 1, {"A1", 10, 0, 0, 0, 30, 0, 0, 20, 270.4, 50.6});
    addLine(db, 5, 2, {"A2", 1, 0, 0, 0, 30, 0, 0, 20, 30, 5});
    // Stored with a time of day, where invoice 5 has a bare date; both must count as the same day.
    addInvoice(db, 6, 13, "2024-03-15 10:30:00", "Bashir Ahmad and Sons General Store Wholesale Dealers");
    addLine(db, 6, 1, {"A1", 4, 0, 0, 0, 30, 0, 0, 20, 1200, 100});
    // Neither the sale of the day before nor the return invoice may be listed, which leaves two
    // rows.
    addInvoice(db, 7, 13, "2024-03-14", "Yesterday");
    addLine(db, 7, 1, {"A1", 4, 0, 0, 0, 30, 0, 0, 20, 999, 9});
    addInvoice(db, -1, 13, "2024-03-15", "Return");
    const ReportTable rows = QuickReports::dailySaleRows(db, kToday);
    QCOMPARE(rows.rows.size(), 2);
    QCOMPARE(rows.rows.at(0).value(3).toString(), QString("300"));
    QCOMPARE(rows.rows.at(0).value(4).toString(), QString("56"));
    const QByteArray two = QuickReports::dailySaleText(rows, kToday);
    QVERIFY(sameAsGolden(two, "reports", "daily_sale_two.bin"));
    // The long name passes column 52: its amount goes down a line.
    const QStringList l = lines(two);
    QVERIFY(l.at(7).startsWith(" 6 "));
    // Only the first 52 columns are cut out, so the amount stands alone without what follows it on
    // the line.
    QCOMPARE(l.at(8).left(52).trimmed(), QString("1200"));
    // The next day has no invoices at all and must still give a complete text, the one
    // dailySaleRoutes later expects from the printer.
    QVERIFY(sameAsGolden(QuickReports::dailySaleText(QuickReports::dailySaleRows(db, kToday.addDays(1)),
                                                     kToday.addDays(1)),
                         "reports", "daily_sale_none.bin"));
}

void TstStockReports::stockWorkbook()
{
    const Database &db = m_t->db();
    // Items go in out of order, so the order found in the sheet is the export's doing. Balm has
    // bonus units only and is kept; Zero has neither stock nor bonus and is dropped, which leaves
    // 3.
    item(db, "C3", "Cream", 2, 4, 0);
    item(db, "A1", "Aspirin", 1, 10, 2);
    item(db, "B2", "Balm", 1, 0, 3);
    item(db, "Z9", "Zero", 1, 0, 0);
    QCOMPARE(StockExport::write(db, StockExport::Kind::Stock, 0, kToday), 3);
    const auto cells = readSheet(Workbook::excelFile("Stock.xls"));
    QCOMPARE(cells.value("C1").value, QString("STOCK REPORT"));
    QCOMPARE(cells.value("A5").value, QString("Date:"));
    QCOMPARE(cells.value("A6").value, QString("CODE"));
    QCOMPARE(cells.value("H6").value, QString("NetAmt"));
    QCOMPARE(cells.value("A7").value, QString("A1"));
    QCOMPARE(cells.value("B8").value, QString("Balm"));
    QCOMPARE(cells.value("A9").value, QString("C3"));
    QCOMPARE(cells.value("E7").type, QString());
    QCOMPARE(cells.value("E7").value.toDouble(), 10.0);
    // The amount is the stock times Perpr: 10 at 10 make 100. The 2 bonus units are not valued.
    QCOMPARE(cells.value("H7").value.toDouble(), 100.0);
    QCOMPARE(cells.value("H9").value.toDouble(), 40.0);
    QCOMPARE(cells.value("A11").value, QString("TOTAL:"));
    // The range begins at the heading in row 6, which SUM passes over because it is text. It ends
    // at the empty row 10, just above the total.
    QCOMPARE(cells.value("H11").formula.toUpper(), QString("SUM(H6:H10)"));
    QVERIFY(!cells.contains("A10") && !cells.contains("A1"));
}

void TstStockReports::companyWorkbookUnknownAndCancel()
{
    const Database &db = m_t->db();
    item(db, "A1", "Aspirin", 1, 10, 2);
    ScriptedDialogs dialogs;
    // An invalid QVariant stands for Cancel in the scripted answers, which is different from an
    // answer of blank text.
    dialogs.answer(QVariant());
    StockExport::exportCompanyStock(db);
    QCOMPARE(dialogs.shown().size(), 1); // Cancel: the question only
    // An answer that is no company code is said with what was typed.
    const QString range = QStringLiteral(" A company code is a whole number from -32768 to 32767.");
    // One case for each way of being wrong: not a number, a whole number outside the range, a
    // fraction, and blank. The blank one has wording of its own, as there is nothing typed to
    // repeat.
    const struct {
        const char *typed, *said;
    } wrong[] = {{"abc", "abc is not a company code."},
                 {"40000", "40000 is not a company code."},
                 {"1.5", "1.5 is not a company code."},
                 {" ", "No company code was typed."}};
    for (const auto &w : wrong) {
        dialogs.clear();
        dialogs.answer(QString::fromLatin1(w.typed));
        StockExport::exportCompanyStock(db);
        // The question and then the complaint. The list is cleared at the start of each round, so
        // the count is that of this answer alone.
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.last().text, QString::fromLatin1(w.said) + range);
        QCOMPARE(dialogs.last().title, QString("Company Report"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    }
    // Checked before the valid code below, which does write the file.
    QVERIFY(!QFile::exists(Workbook::excelFile("CStock.xls")));

    // Code 44 is within the range but has no items. That is not an error: the workbook is written
    // with its headings and a total.
    dialogs.answer(QString("44"));
    StockExport::exportCompanyStock(db);
    QCOMPARE(dialogs.last().text, QString("Copied 0 values."));
    const auto cells = readSheet(Workbook::excelFile("CStock.xls"));
    QCOMPARE(cells.value("C1").value, QString("COMAPNY WISE STOCK"));
    QCOMPARE(cells.value("A5").value, QString("Company Name : "));
    QCOMPARE(cells.value("F5").value, QString("Date:"));
    // Data would start in row 7 and the total leaves one empty row above it. No rows put it in row
    // 8, as three rows put it in row 11 in the stock workbook.
    QCOMPARE(cells.value("A8").value, QString("TOTAL:"));
    QCOMPARE(cells.value("H8").formula.toUpper(), QString("SUM(H6:H7)"));
}

void TstStockReports::summaryFill_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QStringList>("expected"); // "first|second|third" per line
    // The items run down the columns, not across. Each column gets a third of them, and what is
    // left over goes to the first: 10 gives 4, 3 and 3. With two items the third is zero, so both
    // stand in the first column.
    QTest::newRow("ten") << 10 << QStringList{"I01|I05|I08", "I02|I06|I09", "I03|I07|I10", "I04||"};
    QTest::newRow("two") << 2 << QStringList{"I01||", "I02||"};
    QTest::newRow("none") << 0 << QStringList{};
    QTest::newRow("nine") << 9 << QStringList{"I01|I04|I07", "I02|I05|I08", "I03|I06|I09"};
}

void TstStockReports::summaryFill()
{
    QFETCH(int, items);
    QFETCH(QStringList, expected);
    QList<QPair<QString, double>> list;
    // The names are made in small letters, while the expected ones are capitals, so fill() is also
    // seen to turn them into capitals.
    for (int k = 1; k <= items; ++k)
        list.append({QString("i%1").arg(k, 2, 10, QChar('0')), double(k)});
    const ReportTable t = StockSummary::fill(list);
    QStringList got;
    // Names stand in columns 0, 2 and 4, each followed by its quantity.
    for (const QVariantList &r : t.rows)
        got << r.value(0).toString() + "|" + r.value(2).toString() + "|" + r.value(4).toString();
    QCOMPARE(got, expected);
    if (items == 10)
        QCOMPARE(t.rows.at(1).value(5).toDouble(), 9.0);
}

void TstStockReports::summaryPresentKeepsNegative()
{
    const Database &db = m_t->db();
    db.exec("INSERT INTO Company (SNo, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    // Stock and bonus are judged by their sum. Aspirin's 5 and -5 cancel out and it is not
    // present, Balm's -2 is kept because it is not zero, and Cream is present through its bonus
    // alone.
    item(db, "A1", "Aspirin", 1, 5, -5);
    item(db, "B2", "Balm", 1, -2, 0);
    item(db, "C3", "Cream", 1, 0, 3);
    item(db, "D4", "Dettol", 2, 7, 0);
    const ReportTable present = StockSummary::build(db, {"1      Alpha", true});
    QCOMPARE(present.rows.size(), 2);
    QCOMPARE(present.rows.at(0).value(0).toString(), QString("BALM"));
    QCOMPARE(present.rows.at(0).value(1).toDouble(), -2.0);
    QCOMPARE(present.rows.at(1).value(0).toString(), QString("CREAM"));
    // An empty company text takes in every company, and with the flag off Aspirin is listed too.
    // Four items fill as 2, 1 and 1, so the first row reads Aspirin, Cream, Dettol, with Balm
    // under Aspirin.
    const ReportTable all = StockSummary::build(db, {"", false});
    QCOMPARE(all.rows.size(), 2);
    QCOMPARE(all.rows.at(0).value(0).toString() + "|" + all.rows.at(0).value(2).toString() + "|"
                 + all.rows.at(0).value(4).toString(),
             QString("ASPIRIN|CREAM|DETTOL"));
}

void TstStockReports::summaryPages()
{
    QList<QPair<QString, double>> list;
    // 159 items make 53 full rows of three, one more than the first page holds without reverse
    // feeds.
    for (int k = 1; k <= 159; ++k)
        list.append({QString("Item %1").arg(k, 3, 10, QChar('0')), double(k)});
    const ReportTable t = StockSummary::fill(list);
    QCOMPARE(t.rows.size(), 53);
    const QByteArray bytes = StockSummary::text(t, 0, false);
    QVERIFY(sameAsGolden(bytes, "reports", "stock_summary_53.bin"));
    const QStringList l = lines(bytes);
    // Six heading lines, 52 rows, then the page break.
    QVERIFY(l.at(6).startsWith("|ITEM 001"));
    // Row 52 is at index 57, counting from 6. The last row has to wait for the second page.
    QVERIFY(l.at(57).startsWith("|ITEM 052"));
    QCOMPARE(l.at(59).trimmed(), QString("Continued....."));
    QCOMPARE(l.at(65).trimmed(), QString("Page No: 2"));
    QVERIFY(l.at(69).startsWith("|ITEM 053"));
    // With five reverse feeds the first page holds two rows more.
    const QStringList fed = lines(StockSummary::text(t, 5, true));
    // The feeds are written in front of the first heading line and add no lines of their own, so
    // the rows still begin at index 6.
    QVERIFY(fed.at(0).startsWith("\x1bj\x1e\x1bj\x1e"));
    // The literal is split because E is a hex digit: written as one piece, the escape would
    // swallow it and give a different character.
    QCOMPARE(fed.at(2), QString("\x1b" "E"));
    QVERIFY(!fed.join("\n").contains("Continued"));
    // All 53 rows now fit at indexes 6 to 58, so the closing rule comes straight after them.
    QCOMPARE(fed.at(59), QString(80, QChar('-')));
    QCOMPARE(fed.size(), 62); // the rule, one empty line, the final empty piece
}

void TstStockReports::companyLines()
{
    const Database &db = m_t->db();
    db.exec("INSERT INTO Company (SNo, Name) VALUES (1, 'Alpha'), (2, 'Beta'), (3, 'Gamma'), (12, 'Zeta')");
    // Each item has a bonus of 100, far from its stock of 1 to 7, so a bonus that got into the
    // quantities would be plain to see.
    for (int k = 1; k <= 7; ++k)
        item(db, QString("A%1").arg(k), QString("Alpha %1").arg(k), 1, k, 100);
    item(db, "B1", "Beta 1", 2, 1, 0);
    item(db, "B2", "Beta 2", 2, 2, 0);
    item(db, "Z1", "Zeta 1", 12, 3, 0);
    item(db, "Z2", "Zeta 2", 12, 4, 0);
    const QList<CompanyStock::Line> one = CompanyStock::lines(db, 1);
    // Seven items at three to a line make lines of 3, 3 and 1. Company 12 must not be taken for
    // company 1.
    QCOMPARE(one.size(), 3);
    QCOMPARE(one.at(0).codes, QStringList({"A1", "A2", "A3"}));
    QCOMPARE(one.at(2).codes, QStringList({"A7"}));
    QCOMPARE(one.at(2).quantities, QStringList({"7"})); // bonus left out
    // Without a company every one is listed, but a line never mixes two of them: three lines for
    // Alpha, then one each for Beta and Zeta. Gamma has no items and gets no line.
    const QList<CompanyStock::Line> all = CompanyStock::lines(db, std::nullopt);
    QCOMPARE(all.size(), 5);
    // Company 2 comes before company 12, which an order by the code as text would turn round.
    QCOMPARE(all.at(3).company, QString("2"));
    QCOMPARE(all.at(3).codes, QStringList({"B1", "B2"}));
    QCOMPARE(all.at(4).companyName, QString("Zeta"));
    QCOMPARE(CompanyStock::lines(db, 3).size(), 0);

    // Follows the lines through to the printed layout: Zeta's two items share one line, so there
    // is one group with one row in it.
    const CoreReports::Prepared p = CompanyStock::prepare(db, 12);
    QCOMPARE(p.data.groups.size(), 1);
    QCOMPARE(p.data.groups.at(0).children.rows.size(), 1);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);
    QVERIFY(r.dump().join("\n").contains("Zeta 2"));
}

void TstStockReports::companyRowsPerConnection()
{
    const Database &db = m_t->db();
    db.exec("INSERT INTO Company (SNo, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    item(db, "A1", "Alpha 1", 1, 1, 0);
    item(db, "B1", "Beta 1", 2, 2, 0);
    // A second connection to the same database. Both write under the same workstation tag, so the
    // tag alone cannot keep their rows apart.
    std::unique_ptr<Database> second = m_t->openSecond();
    const QString tag = Workstation::tag();
    CompanyStock::write(db, CompanyStock::lines(db, 1), tag);
    CompanyStock::write(*second, CompanyStock::lines(*second, 2), tag);
    // Each connection reads back its own company although the second wrote later under the same
    // tag. The plain table name reaches the connection's own work table, which SQLite finds ahead
    // of the one in the main database.
    QCOMPARE(db.scalar("SELECT A2 FROM General1 WHERE CompN = ?", {tag}).toString(), QString("Alpha"));
    QCOMPARE(second->scalar("SELECT A2 FROM General1 WHERE CompN = ?", {tag}).toString(), QString("Beta"));
    // Rows of the other connection would make this 2.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM General1").toInt(), 1);
    // The shared table of that name stays untouched.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM main.General1").toInt(), 0);
}

void TstStockReports::expiryCriteria()
{
    const Database &db = m_t->db();
    item(db, "A1", "Aspirin", 1, 10, 0, 7);
    item(db, "B2", "Balm", 2, 10, 0, 7);
    item(db, "C3", "Cream", 1, 10, 0, 8);
    // The batches lie around the limit of 15 September: X2 expires on that very day and counts,
    // even with a quantity of 0, and X1 expires five days later and does not.
    db.exec("INSERT INTO Expiry (Itemcode, Batch, BSno, Qty, Exp_Date) VALUES "
            "('A1', 'X1', 1, 5, '2024-09-20'), ('A1', 'X2', 2, 0, '2024-09-15'), ('B2', 'Y1', 3, 4, '2024-01-01'), "
            "('C3', 'Z1', 4, 4, '2024-02-01')");
    ExpiryReport::Criteria c;
    c.upTo = QDate(2024, 9, 15);
    ReportTable t = ScreenQuery::run(db, ExpiryReport::list(c));
    QStringList batches;
    for (const QVariantList &r : t.rows)
        batches << r.value(2).toString();
    // Sorted so that the check is on which batches are listed, not on their order.
    batches.sort();
    QCOMPARE(batches, QStringList({"X2", "Y1", "Z1"}));
    // Both filters must hold at once: A1 has the right company but supplier 7, and B2 has neither.
    // The date limit set above still applies.
    c.companyOn = true;
    c.company = "1      Alpha";
    c.supplierOn = true;
    c.supplier = "8      Other";
    t = ScreenQuery::run(db, ExpiryReport::list(c));
    QCOMPARE(t.rows.size(), 1);
    QCOMPARE(t.rows.at(0).value(0).toString(), QString("C3"));
    // The date is shown as month and year, without the day.
    QCOMPARE(t.rows.at(0).value(4).toString(), QString("Feb-2024"));
}

void TstStockReports::expiryCaptions()
{
    ExpiryReport::Criteria c;
    // With the date switched off and no company or supplier chosen, the report is drawn from an
    // empty database; only the captions matter here.
    c.dateOn = false;
    const CoreReports::Prepared p = ExpiryReport::prepare(m_t->db(), c);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);
    QCOMPARE(r.textOf("LbCompany"), QString("Company :  All"));
    // The two captions differ when nothing is chosen: the company says "All", the supplier stays
    // blank.
    QCOMPARE(r.textOf("LbSupplier").trimmed(), QString());
}

void TstStockReports::stockPlans()
{
    const Database &db = m_t->db();
    item(db, "A1", "Aspirin", 1, 10, 0);
    db.exec("ANALYZE");
    db.exec("DELETE FROM sqlite_stat1");
    // Figures for 10000 items with about 100 to a company stand in for the single row in the
    // table, as the planner chooses its index by them. The last ANALYZE makes the connection load
    // them.
    db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('Stock', 'ix_Stock_ItemName', '10000 1'), "
            "('Stock', 'ix_Stock_Cmp', '10000 100'), ('Stock', 'ux_Stock_Itemcode', '10000 1')");
    db.exec("ANALYZE sqlite_schema");
    // Explains the statement that StockSummary itself builds, with the values it fills in, so the
    // plan is that of the real read.
    const auto plan = [&](const StockSummary::Request &r) {
        QVariantList binds;
        QString text;
        for (const Row &row : db.rows("EXPLAIN QUERY PLAN " + StockSummary::itemsSql(r, &binds), binds))
            text += row.value(3).toString() + '\n';
        return text;
    };
    const QString all = plan({"", false});
    // Walking the name index gives the items already in order. A temporary B-tree in the plan
    // would mean that they are sorted afterwards.
    QVERIFY2(all.contains("ix_Stock_ItemName") && !all.contains("TEMP B-TREE"), qPrintable(all));
    const QString one = plan({"3      Gamma", true});
    // For one company the search by company is the cheaper way, about 100 items out of 10000.
    QVERIFY2(one.contains("ix_Stock_Cmp"), qPrintable(one));
}

// Laser style 0 prints the text on the port; another style shows the
// layout; a port that cannot take the job says why under "Print Error".
void TstStockReports::dailySaleRoutes()
{
    const Database &db = m_t->db();
    // The command takes no date, so the clock is fixed instead. The day after kToday gives the
    // same empty text as in dailySaleText, and the same stored file serves both.
    Clock::setFixed(QDateTime(kToday.addDays(1), QTime(9, 0)));
    ScriptedDialogs dialogs;
    const QString port = m_t->home() + "/lpt1.prn";
    qputenv("CNORDA_PORT_LPT1", port.toUtf8());
    Info::set(db, InfoCells::LaserStyle, "0");
    QuickReports::dailySale(db);
    QFile printed(port);
    QVERIFY(printed.open(QIODevice::ReadOnly));
    QVERIFY(sameAsGolden(printed.readAll(), "reports", "daily_sale_none.bin"));
    QVERIFY(dialogs.shown().isEmpty());

    // The folder does not exist, so the file standing for the port cannot be opened.
    qputenv("CNORDA_PORT_LPT1", (m_t->home() + "/no/such/folder/lpt1.prn").toUtf8());
    QuickReports::dailySale(db);
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QVERIFY(!dialogs.last().text.isEmpty());
    qunsetenv("CNORDA_PORT_LPT1");

    // The layout is shown on screen for this style, so no port is redirected any more.
    Info::set(db, InfoCells::LaserStyle, "3");
    QuickReports::dailySale(db);
    QVERIFY(ReportViewer::isShown("rptDailySale"));
    // The fixed time is not tied to this test and would hold for those that follow.
    Clock::reset();
}

void TstStockReports::quickCommands_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("layout");
    // The key is what the menu sends, the layout is the name under which the viewer must then hold
    // the report.
    QTest::newRow("short listed") << "ShortList" << "SLTStock";
    QTest::newRow("stock amount") << "Stk" << "StockRep";
    QTest::newRow("total stock") << "TotStock" << "TotStk";
    QTest::newRow("closing") << "CloseRpt" << "RptClose";
    QTest::newRow("area customers") << "AreaCustomer" << "CustTerr";
    QTest::newRow("company list") << "CompLst" << "ComR";
}

// Each menu command shows its layout quietly, on an empty file too.
void TstStockReports::quickCommands()
{
    QFETCH(QString, key);
    QFETCH(QString, layout);
    // The registry is one object for the whole process and outlives each test, so the commands are
    // added only when the key is not there yet.
    ScreenRegistry &r = ScreenRegistry::instance();
    if (!r.hasCommand(key))
        registerStockReports(r);
    ScriptedDialogs dialogs;
    QVERIFY(r.runCommand(key, nullptr));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(ReportViewer::isShown(layout));
}

void TstStockReports::totalStockFooterAndCost_data()
{
    QTest::addColumn<bool>("thermal");
    // The flag chooses between two layouts with different columns, so the expected line below
    // depends on it as well.
    QTest::addColumn<QString>("layout");
    QTest::newRow("page") << false << "TotStk";
    QTest::newRow("thermal") << true << "totSTkTherm";
}

// The footer's caption prints whole, and a cost averaged over a stock
// (850 / 11) prints to the cent while a price of two decimals or fewer
// prints as it is stored.
void TstStockReports::totalStockFooterAndCost()
{
    QFETCH(bool, thermal);
    QFETCH(QString, layout);
    const Database &db = m_t->db();
    item(db, "A1", "Soap Bar", 1, 11, 0);
    // 850 / 11 is 77.2727... and must print as 77.27, while 12.5 must not be padded to 12.50.
    db.exec("UPDATE Stock SET Perpr = ?, Tradeprice = 12.5 WHERE Itemcode = 'A1'", {850.0 / 11.0});
    const CoreReports::Prepared p = QuickReports::prepareTotalStock(db, thermal);
    QCOMPARE(p.layout.name, layout);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);

    const QList<DrawnItem> footer = r.itemsNamed("LabelF");
    QCOMPARE(footer.size(), 1);
    QCOMPARE(ReportRenderer::shownText(footer.first()), QString("Total Items:"));
    // The caption's measured width must fit its box; a wider text would be cut at the edge even
    // though the string itself is right.
    QVERIFY(ReportRenderer::textExtent(footer.first()).width() <= footer.first().rect.width());

    QStringList line;
    // Gathers the texts of the detail band in the order they are drawn. With a single item in
    // stock they form one line.
    for (const DrawnItem &d : r.pages.first())
        if (d.band == BandKind::Detail && d.kind == DrawnItem::Kind::Text)
            line << ReportRenderer::shownText(d);
    const QStringList expected = thermal ? QStringList{"Soap Bar", "12.5", "11", "77.27"}
                                         : QStringList{"A1", "Soap Bar", "12.5", "11", "77.27", "1"};
    QCOMPARE(line, expected);
}

// Each closed period reads left to right as its captions: number, dates,
// days, profit, sale, then assets, liabilities, stock, customers,
// companies and invoices, each value under its own caption.
void TstStockReports::closingColumnsInReadingOrder()
{
    const Database &db = m_t->db();
    // The twelve values all differ, so a value standing under the wrong caption cannot pass
    // unnoticed.
    db.exec("INSERT INTO Closing (Sno, DatStart, DatEnd, Days, Profit, Sale, Assets, Liab, Stock, Customer, "
            "Company, Invoices) VALUES (3, '2024-01-01', '2024-03-31', 91, 1500.5, 98000, 250000, 40000, 120000, "
            "35000, 18000, 412)");
    // A period with 0 invoices, which the report must leave out.
    db.exec("INSERT INTO Closing (Sno, DatStart, DatEnd, Days, Invoices) VALUES (4, '2024-04-01', '2024-04-02', 1, 0)");
    const CoreReports::Prepared p = QuickReports::prepareClosing(db);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);

    QList<DrawnItem> captions, values;
    for (const DrawnItem &d : r.pages.first()) {
        if (d.kind != DrawnItem::Kind::Text)
            continue;
        if (d.band == BandKind::PageHeader)
            captions << d;
        else if (d.band == BandKind::Detail)
            values << d;
    }
    // Items come in drawing order, which need not be the order on paper, so captions and values
    // are sorted by their left edge.
    const auto byX = [](const DrawnItem &a, const DrawnItem &b) { return a.rect.x() < b.rect.x(); };
    std::sort(captions.begin(), captions.end(), byX);
    std::sort(values.begin(), values.end(), byX);
    QStringList read;
    for (const DrawnItem &c : std::as_const(captions)) {
        QString under;
        for (const DrawnItem &v : std::as_const(values))
            if (v.rect.x() == c.rect.x() && v.rect.width() == c.rect.width())
                under = ReportRenderer::shownText(v);
        read << c.text + " " + under;
    }
    // The period with no invoice is not listed.
    QCOMPARE(values.size(), 12);
    QCOMPARE(read, QStringList({"SNO: 3", "DatStart: 01-01-24", "DatEnd: 31-03-24", "Days: 91", "Profit: 1500.5",
                                "Sale: 98000", "Assets: 250000", "Liab: 40000", "Stock: 120000",
                                "Customer: 35000", "Company: 18000", "Invoices: 412"}));
}

CNORDA_TEST_MAIN(TstStockReports)
#include "tst_stockreports.moc"
