// The stock, company stock and sale workbook exports fill the workbook the
// user keeps: its other sheet, a note beside the list, a widened column
// and a cell's format stay; the filled cells hold texts as texts and
// numbers as numbers; what an earlier, longer export left is emptied; each
// total keeps its result. A damaged or open workbook is refused with a
// message and stays byte for byte as it was.

#include "ReportShop.h"

#include "support/ScriptedDialogs.h"
#include "platform/FileReplace.h"
#include "platform/spreadsheet/ExistingWorkbook.h"
#include "platform/spreadsheet/XlsxPackage.h"
#include "platform/spreadsheet/Workbook.h"
#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewExport.h"
#include "reportscreens/SaleReport.h"
#include "reportscreens/StockExport.h"
#include "reportscreens/StockSummary.h"
#include "support/TestDb.h"
#include "support/XlsxTemplate.h"

#include <QProgressDialog>
#include <QTimer>
#include <QtTest>

#include <zlib.h>

#include <cerrno>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QDate kToday(2024, 3, 25); // serial 45376

// The workbook exports: those that fill the user's workbook, the invoice
// view's (which fills its own) and the stock summary's (a new workbook in
// place of the one there).
enum class Export { Stock, CompanyStock, Sale, SaleGrouped, InvoiceView, StockSummary };

void shop(const Database &db)
{
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha Pharma'), (2, 'Pens')");
    const auto stock = [&](const char *code, const char *name, int cmp, double qty, double bonus, double cost) {
        db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Perpr, STP, Stax, Tradeprice, Stock, Bonus) "
                "VALUES (?, ?, ?, 3, ?, 12.5, 1, 11, ?, ?)",
                {code, name, cmp, cost, qty, bonus});
    };
    stock("A1", "Aspirin", 1, 10, 2, 10.25);
    stock("B2", "Balm", 1, 0, 3, 7);
    stock("C3", "Cream", 2, 4, 0, 2000000.5);
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (13, 'Bashir')");
    addInvoice(db, 2, 13, "2024-03-20");
    addLine(db, 2, 1, {"B2", 4, 0, 0, 0, 5, 0, 0, 4, 1000.5, 4}, 2);
}

int run(const Database &db, Export e)
{
    switch (e) {
    case Export::Stock: return StockExport::write(db, StockExport::Kind::Stock, 0, kToday);
    case Export::CompanyStock: return StockExport::write(db, StockExport::Kind::CompanyStock, 1, kToday);
    case Export::Sale:
    case Export::SaleGrouped: {
        SaleReport::Criteria c;
        c.detailed = e == Export::Sale;
        c.companyOn = true;
        c.company = "2      Pens";
        return SaleReport::exportWorkbook(db, c, kToday);
    }
    case Export::InvoiceView: {
        InvoiceView v(db);
        v.open();
        const InvoiceViewExport::Written w = InvoiceViewExport::write(db, v);
        if (!w.lines)
            throw SpreadsheetError(w.error);
        return *w.lines;
    }
    case Export::StockSummary:
        StockSummary::workbook(StockSummary::build(db, {})).save(StockSummary::workbookFile());
        return 1;
    }
    return -1;
}

// The export as its screen runs it (the invoice view's and the stock
// summary's, their messages through the dialogs; the others as their menu
// items run them): what it wrote (-1: nothing) and the message of a
// failure.
std::pair<int, QString> runAsTheScreenDoes(const Database &db, Export e)
{
    ScriptedDialogs dialogs;
    switch (e) {
    case Export::InvoiceView: {
        InvoiceView v(db);
        v.open();
        const std::optional<int> n = InvoiceViewExport::run(db, v);
        return {n.value_or(-1), n ? QString() : dialogs.last().text};
    }
    case Export::StockSummary: {
        const QString written = StockSummary::exportWorkbook(db, {});
        return {written.isEmpty() ? -1 : 1, written.isEmpty() ? dialogs.last().text : QString()};
    }
    default:
        try {
            return {run(db, e), QString()};
        } catch (const SpreadsheetError &error) {
            return {-1, error.text()};
        }
    }
}

QString fileOf(Export e)
{
    switch (e) {
    case Export::Stock: return StockExport::file(StockExport::Kind::Stock);
    case Export::CompanyStock: return StockExport::file(StockExport::Kind::CompanyStock);
    case Export::Sale:
    case Export::SaleGrouped: return Workbook::excelFile("Sale.xls");
    case Export::InvoiceView: return InvoiceViewExport::path();
    case Export::StockSummary: return StockSummary::workbookFile();
    }
    return QString();
}

// An entry of a zip archive: its bytes as the archive holds them (stored,
// or deflated raw), their checksum and size once inflated.
struct ZipEntry {
    QString name;
    QByteArray data;
    quint32 crc = 0;
    quint32 size = 0;
    bool deflated = false;
};

QByteArray zipOf(const QList<ZipEntry> &entries)
{
    QByteArray zip, central;
    auto u16 = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto u32 = [&](QByteArray &b, quint32 v) { u16(b, int(v & 0xFFFF)); u16(b, int(v >> 16)); };
    for (const ZipEntry &e : entries) {
        const QByteArray n = e.name.toUtf8();
        const int method = e.deflated ? 8 : 0;
        const quint32 at = quint32(zip.size());
        u32(zip, 0x04034b50);
        for (int v : {20, 0, method, 0, 0})
            u16(zip, v);
        u32(zip, e.crc);
        u32(zip, quint32(e.data.size()));
        u32(zip, e.size);
        u16(zip, int(n.size()));
        u16(zip, 0);
        zip += n + e.data;
        u32(central, 0x02014b50);
        for (int v : {20, 20, 0, method, 0, 0})
            u16(central, v);
        u32(central, e.crc);
        u32(central, quint32(e.data.size()));
        u32(central, e.size);
        u16(central, int(n.size()));
        for (int v : {0, 0, 0, 0})
            u16(central, v);
        u32(central, 0);
        u32(central, at);
        central += n;
    }
    const quint32 start = quint32(zip.size());
    zip += central;
    u32(zip, 0x06054b50);
    for (int v : {0, 0, int(entries.size()), int(entries.size())})
        u16(zip, v);
    u32(zip, quint32(central.size()));
    u32(zip, start);
    u16(zip, 0);
    return zip;
}

ZipEntry storedEntry(const QString &name, const QByteArray &data)
{
    return {name, data, quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))),
            quint32(data.size()), false};
}

// A zip archive of the parts, stored as they are.
QByteArray storedZip(const QList<QPair<QString, QByteArray>> &parts)
{
    QList<ZipEntry> entries;
    for (const auto &[name, data] : parts)
        entries << storedEntry(name, data);
    return zipOf(entries);
}

// The names of a zip archive's entries, from its central directory.
QStringList zipNames(const QByteArray &zip)
{
    auto u16 = [&](qsizetype at) { return int(uchar(zip.at(at))) | int(uchar(zip.at(at + 1))) << 8; };
    auto u32 = [&](qsizetype at) { return qsizetype(u16(at)) | qsizetype(u16(at + 2)) << 16; };
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    QStringList names;
    if (end < 0)
        return names;
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10); ++i) {
        const int n = u16(at + 28);
        names << QString::fromUtf8(zip.mid(at + 46, n));
        at += 46 + n + u16(at + 30) + u16(at + 32);
    }
    return names;
}

// The workbook with its first sheet's part made larger than a fill takes,
// as a sheet of that size is: the blanks between its rows, deflated as an
// office program deflates them (the archive itself stays small).
QByteArray withOverlargeSheet(const QByteArray &workbook)
{
    const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
    const XlsxPackage p(workbook);
    QList<ZipEntry> entries;
    for (const QString &name : zipNames(workbook)) {
        if (name != sheetPart) {
            entries << storedEntry(name, p.part(name));
            continue;
        }
        const QByteArray sheet = p.part(name);
        const qsizetype cut = sheet.indexOf("<sheetData>") + qsizetype(qstrlen("<sheetData>"));
        const QByteArray head = sheet.left(cut), tail = sheet.mid(cut);
        const QByteArray blanks(1 << 20, ' ');
        const qint64 pieces = XlsxPackage::kMaxPartBytes / blanks.size() + 1;
        ZipEntry e{name, {}, 0, 0, true};
        z_stream z{};
        deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
        char out[1 << 16];
        auto feed = [&](const QByteArray &in, int flush) {
            e.crc = quint32(crc32(e.crc, reinterpret_cast<const Bytef *>(in.constData()), uInt(in.size())));
            e.size += quint32(in.size());
            z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
            z.avail_in = uInt(in.size());
            do {
                z.next_out = reinterpret_cast<Bytef *>(out);
                z.avail_out = sizeof out;
                deflate(&z, flush);
                e.data.append(out, qsizetype(sizeof out - z.avail_out));
            } while (z.avail_out == 0);
        };
        feed(head, Z_NO_FLUSH);
        for (qint64 i = 0; i < pieces; ++i)
            feed(blanks, Z_NO_FLUSH);
        feed(tail, Z_FINISH);
        deflateEnd(&z);
        entries << e;
    }
    return zipOf(entries);
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A formula cell of a sheet as the file holds it.
struct FormulaCell {
    QString text;   // the formula's own text (empty for a cell filled from a master)
    QString shared; // its si when filled from a master or a master itself
    bool master = false;
    bool hasResult = false;
};

QMap<QString, FormulaCell> formulaCells(const QByteArray &sheet)
{
    QMap<QString, FormulaCell> out;
    QXmlStreamReader x(sheet);
    QString ref;
    bool formula = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("c")) {
            ref = x.attributes().value("r").toString();
            formula = false;
        } else if (x.isStartElement() && x.name() == QLatin1String("f")) {
            FormulaCell &f = out[ref];
            formula = true;
            if (x.attributes().value("t") == QLatin1String("shared")) {
                f.shared = x.attributes().value("si").toString();
                f.master = x.attributes().hasAttribute("ref");
            }
            f.text = x.readElementText();
        } else if (x.isStartElement() && x.name() == QLatin1String("v") && formula) {
            out[ref].hasResult = true;
        }
    }
    return out;
}

// The formula each formula cell works out, a cell filled from a master
// given the master's formula as it reads there; "no master" when the
// master is gone.
QMap<QString, QString> workedFormulas(const QMap<QString, FormulaCell> &cells)
{
    QMap<QString, QPair<QString, QString>> masters; // si: ref, formula
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (it->master)
            masters.insert(it->shared, {it.key(), it->text});
    QMap<QString, QString> out;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        if (!it->text.isEmpty() || it->shared.isEmpty()) {
            out.insert(it.key(), it->text);
            continue;
        }
        if (!masters.contains(it->shared)) {
            out.insert(it.key(), "no master");
            continue;
        }
        const auto [masterRef, formula] = masters.value(it->shared);
        const auto [mr, mc] = Workbook::parseCell(masterRef);
        const auto [r, c] = Workbook::parseCell(it.key());
        out.insert(it.key(), ExistingWorkbook::movedFormula(formula, r - mr, c - mc));
    }
    return out;
}

// The user's stock book, its NetAmt (H) filled down from a master in the
// given row to H30 as =E7*C7 is filled, under the rows of an earlier
// export of ten items (7 to 16, its total in H18); below them rows with C
// = 2 and E = the row's number, and J2 summing H20:H30 with an old result
// stored. A note in J13 keeps row 13 when the export empties its list
// columns. The sheet laid out as the writer lays it.
bool makeFilledDownBook(const QString &path, int masterRow, WriterLayout layout)
{
    if (!makeUsersWorkbook(path, EarlierExport()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    XlsxPackage p(f.readAll());
    f.close();
    QByteArray rows;
    auto number = [](const QByteArray &ref, double v) {
        return "<c r=\"" + ref + "\"><v>" + QByteArray::number(v) + "</v></c>";
    };
    auto text = [](const QByteArray &ref, const QByteArray &t) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + t + "</t></is></c>";
    };
    rows += "<row r=\"1\">" + text("K1", "Keep this note") + "</row>";
    rows += "<row r=\"2\"><c r=\"J2\"><f>SUM(H20:H30)</f><v>10385</v></c>" + number("K2", 42) + "</row>";
    for (int r = 7; r <= 30; ++r) {
        const QByteArray n = QByteArray::number(r);
        QByteArray row = "<row r=\"" + n + "\">";
        if (r <= 16)
            row += text("A" + n, "OLD " + QByteArray::number(r - 6));
        if (r == 18)
            row += text("A" + n, "TOTAL:");
        row += number("C" + n, 2) + number("E" + n, r);
        if (r == 18)
            row += "<c r=\"H18\"><f>SUM(H7:H17)</f><v>1</v></c>";
        else if (r == masterRow)
            row += "<c r=\"H" + n + "\"><f t=\"shared\" ref=\"H" + n + ":H30\" si=\"0\">E" + n + "*C" + n
                   + "</f><v>1</v></c>";
        else if (r > masterRow)
            row += "<c r=\"H" + n + "\"><f t=\"shared\" si=\"0\"/><v>1</v></c>";
        else
            row += number("H" + n, 1);
        if (r == 13)
            row += text("J" + n, "checked");
        rows += row + "</row>";
    }
    QByteArray sheet = p.part("xl/worksheets/sheet1.xml");
    const qsizetype from = sheet.indexOf("<sheetData>"), to = sheet.indexOf("</sheetData>");
    if (from < 0 || to < 0)
        return false;
    sheet = sheet.left(from) + "<sheetData>" + rows + sheet.mid(to);
    p.setPart("xl/worksheets/sheet1.xml", laidOut(sheet, layout, true));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = p.bytes();
    return out.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(Export)
Q_DECLARE_METATYPE(cnorda::test::EarlierExport)
Q_DECLARE_METATYPE(cnorda::test::WriterLayout)

class TstWorkbookFill : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_t = std::make_unique<TestDb>(); shop(m_t->db()); }
    void cleanup()
    {
        FileReplace::setFault(nullptr);
        m_t.reset();
    }
    void fillsTheUsersWorkbook_data();
    void fillsTheUsersWorkbook();
    void missingWorkbookIsMade();
    void refusedWorkbookStaysAsItWas_data();
    void refusedWorkbookStaysAsItWas();
    void everyWritersLayoutStaysWhole_data();
    void everyWritersLayoutStaysWhole();
    void aPartThatDoesNotReadBackIsRefused();
    void aLargeWorkbookShowsHowFarItHasCome();
    void theMenuItemShowsABarAndTheBusyPointer();
    void aFormulaMovesWithItsCell_data();
    void aFormulaMovesWithItsCell();
    void everyFormulaKeepsItsMaster_data();
    void everyFormulaKeepsItsMaster();
    void aFailedFillLeavesTheOldWorkbook_data();
    void aFailedFillLeavesTheOldWorkbook();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstWorkbookFill::fillsTheUsersWorkbook_data()
{
    QTest::addColumn<Export>("which");
    QTest::addColumn<EarlierExport>("earlier");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("cells"); // "REF fact" for each cell looked at

    // Items from row 7, the total in row N + 8; the earlier export had 10
    // items (rows 7 to 16) and its total in row 18.
    const EarlierExport stock;
    QTest::newRow("stock") << Export::Stock << stock << 3
                           << QStringList{
                                  "A1 empty", "C1 t STOCK REPORT", "A5 t Date:", "B5 n 45376", "A6 t CODE",
                                  "H6 t NetAmt",
                                  "A7 t A1", "B7 t Aspirin", "C7 n 10.25", "D7 n 12.5", "E7 n 10", "F7 n 2", "G7 n 1",
                                  "H7 n 102.5",
                                  "A8 t B2", "E8 n 0", "H8 n 0",
                                  "A9 t C3", "B9 t Cream", "C9 n 2000000.5", "H9 n 8000002",
                                  "A10 empty", "H10 empty", "A16 empty", "H16 empty", "A17 empty",
                                  "A11 t TOTAL:", "H11 f SUM(h6:h10) = 8000104.5",
                                  "A18 empty", "H18 empty"};
    QTest::newRow("company stock") << Export::CompanyStock << stock << 2
                                   << QStringList{
                                          "C1 t COMAPNY WISE STOCK", "A5 t Company Name : Alpha Pharma", "F5 t Date:",
                                          "G5 n 45376", "A7 t A1", "H7 n 102.5", "A8 t B2", "H8 n 0",
                                          "A9 empty", "B9 empty", "H9 empty", "A16 empty",
                                          "A10 t TOTAL:", "H10 f SUM(h6:h9) = 102.5", "A18 empty", "H18 empty"};
    // Rows from 6, the total in row N + 8 under NetAmt (column I); the
    // earlier export had 10 rows (6 to 15) and its total in I18.
    EarlierExport sale;
    sale.firstRow = 6;
    sale.columns = 9;
    sale.totalColumn = 9;
    sale.labelled = false;
    sale.formatted = "I6";
    QTest::newRow("sale") << Export::Sale << sale << 1
                          << QStringList{"A1 t Sale Report", "A2 t Company :", "B2 t 2      Pens",
                                         "A3 t Reporting Date:", "B3 n 45376", "A5 t Dated", "I5 t NetAmt",
                                         "A6 t 20-Mar-24", "I6 n 1000.5", "A7 empty", "I7 empty", "A15 empty",
                                         "I15 empty", "I9 f SUM(I6:I8) = 1000.5", "I18 empty"};
    // Grouped: seven columns, the total under NetAmt in column G; columns H
    // and I of the heading and of the rows written are emptied, below them
    // only the list's own seven columns.
    QTest::newRow("sale grouped") << Export::SaleGrouped << sale << 1
                                  << QStringList{"A5 t ItemCode", "G5 t NetAmt", "H5 empty", "I5 empty",
                                                 "A6 t B2", "G6 n 1000.5", "H6 empty", "I6 empty", "A7 empty",
                                                 "G7 empty", "H7 n 1001", "A15 empty", "G9 f SUM(G6:G8) = 1000.5",
                                                 "G18 empty", "I18 empty"};
}

void TstWorkbookFill::fillsTheUsersWorkbook()
{
    QFETCH(Export, which);
    QFETCH(EarlierExport, earlier);
    QFETCH(int, count);
    QFETCH(QStringList, cells);
    const QString path = fileOf(which);
    QVERIFY(makeUsersWorkbook(path, earlier));
    QByteArray styles;
    const int formattedStyle = readSheet(path, &styles).value(earlier.formatted).style;
    QVERIFY(formattedStyle > 0);

    QCOMPARE(run(m_t->db(), which), count);

    QCOMPARE(keptFacts(path), expectedKeptFacts());
    const auto read = readSheet(path, &styles);
    QStringList got;
    for (const QString &c : cells) {
        const QString ref = c.section(' ', 0, 0);
        got << ref + ' ' + cellFact(read.value(ref));
    }
    QCOMPARE(got, cells);
    // The cell written into keeps its format; a date gets a date format.
    QCOMPARE(read.value(earlier.formatted).style, formattedStyle);
    const QString dateCell = which == Export::Stock ? "B5" : which == Export::CompanyStock ? "G5" : "B3";
    const int dateFormat = cellFormats(styles).value(read.value(dateCell).style);
    QVERIFY2(dateFormat >= 164 || (dateFormat >= 14 && dateFormat <= 22), qPrintable(QString::number(dateFormat)));
    // Texts went in whole, not as shared strings pointing elsewhere.
    QCOMPARE(read.value("A6").type, QString("inlineStr"));

    // Filling again with nothing changed changes no cell. (Not so for the
    // grouped list over an earlier detailed one: the cell two rows below
    // the list, I9, still holds the earlier export's column I, which the
    // next fill empties as an old total.)
    if (which == Export::SaleGrouped)
        return;
    const auto before = readSheet(path);
    QCOMPARE(run(m_t->db(), which), count);
    const auto after = readSheet(path);
    QCOMPARE(after.keys(), before.keys());
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(cellFact(after.value(it.key())), cellFact(it.value()));
    QCOMPARE(keptFacts(path), expectedKeptFacts());
}

void TstWorkbookFill::missingWorkbookIsMade()
{
    const QString path = fileOf(Export::Stock);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(run(m_t->db(), Export::Stock), 3);
    const auto read = readSheet(path);
    QCOMPARE(sheetNames(path), QStringList{"Sheet1"});
    QCOMPARE(cellFact(read.value("H9")), QString("n 8000002"));
    // The total is stored with its result.
    QCOMPARE(cellFact(read.value("H11")), QString("f SUM(h6:h10) = 8000104.5"));
}

void TstWorkbookFill::refusedWorkbookStaysAsItWas_data()
{
    QTest::addColumn<QString>("damage"); // what is done to the workbook
    QTest::addColumn<QString>("said");   // "damaged", "open elsewhere" or "too large"
    QTest::newRow("not a workbook") << "text" << "damaged";
    QTest::newRow("cut short") << "cut" << "damaged";
    QTest::newRow("a zip without a workbook") << "zip" << "damaged";
    QTest::newRow("open in an office program") << "lock" << "open elsewhere";
    QTest::newRow("open in a spreadsheet program") << "owner" << "open elsewhere";
    QTest::newRow("a sheet larger than a fill takes") << "large" << "too large";
}

void TstWorkbookFill::refusedWorkbookStaysAsItWas()
{
    QFETCH(QString, damage);
    QFETCH(QString, said);
    const QString path = fileOf(Export::Stock);
    QVERIFY(makeUsersWorkbook(path, EarlierExport()));
    QByteArray bytes = bytesOf(path);
    if (damage == "text") {
        bytes = "Item,Stock\nA1,10\n";
    } else if (damage == "cut") {
        bytes.chop(200);
    } else if (damage == "zip") {
        // A zip archive, but of other things.
        const QString other = m_t->home() + "/other.xlsx";
        Workbook wb;
        wb.setText(1, 1, "x");
        wb.save(other);
        bytes = bytesOf(other);
        bytes.replace("xl/workbook.xml", "xl/workbook.xmz");
    } else if (damage == "lock") {
        QFile lock(QFileInfo(path).absolutePath() + "/.~lock.Stock.xlsx#");
        QVERIFY(lock.open(QIODevice::WriteOnly));
    } else if (damage == "owner") {
        QFile lock(QFileInfo(path).absolutePath() + "/~$Stock.xlsx");
        QVERIFY(lock.open(QIODevice::WriteOnly));
    } else if (damage == "large") {
        bytes = withOverlargeSheet(bytes);
        QVERIFY(bytes.size() < 16 << 20);
    }
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    ScriptedDialogs dialogs;
    StockExport::exportStock(m_t->db());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("MS Office"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(dialogs.last().text, said == "open elsewhere" ? ExistingWorkbook::openElsewhereText(path)
                                  : said == "too large"
                                      ? ExistingWorkbook::tooLargeText(path, "xl/worksheets/sheet1.xml")
                                      : ExistingWorkbook::damagedText(path));
    QVERIFY(dialogs.last().text.contains("Stock.xlsx"));
    QCOMPARE(bytesOf(path), bytes);
    // No half-written copy is left beside it.
    const QStringList left = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left.filter("Stock.xlsx").filter(QRegularExpression("^Stock")).size(), 1);
}

void TstWorkbookFill::everyWritersLayoutStaysWhole_data()
{
    QTest::addColumn<WriterLayout>("layout");
    QTest::addColumn<Export>("which");
    const struct {
        const char *name;
        WriterLayout layout;
    } layouts[] = {{"compact", WriterLayout::Compact},
                   {"line breaks", WriterLayout::LineBreaks},
                   {"indented", WriterLayout::Indented},
                   {"namespace prefix", WriterLayout::Prefixed}};
    const struct {
        const char *name;
        Export which;
    } exports[] = {{"stock", Export::Stock}, {"company stock", Export::CompanyStock}, {"sale", Export::Sale}};
    for (const auto &l : layouts)
        for (const auto &e : exports)
            QTest::addRow("%s, %s", l.name, e.name) << l.layout << e.which;
}

void TstWorkbookFill::everyWritersLayoutStaysWhole()
{
    // Each export fills the workbook however its writer laid the parts out:
    // every part reads back whole, the cells hold what was written and what
    // was kept, the formula filled across the heading row keeps working in
    // the cells the export did not write, and the old calculation chain is
    // gone with its relationship and content type.
    QFETCH(WriterLayout, layout);
    QFETCH(Export, which);
    const bool sale = which == Export::Sale;
    EarlierExport earlier;
    if (sale) {
        earlier.firstRow = 6;
        earlier.columns = 9;
        earlier.totalColumn = 9;
        earlier.labelled = false;
        earlier.formatted = "I6";
    }
    const int heading = sale ? 5 : 6;
    const int lastWritten = sale ? 9 : 8; // the heading's last column
    const QString path = fileOf(which);
    QVERIFY(makeUsersWorkbook(path, earlier));
    QVERIFY(relayUsersWorkbook(path, heading, layout));

    QCOMPARE(run(m_t->db(), which), which == Export::Stock ? 3 : which == Export::CompanyStock ? 2 : 1);

    for (const QString &part : workbookXmlParts()) {
        const QByteArray xml = zipEntry(path, part);
        QVERIFY2(!xml.isEmpty(), qPrintable(part));
        QXmlStreamReader r(xml);
        while (!r.atEnd())
            r.readNext();
        QVERIFY2(!r.hasError(), qPrintable(part + ": " + r.errorString()));
    }
    QCOMPARE(keptFacts(path), expectedKeptFacts());
    const auto read = readSheet(path);
    const QStringList facts = which == Export::Stock
                                  ? QStringList{"A6 t CODE", "H6 t NetAmt", "A7 t A1", "H9 n 8000002", "A10 empty",
                                                "H11 f SUM(h6:h10) = 8000104.5", "H18 empty"}
                              : which == Export::CompanyStock
                                  ? QStringList{"A6 t CODE", "A7 t A1", "H8 n 0", "A9 empty", "H10 f SUM(h6:h9) = 102.5"}
                                  : QStringList{"A5 t Dated", "I5 t NetAmt", "I6 n 1000.5", "A7 empty",
                                                "I9 f SUM(I6:I8) = 1000.5", "I18 empty"};
    QStringList got;
    for (const QString &fact : facts) {
        const QString ref = fact.section(' ', 0, 0);
        got << ref + ' ' + cellFact(read.value(ref));
    }
    QCOMPARE(got, facts);
    // The master (column A) was written over: the cells after the heading
    // hold the formula in full, each for its own column.
    QByteArray sheet;
    readSheet(path, nullptr, &sheet);
    QVERIFY2(!sheet.contains("t=\"shared\""), sheet.mid(sheet.indexOf("t=\"shared\"") - 400, 800).constData());
    for (int c = lastWritten + 1; c <= 13; ++c) {
        const QString column = Workbook::columnLetters(c);
        QCOMPARE(read.value(column + QString::number(heading)).formula, column + QString::number(heading + 1) + "+1");
    }
    QVERIFY(zipEntry(path, "xl/calcChain.xml").isEmpty());
    QVERIFY(!zipEntry(path, "xl/_rels/workbook.xml.rels").contains("calcChain"));
    QVERIFY(!zipEntry(path, "[Content_Types].xml").contains("calcChain"));
    QVERIFY(zipEntry(path, "xl/_rels/workbook.xml.rels").contains("styles.xml"));
}

void TstWorkbookFill::aPartThatDoesNotReadBackIsRefused()
{
    // A filled copy whose part does not parse never replaces the workbook:
    // the check names the workbook and the part. The copies are zip
    // archives of stored parts made here. A part of megabytes is read back
    // in pieces: the fault lies past the first of them.
    const QString path = fileOf(Export::Stock);
    const QByteArray book = "<workbook><sheets><sheet name=\"Report\"/></sheets></workbook>";
    const QStringList parts{"xl/workbook.xml", "xl/styles.xml"};
    for (const int pad : {0, 3 << 20}) {
        const QByteArray head = "<styleSheet>" + QByteArray(pad, ' ');
        ExistingWorkbook::checkReadsBack(
            path, storedZip({{"xl/workbook.xml", book}, {"xl/styles.xml", head + "<cellXfs count=\"1\"/></styleSheet>"}}),
            parts);
        const struct {
            QByteArray styles;
            const char *why;
        } broken[] = {{head + "<<cellXfs count=\"1\"/></styleSheet>", "Unexpected '<'."},
                      {head + "<cellXfs count=\"1\"/>", "Premature end of document."}};
        for (const auto &b : broken) {
            try {
                ExistingWorkbook::checkReadsBack(path, storedZip({{"xl/workbook.xml", book}, {"xl/styles.xml", b.styles}}),
                                                 parts);
                QFAIL("a broken part was taken");
            } catch (const SpreadsheetError &e) {
                QCOMPARE(e.text(), ExistingWorkbook::notReadBackText(path, "xl/styles.xml", b.why));
                QVERIFY(e.text().endsWith("It was left as it was."));
            }
        }
    }
}

void TstWorkbookFill::aLargeWorkbookShowsHowFarItHasCome()
{
    // The rows of a long earlier export: the fill reports while it reads
    // and while it writes, never backwards, and ends at its end.
    EarlierExport big;
    big.rows = 5000;
    big.totalRow = big.firstRow + big.rows + 1;
    const QString path = fileOf(Export::Stock);
    QVERIFY(makeUsersWorkbook(path, big));
    QList<qint64> seen;
    bool overOneThousand = false;
    const int n = StockExport::write(m_t->db(), StockExport::Kind::Stock, 0, kToday, [&](qint64 done, qint64 total) {
        seen << done;
        overOneThousand = overOneThousand || total != 1000;
    });
    QCOMPARE(n, 3);
    QVERIFY(!overOneThousand);
    QVERIFY2(std::is_sorted(seen.cbegin(), seen.cend()), qPrintable(QString::number(seen.size())));
    QCOMPARE(seen.last(), 1000);
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](qint64 d) { return d > 0 && d < 500; })); // reading
    QVERIFY(std::any_of(seen.cbegin(), seen.cend(), [](qint64 d) { return d > 500 && d < 1000; })); // writing
    const auto read = readSheet(path);
    QCOMPARE(cellFact(read.value("H11")), QString("f SUM(h6:h10) = 8000104.5"));
    QCOMPARE(cellFact(read.value("A5000")), QString("empty"));
}

void TstWorkbookFill::theMenuItemShowsABarAndTheBusyPointer()
{
    // While the stock export fills a long workbook, the busy pointer and a
    // bar are shown (the bar repaints during the fill); both are gone when
    // the count is said.
    EarlierExport big;
    big.rows = 3000;
    big.totalRow = big.firstRow + big.rows + 1;
    QVERIFY(makeUsersWorkbook(fileOf(Export::Stock), big));
    ScriptedDialogs dialogs;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *bar = qobject_cast<QProgressDialog *>(w); bar && bar->objectName() == "PGB" && bar->isVisible())
                seen << "bar " + bar->windowTitle();
        if (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor)
            seen << "busy pointer";
    });
    StockExport::exportStock(m_t->db());
    QCOMPARE(seen, (QStringList{"bar MS Office", "busy pointer"}));
    QCOMPARE(dialogs.last().text, QString("Copied 3 values."));
    QVERIFY(!QApplication::overrideCursor());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<QProgressDialog *>(w) && w->isVisible()));
}

void TstWorkbookFill::aFormulaMovesWithItsCell_data()
{
    // A master's formula as each cell filled from it reads it.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("moved");
    QTest::newRow("down") << "B7*C7" << 3 << 0 << "B10*C10";
    QTest::newRow("across") << "A7+1" << 0 << 8 << "I7+1";
    QTest::newRow("fixed parts stay") << "$B$7*B$7+$B7" << 2 << 1 << "$B$7*C$7+$B9";
    QTest::newRow("a range") << "SUM(B7:H7)/COUNT(B$1:B7)" << 1 << 0 << "SUM(B8:H8)/COUNT(B$1:B8)";
    QTest::newRow("whole rows and columns") << "SUM(7:7)+SUM(B:C)" << 2 << 1 << "SUM(9:9)+SUM(C:D)";
    QTest::newRow("a function name is no cell") << "LOG10(B7)+ATAN2(B7,1)" << 1 << 0 << "LOG10(B8)+ATAN2(B8,1)";
    QTest::newRow("quoted text stays") << "\"B7 \"\"A1\"\"\"&B7" << 1 << 0 << "\"B7 \"\"A1\"\"\"&B8";
    QTest::newRow("sheet names stay") << "'Jan 1'!B7+Feb1!B7+Jan1!$A$1" << 1 << 0 << "'Jan 1'!B8+Feb1!B8+Jan1!$A$1";
    QTest::newRow("structured references stay") << "SUM(Table1[B7])+B7" << 1 << 0 << "SUM(Table1[B7])+B8";
    QTest::newRow("off the sheet") << "A1048576+B7" << 1 << 0 << "#REF!+B8";
    QTest::newRow("three letters") << "XFC7" << 0 << 1 << "XFD7";
}

void TstWorkbookFill::aFormulaMovesWithItsCell()
{
    QFETCH(QString, formula);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, moved);
    QCOMPARE(ExistingWorkbook::movedFormula(formula, rows, columns), moved);
}

void TstWorkbookFill::everyFormulaKeepsItsMaster_data()
{
    // Where the master of the filled-down NetAmt lies against what the
    // export does to its row, for each writer's layout of the sheet.
    QTest::addColumn<Export>("which");
    QTest::addColumn<int>("masterRow");
    QTest::addColumn<WriterLayout>("layout");
    const struct {
        const char *name;
        int row;
    } masters[] = {{"written over", 7}, {"on a row the fill drops", 12}, {"emptied on a kept row", 13},
                   {"on a kept row", 17}};
    const struct {
        const char *name;
        WriterLayout layout;
    } layouts[] = {{"compact", WriterLayout::Compact},
                   {"line breaks", WriterLayout::LineBreaks},
                   {"indented", WriterLayout::Indented},
                   {"namespace prefix", WriterLayout::Prefixed}};
    for (const Export e : {Export::Stock, Export::CompanyStock})
        for (const auto &m : masters)
            for (const auto &l : layouts)
                QTest::addRow("%s, master %s, %s", e == Export::Stock ? "stock" : "company stock", m.name, l.name)
                    << e << m.row << l.layout;
}

void TstWorkbookFill::everyFormulaKeepsItsMaster()
{
    // Every formula the user had works on: a cell filled from a master the
    // fill empties or drops gets the formula in full at its own place,
    // none points at a master that is gone, and the user's formulas worked
    // out from the filled file give today's figures. No formula keeps a
    // stored result a reader could show instead (the new total the export
    // writes carries its own, worked out now); a number keeps its value.
    QFETCH(Export, which);
    QFETCH(int, masterRow);
    QFETCH(WriterLayout, layout);
    const QString path = fileOf(which);
    QVERIFY(makeFilledDownBook(path, masterRow, layout));

    QVERIFY(run(m_t->db(), which) > 0);

    QByteArray sheet;
    const auto cells = readSheet(path, nullptr, &sheet);
    const QMap<QString, FormulaCell> formulas = formulaCells(sheet);
    const QMap<QString, QString> worked = workedFormulas(formulas);
    QVERIFY2(!worked.values().contains("no master"), sheet.constData());
    const QString total = which == Export::Stock ? "H11" : "H10";
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        QVERIFY2(it->hasResult == (it.key() == total), qPrintable(it.key()));
    // Each row below the list keeps its NetAmt formula, worked out from
    // its own C and E.
    auto valueOf = [&](const QString &ref) { return cells.value(ref).value.toDouble(); };
    QStringList got, want;
    double sum = 0;
    for (int r = masterRow < 17 ? 17 : masterRow; r <= 30; ++r) {
        if (r == 18 || r == 19) // the earlier total, and the cell the fill empties as one
            continue;
        const QString n = QString::number(r);
        want << "H" + n + " E" + n + "*C" + n + " = " + QString::number(2 * r);
        got << "H" + n + " " + worked.value("H" + n) + " = " + QString::number(valueOf("E" + n) * valueOf("C" + n));
        if (r >= 20)
            sum += valueOf("E" + n) * valueOf("C" + n);
    }
    QCOMPARE(got, want);
    // J2 sums H20:H30: today's figure when worked out, none stored.
    QCOMPARE(worked.value("J2"), QString("SUM(H20:H30)"));
    QCOMPARE(sum, masterRow <= 20 ? 550.0 : 0.0);
    QCOMPARE(cells.value("J2").value, QString());
    QCOMPARE(cellFact(cells.value("K2")), QString("n 42"));
    QVERIFY(zipEntry(path, "xl/workbook.xml").contains("fullCalcOnLoad=\"1\""));
}

void TstWorkbookFill::aFailedFillLeavesTheOldWorkbook_data()
{
    // Each workbook writer, and what the disk does while it writes: it is
    // full (or the user's quota spent) while the sheet is written beside
    // the workbook or while the filled workbook is, or the program is
    // killed then (seen as what lies on the disk at that moment). The
    // stock summary writes a new workbook: it has no sheet of its own.
    QTest::addColumn<Export>("which");
    QTest::addColumn<QString>("stage"); // "sheet" or "workbook"
    QTest::addColumn<int>("error");     // 0: killed
    const struct {
        const char *name;
        Export which;
    } writers[] = {{"stock", Export::Stock},
                   {"company stock", Export::CompanyStock},
                   {"sale", Export::Sale},
                   {"sale grouped", Export::SaleGrouped},
                   {"invoice view", Export::InvoiceView},
                   {"stock summary", Export::StockSummary}};
    for (const auto &w : writers)
        for (const char *stage : {"sheet", "workbook"}) {
            if (w.which == Export::StockSummary && QLatin1String(stage) == QLatin1String("sheet"))
                continue;
            QTest::addRow("%s, full disk, %s", w.name, stage) << w.which << QString(stage) << ENOSPC;
            QTest::addRow("%s, quota spent, %s", w.name, stage) << w.which << QString(stage) << EDQUOT;
            QTest::addRow("%s, killed, %s", w.name, stage) << w.which << QString(stage) << 0;
        }
}

void TstWorkbookFill::aFailedFillLeavesTheOldWorkbook()
{
    QFETCH(Export, which);
    QFETCH(QString, stage);
    QFETCH(int, error);
    const QString path = fileOf(which);
    QVERIFY(makeUsersWorkbook(path, EarlierExport()));
    const QByteArray old = bytesOf(path);
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // The temporary folder is shared with other programs: only this
    // program's files there count.
    const QString tempFolder = QDir::tempPath();
    const QStringList ours{QCoreApplication::applicationName() + "*", "*.part"};
    const QStringList tempBefore = QDir(tempFolder).entryList(ours, QDir::Files | QDir::Hidden);
    QStringList seen;
    bool met = false;
    FileReplace::setFault([&](const QString &target, qint64, qint64) {
        const bool sheetStage = target.endsWith(".sheet");
        if (sheetStage != (stage == "sheet") || met)
            return 0;
        met = true;
        seen << (bytesOf(path) == old ? "old workbook" : "changed workbook")
             << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(',');
        return error;
    });
    const auto [n, refused] = runAsTheScreenDoes(m_t->db(), which);
    FileReplace::setFault(nullptr);
    QCOMPARE(seen, (QStringList{"old workbook", before.join(',')}));
    if (error == 0) {
        QVERIFY(n > 0);
        QVERIFY(bytesOf(path) != old);
        if (which == Export::StockSummary)
            QCOMPARE(cellFact(readSheet(path).value("A1")), QString("t S.NO"));
        else
            QCOMPARE(keptFacts(path), expectedKeptFacts());
    } else {
        QCOMPARE(n, -1);
        QCOMPARE(refused, ExistingWorkbook::notSavedText(path, "the disk is full"));
        QCOMPARE(bytesOf(path), old);
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(QDir(tempFolder).entryList(ours, QDir::Files | QDir::Hidden), tempBefore);
}

CNORDA_TEST_MAIN(TstWorkbookFill)
#include "tst_workbookfill.moc"
