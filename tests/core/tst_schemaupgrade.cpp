/*
 * Takes a current data file back to an older layout, runs SchemaUpgrade on it and compares the
 * outcome with a file made new. makeOld must come before addRows, since the rows are written in
 * the old card layout without headers. The dump functions turn schema and rows into lists of text,
 * so that two files, or one file before and after a run, can be compared at once. Other slots
 * start from the current layout and take away only some indexes or rename one settings column.
 * Failure cases check that a broken step leaves neither half of its work nor an open transaction
 * behind.
 */
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Schema.h"
#include "core/SchemaUpgrade.h"
#include "maintenance/DatabaseCopy.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// How an older file differs from a new one.
struct OldLayout {
    // makeOld stores this in row 13 of info, with 0 stored as NULL. Below 1 it also takes away the
    // advance-tax columns; the purchase headers go for any value.
    int version = 0;
    // info keeps the oldest name of its first value column.
    bool valluColumn = false;
    // A version-0 file that already holds the advance-tax settings column.
    bool keepVallu4 = false;
};

// Returns the CREATE VIEW statements as the file stores them. SQLite does not check the tables
// behind a view when it is created, so these can be run again even after a table or column is
// gone.
QStringList viewSql(Database &db)
{
    QStringList out;
    for (const Row &r : db.rows("SELECT sql FROM sqlite_master WHERE type = 'view'"))
        out << r[0].toString();
    return out;
}

// Call viewSql first, because the statements are lost once the views are dropped.
void dropViews(Database &db)
{
    for (const Row &r : db.rows("SELECT name FROM sqlite_master WHERE type = 'view'"))
        db.exec("DROP VIEW [" + r[0].toString() + "]");
}

// Makes the file as an older program left it (or the import of an older
// database brings it): a new file with the later columns taken away, the
// purchase headers gone and the card lines numbered by nbr. The saved
// queries are kept, broken as they then are.
void makeOld(Database &db, const OldLayout &o)
{
    // Starting from the current schema keeps this function short: it only has to undo what the
    // later versions added.
    Schema::create(db);
    db.exec("BEGIN");
    // The views have to be out of the way while columns change. SQLite refuses to drop a column a
    // view still uses, and a renamed column would be rewritten inside the views, which would then
    // not be broken as an old file has them.
    const QStringList views = viewSql(db);
    dropViews(db);
    if (o.version < 1) {
        const char *drops[][2] = {
            {"Customer", "CNIC"}, {"Customer", "Filer"}, {"Customer", "NTN"}, {"PartyDet", "Loc"},
            {"Stock", "Advt"}, {"ChngStock", "AdvTx"}, {"Invoice", "AdvTx"}, {"Return", "Advtx"},
            {"LastInv", "AdvTx"}, {"Printinv", "Advtx"}, {"InvPar", "Filer"}, {"InvPar", "AppAdvt"},
            {"InvPar", "AdvtRate"}};
        // SQLite drops one column per statement, hence the loop over pairs of table and column.
        for (const auto &d : drops)
            db.exec(QString("ALTER TABLE [%1] DROP COLUMN %2").arg(d[0], d[1]));
        if (!o.keepVallu4)
            db.exec("ALTER TABLE info DROP COLUMN Vallu4");
        // These two tables are found only in the oldest layout. They hold rows, so the upgrade has
        // to remove them even when they are not empty.
        db.execScript("CREATE TABLE Assets (Sno INTEGER, Amount REAL); INSERT INTO Assets VALUES (1, 500);"
                      "CREATE TABLE Liab (Sno INTEGER, Amount REAL); INSERT INTO Liab VALUES (1, 200);");
    }
    for (const QString table : {"StCard", "StockReturn"}) {
        // CRD leaves the list because the SELECT below already gives it first, under its old name
        // nbr.
        QStringList cols = db.columns(table);
        cols.removeAll("CRD");
        if (o.version < 1)
            cols.removeAll("AdvTx");
        // CREATE TABLE AS copies names and values but no keys, constraints or indexes. This is
        // what frees the lines from their header, as in the old layout.
        db.exec(QString("CREATE TABLE OldCard AS SELECT CRD AS nbr, %1 FROM %2").arg(cols.join(", "), table));
        db.exec("DROP TABLE " + table);
        db.exec("ALTER TABLE OldCard RENAME TO " + table);
        // An older index that happens to bear the name of a current one.
        db.exec(QString("CREATE INDEX ix_%1_CRD ON %1(nbr)").arg(table));
    }
    // The header tables can go only now: the card tables that referred to them have just been
    // replaced by copies without foreign keys.
    db.execScript("DROP TABLE PurchM; DROP TABLE PRetM; DROP INDEX ux_Topay_AccNo;");
    if (o.valluColumn)
        db.exec("ALTER TABLE info RENAME COLUMN Vallu0 TO Vallu");
    // Version 0 is written as NULL, so that the upgrade also meets a file that never had a version
    // stored.
    db.exec("UPDATE info SET Vallu2 = ? WHERE nbr = 13",
            {o.version == 0 ? QVariant() : QVariant(QString::number(o.version))});
    // The old text goes back unchanged and still names CRD, PurchM and the other things taken
    // away.
    for (const QString &v : views)
        db.exec(v);
    db.exec("COMMIT");
}

// Suppliers, customers with and without cell numbers, two purchase cards
// (the second one's lines disagree in supplier and date, and its line 2 was
// entered first), a purchase return, and two credit invoices of which one
// lost its ledger row.
void addRows(Database &db)
{
    db.execScript(
        "BEGIN;"
        "INSERT INTO Topay (AccNo, Name, AMT) VALUES (10, 'Alpha Supplies', 0), (11, 'Beta Traders', 0);"
        "INSERT INTO Customer (AccNo, Name, CellNo, BALANCE) VALUES (100, 'Cust A', NULL, 0),"
        "  (101, 'Cust B', '', 0), (102, 'Cust C', '0300-1234567', 0);"
        "INSERT INTO StCard (nbr, Sno, Itemcode, Party, Dat, Stock, Bonus, TP) VALUES"
        "  (1, 1, 'A', 10, '2020-01-05', 10, 1, 5.5),"
        "  (1, 2, 'B', 10, '2020-01-05', 4, 0, 7.25),"
        "  (2, 2, 'B', 10, '2020-02-03', 6, 0, 7.25),"
        "  (2, 1, 'A', 11, '2020-02-01', 3, 0, 5.5);"
        "INSERT INTO StockReturn (nbr, Sno, Itemcode, Party, Dat, Stock, Bonus, TP) VALUES"
        "  (3, 1, 'A', 11, '2020-03-01', 2, 0, 5.5);"
        "INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (7, 100, '2020-04-01', 20), (8, 101, '2020-04-02', 0);"
        "INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Net) VALUES"
        "  (7, 1, 'A', 2, 0, 150.4), (7, 2, 'B', 1, 0, 49.6), (8, 1, 'A', 1, 0, 11);"
        "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry)"
        "  VALUES (1, 101, '2020-04-02', 8, 'Invoice No : 8', 11, 0, 11, 11, 1, 1);"
        "COMMIT;");
}

// NULL gets a mark of its own, so that a comparison of dumps can tell it from an empty text.
QString cell(const QVariant &v) { return v.isNull() ? QString("<null>") : v.toString(); }

// Gives one text per row with the cells joined by a bar. The order is that of the query, so a
// query whose result is compared needs an ORDER BY.
QStringList dumpRows(Database &db, const QString &sql, const QVariantList &binds = {})
{
    QStringList out;
    for (const Row &r : db.rows(sql, binds)) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << cell(v);
        out << cells.join('|');
    }
    return out;
}

// Every object and every row of the file.
QStringList dumpAll(Database &db)
{
    // Names beginning with sqlite_ belong to SQLite itself, such as the indexes it makes for a
    // key, and are left out.
    QStringList out = dumpRows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master "
                                   "WHERE name NOT LIKE 'sqlite_%' ORDER BY type, name");
    for (const Row &t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                "AND name NOT LIKE 'sqlite_%' ORDER BY name")) {
        const QString name = t[0].toString();
        // Sorted by rowid, the dump also shows rows that were written again in another order, not
        // just changed values.
        for (const QString &row : dumpRows(db, "SELECT * FROM [" + name + "] ORDER BY rowid"))
            out << name + ": " + row;
    }
    return out;
}

// Counts the rows of each table, so that a run can be shown to lose none and to add only the
// expected ones.
QMap<QString, int> rowCounts(Database &db)
{
    QMap<QString, int> out;
    for (const Row &t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))
        out[t[0].toString()] = db.scalar("SELECT count(*) FROM [" + t[0].toString() + "]").toInt();
    return out;
}

// The map is sorted by table name, so equal maps give equal lists, and a failed comparison shows
// the table with its count.
QStringList listed(const QMap<QString, int> &counts)
{
    QStringList out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out << it.key() + "=" + QString::number(it.value());
    return out;
}

// Columns by name (any order): type, not null, default, key.
QStringList columnMap(Database &db, const QString &table)
{
    // A column added by ALTER TABLE stands at the end, while a new file has it in its planned
    // place. The list is therefore sorted, and names are put in lower case, so that neither counts
    // as a difference.
    QStringList out;
    for (const Row &r : db.rows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)", {table}))
        out << table + "." + QStringList{r[0].toString().toLower(), cell(r[1]), cell(r[2]), cell(r[3]), cell(r[4])}.join('|');
    out.sort();
    return out;
}

// Gives "<null>" for a NULL cell and also for a row that does not exist.
QString infoVallu4(Database &db, int nbr)
{
    return cell(db.scalar("SELECT Vallu4 FROM info WHERE nbr = ?", {nbr}));
}

// Looks for real tables only. The failure test depends on this, because there a view bears the
// name PurchM.
bool hasTable(Database &db, const QString &name)
{
    return db.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name}).isValid();
}

} // namespace

// Slots that upgrade an older or damaged file take a new path from nextFile, so that the data rows
// of one slot never meet in the same file. The other slots use a TestDb.
class TstSchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void readVersion_data();
    void readVersion();
    void olderFileReachesCurrentLayout_data();
    void olderFileReachesCurrentLayout();
    void valluBecomesVallu0_data();
    void valluBecomesVallu0();
    void advanceTaxSettingsKept_data();
    void advanceTaxSettingsKept();
    void failedStepLeavesFileAsItWas_data();
    void failedStepLeavesFileAsItWas();
    void eachVersionStartsAtItsStep_data();
    void eachVersionStartsAtItsStep();
    void menuUpdateOnCurrentFileChangesNothing();
    void indexesComeWithTheirVersion_data();
    void indexesComeWithTheirVersion();
    void lostIndexesOfACurrentFileComeBack_data();
    void lostIndexesOfACurrentFileComeBack();

private:
    // Holds the files of the whole run and is deleted with the test object, after the Database
    // objects local to the slots are gone.
    QTemporaryDir m_dir;
    int m_files = 0;
    // The counter goes up before use, giving f1.db, f2.db and so on, with no name handed out
    // twice.
    QString nextFile() { return m_dir.filePath(QString("f%1.db").arg(++m_files)); }
};

// The version is stored as text. What cannot be read as a number counts as 0 and stays as it is;
// only NULL is replaced, by "0". A missing row gives 0 too and is not added.
void TstSchemaUpgrade::readVersion_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("rowPresent");
    QTest::addColumn<int>("version");
    QTest::addColumn<QVariant>("storedAfter");
    QTest::newRow("null is written 0") << QVariant() << true << 0 << QVariant("0");
    QTest::newRow("empty") << QVariant("") << true << 0 << QVariant("");
    QTest::newRow("not a number") << QVariant("x1") << true << 0 << QVariant("x1");
    QTest::newRow("one") << QVariant("1") << true << 1 << QVariant("1");
    QTest::newRow("two") << QVariant("2") << true << 2 << QVariant("2");
    QTest::newRow("row missing") << QVariant() << false << 0 << QVariant();
}

// readVersion may write to the file, so the test looks at the cell and at the number of rows
// afterwards, not just at the result.
void TstSchemaUpgrade::readVersion()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, rowPresent);
    QFETCH(int, version);
    QFETCH(QVariant, storedAfter);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    auto &db = t.db();
    // An invalid QVariant is bound as NULL, which gives the first data row its starting state.
    db.exec("UPDATE info SET Vallu2 = ? WHERE nbr = 13", {stored});
    if (!rowPresent)
        db.exec("DELETE FROM info WHERE nbr = 13");
    QCOMPARE(SchemaUpgrade::readVersion(db), version);
    const QVariant after = db.scalar("SELECT Vallu2 FROM info WHERE nbr = 13");
    QCOMPARE(cell(after), rowPresent ? cell(storedAfter) : QString("<null>"));
    QCOMPARE(db.scalar("SELECT count(*) FROM info WHERE nbr = 13").toInt(), rowPresent ? 1 : 0);
}

void TstSchemaUpgrade::olderFileReachesCurrentLayout_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 0") << 0;
    QTest::newRow("version 1") << 1;
}

// The main check of the upgrade, from both old layouts. It compares the structure with a new file,
// the rows with those read before the run, and the repaired and added rows with figures written
// out here.
void TstSchemaUpgrade::olderFileReachesCurrentLayout()
{
    QFETCH(int, version);
    Database fresh;
    QString error;
    // This new file is the measure for the layout comparisons below, so they follow the schema
    // without a copy of it in this test.
    QVERIFY2(DataFile::open(fresh, nextFile(), &error), qPrintable(error));

    Database db;
    QVERIFY(db.open(nextFile()));
    makeOld(db, {version});
    // A work table the older file lacks is made as a new file has it.
    if (version == 0)
        db.exec("DROP TABLE LastInv");
    addRows(db);
    // Taken after addRows and before the upgrade. The card number is still called nbr here; the
    // same lists are read again below under CRD.
    const QMap<QString, int> countsBefore = rowCounts(db);
    const QStringList linesBefore = dumpRows(db, "SELECT nbr, Sno, Itemcode, Party, Dat, Stock, Bonus, TP "
                                                 "FROM StCard ORDER BY rowid");
    const QStringList returnsBefore = dumpRows(db, "SELECT nbr, Sno, Itemcode, Party, Dat, Stock, Bonus, TP "
                                                   "FROM StockReturn ORDER BY rowid");
    const QStringList invoicesBefore = dumpRows(db, "SELECT * FROM Invoice ORDER BY rowid");

    const int stored = SchemaUpgrade::readVersion(db);
    QCOMPARE(stored, version);
    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, stored);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(r.errors.isEmpty());
    QVERIFY(r.changed);
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QCOMPARE(db.scalar("SELECT Vallu2 FROM info WHERE nbr = 13").toString(), QString::number(Schema::kCurrentVersion));

    // Every column of the current layout.
    const char *tables[] = {"info", "Customer", "PartyDet", "Stock", "Topay", "StCard", "StockReturn",
                            "ChngStock", "Invoice", "Return", "LastInv", "Printinv", "InvPar",
                            "PurchM", "PRetM"};
    for (const char *table : tables)
        QCOMPARE(columnMap(db, table), columnMap(fresh, table));
    // The rebuilt and new tables exactly as a new file has them, with their indexes.
    for (const QString table : {"StCard", "StockReturn", "PurchM", "PRetM", "LastInv"}) {
        // Compares the stored SQL of the table and its indexes word for word, which is stricter
        // than columnMap. It fits only tables the upgrade builds as a whole, not those that gained
        // columns one by one.
        const QString objects = "SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? ORDER BY type, name";
        QCOMPARE(dumpRows(db, objects, {table}), dumpRows(fresh, objects, {table}));
        const QString info = "SELECT * FROM pragma_table_info(?)";
        QCOMPARE(dumpRows(db, info, {table}), dumpRows(fresh, info, {table}));
    }
    // makeOld dropped this index, so finding it shows that the upgrade made it again.
    QVERIFY(db.scalar("SELECT 1 FROM sqlite_master WHERE name = 'ux_Topay_AccNo'").isValid());
    QVERIFY(!hasTable(db, "Assets"));
    QVERIFY(!hasTable(db, "Liab"));

    // The four foreign keys, switched back on, and no row breaking them.
    const QString fk = "SELECT \"from\" || '>' || \"table\" || '.' || \"to\" FROM pragma_foreign_key_list(?)";
    // The query writes a foreign key as column, table and target column, so "CRD>PurchM.CRD" means
    // that CRD refers to CRD in PurchM.
    QCOMPARE(db.scalar(fk, {"StCard"}).toString(), QString("CRD>PurchM.CRD"));
    QCOMPARE(db.scalar(fk, {"PurchM"}).toString(), QString("SID>Topay.AccNo"));
    QCOMPARE(db.scalar(fk, {"StockReturn"}).toString(), QString("CRD>PRetM.CRD"));
    QCOMPARE(db.scalar(fk, {"PRetM"}).toString(), QString("SID>Topay.AccNo"));
    // This is a setting of the connection, not of the file. If a step left it off, later writes on
    // this connection would go unchecked.
    QCOMPARE(db.scalar("PRAGMA foreign_keys").toInt(), 1);
    // The check gives one row for each record whose parent is missing, so an empty result means
    // that all references hold.
    QVERIFY(db.rows("PRAGMA foreign_key_check").isEmpty());

    // One header per card: supplier and date of the card's line 1, even
    // where the lines disagree and line 2 was entered first.
    QCOMPARE(dumpRows(db, "SELECT CRD, Dat, SID, Filer, AppAdvt, AdvTRate FROM PurchM ORDER BY CRD"),
             QStringList({"1|2020-01-05|10|0|0|0", "2|2020-02-01|11|0|0|0"}));
    QCOMPARE(dumpRows(db, "SELECT CRD, Dat, SID, Filer, AppAdvt, AdvTRate FROM PRetM ORDER BY CRD"),
             QStringList({"3|2020-03-01|11|0|0|0"}));

    // Rows kept, in their order, the card number now in CRD.
    QCOMPARE(dumpRows(db, "SELECT CRD, Sno, Itemcode, Party, Dat, Stock, Bonus, TP FROM StCard ORDER BY rowid"),
             linesBefore);
    QCOMPARE(dumpRows(db, "SELECT CRD, Sno, Itemcode, Party, Dat, Stock, Bonus, TP FROM StockReturn ORDER BY rowid"),
             returnsBefore);
    const QMap<QString, int> countsAfter = rowCounts(db);
    // Starts from the old counts and applies the known changes: headers for cards 1 and 2, one for
    // return card 3, and one ledger row for invoice 7. LastInv is set to 0 because the version 0
    // case dropped the table before counting.
    QMap<QString, int> expected = countsBefore;
    expected.remove("Assets");
    expected.remove("Liab");
    expected["PurchM"] = 2;
    expected["PRetM"] = 1;
    expected["AccDet"] += 1;
    expected["LastInv"] = 0;
    QCOMPARE(listed(countsAfter), listed(expected));
    // The view could not work on the old file, which had no PurchM. Its 4 rows are the four card
    // lines, each now with a header to join.
    QCOMPARE(db.scalar("SELECT count(*) FROM QPurchDet").toInt(), 4);

    // The new columns filled; the invoice lines otherwise as they were.
    if (version == 0) {
        QCOMPARE(db.scalar("SELECT count(*) FROM Invoice WHERE AdvTx = 0").toInt(), 3);
        QCOMPARE(db.scalar("SELECT count(*) FROM StCard WHERE AdvTx = 0").toInt(), 4);
        // The columns are named in table order without AdvTx, because invoicesBefore was read with
        // SELECT * while that column was missing.
        QCOMPARE(dumpRows(db, "SELECT InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Disc1, Net, "
                              "Profit, Per, Stax, Retail, Cmp, Batch, Expiry, Ret, BonRet FROM Invoice ORDER BY rowid"),
                 invoicesBefore);
        QCOMPARE(dumpRows(db, "SELECT AccNo, CNIC, NTN, Filer FROM Customer WHERE AccNo >= 100 ORDER BY AccNo"),
                 QStringList({"100|00000-0000000-7|000|0", "101|00000-0000000-7|000|0",
                              "102|00000-0000000-7|000|0"}));
    }
    // Both versions end with the same settings, though in version 1 the column was there all along
    // and only version 0 had to have it added and filled.
    QStringList vallu4;
    for (int n : {1, 2, 3, 14, 15, 16, 17, 18, 19, 20, 21})
        vallu4 << infoVallu4(db, n);
    QCOMPARE(vallu4, QStringList({"0", "0.5", "1", "0", "0", "0", "0", "0", "0", "0", "0"}));

    // The repairs: cell numbers and the lost ledger row.
    QCOMPARE(dumpRows(db, "SELECT AccNo, CellNo FROM Customer WHERE AccNo >= 100 ORDER BY AccNo"),
             QStringList({"100|000", "101|000", "102|0300-1234567"}));
    // The restored row takes 200 from the two invoice lines, puts the 20 received in Debit and the
    // remaining 180 in Credit.
    QCOMPARE(dumpRows(db, "SELECT AccNo, CurrAmt, Debit, Credit FROM AccDet WHERE Invno = 7"),
             QStringList({"100|200|20|180"}));

    // A second run, as "Data Base Update" on the upgraded file, changes
    // nothing (on a version-1 file it would fill the advance-tax columns the
    // first step was never run for).
    if (version != 0)
        return;
    // The dump covers all objects and rows, so even a value written again in another form would
    // show. The changed flag has to agree with that.
    const QStringList before = dumpAll(db);
    const UpgradeResult again = SchemaUpgrade::runMenuUpdate(db);
    QVERIFY2(again.ok, qPrintable(again.errors.join('\n')));
    QVERIFY(!again.changed);
    QCOMPARE(again.version, Schema::kCurrentVersion);
    QCOMPARE(dumpAll(db), before);
}

// The third row leaves the view QCashTran without its table Expenses, a state in which SQLite
// refuses to drop a column.
void TstSchemaUpgrade::valluBecomesVallu0_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("extra");
    QTest::newRow("version 0") << 0 << QString();
    QTest::newRow("version 2") << 2 << QString();
    // SQLite checks every saved query when a column is dropped.
    QTest::newRow("version 2, a saved query without its table") << 2 << QString("DROP TABLE Expenses;");
}

// The shop's values have to move to the new column name without a loss, whatever else the file
// lacks, and the views have to survive it.
void TstSchemaUpgrade::valluBecomesVallu0()
{
    QFETCH(int, version);
    QFETCH(QString, extra);
    Database db;
    QVERIFY(db.open(nextFile()));
    if (version == 0) {
        makeOld(db, {0, true});
    } else {
        // For version 2 the current layout is kept and only the column name and the stored version
        // are set back, so the column's own step is what the test meets.
        Schema::create(db);
        db.exec("UPDATE info SET Vallu2 = ? WHERE nbr = 13", {QString::number(version)});
        db.exec("BEGIN");
        const QStringList views = viewSql(db);
        dropViews(db);
        db.exec("ALTER TABLE info RENAME COLUMN Vallu0 TO Vallu");
        // Runs while the views are away; they are put back afterwards, one of them now without its
        // table.
        if (!extra.isEmpty())
            db.execScript(extra);
        for (const QString &v : views)
            db.exec(v);
        db.exec("COMMIT");
    }
    db.exec("UPDATE info SET Vallu = 'My Shop' WHERE nbr = 1");
    // Read under the old name and compared below with the new one, over all rows and not just the
    // row changed above.
    const QStringList values = dumpRows(db, "SELECT nbr, Vallu FROM info ORDER BY nbr");
    const int viewsBefore = db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'view'").toInt();

    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QVERIFY(!SchemaUpgrade::fieldExists(db, "info", "Vallu"));
    QCOMPARE(dumpRows(db, "SELECT nbr, Vallu0 FROM info ORDER BY nbr"), values);
    // The number of views must be unchanged, so the one that cannot work has to be kept as well.
    QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'view'").toInt(), viewsBefore);
    // Reading through a view shows that it was put back in working order. It finds 0 because the
    // file has no items.
    QCOMPARE(db.scalar("SELECT count(*) FROM QNetStock").toInt(), 0);
}

void TstSchemaUpgrade::advanceTaxSettingsKept_data()
{
    QTest::addColumn<bool>("optionsScreen");
    QTest::newRow("upgrade") << false;
    QTest::newRow("options screen") << true;
}

// Values the user has set must not be overwritten by the defaults. The upgrade and the options
// screen reach the settings through different functions and have to leave the same result.
void TstSchemaUpgrade::advanceTaxSettingsKept()
{
    QFETCH(bool, optionsScreen);
    Database db;
    QVERIFY(db.open(nextFile()));
    OldLayout o;
    o.keepVallu4 = true;
    makeOld(db, o);
    // Clears the column first, so that the defaults of a new file cannot pass for values the
    // upgrade has filled in.
    db.execScript("UPDATE info SET Vallu4 = NULL;"
                  "UPDATE info SET Vallu4 = '1' WHERE nbr = 1;"
                  "UPDATE info SET Vallu4 = '0.25' WHERE nbr = 2;"
                  "UPDATE info SET Vallu4 = '3' WHERE nbr = 3;"
                  "UPDATE info SET Vallu4 = '1' WHERE nbr = 14;"
                  "UPDATE info SET Vallu4 = '' WHERE nbr = 15;");

    const UpgradeResult r = optionsScreen ? SchemaUpgrade::optSchema(db) : SchemaUpgrade::dataUpdateGen(db);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    // The options screen only sees to the settings and leaves the file at version 0; the full
    // upgrade goes on to the current version.
    QCOMPARE(r.version, optionsScreen ? 0 : Schema::kCurrentVersion);
    QStringList vallu4;
    for (int n : {1, 2, 3, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        vallu4 << infoVallu4(db, n);
    // The values set in rows 1, 2, 3 and 14 are kept and rows 16 to 21 go from NULL to 0. Row 22
    // lies outside the range that is filled and stays NULL.
    QCOMPARE(vallu4, QStringList({"1", "0.25", "3", "1", "0", "0", "0", "0", "0", "0", "0", "<null>"}));
}

// Each script in extra makes one step fail after that step has already changed something. The
// probe column tells whether this earlier change was taken back.
void TstSchemaUpgrade::failedStepLeavesFileAsItWas_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("probeTable");
    QTest::addColumn<QString>("probeColumn");
    QTest::addColumn<bool>("probeExists");
    // The first step adds Customer.CNIC before it reaches ChngStock.
    QTest::newRow("step 1: a saved query in place of a table")
        << "DROP TABLE ChngStock; CREATE VIEW ChngStock AS SELECT 1 AS SN;" << 0
        << "Update to version 1 failed: " << "Customer" << "CNIC" << false;
    // The second step rebuilds StCard before it makes PurchM.
    QTest::newRow("step 2: a saved query named like the new header table")
        << "CREATE VIEW PurchM AS SELECT 1 AS x;" << 1
        << "Update to version 2 failed: " << "StCard" << "nbr" << true;
    QTest::newRow("step 2: a card's supplier is missing")
        << "UPDATE StCard SET Party = 99 WHERE nbr = 1 AND Sno = 1;" << 1
        << "Update to version 2 failed: PurchM card 1: supplier 99 is not in Topay" << "StCard" << "nbr" << true;
}

// Steps are kept or taken back one by one: if the second fails, the file stays at version 1 with
// the work of the first step in it.
void TstSchemaUpgrade::failedStepLeavesFileAsItWas()
{
    QFETCH(QString, extra);
    QFETCH(int, version);
    QFETCH(QString, error);
    QFETCH(QString, probeTable);
    QFETCH(QString, probeColumn);
    QFETCH(bool, probeExists);
    Database db;
    QVERIFY(db.open(nextFile()));
    makeOld(db, {});
    addRows(db);
    // Has to follow addRows, since one of the scripts changes a row written there.
    db.execScript(extra);

    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db);
    QVERIFY(!r.ok);
    // A single error means that no later step was tried on a file that had stopped halfway.
    QCOMPARE(r.errors.size(), 1);
    QVERIFY2(r.errors.first().startsWith(error), qPrintable(r.errors.first()));
    QCOMPARE(r.version, version);
    // For version 0 this is the text "0" although makeOld stored NULL, because reading the version
    // writes it back.
    QCOMPARE(db.scalar("SELECT Vallu2 FROM info WHERE nbr = 13").toString(), QString::number(version));
    QCOMPARE(SchemaUpgrade::fieldExists(db, probeTable, probeColumn), probeExists);
    // Holds in all three cases, also where a view called PurchM is present, as hasTable does not
    // count views.
    QVERIFY(!hasTable(db, "PurchM"));
    QCOMPARE(db.scalar("PRAGMA foreign_keys").toInt(), 1);
    // With a transaction still open, later writes would join it and could be lost with it.
    QCOMPARE(db.transactionDepth(), 0);
    // The repairs need no version and still ran.
    QCOMPARE(db.scalar("SELECT CellNo FROM Customer WHERE AccNo = 100").toString(), QString("000"));

    // The menu item says so rather than "Completed".
    ScriptedDialogs dialogs;
    // The cause is still in the file, so the second run fails at the same step and stops at the
    // same version.
    const UpgradeResult menu = SchemaUpgrade::runMenuUpdate(db);
    SchemaUpgrade::showMenuUpdateResult(menu);
    QVERIFY(!menu.ok);
    QCOMPARE(menu.version, version);
    // ScriptedDialogs records the messages instead of waiting for a user. There must be one
    // message with all errors in it, not one for each error.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Data Base Update"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Critical));
    QCOMPARE(dialogs.last().text,
             QString("The database could not be brought up to date; it stays at schema version %1.\n\n")
                     .arg(version)
                 + menu.errors.join('\n'));
    QVERIFY(dialogs.last().text.contains(error));
}

// Each row gives the step that must come first. Version 2 meets the settings column before the
// step to version 4, while version 3 goes straight to that step.
void TstSchemaUpgrade::eachVersionStartsAtItsStep_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("firstStep");
    QTest::newRow("version 0") << 0 << "Update to version 1 failed";
    QTest::newRow("version 1") << 1 << "Update to version 2 failed";
    QTest::newRow("version 2: the settings column first") << 2 << "Update of the settings table failed";
    QTest::newRow("version 3: past the settings column") << 3 << "Update to version 4 failed";
    QTest::newRow("version 4") << 4 << "Update to version 5 failed";
    QTest::newRow("version 5") << 5 << "Update to version 6 failed";
    QTest::newRow("version 6") << 6 << "Update to version 7 failed";
    QTest::newRow("version 7: no step") << 7 << QString();
}

// The first step a file of each version runs, known by its failure: every
// step writes the settings table (its version, above the 0 the file holds;
// the settings column's step too, on a file that still has the oldest name
// of it), which refuses every change here.
void TstSchemaUpgrade::eachVersionStartsAtItsStep()
{
    QFETCH(int, version);
    QFETCH(QString, firstStep);
    Database db;
    QVERIFY(db.open(nextFile()));
    Schema::create(db);
    // The old column name gives the settings column's step something to do. Without it that step
    // would have no reason to write and could not be told by its failure.
    db.exec("BEGIN");
    const QStringList views = viewSql(db);
    dropViews(db);
    db.exec("ALTER TABLE info RENAME COLUMN Vallu0 TO Vallu");
    for (const QString &v : views)
        db.exec(v);
    db.exec("COMMIT");
    // Has to come before the trigger, which would refuse this change too. The stored 0 is lower
    // than any version a step writes.
    db.exec("UPDATE info SET Vallu2 = '0' WHERE nbr = 13");
    // The trigger stops each UPDATE of info with the text 'held', which is looked for in the error
    // below.
    db.exec("CREATE TRIGGER HoldInfo BEFORE UPDATE ON info BEGIN SELECT RAISE(ABORT, 'held'); END");

    // The starting version is handed over as an argument and differs from the 0 in the file for
    // all rows but the first.
    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, version);
    QStringList stepErrors;
    // Only messages of the steps begin with "Update ". Others can come from work outside the steps
    // and are not the matter here.
    for (const QString &e : r.errors) {
        if (e.startsWith("Update "))
            stepErrors << e;
    }
    if (firstStep.isEmpty()) {
        QVERIFY2(stepErrors.isEmpty(), qPrintable(stepErrors.join('\n')));
    } else {
        // One error and no more: the steps after a failed one are not tried.
        QCOMPARE(stepErrors.size(), 1);
        QVERIFY2(stepErrors.first().startsWith(firstStep + ": held"), qPrintable(stepErrors.first()));
        QVERIFY(!r.ok);
    }
    // The result reports the version the file really holds, not the one passed in.
    QCOMPARE(r.version, 0);
}

// A file with nothing to repair must come through byte for byte in its dump, and the user gets the
// plain "Completed".
void TstSchemaUpgrade::menuUpdateOnCurrentFileChangesNothing()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    auto &db = t.db();
    // All values that the upgrade would otherwise fill in are given here, such as the cell number,
    // CNIC, NTN and AdvTx. One left out could be filled by the run and show up as a change.
    db.execScript("INSERT INTO Topay (AccNo, Name, AMT) VALUES (10, 'Alpha Supplies', 0);"
                  "INSERT INTO PurchM (CRD, Dat, SID, Filer, AppAdvt, AdvTRate) VALUES (1, '2024-01-02', 10, 0, 0, 0);"
                  "INSERT INTO StCard (CRD, Sno, Itemcode, Party, Dat, Stock, Bonus, AdvTx)"
                  "  VALUES (1, 1, 'A', 10, '2024-01-02', 5, 0, 0);"
                  "INSERT INTO Customer (AccNo, Name, CellNo, CNIC, NTN, BALANCE)"
                  "  VALUES (100, 'Cust A', '0300-1', '12345-1234567-1', '7', 0);");
    const QStringList before = dumpAll(db);

    ScriptedDialogs dialogs;
    const UpgradeResult r = SchemaUpgrade::runMenuUpdate(db);
    SchemaUpgrade::showMenuUpdateResult(r);
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(!r.changed);
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QCOMPARE(db.scalar("SELECT Vallu2 FROM info WHERE nbr = 13").toString(), QString::number(Schema::kCurrentVersion));
    QCOMPARE(dumpAll(db), before);
    // Success is one information message with a title different from that of the failure message.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Completed"));
    QCOMPARE(dialogs.last().title, QString("Changes"));
    QCOMPARE(int(dialogs.last().icon), int(Dialogs::Icon::Information));
}

// olderVersion is the version before the one that brings the indexes, so a new index belongs in
// the row of its own version.
void TstSchemaUpgrade::indexesComeWithTheirVersion_data()
{
    QTest::addColumn<int>("olderVersion");
    QTest::addColumn<QStringList>("indexes");
    QTest::newRow("version 5: ledger rows and purchase lines by date")
        << 4 << QStringList{"ix_AccDet_Dat", "ix_StCard_Dat"};
    QTest::newRow("version 6: a company's items, invoice dates, an item's purchase lines by date")
        << 5 << QStringList{"ix_InvPar_InvNo_Dat", "ix_StCard_Item_Dat", "ix_Stock_Cmp_Item"};
}

// The indexes are dropped from a current file and the version is set back, which is enough to make
// the step run. The result has to match a new file, stay unchanged by a second run and carry over
// into a copy.
void TstSchemaUpgrade::indexesComeWithTheirVersion()
{
    QFETCH(int, olderVersion);
    QFETCH(QStringList, indexes);
    // A file of the older version: the current layout without the indexes
    // its next version brings.
    Database fresh;
    QString error;
    QVERIFY2(DataFile::open(fresh, nextFile(), &error), qPrintable(error));
    Database db;
    QVERIFY(db.open(nextFile()));
    Schema::create(db);
    for (const QString &index : indexes)
        db.exec("DROP INDEX " + index);
    db.exec("UPDATE info SET Vallu2 = ? WHERE nbr = 13", {QString::number(olderVersion)});
    // Puts a row in each table concerned, so that the indexes are built over data and not just
    // over empty tables.
    db.execScript("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-05', 0);"
                  "INSERT INTO StCard (CRD, Sno, Itemcode, Dat, Cmp, Stock) VALUES (1, 1, 'A', '2024-03-05', 7, 10);"
                  "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit) "
                  "VALUES (1, 100, '2024-03-05', 7, 200, 20, 180);"
                  "INSERT INTO Stock (Itemcode, Cmp) VALUES ('A', 7);"
                  "INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (7, 100, '2024-03-05');");
    // Reads the name and SQL of the indexes under test, so one with the right name over the wrong
    // columns is noticed.
    const QString list = "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name IN ('"
                       + indexes.join("', '") + "') ORDER BY name";
    // Makes sure of the starting point. If an index name were misspelt, both files would give the
    // same short list and the later comparison would prove nothing.
    QCOMPARE(dumpRows(db, list).size(), 0);
    QCOMPARE(dumpRows(fresh, list).size(), indexes.size());

    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
    QVERIFY(r.changed);
    QCOMPARE(r.version, Schema::kCurrentVersion);
    QCOMPARE(dumpRows(db, list), dumpRows(fresh, list));
    // The next start finds nothing to do.
    const QStringList before = dumpAll(db);
    const UpgradeResult again = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QVERIFY(again.ok);
    QVERIFY(!again.changed);
    QCOMPARE(dumpAll(db), before);

    // The copy of a closing holds them too.
    const QString copyFile = m_dir.filePath(QString("closing-copy-%1.db").arg(olderVersion));
    QVERIFY2(DatabaseCopy::copyTo(db, copyFile, &error), qPrintable(error));
    Database copy(QStringLiteral("closing-copy"));
    QVERIFY(copy.open(copyFile));
    // The copy is opened without an upgrade, so the indexes found in it can only have come from
    // the copying.
    QCOMPARE(dumpRows(copy, list), dumpRows(fresh, list));
}

void TstSchemaUpgrade::lostIndexesOfACurrentFileComeBack_data()
{
    QTest::addColumn<QStringList>("indexes");
    QTest::addColumn<QString>("doubled"); // rows a key cannot take; empty: none
    QTest::addColumn<QString>("error");
    QTest::newRow("the ledger walk's covering index") << QStringList{"ix_AccDet_Walk"} << QString() << QString();
    QTest::newRow("the stock recount's covering indexes")
        << QStringList{"ix_Invoice_NetStock", "ix_StCard_NetStock", "ix_StockReturn_NetStock"} << QString()
        << QString();
    QTest::newRow("keys and date indexes of several tables")
        << QStringList{"ux_InvPar_InvNo", "ix_InvPar_Dat", "ux_AccDet_AccNo_NBR", "ix_Expenses_Dat", "ux_Bank_Sno"}
        << QString() << QString();
    // The two rows share invoice number 5, so the unique index cannot be made, but the date index
    // can. The expected text includes the words of SQLite and its Qt driver and depends on their
    // wording.
    QTest::newRow("a key over numbers that stand twice")
        << QStringList{"ux_InvPar_InvNo", "ix_InvPar_Dat"}
        << QString("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (5, 1, '2024-03-01'), (5, 2, '2024-03-02')")
        << QString("The index ux_InvPar_InvNo could not be made again: UNIQUE constraint failed: InvPar.InvNo Unable to fetch row");
}

// A file already at the current version whose indexes went missing gets
// them back at the start, exactly as a new file has them; the start after
// finds nothing to do.
void TstSchemaUpgrade::lostIndexesOfACurrentFileComeBack()
{
    QFETCH(QStringList, indexes);
    QFETCH(QString, doubled);
    QFETCH(QString, error);
    Database fresh;
    QString openError;
    QVERIFY2(DataFile::open(fresh, nextFile(), &openError), qPrintable(openError));
    Database db;
    QVERIFY(db.open(nextFile()));
    Schema::create(db);
    // With the version already current no step is due, so the indexes can come back only through a
    // check that does not depend on the version.
    QCOMPARE(SchemaUpgrade::readVersion(db), Schema::kCurrentVersion);
    for (const QString &index : indexes)
        db.exec("DROP INDEX " + index);
    // Possible only after the drop, as the unique index would refuse the second row.
    if (!doubled.isEmpty())
        db.exec(doubled);
    const QString list = "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND name IN ('"
                       + indexes.join("', '") + "') ORDER BY name";

    const UpgradeResult r = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QCOMPARE(r.version, Schema::kCurrentVersion);
    // Holds in the failing case as well, because one of its two indexes is still made again.
    QVERIFY(r.changed);
    if (error.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.errors.join('\n')));
        QCOMPARE(dumpRows(db, list), dumpRows(fresh, list));
    } else {
        QVERIFY(!r.ok);
        // The whole list is compared, so the failed key must be reported once and nothing else
        // beside it.
        QCOMPARE(r.errors, QStringList{error});
        // The others are back all the same.
        QCOMPARE(dumpRows(db, list).size(), indexes.size() - 1);
        // The numbers still stand twice here, so a further start could not come out clean and is
        // not tried.
        return;
    }
    const QStringList before = dumpAll(db);
    // Once the indexes are back, the next start must not make them a second time or report a
    // change.
    const UpgradeResult again = SchemaUpgrade::dataUpdateGen(db, SchemaUpgrade::readVersion(db));
    QVERIFY(again.ok);
    QVERIFY(!again.changed);
    QCOMPARE(dumpAll(db), before);
}

CNORDA_TEST_GUILESS_MAIN(TstSchemaUpgrade)
#include "tst_schemaupgrade.moc"
