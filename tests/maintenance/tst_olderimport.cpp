/*
 * Runs the import of an older shop's data against a temporary database and a source file held in
 * memory, then checks the tables, the backup copy and the dialogs. Most tests follow one path:
 * olderFile() builds the source, readyImport() logs in, hands the source over and checks it, a yes
 * is queued in ScriptedDialogs, and run() is compared with exact rows. Tests of a failed or
 * refused run compare the data with its state just before the call. The old-data flag in Session
 * is shared by the whole process, so cleanup() puts it back.
 */
#include "maintenance/OlderImport.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Session.h"
#include "invoice/InvoiceSaver.h"
#include "ui/Routes.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/MemoryAccessSource.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// The import of an older database on an older file held in memory.
class TstOlderImport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so the two names must stay matched.
    void login_data();
    void login();
    void duplicates_data();
    void duplicates();
    void fileWithoutTheTablesIsNoDuplicate();
    void importCarriesMastersAndBalances();
    void importWithoutTransfers();
    void balancesAreWalkedAndInvoicesGoOnFromThem();
    void failureHalfwayKeepsEveryRow();
    void closedCopyRefusesFirst();
    void killedImportLeavesNothingBehind();
    // Qt Test calls this after each test function and data row, also after a failed one.
    // closedCopyRefusesFirst() turns the flag on, and without this the tests after it would be
    // refused too.
    void cleanup() { Session::setOldData(false); }
};

namespace {

// Holds capital and small letters, so its lower-case form is a different text. The "other case"
// row of login_data() depends on that.
const QString kAdmin = QStringLiteral("Adm1n-Pass");

// An older file: areas, salesmen, companies (company 12 missing),
// customers with balances, suppliers and items.
std::unique_ptr<MemoryAccessSource> olderFile()
{
    // Each call builds a fresh file. A test may add a table again under the same name, which
    // replaces the rows given here, before it hands the file over.
    auto f = std::make_unique<MemoryAccessSource>();
    // The texts in cells 1 and 57 are expected back after the import as the business name and, in
    // digest form, as the administrator password.
    f->add("Info", {"nbr", "Vallu0"},
           {{1, "OLD SHOP"}, {15, "Old Street 1"}, {57, "quietly"}, {81, "D:\\Copies\\"}, {400, "no such row"}});
    // Code 0 has a name other than "General" here, so an import that overwrote the reserved row
    // would show.
    f->add("Terr", {"SNO", "Area"}, {{0, "Old General"}, {5, "North"}, {6, "South"}});
    f->add("Saleman", {"SID", "Name"}, {{0, "Old General"}, {2, "Rafiq"}});
    f->add("Company", {"SNO", "Name"}, {{0, "Old General"}, {3, "Acme"}});
    // The balances cover each case: 75 on a counter account that must end at 0, -500 and 120 that
    // need an opening row on opposite sides, and 0 that needs none. Area 99 of account 12 is not
    // in Terr.
    f->add("Customer", {"AccNo", "Name", "Terr", "BALANCE", "CNIC", "Fax"},
           {{1, "Counter", 0, 75.0, "1", "x"},
            {10, "Ahmad Traders", 5, -500.0, "35202", "x"},
            {11, "Bilal Stores", 6, 0.0, "35203", "x"},
            {12, "Chand & Sons", 99, 120.0, QVariant(), "x"}});
    // Code 0 carries 40 here, yet its reserved row must end at 0, so opening rows are expected for
    // 20 and 21 only.
    f->add("Topay", {"AccNo", "Name", "AMT"}, {{0, "Old General", 40.0}, {20, "Khan Traders", 300.0}, {21, "Zia", -80.0}});
    // A null code and a code of blanks both count as empty, so two of these four rows arrive.
    f->add("Stock", {"ItemCode", "ItemName", "Cmp", "Stock", "Bonus", "Tradeprice", "Discontinued"},
           {{"A1", "Soap", 3, 10.0, 2.0, 50.0, 1},
            {"B2", "Tea", 12, 4.0, 0.0, 90.0, 0},
            {QVariant(), "No code", 3, 1.0, 0.0, 1.0, 0},
            {"  ", "Blank code", 3, 1.0, 0.0, 1.0, 0}});
    return f;
}

// The present data the import replaces.
void presentShop(const Database &db)
{
    // Account 50 and item P1 are not in olderFile(), so after a run any trace of them can only be
    // present data that was not deleted.
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (50, 'Present', 10)");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Stock) VALUES ('P1', 'Present item', 5)");
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (1, 50, '2026-01-02')");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Net) VALUES (1, 1, 'P1', 1, 10)");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Invno, CurrAmt, Credit, Bal) VALUES (1, 50, 1, 10, 10, 10)");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inc, Out) VALUES (1, 0, 100, 0)");
    // This text must outlive the run although other Info texts are replaced from the older file.
    Info::set(db, InfoCells::BackupFolder, QStringLiteral("/srv/copies/"));
}

// Brings an import to the point where run() may be called: password stored, logged in, source
// handed over, then checked. It takes ownership of the file. The results of login() and check()
// are not passed on, so a test that depends on them asks checked() itself. Callers create TestDb
// and ScriptedDialogs first.
OlderImport readyImport(std::unique_ptr<MemoryAccessSource> file)
{
    OlderImport im;
    Passwords::setAdminPassword(kAdmin);
    im.login(kAdmin);
    im.setSource(std::move(file), QStringLiteral("/old/Data.mdb"));
    im.check();
    return im;
}

// A null or missing value reads as 0.0, so a comparison with 0.0 alone does not tell an empty
// result from a zero.
double num(const Database &db, const QString &sql, const QVariantList &binds = {})
{
    return db.scalar(sql, binds).toDouble();
}

} // namespace

void TstOlderImport::login_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: in
    QTest::newRow("right") << kAdmin << kAdmin << QString();
    QTest::newRow("other case") << kAdmin << kAdmin.toLower() << "Admin Password is invalid. Can't proceed.";
    QTest::newRow("empty box") << kAdmin << QString() << "Admin Password is invalid. Can't proceed.";
    // Stored and typed are equal here, both empty. A plain comparison would let the user in, so a
    // missing password has to be a case of its own with its own message.
    QTest::newRow("none set, empty box") << QString() << QString()
                                         << "No administrator password is set. Set one at Open > Administrator first.";
}

void TstOlderImport::login()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestDb t;
    // Nothing passes this object to the import, so it has to be in place before login() can show a
    // message.
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(stored);
    OlderImport im;
    // An empty message in the row means success, so the expected result needs no column of its
    // own.
    QCOMPARE(im.login(typed), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(dialogs.last().text, message);
        QCOMPARE(dialogs.last().title, QStringLiteral("Password"));
    }
}

void TstOlderImport::duplicates_data()
{
    QTest::addColumn<bool>("stockDup");
    QTest::addColumn<bool>("customerDup");
    QTest::addColumn<bool>("supplierDup");
    QTest::addColumn<QString>("title"); // empty: passes
    QTest::addColumn<QString>("message");
    // The first column of the reported rows. Both rows of a pair are listed, not just the second
    // one.
    QTest::addColumn<QVariantList>("codes");
    QTest::newRow("none") << false << false << false << QString() << QString() << QVariantList{};
    // The check stops at the stock table, so "A1" and "a1" are expected while the two customers
    // numbered 10 go unreported until the stock is right.
    QTest::newRow("stock and customers: stock only")
        << true << true << false << "Duplicates in Table ( Stock )"
        << "Duplicate codes found in Stock Table. Remove duplication and then try again."
        << QVariantList{"A1", "a1"};
    QTest::newRow("customers once the stock is right")
        << false << true << false << "Duplicates in Table ( Customer )"
        << "Duplicate codes found in Customer Table. Remove duplication and then try again."
        << QVariantList{10, 10};
    QTest::newRow("suppliers") << false << false << true << "Duplicates in Table ( Supplier )"
                               << "Duplicate codes found in Topay Table(Suppliers). Remove duplication and then try again."
                               << QVariantList{20, 20};
}

void TstOlderImport::duplicates()
{
    QFETCH(bool, stockDup);
    QFETCH(bool, customerDup);
    QFETCH(bool, supplierDup);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QVariantList, codes);
    TestDb t;
    ScriptedDialogs dialogs;
    auto file = olderFile();
    // The second "a1" differs from "A1" in case only; empty codes never count.
    if (stockDup)
        file->add("Stock", {"ItemCode", "ItemName"}, {{"A1", "Soap"}, {"B2", "Tea"}, {"a1", "Soap 2"}, {"", "x"}, {"", "y"}});
    // Of the codes 10, 11, 10 the two rows with 10 must be reported and 11 left out.
    if (customerDup)
        file->add("Customer", {"AccNo", "Name"}, {{10, "Ahmad"}, {11, "Bilal"}, {10, "Ahmad again"}});
    if (supplierDup)
        file->add("Topay", {"AccNo", "Name"}, {{20, "Khan"}, {20, "Khan Bros"}});
    OlderImport im;
    // The extension is in capitals here and in small letters in readyImport(); the check must be
    // enabled either way. No login comes first, so checking does not depend on one.
    im.setSource(std::move(file), QStringLiteral("/old/Data.MDB"));
    QVERIFY(im.checkEnabled());
    OlderImport::Duplicates found;
    QCOMPARE(im.check(&found), title.isEmpty());
    // A check that finds duplicates must leave the import unchecked, whatever it returns to the
    // caller.
    QCOMPARE(im.checked(), title.isEmpty());
    QCOMPARE(found.title, title);
    if (title.isEmpty())
        return;
    QCOMPARE(dialogs.last().text, message);
    QCOMPARE(dialogs.last().title, QStringLiteral("Duplicate"));
    QVariantList got;
    for (const QVariantList &r : found.rows)
        got.append(r.value(0));
    // The sizes are compared first because the loop below uses one index for both lists. The
    // values are compared as text since stock codes are strings and account codes are numbers.
    QCOMPARE(got.size(), codes.size());
    for (int i = 0; i < codes.size(); ++i)
        QCOMPARE(got.at(i).toString(), codes.at(i).toString());
}

// A file without the program's tables is said under the import's own title,
// not as a duplicate.
void TstOlderImport::fileWithoutTheTablesIsNoDuplicate()
{
    ScriptedDialogs dialogs;
    auto file = olderFile();
    // Company is not one of the tables searched for duplicates in the rows above, yet the check
    // must notice that it cannot be read and pass on the source's own message.
    file->failRead("Company", "The table Company is not in the file.");
    OlderImport im;
    im.setSource(std::move(file), QStringLiteral("/old/Other.mdb"));
    OlderImport::Duplicates found;
    QVERIFY(!im.check(&found));
    QVERIFY(!im.checked());
    QVERIFY(found.rows.isEmpty());
    // Exactly one dialog: no message about duplicates may follow the one about the missing table.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QStringLiteral("The table Company is not in the file."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Data Import"));
}

void TstOlderImport::importCarriesMastersAndBalances()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    presentShop(db);
    OlderImport im = readyImport(olderFile());
    QVERIFY(im.checked());
    // The answer is queued before run(), because the question is asked and answered inside that
    // call.
    dialogs.answer(true);
    const OlderImport::Outcome out = im.run(db, {});
    QCOMPARE(out.kind, OlderImport::Outcome::Done);
    // The question is the last dialog but one, since the success message follows it.
    QCOMPARE(dialogs.shown().at(dialogs.shown().size() - 2).text,
             QStringLiteral("Do you want to delete the present data and import the selected data?"));
    // A yes deletes the present data, so the button chosen by default must be No.
    QVERIFY(!dialogs.shown().at(dialogs.shown().size() - 2).defaultYes);
    QCOMPARE(dialogs.last().text, QStringLiteral("Master Data Imported Successfully"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Import"));

    // The present data went; the copy before the import holds it.
    for (const char *table : {"InvPar", "Invoice", "CashinHand"})
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt(), 0);
    QVERIFY(!db.scalar("SELECT 1 FROM Customer WHERE AccNo = 50").isValid());
    QVERIFY(QFileInfo::exists(out.copyFile));
    {
        Database copy;
        // Opened read-only, so looking at the copy cannot change it. One invoice here against none
        // in the live database shows that the copy was taken before the deletion.
        QVERIFY(copy.open(out.copyFile, nullptr, Database::OpenMode::ReadOnly));
        QCOMPARE(copy.scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);
    }

    // Settings texts: the password as a digest, this installation's backup folder.
    QCOMPARE(Info::text(db, InfoCells::BusinessName), QStringLiteral("OLD SHOP"));
    const QString admin = Info::text(db, InfoCells::AdminPassword);
    // The older file holds this password as plain text. Both checks are needed: the stored text is
    // no longer plain, and the old password still opens it.
    QVERIFY(!Passwords::isLegacyPlain(admin));
    QVERIFY(Passwords::matches(QStringLiteral("quietly"), admin));
    QCOMPARE(Info::text(db, InfoCells::BackupFolder), QStringLiteral("/srv/copies/"));

    // The reserved rows keep their names; code 0 of the older file is not taken.
    QCOMPARE(db.scalar("SELECT Area FROM Terr WHERE SNO = 0").toString(), QStringLiteral("General"));
    // Areas 5 and 6 join the reserved 0, which makes 3; salesman 2 joins the reserved 0, which
    // makes 2.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Terr").toInt(), 3);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Saleman").toInt(), 2);
    QCOMPARE(db.scalar("SELECT Name FROM Company WHERE Sno = 3").toString(), QStringLiteral("Acme"));
    QCOMPARE(num(db, "SELECT AMT FROM Topay WHERE AccNo = 0"), 0.0);

    // Items: empty codes skipped, quantities opening, unknown company 0.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Stock").toInt(), 2);
    // No purchases or sales come along, so the present stock must equal the opening stock: A1's 10
    // appears in both columns, and its bonus of 2 as the opening bonus.
    QCOMPARE(db.rows("SELECT Itemcode, Cmp, OpStock, OpBonus, Stock, Advt FROM Stock ORDER BY Itemcode"),
             (Rows{{"A1", 3, 10.0, 2.0, 10.0, 1}, {"B2", 0, 4.0, 0.0, 4.0, 1}}));

    // Customers: one opening row per balance; counters zeroed; area repaired.
    QCOMPARE(db.rows("SELECT AccNo, NBR, Invno, Detail, CurrAmt, Debit, Credit, Bal, Entry FROM AccDet ORDER BY AccNo"),
             (Rows{{10, 1, 0, "Opening Balance", 0.0, 500.0, 0.0, -500.0, 1},
                   {12, 1, 0, "Opening Balance", 0.0, 0.0, 120.0, 120.0, 2}}));
    QCOMPARE(num(db, "SELECT BALANCE FROM Customer WHERE AccNo = 1"), 0.0);
    QCOMPARE(num(db, "SELECT BALANCE FROM Customer WHERE AccNo = 10"), -500.0);
    // Area 99 is unknown and falls back to 0, while the known area 5 of account 10 stays.
    QCOMPARE(db.scalar("SELECT Terr FROM Customer WHERE AccNo = 12").toInt(), 0);
    QCOMPARE(db.scalar("SELECT Terr FROM Customer WHERE AccNo = 10").toInt(), 5);
    QCOMPARE(db.scalar("SELECT CNIC FROM Customer WHERE AccNo = 11").toString(), QStringLiteral("0000000000000"));

    // Suppliers: Debit for what is owed to them, Credit for what they owe.
    QCOMPARE(db.rows("SELECT AccNo, SNO, Debit, Credit, Bal, Entry FROM PartyDet ORDER BY AccNo"),
             (Rows{{20, 1, 300.0, 0.0, 300.0, 1}, {21, 1, 0.0, 80.0, -80.0, 2}}));
}

void TstOlderImport::importWithoutTransfers()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    OlderImport im = readyImport(olderFile());
    dialogs.answer(true);
    // With all three options off the master rows still arrive, but their quantities and balances
    // are 0 and no ledger is opened.
    QCOMPARE(im.run(db, {false, false, false}).kind, OlderImport::Outcome::Done);
    // ABS keeps amounts of opposite sign, such as -500 and 120, from hiding each other in a sum.
    QCOMPARE(num(db, "SELECT SUM(ABS(Stock) + ABS(Bonus) + ABS(OpStock) + ABS(OpBonus)) FROM Stock"), 0.0);
    QCOMPARE(num(db, "SELECT SUM(ABS(BALANCE)) FROM Customer"), 0.0);
    QCOMPARE(num(db, "SELECT SUM(ABS(AMT)) FROM Topay"), 0.0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM AccDet").toInt() + db.scalar("SELECT COUNT(*) FROM PartyDet").toInt(), 0);
    QCOMPARE(db.scalar("SELECT CNIC FROM Customer WHERE AccNo = 10").toString(), QStringLiteral("35202"));
}

// An older file's balances as it may hold them (a number, a number kept as
// text, an empty text, none, whole units and cents): the file left behind
// holds the walk of every account, and a credit invoice saved afterwards
// goes on from it.
void TstOlderImport::balancesAreWalkedAndInvoicesGoOnFromThem()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    auto f = olderFile();
    // Takes the place of the customers in olderFile(), with one row for each form a balance may
    // have.
    f->add("Customer", {"AccNo", "Name", "Terr", "BALANCE"},
           {{10, "Ahmad Traders", 0, 900.0}, {11, "Bilal Stores", 0, "1250.5"}, {12, "Chand & Sons", 0, ""},
            {13, "Dar", 0, QVariant()}});
    f->add("Topay", {"AccNo", "Name", "AMT"}, {{20, "Khan Traders", "300"}, {21, "Zia", ""}});
    OlderImport im = readyImport(std::move(f));
    dialogs.answer(true);
    QCOMPARE(im.run(db, {}).kind, OlderImport::Outcome::Done);

    QCOMPARE(db.rows("SELECT AccNo, typeof(BALANCE), BALANCE FROM Customer WHERE AccNo >= 10 ORDER BY AccNo"),
             (Rows{{10, "real", 900.0}, {11, "real", 1250.5}, {12, "real", 0.0}, {13, "real", 0.0}}));
    // After the import an account has at most one ledger row, so its Bal can be compared directly,
    // without looking for the latest row.
    for (const Row &r : db.rows("SELECT AccNo, Bal FROM AccDet ORDER BY AccNo"))
        QCOMPARE(r.value(1).toDouble(), db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = ?", {r.value(0)}).toDouble());
    QCOMPARE(db.rows("SELECT AccNo, typeof(AMT), AMT FROM Topay WHERE AccNo >= 20 ORDER BY AccNo"),
             (Rows{{20, "real", 300.0}, {21, "real", 0.0}}));

    db.exec("INSERT INTO Stock (Itemcode, ItemName, Stock) VALUES ('S1', 'Soap', 100)");
    InvoiceLine l;
    l.code = QStringLiteral("S1");
    l.name = QStringLiteral("Soap");
    l.qty = 10;
    l.price = 50;
    l.net = 500;
    // Account 10 began with a number and account 11 with a number kept as text; the invoice must
    // treat them alike.
    for (const qint64 acc : {10, 11}) {
        InvoiceSaveRequest r;
        r.lines << l;
        r.accNo = acc;
        r.name = QStringLiteral("Customer");
        r.grandTotal = 500;
        r.date = QDate::currentDate();
        r.workstation = QStringLiteral("[ TILL ]");
        // Nothing is received, so the full 10 x 50 = 500 is added to the customer's balance.
        r.received = 0.0;
        InvoiceSaver::save(db, r);
    }
    // The new row takes NBR 2 after the opening row and adds to its balance: 900 + 500 = 1400 and
    // 1250.5 + 500 = 1750.5.
    QCOMPARE(db.rows("SELECT AccNo, NBR, Bal FROM AccDet WHERE AccNo IN (10, 11) ORDER BY AccNo, NBR"),
             (Rows{{10, 1, 900.0}, {10, 2, 1400.0}, {11, 1, 1250.5}, {11, 2, 1750.5}}));
    QCOMPARE(db.rows("SELECT AccNo, BALANCE FROM Customer WHERE AccNo IN (10, 11) ORDER BY AccNo"),
             (Rows{{10, 1400.0}, {11, 1750.5}}));
}

void TstOlderImport::failureHalfwayKeepsEveryRow()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    presentShop(db);
    // The last master table refuses its rows: everything before it was
    // already deleted and copied inside the run.
    db.exec("CREATE TRIGGER refuse_items BEFORE INSERT ON Stock BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    OlderImport im = readyImport(olderFile());
    // Taken after the set-up, the trigger and the login, so only run() lies between the two
    // snapshots.
    const auto before = test::snapshot(db);
    dialogs.answer(true);
    const OlderImport::Outcome out = im.run(db, {});
    QCOMPARE(out.kind, OlderImport::Outcome::Failed);
    QCOMPARE(dialogs.last().title, QStringLiteral("Error"));
    // The database's own reason has to reach the user; on a mismatch the test prints the text that
    // was shown.
    QVERIFY2(dialogs.last().text.contains(QStringLiteral("disk full")), qPrintable(dialogs.last().text));
    QCOMPARE(test::snapshot(db), before);
    // The source is closed after a failure: a second run needs the file again.
    QVERIFY(!im.hasSource());
}

// Started on a closed period's copy, the import says so before it asks
// anything or copies anything, and the copy stays as it was.
void TstOlderImport::closedCopyRefusesFirst()
{
    TestDb t;
    presentShop(t.db());
    ScriptedDialogs dialogs;
    // Must come before setOldData(true): login() refuses while that flag is on, and this import
    // has to reach run() with everything else in order.
    OlderImport im = readyImport(olderFile());
    QVERIFY(im.checked());
    const QString closed = t.home() + QStringLiteral("/Data/Closing/01-Mar-2026/CNordaData.db");
    QDir().mkpath(QFileInfo(closed).absolutePath());
    QVERIFY(QFile::copy(t.file(), closed));
    QFile::setPermissions(closed, QFile::ReadOwner);
    const QByteArray before = [&closed] {
        QFile f(closed);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Database old(QStringLiteral("closedCopy"));
    QVERIFY(old.open(closed, nullptr, Database::OpenMode::ReadOnly));
    Session::setOldData(true);
    const QString message = Routes::oldDataMessage(QString());
    const QString title = QString::fromLatin1(Routes::kOldDataTitle);

    // Drops dialogs from the set-up, so the count below is that of run() alone. No answer is
    // queued, as the refusal must come before the question.
    dialogs.clear();
    QCOMPARE(im.run(old, {}).kind, OlderImport::Outcome::Refused);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, message);
    QCOMPARE(dialogs.last().title, title);
    // The backup folder must hold no file: a copy made before the refusal would show here.
    QCOMPARE(QDir(Paths::backupRoot()).entryList(QDir::Files), QStringList());
    // Closed before the file is read, so the bytes compared are those the connection left behind.
    old.close();
    QFile f(closed);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    // The login says the same.
    dialogs.clear();
    // A new object, because the refusal must come from login() itself, even with the right
    // password.
    OlderImport again;
    QVERIFY(!again.login(kAdmin));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, message);
}

// An import killed midway left its part (and journal) in the backup folder;
// the next import removes them before it copies, and keeps every copy.
void TstOlderImport::killedImportLeavesNothingBehind()
{
    TestDb t;
    presentShop(t.db());
    ScriptedDialogs dialogs;
    const QString root = Paths::backupRoot();
    QDir().mkpath(root);
    for (const char *name : {"DataImport_2026-01-01_101010.db.Ab3dE9.part",
                             "DataImport_2026-01-01_101010.db.Ab3dE9.part-journal", "DataImport_2025-12-01_090000.db",
                             "CNordaData.db.Fr3sh1.part"}) {
        QFile f(root + QLatin1Char('/') + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The four files have the same content, so what is removed and what is kept can only be
        // decided by name.
        f.write("pages");
    }
    OlderImport im = readyImport(olderFile());
    dialogs.answer(true);
    const OlderImport::Outcome out = im.run(t.db(), {});
    QCOMPARE(out.kind, OlderImport::Outcome::Done);
    // Another copy's part in progress is not the import's to take.
    QCOMPARE(QDir(root).entryList(QDir::Files, QDir::Name),
             (QStringList{"CNordaData.db.Fr3sh1.part", "DataImport_2025-12-01_090000.db",
                          QFileInfo(out.copyFile).fileName()}));
}

// The .moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
CNORDA_TEST_GUILESS_MAIN(TstOlderImport)
#include "tst_olderimport.moc"
