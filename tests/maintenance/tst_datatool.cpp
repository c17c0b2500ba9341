/*
 * Runs the database tool and the table view's query against a fresh TestDb in each test, with
 * scripted answers taking the place of a person at the dialogs and folder pickers. The _data
 * functions pair a typed statement with the outcome it must have, and the matching test runs it
 * and then looks at the return value, the message shown and what is left in the database. Answers
 * are queued before the call that asks for them, the administrator's password first and then a yes
 * or no per statement. Expected refusals are mostly built with TypedStatement::refusalText, so
 * those rows pin the reason for a refusal and not its wording. The later tests go one step further
 * and save an invoice afterwards, to show that nothing typed earlier changed how the program
 * stores data.
 */
#include "maintenance/DataTool.h"
#include "maintenance/TableQuery.h"
#include "maintenance/TypedStatement.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "invoice/InvoiceFixture.h"
#include "invoice/InvoiceSaver.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"
#include "support/DiskFaults.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// The database tool and the table view's query.
class TstDataTool : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, in this order, and takes the rows for a slot from
    // the one with the same name plus _data. Rename both together, or the test runs without its
    // rows.
    void renumberingReachesEveryTable();
    void arrangeAsksTheAdministrator_data();
    void arrangeAsksTheAdministrator();
    void executeSql_data();
    void executeSql();
    void questionShowsTheStart();
    void saveAfterTheToolKeepsEverythingOrNothing_data();
    void saveAfterTheToolKeepsEverythingOrNothing();
    void passwordAskedOncePerOpening();
    void tableViewOnlyReads_data();
    void tableViewOnlyReads();
    void tableViewSaysWhatHappened_data();
    void tableViewSaysWhatHappened();
    void aTriggerMadeElsewhereStopsTheSave();
    void backupFolder();
    void presets();
};

namespace {

// Used both to set the password and to answer the prompt for it, so the two agree wherever the
// tool has to unlock.
const QString kAdmin = QStringLiteral("Adm1n-Pass");

// Apple, Mango and Banana with the codes 7, 2 and 9, each sold and bought.
void fruit(const Database &db)
{
    // The codes run in another order than the names, and Mango holds code 2, which is the code
    // Banana is to get. Renumbering straight from old to new would therefore put two items on one
    // code for a while, and their invoice lines could no longer be told apart.
    db.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('7', 'Apple'), ('2', 'Mango'), ('9', 'Banana')");
    db.exec("INSERT INTO InvPar (InvNo, Dat) VALUES (1, '2026-03-01')");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty) VALUES (1, 1, '2', 'Mango', 3), "
            "(1, 2, '9', 'Banana', 4), (1, 3, '7', 'Apple', 5)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-03-01', 0)");
    // Only Banana gets a stock card row and only Mango an expiry row, so the counts in codes()
    // show which item such a row went with.
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock) VALUES (1, 1, '9', 10)");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty) VALUES ('2', 'M1', 6)");
}

// Joins by code but shows the names stored in the invoice lines, so a line that went to the wrong
// item is visible. An item with no line under its code gives NULL, and one with two items' lines
// gives both names in one text.
Rows codes(const Database &db)
{
    return db.rows("SELECT s.ItemName, s.Itemcode, "
                   "(SELECT GROUP_CONCAT(i.ItemName) FROM Invoice i WHERE i.Itemcode = s.Itemcode), "
                   "(SELECT COUNT(*) FROM StCard c WHERE c.Itemcode = s.Itemcode), "
                   "(SELECT COUNT(*) FROM Expiry e WHERE e.Itemcode = s.Itemcode) "
                   "FROM Stock s ORDER BY s.ItemName");
}

} // namespace

void TstDataTool::renumberingReachesEveryTable()
{
    TestDb t;
    fruit(t.db());
    DataTool::renumberItems(t.db());
    // Numbered by name: Apple goes from 7 to 1, Banana from 9 to 2 and Mango from 2 to 3. Each
    // keeps its own invoice line, Banana its stock card row and Mango its expiry row.
    QCOMPARE(codes(t.db()), (Rows{{"Apple", "1", "Apple", 0, 0}, {"Banana", "2", "Banana", 1, 0},
                                  {"Mango", "3", "Mango", 0, 1}}));
    // The codes passed on the way are gone everywhere.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Invoice WHERE Itemcode LIKE 'XZ%'").toInt(), 0);
}

void TstDataTool::arrangeAsksTheAdministrator_data()
{
    QTest::addColumn<QVariant>("answer"); // invalid: cancelled
    QTest::addColumn<QString>("message");
    QTest::newRow("right") << QVariant(kAdmin) << "Coding completed";
    // Differs from the password the test sets, so it is turned down like any other wrong answer
    // and gets the same message as cancelling.
    QTest::newRow("the old service code") << QVariant("835") << "code is invalid";
    QTest::newRow("cancelled") << QVariant() << "code is invalid";
}

// The message column also decides the rest: "Coding completed" means the call returns true and the
// data changed, and the other text means false and nothing touched.
void TstDataTool::arrangeAsksTheAdministrator()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, message);
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(kAdmin);
    fruit(t.db());
    const QString before = test::snapshot(t.db());
    dialogs.answer(answer);
    DataTool tool;
    QCOMPARE(tool.arrangeItemcodes(t.db()), message == QLatin1String("Coding completed"));
    QCOMPARE(dialogs.shown().first().text, QStringLiteral("Enter Codics Please"));
    QCOMPARE(dialogs.shown().first().title, QStringLiteral("Personal Codics"));
    QCOMPARE(dialogs.last().text, message);
    // Compares two truths, not two snapshots: the data has to be equal to the earlier snapshot
    // exactly when the coding was not completed.
    QCOMPARE(test::snapshot(t.db()) == before, message != QLatin1String("Coding completed"));
}

void TstDataTool::executeSql_data()
{
    QTest::addColumn<QString>("statement"); // %HOME% stands for the program folder
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // The test starts item A1 at 5, so 5.0 in a row means the statement left the item alone, while
    // 7.0 or 8.0 shows that it ran.
    QTest::addColumn<double>("stock"); // of item A1 afterwards
    const QString done = QStringLiteral("Task Completed");
    QTest::newRow("update") << "UPDATE Stock SET Stock = 7 WHERE Itemcode = 'A1'" << true
                            << "Task Completed\n\nRows changed: 1" << "" << 7.0;
    // Matching no row is still a success and shows a count of 0, unlike the statements further
    // down that show no count at all.
    QTest::newRow("update of no row") << "UPDATE Stock SET Stock = 7 WHERE Itemcode = 'Z9'" << true
                                      << "Task Completed\n\nRows changed: 0" << "" << 5.0;
    QTest::newRow("trailing comment") << "UPDATE Stock SET Stock = 7 WHERE Itemcode = 'A1' -- counted again" << true
                                      << "Task Completed\n\nRows changed: 1" << "" << 7.0;
    QTest::newRow("leading comment, trailing ';' and comment")
        << "/* fix */ UPDATE Stock SET Stock = 8 WHERE Itemcode = 'A1'; /* done */ ;" << true
        << "Task Completed\n\nRows changed: 1" << "" << 8.0;
    // No rows changed: no count, and not the count of an earlier statement.
    QTest::newRow("create table") << "CREATE TABLE Scratch (a INTEGER)" << true << done << "" << 5.0;
    QTest::newRow("commented select") << "/* c */ select 1" << true << done << "" << 5.0;
    QTest::newRow("reading pragma") << "PRAGMA table_info(Stock)" << true << done << "" << 5.0;
    // The empty message marks the row where the question is answered No: the call returns false
    // and no result text or title is compared.
    QTest::newRow("answered No") << "UPDATE Stock SET Stock = 7" << false << "" << "" << 5.0;
    QTest::newRow("fails") << "UPDATE Stock SET Stok = 7" << true << "no such column: Stok" << "Error Occured" << 5.0;
    QTest::newRow("empty") << "   " << true << "There is no statement to run." << "Error Occured" << 5.0;
    QTest::newRow("only a comment") << "-- nothing" << true << "There is no statement to run." << "Error Occured"
                                    << 5.0;
    QTest::newRow("two statements") << "UPDATE Stock SET Stock = 7; DELETE FROM Stock" << true
                                    << "Only one statement is run at a time." << "Error Occured" << 5.0;
    // A failure after rows were changed undoes them.
    QTest::newRow("half done") << "INSERT INTO Company (Sno, Name) SELECT 7, 'X' UNION ALL SELECT 7, 'Y'" << true
                               << "UNIQUE constraint failed: Company.Sno" << "Error Occured" << 5.0;
    // Refused however they are written, each saying what was refused.
    using R = TypedStatement::Refused;
    // The name is the normalised one and not what was typed: JOURNAL_MODE is reported as
    // journal_mode, and END as COMMIT, for which it is another word in SQLite.
    const auto text = [](R r, const char *name = "") { return TypedStatement::refusalText(r, QString::fromLatin1(name)); };
    // Comments, empty statements, lower case and a schema prefix stand in front of or inside
    // these, so looking at how the text begins would not recognise them. In "UPDATE ...; COMMIT"
    // the reason given is the COMMIT and not the number of statements, and the stock of 5 shows
    // that the UPDATE ahead of it left nothing behind.
    const QList<std::pair<const char *, QString>> hostile = {
        {"COMMIT", text(R::Transaction, "COMMIT")},
        {"/**/COMMIT", text(R::Transaction, "COMMIT")},
        {"-- first a note\nROLLBACK", text(R::Transaction, "ROLLBACK")},
        {"/* c */ begin immediate", text(R::Transaction, "BEGIN")},
        {"END TRANSACTION", text(R::Transaction, "COMMIT")},
        {"SAVEPOINT s1", text(R::Savepoint)},
        {"/* c */ ATTACH DATABASE '%HOME%/x.db' AS y", text(R::OtherFile)},
        {"attach '%HOME%/x.db' as y", text(R::OtherFile)},
        {"DETACH DATABASE temp", text(R::OtherFile)},
        {"/* c */ DETACH y", text(R::OtherFile)},
        {"VACUUM", text(R::Vacuum)},
        {"/* c */ VACUUM INTO '%HOME%/x.db'", text(R::Vacuum)},
        {"; VACUUM INTO '%HOME%/x.db'", text(R::Vacuum)},
        {"/* c */ ;; -- x\n VACUUM", text(R::Vacuum)},
        {"PRAGMA journal_mode = OFF", text(R::PragmaValue, "journal_mode")},
        {"pragma JOURNAL_MODE('wal')", text(R::PragmaValue, "journal_mode")},
        {"PRAGMA main.journal_mode = MEMORY", text(R::PragmaValue, "journal_mode")},
        {"PRAGMA synchronous = OFF", text(R::PragmaValue, "synchronous")},
        {"PRAGMA writable_schema = ON", text(R::PragmaValue, "writable_schema")},
        {"/* c */ PRAGMA query_only = 1", text(R::PragmaValue, "query_only")},
        {"PRAGMA foreign_keys = OFF", text(R::PragmaValue, "foreign_keys")},
        {"UPDATE Stock SET Stock = 7; COMMIT", text(R::Transaction, "COMMIT")},
        {"CREATE TRIGGER h4e BEFORE INSERT ON Invoice WHEN new.Nbr = 2 BEGIN SELECT RAISE(IGNORE); END",
         text(R::Trigger)},
        {"/* c */ create temp trigger t1 after update on Stock begin select 1; end", text(R::Trigger)},
        {"CREATE TEMPORARY TRIGGER IF NOT EXISTS t2 BEFORE DELETE ON main.Stock BEGIN SELECT 1; END",
         text(R::Trigger)},
        {"SELECT load_extension('%HOME%/x.so')", text(R::Function, "load_extension")},
        {"UPDATE Stock SET Stock = LOAD_EXTENSION('x') WHERE Itemcode = 'A1'", text(R::Function, "load_extension")},
    };
    // The question is answered Yes in all of these, so the refusal comes from the tool and not
    // from the person. The statement is passed as an argument to %s because some contain %HOME%,
    // which would be read as formatting if it were part of the format string.
    for (const auto &[h, why] : hostile)
        QTest::addRow("refused: %s", h) << QString::fromLatin1(h) << true << why << "Error Occured" << 5.0;
    // Explained only: nothing runs, nothing is counted, and the commit
    // after it goes through.
    QTest::newRow("explained update") << "EXPLAIN UPDATE Stock SET Stock = 7 WHERE Itemcode = 'A1'" << true << done
                                      << "" << 5.0;
    // Explaining is allowed even for a statement that is refused when run. The test checks
    // afterwards that x.db was not created.
    QTest::newRow("explained vacuum into") << "EXPLAIN VACUUM INTO '%HOME%/x.db'" << true << done << "" << 5.0;
}

namespace {

// What the program's connection saves with, and the files it has open.
QStringList connectionSettings(const Database &db)
{
    QStringList out;
    for (const char *p : {"journal_mode", "synchronous", "writable_schema", "query_only", "foreign_keys"})
        out << QLatin1String(p) + QLatin1Char('=') + db.scalar(QStringLiteral("PRAGMA ") + QLatin1String(p)).toString();
    for (const Row &r : db.rows("PRAGMA database_list"))
        out << r.value(1).toString();
    return out;
}

} // namespace

// The dialogs come in a fixed order: the password at 0, the question at 1 and the result last. The
// checks on the question hold for every row, so even an empty or refused statement is asked about
// before it is turned down.
void TstDataTool::executeSql()
{
    QFETCH(QString, statement);
    QFETCH(bool, yes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(double, stock);
    TestDb t;
    // Done before the statement is used anywhere, since the question is later expected to end with
    // the very text that was run.
    statement.replace(QLatin1String("%HOME%"), t.home());
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(kAdmin);
    t.db().exec("INSERT INTO Stock (Itemcode, Stock) VALUES ('A1', 5)");
    const QStringList settings = connectionSettings(t.db());
    dialogs.answer(kAdmin);
    dialogs.answer(yes);
    DataTool tool;
    QCOMPARE(tool.executeSql(t.db(), statement), message.startsWith(QLatin1String("Task")));
    // The question shows the statement and defaults to No.
    QCOMPARE(dialogs.shown().at(1).kind, ScriptedDialogs::Kind::Question);
    QVERIFY(dialogs.shown().at(1).text.endsWith(statement));
    QVERIFY(!dialogs.shown().at(1).defaultYes);
    // A success has to match in full, including the count of rows. An error is compared by its
    // beginning only, so text that follows the expected part does not matter.
    if (message.startsWith(QLatin1String("Task")))
        QCOMPARE(dialogs.last().text, message);
    else if (!message.isEmpty())
        QVERIFY2(dialogs.last().text.startsWith(message), qPrintable(dialogs.last().text));
    if (!message.isEmpty())
        QCOMPARE(dialogs.last().title, title);
    QCOMPARE(t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A1'").toDouble(), stock);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Company WHERE Sno = 7").toInt(), 0);
    // Nothing reached the program's connection, the file's own journal
    // mode or another file.
    QCOMPARE(connectionSettings(t.db()), settings);
    // WAL mode is stored in the database file itself and would be picked up by any connection
    // opened later. A second connection therefore shows what the file says, where the first shows
    // only its own state.
    Database other;
    QVERIFY(other.open(t.file(), nullptr, Database::OpenMode::ReadOnly));
    QCOMPARE(other.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    QVERIFY(!QFile::exists(t.home() + QStringLiteral("/x.db")));
}

// A statement of more than a million characters must not fill the question: its beginning is
// shown, then an ellipsis. The padding sits inside an SQL comment, so the UPDATE in front of it
// has its normal effect, one row changed and a stock of 9.
void TstDataTool::questionShowsTheStart()
{
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(kAdmin);
    t.db().exec("INSERT INTO Stock (Itemcode, Stock) VALUES ('A1', 5)");
    const QString start = QStringLiteral("UPDATE Stock SET Stock = 9 WHERE Itemcode = 'A1' /* ");
    const QString statement = start + QString(1 << 20, QLatin1Char('x')) + QStringLiteral(" */");
    dialogs.answer(kAdmin);
    dialogs.answer(true);
    DataTool tool;
    QVERIFY(tool.executeSql(t.db(), statement));
    const QString question = dialogs.shown().at(1).text;
    QVERIFY2(question.size() < 400, qPrintable(QString::number(question.size())));
    QVERIFY(question.startsWith(QStringLiteral("Do you want to run this statement on the database?\n\n") + start));
    QVERIFY(question.endsWith(QStringLiteral(" ...")));
    QCOMPARE(dialogs.last().text, QStringLiteral("Task Completed\n\nRows changed: 1"));
    QCOMPARE(t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'A1'").toDouble(), 9.0);
}

namespace {

// P1 3 x 5 and P2 2 x 12.5 on credit to customer 7, 10 received.
InvoiceSaveRequest twoLines()
{
    InvoiceSaveRequest r;
    for (const auto &[code, qty, price] : {std::tuple{"P1", 3.0, 5.0}, std::tuple{"P2", 2.0, 12.5}}) {
        InvoiceLine l;
        l.code = l.name = QString::fromLatin1(code);
        l.qty = qty;
        l.price = price;
        l.net = qty * price;
        r.lines << l;
    }
    r.accNo = 7;
    r.name = QStringLiteral("Zain Traders");
    // Entered by hand to agree with the lines, 3 x 5 = 15 and 2 x 12.5 = 25, so it has to change
    // along with them.
    r.grandTotal = 40;
    r.date = QDate(2026, 12, 17);
    r.workstation = QStringLiteral("[ TILL-1 ]");
    r.received = 10.0;
    return r;
}

} // namespace

// A trigger another program put into the file, that keeps an invoice's
// second line out: the save says so and stores nothing; the tool refuses
// to make such a trigger and drops it, and the save goes through then.
void TstDataTool::aTriggerMadeElsewhereStopsTheSave()
{
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(kAdmin);
    // The options are shared by the whole program. The guard copies them now and puts them back
    // however the test ends, including the early return of a failed QCOMPARE, so that later tests
    // do not inherit these settings.
    const auto restore = qScopeGuard([options = Settings::live().options] { Settings::live().options = options; });
    Settings::live().options.allowNegativeStock = false;
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    test::addItem(db, {"P1", "Paste", 0, 5, 6, 5, 4, 0, 100, 0, false, ""});
    test::addItem(db, {"P2", "Pencil", 0, 12.5, 14, 12.5, 10, 0, 100, 0, false, ""});
    test::addCustomer(db, 7, "Zain Traders", 0);
    {
        // Stands for a different program with the same file open. It lives in its own block so
        // that it is gone before the save starts.
        Database other(QStringLiteral("another-program"));
        QVERIFY(other.open(t.file()));
        // RAISE(IGNORE) skips the row without raising an error, so the INSERT of the second line
        // looks successful. Only comparing the rows written with the rows stored can reveal it.
        other.exec("CREATE TRIGGER h4e BEFORE INSERT ON Invoice WHEN new.Nbr = 2 BEGIN SELECT RAISE(IGNORE); END");
    }
    // Taken after the trigger was made, so a difference later on can come only from the save.
    const QString before = test::snapshot(db);
    QString refused;
    try {
        InvoiceSaver::save(db, twoLines());
    } catch (const DbError &e) {
        refused = e.message();
    }
    QCOMPARE(refused, QStringLiteral("The save stored 1 of the 2 rows it wrote into Invoice: a trigger in the "
                                     "database file keeps rows out, so nothing was saved. Remove the trigger (DROP "
                                     "TRIGGER in the database tool) and save again."));
    QVERIFY(test::snapshot(db) == before);

    // The same tool runs both statements, so the password is queued for the first one and only a
    // Yes for the second.
    DataTool tool;
    dialogs.answer(kAdmin);
    dialogs.answer(true);
    QVERIFY(!tool.executeSql(db, "CREATE TRIGGER h5 BEFORE INSERT ON Invoice BEGIN SELECT RAISE(IGNORE); END"));
    QVERIFY2(dialogs.last().text.startsWith(TypedStatement::refusalText(TypedStatement::Refused::Trigger)),
             qPrintable(dialogs.last().text));
    dialogs.answer(true);
    QVERIFY(tool.executeSql(db, "DROP TRIGGER h4e"));
    // The same request as before, now with the trigger gone. Both lines are stored, and the stock
    // of P2 goes from 100 to 98.
    InvoiceSaver::save(db, twoLines());
    QCOMPARE(db.rows("SELECT Itemcode, Qty FROM Invoice ORDER BY Nbr"), (Rows{{"P1", 3.0}, {"P2", 2.0}}));
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'P2'").toDouble(), 98.0);
}

void TstDataTool::saveAfterTheToolKeepsEverythingOrNothing_data()
{
    // What was typed, where (the database tool on its own connection, or the
    // table view on the program's), and what each refusal says. "faults":
    // the save after it also meets a failing disk at each of its writes.
    QTest::addColumn<bool>("tableView");
    // Statements and refusals are paired by position, so each statement added needs its refusal at
    // the same place; the test compares the two lengths first.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<bool>("faults");
    using R = TypedStatement::Refused;
    const auto text = [](R r, const char *name = "") { return TypedStatement::refusalText(r, QString::fromLatin1(name)); };
    // Goes after the trigger's name. If one of these were accepted, the invoice saved at the end
    // would lose its second line without an error.
    const QString dropLine2 = QStringLiteral(" BEFORE INSERT ON Invoice WHEN new.Nbr = 2 BEGIN SELECT RAISE(IGNORE); END");
    const QString explained = QStringLiteral("Table View does not explain a statement that changes the data; the "
                                             "database tool shows how such a statement runs.");
    // These would change the journal, the syncing or the transaction that a failed save relies on
    // to undo its work, which is why this row also runs the save against a failing disk.
    QTest::newRow("tool: how the file is saved, other files, the transaction")
        << false
        << QStringList{"PRAGMA journal_mode = OFF", "PRAGMA synchronous = OFF", "PRAGMA writable_schema = ON",
                       "PRAGMA query_only = ON", "/* c */ ATTACH DATABASE ':memory:' AS y", "/**/COMMIT"}
        << QStringList{text(R::PragmaValue, "journal_mode"), text(R::PragmaValue, "synchronous"),
                       text(R::PragmaValue, "writable_schema"), text(R::PragmaValue, "query_only"),
                       text(R::OtherFile), text(R::Transaction, "COMMIT")}
        << true;
    QTest::newRow("tool: triggers, temporary ones, one loading a program")
        << false
        << QStringList{"CREATE TRIGGER h4e" + dropLine2, "/* c */ create temp trigger h5" + dropLine2,
                       "CREATE TEMPORARY TRIGGER IF NOT EXISTS h6" + dropLine2,
                       "CREATE TRIGGER h7 AFTER INSERT ON InvPar BEGIN SELECT load_extension('x.so'); END"}
        << QStringList{text(R::Trigger), text(R::Trigger), text(R::Trigger), text(R::Trigger)} << false;
    QTest::newRow("tool: functions reaching past the database")
        << false
        << QStringList{"SELECT load_extension('%HOME%/x.so')",
                       "UPDATE Stock SET Stock = LOAD_EXTENSION('x') WHERE Itemcode = 'A1'",
                       "SELECT fts3_tokenizer('simple')"}
        << QStringList{text(R::Function, "load_extension"), text(R::Function, "load_extension"),
                       text(R::Function, "fts3_tokenizer")}
        << false;
    // A temporary trigger exists only on the connection that made it. The table view works on the
    // connection the program saves with, so one made here would act on the very next invoice. The
    // explained form is refused as a trigger too, not as an explained write.
    QTest::newRow("table view: triggers on the program's connection")
        << true
        << QStringList{"CREATE TEMP TRIGGER h8" + dropLine2, "CREATE TRIGGER h9" + dropLine2,
                       "EXPLAIN CREATE TEMP TRIGGER h10" + dropLine2}
        << QStringList{text(R::Trigger), text(R::Trigger), text(R::Trigger)} << false;
    QTest::newRow("table view: functions reaching past the database")
        << true << QStringList{"select load_extension('x')", "SELECT fts3_tokenizer('simple')"}
        << QStringList{text(R::Function, "load_extension"), text(R::Function, "fts3_tokenizer")} << false;
    QTest::newRow("table view: an explained write")
        << true
        << QStringList{"EXPLAIN UPDATE Stock SET Stock = 0", "EXPLAIN QUERY PLAN DELETE FROM Invoice",
                       "explain insert into Invoice (InvNo, Nbr) values (1, 1)"}
        << QStringList{explained, explained, explained} << false;
}

// After the tool or the table view refused a statement that would change
// what the program's saves do, an invoice is saved whole: every line
// stored, the customer charged what the lines come to and the stock moved.
// Where the refused statements would have changed how the file is kept, a
// save that meets a failing disk at any of its writes stores nothing.
void TstDataTool::saveAfterTheToolKeepsEverythingOrNothing()
{
    QFETCH(bool, tableView);
    QFETCH(QStringList, statements);
    QFETCH(QStringList, refusals);
    QFETCH(bool, faults);
    test::DiskFaults::install();
    // Checked at once, because without working faults the loop further down would get through in
    // its first round and test nothing.
    QVERIFY(test::DiskFaults::installed());
    TestDb t;
    Database &db = t.db();
    ScriptedDialogs dialogs;
    const auto restore = qScopeGuard([options = Settings::live().options] { Settings::live().options = options; });
    Settings::live().options.allowNegativeStock = false;
    Settings::live().options.paymentMode = Options::PaymentMode::AlwaysCredit;
    test::addItem(db, {"A1", "Soap Bar", 0, 25, 30, 25, 20, 0, 100, 0, false, ""});
    test::addItem(db, {"B2", "Pen", 0, 5, 6, 5, 3.5, 0, 100, 0, false, ""});
    test::addCustomer(db, 7, "Zain Traders", 500);

    // One tool takes all the statements of a row, so the password is queued a single time ahead of
    // the loop and each statement then uses up one Yes.
    DataTool tool;
    if (!tableView) { // the table view asks for no password
        Passwords::setAdminPassword(kAdmin);
        dialogs.answer(kAdmin);
    }
    QCOMPARE(statements.size(), refusals.size());
    for (int i = 0; i < statements.size(); ++i) {
        // Works on a copy, since replace() changes the string it is called on. A statement without
        // %HOME% comes through as it was.
        const QString s = QString(statements.at(i)).replace(QLatin1String("%HOME%"), t.home());
        if (tableView) {
            Routines::Grid grid;
            QString error;
            // The table view gives its reason as a returned text, compared in full; the tool shows
            // it in a dialog, compared by its beginning.
            QVERIFY2(!TableQuery::run(db, s, &grid, &error), qPrintable(s));
            QCOMPARE(error, refusals.at(i));
        } else {
            dialogs.answer(true);
            QVERIFY2(!tool.executeSql(db, s), qPrintable(s));
            QVERIFY2(dialogs.last().text.startsWith(refusals.at(i)), qPrintable(dialogs.last().text));
        }
    }
    QCOMPARE(db.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    QCOMPARE(db.scalar("PRAGMA query_only").toInt(), 0);
    // The one entry left is the main database, so no attached file remains on the program's
    // connection.
    QCOMPARE(db.rows("PRAGMA database_list").size(), 1);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").toInt(), 0);
    // Temporary triggers are not listed in sqlite_master, so both tables have to be looked at to
    // rule out one that could act on the save.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM sqlite_temp_master WHERE type = 'trigger'").toInt(), 0);

    InvoiceSaveRequest r;
    for (const auto &[code, qty, price] : {std::tuple{"A1", 4.0, 25.0}, std::tuple{"B2", 2.0, 5.0}}) {
        InvoiceLine l;
        l.code = l.name = QString::fromLatin1(code);
        l.qty = qty;
        l.price = price;
        l.net = qty * price;
        r.lines << l;
    }
    r.accNo = 7;
    r.name = QStringLiteral("Zain Traders");
    // 4 x 25 = 100 and 2 x 5 = 10 make 110. With 60 received, 50 is left for the customer to owe,
    // which the checks at the end look for.
    r.grandTotal = 110;
    r.date = QDate(2026, 12, 17);
    r.workstation = QStringLiteral("[ TILL-1 ]");
    r.received = 60.0;

    const QString before = test::snapshot(db);
    int faultsMet = 0;
    // Each round moves the first failing write one further, until a save finishes without meeting
    // a fault. If a save made 12 writes, rounds 1 to 12 would have to fail and leave nothing, and
    // round 13 would store the invoice that the final checks read. The limit of 1000 ends the loop
    // if that never happens.
    for (int n = 1; faults; ++n) {
        QVERIFY2(n < 1000, "the save never got through");
        test::DiskFaults::failFrom(n);
        bool saved = false;
        try {
            InvoiceSaver::save(db, r);
            // Reached only when save() returns normally, so an exception leaves the flag false.
            saved = true;
        } catch (const DbError &) {
        }
        // Asked before the faults are cleared, and they are cleared before anything is checked, so
        // that the reads below and the next round's start do not meet the failing disk themselves.
        const bool fired = test::DiskFaults::fired();
        test::DiskFaults::clear();
        if (!fired) {
            QVERIFY(saved);
            break;
        }
        ++faultsMet;
        // A save that met a fault has to report it. Reporting success here would mean that an
        // invoice was taken as stored while a write had failed.
        QVERIFY2(!saved, qPrintable(QStringLiteral("write %1 failed, yet the save said it was done").arg(n)));
        // The same connection is used again in the next round, so the file must be whole and the
        // data unchanged after each failure, or the rounds would build on each other.
        QCOMPARE(db.scalar("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
        QVERIFY2(test::snapshot(db) == before, qPrintable(QStringLiteral("write %1 failed: rows were stored").arg(n)));
    }
    // More than three failed writes show that the faults really reached the save. With faults the
    // last round has already stored the invoice, and saving again would store a second one;
    // without them the loop did not run, so the save happens here.
    if (faults)
        QVERIFY(faultsMet > 3);
    else
        InvoiceSaver::save(db, r);
    // Every line, the charge they come to less what was received on the
    // customer's ledger and balance, and the stock of both items moved.
    QCOMPARE(db.rows("SELECT Nbr, Itemcode, Qty, Net FROM Invoice ORDER BY Nbr"),
             (Rows{{1, "A1", 4.0, 100.0}, {2, "B2", 2.0, 10.0}}));
    // Charged 110, received 60, which leaves 50 both on the ledger line and as the customer's
    // balance.
    QCOMPARE(db.rows("SELECT AccNo, CurrAmt, Debit, Credit, Bal FROM AccDet"), (Rows{{7, 110.0, 60.0, 50.0, 50.0}}));
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 7").toDouble(), 50.0);
    // Both items began with 100 in stock: 100 - 4 = 96 and 100 - 2 = 98.
    QCOMPARE(db.rows("SELECT Itemcode, Stock FROM Stock ORDER BY Itemcode"), (Rows{{"A1", 96.0}, {"B2", 98.0}}));
}

void TstDataTool::passwordAskedOncePerOpening()
{
    TestDb t;
    ScriptedDialogs dialogs;
    DataTool locked;
    // No administrator password: the tool stays locked, whatever is typed.
    dialogs.answer(QString());
    QVERIFY(!locked.executeSql(t.db(), "DELETE FROM info"));
    QCOMPARE(dialogs.last().text, QStringLiteral("No administrator password is set. Set one at Open > Administrator first."));
    // The info table has rows in a new test database, so finding some shows that the DELETE was
    // not run.
    QVERIFY(t.db().scalar("SELECT COUNT(*) FROM info").toInt() > 0);

    Passwords::setAdminPassword(kAdmin);
    // Drops the dialogs of the locked tool, so that the count of password prompts below covers the
    // second tool alone.
    dialogs.clear();
    DataTool tool;
    // One password and two Yes answers for two statements: the password holds as long as this
    // DataTool exists, while each statement is confirmed on its own. If the password were asked
    // for again, it would use up a Yes.
    dialogs.answer(kAdmin);
    dialogs.answer(true);
    dialogs.answer(true);
    QVERIFY(tool.executeSql(t.db(), "UPDATE info SET Valu = 'a' WHERE nbr = 1"));
    QVERIFY(tool.executeSql(t.db(), "UPDATE info SET Valu = 'b' WHERE nbr = 1"));
    int inputs = 0;
    for (const auto &s : dialogs.shown())
        inputs += s.kind == ScriptedDialogs::Kind::Input;
    QCOMPARE(inputs, 1);
    QCOMPARE(dialogs.pendingAnswers(), 0);
}

void TstDataTool::tableViewOnlyReads_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("shown");
    QTest::newRow("select") << "select nbr, Valu from INFO where nbr = 1" << true;
    QTest::newRow("with") << "WITH x AS (SELECT 2 AS n) SELECT n FROM x" << true;
    QTest::newRow("update") << "UPDATE info SET Valu = 'x'" << false;
    // WITH can begin a reading or a writing statement, so the first word does not settle whether
    // this may run.
    QTest::newRow("delete in a with") << "WITH x AS (SELECT 1) DELETE FROM info" << false;
    QTest::newRow("insert") << "INSERT INTO Company (Sno, Name) VALUES (9, 'X')" << false;
    QTest::newRow("pragma") << "PRAGMA journal_mode = WAL" << false;
    QTest::newRow("drop") << "DROP TABLE Company" << false;
    QTest::newRow("select then delete") << "SELECT 1; DELETE FROM info" << false;
    QTest::newRow("commented select") << "/* c */ select nbr, Valu from INFO where nbr = 1" << true;
    QTest::newRow("select with a trailing comment") << "select nbr, Valu from INFO where nbr = 1 -- one" << true;
    QTest::newRow("commented update") << "/* c */ UPDATE info SET Valu = 'x'" << false;
    QTest::newRow("commented attach") << "/* c */ ATTACH DATABASE ':memory:' AS y" << false;
    QTest::newRow("commented commit") << "/**/COMMIT" << false;
    QTest::newRow("vacuum into") << "VACUUM INTO ':memory:'" << false;
    QTest::newRow("reading pragma") << "PRAGMA journal_mode" << false;
    // What follows the semicolon is just a comment and does not count as a second statement,
    // unlike the DELETE in "select then delete".
    QTest::newRow("select with a note after it") << "select nbr, Valu from INFO where nbr = 1; -- one" << true;
}

void TstDataTool::tableViewOnlyReads()
{
    QFETCH(QString, query);
    QFETCH(bool, shown);
    TestDb t;
    // Leaves the value empty so that the queries reading this row also test how an empty value is
    // shown.
    t.db().exec("UPDATE info SET Valu = NULL WHERE nbr = 1");
    const QString before = test::snapshot(t.db());
    Routines::Grid grid;
    QString error;
    QCOMPARE(TableQuery::run(t.db(), query, &grid, &error), shown);
    QCOMPARE(test::snapshot(t.db()), before);
    QCOMPARE(t.db().scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    QCOMPARE(t.db().rows("PRAGMA database_list").size(), 1);
    if (!shown) {
        QVERIFY(!error.isEmpty());
        QVERIFY(grid.rows.isEmpty());
        return;
    }
    QCOMPARE(grid.headers.first(), QStringLiteral("S.NO"));
    QCOMPARE(grid.rows.size(), 1);
    QCOMPARE(grid.rows.first().first().toInt(), 1);
    // An empty value shows as 0.
    if (grid.headers.size() == 3)
        QCOMPARE(grid.rows.first().at(2).toInt(), 0);
}

void TstDataTool::tableViewSaysWhatHappened_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("rows"); // shown; -1: refused
    QTest::addColumn<QString>("error");
    using R = TypedStatement::Refused;
    const int stockColumns = TestDb().db().rows("PRAGMA table_info(Stock)").size();
    QTest::newRow("a note after the statement") << "select 1; -- note" << 1 << "";
    QTest::newRow("an empty statement first") << "; select 1, 2" << 1 << "";
    QTest::newRow("a pragma reading about a table") << "PRAGMA table_info(Stock)" << stockColumns << "";
    QTest::newRow("a pragma setting a value") << "PRAGMA journal_mode = WAL" << -1
                                              << TypedStatement::refusalText(R::PragmaValue, "journal_mode");
    QTest::newRow("a pragma of the connection")
        << "PRAGMA journal_mode" << -1
        << "Table View runs only the pragmas that read about a table or an index (such as table_info); this one was "
           "not run.";
    QTest::newRow("savepoint") << "SAVEPOINT s" << -1 << TypedStatement::refusalText(R::Savepoint);
    QTest::newRow("vacuum after an empty statement") << "; VACUUM INTO ':memory:'" << -1
                                                     << TypedStatement::refusalText(R::Vacuum);
    QTest::newRow("load_extension") << "select load_extension('x')" << -1
                                    << TypedStatement::refusalText(R::Function, "load_extension");
    QTest::newRow("a trigger") << "CREATE TRIGGER t BEFORE INSERT ON Stock BEGIN SELECT RAISE(IGNORE); END" << -1
                               << TypedStatement::refusalText(R::Trigger);
    const QString explained = QStringLiteral("Table View does not explain a statement that changes the data; the "
                                             "database tool shows how such a statement runs.");
    QTest::newRow("explained update") << "EXPLAIN UPDATE info SET Valu = 'x'" << -1 << explained;
    QTest::newRow("explained plan of a delete") << "EXPLAIN QUERY PLAN DELETE FROM Stock" << -1 << explained;
    // Explaining a statement that only reads is allowed. A query over one table with no conditions
    // has a plan of a single step, hence one row.
    QTest::newRow("explained select") << "EXPLAIN QUERY PLAN SELECT * FROM info" << 1 << "";
    QTest::newRow("update") << "UPDATE info SET Valu = 'x'" << -1
                            << "Table View only shows rows. This statement would change the data or gives no rows, so "
                               "it was not run.";
}

void TstDataTool::tableViewSaysWhatHappened()
{
    QFETCH(QString, query);
    QFETCH(int, rows);
    QFETCH(QString, error);
    TestDb t;
    const QString before = test::snapshot(t.db());
    Routines::Grid grid;
    QString said;
    // A rows value of -1 stands for a refusal: the call has to return false and, through qMax, the
    // grid has to stay empty. A query that is shown must leave the error text empty.
    QCOMPARE(TableQuery::run(t.db(), query, &grid, &said), rows >= 0);
    QCOMPARE(said, error);
    QCOMPARE(grid.rows.size(), qMax(rows, 0));
    QCOMPARE(test::snapshot(t.db()), before);
}

void TstDataTool::backupFolder()
{
    TestDb t;
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    // With no folder chosen yet the text is a single space, not an empty string.
    QCOMPARE(DataTool::backupFolderText(t.db()), QStringLiteral(" "));
    // A picker closed without a choice: the call returns an empty string, and with nothing stored
    // the picker started at the program's own backup folder.
    pickers.answerFolder(std::nullopt);
    QCOMPARE(DataTool::changeBackupFolder(t.db()), QString());
    QCOMPARE(pickers.folderStarts().first(), Paths::backupRoot());
    const QString chosen = t.home() + QStringLiteral("/Copies");
    // The trailing slash is kept as picked, in the returned text, in the stored cell and in the
    // live settings, so all three have to agree.
    pickers.answerFolder(chosen + QStringLiteral("/"));
    QCOMPARE(DataTool::changeBackupFolder(t.db()), chosen + QStringLiteral("/"));
    QCOMPARE(Info::text(t.db(), InfoCells::BackupFolder), chosen + QStringLiteral("/"));
    QCOMPARE(Settings::live().shared.backupFolder, chosen + QStringLiteral("/"));
    // Cancelled again, just to see where the picker starts: at the folder chosen before, which the
    // cancelled call did not clear.
    pickers.answerFolder(std::nullopt);
    DataTool::changeBackupFolder(t.db());
    QCOMPARE(pickers.folderStarts().last(), chosen + QStringLiteral("/"));
}

void TstDataTool::presets()
{
    TestDb t;
    // Both presets run on the same database, so the second has to overwrite what the first stored.
    // The purchase layout is checked twice, as the stored number and as the live option: 1 is
    // Short and 2 is BatchExpiry.
    DataTool::wholeSalePreset(t.db());
    QCOMPARE(Info::text(t.db(), 76), QStringLiteral("3"));
    QCOMPARE(Info::text(t.db(), InfoCells::PurchaseLayout), QStringLiteral("1"));
    QCOMPARE(Settings::live().options.purchaseLayout, Options::PurchaseLayout::Short);
    DataTool::distributionPreset(t.db());
    QCOMPARE(Info::text(t.db(), 76), QStringLiteral("1"));
    QCOMPARE(Info::text(t.db(), InfoCells::PurchaseLayout), QStringLiteral("2"));
    QCOMPARE(Settings::live().options.purchaseLayout, Options::PurchaseLayout::BatchExpiry);
    // One item starts unmarked and one already marked. The smallest Track can be 1 only if no item
    // is left at 0.
    t.db().exec("INSERT INTO Stock (Itemcode, Track) VALUES ('A', 0), ('B', 1)");
    DataTool::markAllForChecking(t.db());
    QCOMPARE(t.db().scalar("SELECT MIN(Track) FROM Stock").toInt(), 1);
}

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT has to be
// included at the end here; without it the program does not link.
CNORDA_TEST_GUILESS_MAIN(TstDataTool)
#include "tst_datatool.moc"
