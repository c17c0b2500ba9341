// A book of the largest figures the program holds (prices of 9,999,999.99,
// quantities of 99,999,999, totals of 11 and 12 digits) through each report
// that used to shape its figures into texts before the renderer saw them:
// every figure reaches the paper whole, inside its box, equal to the hand
// figure. Also the column order of the total stock list.

#include "ReportShop.h"

#include "masterdata/SalesmanReport.h"
#include "platform/Clock.h"
#include "platform/report/ReportFormat.h"
#include "platform/widgets/ReportViewer.h"
#include "reportscreens/CompanyStock.h"
#include "reportscreens/DailyPrints.h"
#include "reportscreens/PurchaseReport.h"
#include "reportscreens/QuickReports.h"
#include "reportscreens/SaleReport.h"
#include "support/DrawnInk.h"
#include "support/TestDb.h"

#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The invoices and the purchase card carry this day, the clock is set to it, and the month given
// to prepareMonthly() holds it. If it moves, the date texts in largeBook() and "March, 2024" must
// move too.
const QDate kToday(2024, 3, 25);

// The report classes return Prepared types of their own. Each data row copies the layout and data
// out of its type into this one, so that one test body can render them all.
struct Shown {
    ReportLayout layout;
    ReportData data;
};
using Prepare = std::function<Shown(const Database &)>;

// Two invoices of today, 99,989,999,900.01 and 1,234,567,890.00, for
// salesman 1; a third of 99,989,999,900.01 brings the salesman's value to
// 199,979,999,800.02. A purchase card of two lines at 9,999,999.99 and
// 1,234,567.89. Company 1's items with 99,999,999 and -12,345,678 in
// stock.
void largeBook(const Database &db)
{
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (12, 'Ahmad Traders')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (1, 'Kashif')");
    db.exec("INSERT INTO Company (SNo, Name) VALUES (1, 'Velloran Pharma')");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Tradeprice, Stock, Bonus, Perpr, Stax) VALUES "
            "('A1', 'Multivitamin Syrup', 1, 3, 9999999.99, 99999999, 0, 1234567.89, 12345.67), "
            "('B2', 'Zinc Tablets', 1, 3, 1234567.89, -12345678, 0, 999999.99, 0)");
    addInvoice(db, 1, 12, "2024-03-25");
    // 9999 x 9,999,999.99 = 99,989,999,900.01, a total of 11 digits. Invoice 3 repeats this line,
    // so a sum over item A1 reaches 12 digits.
    addLine(db, 1, 1, {"A1", 9999, 0, 0, 0, 9999999.99, 0, 0, 1234567.89, 99989999900.01, 87644876234.45});
    addInvoice(db, 2, 12, "2024-03-25");
    addLine(db, 2, 1, {"B2", 1000, 0, 0, 0, 1234567.89, 0, 0, 999999.99, 1234567890.00, 234567890.00});
    addInvoice(db, 3, 12, "2024-03-25");
    addLine(db, 3, 1, {"A1", 9999, 0, 0, 0, 9999999.99, 0, 0, 1234567.89, 99989999900.01, 87644876234.45});
    // There is no WHERE, so this takes in every invoice present. It has to stay after the last
    // addInvoice() here, or a later invoice would be without its salesman.
    db.exec("UPDATE InvPar SET SID = 1");
    // Account 3 is also the Supp of both items, the SID of the purchase card and the Party of its
    // lines. The number has to agree in all of these.
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (3, 'Velloran Pharma')");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-25', 3)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Per, Disc, Total, Cmp, Party, Dat) VALUES "
            "(1, 1, 'A1', 'Multivitamin Syrup', 9999, 0, 9999999.99, 9999999.99, 0, 99989999900.01, 1, 3, '2024-03-25'), "
            "(1, 2, 'B2', 'Zinc Tablets', 1000, 0, 1234567.89, 1234567.89, 0, 1234567890.00, 1, 3, '2024-03-25')");
}

// A text that reads as a number: digits with separators and a point, a
// sign, a percent sign.
bool readsAsNumber(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    bool ok = false;
    t.toDouble(&ok);
    // Words and mixed texts such as "Units : 20998" leave ok false, so captions and titles are not
    // held to the rules for figures.
    return ok && !t.isEmpty();
}

} // namespace

// Qt Test carries the values of a data column as metatypes, so a std::function needs this before
// addColumn<Prepare>() and QFETCH can use it. The macro has to stand at global scope, after the
// unnamed namespace.
Q_DECLARE_METATYPE(Prepare)

class TstLargeFigures : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each function, so
    // every report is prepared from a newly filled book.
    void init();
    void cleanup();
    void everyFigureWholeInItsBox_data();
    void everyFigureWholeInItsBox();
    void totalStockColumnsInOrder();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstLargeFigures::init()
{
    // The clock is set before the database and any report exist, so nothing made during the test
    // can see the real date.
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    // A failed check returns from init(), so largeBook() does not write to a database that did not
    // open, and Qt Test then passes over the test body.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    largeBook(m_t->db());
}

void TstLargeFigures::cleanup()
{
    // Viewers are closed first, so that none is left open while the database goes.
    ReportViewer::closeAll();
    m_t.reset();
    // The set time belongs to Clock and not to this object, so it would otherwise last beyond the
    // test.
    Clock::reset();
}

void TstLargeFigures::everyFigureWholeInItsBox_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<QStringList>("figures");
    auto sale = [](bool detailed) {
        // The inner function runs long after sale() has returned, so it keeps its own copy of
        // detailed. A reference would dangle by then.
        return [detailed](const Database &db) {
            SaleReport::Criteria c;
            c.detailed = detailed;
            // The units text is passed in ready made: 9999 + 1000 + 9999 = 20998 over the three
            // invoice lines.
            const SaleReport::Prepared p = SaleReport::prepareReport(db, c, "Units : 20998", kToday);
            return Shown{p.layout, p.data};
        };
    };
    auto purchase = [](bool detailed) {
        return [detailed](const Database &db) {
            PurchaseReport::Criteria c;
            c.detailed = detailed;
            const PurchaseReport::Prepared p = PurchaseReport::prepareReport(db, c, kToday);
            return Shown{p.layout, p.data};
        };
    };
    QTest::newRow("sale report, detailed")
        << Prepare(sale(true)) << QStringList{"99989999900.01", "1234567890.00"};
    // Grouping adds the two A1 lines: 2 x 99,989,999,900.01 = 199,979,999,800.02 and 2 x
    // 87,644,876,234.45 = 175,289,752,468.90. B2 was sold once and keeps its single total.
    QTest::newRow("sale report, grouped")
        << Prepare(sale(false)) << QStringList{"199979999800.02", "1234567890.00", "175289752468.90"};
    QTest::newRow("purchase report, detailed")
        << Prepare(purchase(true)) << QStringList{"9999999.99", "1234567.89", "99989999900.01"};
    QTest::newRow("purchase report, grouped")
        << Prepare(purchase(false)) << QStringList{"9999999.99", "1234567.89", "99989999900.01"};
    // This report is expected to print whole amounts, so the hand figures have no decimals:
    // 99,989,999,900.01 stands as 99989999900 and 87,644,876,234.45 as 87644876234.
    QTest::newRow("daily sale") << Prepare([](const Database &db) {
        const QuickReports::Prepared p = QuickReports::prepareDailySale(db, kToday);
        return Shown{p.layout, p.data};
    }) << QStringList{"99989999900", "1234567890", "87644876234"};
    QTest::newRow("salesman report") << Prepare([](const Database &db) {
        SalesmanReport::Filters f;
        f.salesman = "1";
        f.salesmanName = "Kashif";
        const CoreReports::Prepared p = SalesmanReport::prepare(db, f);
        return Shown{p.layout, p.data};
    }) << QStringList{"199979999800.02", "1234567890.00"};
    QTest::newRow("company-wise stock") << Prepare([](const Database &db) {
        const CoreReports::Prepared p = CompanyStock::prepare(db, qint64(1));
        return Shown{p.layout, p.data};
    }) << QStringList{"99999999", "-12345678"};
    QTest::newRow("monthly") << Prepare([](const Database &db) {
        const DailyPrints::Monthly p = DailyPrints::prepareMonthly(db, "March, 2024");
        return Shown{p.layout, p.data};
    }) << QStringList{"99989999900.01", "1234567890.00"};
    QTest::newRow("total stock") << Prepare([](const Database &db) {
        const QuickReports::Prepared p = QuickReports::prepareTotalStock(db, false);
        return Shown{p.layout, p.data};
    }) << QStringList{"9999999.99", "99999999", "-12345678", "1234567.89", "12345.67"};
}

void TstLargeFigures::everyFigureWholeInItsBox()
{
    QFETCH(Prepare, prepare);
    QFETCH(QStringList, figures);
    const Shown s = prepare(m_t->db());
    const RenderedReport r = ReportRenderer::render(s.layout, s.data, kToday);
    // Faults are gathered over all pages and reported together, so one run shows each figure that
    // went wrong and not just the first.
    QStringList faults, shown;
    for (const QList<DrawnItem> &page : r.pages) {
        for (const DrawnItem &d : page) {
            if (d.kind != DrawnItem::Kind::Text)
                continue;
            const QString text = ReportRenderer::shownText(d).trimmed();
            shown << text;
            if (!readsAsNumber(d.text))
                continue;
            // The comparison is between the text given to the item and the text that it shows,
            // both untrimmed. A figure that lost even one character on the way is a fault.
            if (ReportRenderer::shownText(d) != d.text)
                faults << QStringLiteral("cut: ") + whereDrawn(d);
            // The letters are measured as drawn, since a text can be complete and still run out
            // over its box. One unit of excess is let through.
            if (inkOf(d).width() > d.rect.width() + 1)
                faults << QStringLiteral("wider than its box: ") + whereDrawn(d);
        }
    }
    // The list is searched for equal texts, not for parts of texts, so 99999999 is not satisfied
    // by 999999990. A figure drawn with separators would not count either.
    for (const QString &f : std::as_const(figures))
        if (!shown.contains(f))
            faults << QStringLiteral("no ") + f;
    for (const QString &f : std::as_const(faults))
        qInfo().noquote() << f;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

    // On the paper: the PDF read back as text holds every hand figure whole
    // (no digit, separator or point right before it, no digit after it).
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The checks on the rendered items have passed by this point. Without the tool the row ends as
    // skipped, not as failed.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF read-back is not checked");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("report.pdf");
    {
        // The inner block ends the writer's life before pdftotext starts. The file is complete
        // only once the writer has closed it.
        QPdfWriter writer(pdf);
        writer.setResolution(1200);
        // The page size is kept in twentieths of a point: 11900 units make 595 points.
        writer.setPageSize(QPageSize(r.pageSize / 20.0, QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        ReportRenderer::paint(r, writer);
    }
    QProcess run;
    // -layout keeps figures in their columns, and the final "-" sends the text to standard output,
    // where it is read below.
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(run.waitForFinished(20000));
    QCOMPARE(run.exitCode(), 0);
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    for (const QString &f : std::as_const(figures)) {
        // The point in a figure is escaped, or it would match any character. 1234567.89 is thus
        // not found in 11234567.89 or in 1234567.891, while a minus sign is part of the figure
        // searched for.
        const QRegularExpression whole(QStringLiteral("(?<![\\d,.])") + QRegularExpression::escape(f)
                                       + QStringLiteral("(?![\\d])"));
        QVERIFY2(whole.match(text).hasMatch(), qPrintable(f + " not read back from:\n" + text));
    }
}

// Stock, then "stax:", then "PerchasePrice", each figure under its caption.
void TstLargeFigures::totalStockColumnsInOrder()
{
    const QuickReports::Prepared p = QuickReports::prepareTotalStock(m_t->db(), false);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, kToday);
    // Gives the left edge of the first item on page one whose whole text matches, so "Stock" does
    // not find a longer title containing that word. A text that is not there gives -1.
    auto xOf = [&r](const QString &text) {
        for (const DrawnItem &d : r.pages.first())
            if (d.kind == DrawnItem::Kind::Text && ReportRenderer::shownText(d).trimmed() == text)
                return d.rect.x();
        return -1;
    };
    // This check has to come first: a missing "Stock" would give -1 and pass the next comparison.
    // The other two captions need no such check, as -1 fails against the caption to their left.
    QVERIFY(xOf("Stock") >= 0);
    QVERIFY(xOf("Stock") < xOf("stax:"));
    QVERIFY(xOf("stax:") < xOf("PerchasePrice"));
    // The figure has to start at or after its own caption and before the next one. A missing
    // figure gives -1 and fails the first half.
    QVERIFY(xOf("12345.67") >= xOf("stax:") && xOf("12345.67") < xOf("PerchasePrice"));
    QVERIFY(xOf("1234567.89") >= xOf("PerchasePrice"));
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class.
CNORDA_TEST_MAIN(TstLargeFigures)
#include "tst_largefigures.moc"
