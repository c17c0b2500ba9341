/*
 * Checks the tool that deletes chosen groups of records: its password, the boxes that tick and
 * lock one another, and the deletion itself. A test sets an administrator password, unlocks a
 * DataSetting, clicks boxes, puts the answers to the coming questions in line and calls proceed,
 * which asks, makes a copy and deletes. The order matters, since clicks do nothing before the
 * unlocking and a question without a scripted answer takes its default. Apart from the outcome,
 * the tests compare row counts, balances and the files in the backup folder, so that a refused or
 * failed run is shown to have changed nothing.
 */
#include "maintenance/DataSetting.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using B = DataSetting::Box;

class TstDataSetting : public QObject
{
    Q_OBJECT
private slots:
    void password_data();
    void password();
    void chains_data();
    void chains();
    void salePurchaseLeavesOpeningBalances();
    void failureHalfwayLeavesEveryRow();
    void failedCopyStopsTheRun();
    void anotherWorkstationsSaveHoldsTheRunBack();
    void customerAccountsAloneAsksFirst();
    void suppliersAloneKeepThoseWithCards();
};

namespace {

// Contains letters of both cases, so that its upper-case form in the password table is really a
// different text.
const QString kAdmin = QStringLiteral("Adm1n-Pass");

// A small shop: two account customers and two suppliers with ledgers, one
// invoice, one purchase card of supplier 7, cash rows and the work tables of
// a day.
void shop(const Database &db)
{
    // The balances start at 0 and are worked out from the ledgers further down, so that the two
    // agree before any test begins.
    db.exec("INSERT INTO Customer (AccNo, Name, BALANCE) VALUES (101, 'Ahmad Traders', 0), (102, 'Bilal Stores', 0)");
    // Account 101 owes 1000 - 300 - 200 = 500, and account 102 owes its opening 750.5. The half
    // shows whether a run keeps fractions.
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Loc, Entry) VALUES "
            "(1, 101, '2024-03-01', 5, 'Inv', 1000, 300, 0, 1, 0), "
            "(2, 101, '2024-03-02', 0, 'Received', 0, 200, 0, 0, 1), "
            "(1, 102, '2024-03-01', 0, 'Opening', 0, 0, 750.5, 0, 2)");
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (7, 'Khan Traders', '', 0), (8, 'Khan Bros', '', 0)");
    // Supplier 7 is owed 1500 - 400 = 1100, and supplier 8 is owed 90. Here the credit lowers the
    // balance, the other way round from the customer ledger.
    db.exec("INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit) VALUES "
            "(1, 7, '2024-03-01', 1, 'Card', 1500, 0, 0), (2, 7, '2024-03-03', 0, 'Paid', 0, 0, 400), "
            "(1, 8, '2024-03-01', 0, 'Opening', 0, 90, 0)");
    // Must come after the ledger inserts, since it reads those rows. The later comparison, before
    // and after a recomputation, depends on balances that already match the ledgers.
    for (qint64 acc : {101, 102})
        Recompute::recalcCustBal(db, acc);
    for (qint64 acc : {7, 8})
        Recompute::recalcSuppBal(db, acc);
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Dat, Rec) VALUES (5, 101, 'Ahmad Traders', '2024-03-01', 300)");
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Net) VALUES (5, 1, 'A1', 10, 1000)");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Stock, OpStock) VALUES ('A1', 'Soap', 90, 100)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-01', 7)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, Stock) VALUES (1, 1, 'A1', 100)");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Dat, Detail, Inc, Out) VALUES (1, 0, '2024-03-01', 'Opening', 5000, 0)");
    db.exec("INSERT INTO CashPaid (Cardno, Amount) VALUES (1, 400)");
    db.exec("INSERT INTO SaleSummary (SNO, InvNo) VALUES (1, 5)");
    db.exec("INSERT INTO YearRep (Yr, Mont, Sale) VALUES (2024, 3, 1000)");
    // A value other than 0, so that both the reset by a good run and the return to the old value
    // after a failed one can be seen.
    Info::set(db, InfoCells::DayProfit, QStringLiteral("150"));
}

// A table name cannot be bound as a parameter, so it is joined into the SQL; the callers pass
// fixed names from this file.
int count(const Database &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

// Every table the run may touch, with its row count.
QMap<QString, int> counts(const Database &db)
{
    // Returned as one map, so that a single comparison covers all the tables and a test can change
    // one entry to describe the one difference it expects.
    QMap<QString, int> m;
    for (const char *t : {"Customer", "AccDet", "Topay", "PartyDet", "InvPar", "Invoice", "Stock", "PurchM", "StCard",
                          "CashinHand", "CashPaid", "SaleSummary", "YearRep", "Closing"})
        m.insert(QString::fromLatin1(t), count(db, t));
    return m;
}

// The password has to be stored before the unlocking, which compares with it. The tool is returned
// by value with no box ticked.
DataSetting unlocked()
{
    DataSetting d;
    Passwords::setAdminPassword(kAdmin);
    d.unlock(kAdmin);
    return d;
}

// A folder that does not exist gives an empty list too, so "no copies" holds whether or not the
// backup folder has been created.
QStringList copies()
{
    return QDir(Paths::backupRoot()).entryList({QStringLiteral("DataSetting_*")}, QDir::Files);
}

} // namespace

// The last row is the only one that opens the tool. The others are near misses, each of which must
// leave it locked.
void TstDataSetting::password_data()
{
    QTest::addColumn<QString>("stored"); // the administrator password
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("empty box") << kAdmin << QString() << false;
    QTest::newRow("wrong") << kAdmin << "secret" << false;
    // The comparison is by exact case; the same letters in upper case are refused.
    QTest::newRow("other case") << kAdmin << kAdmin.toUpper() << false;
    QTest::newRow("login password twice") << kAdmin << "ABCABC" << false;
    // The two texts are equal here and the tool must still stay shut: with no password set, an
    // empty box may not open it.
    QTest::newRow("no password set, empty box") << QString() << QString() << false;
    QTest::newRow("the administrator password") << kAdmin << kAdmin << true;
}

void TstDataSetting::password()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(stored);
    DataSetting d;
    // The return value of click says whether the box changed, so false shows that the lock stopped
    // it.
    QVERIFY(!d.click(B::Company)); // locked until the password
    QCOMPARE(d.unlock(typed), opens);
    QCOMPARE(d.unlocked(), opens);
    // The same click as before the unlocking, now with the result depending on the password.
    // canProceed follows it, because it needs a ticked box.
    QCOMPARE(d.click(B::Company), opens);
    QCOMPARE(d.canProceed(), opens);
    if (opens) {
        QVERIFY(dialogs.shown().isEmpty());
    } else {
        // One message for the failed unlocking although two clicks were refused as well: a refused
        // click says nothing.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text, QStringLiteral("Password Invalid. Can Not Allow changes"));
        QCOMPARE(dialogs.last().title, QStringLiteral("Passwrod"));
        QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    }
}

// The columns are the clicks in order, then the boxes expected to be ticked and those expected to
// be locked. The last two lists must be in ascending box number, because the test collects them
// that way and compares them as lists.
void TstDataSetting::chains_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QList<int>>("locked");

    // Every box from 2 upwards. Box 1 is the complete record, the one that pulls in all the
    // others.
    QList<int> allButFirst;
    for (int b = 2; b <= DataSetting::kBoxes; ++b)
        allButFirst << b;
    // A box ticked by another is locked while that other stays ticked; the box that was clicked
    // stays free, so that it can be cleared again.
    QTest::newRow("company") << QList<int>{B::Company}
                             << QList<int>{B::Company, B::SalePurchase, B::StockItems, B::SaleTrack, B::StockZero}
                             << QList<int>{B::SalePurchase, B::StockItems, B::SaleTrack, B::StockZero};
    // The second click falls on a box that the first has locked. The result is the same as in the
    // row above, so the click had no effect.
    QTest::newRow("company, a locked box refuses") << QList<int>{B::Company, B::StockItems}
                                                   << QList<int>{B::Company, B::SalePurchase, B::StockItems,
                                                                 B::SaleTrack, B::StockZero}
                                                   << QList<int>{B::SalePurchase, B::StockItems, B::SaleTrack,
                                                                 B::StockZero};
    // Clearing the leading box also clears and unlocks everything it had ticked.
    QTest::newRow("company cleared") << QList<int>{B::Company, B::Company} << QList<int>{} << QList<int>{};
    QTest::newRow("stock items") << QList<int>{B::StockItems}
                                 << QList<int>{B::SalePurchase, B::StockItems, B::SaleTrack, B::StockZero}
                                 << QList<int>{B::SalePurchase, B::SaleTrack, B::StockZero};
    // The salesman box takes over a sale/purchase box that was already ticked. Clearing the
    // salesman box clears both; the earlier click by hand is not remembered.
    QTest::newRow("salesman cleared clears a hand-ticked sale/purchase")
        << QList<int>{B::SalePurchase, B::Salesman, B::Salesman} << QList<int>{} << QList<int>{};
    // Two boxes that do not depend on each other: the salesman box locks sale/purchase but leaves
    // the hand-ticked stock-zero box free.
    QTest::newRow("stock zero then salesman")
        << QList<int>{B::StockZero, B::Salesman} << QList<int>{B::SalePurchase, B::StockZero, B::Salesman}
        << QList<int>{B::SalePurchase};
    QTest::newRow("areas") << QList<int>{B::Areas} << QList<int>{B::CustomerAccounts, B::Areas, B::Customers}
                           << QList<int>{B::CustomerAccounts, B::Customers};
    // Three separate chains side by side, each locking just its own detail box.
    QTest::newRow("suppliers, expense head, banks")
        << QList<int>{B::Suppliers, B::ExpenseHead, B::Banks}
        << QList<int>{B::SupplierAccounts, B::Suppliers, B::ExpenseHead, B::ExpenseDetails, B::Banks, B::BankDetails}
        << QList<int>{B::SupplierAccounts, B::ExpenseDetails, B::BankDetails};
    QTest::newRow("complete record") << QList<int>{B::CompleteRecord} << (QList<int>{B::CompleteRecord} + allButFirst)
                                     << allButFirst;
    // The areas were ticked before the complete record, and clearing the complete record clears
    // them too, together with the two boxes they had brought along.
    QTest::newRow("complete record cleared") << QList<int>{B::Areas, B::CompleteRecord, B::CompleteRecord}
                                             << QList<int>{} << QList<int>{};
    // The chain runs one way: expense head brings the details, but the details alone do not bring
    // expense head.
    QTest::newRow("one box alone") << QList<int>{B::ExpenseDetails} << QList<int>{B::ExpenseDetails} << QList<int>{};
}

void TstDataSetting::chains()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, ticked);
    QFETCH(QList<int>, locked);
    // The boxes need no database: one tool unlocked once serves every row.
    static const DataSetting fresh = [] {
        // The database and the dialogs live only while the password is stored and checked; both
        // are gone before the first box is clicked.
        TestDb t;
        ScriptedDialogs dialogs;
        return unlocked();
    }();
    // A copy for each row, so the ticks of one row do not reach the next.
    DataSetting d = fresh;
    QVERIFY(d.unlocked());
    for (int b : clicks)
        d.click(b);
    QList<int> isTicked, isLocked;
    // Box numbers run from 1 to kBoxes inclusive, and ticked and locked are read separately,
    // because a box can be ticked without being locked.
    for (int b = 1; b <= DataSetting::kBoxes; ++b) {
        if (d.ticked(b))
            isTicked << b;
        if (!d.enabled(b))
            isLocked << b;
    }
    QCOMPARE(isTicked, ticked);
    QCOMPARE(isLocked, locked);
    // For an unlocked tool, a single ticked box is enough to proceed, and no ticked box means no.
    QCOMPARE(d.canProceed(), !ticked.isEmpty());
}

// Deleting the sales and purchases must not change what anybody owes. The old ledger rows go, and
// one opening row for each account carries its balance on.
void TstDataSetting::salePurchaseLeavesOpeningBalances()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    // Read before the run and compared again at the end. A Null balance is read as 0, so that an
    // account without a balance compares equal to one holding 0.
    const Rows customers = db.rows("SELECT AccNo, COALESCE(BALANCE, 0) FROM Customer ORDER BY AccNo");
    const Rows suppliers = db.rows("SELECT AccNo, COALESCE(AMT, 0) FROM Topay ORDER BY AccNo");
    QCOMPARE(db.scalar("SELECT BALANCE FROM Customer WHERE AccNo = 101").toDouble(), 500.0);
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1100.0);
    const QMap<QString, int> before = counts(db);
    DataSetting d = unlocked();
    d.click(B::SalePurchase);
    // Answers the one question this selection brings up; it must be in line before proceed is
    // called.
    dialogs.answer(true);

    const DataSetting::Outcome out = d.proceed(db);

    QCOMPARE(out.kind, DataSetting::Outcome::Done);
    for (const char *table : {"Invoice", "InvPar", "PurchM", "StCard", "CashinHand", "CashPaid", "SaleSummary"})
        QCOMPARE(count(db, table), 0);
    QCOMPARE(count(db, "Stock"), 1); // items stay
    // One opening row per account, counter-sale accounts and supplier 0 included.
    QCOMPARE(count(db, "AccDet"), customers.size());
    QCOMPARE(count(db, "PartyDet"), suppliers.size());
    // DISTINCT and UNION reduce equal texts to one row, so a single row means that no old entry is
    // left in either ledger.
    QCOMPARE(db.rows("SELECT DISTINCT Detail FROM AccDet UNION SELECT DISTINCT Detail FROM PartyDet"),
             (Rows{{QStringLiteral("Opening Balance")}}));
    // The opening amount of a customer who owes money stands on the credit side, and the row's own
    // balance agrees with it without a recomputation.
    QCOMPARE(db.rows("SELECT Credit, Bal FROM AccDet WHERE AccNo = 102"), (Rows{{750.5, 750.5}}));
    // A recomputation keeps every balance.
    for (const Row &c : customers)
        Recompute::recalcCustBal(db, c.value(0).toLongLong());
    for (const Row &s : suppliers)
        Recompute::recalcSuppBal(db, s.value(0).toLongLong());
    QCOMPARE(db.rows("SELECT AccNo, COALESCE(BALANCE, 0) FROM Customer ORDER BY AccNo"), customers);
    QCOMPARE(db.rows("SELECT AccNo, COALESCE(AMT, 0) FROM Topay ORDER BY AccNo"), suppliers);
    // The steps of every run.
    QCOMPARE(Info::text(db, InfoCells::DayProfit), QStringLiteral("0"));
    // The clock is not fixed in this class, so the expected month and start date come from the
    // system date. The row for March 2024 has been replaced by one for the current month with no
    // sales.
    const QDate today = QDate::currentDate();
    QCOMPARE(db.rows("SELECT Yr, Mont, Sale FROM YearRep"), (Rows{{today.year(), today.month(), 0.0}}));
    QCOMPARE(db.rows("SELECT Sno, DatStart FROM Closing"), (Rows{{1, today.toString(Qt::ISODate)}}));
    // No password is reset.
    QVERIFY(Passwords::adminMatches(kAdmin));
    // Said once it is done, with the copy made before.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.shown().first().text, QStringLiteral("Do you want to delete the selected Records?"));
    QCOMPARE(dialogs.shown().first().title, QStringLiteral("Delete Data Record"));
    // No is the default answer, so a careless Enter does not delete anything.
    QVERIFY(!dialogs.shown().first().defaultYes);
    QCOMPARE(dialogs.last().title, QStringLiteral("Data Deletion"));
    QCOMPARE(dialogs.last().text, QStringLiteral("Task completed successfully\n\nThe data as it was before is kept in\n")
                                      + QDir::toNativeSeparators(out.copyFile));
    QCOMPARE(copies(), QStringList{QFileInfo(out.copyFile).fileName()});
    // The copy opens with the old rows.
    Database copy(QStringLiteral("copy"));
    // Opened as a database and not just looked for on the disk. The counts and the ledger row
    // "Received", which is gone from the live data, show that the copy was made before the
    // deletion.
    QVERIFY(copy.open(out.copyFile));
    QCOMPARE(counts(copy), before);
    QCOMPARE(copy.scalar("SELECT Detail FROM AccDet WHERE AccNo = 101 AND NBR = 2").toString(), QStringLiteral("Received"));
}

// An error in the middle of the deletion must undo every step already done, including the values
// kept outside the record tables.
void TstDataSetting::failureHalfwayLeavesEveryRow()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    // The suppliers' table refuses, after the sales and the ledgers have gone.
    db.exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON Topay BEGIN SELECT RAISE(ABORT, 'refused by the disk'); END");
    const QMap<QString, int> before = counts(db);
    // Whole rows, because equal counts would not show a ledger that was replaced by the same
    // number of opening rows.
    const Rows ledger = db.rows("SELECT * FROM AccDet ORDER BY AccNo, NBR");
    DataSetting d = unlocked();
    d.click(B::SalePurchase);
    d.click(B::Suppliers);
    dialogs.answer(true);

    const DataSetting::Outcome out = d.proceed(db);

    QCOMPARE(out.kind, DataSetting::Outcome::Failed);
    QCOMPARE(counts(db), before);
    QCOMPARE(db.rows("SELECT * FROM AccDet ORDER BY AccNo, NBR"), ledger);
    // The profit of the day is part of the same rollback; a 0 here would mean that it had been
    // written outside the transaction.
    QCOMPARE(Info::text(db, InfoCells::DayProfit), QStringLiteral("150"));
    QCOMPARE(dialogs.last().title, QStringLiteral("Data Deletion"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("The data could not be deleted; nothing was changed.\n")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("refused by the disk")));
    for (const auto &s : dialogs.shown())
        QVERIFY(!s.text.contains(QStringLiteral("Task completed")));
    // The database is free again for the next save.
    QVERIFY(!db.inTransaction());
    db.exec("INSERT INTO CashPaid (Cardno, Amount) VALUES (2, 10)");
}

void TstDataSetting::failedCopyStopsTheRun()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    const QMap<QString, int> before = counts(db);
    DataSetting d = unlocked();
    // The largest possible selection: if the run went on without its copy, the loss would show in
    // every table.
    d.click(B::CompleteRecord);
    dialogs.answer(true);
    DatabaseCopy::Options failing;
    // Lets the step fail that puts the finished copy in its place. The error text set here must
    // reach the user's message, which is compared below.
    failing.replace = [](const QString &, const QString &, QString *error) {
        *error = QStringLiteral("No space left on device");
        return false;
    };

    const DataSetting::Outcome out = d.proceed(db, failing);

    QCOMPARE(out.kind, DataSetting::Outcome::CopyFailed);
    QCOMPARE(counts(db), before);
    // No file with the final name and, by the next line, no other file either, so an unfinished
    // copy is removed and cannot be mistaken for a good one.
    QVERIFY(copies().isEmpty());
    QVERIFY(QDir(Paths::backupRoot()).entryList(QDir::Files).isEmpty()); // nothing half-made
    QCOMPARE(dialogs.last().title, QStringLiteral("Data Deletion"));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("so nothing was deleted")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("No space left on device")));
}

// SQLite lets one connection write at a time. The run has to give up when it cannot get the lock,
// and it must not disturb the save that holds it.
void TstDataSetting::anotherWorkstationsSaveHoldsTheRunBack()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    const QMap<QString, int> before = counts(db);
    DataSetting d = unlocked();
    d.click(B::SalePurchase);
    dialogs.answer(true);
    // Another workstation is in the middle of a save the whole time.
    auto second = t.openSecond();
    QVERIFY(second);
    // Open until the commit further down, on this same thread, so it cannot end while proceed is
    // waiting.
    WriteTransaction save(*second);
    second->exec("INSERT INTO CashPaid (Cardno, Amount) VALUES (9, 1)");
    // A limit for the wait, as the lock will not come free before proceed returns.
    t.db().setLockWaitLimit(300);

    const DataSetting::Outcome out = d.proceed(db);

    QCOMPARE(out.kind, DataSetting::Outcome::Failed);
    // A run that did not start deleting leaves no copy behind either.
    QVERIFY(copies().isEmpty());
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("The data could not be deleted; nothing was changed.")));
    save.commit();
    // The shop has one CashPaid row, so 2 are expected: the row of the other workstation and no
    // change from the run.
    QMap<QString, int> after = before;
    after[QStringLiteral("CashPaid")] += 1; // the other save went through whole
    QCOMPARE(counts(db), after);
}

// Emptying the customer ledger while the invoices stay needs a second question, because the
// invoices can bring the accounts back without their payments.
void TstDataSetting::customerAccountsAloneAsksFirst()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    DataSetting d = unlocked();
    d.click(B::CustomerAccounts);
    dialogs.answer(true); // delete the selected records: Yes; the warning takes its default
    // One answer for two questions: the second takes its default, No. The run stops there with the
    // three ledger rows still in place and no copy made.
    QCOMPARE(d.proceed(db).kind, DataSetting::Outcome::Declined);
    QCOMPARE(count(db, "AccDet"), 3);
    QCOMPARE(dialogs.shown().size(), 2);
    const auto warning = dialogs.shown().at(1);
    QCOMPARE(warning.kind, ScriptedDialogs::Kind::Question);
    QVERIFY(!warning.defaultYes);
    QVERIFY(warning.text.contains(QStringLiteral("without the payments received")));
    QVERIFY(copies().isEmpty());

    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(true);
    // The box is not clicked again; a declined run keeps what was ticked, so it can simply be
    // repeated.
    QCOMPARE(d.proceed(db).kind, DataSetting::Outcome::Done);
    // No opening rows this time: the accounts themselves were to be deleted, so the balances go to
    // 0 instead of being carried over.
    QCOMPARE(count(db, "AccDet"), 0);
    // Sums the absolute values, so that a positive and a negative balance cannot cancel each other
    // out.
    QCOMPARE(db.scalar("SELECT SUM(ABS(COALESCE(BALANCE, 0))) FROM Customer").toDouble(), 0.0);
    QCOMPARE(count(db, "Invoice"), 1);

    // Together with "Delete Sale/Purchase" there are no invoices left to
    // come back: no warning.
    dialogs.clear();
    d.click(B::SalePurchase);
    dialogs.answer(true);
    QCOMPARE(d.proceed(db).kind, DataSetting::Outcome::Done);
    QCOMPARE(dialogs.shown().size(), 2); // the question and the closing message
}

// A supplier that a purchase card still refers to cannot go, or the card would point to nobody.
// The supplier stays, and its ledger is emptied like the others.
void TstDataSetting::suppliersAloneKeepThoseWithCards()
{
    TestDb t;
    ScriptedDialogs dialogs;
    const Database &db = t.db();
    shop(db);
    DataSetting d = unlocked();
    // This also ticks the supplier accounts, which is why the ledger is emptied without a click of
    // its own.
    d.click(B::Suppliers);
    dialogs.answer(true);

    QCOMPARE(d.proceed(db).kind, DataSetting::Outcome::Done);

    // Supplier 8 had no card and is gone. Supplier 7 is held by card 1, but its balance falls from
    // 1100 to 0 with its ledger. Supplier 0 stays as well.
    QCOMPARE(db.rows("SELECT AccNo, Name, AMT FROM Topay ORDER BY AccNo"),
             (Rows{{0, QStringLiteral("General"), 0.0}, {7, QStringLiteral("Khan Traders"), 0.0}}));
    QCOMPARE(count(db, "PartyDet"), 0);
    QCOMPARE(count(db, "PurchM"), 1);
    // The number counts supplier 7 alone; supplier 0 also stays but is not reported as kept.
    QVERIFY(dialogs.last().text.contains(QStringLiteral("1 supplier(s) with purchase cards or returns were kept.")));
}

CNORDA_TEST_GUILESS_MAIN(TstDataSetting)
#include "tst_datasetting.moc"
