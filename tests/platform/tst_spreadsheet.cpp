#include "platform/spreadsheet/Workbook.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

using namespace cnorda;

namespace {

// Just enough of a zip reader to look inside a written .xlsx: the central
// directory, stored and deflated entries.
QByteArray zipEntry(const QByteArray &zip, const QString &name)
{
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50)
        --end;
    if (end < 0)
        return {};
    const int entries = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (int i = 0; i < entries; ++i) {
        if (u32(at) != 0x02014b50)
            return {};
        const int method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const int nameLen = u16(at + 28);
        const int extraLen = u16(at + 30);
        const int commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString entryName = QString::fromUtf8(zip.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (entryName != name)
            continue;
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(int(size), '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef *>(out.data());
        z.avail_out = uInt(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

struct SheetCell {
    QString type;    // "s" shared string, "" number, "str" formula text result
    QString value;   // the resolved text or number
    QString formula;
    int style = 0;
};

// Cells of the first sheet by reference ("A1"), shared strings resolved.
QMap<QString, SheetCell> readSheet(const QString &path, QByteArray *stylesXml = nullptr,
                                   QByteArray *sheetXml = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = f.readAll();
    QStringList shared;
    QXmlStreamReader ss(zipEntry(zip, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            shared << ss.readElementText();
    const QByteArray sheet = zipEntry(zip, "xl/worksheets/sheet1.xml");
    if (sheetXml)
        *sheetXml = sheet;
    if (stylesXml)
        *stylesXml = zipEntry(zip, "xl/styles.xml");
    QMap<QString, SheetCell> cells;
    QXmlStreamReader x(sheet);
    QString ref;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            cells[ref].type = x.attributes().value("t").toString();
            cells[ref].style = x.attributes().value("s").toInt();
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            cells[ref].value = cells[ref].type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        } else if (x.name() == QLatin1String("f")) {
            cells[ref].formula = x.readElementText();
        }
    }
    return cells;
}

} // namespace

class TstSpreadsheet : public QObject
{
    Q_OBJECT
private slots:
    void cellNames_data();
    void cellNames();
    void writtenCellsReadBack();
    void textIsNeverAFormula();
    void autoFitFollowsTheLongestText();
    void unwritableFileFails();
    void oldWorkbookNamesKeepTheirBaseName();
};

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

void TstSpreadsheet::cellNames()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    QCOMPARE(Workbook::parseCell(name), qMakePair(row, column));
    QCOMPARE(Workbook::cellName(row, column), name);
}

void TstSpreadsheet::writtenCellsReadBack()
{
    QTemporaryDir dir;
    Workbook wb;
    wb.setText(1, 1, "Code");
    wb.setText(1, 2, "Item Name");
    wb.setText(1, 7, "Amount");
    wb.setBold(1, 1, 1, 7);
    wb.setValue(6, 1, QVariant("0012"));
    wb.setValue(6, 2, QVariant("Soap, large"));
    wb.setValue(6, 7, QVariant(12.5));
    wb.setValue(7, 7, QVariant(qint64(30)));
    wb.setValue(8, 3, QVariant(QDate(2024, 3, 5)));
    wb.setFormula("G9", "=SUM(G6:G8)");
    wb.setBorder(9, 7, 9, 7, Workbook::Border::Medium);
    wb.setColumnAlignment(7, Workbook::HAlign::Right);
    QCOMPARE(wb.value(9, 7).toString(), QString("=SUM(G6:G8)"));
    QVERIFY(wb.isFormula(9, 7));
    QCOMPARE(wb.lastRow(), 9);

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
    QVERIFY(wb.columnWidth(1) >= 23);
    QVERIFY(wb.columnWidth(1) < 30);
    QVERIFY(wb.columnWidth(2) >= 9);
    QCOMPARE(wb.columnWidth(3), 8.43);
}

void TstSpreadsheet::unwritableFileFails()
{
    QTemporaryDir dir;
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
    const QByteArray old = qgetenv("CNORDA_HOME");
    qputenv("CNORDA_HOME", dir.path().toUtf8());
    QCOMPARE(Workbook::excelFile("Stock.xls"), dir.path() + "/Data/Excell/Stock.xlsx");
    QCOMPARE(Workbook::excelFile("Data\\Excell\\CStock.xls"), dir.path() + "/Data/Excell/CStock.xlsx");
    if (old.isNull())
        qunsetenv("CNORDA_HOME");
    else
        qputenv("CNORDA_HOME", old);
}

QTEST_MAIN(TstSpreadsheet)
#include "tst_spreadsheet.moc"
