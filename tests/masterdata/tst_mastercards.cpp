/*
 * Tests the master cards of the program against a test database: the short company, supplier and
 * area cards, the customer card, the replacement of suppliers by companies, and the printed lists.
 * QtTest runs init before a test function or data row and cleanup after it, so a test starts from
 * a new TestDb and sees only the reserved rows plus what it adds itself. Tests that expect dialogs
 * put a ScriptedDialogs on the stack first, set answers with answer() ahead of the call that asks,
 * and then read back what was shown. Expected results are checked twice where it matters, by the
 * outcome a method returns and by plain SQL on the tables. Two tests open a second connection to
 * the same data to play another workstation.
 */
#include "masterdata/CustomerCards.h"
#include "masterdata/MasterCardLayouts.h"
#include "masterdata/MasterCardPrints.h"
#include "masterdata/SimpleCards.h"
#include "masterdata/SupplierReplacement.h"

#include "core/Database.h"
#include "core/Passwords.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportOutput.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using Kind = SimpleCards::Kind;
using Shown = ScriptedDialogs::Shown;

// QTest keeps data table values by meta-type, so Kind is declared here for addColumn and QFETCH.
// The macro has to stand outside any namespace and name the type in full.
Q_DECLARE_METATYPE(cnorda::SimpleCards::Kind)

namespace {

// Table and column names of one kind of card. The pointers refer to string literals, so a Table
// can be copied and returned freely.
struct Table {
    const char *table, *code, *name;
};

// Area leaves the switch by break and gets the return at the end, so that the function returns a
// value on every path. With no default label, a compiler can still warn when a new Kind is not
// handled.
Table tableOf(Kind k)
{
    switch (k) {
    case Kind::Company:
        return {"Company", "Sno", "Name"};
    case Kind::Supplier:
        return {"Topay", "AccNo", "Name"};
    case Kind::Area:
        break;
    }
    return {"Terr", "SNO", "Area"};
}

// Table and column names cannot be bound as SQL parameters, so they are put into the text and only
// the code is bound. For Kind::Area the statement becomes SELECT Area FROM Terr WHERE SNO = ?.
QString nameOf(Database &db, Kind k, qint64 code)
{
    const Table t = tableOf(k);
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.name, t.table, t.code), {code}).toString();
}

// The count includes the reserved rows: a new Topay, Company or Terr counts 1 and a new Customer
// counts 3. Expected counts in the tests are built on that. The table name goes into the SQL
// unquoted, so pass only fixed names.
int rowsOf(Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
}

// Counter-sale accounts 1-3 and the "General" rows 0, as a new file holds them.
void verifyReservedRows(Database &db)
{
    // By default a failed QCOMPARE marks the test as failed and returns from this helper only; the
    // calling test goes on with its next line.
    QCOMPARE(db.scalar("SELECT Name FROM Company WHERE Sno = 0").toString(), QString("General"));
    QCOMPARE(db.scalar("SELECT Area FROM Terr WHERE SNO = 0").toString(), QString("General"));
    QCOMPARE(db.scalar("SELECT Name FROM Topay WHERE AccNo = 0").toString(), QString("General"));
    QCOMPARE(db.scalar("SELECT count(*) FROM Customer WHERE AccNo BETWEEN 1 AND 3").toInt(), 3);
}

} // namespace

class TstMasterCards : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each data row as well, so codes used by one row are free again in the next.
    void init();
    // Runs after the test function has returned, when its local cards and second connections,
    // which work on this database, are already gone.
    void cleanup() { m_t.reset(); }

    void addChangeDelete_data();
    void addChangeDelete();
    void blankEntriesRefused_data();
    void blankEntriesRefused();
    void takenCodeAsksBeforeCheckingTheName();
    void codeTakenByAnotherWorkstationAsks();
    void deleteRefusedWhileUsed_data();
    void deleteRefusedWhileUsed();
    void searchEscapesWildcards_data();
    void searchEscapesWildcards();

    void customerSaveFillsDefaults();
    void customerBlankEntries_data();
    void customerBlankEntries();
    void customerShownIsUpdatedWithoutQuestion();
    void customerCodeTakenMeanwhileAsks();
    void customerDeleteRefused_data();
    void customerDeleteRefused();
    void customerLookupAndListCards();
    void customerList_data();
    void customerList();
    void areaTextReadByPosition_data();
    void areaTextReadByPosition();
    void cnicDashes_data();
    void cnicDashes();

    void replacementNeedsAdminPassword();
    void replacementMakesOneSupplierPerCompany();
    void replacementKeepsSuppliersInUse();

    void layoutsFitTheA4Page();
    void companyListCountsItems();
    void customerListLeavesOutCounterSalesAndLostAreas();
    void supplierAndAreaLists();

private:
    // Valid only between init and cleanup, as it dereferences m_t without a check.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstMasterCards::init()
{
    m_t = std::make_unique<TestDb>();
    // A failure here makes QtTest skip the test function, so no test runs on a database that did
    // not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
}

// The rows carry the wording, which differs by kind: a supplier is called Party in its messages.
// ALPHA is the stored name Alpha in capitals, as the question shows it.
void TstMasterCards::addChangeDelete_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("questionTitle");
    QTest::addColumn<QString>("deleteQuestion");
    QTest::newRow("company") << Kind::Company << "Company exists with the name ALPHA. Do you want to replace?"
                             << "Company Exists" << "Are you sure to delete the company?";
    QTest::newRow("supplier") << Kind::Supplier << "Party exists with the name ALPHA. Do you want to replace?"
                              << "Party Exists" << "Are you sure to delete the Party?";
    QTest::newRow("area") << Kind::Area << "Area exists with the name ALPHA. Do you want to replace?"
                          << "Area Exists" << "Are you sure to delete the Area?";
}

// Takes one card of each kind through its whole life: add, change refused, change accepted, delete
// refused, delete accepted. The steps build on one another, so a new step in the middle changes
// the row counts and dialogs that later steps expect.
void TstMasterCards::addChangeDelete()
{
    QFETCH(Kind, kind);
    QFETCH(QString, question);
    QFETCH(QString, questionTitle);
    QFETCH(QString, deleteQuestion);
    // An answer given with answer() serves one question. Where none is waiting, the question takes
    // its default button, which several tests here rely on.
    ScriptedDialogs dialogs;
    SimpleCards cards(db(), kind);
    // Only row 0 exists, so the next code is 1. Once 7 is saved the proposal is 8, one past the
    // highest code and not the first gap.
    QCOMPARE(cards.nextCode(), 1);

    // The spaces around code, name and address must be gone from what is stored; the checks below
    // look for code 7, Alpha and 5 Mall Road.
    QCOMPARE(cards.addSave(" 7 ", "  Alpha  ", " 5 Mall Road "), SimpleCards::SaveOutcome::Added);
    QCOMPARE(dialogs.last().text, QString("Record Added"));
    QCOMPARE(dialogs.last().title, QString("New Record"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Information);
    QCOMPARE(nameOf(db(), kind, 7), QString("Alpha"));
    QCOMPARE(cards.nextCode(), 8);
    if (kind == Kind::Supplier) {
        QCOMPARE(db().scalar("SELECT Address FROM Topay WHERE AccNo = 7").toString(), QString("5 Mall Road"));
        QCOMPARE(db().scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 0.0);
        // What is payable belongs to the ledger: an edit leaves it alone.
        db().exec("UPDATE Topay SET AMT = 55.5 WHERE AccNo = 7");
    }

    // The same code again: asked, No the default; No changes nothing.
    dialogs.answer(false);
    QCOMPARE(cards.addSave("7", "Beta", "Other"), SimpleCards::SaveOutcome::Declined);
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(dialogs.last().text, question);
    QCOMPARE(dialogs.last().title, questionTitle);
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(nameOf(db(), kind, 7), QString("Alpha"));

    dialogs.answer(true);
    QCOMPARE(cards.addSave("7", "Beta", "Other"), SimpleCards::SaveOutcome::Updated);
    QCOMPARE(dialogs.last().text, QString("Record updated "));
    QCOMPARE(dialogs.last().title, QString("Update Record"));
    QCOMPARE(nameOf(db(), kind, 7), QString("Beta"));
    const Table t = tableOf(kind);
    // Row 0 and code 7: the update changed the existing row and did not insert a second one.
    QCOMPARE(rowsOf(db(), t.table), 2);
    if (kind == Kind::Supplier) {
        QCOMPARE(db().scalar("SELECT Address FROM Topay WHERE AccNo = 7").toString(), QString("Other"));
        QCOMPARE(db().scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 55.5);
    }

    // Delete: Yes the default.
    dialogs.answer(false);
    QCOMPARE(cards.remove("7"), SimpleCards::DeleteOutcome::Declined);
    QCOMPARE(dialogs.last().text, deleteQuestion);
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QVERIFY(dialogs.last().defaultYes);
    QCOMPARE(rowsOf(db(), t.table), 2);
    bool refilled = false;
    // No answer is set, so the question takes its default Yes. While the callback runs, the last
    // dialog must still be the question, which shows that Record Deleted has not appeared yet.
    QCOMPARE(cards.remove("7", [&] { refilled = dialogs.last().kind == ScriptedDialogs::Kind::Question; }),
             SimpleCards::DeleteOutcome::Deleted);
    QVERIFY(refilled); // the list is refilled before the message
    QCOMPARE(dialogs.last().text, QString("Record Deleted"));
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(rowsOf(db(), t.table), 1);
    verifyReservedRows(db());

    // A blank code deletes nothing and asks nothing.
    const qsizetype shown = dialogs.shown().size();
    // The number of dialogs is taken beforehand because earlier steps have already shown several;
    // only an unchanged number proves that nothing new was asked.
    QCOMPARE(cards.remove("  "), SimpleCards::DeleteOutcome::Nothing);
    QCOMPARE(dialogs.shown().size(), shown);
}

void TstMasterCards::blankEntriesRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // A row leaves one needed entry blank, so the message can have one cause only. Company and
    // area rows also pass an empty address and still expect the code or name message, since the
    // address is demanded for suppliers alone.
    QTest::newRow("company code") << Kind::Company << " " << "Alpha" << "" << "Company Code is invalid" << "Code";
    QTest::newRow("company name") << Kind::Company << "5" << "  " << "" << "Company name is invalid" << "Name";
    QTest::newRow("supplier code") << Kind::Supplier << "" << "Alpha" << "Here" << "Party Code is invalid" << "Code";
    QTest::newRow("supplier name") << Kind::Supplier << "5" << "" << "Here" << "Supplier name is invalid" << "Name";
    QTest::newRow("supplier address") << Kind::Supplier << "5" << "Alpha" << " "
                                      << "Supplier Address is invalid" << "Address";
    QTest::newRow("area code") << Kind::Area << "" << "North" << "" << "Area Code is invalid" << "Code";
    QTest::newRow("area name") << Kind::Area << "5" << "" << "" << "Area name is invalid" << "Name";
}

void TstMasterCards::blankEntriesRefused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ScriptedDialogs dialogs;
    SimpleCards cards(db(), kind);
    const int before = rowsOf(db(), tableOf(kind).table);
    cards.addSave(code, name, address);
    // Exactly one message: checking stops at the first bad entry.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(rowsOf(db(), tableOf(kind).table), before);
}

// Code 0 is the reserved General row, so the code is taken in a new file without any setup. The
// Yes is needed to get past the question; on its default No the save would end as Declined and the
// blank name would not be reached. The refusal that follows must leave General as it was.
void TstMasterCards::takenCodeAsksBeforeCheckingTheName()
{
    ScriptedDialogs dialogs;
    SimpleCards areas(db(), Kind::Area);
    dialogs.answer(true);
    QCOMPARE(areas.addSave("0", " "), SimpleCards::SaveOutcome::BlankName);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown().at(0).text, QString("Area exists with the name GENERAL. Do you want to replace?"));
    QCOMPARE(dialogs.shown().at(1).text, QString("Area name is invalid"));
    verifyReservedRows(db());
}

void TstMasterCards::codeTakenByAnotherWorkstationAsks()
{
    ScriptedDialogs dialogs;
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    // Each card works on its own connection, so what one saves reaches the other only through the
    // database, as between two workstations.
    SimpleCards here(db(), Kind::Company), there(*other, Kind::Company);
    // Both propose 1; the other workstation saves first.
    QCOMPARE(here.nextCode(), 1);
    // Proposing a code does not reserve it: both cards get 1. The save must therefore look again
    // whether the code is free, and here it finds Theirs and asks. No answer is set, so the
    // default No leaves that row alone.
    QCOMPARE(there.nextCode(), 1);
    QCOMPARE(there.addSave("1", "Theirs"), SimpleCards::SaveOutcome::Added);
    QCOMPARE(here.addSave("1", "Mine"), SimpleCards::SaveOutcome::Declined);
    QCOMPARE(dialogs.last().text, QString("Company exists with the name THEIRS. Do you want to replace?"));
    QCOMPARE(nameOf(db(), Kind::Company, 1), QString("Theirs"));
}

void TstMasterCards::deleteRefusedWhileUsed_data()
{
    QTest::addColumn<Kind>("kind");
    // An SQL statement that ties one record to code 5, the code the test saves beforehand.
    QTest::addColumn<QString>("use");
    QTest::addColumn<QString>("refusal");
    const QString company = "There are some records attached to the company. Can not delete";
    const QString supplier = "There are some purchase invoices attached to the Party. Can not delete";
    const QString area = "There are some Customers attached to the Area. Can not delete";
    QTest::newRow("company with items") << Kind::Company
                                        << "INSERT INTO Stock (Itemcode, ItemName, Cmp) VALUES ('A1', 'Soap', 5)"
                                        << company;
    // On StCard the Cmp column points to the company and Party to the supplier. This row sets Cmp
    // to 5 and Party to 0, and the supplier row below does the reverse, so only the link under
    // test can cause the refusal.
    QTest::newRow("company on purchase lines")
        << Kind::Company << "INSERT INTO StCard (CRD, Sno, Itemcode, Party, Cmp) VALUES (NULL, 1, 'X', 0, 5)"
        << company;
    QTest::newRow("supplier on purchase lines")
        << Kind::Supplier << "INSERT INTO StCard (CRD, Sno, Itemcode, Party, Cmp) VALUES (NULL, 1, 'X', 5, 0)"
        << supplier;
    QTest::newRow("supplier with a purchase card")
        << Kind::Supplier << "INSERT INTO PurchM (CRD, Dat, SID) VALUES (40, '2024-03-01', 5)" << supplier;
    QTest::newRow("supplier with ledger rows")
        << Kind::Supplier
        << "INSERT INTO PartyDet (SNO, AccNo, Dat, Detail, Debit, Credit, Bal) "
           "VALUES (1, 5, '2024-03-01', 'Opening', 100, 0, 100)"
        << supplier;
    QTest::newRow("area of a customer")
        << Kind::Area << "INSERT INTO Customer (AccNo, Name, Terr) VALUES (9, 'Ali', 5)" << area;
}

// The card is added first and the record using it second, then the delete is tried. Only the last
// dialog is checked, so the test does not settle whether the delete question comes before the
// refusal. The row must still be there afterwards.
void TstMasterCards::deleteRefusedWhileUsed()
{
    QFETCH(Kind, kind);
    QFETCH(QString, use);
    QFETCH(QString, refusal);
    ScriptedDialogs dialogs;
    SimpleCards cards(db(), kind);
    QCOMPARE(cards.addSave("5", "Alpha", "Here"), SimpleCards::SaveOutcome::Added);
    db().exec(use);
    QCOMPARE(cards.remove("5"), SimpleCards::DeleteOutcome::Refused);
    QCOMPARE(dialogs.last().text, refusal);
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(nameOf(db(), kind, 5), QString("Alpha"));
}

void TstMasterCards::searchEscapesWildcards_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");
    // The names come in pairs that differ only where a wildcard would match. Unescaped, a_ would
    // also find AXB, and 50% would also find 500 Off. The search a must not find General, which
    // has an a inside, so the match is on the start of the name. O' would break a statement that
    // had the text pasted in unquoted.
    for (Kind k : {Kind::Company, Kind::Supplier, Kind::Area}) {
        const QByteArray tag = tableOf(k).table;
        QTest::newRow(tag + " underscore") << k << "a_" << QStringList{"A_B"};
        QTest::newRow(tag + " percent") << k << "50%" << QStringList{"50% Off"};
        QTest::newRow(tag + " any case") << k << "a" << QStringList{"A_B", "AXB"};
        QTest::newRow(tag + " quote") << k << "O'" << QStringList{"O'Neil"};
        QTest::newRow(tag + " empty") << k << "" << QStringList{"General", "A_B", "AXB", "50% Off", "500 Off", "O'Neil"};
    }
}

void TstMasterCards::searchEscapesWildcards()
{
    QFETCH(Kind, kind);
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    ScriptedDialogs dialogs;
    SimpleCards cards(db(), kind);
    int code = 1;
    // The names get codes 1 to 5 in this order, after General with code 0, so a list sorted by
    // code comes back in the order written in the data table.
    for (const char *n : {"A_B", "AXB", "50% Off", "500 Off", "O'Neil"})
        QCOMPARE(cards.write(code++, QString::fromLatin1(n), "Here", false), SimpleCards::WriteOutcome::Added);
    const ReportTable t = cards.list(search);
    QStringList got;
    for (int r = 0; r < t.rows.size(); ++r)
        got << t.rows.at(r).at(1).toString();
    QCOMPARE(got, names); // by code
    QCOMPARE(t.columns.first(), QString(kind == Kind::Supplier ? "AccNO" : "SNO"));
    if (kind == Kind::Company) {
        // A_B before AXB is not plain byte order, where X (88) comes before the underscore (95).
        // It fits a sort that ignores case by comparing small letters, as x is 120.
        const ReportTable byName = cards.list("a", true);
        QCOMPARE(byName.rows.at(0).at(1).toString(), QString("A_B"));
        QCOMPARE(byName.rows.at(1).at(1).toString(), QString("AXB"));
    }
}

void TstMasterCards::customerSaveFillsDefaults()
{
    ScriptedDialogs dialogs;
    db().exec("INSERT INTO Terr (SNO, Area) VALUES (2, 'North')");
    CustomerCards cards(db());
    // The counter-sale accounts hold 1 to 3, so the first free customer code is 4.
    QCOMPARE(cards.nextCode(), 4);
    QCOMPARE(cards.areaItems(), QStringList({"0      General", "2      North"}));
    CustomerCard c;
    c.code = "4";
    c.name = " Ali Traders ";
    c.address = " Main Bazar ";
    c.area = "2      North";
    c.filer = true;
    bool refilled = false;
    // An empty dialog list inside the callback proves two things: the free code raised no
    // question, and the callback ran before the saved message. The card is passed as an lvalue
    // because save writes the defaults back into it.
    QCOMPARE(cards.save(c, std::nullopt, [&] { refilled = dialogs.shown().isEmpty(); }),
             CustomerCards::SaveOutcome::Saved);
    QVERIFY(refilled);
    QCOMPARE(dialogs.last().text, QString("Recode Saved"));
    QCOMPARE(dialogs.last().title, QString("Save"));
    // The card shows the defaults it saved.
    QCOMPARE(c.mobile, QString("00"));
    QCOMPARE(c.licence, QString("00"));
    QCOMPARE(c.cnic, QString("000"));
    QCOMPARE(c.ntn, QString("000"));
    // value(0) gives an empty Row when the query finds nothing, so a missing customer fails the
    // comparison below instead of reading out of range. The area text 2      North is expected
    // split in two: North in City and 2 in Terr.
    const Row r = db().rows("SELECT Name, Address, City, Terr, PhNo, CellNo, LIC, Filer, CNIC, NTN, BALANCE "
                            "FROM Customer WHERE AccNo = 4")
                      .value(0);
    QCOMPARE(r, Row({"Ali Traders", "Main Bazar", "North", 2, "00", "00", "00", 1, "000", "000", 0.0}));
    verifyReservedRows(db());
}

void TstMasterCards::customerBlankEntries_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // The outcome travels as int, which spares declaring the enum as a meta-type. The row with
    // everything blank expects BlankCode, so the code is checked first.
    QTest::addColumn<int>("outcome");
    QTest::newRow("code") << " " << "Ali" << "Here" << int(CustomerCards::SaveOutcome::BlankCode);
    QTest::newRow("name") << "4" << " " << "Here" << int(CustomerCards::SaveOutcome::BlankName);
    QTest::newRow("address") << "4" << "Ali" << "" << int(CustomerCards::SaveOutcome::BlankAddress);
    QTest::newRow("all") << "" << "" << "" << int(CustomerCards::SaveOutcome::BlankCode);
}

void TstMasterCards::customerBlankEntries()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(int, outcome);
    ScriptedDialogs dialogs;
    CustomerCards cards(db());
    // The values go by the order in which CustomerCard declares its fields. Most are plain
    // strings, so a reordering there would still compile and shift them without notice.
    CustomerCard c{code, name, address, "", "", "", "", "0      General"};
    QCOMPARE(int(cards.save(c, std::nullopt)), outcome);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Entry is Invalid"));
    QCOMPARE(dialogs.last().title, QString("Invalid"));
    QCOMPARE(c.mobile, QString()); // nothing filled in
    QCOMPARE(rowsOf(db(), "Customer"), 3);
}

// The second argument of save is the account now on the card. As it equals the code being saved,
// this is an edit of a known customer and needs no question; the one dialog shown is the message.
// The number and the balance of 120 must survive the edit.
void TstMasterCards::customerShownIsUpdatedWithoutQuestion()
{
    ScriptedDialogs dialogs;
    db().exec("INSERT INTO Customer (AccNo, Name, Address, CellNo, Terr, BALANCE) "
              "VALUES (4, 'Ali', 'Here', '03001234567', 0, 120)");
    CustomerCards cards(db());
    std::optional<CustomerCard> c = cards.lookup(4);
    QVERIFY(c);
    c->name = "Ali Khan";
    QCOMPARE(cards.save(*c, 4), CustomerCards::SaveOutcome::Saved);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(db().scalar("SELECT Name FROM Customer WHERE AccNo = 4").toString(), QString("Ali Khan"));
    // The balance belongs to the ledger.
    QCOMPARE(db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 4").toDouble(), 120.0);
    QCOMPARE(db().scalar("SELECT CellNo FROM Customer WHERE AccNo = 4").toString(), QString("03001234567"));
}

void TstMasterCards::customerCodeTakenMeanwhileAsks()
{
    ScriptedDialogs dialogs;
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    CustomerCards here(db()), there(*other);
    QCOMPARE(here.nextCode(), 4);
    CustomerCard theirs{"4", "First", "There", "", "", "", "", "0      General"};
    // Passing nullopt says no stored customer is on the card, so a taken code counts as a clash
    // even though it was free when nextCode proposed it.
    QCOMPARE(there.save(theirs, std::nullopt), CustomerCards::SaveOutcome::Saved);

    CustomerCard mine{"4", "Second", "Here", "", "", "", "", "0      General"};
    // Drops the message of the first save, so that last() below can only be a dialog raised by the
    // second card.
    dialogs.clear();
    QCOMPARE(here.save(mine, std::nullopt), CustomerCards::SaveOutcome::Declined);
    QCOMPARE(dialogs.last().text, QString("Customer exists with the name FIRST. Do you want to replace?"));
    QCOMPARE(dialogs.last().title, QString("Customer Exists"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(db().scalar("SELECT Name FROM Customer WHERE AccNo = 4").toString(), QString("First"));

    // The declined save left the card usable, so the same object is saved again. With Yes the row
    // is overwritten in place, and the count of 1 rules out a second row with the same account.
    dialogs.answer(true);
    QCOMPARE(here.save(mine, std::nullopt), CustomerCards::SaveOutcome::Saved);
    QCOMPARE(db().scalar("SELECT Name FROM Customer WHERE AccNo = 4").toString(), QString("Second"));
    QCOMPARE(db().scalar("SELECT count(*) FROM Customer WHERE AccNo = 4").toInt(), 1);
}

void TstMasterCards::customerDeleteRefused_data()
{
    QTest::addColumn<QString>("use");
    QTest::addColumn<bool>("refused");
    QTest::newRow("invoice") << "INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (10, 4, '2024-03-01')" << true;
    QTest::newRow("ledger row")
        << "INSERT INTO AccDet (NBR, AccNo, Dat, Detail, Debit, Credit) VALUES (1, 4, '2024-03-01', 'Paid', 0, 50)"
        << true;
    // This ledger row belongs to account 5. The delete of account 4 must go through, which shows
    // that the check looks at the account and not just for any row in AccDet.
    QTest::newRow("other customer's rows")
        << "INSERT INTO AccDet (NBR, AccNo, Dat, Detail, Debit, Credit) VALUES (1, 5, '2024-03-01', 'Paid', 0, 50)"
        << false;
}

void TstMasterCards::customerDeleteRefused()
{
    QFETCH(QString, use);
    QFETCH(bool, refused);
    ScriptedDialogs dialogs;
    db().exec("INSERT INTO Customer (AccNo, Name, Terr) VALUES (4, 'Ali', 0)");
    db().exec(use);
    CustomerCards cards(db());
    bool cleared = false;
    // With no answer set the question takes its default Yes. The callback sets cleared only if the
    // question is still the last dialog, so a true value proves that it ran before Record Deleted.
    // A refused delete must not call it at all, or the user would lose the card still on screen.
    const auto outcome = cards.remove("4", [&] { cleared = dialogs.last().kind == ScriptedDialogs::Kind::Question; });
    if (refused) {
        QCOMPARE(outcome, CustomerCards::DeleteOutcome::Refused);
        QCOMPARE(dialogs.last().text, QString("There are some records attached to the customer. Can not delete"));
        QCOMPARE(dialogs.last().title, QString("Delete"));
        // Three counter-sale accounts and the one added here.
        QCOMPARE(rowsOf(db(), "Customer"), 4);
        QVERIFY(!cleared);
    } else {
        QCOMPARE(outcome, CustomerCards::DeleteOutcome::Deleted);
        QCOMPARE(dialogs.shown().at(0).text, QString("Are you sure to delete the customer?"));
        QVERIFY(dialogs.shown().at(0).defaultYes);
        QVERIFY(cleared); // the card is cleared before the message
        QCOMPARE(dialogs.last().text, QString("Record Deleted"));
        QCOMPARE(rowsOf(db(), "Customer"), 3);
    }
    verifyReservedRows(db());
}

void TstMasterCards::customerLookupAndListCards()
{
    db().exec("INSERT INTO Terr (SNO, Area) VALUES (3, 'East')");
    db().exec("INSERT INTO Customer (AccNo, Name, Address, CellNo, LIC, Terr, Filer, CNIC, NTN) "
              "VALUES (4, 'Ali', 'Here', '', NULL, 3, 1, '12345-1234567-1', '77')");
    CustomerCards cards(db());
    // The same row read in two ways. lookup replaces the empty CellNo and the NULL licence with 00
    // and puts three spaces after the area code, while fromList leaves the mobile empty and puts
    // four. Code that compares area texts directly would see two different areas, so the
    // comparison has to go through areaOf.
    const std::optional<CustomerCard> looked = cards.lookup(4);
    QVERIFY(looked);
    QCOMPARE(looked->mobile, QString("00"));
    QCOMPARE(looked->licence, QString("00"));
    QCOMPARE(looked->area, QString("3   East"));
    QVERIFY(looked->filer);
    QCOMPARE(looked->cnic, QString("12345-1234567-1"));
    QCOMPARE(looked->ntn, QString("77"));
    const std::optional<CustomerCard> listed = cards.fromList(4);
    QVERIFY(listed);
    QCOMPARE(listed->mobile, QString());
    QCOMPARE(listed->area, QString("3    East"));
    // Both read back as area 3.
    QCOMPARE(CustomerCards::areaOf(looked->area).code, 3);
    QCOMPARE(CustomerCards::areaOf(listed->area).name, QString("East"));
    // An unknown account gives an empty optional, so callers must test the result before they use
    // it.
    QVERIFY(!cards.lookup(99));
}

void TstMasterCards::customerList_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("byArea");
    QTest::addColumn<bool>("byCode");
    QTest::addColumn<QList<int>>("accounts");
    // The four added customers sort before the counter-sale accounts by name, so 1 to 3 come last
    // here and first when sorted by code.
    QTest::newRow("all by name") << "" << false << false << QList<int>{4, 5, 6, 7, 1, 2, 3};
    QTest::newRow("all by code") << "" << false << true << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // Unescaped, the underscore would match the X of AliXKhan as well and add account 5.
    QTest::newRow("underscore") << "ali_" << false << false << QList<int>{4};
    QTest::newRow("prefix any case") << "ALI" << false << true << QList<int>{4, 5};
    QTest::newRow("percent") << "Bilal 50%" << false << false << QList<int>{6};
    // Account 7 is missing because its Terr is -1. Accounts 5 and 6 stay although this test adds
    // no area 2 to Terr, so the area search goes by the customer's own number. A search that is no
    // number finds nobody, unlike an empty one.
    QTest::newRow("area all") << "" << true << true << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("area 2") << "2" << true << true << QList<int>{5, 6};
    QTest::newRow("area not a number") << "x" << true << true << QList<int>{};
}

void TstMasterCards::customerList()
{
    QFETCH(QString, search);
    QFETCH(bool, byArea);
    QFETCH(bool, byCode);
    QFETCH(QList<int>, accounts);
    db().exec("INSERT INTO Customer (AccNo, Name, Terr) VALUES (4, 'Ali_Khan', 0), (5, 'AliXKhan', 2), "
              "(6, 'Bilal 50%', 2), (7, 'Bilal 500', -1)");
    CustomerCards cards(db());
    const ReportTable t =
        cards.list(search, byArea ? CustomerCards::SearchMode::Area : CustomerCards::SearchMode::Name, byCode);
    QCOMPARE(t.columns,
             QStringList({"AccNo", "Name", "Address", "Terr", "CellNo", "LIC", "Filer", "CNIC"}));
    QList<int> got;
    for (const QVariantList &r : t.rows)
        got << r.at(0).toInt();
    QCOMPARE(got, accounts);
}

void TstMasterCards::areaTextReadByPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("name");
    // The first four characters are the code and the rest, trimmed, is the name. For 5   East that
    // is 5 and East; for 12    Far East it is 12 and Far East, the inner space kept. This is why
    // the differing number of spaces between code and name does no harm.
    QTest::newRow("list item") << "1      North" << qint64(1) << "North";
    QTest::newRow("shown customer") << "5   East" << qint64(5) << "East";
    QTest::newRow("listed customer") << "12    Far East" << qint64(12) << "Far East";
    QTest::newRow("four digits") << "1234      Hill" << qint64(1234) << "Hill";
    // Five digits do not fit the code's four characters.
    QTest::newRow("five digits") << "12345      Hill" << qint64(1234) << "5      Hill";
    // An empty text gives code 0, which is also the code of General; only the empty name tells the
    // two apart.
    QTest::newRow("empty") << "" << qint64(0) << "";
}

void TstMasterCards::areaTextReadByPosition()
{
    QFETCH(QString, text);
    QFETCH(qint64, code);
    QFETCH(QString, name);
    const CustomerCards::Area a = CustomerCards::areaOf(text);
    QCOMPARE(a.code, code);
    QCOMPARE(a.name, name);
}

void TstMasterCards::cnicDashes_data()
{
    QTest::addColumn<QString>("keys"); // digits typed, "<" for Backspace
    QTest::addColumn<QString>("text");
    QTest::newRow("thirteen digits") << "1234512345671" << "12345-1234567-1";
    QTest::newRow("five digits") << "12345" << "12345-";
    // After six digits the box holds 12345-6. The first Backspace leaves 12345-, the second takes
    // the dash and leaves 12345, to which the dash is added at once. Backspace alone therefore
    // does not get past a dash, and the same happens after the thirteenth digit less one.
    QTest::newRow("back to five") << "123456<<" << "12345-";
    QTest::newRow("back to thirteen") << "1234512345671<<" << "12345-1234567-";
    QTest::newRow("four digits") << "1234" << "1234";
}

// Plays the keys one at a time, since cnicAfterChange sees only the text left after a change and
// not which key made it. Passing the whole number in one go would test something else.
void TstMasterCards::cnicDashes()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QString box;
    for (QChar k : keys) {
        // The box takes 15 characters: 13 digits and 2 dashes. The limit is applied before the
        // dashes are added.
        if (k == u'<')
            box.chop(1);
        else if (box.size() < 15)
            box.append(k);
        box = CustomerCards::cnicAfterChange(box);
    }
    QCOMPARE(box, text);
}

void TstMasterCards::replacementNeedsAdminPassword()
{
    ScriptedDialogs dialogs;
    db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha')");
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (5, 'Old', 'There', 0)");
    // Reads the table anew at each call, so comparing with before shows whether a refused run
    // changed a code or a name.
    const auto suppliers = [&] { return db().rows("SELECT AccNo, Name FROM Topay ORDER BY AccNo"); };
    const Rows before = suppliers();

    // No password set: refused with the gate's message, no password asked.
    QVERIFY(!SupplierReplacement::askAndRun(db()));
    QCOMPARE(dialogs.last().title, QString("Sorry!"));
    QCOMPARE(suppliers(), before);

    Passwords::setAdminPassword("Boss1");
    dialogs.clear();
    dialogs.answer("boss1"); // the administrator password is case-sensitive
    QVERIFY(!SupplierReplacement::askAndRun(db()));
    // The password box is the only dialog: a wrong password ends the run without a message.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().kind, ScriptedDialogs::Kind::Input);
    QCOMPARE(dialogs.last().title, QString("Code"));
    QCOMPARE(suppliers(), before);

    // An invalid QVariant stands for a cancelled input box, which is not the same as an empty text
    // entered.
    dialogs.answer(QVariant()); // Cancel
    QVERIFY(!SupplierReplacement::askAndRun(db()));
    QCOMPARE(suppliers(), before);

    dialogs.clear();
    dialogs.answer("Boss1");
    bool refilled = false;
    // When the callback runs, one dialog has been shown, the password box, so the list is refilled
    // before Completed appears.
    QVERIFY(SupplierReplacement::askAndRun(db(), [&] { refilled = dialogs.shown().size() == 1; }));
    QVERIFY(refilled);
    QCOMPARE(dialogs.last().text, QString("Completed"));
    QCOMPARE(dialogs.last().title, QString());
    // Supplier 5 is gone, and 0 and 1 now carry the names of the companies with those codes.
    // General appears because company 0 is copied like the others.
    QCOMPARE(suppliers(), Rows({{0, "General"}, {1, "Alpha"}}));
}

void TstMasterCards::replacementMakesOneSupplierPerCompany()
{
    db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (5, 'Old', 'There', 40), (1, 'One', 'X', 0)");
    const SupplierReplacement::Result r = SupplierReplacement::run(db());
    // Deleted are suppliers 0, 1 and 5; added are companies 0, 1 and 2. The 40 payable to supplier
    // 5 does not save it, because no purchase or ledger row refers to it: use is judged by records
    // and not by AMT.
    QCOMPARE(r.deleted, 3);
    QCOMPARE(r.added, 3);
    QVERIFY(r.hadCompanies);
    QCOMPARE(db().rows("SELECT AccNo, Name, Address, AMT FROM Topay ORDER BY AccNo"),
             Rows({{0, "General", "Unknown", 0.0}, {1, "Alpha", "Unknown", 0.0}, {2, "Beta", "Unknown", 0.0}}));

    // Without companies every supplier nothing uses goes, and nothing is said.
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword("Boss1");
    // This removes company 0 too, so there is nothing to copy. The run still returns true, yet the
    // password box stays the only dialog and Topay ends up empty, General included.
    db().exec("DELETE FROM Company");
    dialogs.answer("Boss1");
    QVERIFY(SupplierReplacement::askAndRun(db()));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(rowsOf(db(), "Topay"), 0);
}

// Supplier 2 is held by a purchase card and a purchase line, supplier 7 by a ledger row, so both
// stay with their name, address and amount. 0 and 8 have no such records and go. Company 1 gets a
// new supplier, but company 2 does not, because kept supplier 2 already has that code.
void TstMasterCards::replacementKeepsSuppliersInUse()
{
    db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (2, 'Old Two', 'There', 300), "
              "(7, 'Seven', 'Here', -20), (8, 'Eight', 'Gone', 0)");
    db().exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (40, '2024-03-01', 2)");
    db().exec("INSERT INTO StCard (CRD, Sno, Itemcode, Party, Cmp) VALUES (40, 1, 'A1', 2, 1)");
    db().exec("INSERT INTO PartyDet (SNO, AccNo, Dat, Detail, Debit, Credit, Bal) "
              "VALUES (1, 7, '2024-03-01', 'Opening', 0, 20, -20)");
    const SupplierReplacement::Result r = SupplierReplacement::run(db());
    QCOMPARE(r.kept, 2);
    QCOMPARE(r.deleted, 2); // 0 and 8
    QCOMPARE(db().rows("SELECT AccNo, Name, Address, AMT FROM Topay ORDER BY AccNo"),
             Rows({{0, "General", "Unknown", 0.0},
                   {1, "Alpha", "Unknown", 0.0},
                   {2, "Old Two", "There", 300.0},
                   {7, "Seven", "Here", -20.0}}));
    // Rows less distinct codes is 0 only if no AccNo occurs twice, which a company added over a
    // kept supplier would cause.
    QCOMPARE(db().scalar("SELECT count(*) - count(DISTINCT AccNo) FROM Topay").toInt(), 0);
}

void TstMasterCards::layoutsFitTheA4Page()
{
    for (const ReportLayout &l : {MasterCardLayouts::comR(), MasterCardLayouts::rptArea(), MasterCardLayouts::rptCust(),
                                  MasterCardLayouts::rptPay(), MasterCardLayouts::rptSaleman()}) {
        // checkFits reports a layout that is too large by throwing. Catching it here puts the name
        // of the layout into the failure; QFAIL then returns, so later layouts are not tried in
        // that run.
        try {
            ReportOutput::checkFits(l, ReportPage::a4().paper);
        } catch (const ReportError &e) {
            QFAIL(qPrintable(l.name + ": " + e.text()));
        }
    }
}

void TstMasterCards::companyListCountsItems()
{
    // The heading of the report takes its name from this row and prints it in capitals, as the
    // check of Lbcomp expects.
    db().exec("UPDATE info SET Vallu0 = 'Cnorda Distributors' WHERE nbr = 1");
    db().exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Zeta'), (2, 'Beta'), (3, 'Gamma')");
    db().exec("INSERT INTO Stock (Itemcode, ItemName, Cmp) VALUES ('A1', 'Soap', 1), ('A2', 'Brush', 1), "
              "('B1', 'Cream', 2)");
    // Zeta has two items and Beta one, and Beta comes first by name despite its higher code. Gamma
    // and General have none and are missing. Count1 then counts the 2 companies and Sum1 adds up
    // their 3 items.
    const MasterCardPrints::Prepared p = MasterCardPrints::companies(db());
    // Companies without items are left out; by name.
    QCOMPARE(p.data.rows.rows, QList<QVariantList>({{2, "Beta", 1}, {1, "Zeta", 2}}));
    // The date is passed in, and a fixed one keeps the result independent of the day the test
    // runs.
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 20));
    QCOMPARE(r.textOf("Lbcomp"), QString("CNORDA DISTRIBUTORS"));
    QCOMPARE(r.textOf("Label1"), QString("Company List"));
    QCOMPARE(r.textOf("Count1"), QString("2"));
    QCOMPARE(r.textOf("Sum1"), QString("3"));
}

void TstMasterCards::customerListLeavesOutCounterSalesAndLostAreas()
{
    db().exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North')");
    db().exec("INSERT INTO Customer (AccNo, Name, Address, CellNo, LIC, Terr, Filer) VALUES "
              "(5, 'Bilal', 'There', '0301', 'L5', 9, 0), (4, 'Ali', 'Here', '0300', 'L4', 1, 1), "
              "(6, 'Chand', 'Far', '0302', 'L6', 0, 0)");
    // Bilal is in area 9, which has no row in Terr, so he is left out along with accounts 1 to 3.
    // Chand stays, as area 0 is General and a real row. Filer comes out as the text True or False,
    // not as the stored 1 or 0.
    const MasterCardPrints::Prepared p = MasterCardPrints::customers(db());
    QCOMPARE(p.data.rows.rows, QList<QVariantList>({{4, "Ali", "Here", "0300", "L4", 1, "North", "True"},
                                                    {6, "Chand", "Far", "0302", "L6", 0, "General", "False"}}));
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 20));
    QCOMPARE(r.itemsNamed("Label3").size(), 2); // the distributor code on each row
    QCOMPARE(r.textOf("Label3"), QString("0682"));
    QCOMPARE(r.textOf("Cap9"), QString("DSCode"));
}

void TstMasterCards::supplierAndAreaLists()
{
    db().exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (5, 'Zed', 'Z Road', 1234.5), "
              "(6, 'Abc', 'A Road', -20)");
    const MasterCardPrints::Prepared pay = MasterCardPrints::suppliers(db());
    // Abc, General and Zed, sorted by name: the reserved supplier is on this list. The total is
    // -20 + 0 + 1234.5 = 1214.5, printed as 1,214.50, so a negative balance lowers it.
    QCOMPARE(pay.data.rows.rows.size(), 3);
    QCOMPARE(pay.data.rows.rows.at(0).at(1).toString(), QString("Abc"));
    const RenderedReport r = ReportRenderer::render(pay.layout, pay.data, QDate(2024, 3, 20));
    QCOMPARE(r.textOf("Label1"), QString("AMOUNT PAYABLE"));
    QCOMPARE(r.textOf("Sum1"), QString("1,214.50"));
    // The third Text4 is the amount of Zed, the last row. value(2) gives an empty item if there
    // are fewer, so the check fails without reading out of range.
    QCOMPARE(r.itemsNamed("Text4").value(2).text, QString("1,234.50"));

    db().exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'East')");
    const MasterCardPrints::Prepared area = MasterCardPrints::areas(db());
    // Sorted by name, so General with code 0 stands between East and North, and Count1 includes
    // it.
    QCOMPARE(area.data.rows.rows, QList<QVariantList>({{2, "East"}, {0, "General"}, {1, "North"}}));
    QCOMPARE(ReportRenderer::render(area.layout, area.data, QDate(2024, 3, 20)).textOf("Count1"), QString("3"));
}

// The class has Q_OBJECT inside a .cpp file, so its moc output has to be included below, after the
// class is defined.
CNORDA_TEST_MAIN(TstMasterCards)
#include "tst_mastercards.moc"
