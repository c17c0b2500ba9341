/*
 * Checks what a newly made data file contains and how it behaves: its tables, saved queries,
 * starting rows, settings, foreign keys and the lists of tables a run empties. Slots that read a
 * database build a TestDb of their own, add rows by plain SQL and read the outcome back through
 * the same connection. The small add functions write the stock movements from which the view
 * QNetStock works out its figures. The expected values are written out here, so a change of the
 * schema has to be repeated in this test on purpose.
 */
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Schema.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// The data slots add one row per table, view, setting or scenario, so a failure names the very
// object concerned and the other rows still run.
class TstSchema : public QObject
{
    Q_OBJECT
private slots:
    void newFileHasEveryTable_data();
    void newFileHasEveryTable();
    void newFileHasEverySavedQuery_data();
    void newFileHasEverySavedQuery();
    void newFileHasStartingRows();
    void newFileHasEverySettingsRow();
    void tablesEmptiedByEachRun_data();
    void tablesEmptiedByEachRun();
    void emptyingKeepsTheOtherTables();
    void settingsDefaults_data();
    void settingsDefaults();
    void purchaseLineNeedsItsHeader();
    void supplierWithCardsCannotBeDeleted();
    void existingFileIsOpenedAsItIs();
    void netStock_data();
    void netStock();
    void netStockListsItemsWithoutMovement();
    void netStockUsesCoveringIndexes();
    void cashTransactionsIncludeExpenses();
};

void TstSchema::newFileHasEveryTable_data()
{
    QTest::addColumn<QString>("table");
    const char *tables[] = {
        "info", "Company", "Terr", "Saleman", "Customer", "Topay", "Stock", "InvPar", "Invoice",
        "Return", "SaleTrack", "AccDet", "PartyDet", "CashinHand", "YearRep", "PurchM", "PRetM",
        "StCard", "StockReturn", "Expiry", "Batch", "DefaultPrinter", "LastInv", "PerOrder",
        "TempAcc", "TempSupp", "TempCash", "Bank", "BStat", "Expenses", "ExpHead", "PrintInv3",
        "Printinv", "RemPrint", "ChngStock", "PartyNet", "CashPaid", "Summary", "GRP", "ArSale",
        "TempArSale", "SaleSummary", "YearSale", "General1", "Closing", "printinv2", "Lastinv2",
        "Lastinv3", "Chngstock2", "Chngstock3", "Rec", "NWLog"};
    for (const char *t : tables)
        QTest::newRow(t) << QString::fromLatin1(t);
}

// The letters' case is ignored in the search, as SQLite itself ignores it in table names. A view
// of the same name does not count.
void TstSchema::newFileHasEveryTable()
{
    QFETCH(QString, table);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    QVERIFY2(t.db().scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                           {table}).isValid(),
             qPrintable(table));
}

// The columns listed are those a view must at least offer. Extra ones are allowed, except for
// QCashTran, whose whole list and order are compared.
void TstSchema::newFileHasEverySavedQuery_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("columns");
    QTest::newRow("QNetStock") << "QNetStock" << "Itemcode,NQTy,NBon";
    QTest::newRow("QPurch") << "QPurch" << "Itemcode,Stock,Bonus";
    QTest::newRow("QPRet") << "QPRet" << "Itemcode,Stock,Bonus";
    QTest::newRow("QSaleInv") << "QSaleInv"
                              << "InvNo,Dat,Itemcode,ItemName,Qty,Bonus,Ret,BonRet,TradePrice,Disc,Net,Profit,Batch";
    QTest::newRow("QPurchM") << "QPurchM" << "CRD,SID,AccNo,Name,Dat";
    QTest::newRow("QPRetM") << "QPRetM" << "CRD,SID,AccNo,Name,Dat";
    QTest::newRow("QPurchDet") << "QPurchDet"
                               << "CRD,NBR,Dat,Name,Sno,Itemcode,ItemName,Stock,Bonus,TP,Per,Disc,Total";
    QTest::newRow("QCashTran") << "QCashTran" << "LOC,Typ,Code,DAT,RefNo,Details0,AmtIn,AmtOut";
    QTest::newRow("QBNetStock") << "QBNetStock" << "Itemcode,Batch,N,OT";
    QTest::newRow("AreawiseSale") << "AreawiseSale"
                                  << "Itemcode,Itemname,Cmp,Terr,Area,STP,Sal,Ret,Tot,NetTot";
    QTest::newRow("Cash") << "Cash" << "InvNo,Amount";
}

void TstSchema::newFileHasEverySavedQuery()
{
    QFETCH(QString, view);
    QFETCH(QString, columns);
    TestDb t;
    QVERIFY(t.db().scalar("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ?", {view}).isValid());
    // The search in this list minds upper and lower case, unlike the search for tables above, so a
    // view column has to be spelled just as listed.
    const QStringList have = t.db().columns(view);
    for (const QString &c : columns.split(','))
        QVERIFY2(have.contains(c), qPrintable(view + "." + c));
    // QCashTran is copied by position into the cash book's work table.
    if (view == "QCashTran")
        QCOMPARE(have, columns.split(','));
}

// The rows with key 0, named General, are more than decoration: PurchM and PRetM refer to Topay,
// and several tests here write their headers with SID 0.
void TstSchema::newFileHasStartingRows()
{
    TestDb t;
    auto &db = t.db();
    // The inner query sorts first, because group_concat joins the rows in whatever order it
    // receives them.
    QCOMPARE(db.scalar("SELECT group_concat(AccNo) FROM (SELECT AccNo FROM Customer ORDER BY AccNo)").toString(),
             QString("1,2,3"));
    QCOMPARE(db.scalar("SELECT count(*) FROM Customer WHERE BALANCE = 0 AND CellNo = '000'").toInt(), 3);
    QCOMPARE(db.scalar("SELECT Name FROM Company WHERE Sno = 0").toString(), QString("General"));
    QCOMPARE(db.scalar("SELECT Area FROM Terr WHERE SNO = 0").toString(), QString("General"));
    QCOMPARE(db.scalar("SELECT Name || '/' || Address FROM Saleman WHERE SID = 0").toString(),
             QString("General/Local"));
    // The amount joins as 0.0 and not 0, which shows that the column holds a real number.
    QCOMPARE(db.scalar("SELECT Name || '/' || Address || '/' || AMT FROM Topay WHERE AccNo = 0").toString(),
             QString("General/Local/0.0"));
    // The salesman columns stand in their order: an insert without names relies on it.
    QCOMPARE(db.columns("Saleman"), QStringList({"SID", "Name", "Address"}));
    QCOMPARE(db.columns("DefaultPrinter"), QStringList({"SNO", "PrinterName", "Def"}));
}

// These numbers must be present in info. One that is left out, such as 33, is not checked in
// either direction. The loop asks for one row at a time so that the message can name the missing
// number.
void TstSchema::newFileHasEverySettingsRow()
{
    TestDb t;
    QList<int> expected;
    for (int n = 1; n <= 32; ++n)
        expected << n;
    expected << 35 << 37 << 38 << 39 << 41 << 43 << 44 << 45 << 47 << 49 << 50 << 51 << 52
             << 56 << 57 << 58 << 59;
    for (int n = 61; n <= 73; ++n)
        expected << n;
    expected << 75 << 77 << 79 << 81 << 82 << 83 << 84 << 85 << 86 << 87;
    for (int n : expected)
        QVERIFY2(t.db().scalar("SELECT 1 FROM info WHERE nbr = ?", {n}).isValid(),
                 qPrintable(QString("info row %1").arg(n)));
}

// The tables the data deletion and the import empty come from the marks in
// the schema; a table marked or unmarked there shows here as a deliberate
// change.
void TstSchema::tablesEmptiedByEachRun_data()
{
    QTest::addColumn<QString>("run");
    QTest::addColumn<QStringList>("tables");
    // The tables listed here all stand in the import's list too. The import also empties lasting
    // data such as Stock, AccDet, PartyDet and Expenses. Topay and Customer are in neither list.
    QTest::newRow("deletion of sales and purchases")
        << "deletion"
        << QStringList{"InvPar",  "Invoice",  "Return",   "CashinHand", "YearRep", "PurchM",
                       "PRetM",   "StCard",   "StockReturn", "Expiry",  "Batch",   "LastInv",
                       "Printinv", "RemPrint", "ChngStock", "GRP",      "Closing", "NWLog"};
    QTest::newRow("import")
        << "import"
        << QStringList{"Stock",   "InvPar",   "Invoice",  "Return",   "SaleTrack", "AccDet",
                       "PartyDet", "CashinHand", "YearRep", "PurchM",  "PRetM",    "StCard",
                       "StockReturn", "Expiry", "Batch",   "LastInv",  "Bank",     "BStat",
                       "ExpHead", "Expenses", "Printinv", "RemPrint", "ChngStock", "PartyNet",
                       "CashPaid", "GRP",      "YearSale", "Closing", "NWLog"};
    QTest::newRow("no such run") << "closing" << QStringList{};
}

// The lists are compared with their order, so moving a table in the schema shows here as well. An
// unknown run gives an empty list and no error.
void TstSchema::tablesEmptiedByEachRun()
{
    QFETCH(QString, run);
    QFETCH(QStringList, tables);
    QCOMPARE(Schema::tablesEmptiedBy(run), tables);
}

// Both runs follow each other on one file: the deletion must leave Stock and AccDet alone, and the
// import must then empty them.
void TstSchema::emptyingKeepsTheOtherTables()
{
    TestDb t;
    const Database &db = t.db();
    db.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('1', 'Panadol')");
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (5, 'Supplier')");
    db.exec("INSERT INTO PurchM (CRD, SID) VALUES (1, 5)");
    // This line refers to the header above by foreign key, so emptying has to clear both tables
    // without being stopped by that reference.
    db.exec("INSERT INTO StCard (CRD, Itemcode) VALUES (1, '1')");
    db.exec("INSERT INTO AccDet (AccNo, Debit) VALUES (4, 10)");
    // A table name cannot be bound, so it is put into the text. The names come only from the calls
    // below.
    const auto count = [&db](const char *table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
    };
    Schema::emptyTables(db, "deletion");
    QCOMPARE(count("PurchM"), 0);
    QCOMPARE(count("StCard"), 0);
    QCOMPARE(count("Stock"), 1);
    QCOMPARE(count("AccDet"), 1);
    Schema::emptyTables(db, "import");
    QCOMPARE(count("Stock"), 0);
    QCOMPARE(count("AccDet"), 0);
    // The two rows are the starting supplier 0 and the supplier 5 added above.
    QCOMPARE(count("Topay"), 2);
}

// One row of info can hold several unrelated settings in its value columns, so row and column
// together name a setting. Row 3, for example, has the port in Vallu2 and a tax rate in Vallu4.
void TstSchema::settingsDefaults_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("schema version") << 13 << "Vallu2" << QVariant(QString::number(Schema::kCurrentVersion));
    QTest::newRow("advance tax off") << 1 << "Vallu4" << QVariant("0");
    QTest::newRow("filer rate") << 2 << "Vallu4" << QVariant("0.5");
    QTest::newRow("non-filer rate") << 3 << "Vallu4" << QVariant("1");
    QTest::newRow("port LPT1") << 3 << "Vallu2" << QVariant("1");
    QTest::newRow("SMS blocked") << 14 << "Vallu4" << QVariant("0");
    QTest::newRow("average costing") << 14 << "Vallu2" << QVariant("1");
    QTest::newRow("laser printer") << 52 << "Vallu2" << QVariant("1");
    QTest::newRow("grid colour") << 18 << "Vallu0" << QVariant("12640511");
    QTest::newRow("admin password not set") << 57 << "Vallu0" << QVariant("");
    // An invalid value in this table means that the cell must be NULL.
    QTest::newRow("backup folder not set") << 81 << "Vallu0" << QVariant();
    QTest::newRow("no login frame") << 4 << "Vallu0" << QVariant("0");
}

void TstSchema::settingsDefaults()
{
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    TestDb t;
    // The column is one of a fixed set named by this test, never user text.
    const QVariant got = t.db().scalar(QString("SELECT %1 FROM info WHERE nbr = ?").arg(column), {row});
    // Values are compared as text, so it makes no difference whether a cell holds 1 as a number or
    // as a string.
    if (!value.isValid())
        QVERIFY(got.isNull());
    else
        QCOMPARE(got.toString(), value.toString());
}

// Lines refer to their header by CRD, and headers to their supplier by SID. tryExec returns false
// when a statement is refused, where exec would end the test with an exception.
void TstSchema::purchaseLineNeedsItsHeader()
{
    TestDb t;
    QVERIFY(!t.db().tryExec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock) VALUES (7, 1, 'A1', 5)"));
    // Supplier 0 is a starting row, so the header meets its own foreign key. After it the very
    // same insert of the line goes through, which leaves the header as the only difference.
    t.db().exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (7, '2026-01-02', 0)");
    QVERIFY(t.db().tryExec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock) VALUES (7, 1, 'A1', 5)"));
    QVERIFY(!t.db().tryExec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock) VALUES (9, 1, 'A1', 1)"));
    // A header must name an existing supplier.
    QVERIFY(!t.db().tryExec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (8, '2026-01-02', 55)"));
    QVERIFY(!t.db().tryExec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (8, '2026-01-02', 55)"));
}

// The reference from PurchM blocks the deletion. It must neither remove the card along with the
// supplier nor leave the card pointing at nothing.
void TstSchema::supplierWithCardsCannotBeDeleted()
{
    TestDb t;
    t.db().exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (4, 'Supplier', 0)");
    t.db().exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-01-02', 4)");
    QVERIFY(!t.db().tryExec("DELETE FROM Topay WHERE AccNo = 4"));
    QCOMPARE(t.db().scalar("SELECT count(*) FROM Topay WHERE AccNo = 4").toInt(), 1);
}

// Opening a file that already has its tables must not write the starting rows again. Company then
// has General and Beta, which makes 2, and Customer still has its first 3.
void TstSchema::existingFileIsOpenedAsItIs()
{
    TestDb t;
    t.db().exec("UPDATE info SET Vallu0 = 'ACME TRADERS' WHERE nbr = 1");
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (3, 'Beta')");
    // The path is fetched while the first connection is open; that connection is then closed
    // before a second object opens the same file.
    const QString file = t.file();
    t.db().close();

    Database again;
    QString err;
    QVERIFY2(DataFile::open(again, file, &err), qPrintable(err));
    QCOMPARE(again.scalar("SELECT Vallu0 FROM info WHERE nbr = 1").toString(), QString("ACME TRADERS"));
    QCOMPARE(again.scalar("SELECT count(*) FROM Company").toInt(), 2);
    QCOMPARE(again.scalar("SELECT count(*) FROM Customer").toInt(), 3);
}

namespace {
// Writes an item with its opening quantity and opening bonus, the figures from which the net stock
// starts.
void addItem(Database &db, const QString &code, double opStock, double opBonus)
{
    db.exec("INSERT INTO Stock (Itemcode, ItemName, OpStock, OpBonus) VALUES (?, ?, ?, ?)",
            {code, code + " name", opStock, opBonus});
}
// Writes one purchase line, with its header first because the foreign key asks for it. OR IGNORE
// keeps a header that is already there. The line number is fixed at 1.
void addCard(Database &db, int crd, const QString &code, double qty, double bonus)
{
    db.exec("INSERT OR IGNORE INTO PurchM (CRD, Dat, SID) VALUES (?, '2026-01-05', 0)", {crd});
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus) VALUES (?, 1, ?, ?, ?)",
            {crd, code, qty, bonus});
}
// The same for goods sent back to a supplier: these lie in StockReturn under a PRetM header and
// lower the net stock.
void addReturnCard(Database &db, int crd, const QString &code, double qty, double bonus)
{
    db.exec("INSERT OR IGNORE INTO PRetM (CRD, Dat, SID) VALUES (?, '2026-01-06', 0)", {crd});
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, Stock, Bonus) VALUES (?, 1, ?, ?, ?)",
            {crd, code, qty, bonus});
}
// Quantities are passed as QVariant so that a test can store NULL in a cell. Account 1 is one of
// the starting customers.
void addLine(Database &db, int inv, const QString &code, QVariant qty, QVariant bonus,
             QVariant ret, QVariant bonRet)
{
    db.exec("INSERT OR IGNORE INTO InvPar (InvNo, AccNo, Dat) VALUES (?, 1, '2026-01-07')", {inv});
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet) VALUES (?, 1, ?, ?, ?, ?, ?)",
            {inv, code, qty, bonus, ret, bonRet});
}
} // namespace

// The item starts with 10 and a bonus of 2. Purchases and returned goods add, sales and purchase
// returns subtract: 10 + 5 - 3 + 1 = 13 in the second row. In the third, 10 - 3 + 1 = 8, and the
// bonus is 2 - 1 = 1.
void TstSchema::netStock_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::addColumn<double>("nqty");
    QTest::addColumn<double>("nbon");
    QTest::newRow("opening only") << "opening" << 10.0 << 2.0;
    QTest::newRow("card 5, invoice 3 with 1 returned") << "card-sale-return" << 13.0 << 2.0;
    QTest::newRow("sale 3+1 bonus, 1 returned on the line") << "line-return" << 8.0 << 1.0;
    QTest::newRow("return invoice adds only Ret") << "return-invoice" << 12.0 << 2.0;
    QTest::newRow("purchase return") << "purchase-return" << 6.0 << 1.0;
    QTest::newRow("empty cells count 0") << "nulls" << 7.0 << 2.0;
}

// An unknown scenario name would add no movement at all, so each name used in the data needs its
// branch here. The opening scenario has none, as it only reads the opening figures.
void TstSchema::netStock()
{
    QFETCH(QString, scenario);
    QFETCH(double, nqty);
    QFETCH(double, nbon);
    TestDb t;
    auto &db = t.db();
    addItem(db, "P1", 10, 2);
    addItem(db, "OTHER", 100, 100);
    addLine(db, 90, "OTHER", 50, 50, 0, 0); // must not touch P1
    if (scenario == "card-sale-return") {
        addCard(db, 1, "P1", 5, 0);
        addLine(db, 5, "P1", 3, 0, 1, 0);
    } else if (scenario == "line-return") {
        addLine(db, 5, "P1", 3, 1, 1, 0);
    } else if (scenario == "return-invoice") {
        // The return has a negative invoice number and a Qty of 0, so only Ret counts: 10 + 2 =
        // 12.
        addLine(db, -1, "P1", 0, 0, 2, 0);
    } else if (scenario == "purchase-return") {
        addReturnCard(db, 1, "P1", 4, 1);
    } else if (scenario == "nulls") {
        // In SQL a sum with NULL in it is NULL. The view has to count these cells as 0 to reach 10
        // - 3 = 7.
        addLine(db, 6, "P1", 3, QVariant(), QVariant(), QVariant());
    }
    // The item is stored as P1 and asked for as p1, so the view has to match codes without regard
    // to case. Exactly one row must come back, however many movements there are.
    const Rows r = db.rows("SELECT NQTy, NBon FROM QNetStock WHERE Itemcode = ?", {"p1"});
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0][0].toDouble(), nqty);
    QCOMPARE(r[0][1].toDouble(), nbon);
}

// An item must be listed even when no card, invoice or return mentions it.
void TstSchema::netStockListsItemsWithoutMovement()
{
    TestDb t;
    addItem(t.db(), "A", 0, 0);
    addItem(t.db(), "B", 3, 0);
    t.db().exec("INSERT INTO Stock (Itemcode) VALUES ('C')"); // no opening figures at all
    const Rows r = t.db().rows("SELECT Itemcode, NQTy, NBon FROM QNetStock ORDER BY Itemcode");
    QCOMPARE(r.size(), 3);
    QCOMPARE(r[2][0].toString(), QString("C"));
    QVERIFY(!r[2][1].isNull());
    QCOMPARE(r[2][1].toDouble(), 0.0);
    QCOMPARE(r[1][1].toDouble(), 3.0);
}

// A covering index answers the query by itself, without a look into the table. The test searches
// SQLite's own plan text for the index names, so renaming an index means changing it here too.
void TstSchema::netStockUsesCoveringIndexes()
{
    TestDb t;
    const Rows plan = t.db().rows("EXPLAIN QUERY PLAN SELECT NQTy, NBon FROM QNetStock WHERE Itemcode = ?", {"X"});
    QString text;
    // The fourth column of a plan row holds the readable description of the step. The full text is
    // printed if one of the checks fails.
    for (const Row &r : plan)
        text += r.value(3).toString() + "\n";
    QVERIFY2(text.contains("COVERING INDEX ix_Invoice_NetStock"), qPrintable(text));
    QVERIFY2(text.contains("COVERING INDEX ix_StCard_NetStock"), qPrintable(text));
    QVERIFY2(text.contains("COVERING INDEX ix_StockReturn_NetStock"), qPrintable(text));
}

// The view joins the two rows of CashinHand with the one of Expenses, which appears under LOC 6
// with its amount as money out. The balance is 500 - 120 - 80 = 300.
void TstSchema::cashTransactionsIncludeExpenses()
{
    TestDb t;
    auto &db = t.db();
    db.exec("INSERT INTO CashinHand (SNO, LOC, Dat, Detail, Inc, Out) VALUES (1, 0, '2026-01-01', 'Opening', 500, 0)");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Dat, Detail, Inc, Out) VALUES (2, 3, '2026-01-02', 'Card 4', 0, 120)");
    db.exec("INSERT INTO ExpHead (EHead, HName) VALUES (1, 'Fuel')");
    db.exec("INSERT INTO Expenses (Sno, Dat, EHead, HName, Details, Amount) VALUES (1, '2026-01-03', 1, 'Fuel', 'Van', 80)");
    QCOMPARE(db.scalar("SELECT count(*) FROM QCashTran").toInt(), 3);
    QCOMPARE(db.scalar("SELECT AmtOut FROM QCashTran WHERE LOC = 6").toDouble(), 80.0);
    QCOMPARE(db.scalar("SELECT SUM(AmtIn) - SUM(AmtOut) FROM QCashTran").toDouble(), 300.0);
}

CNORDA_TEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
