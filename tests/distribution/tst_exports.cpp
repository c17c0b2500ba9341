// The principal export files byte for byte from one fixture, their
// refusals, the area re-stamping and the "00" fill, and the exports screen's
// own steps.

#include "DistFixture.h"
#include "ExportFixture.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Session.h"
#include "core/WriteTransaction.h"
#include "distribution/DistScratch.h"
#include "distribution/DistributionScreens.h"
#include "distribution/DsrExport.h"
#include "distribution/ExportSelection.h"
#include "distribution/ExportLists.h"
#include "distribution/ExportsControls.h"
#include "distribution/ExportWriter.h"
#include "distribution/ExportsScreen.h"
#include "distribution/PrincipalExports.h"
#include "platform/Clock.h"
#include "platform/FileReplace.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "reports/ReportBinding.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <cerrno>

using namespace cnorda;
using namespace cnorda::test;
namespace E = cnorda::ExportsControls;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QString home()
{
    return Paths::programFolder();
}

} // namespace

class TstExports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void encoding_data();
    void encoding();
    void goldenFiles_data();
    void goldenFiles();
    void recordWidths();
    void hostileNames_data();
    void hostileNames();
    void recordsStayWhole_data();
    void recordsStayWhole();
    void lineBreakInALineRefusesTheFile_data();
    void lineBreakInALineRefusesTheFile();
    void refusals_data();
    void refusals();
    void unwritableFolderIsAFileError();
    void aFailedWriteLeavesTheOldFile_data();
    void aFailedWriteLeavesTheOldFile();
    void restampingFollowsTheCustomer();
    void oldDataWritesNothing();
    void dsrCustomersFillMissingLicenceAndPhone();
    void screenDefaultsClearAndCode();
    void screenEscapeAndOpenFolder();
    void generalLists();
    void dsrReadsTheirPeriodOnly_data();
    void dsrReadsTheirPeriodOnly();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    QStringList m_opened;
};

void TstExports::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    exportShop(m_t->db());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_opened.clear();
    PrincipalExports::setFolderOpener([this](const QString &p) { m_opened << p; });
}

void TstExports::cleanup()
{
    FileReplace::setFault(nullptr);
    PrincipalExports::setFolderOpener(nullptr);
    Session::setOldData(false);
    m_dialogs.reset();
    m_t.reset();
    Clock::reset();
}

void TstExports::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "A b-1" << QByteArray("A b-1");
    QTest::newRow("latin") << QString::fromUtf8("Café Ñ") << QByteArray("Caf\xE9 \xD1");
    QTest::newRow("0x80 row") << QString::fromUtf8("€‘’…Š") << QByteArray("\x80\x91\x92\x85\x8A");
    QTest::newRow("lacking") << QString::fromUtf8("Ωx漢") << QByteArray("?x?");
    QTest::newRow("emoji one byte") << QString::fromUtf8("Ali 😀 Khan") << QByteArray("Ali ? Khan");
    QTest::newRow("combining accent composed") << QString::fromUtf8("Cafe\u0301") << QByteArray("Caf\xE9");
    QTest::newRow("lone surrogates") << (QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b") + QChar(0xDE00))
                                     << QByteArray("a?b?");
    QTest::newRow("combining without a composed form") << QString::fromUtf8("q\u0301") << QByteArray("q?");
}

void TstExports::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ExportWriter::encode(text), bytes);
}

void TstExports::goldenFiles_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("115") << QStringLiteral("115");
    QTest::newRow("1234") << QStringLiteral("1234");
}

void TstExports::goldenFiles()
{
    // Every button once on one file, the customer files without a company
    // first (the fixed-width DSR customers write "00" into the file).
    QFETCH(QString, code);
    struct Export {
        const char *button, *file, *message;
    };
    const QString ok = QStringLiteral(" file generated and populated successfully.");
    const QString to = QStringLiteral(" file generated and populated successfully to {home}/Data/DSR{c}/");
    const QString on = QStringLiteral(" file generated and populated successfully on {home}/Data/SAS/.");
    const QList<std::pair<Export, QString>> exports = {
        {{E::ownCustomers, "Data/DSR{c}/DSRCust.txt", "DSRCust.txt"}, to + "DSRCust.txt"},
        {{E::dsrCustomers, "Data/DSR/DSRCust.txt", "DSRCust.txt"}, ok},
        {{E::dsrProducts, "Data/DSR/DSRProd.txt", "DSRProd.txt"}, ok},
        {{E::dsrTransactions, "Data/DSR/DSRTran.txt", "DSRTran.txt"}, ok},
        {{E::dsrStock, "Data/DSR/DSRStock.txt", "DSRStock.txt"}, ok},
        {{E::ownProducts, "Data/DSR{c}/DSRProd.txt", "DSRProd.txt"}, to + "DSRProd.txt"},
        {{E::ownTransactions, "Data/DSR{c}/DSRTran.txt", "DSRTran.txt"}, ok},
        {{E::ownStock, "Data/DSR{c}/DSRStock.txt", "DSRStock.txt"}, to + "DSRStock.txt"},
        {{E::ownBatches, "Data/DSR{c}/DSRBatch.txt", "DSRBatch.txt"}, to + "DSRBatch.txt"},
        {{E::sasInvoices, "Data/SAS/53INV.txt", "INV.txt"}, ok},
        {{E::sasCustomers, "Data/SAS/53CUST.txt", "CUST.txt"}, ok},
        {{E::sasProdFile, "Data/SAS/Prod.txt", "Prod.txt"}, on},
        {{E::sasInvFile, "Data/SAS/Inv.txt", "Inv.txt"}, on},
        {{E::sasCustFile, "Data/SAS/Cust.txt", "Cust.txt"}, on},
        {{E::jmCustomers, "Data/SASJM/{c}CUST.txt", "{c}CUST.txt"}, ok},
        {{E::jmInvoices, "Data/SASJM/{c}INV.txt", "{c}INV.txt"}, ok},
        {{E::jmStock, "Data/SASJM/{c}STOCK.txt", "{c}STOCK.txt"}, ok},
        {{E::freshInvoices, "Data/SAS{c}/{c}INV.txt", "/Data/SAS{c}/{c}INV.txt"}, ok},
        {{E::freshCustomers, "Data/SAS{c}/{c}CUST.txt", "/Data/SAS{c}/{c}CUST.txt"}, ok},
    };
    PrincipalExports::restampAreas(m_t->db());
    for (const auto &[e, tail] : exports) {
        const QString button = QString::fromLatin1(e.button);
        const QString file = QString::fromLatin1(e.file).replace(QStringLiteral("{c}"), code);
        QString message = QString::fromLatin1(e.message) + tail;
        message.replace(QStringLiteral("{c}"), code).replace(QStringLiteral("{home}"), home());
        m_opened.clear();
        QCOMPARE(PrincipalExports::run(m_t->db(), button, exportSelection(code)), PrincipalExports::Outcome::Written);
        QCOMPARE(m_dialogs->last().title, QStringLiteral("File Completed"));
        QCOMPARE(m_dialogs->last().text, message);
        const QString golden = QStringLiteral("exports/") + code + QLatin1Char('/') + QString(file).replace('/', '_');
        QVERIFY2(sameAsGolden(readAll(home() + QLatin1Char('/') + file), "distribution", golden), qPrintable(file));
        // SAS-Fresh opens its folder afterwards; nothing else does.
        const bool fresh = button == QLatin1String(E::freshInvoices) || button == QLatin1String(E::freshCustomers);
        QCOMPARE(m_opened, fresh ? QStringList{home() + QStringLiteral("/Data/SAS") + code} : QStringList{});
    }
    // Each file was written beside its place and renamed into it: nothing
    // half-made stays beside them.
    QStringList left;
    for (QDirIterator it(home() + QStringLiteral("/Data"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next();
    QCOMPARE(left.filter(QStringLiteral(".part")), QStringList());
}

void TstExports::recordWidths()
{
    // The widths the principals' readers count on, apart from the golden files.
    const ExportSelection sel = exportSelection();
    for (const char *b : {E::sasInvoices, E::sasCustomers, E::jmStock, E::freshInvoices})
        QCOMPARE(PrincipalExports::run(m_t->db(), QString::fromLatin1(b), sel), PrincipalExports::Outcome::Written);
    // The lines without their CR LF; a line without CR LF stays whole.
    auto lines = [](const QString &file) -> QList<QByteArray> {
        QList<QByteArray> l = readAll(home() + QStringLiteral("/Data/") + file).split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        else
            l.append("<no CR LF at the end>");
        for (QByteArray &x : l)
            if (x.endsWith('\r'))
                x.chop(1);
        return l;
    };
    const QList<QByteArray> inv = lines(QStringLiteral("SAS/53INV.txt"));
    QCOMPARE(inv.size(), 1 + 3 + 2); // header, three sale lines, two returned (the return invoice first)
    QCOMPARE(inv[0].size(), 205);
    for (int i = 1; i < inv.size(); ++i)
        QCOMPARE(inv[i].size(), 200);
    QVERIFY(inv[3].endsWith("S"));
    QCOMPARE(inv[4].mid(7, 3), QByteArray("-1 "));
    QVERIFY(inv[4].endsWith("R"));
    QVERIFY(inv[5].endsWith("R"));
    QVERIFY(inv[1].startsWith("115    1            01/03/2024 10         01 1                P2        Brufen Ibuprofen"));
    const QList<QByteArray> cust = lines(QStringLiteral("SAS/53CUST.txt"));
    QCOMPARE(cust[0].size(), 144);
    for (int i = 1; i < cust.size(); ++i)
        QCOMPARE(cust[i].size(), 191);
    QCOMPARE(lines(QStringLiteral("SASJM/115STOCK.txt"))[0].size(), 169);
    QCOMPARE(lines(QStringLiteral("SAS115/115INV.txt"))[1].left(9), QByteArray("115     1"));
}

void TstExports::hostileNames_data()
{
    // A hostile text and the text of the code page that must come out the
    // same, byte for byte and column for column.
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<QString>("plain");
    QTest::newRow("emoji") << QString::fromUtf8("Ali 😀 Khan") << QStringLiteral("Ali ? Khan");
    QTest::newRow("combining accent") << QString::fromUtf8("Cafe\u0301 Ne\u0301ro")
                                      << QString::fromUtf8("Café Néro");
    QTest::newRow("CJK") << QString::fromUtf8("東京 Store 漢字") << QStringLiteral("?? Store ??");
    // The database stores a lone surrogate together with the unit after it
    // as one character (here the blank): one "?" in the file.
    QTest::newRow("lone surrogate") << (QStringLiteral("Bad") + QChar(0xDC00) + QStringLiteral(" Name"))
                                    << QStringLiteral("Bad?Name");
    QTest::newRow("200 composed characters") << QString::fromUtf8("e\u0301").repeated(200)
                                             << QString::fromUtf8("é").repeated(200);
    QTest::newRow("200 emoji") << QString::fromUtf8("😀").repeated(200) << QStringLiteral("?").repeated(200);
}

void TstExports::hostileNames()
{
    // Every fixed-width export with the text put in front of every free
    // text it carries (names, addresses, phone, licence, areas, item names,
    // batches): each record keeps its width in bytes and every field its
    // column, exactly as the code page's own text gives them.
    QFETCH(QString, hostile);
    QFETCH(QString, plain);
    const struct {
        const char *button, *file;
        int width; // bytes of a record without CR LF; 0: the last field runs on
        int fixedTo; // the bytes that stand at fixed columns
    } exports[] = {
        {E::dsrCustomers, "DSR/DSRCust.txt", 274, 274},
        {E::dsrProducts, "DSR/DSRProd.txt", 126, 126},
        {E::dsrTransactions, "DSR/DSRTran.txt", 167, 167},
        {E::dsrStock, "DSR/DSRStock.txt", 62, 62},
        {E::sasInvoices, "SAS/53INV.txt", 200, 200},
        {E::sasCustomers, "SAS/53CUST.txt", 191, 191},
        {E::jmCustomers, "SASJM/115CUST.txt", 190, 190},
        {E::jmInvoices, "SASJM/115INV.txt", 199, 199},
        {E::jmStock, "SASJM/115STOCK.txt", 0, 160},
        {E::freshInvoices, "SAS115/115INV.txt", 201, 201},
        {E::freshCustomers, "SAS115/115CUST.txt", 192, 192},
    };
    const Database &db = m_t->db();
    db.exec("UPDATE Stock SET Batch = COALESCE(Batch, '')");
    db.exec("UPDATE Invoice SET Batch = COALESCE(Batch, '')");
    db.exec("UPDATE Customer SET PhNo = COALESCE(PhNo, ''), LIC = COALESCE(LIC, '')");
    // The free texts as they are now; each run puts its prefix in front.
    const Rows customers = db.rows("SELECT AccNo, Name, Address, PhNo, LIC FROM Customer");
    const Rows areas = db.rows("SELECT SNO, Area FROM Terr");
    const Rows items = db.rows("SELECT Itemcode, ItemName, Batch FROM Stock");
    const Rows lines = db.rows("SELECT InvNo, Nbr, ItemName, Batch FROM Invoice");
    auto withPrefix = [&](const QString &prefix) {
        for (const Row &r : customers)
            db.exec("UPDATE Customer SET Name = ?, Address = ?, PhNo = ?, LIC = ? WHERE AccNo = ?",
                    {prefix + r[1].toString(), prefix + r[2].toString(), prefix + r[3].toString(),
                     prefix + r[4].toString(), r[0]});
        for (const Row &r : areas)
            db.exec("UPDATE Terr SET Area = ? WHERE SNO = ?", {prefix + r[1].toString(), r[0]});
        for (const Row &r : items)
            db.exec("UPDATE Stock SET ItemName = ?, Batch = ? WHERE Itemcode = ?",
                    {prefix + r[1].toString(), prefix + r[2].toString(), r[0]});
        for (const Row &r : lines)
            db.exec("UPDATE Invoice SET ItemName = ?, Batch = ? WHERE InvNo = ? AND Nbr = ?",
                    {prefix + r[2].toString(), prefix + r[3].toString(), r[0], r[1]});
        QHash<QString, QByteArray> files;
        for (const auto &e : exports) {
            if (PrincipalExports::run(db, QString::fromLatin1(e.button), exportSelection())
                != PrincipalExports::Outcome::Written)
                return QHash<QString, QByteArray>{{QStringLiteral("refused"), m_dialogs->last().text.toUtf8()}};
            files.insert(QString::fromLatin1(e.file), readAll(home() + QStringLiteral("/Data/") + e.file));
        }
        return files;
    };
    const QHash<QString, QByteArray> got = withPrefix(hostile + QLatin1Char(' '));
    const QHash<QString, QByteArray> want = withPrefix(plain + QLatin1Char(' '));
    QCOMPARE(got.value("refused"), QByteArray());
    QCOMPARE(want.value("refused"), QByteArray());
    for (const auto &e : exports) {
        const QString file = QString::fromLatin1(e.file);
        const QList<QByteArray> records = got.value(file).split('\n');
        QVERIFY2(records.size() > 2, qPrintable(file));
        // Header first, records after it, every line ending in CR LF.
        QCOMPARE(records.last(), QByteArray());
        for (int i = 1; i < records.size() - 1; ++i) {
            const QByteArray &r = records.at(i);
            QVERIFY2(r.endsWith('\r'), qPrintable(file));
            if (e.width > 0)
                QCOMPARE(r.size() - 1, e.width);
            else
                QVERIFY2(r.size() - 1 > e.fixedTo, qPrintable(file));
        }
        QCOMPARE(got.value(file), want.value(file));
    }
    // Two fields seen at their columns: 53CUST's name (column 19, 51 bytes)
    // and address (column 70), DSRCust's name cut to 38 at column 17.
    const QByteArray name = ExportWriter::encode(plain + QStringLiteral(" Khan Traders and General Order Suppliers Ltd."));
    auto customer10 = [&](const char *file, const QByteArray &start) {
        for (const QByteArray &l : got.value(QString::fromLatin1(file)).split('\n'))
            if (l.startsWith(start))
                return l;
        return QByteArray("<no customer 10>");
    };
    const QByteArray sas = customer10("SAS/53CUST.txt", "115    10 ");
    QCOMPARE(sas.mid(18, 51), name.left(51).leftJustified(51, ' '));
    QCOMPARE(sas.mid(69, 51), ExportWriter::encode(plain + QStringLiteral(" Mall Road")).left(51).leftJustified(51, ' '));
    QCOMPARE(sas.mid(120, 3), QByteArray("01 "));
    const QByteArray dsr = customer10("DSR/DSRCust.txt", "10 ");
    QCOMPARE(dsr.mid(16, 40), name.left(38).leftJustified(40, ' '));
    QCOMPARE(dsr.mid(56, 3), QByteArray("#S#"));
}

void TstExports::recordsStayWhole_data()
{
    // A text put into every free-text field: line breaks as an older
    // database's memo fields hold them, other control characters, and the
    // files' own delimiters and marks.
    QTest::addColumn<QString>("text");
    QTest::newRow("CR") << QStringLiteral("a\rb");
    QTest::newRow("LF") << QStringLiteral("a\nb");
    QTest::newRow("CR LF") << QStringLiteral("Ward 4\r\nLahore");
    QTest::newRow("TAB") << QStringLiteral("\ta\tb");
    QTest::newRow("escape, bell, DEL, unit separator") << QStringLiteral("\x1b\x07\x7f\x1f");
    QTest::newRow("SAS delimiter") << QStringLiteral("$a$");
    QTest::newRow("DSR marks") << QStringLiteral("#S##$#");
    QTest::newRow("half a mark at the end") << QStringLiteral("x#$");
    QTest::newRow("half a mark at the start") << QStringLiteral("$#x");
}

void TstExports::recordsStayWhole()
{
    // Every export with the text in front of every free text it carries:
    // each record stays one line of its width, every delimited record
    // splits into its fields, and the file is the one the same text with
    // each control character and each of the file's own delimiter
    // characters written as a space gives, byte for byte.
    QFETCH(QString, text);
    const struct {
        const char *button, *file;
        const char *split; // what a reader splits a record on ("" for none)
        int fields;        // the parts a record splits into
        int width;         // bytes of a record without CR LF; 0: not fixed
        bool heading;      // a heading line before the records
        const char *reserved; // the characters the file keeps for itself
    } exports[] = {
        {E::dsrCustomers, "DSR/DSRCust.txt", "#S#", 10, 274, true, "#"},
        {E::dsrProducts, "DSR/DSRProd.txt", "#S#", 6, 126, true, "#"},
        {E::dsrTransactions, "DSR/DSRTran.txt", "#S#", 10, 167, true, "#"},
        {E::dsrStock, "DSR/DSRStock.txt", "#S#", 4, 62, true, "#"},
        {E::ownCustomers, "DSR115/DSRCust.txt", "#$#", 10, 0, false, "#"},
        {E::ownProducts, "DSR115/DSRProd.txt", "#$#", 6, 0, false, "#"},
        {E::ownTransactions, "DSR115/DSRTran.txt", "#$#", 11, 0, false, "#"},
        {E::ownStock, "DSR115/DSRStock.txt", "#$#", 9, 0, false, "#"},
        {E::ownBatches, "DSR115/DSRBatch.txt", "#$#", 8, 0, false, "#"},
        {E::sasInvoices, "SAS/53INV.txt", "", 1, 200, true, ""},
        {E::sasCustomers, "SAS/53CUST.txt", "", 1, 191, true, ""},
        {E::sasProdFile, "SAS/Prod.txt", "$", 2, 0, false, "$"},
        {E::sasInvFile, "SAS/Inv.txt", "$", 13, 0, false, "$"},
        {E::sasCustFile, "SAS/Cust.txt", "$", 4, 0, false, "$"},
        {E::jmCustomers, "SASJM/115CUST.txt", "", 1, 190, true, ""},
        {E::jmInvoices, "SASJM/115INV.txt", "", 1, 199, true, ""},
        {E::jmStock, "SASJM/115STOCK.txt", "", 1, 0, true, ""},
        {E::freshInvoices, "SAS115/115INV.txt", "", 1, 201, true, ""},
        {E::freshCustomers, "SAS115/115CUST.txt", "", 1, 192, true, ""},
    };
    const Database &db = m_t->db();
    db.exec("UPDATE Stock SET Batch = COALESCE(Batch, '')");
    db.exec("UPDATE Invoice SET Batch = COALESCE(Batch, '')");
    db.exec("UPDATE Customer SET PhNo = COALESCE(PhNo, '00'), LIC = COALESCE(LIC, '00')");
    PrincipalExports::restampAreas(db);
    const Rows customers = db.rows("SELECT AccNo, Name, Address, PhNo, LIC FROM Customer");
    const Rows areas = db.rows("SELECT SNO, Area FROM Terr");
    const Rows items = db.rows("SELECT Itemcode, ItemName, Batch FROM Stock");
    const Rows lines = db.rows("SELECT InvNo, Nbr, ItemName, Batch FROM Invoice");
    const Rows heads = db.rows("SELECT InvNo, Name, Address FROM InvPar");
    const Rows cards = db.rows("SELECT CRD, Sno, Batch FROM StCard");
    // The files of every export with the prefix in front of every free text.
    auto withPrefix = [&](const QString &prefix) {
        auto p = [&](const QVariant &v) { return prefix + v.toString(); };
        WriteTransaction t(db);
        for (const Row &r : customers)
            db.exec("UPDATE Customer SET Name = ?, Address = ?, PhNo = ?, LIC = ? WHERE AccNo = ?",
                    {p(r[1]), p(r[2]), p(r[3]), p(r[4]), r[0]});
        for (const Row &r : areas)
            db.exec("UPDATE Terr SET Area = ? WHERE SNO = ?", {p(r[1]), r[0]});
        for (const Row &r : items)
            db.exec("UPDATE Stock SET ItemName = ?, Batch = ? WHERE Itemcode = ?", {p(r[1]), p(r[2]), r[0]});
        for (const Row &r : lines)
            db.exec("UPDATE Invoice SET ItemName = ?, Batch = ? WHERE InvNo = ? AND Nbr = ?",
                    {p(r[2]), p(r[3]), r[0], r[1]});
        for (const Row &r : heads)
            db.exec("UPDATE InvPar SET Name = ?, Address = ? WHERE InvNo = ?", {p(r[1]), p(r[2]), r[0]});
        for (const Row &r : cards)
            db.exec("UPDATE StCard SET Batch = ? WHERE CRD = ? AND Sno = ?", {p(r[2]), r[0], r[1]});
        t.commit();
        QHash<QString, QByteArray> files;
        for (const auto &e : exports) {
            if (PrincipalExports::run(db, QString::fromLatin1(e.button), exportSelection())
                != PrincipalExports::Outcome::Written)
                files.insert(QString::fromLatin1(e.file), "refused: " + m_dialogs->last().text.toUtf8());
            else
                files.insert(QString::fromLatin1(e.file), readAll(home() + QStringLiteral("/Data/") + e.file));
        }
        return files;
    };
    // The text as each kind of file must hold it, worked out here on its own.
    auto spaced = [&](const char *reserved) {
        QString t = text;
        for (QChar &c : t)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || QByteArray(reserved).contains(char(c.unicode())))
                c = QLatin1Char(' ');
        return t + QLatin1Char(' ');
    };
    const QHash<QString, QByteArray> got = withPrefix(text + QLatin1Char(' '));
    QHash<QByteArray, QHash<QString, QByteArray>> want;
    for (const char *reserved : {"", "#", "$"})
        want.insert(QByteArray(reserved), withPrefix(spaced(reserved)));
    for (const auto &e : exports) {
        const QString file = QString::fromLatin1(e.file);
        const QByteArray bytes = got.value(file);
        QVERIFY2(bytes.endsWith("\r\n"), qPrintable(file));
        const QList<QByteArray> records = bytes.chopped(2).split('\n');
        QVERIFY2(records.size() > (e.heading ? 2 : 1), qPrintable(file));
        for (qsizetype i = e.heading ? 1 : 0; i < records.size(); ++i) {
            const QByteArray r = records.at(i);
            const QString where = file + QStringLiteral(" record ") + QString::number(i) + QStringLiteral(": ")
                                  + QString::fromLatin1(r);
            // One line: CR only before its LF, and no other control byte.
            QVERIFY2(r.endsWith('\r') || i == records.size() - 1, qPrintable(where));
            const QByteArray body = r.endsWith('\r') ? r.chopped(1) : r;
            for (const char c : body)
                QVERIFY2(uchar(c) >= 0x20 && uchar(c) != 0x7F, qPrintable(where));
            if (e.width > 0)
                QCOMPARE(body.size(), e.width);
            if (*e.split)
                QCOMPARE(QString::fromLatin1(body).split(QLatin1String(e.split)).size(), e.fields);
        }
        QCOMPARE(bytes, want.value(QByteArray(e.reserved)).value(file));
    }
}

void TstExports::lineBreakInALineRefusesTheFile_data()
{
    // A line given to the writer as it is (the field texts are cleaned
    // before they get there): one that holds a line end of its own.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::newRow("whole") << QStringLiteral("a b") << false;
    QTest::newRow("CR") << QStringLiteral("a\rb") << true;
    QTest::newRow("LF") << QStringLiteral("a\nb") << true;
    QTest::newRow("CR LF") << QStringLiteral("Ward 4\r\nLahore") << true;
    QTest::newRow("CR at the end") << QStringLiteral("ab\r") << true;
    QTest::newRow("LF beside other characters") << QString::fromUtf8("Caf\u00e9\n\u20ac") << true;
}

void TstExports::lineBreakInALineRefusesTheFile()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    ExportWriter w(path);
    w.line(QStringLiteral("first"));
    w.line(text);
    w.line(QStringLiteral("last"));
    QString error;
    try {
        w.finish();
    } catch (const ExportWriter::FileError &e) {
        error = e.text();
    }
    if (refused) {
        QCOMPARE(error, "The file " + QDir::toNativeSeparators(path)
                            + " cannot be written: the written copy did not read back whole, so the file was not "
                              "replaced.");
        QCOMPARE(readAll(path), QByteArray("old\r\n"));
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(readAll(path), "first\r\n" + ExportWriter::encode(text) + "\r\nlast\r\n");
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"lines.txt"});
}

void TstExports::refusals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("groupFrom");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("file");
    using O = PrincipalExports::Outcome;
    const QString company = QStringLiteral("1      Alpha Pharma");
    QTest::newRow("stock, blank company") << E::jmStock << " " << "115" << "A" << int(O::NoCompany) << "Company ??"
                                          << "Select a company please." << "Data/SASJM/115STOCK.txt";
    QTest::newRow("dsr stock, blank company") << E::ownStock << " " << "115" << "A" << int(O::NoCompany)
                                              << "Company ??" << "Select a company please."
                                              << "Data/DSR115/DSRStock.txt";
    QTest::newRow("sas invoice, blank company") << E::sasInvoices << " " << "115" << "A" << int(O::NoCompany)
                                                << "Company ??" << "Select a company please."
                                                << "Data/SAS/53INV.txt";
    QTest::newRow("no dsr rows") << E::dsrStock << company << "115" << "C" << int(O::NoRows) << "No Record"
                                 << "No record found. Can not Create report." << "Data/DSR/DSRStock.txt";
    QTest::newRow("no delimited rows") << E::ownProducts << company << "115" << "C" << int(O::NoRows) << "No Record"
                                       << "No record found. Can not Create report." << "Data/DSR115/DSRProd.txt";
    QTest::newRow("code leaves Data") << E::ownCustomers << company << "../x" << "A" << int(O::BadCode) << "DSR Code"
                                      << "The DSR Code must be 1 to 8 letters or digits." << "";
    QTest::newRow("code too long") << E::freshInvoices << company << "123456789" << "A" << int(O::BadCode) << "DSR Code"
                                   << "The DSR Code must be 1 to 8 letters or digits." << "";
    QTest::newRow("empty code") << E::jmCustomers << company << "  " << "A" << int(O::BadCode) << "DSR Code"
                                << "The DSR Code must be 1 to 8 letters or digits." << "";
    QTest::newRow("item code too wide") << E::dsrTransactions << company << "115" << "A" << int(O::Failed) << "Field Too Wide"
                                        << "Row 3: the PRODCODE \"ABCDEFGHIJK\" is wider than its field "
                                           "(10 characters)."
                                        << "Data/DSR/DSRTran.txt";
}

void TstExports::refusals()
{
    QFETCH(QString, button);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(QString, groupFrom);
    QFETCH(int, outcome);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, file);
    const Database &db = m_t->db();
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Grop, Tradeprice, Stock) "
            "VALUES ('ABCDEFGHIJK', 'Long Code', 1, 'A', 1, 1)");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, TradePrice, Net, Cmp) "
            "VALUES (2, 2, 'ABCDEFGHIJK', 'Long Code', 1, 1, 1, 1)");
    // An earlier file and this connection's GRP rows: a refusal leaves the
    // one empty and the other untouched.
    if (!file.isEmpty()) {
        QDir().mkpath(QFileInfo(home() + QLatin1Char('/') + file).absolutePath());
        QFile old(home() + QLatin1Char('/') + file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
    }
    DistScratch::empty(db, QStringLiteral("GRP"));
    db.exec("INSERT INTO temp.GRP (Itemcode) VALUES ('KEEP')");
    ExportSelection sel = exportSelection(code);
    sel.companyEntry = entry;
    sel.groupFrom = groupFrom;
    const QStringList before = QDir(home() + QStringLiteral("/Data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QCOMPARE(int(PrincipalExports::run(db, button, sel)), outcome);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last().title, title);
    QCOMPARE(m_dialogs->last().text, text);
    QCOMPARE(m_dialogs->last().icon, Dialogs::Icon::Critical);
    if (file.isEmpty())
        QCOMPARE(QDir(home() + QStringLiteral("/Data")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    else
        QCOMPARE(readAll(home() + QLatin1Char('/') + file), QByteArray());
    if (outcome == int(PrincipalExports::Outcome::NoCompany))
        QCOMPARE(db.rows("SELECT Itemcode FROM temp.GRP"), Rows{{QStringLiteral("KEEP")}});
}

void TstExports::unwritableFolderIsAFileError()
{
    // A file where the folder should be: the folder cannot be made.
    QDir().mkpath(home() + QStringLiteral("/Data"));
    QFile blocker(home() + QStringLiteral("/Data/SASJM"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(PrincipalExports::run(m_t->db(), QLatin1String(E::jmCustomers), exportSelection()),
             PrincipalExports::Outcome::Failed);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last().title, QStringLiteral("File Error"));
    QVERIFY2(m_dialogs->last().text.contains(home() + QStringLiteral("/Data/SASJM")), qPrintable(m_dialogs->last().text));
}

void TstExports::aFailedWriteLeavesTheOldFile_data()
{
    // What the disk does while each export writes its new file over the
    // one an earlier run left: it is full, the user's quota is spent, the
    // share is lost, or the program is killed then (seen as what lies on
    // the disk at that moment).
    QTest::addColumn<int>("error"); // 0: the program is killed while it writes
    QTest::addColumn<QString>("reason");
    QTest::newRow("full disk") << ENOSPC << "the disk is full.";
    QTest::newRow("quota spent") << EDQUOT << "the disk is full.";
    QTest::newRow("lost share") << EIO << "Input/output error.";
    QTest::newRow("killed") << 0 << "";
}

void TstExports::aFailedWriteLeavesTheOldFile()
{
    QFETCH(int, error);
    QFETCH(QString, reason);
    const struct {
        const char *button, *file;
    } exports[] = {
        {E::ownCustomers, "DSR115/DSRCust.txt"}, {E::dsrCustomers, "DSR/DSRCust.txt"},
        {E::dsrProducts, "DSR/DSRProd.txt"},     {E::dsrTransactions, "DSR/DSRTran.txt"},
        {E::dsrStock, "DSR/DSRStock.txt"},       {E::ownProducts, "DSR115/DSRProd.txt"},
        {E::ownTransactions, "DSR115/DSRTran.txt"}, {E::ownStock, "DSR115/DSRStock.txt"},
        {E::ownBatches, "DSR115/DSRBatch.txt"}, {E::sasInvoices, "SAS/53INV.txt"},
        {E::sasCustomers, "SAS/53CUST.txt"},     {E::sasProdFile, "SAS/Prod.txt"},
        {E::sasInvFile, "SAS/Inv.txt"},          {E::sasCustFile, "SAS/Cust.txt"},
        {E::jmCustomers, "SASJM/115CUST.txt"},   {E::jmInvoices, "SASJM/115INV.txt"},
        {E::jmStock, "SASJM/115STOCK.txt"},      {E::freshInvoices, "SAS115/115INV.txt"},
        {E::freshCustomers, "SAS115/115CUST.txt"},
    };
    const QByteArray old = QByteArray("an earlier export, kept\r\n").repeated(200);
    for (const auto &e : exports) {
        const QString path = home() + QStringLiteral("/Data/") + QString::fromLatin1(e.file);
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        }
        const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        // What lies in the folder while the new file is written.
        QStringList seen;
        FileReplace::setFault([&](const QString &target, qint64, qint64) {
            seen << (readAll(target) == old ? QStringLiteral("old file") : QStringLiteral("changed file"))
                 << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(','));
            return error;
        });
        const auto outcome = PrincipalExports::run(m_t->db(), QString::fromLatin1(e.button), exportSelection());
        FileReplace::setFault(nullptr);
        QVERIFY2(!seen.isEmpty(), e.file);
        for (int i = 0; i < seen.size(); i += 2) {
            QCOMPARE(seen.at(i), QStringLiteral("old file"));
            QCOMPARE(seen.at(i + 1), before.join(QLatin1Char(',')));
        }
        if (error == 0) {
            // The run went on to its end: the new file whole in its place.
            QCOMPARE(outcome, PrincipalExports::Outcome::Written);
            QVERIFY2(readAll(path) != old && readAll(path).endsWith("\r\n"), e.file);
        } else {
            QCOMPARE(outcome, PrincipalExports::Outcome::Failed);
            QCOMPARE(m_dialogs->last().title, QStringLiteral("File Error"));
            QCOMPARE(m_dialogs->last().text,
                     QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), reason));
            QCOMPARE(readAll(path), old);
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    }
}

void TstExports::restampingFollowsTheCustomer()
{
    const Database &db = m_t->db();
    QCOMPARE(PrincipalExports::restampAreas(db), 1);
    QCOMPARE(db.rows("SELECT InvNo, Terr FROM InvPar ORDER BY InvNo"),
             (Rows{{-1, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}}));
    // Moved again: every earlier invoice of the customer follows; a header
    // without a customer keeps its area.
    db.exec("UPDATE Customer SET Terr = 1 WHERE AccNo = 11");
    db.exec("UPDATE Customer SET Terr = 2 WHERE AccNo = 10");
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Terr, Dat) VALUES (9, 99, 7, '2024-03-02')");
    QCOMPARE(PrincipalExports::restampAreas(db), 5);
    QCOMPARE(db.rows("SELECT InvNo, Terr FROM InvPar ORDER BY InvNo"),
             (Rows{{-1, 2}, {1, 2}, {2, 1}, {3, 3}, {4, 2}, {5, 2}, {9, 7}}));
    QCOMPARE(PrincipalExports::restampAreas(db), 0);
}

void TstExports::oldDataWritesNothing()
{
    const Database &db = m_t->db();
    const QString storedBefore = Info::text(db, InfoCells::DistributorCode);
    Session::setOldData(true);
    {
        ExportsScreen screen(db);
        auto *code = screen.findChild<QLineEdit *>(ExportsControls::code);
        code->setText(QStringLiteral("777"));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(code, &out);
    }
    QCOMPARE(db.scalar("SELECT Terr FROM InvPar WHERE InvNo = 2").toInt(), 1);
    QCOMPARE(Info::text(db, InfoCells::DistributorCode), storedBefore);
    QCOMPARE(PrincipalExports::run(db, QLatin1String(E::dsrCustomers), exportSelection()),
             PrincipalExports::Outcome::Written);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Customer WHERE LIC IS NULL").toInt(), 2);
}

void TstExports::dsrCustomersFillMissingLicenceAndPhone()
{
    const Database &db = m_t->db();
    QCOMPARE(PrincipalExports::run(db, QLatin1String(E::dsrCustomers), exportSelection()),
             PrincipalExports::Outcome::Written);
    QCOMPARE(db.rows("SELECT AccNo, LIC, PhNo FROM Customer ORDER BY AccNo"),
             (Rows{{1, "00", "00"}, {2, "00", ""}, {3, "00", ""}, {10, "L-77", "042-555"}, {11, "00", "00"}, {12, "2", "1"}}));
    // The per-principal folders lie beside Data/DSR and Data/SAS.
    QCOMPARE(PrincipalExports::principalDsrFolder(QStringLiteral("115")), home() + QStringLiteral("/Data/DSR115"));
    QCOMPARE(PrincipalExports::run(db, QLatin1String(E::freshCustomers), exportSelection()),
             PrincipalExports::Outcome::Written);
    QVERIFY(QFileInfo(home() + QStringLiteral("/Data/SAS115/115CUST.txt")).isFile());
}

void TstExports::screenDefaultsClearAndCode()
{
    const Database &db = m_t->db();
    ExportsScreen screen(db);
    QCOMPARE(screen.windowTitle(), QStringLiteral("Company Reports"));
    auto *company = screen.findChild<QComboBox *>(ExportsControls::company);
    auto *code = screen.findChild<QLineEdit *>(ExportsControls::code);
    QCOMPARE(company->count(), 4); // the new file's company 0 too
    QCOMPARE(company->itemText(0), QStringLiteral(" "));
    QCOMPARE(company->itemText(3), QStringLiteral("2      Beta Foods"));
    QCOMPARE(code->text(), QStringLiteral("115"));
    for (const char *f : {"DSR", "SAS", "SAS2"})
        QVERIFY(QFileInfo(home() + QStringLiteral("/Data/") + QLatin1String(f)).isDir());
    ExportSelection s = screen.selection();
    QCOMPARE(s.from, QDate(2024, 3, 1));
    QCOMPARE(s.to, QDate(2024, 3, 20));
    QCOMPARE(s.groupFrom + s.groupTo, QStringLiteral("AZ"));
    QCOMPARE(db.scalar("SELECT Terr FROM InvPar WHERE InvNo = 2").toInt(), 2); // re-stamped on opening

    company->setCurrentIndex(3);
    screen.findChild<QComboBox *>(ExportsControls::groupFrom)->setCurrentIndex(3);
    screen.findChild<QDateEdit *>(ExportsControls::from)->setDate(QDate(2023, 1, 1));
    code->setText(QStringLiteral("  42 "));
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(code, &out);
    QCOMPARE(Info::text(db, InfoCells::DistributorCode), QStringLiteral("42"));
    screen.press(QLatin1String(ExportsControls::clear));
    s = screen.selection();
    QCOMPARE(s.companyEntry, QStringLiteral(" "));
    QCOMPARE(s.groupFrom + s.groupTo, QStringLiteral("AZ"));
    QCOMPARE(s.from, QDate(2024, 3, 1));
    QCOMPARE(s.codeText, QStringLiteral("  42 "));
    // A new opening shows the stored code.
    ExportsScreen again(db);
    QCOMPARE(again.selection().codeText, QStringLiteral("42"));
}

void TstExports::screenEscapeAndOpenFolder()
{
    ExportsScreen screen(m_t->db());
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.findChild<QLineEdit *>(ExportsControls::code)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(m_dialogs->last().text, QStringLiteral("Select a company please."));
    QCOMPARE(readAll(home() + QStringLiteral("/Data/DSR/DSRProd.txt")), QByteArray());
    // "Open Folder" opens the distributor's folder only when it is there.
    screen.press(QLatin1String(ExportsControls::openFolder));
    QCOMPARE(m_opened, QStringList{});
    QDir().mkpath(home() + QStringLiteral("/Data/DSR115"));
    screen.press(QLatin1String(ExportsControls::openFolder));
    QCOMPARE(m_opened, QStringList{home() + QStringLiteral("/Data/DSR115")});
}

void TstExports::generalLists()
{
    const Database &db = m_t->db();
    ExportSelection sel = exportSelection();
    sel.groupFrom = QStringLiteral("B");
    QCOMPARE(db.rows(ExportLists::products(sel).sql, ExportLists::products(sel).values),
             (Rows{{"P2", "Brufen Ibuprofen", 20.5, 1, "Alpha Pharma"}}));
    QCOMPARE(ExportLists::productCaption(sel), QStringLiteral("Comp : 1      Alpha Pharma  From Group : B  To : Z"));
    QCOMPARE(ExportLists::saleCaption(exportSelection()),
             QStringLiteral("From  : 01-Mar-2024  To : 20-Mar-2024  Comp : 1      Alpha Pharma  From Group : A  To : Z"));
    // Sale invoices only, by invoice then item; the layout takes the eight columns.
    ReportLayout sale = ExportLists::rptSaleDist();
    const ExportLists::Query q = ExportLists::saleLines(exportSelection());
    const ReportData data = ReportBinding::bindRows(sale, db, q.sql, q.values);
    QCOMPARE(data.rows.rows.size(), 4);
    QCOMPARE(db.rows(q.sql, q.values).first(), (Row{1, "2024-03-01", 10, "P1", "B1", 10.0, 5.0, 1.0}));
    // The customer list: above account 3, in an existing area, with phone and type.
    const ExportLists::Query c = ExportLists::customers();
    QCOMPARE(db.rows(c.sql).size(), 2);
    QCOMPARE(db.rows(c.sql).first().last(), QVariant("w"));
}

void TstExports::dsrReadsTheirPeriodOnly_data()
{
    QTest::addColumn<int>("file");
    QTest::addColumn<QString>("statement"); // the read whose plan is checked
    QTest::addColumn<QString>("plannedOn");
    QTest::addColumn<QStringList>("never");
    // The purchase lines of a day come from the date index, not from a walk
    // of every purchase line of the file.
    QTest::newRow("batches") << 0 << "FROM StCard c" << "USING INDEX ix_StCard_Dat (Dat>? AND Dat<?)"
                             << QStringList{"SCAN c"};
    // The invoices of a day come from the date index, and the item master
    // is not read whole to test the few lines' groups (a filter of every
    // item, which the planner builds once it guesses the period's lines
    // from the size of the file).
    QTest::newRow("transactions") << 1 << "FROM InvPar p JOIN Invoice i"
                                  << "USING INDEX ix_InvPar_Dat (Dat>? AND Dat<?)"
                                  << QStringList{"SCAN s", "SCAN p", "BLOOM FILTER"};
}

void TstExports::dsrReadsTheirPeriodOnly()
{
    QFETCH(int, file);
    QFETCH(QString, statement);
    QFETCH(QString, plannedOn);
    QFETCH(QStringList, never);
    // The statistics of a five-year file.
    const Database &db = m_t->db();
    db.exec("ANALYZE");
    const char *const stats[][3] = {{"StCard", "ix_StCard_CRD", "200000 10 1"},
                                    {"StCard", "ix_StCard_NetStock", "200000 20 2 2"},
                                    {"StCard", "ix_StCard_Dat", "200000 110 3"},
                                    {"InvPar", "ix_InvPar_InvNo_Dat", "200000 1 1"},
                                    {"InvPar", "ix_InvPar_Dat", "200000 110"},
                                    {"InvPar", "ix_InvPar_AccNo", "200000 100"},
                                    {"InvPar", "ux_InvPar_InvNo", "200000 1"},
                                    {"Invoice", "ix_Invoice_NetStock", "1000000 100 1 1 1 1 1"},
                                    {"Invoice", "ix_Invoice_InvNo", "1000000 5 1"},
                                    {"Stock", "ix_Stock_Cmp_Item", "10000 200 1"},
                                    {"Stock", "ix_Stock_Cmp", "10000 200"},
                                    {"Stock", "ix_Stock_ItemName", "10000 1"},
                                    {"Stock", "ux_Stock_Itemcode", "10000 1"}};
    db.exec("DELETE FROM sqlite_stat1 WHERE tbl IN ('StCard', 'InvPar', 'Invoice', 'Stock')");
    for (const auto &st : stats)
        db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {st[0], st[1], st[2]});
    db.exec("ANALYZE sqlite_schema");
    ExportSelection sel;
    sel.from = QDate(2024, 3, 5);
    sel.to = QDate(2024, 3, 5);
    sel.companyEntry = QStringLiteral("7      Company 7");
    sel.codeText = QStringLiteral("115");
    StatementTrace trace(db);
    ExportWriter w(QDir(home()).filePath("dsr.txt"));
    if (file == 0)
        DsrExport::batches(db, sel, w);
    else
        DsrExport::fixedTransactions(db, sel, w);
    w.finish();
    int read = 0;
    for (const auto &seen : trace.seen()) {
        if (!seen.sql.contains(statement))
            continue;
        ++read;
        const QString all = planOf(db, seen.sql).join(" | ");
        QVERIFY2(all.contains(plannedOn), qPrintable(all));
        for (const QString &n : never)
            QVERIFY2(!all.contains(n), qPrintable(all));
    }
    QCOMPARE(read, 1);
}

CNORDA_TEST_MAIN(TstExports)
#include "tst_exports.moc"
