/*
 * Decides which groups of data may be deleted and carries the deletions out. A password unlocks
 * the boxes, and each click passes through setValue and react, so a change spreads to the boxes it
 * governs. proceed then reads the ticks: it asks, takes the write lock, copies the database, and
 * runs the ticked groups in a fixed order before committing. The order in runSteps matters,
 * because the ledger rebuilds read balances that later steps set to zero.
 */
#include "DataSetting.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Passwords.h"
#include "core/Schema.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDir>

namespace cnorda {

namespace {

using B = DataSetting::Box;

// The boxes a box sets to its own value and locks while it is ticked.
QList<int> governedBy(int box)
{
    // The lists overlap because react follows them recursively: Company reaches StockZero both
    // directly and through StockItems. No chain may lead back to its start; each ends at a box
    // that governs nothing, such as SalePurchase.
    switch (box) {
    case B::Company: return {B::SalePurchase, B::StockItems, B::SaleTrack, B::StockZero};
    case B::StockItems: return {B::SalePurchase, B::SaleTrack, B::StockZero};
    case B::StockZero: return {B::SalePurchase};
    case B::Salesman: return {B::SalePurchase};
    case B::Areas: return {B::Customers, B::CustomerAccounts};
    case B::Customers: return {B::CustomerAccounts};
    case B::Suppliers: return {B::SupplierAccounts};
    case B::ExpenseHead: return {B::ExpenseDetails};
    case B::Banks: return {B::BankDetails};
    default: return {};
    }
}

const char *const kDeletionTitle = "Data Deletion";
const char *const kAskTitle = "Delete Data Record";

} // namespace

QString DataSetting::caption(int box)
{
    // Slot 0 is a filler so that box numbers index the table directly. A number outside 1 to 16
    // gives a null string.
    static const char *const captions[kBoxes + 1] = {
        "",
        "Delete Complete Record",
        "Delete Company",
        "Delete Sale/Purchase",
        "Delete Stock Items",
        "Delete the Customers Accounts",
        "Delete the Supplier Accounts",
        "Delete Sale Track",
        "Set Stock Quantity to Zero",
        "Delete Areas",
        "Delete Customers",
        "Delete Salesman",
        "Delete Suppliers",
        "Delete Expense Head",
        "Delete Expense details",
        "Delete Banks",
        "Delete Bank Account Details",
    };
    return box >= 1 && box <= kBoxes ? QString::fromLatin1(captions[box]) : QString();
}

// Each attempt overwrites the lock, so a wrong password after a right one locks the boxes again.
// The ticks themselves stay.
bool DataSetting::unlock(const QString &typed)
{
    // Only the administrator may empty the database; an empty text never
    // opens it, also where no administrator password has been set.
    m_unlocked = !typed.isEmpty() && Passwords::adminMatches(typed);
    if (!m_unlocked)
        dialogs().message(QStringLiteral("Password Invalid. Can Not Allow changes"), QStringLiteral("Passwrod"),
                          Dialogs::Icon::Critical);
    return m_unlocked;
}

// The range is tested before the array is read, because at() throws for an index outside it. click
// relies on this to refuse unknown box numbers.
bool DataSetting::enabled(int box) const
{
    return m_unlocked && box >= 1 && box <= kBoxes && !m_disabled.at(size_t(box));
}

bool DataSetting::canProceed() const
{
    if (!m_unlocked)
        return false;
    for (int b = 1; b <= kBoxes; ++b)
        if (m_ticked.at(size_t(b)))
            return true;
    return false;
}

bool DataSetting::click(int box)
{
    if (!enabled(box))
        return false;
    setValue(box, !ticked(box));
    return true;
}

// Changes a box without asking whether it is enabled, since governed boxes are changed while
// locked. User clicks must come through click.
void DataSetting::setValue(int box, bool on)
{
    // A box reacts when its value changes, whoever changed it.
    if (m_ticked.at(size_t(box)) == on)
        return;
    // The value is stored before the reaction, because react reads it to learn which way to set
    // the governed boxes.
    m_ticked.at(size_t(box)) = on;
    react(box);
}

void DataSetting::react(int box)
{
    const bool on = ticked(box);
    if (box == B::CompleteRecord) {
        for (int b = 2; b <= kBoxes; ++b)
            setValue(b, on);
        // The locks need their own pass: boxes that no other box governs, such as Company, are
        // locked only here.
        for (int b = 2; b <= kBoxes; ++b)
            m_disabled.at(size_t(b)) = on;
        return;
    }
    // The lock is written even when setValue had nothing to change. With SalePurchase already
    // ticked by hand, ticking StockZero leaves its value alone but still locks it; unticking
    // StockZero then clears and unlocks it.
    for (int b : governedBy(box)) {
        setValue(b, on);
        m_disabled.at(size_t(b)) = on;
    }
}

// The name is exact to the second: a call at 14:07:09 ends in _140709.db. Each call reads the
// clock anew, so a caller that needs the same name twice must keep it.
QString DataSetting::copyFileName()
{
    return Paths::backupRoot() + QStringLiteral("/DataSetting_")
         + Clock::now().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QStringLiteral(".db");
}

// Replaces the customer ledger by one row per customer, taken from the stored balance: 250 becomes
// Credit 250 and Bal 250, a null balance becomes 0. The supplier ledger is rebuilt along with it.
void DataSetting::custOpening(const Database &db)
{
    // The opening rows carry SID 0, so salesman 0 is made sure of first.
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Saleman WHERE SID = 0")).isValid())
        db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (0, ?, ?)"),
                {QStringLiteral("General"), QStringLiteral("XYZ")});
    db.exec(QStringLiteral("DELETE FROM AccDet"));
    // The opening row charges the balance as Credit, so a recomputation
    // keeps every account's balance.
    db.exec(QStringLiteral("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                           "Entry, InvBal, SID) "
                           "SELECT 1, AccNo, ?, 0, ?, 0, 0, COALESCE(BALANCE, 0), COALESCE(BALANCE, 0), 0, 0, 0, 0 "
                           "FROM Customer"),
            {Clock::today().toString(Qt::ISODate), QStringLiteral("Opening Balance")});
    suppOpening(db);
}

// Suppliers are booked on the other side: an AMT of 250 becomes Debit 250 and Bal 250.
void DataSetting::suppOpening(const Database &db)
{
    db.exec(QStringLiteral("DELETE FROM PartyDet"));
    db.exec(QStringLiteral("INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc, "
                           "Entry) "
                           "SELECT 1, AccNo, ?, 0, ?, 0, COALESCE(AMT, 0), 0, COALESCE(AMT, 0), 0, 0 FROM Topay"),
            {Clock::today().toString(Qt::ISODate), QStringLiteral("Opening Balance")});
}

int DataSetting::runSteps(const Database &db) const
{
    // A table name cannot be bound as a parameter, so it is joined into the text. Pass only fixed
    // names, as the calls below do.
    const auto del = [&db](const char *table) { db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table)); };
    int suppliersKept = 0;
    if (ticked(B::SaleTrack))
        del("SaleTrack");
    if (ticked(B::SalePurchase)) {
        Schema::emptyTables(db, QStringLiteral("deletion"));
        custOpening(db);
    }
    if (ticked(B::StockZero))
        db.exec(QStringLiteral("UPDATE Stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
    // Repeating custOpening here and under Company gives the same opening rows, since nothing
    // between the calls changes the balances.
    if (ticked(B::StockItems)) {
        del("Stock");
        custOpening(db);
    }
    if (ticked(B::Company)) {
        db.exec(QStringLiteral("DELETE FROM Company WHERE Sno > 0"));
        if (!db.scalar(QStringLiteral("SELECT 1 FROM Company WHERE Sno = 0")).isValid())
            db.exec(QStringLiteral("INSERT INTO Company (Sno, Name) VALUES (0, ?)"), {QStringLiteral("General")});
        custOpening(db);
    }
    if (ticked(B::Salesman)) {
        db.exec(QStringLiteral("DELETE FROM Saleman WHERE SID > 0"));
        if (!db.scalar(QStringLiteral("SELECT 1 FROM Saleman WHERE SID = 0")).isValid())
            db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (0, ?, ?)"),
                    {QStringLiteral("General"), QStringLiteral("Local")});
    }
    // Must come after the ledger rebuilds above: they would write opening rows again from the old
    // balances. Done here, the ledger stays empty and the balances are zero.
    if (ticked(B::CustomerAccounts)) {
        del("AccDet");
        db.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0"));
    }
    if (ticked(B::Customers))
        db.exec(QStringLiteral("DELETE FROM Customer WHERE AccNo > 3"));
    // Areas also ticks Customers, so only accounts up to 3 are left by now. They move to area 0
    // before the other areas are deleted.
    if (ticked(B::Areas)) {
        db.exec(QStringLiteral("UPDATE Customer SET Terr = 0 WHERE AccNo < 4"));
        db.exec(QStringLiteral("DELETE FROM Terr WHERE SNO > 0"));
        if (!db.scalar(QStringLiteral("SELECT 1 FROM Terr WHERE SNO = 0")).isValid())
            db.exec(QStringLiteral("INSERT INTO Terr (SNO, Area) VALUES (0, ?)"), {QStringLiteral("General")});
    }
    if (ticked(B::SupplierAccounts)) {
        del("PartyDet");
        db.exec(QStringLiteral("UPDATE Topay SET AMT = 0"));
        del("PartyNet");
    }
    if (ticked(B::Suppliers)) {
        // Suppliers that kept purchase cards or returns point to stay: the
        // cards' suppliers must exist.
        const QString used = QStringLiteral("(SELECT SID FROM PurchM WHERE SID IS NOT NULL "
                                            "UNION SELECT SID FROM PRetM WHERE SID IS NOT NULL)");
        suppliersKept = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Topay WHERE AccNo <> 0 AND AccNo IN ") + used)
                            .toInt();
        // The IS NOT NULL filters are essential to NOT IN. With card suppliers 5 and NULL, the
        // test for supplier 7 would yield NULL instead of true, and no supplier would be deleted.
        db.exec(QStringLiteral("DELETE FROM Topay WHERE AccNo <> 0 AND AccNo NOT IN ") + used);
        if (!db.scalar(QStringLiteral("SELECT 1 FROM Topay WHERE AccNo = 0")).isValid())
            db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (0, ?, ?, 0)"),
                    {QStringLiteral("General"), QStringLiteral("Local")});
    }
    if (ticked(B::ExpenseDetails))
        del("Expenses");
    if (ticked(B::ExpenseHead))
        del("ExpHead");
    if (ticked(B::BankDetails))
        del("BStat");
    if (ticked(B::Banks))
        del("Bank");

    // Every run.
    del("CashPaid");
    del("SaleSummary");
    Info::set(db, InfoCells::DayProfit, QStringLiteral("0"));
    // YearRep and Closing get a starting row only when they hold none; existing rows are left
    // alone.
    const QDate today = Clock::today();
    if (!db.scalar(QStringLiteral("SELECT 1 FROM YearRep")).isValid())
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, Mont, Sale, Profit, Csale, Cprofit, Exp, Liab, Assets) "
                               "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0)"),
                {today.year(), today.month()});
    if (!db.scalar(QStringLiteral("SELECT 1 FROM Closing")).isValid())
        db.exec(QStringLiteral("INSERT INTO Closing (Sno, DatStart) VALUES (1, ?)"), {today.toString(Qt::ISODate)});
    return suppliersKept;
}

// Being const, it leaves the ticks and the lock untouched, so a second call would run the same
// groups again. Both questions come before the transaction, so no write lock is held while the
// user thinks.
DataSetting::Outcome DataSetting::proceed(const Database &db, const DatabaseCopy::Options &copy) const
{
    Outcome out;
    if (!canProceed())
        return out;
    if (!dialogs().question(QStringLiteral("Do you want to delete the selected Records?"),
                            QString::fromLatin1(kAskTitle), false))
        return out;
    if (ticked(B::CustomerAccounts) && !ticked(B::SalePurchase)
        && !dialogs().question(QStringLiteral("The invoices are kept. At the next start every kept credit invoice gets "
                                              "its ledger row back, without the payments received: the customers' "
                                              "balances will then be too high.\n\nDo you want to go on?"),
                               QString::fromLatin1(kAskTitle), false))
        return out;

    try {
        // The write lock first, so the copy is the state the deletions start
        // from.
        WriteTransaction tx(db);
        // The name is set before the copy is tried, so a filled copyFile does not prove that the
        // file exists; check kind as well.
        out.copyFile = copyFileName();
        if (!DatabaseCopy::copyBeforeChange(db, tx, out.copyFile,
                                            {QStringLiteral("deleted"), QString::fromLatin1(kDeletionTitle), {}},
                                            &out.error, copy)) {
            out.kind = Outcome::CopyFailed;
            return out;
        }
        out.suppliersKept = runSteps(db);
        tx.commit();
    } catch (const DbError &e) {
        // tx went out of scope without a commit before this handler began, so the message does not
        // keep the transaction open.
        out.kind = Outcome::Failed;
        out.error = e.message();
        dialogs().message(QStringLiteral("The data could not be deleted; nothing was changed.\n%1").arg(e.message()),
                          QString::fromLatin1(kDeletionTitle), Dialogs::Icon::Critical);
        return out;
    }
    out.kind = Outcome::Done;
    QString text = QStringLiteral("Task completed successfully");
    if (out.suppliersKept > 0)
        text += QStringLiteral("\n\n%1 supplier(s) with purchase cards or returns were kept.").arg(out.suppliersKept);
    text += QStringLiteral("\n\nThe data as it was before is kept in\n%1").arg(QDir::toNativeSeparators(out.copyFile));
    dialogs().message(text, QString::fromLatin1(kDeletionTitle), Dialogs::Icon::Information);
    return out;
}

} // namespace cnorda
