/*
 * Qt Test cases for writing, reading and refilling xlsx workbooks. Most build a Workbook in
 * memory, save it into a temporary folder, and check the result either by opening the file again
 * with Workbook or by reading its XML through the test helpers, so that an error shared by the
 * writer and its own reader can still show. Three paths are covered: new workbooks, existing files
 * opened and saved again, and the fill that works on a file in place. Rows and columns count from
 * 1 throughout, and failures are expected as SpreadsheetError.
 */
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/XlsxPackage.h"
#include "support/XlsxSheet.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <random>

using namespace cnorda;
using namespace cnorda::test;

// Qt Test finds the cases through the private slots, so a new case has to be declared here to run.
// A slot ending in _data fills a table first, and the slot of the same name without the ending
// then runs once for each row of it.
class TstSpreadsheet : public QObject
{
    Q_OBJECT
private slots:
    void cellNames_data();
    void cellNames();
    void cellReferencesRead_data();
    void cellReferencesRead();
    void writtenCellsReadBack();
    void textIsNeverAFormula();
    void autoFitFollowsTheLongestText();
    void unwritableFileFails();
    void oldWorkbookNamesKeepTheirBaseName();
    void packagePartsReplaced_data();
    void packagePartsReplaced();
    void aLargeKeptSheetIsFilled();
    void keptCellsAsTheyStand();
    void cellsWrittenInAnyOrder_data();
    void cellsWrittenInAnyOrder();
};

// Column letters count in base 26 without a zero: Z is 26, AA is 1*26 + 1 = 27 and AZ is 1*26 + 26
// = 52. The rows sit around the step from one letter to two, where an off-by-one shows.
void TstSpreadsheet::cellNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::newRow("A1") << "A1" << 1 << 1;
    QTest::newRow("G6") << "G6" << 6 << 7;
    QTest::newRow("Z9") << "Z9" << 9 << 26;
    QTest::newRow("AA10") << "AA10" << 10 << 27;
    QTest::newRow("AZ3") << "AZ3" << 3 << 52;
}

// Checks both directions on the same row, so parseCell and cellName must stay exact inverses.
// parseCell gives the row first, although the name has the column first.
void TstSpreadsheet::cellNames()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(Workbook::parseCell(name), qMakePair(row, column));
    QCOMPARE(Workbook::cellName(row, column), name);
}

void TstSpreadsheet::cellReferencesRead_data()
{
    // row 0: refused as not a cell of the sheet.
    QTest::addColumn<QString>("ref");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Dollar signs that fix a row or column are dropped: G is the 7th letter, so this is row 6,
    // column 7.
    QTest::newRow("fixed") << "$G$6" << 6 << 7;
    QTest::newRow("lower case, spaces around") << " h12 " << 12 << 8;
    // The largest cell accepted: X, F, D are 24, 6, 4, and 24*676 + 6*26 + 4 = 16384. The rows
    // "XFE1" and "A1048577" below go one past each limit.
    QTest::newRow("last cell") << "XFD1048576" << 1048576 << 16384;
    QTest::newRow("row fixed") << "B$3" << 3 << 2;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("letters only") << "AB" << 0 << 0;
    QTest::newRow("digits only") << "12" << 0 << 0;
    QTest::newRow("four letters") << "ABCD1" << 0 << 0;
    QTest::newRow("eight digits") << "A12345678" << 0 << 0;
    QTest::newRow("row 0") << "A0" << 0 << 0;
    QTest::newRow("past the last column") << "XFE1" << 0 << 0;
    QTest::newRow("past the last row") << "A1048577" << 0 << 0;
    QTest::newRow("space inside") << "A 1" << 0 << 0;
    QTest::newRow("two dollars") << "$$A1" << 0 << 0;
    QTest::newRow("dollar at the end") << "A1$" << 0 << 0;
    QTest::newRow("a range") << "A1:B2" << 0 << 0;
}

// One body serves both kinds of row: a row above 0 must parse to the given pair, and row 0 must
// end in a SpreadsheetError.
void TstSpreadsheet::cellReferencesRead()
{
    QFETCH(QString, ref);
    QFETCH(int, row);
    QFETCH(int, column);
    if (row > 0) {
        QCOMPARE(Workbook::parseCell(ref), qMakePair(row, column));
        return;
    }
    try {
        Workbook::parseCell(ref);
        // Reached when parseCell returned instead of throwing. Without this line a wrongly
        // accepted reference would pass unnoticed.
        QFAIL("read as a cell");
    } catch (const SpreadsheetError &e) {
        // Two messages are accepted, since a malformed reference and a well-formed one beyond the
        // sheet are told apart. The first quotes the reference exactly as it was given.
        QVERIFY2(e.text() == QString("Not a cell: %1").arg(ref) || e.text().contains("is outside the sheet"),
                 qPrintable(e.text()));
    }
}

void TstSpreadsheet::writtenCellsReadBack()
{
    QTemporaryDir dir;
    Workbook wb;
    wb.setText(1, 1, "Code");
    wb.setText(1, 2, "Item Name");
    wb.setText(1, 7, "Amount");
    wb.setBold(1, 1, 1, 7);
    // A QVariant holding a string must be stored as text. Turned into a number it would lose its
    // leading zeros and come back as 12.
    wb.setValue(6, 1, QVariant("0012"));
    wb.setValue(6, 2, QVariant("Soap, large"));
    wb.setValue(6, 7, QVariant(12.5));
    wb.setValue(7, 7, QVariant(qint64(30)));
    wb.setValue(8, 3, QVariant(QDate(2024, 3, 5)));
    // The formula is given with its equals sign and value() returns it so, while the file's
    // formula element holds it without one, as the check on G9 below shows.
    wb.setFormula("G9", "=SUM(G6:G8)");
    wb.setBorder(9, 7, 9, 7, Workbook::Border::Medium);
    // Set after the cells of column 7 were written, so the alignment has to reach existing cells
    // too. G1 must combine it with its bold, and G6 gets a style from it alone.
    wb.setColumnAlignment(7, Workbook::HAlign::Right);
    QCOMPARE(wb.value(9, 7).toString(), QString("=SUM(G6:G8)"));
    QVERIFY(wb.isFormula(9, 7));
    QCOMPARE(wb.lastRow(), 9);

    // Nothing here makes the folders Data/Excell, so save() has to create them.
    const QString path = dir.filePath("Data/Excell/Sale.xlsx");
    wb.save(path);
    QByteArray styles;
    const QMap<QString, SheetCell> cells = readSheet(path, &styles);
    QCOMPARE(cells.value("A1").type, QString("s"));
    QCOMPARE(cells.value("A1").value, QString("Code"));
    QCOMPARE(cells.value("B1").value, QString("Item Name"));
    QCOMPARE(cells.value("A6").type, QString("s"));   // a code held as text stays text
    QCOMPARE(cells.value("A6").value, QString("0012"));
    QCOMPARE(cells.value("B6").value, QString("Soap, large"));
    // A number cell carries no type, unlike the "s" that marks shared text.
    QCOMPARE(cells.value("G6").type, QString());
    QCOMPARE(cells.value("G6").value, QString("12.5"));
    QCOMPARE(cells.value("G7").value, QString("30"));
    QCOMPARE(cells.value("C8").value, QString("45356")); // days since 1899-12-30
    QCOMPARE(cells.value("G9").formula, QString("SUM(G6:G8)"));
    // Bold headings, a medium border on the total, right-aligned amounts.
    QVERIFY(cells.value("A1").style > 0);
    QVERIFY(cells.value("G1").style > 0);
    QVERIFY(cells.value("G1").style != cells.value("A1").style); // bold and right-aligned
    QVERIFY(styles.contains("<b/>"));
    QVERIFY(styles.contains("style=\"medium\""));
    QVERIFY(styles.contains("horizontal=\"right\""));
    QVERIFY(cells.value("G6").style > 0);
}

// Content that starts like a formula must stay text whether it comes through setText or as a
// string through setValue; otherwise an item name could be calculated when the file is opened. The
// raw sheet XML is searched as well, so a formula in any cell fails the test.
void TstSpreadsheet::textIsNeverAFormula()
{
    QTemporaryDir dir;
    Workbook wb;
    wb.setText(1, 1, "=HYPERLINK(\"http://x\",\"y\")");
    wb.setValue(2, 1, QVariant("=1+2"));
    wb.setValue(3, 1, QVariant("+SUM(A1)"));
    const QString path = dir.filePath("t.xlsx");
    wb.save(path);
    QByteArray sheet;
    const auto cells = readSheet(path, nullptr, &sheet);
    QVERIFY(!sheet.contains("<f>"));
    QCOMPARE(cells.value("A1").type, QString("s"));
    QCOMPARE(cells.value("A1").value, QString("=HYPERLINK(\"http://x\",\"y\")"));
    QCOMPARE(cells.value("A2").value, QString("=1+2"));
    QCOMPARE(cells.value("A3").value, QString("+SUM(A1)"));
}

void TstSpreadsheet::autoFitFollowsTheLongestText()
{
    Workbook wb;
    wb.setText(1, 1, "Name");
    wb.setText(2, 1, "A much longer item name");
    wb.setNumber(3, 2, 123456.75);
    wb.autoFitAll();
    // "A much longer item name" has 23 characters, so the width must be at least that, and the
    // limit of 30 keeps the padding small. The number 123456.75 needs 9 in the same way, and
    // column 3, which holds nothing, keeps the default width.
    QVERIFY(wb.columnWidth(1) >= 23);
    QVERIFY(wb.columnWidth(1) < 30);
    QVERIFY(wb.columnWidth(2) >= 9);
    QCOMPARE(wb.columnWidth(3), 8.43);
}

void TstSpreadsheet::unwritableFileFails()
{
    QTemporaryDir dir;
    // A plain file stands where save() would need a folder, so the path below it cannot be
    // created, whatever rights the user running the test has.
    QFile blocker(dir.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Workbook wb;
    wb.setText(1, 1, "x");
    QVERIFY_THROWS_EXCEPTION(SpreadsheetError, wb.save(dir.filePath("file/inside.xlsx")));
    QVERIFY_THROWS_EXCEPTION(SpreadsheetError, Workbook::parseCell("7G"));
    QVERIFY_THROWS_EXCEPTION(SpreadsheetError, wb.setText(0, 1, "x"));
}

void TstSpreadsheet::oldWorkbookNamesKeepTheirBaseName()
{
    QTemporaryDir dir;
    // qgetenv returns a null array when the variable is not set. The end of the test uses that to
    // unset it again instead of leaving it empty.
    const QByteArray old = qgetenv("CNORDA_HOME");
    qputenv("CNORDA_HOME", dir.path().toUtf8());
    QCOMPARE(Workbook::excelFile("Stock.xls"), dir.path() + "/Data/Excell/Stock.xlsx");
    // The folder part of an old name, here with backslashes, is dropped: the base name alone is
    // kept, put under the data folder and given the new extension.
    QCOMPARE(Workbook::excelFile("Data\\Excell\\CStock.xls"), dir.path() + "/Data/Excell/CStock.xlsx");
    if (old.isNull())
        qunsetenv("CNORDA_HOME");
    else
        qputenv("CNORDA_HOME", old);
}

void TstSpreadsheet::packagePartsReplaced_data()
{
    // Which parts of a written workbook are replaced: one near the end of
    // the archive (libzip keeps the archive's start as it was), the first,
    // several, and a part large enough to be written as a new entry.
    QTest::addColumn<QStringList>("parts");
    // The least number of bytes for each new part. 3 << 20 is 3 MiB, against 40 bytes for the
    // small ones.
    QTest::addColumn<int>("size");
    QTest::newRow("the styles") << QStringList{"xl/styles.xml"} << 40;
    QTest::newRow("the workbook") << QStringList{"xl/workbook.xml"} << 40;
    QTest::newRow("the content types") << QStringList{"[Content_Types].xml"} << 40;
    QTest::newRow("sheet and workbook") << QStringList{"xl/worksheets/sheet1.xml", "xl/workbook.xml"} << 40;
    QTest::newRow("a large sheet") << QStringList{"xl/worksheets/sheet1.xml"} << (3 << 20);
}

void TstSpreadsheet::packagePartsReplaced()
{
    QFETCH(QStringList, parts);
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.xlsx");
    Workbook wb;
    wb.setText(1, 1, "kept");
    wb.save(path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    cnorda::XlsxPackage p(f.readAll());
    // This part is never replaced. It is compared at the end to show that setPart leaves its
    // neighbours alone.
    const QByteArray rels = p.part("xl/_rels/workbook.xml.rels");
    QMap<QString, QByteArray> want;
    for (const QString &part : parts) {
        QByteArray data = "<x>" + part.toUtf8() + "</x>";
        // Pads with spaces up to size: "<x>xl/styles.xml</x>" has 20 bytes, so 20 spaces follow
        // for a size of 40. qMax keeps the count from going negative if the text is already
        // longer.
        data += QByteArray(qMax(0, size - int(data.size())), ' ');
        want.insert(part, data);
        p.setPart(part, data);
    }
    const QByteArray bytes = p.bytes();
    const cnorda::XlsxPackage back(bytes);
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        QCOMPARE(back.part(it.key()), it.value());
        QCOMPARE(cnorda::test::zipEntry(bytes, it.key()), it.value());
    }
    QCOMPARE(back.part("xl/_rels/workbook.xml.rels"), rels);
}

void TstSpreadsheet::aLargeKeptSheetIsFilled()
{
    // A sheet of megabytes is read out of the archive a piece at a time,
    // for its cells and again for the fill: every old cell is read, the
    // new ones land, the old ones not written stay.
    QTemporaryDir dir;
    const QString path = dir.filePath("Stock.xlsx");
    const int rows = 30000;
    {
        Workbook wb;
        for (int r = 1; r <= rows; ++r) {
            wb.setText(r, 1, QString("OLD%1").arg(r));
            wb.setNumber(r, 2, r * 2);
        }
        wb.save(path);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Guards the test itself: the unpacked sheet must exceed 1 MiB, or the reading in pieces might
    // not be exercised.
    QVERIFY(cnorda::test::zipEntry(f.readAll(), "xl/worksheets/sheet1.xml").size() > (1 << 20));
    f.close();

    const Workbook opened = Workbook::open(path);
    QCOMPARE(opened.lastRow(), rows);
    QCOMPARE(opened.value(rows, 1).toString(), QString("OLD%1").arg(rows));
    QCOMPARE(opened.value(12345, 2).toDouble(), 24690.0);

    QList<qint64> steps;
    // fillFile returns what the fill callback returned, here 4. The callback covers the different
    // cases: a cell overwritten, one cleared while its neighbour in column 2 stays, and two rows
    // added below the old last row.
    QCOMPARE(Workbook::fillFile(
                 path,
                 [&](Workbook &wb) {
                     wb.setText(2, 1, "NEW");
                     wb.clear(rows, 1);
                     wb.setNumber(rows + 1, 2, 5);
                     wb.setFormula(rows + 2, 2, QString("=SUM(B1:B%1)").arg(rows + 1));
                     return 4;
                 },
                 [&](qint64 done, qint64 total) {
                     QCOMPARE(total, qint64(1000));
                     steps << done;
                 }),
             4);
    // The bar moves on through the reading, both readings of the fill and
    // its copy, never back, and ends full.
    QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
    QCOMPARE(steps.last(), qint64(1000));
    // Both ends are excluded, so a report of exactly 500 counts for neither neighbour and each
    // stretch needs a step of its own.
    for (const auto &[from, to] : {std::pair{0, 500}, {500, 700}, {700, 1000}})
        QVERIFY2(std::any_of(steps.cbegin(), steps.cend(), [&](qint64 s) { return s > from && s < to; }),
                 qPrintable(QString("nothing between %1 and %2").arg(from).arg(to)));
    const Workbook back = Workbook::open(path);
    QCOMPARE(back.value(2, 1).toString(), QString("NEW"));
    QVERIFY(!back.value(rows, 1).isValid());
    QCOMPARE(back.value(rows, 2).toDouble(), double(rows * 2));
    QCOMPARE(back.value(rows - 1, 1).toString(), QString("OLD%1").arg(rows - 1));
    QCOMPARE(back.value(rows + 1, 2).toDouble(), 5.0);
    QCOMPARE(back.value(rows + 2, 2).toString(), QString("=SUM(B1:B%1)").arg(rows + 1));
    QCOMPARE(back.lastRow(), rows + 2);
}

void TstSpreadsheet::keptCellsAsTheyStand()
{
    // The cells read from a kept file and those set since answer as one
    // sheet: a cell set or cleared since wins, a cell only formatted keeps
    // what it held, and a total adds what stands in its range.
    QTemporaryDir dir;
    const QString path = dir.filePath("Kept.xlsx");
    {
        Workbook wb;
        for (int r = 1; r <= 5; ++r) {
            wb.setText(r, 1, QString("OLD%1").arg(r));
            wb.setNumber(r, 2, r * 10);
        }
        wb.setText(7, 3, "Ünïcode €");
        wb.save(path);
    }
    Workbook wb = Workbook::open(path);
    QCOMPARE(wb.lastRow(), 7);
    QCOMPARE(wb.lastColumn(), 3);
    QCOMPARE(wb.value(7, 3).toString(), QString("Ünïcode €"));
    wb.setBold(2, 1, 2, 2);
    QCOMPARE(wb.value(2, 1).toString(), QString("OLD2"));
    QCOMPARE(wb.value(2, 2).toDouble(), 20.0);
    wb.clear(3, 2);
    wb.setNumber(4, 2, 1000);
    wb.setText(5, 2, "text now");
    wb.setNumber(6, 2, 7);
    wb.setFormula(8, 2, "=SUM(B1:B7)");
    QVERIFY(!wb.value(3, 2).isValid());
    QCOMPARE(wb.value(4, 2).toDouble(), 1000.0);
    // 10 + 20 read, 30 cleared, 1000 and 7 set, 50 written over by a text.
    QCOMPARE(wb.formulaResult(8, 2).toDouble(), 1037.0);
    // C7 was the sole cell in column 3, so clearing it moves the last column back to 2. The last
    // row stays 8 because of the formula in B8.
    wb.clear(7, 3);
    QCOMPARE(wb.lastColumn(), 2);
    QCOMPARE(wb.lastRow(), 8);
    // Afterwards B6 still holds its 7. The formula set next sums B1:B7 and is saved as 7, which
    // shows that the 10, 20 and 1000 above went too.
    wb.clearLeftovers(1, 2, {2}, 2);
    QVERIFY(!wb.value(5, 1).isValid());
    QVERIFY(!wb.value(8, 2).isValid());
    QCOMPARE(wb.lastRow(), 6);

    wb.setFormula(9, 2, "=SUM(B1:B7)");
    // Saves over the file the workbook was opened from, so what was read from it must still be at
    // hand while it is replaced.
    wb.save(path);
    const Workbook back = Workbook::open(path);
    QCOMPARE(back.value(6, 2).toDouble(), 7.0);
    QVERIFY(!back.value(2, 2).isValid());
    // The file holds the formula's calculated result beside the formula, so a reader that does not
    // calculate still finds a total.
    QCOMPARE(cnorda::test::readSheet(path).value("B9").value, QString("7"));
}

void TstSpreadsheet::cellsWrittenInAnyOrder_data()
{
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("kept");
    for (const bool kept : {false, true})
        for (const char *order : {"rows down", "rows up", "column by column", "shuffled"})
            QTest::addRow("%s, %s", order, kept ? "kept file" : "new file") << QString(order) << kept;
}

void TstSpreadsheet::cellsWrittenInAnyOrder()
{
    // The same cells, set in whatever order an export sets them (each cell
    // set twice, the second time over a different kind, some cleared), stand
    // and are saved as the last write left them; a format set before a value
    // stays with it.
    QFETCH(QString, order);
    QFETCH(bool, kept);
    const int rows = 40, columns = 6;
    QList<QPair<int, int>> cells;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c)
            cells.append({r, c});
    // "rows down" needs no branch, as the list is built that way. The stable sort keeps rows
    // ascending within each column, and the shuffle has a fixed seed so that a failure can be
    // repeated.
    if (order == "rows up")
        std::reverse(cells.begin(), cells.end());
    else if (order == "column by column")
        std::stable_sort(cells.begin(), cells.end(), [](auto a, auto b) { return a.second < b.second; });
    else if (order == "shuffled")
        std::shuffle(cells.begin(), cells.end(), std::mt19937(7));

    // What each cell ends with: a text, a number, a date or nothing.
    auto expected = [](int r, int c) -> QVariant {
        // Moves through the four kinds along each row and shifts from row to row. In row 1 the
        // remainders of 8, 9, 10 and 11 give a text, 102.25, 5 January 2026 and an empty cell.
        switch ((r * 7 + c) % 4) {
        case 0: return QString("T%1-%2 é€").arg(r).arg(c);
        case 1: return r * 100.0 + c + 0.25;
        case 2: return QDate(2026, 1, 1).addDays(r + c);
        default: return QVariant();
        }
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("Order.xlsx");
    if (kept) {
        Workbook old;
        // Five rows more than the test writes over, so that some old cells are left to be checked
        // after saving.
        for (int r = 1; r <= rows + 5; ++r)
            for (int c = 1; c <= columns; ++c)
                old.setText(r, c, QString("OLD%1-%2").arg(r).arg(c));
        old.save(path);
    }
    Workbook wb = kept ? Workbook::open(path) : Workbook();
    // The format comes before any value of that row. A40 later receives 4001.25 and must still
    // have a style in the new file.
    wb.setBold(rows, 1, rows, 1);
    for (const auto &[r, c] : cells) {
        // First something of another kind, then what it keeps.
        if ((r + c) % 2)
            wb.setNumber(r, c, -1);
        else
            wb.setText(r, c, "first");
        // An invalid QVariant stands for an empty cell and takes the clear() branch, which must
        // also remove the first write and any old text from the kept file.
        const QVariant v = expected(r, c);
        if (v.isValid())
            wb.setValue(r, c, v);
        else
            wb.clear(r, c);
    }
    wb.setFormula(rows + 2, 2, QString("=SUM(B1:B%1)").arg(rows));
    // Column 2 holds numbers in rows 1, 5 and so on to 37: 100 * 190 + 10 * 2.25 = 19022.5. Its
    // texts and dates are left out of the expected sum.
    double total = 0;
    for (int r = 1; r <= rows; ++r)
        if (expected(r, 2).typeId() == QMetaType::Double)
            total += expected(r, 2).toDouble();
    QCOMPARE(wb.formulaResult(rows + 2, 2).toDouble(), total);
    // Compared before saving as well, so a failure here points to the cells in memory and one
    // further down to the file. In memory a date is still a QDate.
    for (const auto &[r, c] : cells)
        QCOMPARE(wb.value(r, c), expected(r, c));
    wb.save(path);

    const Workbook back = Workbook::open(path);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            // For example C1, set as 5 January 2026, is expected back as 46027.0.
            const QVariant v = expected(r, c);
            // A date comes back as the number of days the file holds.
            const QVariant want = v.typeId() == QMetaType::QDate ? QVariant(double(QDate(1899, 12, 30).daysTo(v.toDate()))) : v;
            QCOMPARE(back.value(r, c), want);
        }
    // Row 41 lies below the rows written and above the formula in row 42, so its old text must
    // have survived the save.
    if (kept)
        QCOMPARE(back.value(rows + 1, 3).toString(), QString("OLD%1-3").arg(rows + 1));
    const QMap<QString, SheetCell> file = readSheet(path);
    QCOMPARE(file.value(QString("B%1").arg(rows + 2)).value, QString::number(total, 'g', 15));
    if (!kept) // formats set here go into new workbooks only
        QVERIFY(file.value(QString("A%1").arg(rows)).style > 0);
}

// The class is declared in a .cpp file, so the moc output included below is needed for its slots
// to be compiled in.
CNORDA_TEST_MAIN(TstSpreadsheet)
#include "tst_spreadsheet.moc"
