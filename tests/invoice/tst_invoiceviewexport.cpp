/*
 * Exports the invoice open in a view to a workbook and reads the file back cell by cell. The view
 * supplies the invoice, while the lines come from the database as they were sold, including those
 * the view hides as returned. The tests cover a short export over a longer one, a workbook that
 * already holds the user's own formats and sheets, and a file that cannot be written. The expected
 * layout has lines from row 6 and a total three rows below the last line.
 */
#include "InvoiceViewFixture.h"

#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewExport.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/spreadsheet/Workbook.h"
#include "support/TestDb.h"
#include "support/XlsxSheet.h"
#include "support/XlsxTemplate.h"

#include <QDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QDate kDay(2026, 12, 17);

// Every cell of the sheet as "A1 s INVOICE" (type, then the value or the
// formula; "s" for a text, shared or inline).
QStringList cellsOf(const QString &file)
{
    // The map is ordered by reference as text, which would put A11 before A2. The sort below puts
    // the cells in reading order so that the list can be compared with the expected one.
    QStringList out;
    const QMap<QString, SheetCell> cells = readSheet(file);
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const SheetCell &c = it.value();
        const QString type = c.type == QLatin1String("inlineStr") ? QStringLiteral("s") : c.type;
        out << it.key() + QLatin1Char(' ') + (c.formula.isEmpty() ? (type.isEmpty() ? "n" : type) : "f") +
                   QLatin1Char(' ') + (c.formula.isEmpty() ? c.value : c.formula);
    }
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const auto key = [](const QString &s) {
            const QString ref = s.section(QLatin1Char(' '), 0, 0);
            const auto rc = Workbook::parseCell(ref);
            // Row first, then column, so H5 comes before A6. The factor 100 keeps the rows apart
            // as long as the columns stay below 100.
            return rc.first * 100 + rc.second;
        };
        return key(a) < key(b);
    });
    return out;
}

} // namespace

class TstInvoiceViewExport : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(kDay, QTime(9, 30))); }
    void cleanup() { Clock::reset(); }
    void shortInvoiceAfterALongOne();
    void fillsTheUsersWorkbook();
    void failedWriteShowsTheWritersText();
};

void TstInvoiceViewExport::shortInvoiceAfterALongOne()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 1, 9, QStringLiteral("Zain Traders"), kDay);
    // Ten lines fill rows 6 to 15. The second export has three lines and must clear what this one
    // leaves below them.
    for (int i = 1; i <= 10; ++i) {
        SavedLine l;
        l.code = QStringLiteral("L%1").arg(i);
        l.qty = i;
        l.net = i * 10;
        l.price = 10;
        addLine(db, 1, i, l);
    }
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay);
    SavedLine a;
    // The leading zeros would be lost if the code were written as a number, and the name below
    // would turn into a formula if it were not written as text.
    a.code = "007";
    a.name = "=SUM(A1:A2)";
    a.qty = 5;
    a.bonus = 1;
    a.ret = 5; // returned: exported as sold
    a.bonRet = 1;
    a.price = 12.5;
    a.stax = 0.75;
    a.disc = 2.5;
    a.net = 0;
    addLine(db, 2, 1, a);
    SavedLine b;
    b.code = "=A1";
    b.name = "Pen";
    b.qty = 4;
    b.price = 50;
    b.net = 200;
    addLine(db, 2, 2, b);
    SavedLine c;
    c.code = "C3";
    c.name = "Ink";
    c.qty = 2;
    c.price = 7.25;
    c.net = 14.5;
    addLine(db, 2, 3, c);

    // The path is read after the TestDb exists, since it lies under that test's home folder.
    const QString file = InvoiceViewExport::path();
    QCOMPARE(file, QDir(t.home()).filePath("Data/Excell/Invoice.xlsx"));
    ScriptedDialogs dialogs;
    InvoiceView v(db);
    v.open();
    v.enterNumber("1");
    // run() gives the number of lines copied, or no value on failure. The -1 turns a failure into
    // a plain mismatch.
    QCOMPARE(InvoiceViewExport::run(db, v).value_or(-1), 10);
    QCOMPARE(dialogs.last().text, QString("Copied 10 values."));

    v.enterNumber("2");
    // The view shows 2 lines and the export writes 3, so the export cannot be using the view's
    // lines. The returned one appears in row 6 with its full quantity of 5 and bonus of 1.
    QCOMPARE(v.lineCount(), 2); // the returned line is not shown
    QList<QPair<int, int>> progress;
    QCOMPARE(InvoiceViewExport::run(db, v, file, [&](int done, int all) { progress << qMakePair(done, all); })
                 .value_or(-1),
             3);
    QCOMPARE(dialogs.last().text, QString("Copied 3 values."));
    QCOMPARE(dialogs.last().title, QString("To Excell"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Information));
    // Progress counts cells, not lines: 3 lines of 8 columns (A to H) make 24 calls, and the last
    // one reports all done.
    QCOMPARE(progress.size(), 24);
    QCOMPARE(progress.last(), qMakePair(24, 24));

    // Nothing of the longer export stays; texts stay texts; the total sums
    // the line totals above it.
    QCOMPARE(cellsOf(file), (QStringList{
                                "C1 s INVOICE",
                                "A2 s Cust: ( 9 ) Zain Traders",
                                "F2 s Inv. #  2",
                                "A3 s Add :Main Road",
                                "F3 s Date:17-12-2026",
                                "A5 s ItemCode", "B5 s ItemName", "C5 s STP", "D5 s Qty", "E5 s Bonus", "F5 s Stax",
                                "G5 s Disc", "H5 s Net",
                                "A6 s 007", "B6 s =SUM(A1:A2)", "C6 n 12.5", "D6 n 5", "E6 n 1", "F6 n 0.75",
                                "G6 n 2.5", "H6 n 0",
                                "A7 s =A1", "B7 s Pen", "C7 n 50", "D7 n 4", "E7 n 0", "F7 n 0", "G7 n 0",
                                "H7 n 200",
                                "A8 s C3", "B8 s Ink", "C8 n 7.25", "D8 n 2", "E8 n 0", "F8 n 0", "G8 n 0",
                                "H8 n 14.5",
                                "A11 s TOTAL:",
                                "H11 f SUM(H6:H8)",
                            }));
}

void TstInvoiceViewExport::fillsTheUsersWorkbook()
{
    TestDb t;
    Database &db = t.db();
    addViewCustomer(db);
    addHeader(db, 2, 9, QStringLiteral("Zain Traders"), kDay);
    const QList<std::tuple<const char *, const char *, double, double, double>> lines = {
        {"007", "Soap", 5, 12.5, 62.5}, {"P1", "Pen", 4, 50, 200}, {"C3", "Ink", 2, 7.25, 14.5}};
    int nbr = 0;
    for (const auto &[code, name, qty, price, net] : lines) {
        SavedLine l;
        l.code = code;
        l.name = name;
        l.qty = qty;
        l.price = price;
        l.net = net;
        addLine(db, 2, ++nbr, l);
    }
    // The user's workbook: lines from row 6, a total of ten earlier lines
    // in row 18, a money format on H6, a note, a wide column, a second sheet.
    EarlierExport earlier;
    earlier.firstRow = 6;
    earlier.formatted = "H6";
    const QString file = InvoiceViewExport::path();
    QVERIFY(makeUsersWorkbook(file, earlier));
    // Read before the export, which overwrites the file. The value must be above 0, the default
    // style, or the comparison at the end would prove nothing.
    const int money = readSheet(file).value("H6").style;
    QVERIFY(money > 0);

    ScriptedDialogs dialogs;
    InvoiceView v(db);
    v.open();
    v.enterNumber("2");
    QCOMPARE(InvoiceViewExport::run(db, v).value_or(-1), 3);
    QCOMPARE(dialogs.last().text, QString("Copied 3 values."));

    // Looks at what the export has no business changing; the cells it does write or clear are
    // checked separately below.
    QCOMPARE(keptFacts(file), expectedKeptFacts());
    const auto cells = readSheet(file);
    QStringList got;
    // Rows 9 to 15 and the old total in row 18 must end up empty, as the new total moves up to row
    // 11. Its value comes from the three nets: 62.5 + 200 + 14.5 = 277.
    const QStringList expected = {"C1 t INVOICE", "A1 empty", "A5 t ItemCode", "H5 t Net", "A6 t 007",
                                  "C6 n 12.5", "D6 n 5", "H6 n 62.5", "A7 t P1", "H7 n 200", "A8 t C3", "H8 n 14.5",
                                  "A9 empty", "H9 empty", "A15 empty", "B15 empty", "H15 empty", "A11 t TOTAL:",
                                  "H11 f SUM(H6:H8) = 277", "A18 empty", "H18 empty"};
    for (const QString &c : expected) {
        const QString ref = c.section(' ', 0, 0);
        // The reference is taken from the expected text and joined to what the file holds there,
        // so both lists have the same form.
        got << ref + ' ' + cellFact(cells.value(ref));
    }
    QCOMPARE(got, expected);
    // The new net is written into the formatted cell without replacing its money format.
    QCOMPARE(cells.value("H6").style, money);
}

void TstInvoiceViewExport::failedWriteShowsTheWritersText()
{
    TestDb t;
    addViewCustomer(t.db());
    addHeader(t.db(), 1, 9, QStringLiteral("Zain Traders"), kDay);
    SavedLine l;
    l.code = "A1";
    l.qty = 1;
    l.net = 10;
    addLine(t.db(), 1, 1, l);
    // A folder where the workbook should be: it cannot be written.
    const QString file = InvoiceViewExport::path();
    QVERIFY(QDir().mkpath(file));
    QString writerText;
    // Makes the same failure happen directly, to learn the text the writer gives for it. The check
    // for an empty text keeps the later comparison from passing on nothing.
    try {
        Workbook::open(file).save(file);
    } catch (const SpreadsheetError &e) {
        writerText = e.text();
    }
    QVERIFY(!writerText.isEmpty());

    ScriptedDialogs dialogs;
    InvoiceView v(t.db());
    v.open();
    // A failed write gives no value, and the user sees one critical message with the writer's own
    // text and no "Copied" message.
    QVERIFY(!InvoiceViewExport::run(t.db(), v).has_value());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, writerText);
    QCOMPARE(dialogs.last().title, QString("MS Office"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Critical));
}

CNORDA_TEST_GUILESS_MAIN(TstInvoiceViewExport)
#include "tst_invoiceviewexport.moc"
