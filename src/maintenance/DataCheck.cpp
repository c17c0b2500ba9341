#include "DataCheck.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/TextRoutines.h"
#include "core/WriteTransaction.h"

#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <optional>

#include <QSet>

#include <sqlite3.h>

namespace cnorda {

namespace {

// The progress bar of the check: never passes its maximum.
class Bar
{
public:
    explicit Bar(const DataCheck::Progress &progress) : m_progress(progress) {}

    void show(int maximum)
    {
        m_max = maximum;
        m_value = 0;
        m_shown = true;
        report();
    }
    void step(int by = 1)
    {
        if (!m_shown)
            return;
        m_value = std::min(m_max, m_value + by);
        report();
    }
    void hide()
    {
        if (!m_shown)
            return;
        m_value = 0;
        m_shown = false;
        if (m_progress)
            m_progress(0, m_max, false);
    }

private:
    void report()
    {
        if (m_progress)
            m_progress(m_value, m_max, true);
    }

    const DataCheck::Progress &m_progress;
    int m_max = 0;
    int m_value = 0;
    bool m_shown = false;
};

// "Empty" as the stored data has it: Null, or an empty text left by an
// import or an older program.
QString isEmpty(const char *column)
{
    return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(QLatin1String(column));
}

// Fills the empty cells of one column; value is SQL of the code (a constant
// or another column of the same row).
void fill(const Database &db, Bar &bar, const char *table, const char *column, const char *value)
{
    db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4")
                .arg(QLatin1String(table), QLatin1String(column), QLatin1String(value), isEmpty(column)));
    bar.step();
}

// A supplier still referred to by a purchase, a ledger row, a payment or an
// item must stay, or those rows would point nowhere.
const char *const kSupplierInUse =
    "(EXISTS (SELECT 1 FROM PurchM x WHERE x.SID = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM PRetM x WHERE x.SID = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM PartyDet x WHERE x.AccNo = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM StCard x WHERE x.Party = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM StockReturn x WHERE x.Party = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM PartyNet x WHERE x.Accno = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM CashPaid x WHERE x.AccNo = Topay.AccNo)"
    " OR EXISTS (SELECT 1 FROM Stock x WHERE x.Supp = Topay.AccNo))";

void checkSuppliers(const Database &db, Bar &bar)
{
    const QString inUse = QLatin1String(kSupplierInUse);
    const QString blankName = QStringLiteral("COALESCE(TRIM(Name), '') = ''");
    // A supplier without a name that is still in use gets the name the
    // ledger recount gives a supplier row it has to make.
    db.exec(QStringLiteral("UPDATE Topay SET Name = 'Account ' || AccNo WHERE %1 AND %2").arg(blankName, inUse));
    db.exec(QStringLiteral("DELETE FROM Topay WHERE %1 AND NOT %2").arg(blankName, inUse));
    bar.step();
    // An empty balance of a supplier in use is recounted from its ledger.
    const Rows empty = db.rows(QStringLiteral("SELECT AccNo FROM Topay WHERE %1 AND %2").arg(isEmpty("AMT"), inUse));
    for (const Row &r : empty)
        Recompute::recalcSuppBal(db, r[0].toLongLong());
    db.exec(QStringLiteral("DELETE FROM Topay WHERE %1 AND NOT %2").arg(isEmpty("AMT"), inUse));
    bar.step();
}

void cleanItemNames(const Database &db, Bar &bar)
{
    const Rows items = db.rows(QStringLiteral("SELECT rowid, ItemName FROM Stock"));
    Statement setName(db, QStringLiteral("UPDATE Stock SET ItemName = ? WHERE rowid = ?"));
    for (const Row &r : items) {
        const QString clean = DataCheck::cleanItemName(r[1].toString());
        if (r[1].isNull() || r[1].toString() != clean)
            setName.run({clean, r[0]});
        bar.step();
    }
    bar.step(20);
}

// The accounts of a ledger holding a row with an empty amount or balance,
// of those that still have their customer or supplier (owners). Filling
// those cells changes what the walk reads (an empty invoice total counts as
// one), and a 0 in a balance is no walk: these accounts are walked once
// every cell is filled. Rows of an account that is gone keep the 0 filled
// in. The check deletes no customer, nor a supplier with ledger rows (one
// in use), so an account taken here still has its owner at the walk.
QList<qint64> accountsWithEmptyCells(const Database &db, const char *ledger, const char *owners)
{
    QList<qint64> accounts;
    const Rows rows = db.rows(QStringLiteral("SELECT DISTINCT AccNo FROM %1 WHERE AccNo IN (SELECT AccNo FROM %2) "
                                             "AND (%3 OR %4 OR %5 OR %6)")
                                  .arg(QLatin1String(ledger), QLatin1String(owners), isEmpty("Bal"), isEmpty("CurrAmt"),
                                       isEmpty("Debit"), isEmpty("Credit")));
    for (const Row &r : rows)
        accounts << r[0].toLongLong();
    return accounts;
}

// Those accounts and the customers whose stored balance is empty, though
// their ledger rows may be whole: the walk fills the balance too.
QList<qint64> customersToWalk(const Database &db)
{
    QList<qint64> accounts = accountsWithEmptyCells(db, "AccDet", "Customer");
    QSet<qint64> seen(accounts.cbegin(), accounts.cend());
    for (const Row &r : db.rows(QStringLiteral("SELECT AccNo FROM Customer WHERE %1").arg(isEmpty("BALANCE")))) {
        const qint64 account = r[0].toLongLong();
        if (!seen.contains(account)) {
            seen.insert(account);
            accounts << account;
        }
    }
    return accounts;
}

void checkSteps(const Database &db, Bar &bar)
{
    const QString tag = Workstation::tag();
    const QList<qint64> customers = customersToWalk(db);
    const QList<qint64> suppliers = accountsWithEmptyCells(db, "PartyDet", "Topay");
    db.exec(QStringLiteral("DELETE FROM printinv2"));
    db.exec(QStringLiteral("DELETE FROM printinv3"));
    // This workstation's unsaved invoice (LastInv) stays: the check runs at
    // the day's first opening of an invoice window, before its lines can
    // be taken back after the program or the computer stopped.
    db.exec(QStringLiteral("DELETE FROM Lastinv2"));
    db.exec(QStringLiteral("DELETE FROM Lastinv3"));
    db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {tag});
    db.exec(QStringLiteral("DELETE FROM Chngstock2"));
    db.exec(QStringLiteral("DELETE FROM Chngstock3"));

    checkSuppliers(db, bar);
    fill(db, bar, "AccDet", "Bal", "0");

    const int items = db.scalar(QStringLiteral("SELECT count(*) FROM Stock WHERE NOT %1")
                                    .arg(isEmpty("Itemcode"))).toInt();
    bar.show(items + 300);

    fill(db, bar, "AccDet", "Entry", "1");
    fill(db, bar, "PartyDet", "Entry", "1");

    db.exec(QStringLiteral("UPDATE \"Return\" SET Itemcode = TRIM(Itemcode, ' ') WHERE Itemcode <> TRIM(Itemcode, ' ')"));
    bar.step();
    db.exec(QStringLiteral("UPDATE StockReturn SET Itemcode = TRIM(Itemcode, ' ') WHERE Itemcode <> TRIM(Itemcode, ' ')"));
    bar.step();

    fill(db, bar, "Stock", "Batch", "'0'");
    fill(db, bar, "Stock", "Pack", "1");
    fill(db, bar, "Stock", "BonP", "0");
    fill(db, bar, "Stock", "Stax", "0");
    fill(db, bar, "Stock", "Disc", "0");
    fill(db, bar, "Stock", "Retail", "Tradeprice");
    fill(db, bar, "Stock", "STP", "Tradeprice");
    fill(db, bar, "Stock", "CDisc", "15");
    fill(db, bar, "Stock", "Grop", "'A'");

    cleanItemNames(db, bar);

    fill(db, bar, "Invoice", "Stax", "0");
    fill(db, bar, "Invoice", "Disc", "0");

    // Order matters: Retail takes STP before an empty STP takes TP, so a
    // line with neither keeps an empty Retail.
    fill(db, bar, "StCard", "Stax", "0");
    fill(db, bar, "StCard", "Batch", "'0'");
    fill(db, bar, "StCard", "Disc", "0");
    fill(db, bar, "StCard", "Bonus", "0");
    fill(db, bar, "StCard", "Retail", "STP");
    fill(db, bar, "StCard", "STP", "TP");
    fill(db, bar, "StCard", "CDisc", "0");

    fill(db, bar, "PartyNet", "Amount", "0");
    fill(db, bar, "PartyNet", "Op", "0");

    fill(db, bar, "\"Return\"", "Qty", "0");
    fill(db, bar, "\"Return\"", "Bonus", "0");
    fill(db, bar, "\"Return\"", "Amount", "0");

    fill(db, bar, "AccDet", "CurrAmt", "0");
    fill(db, bar, "AccDet", "Debit", "0");
    fill(db, bar, "AccDet", "Credit", "0");
    fill(db, bar, "AccDet", "Bal", "0");

    fill(db, bar, "PartyDet", "CurrAmt", "0");
    fill(db, bar, "PartyDet", "Credit", "0");
    fill(db, bar, "PartyDet", "Debit", "0");
    fill(db, bar, "PartyDet", "Bal", "0");
    for (qint64 acc : customers)
        Recompute::recalcCustBal(db, acc);
    for (qint64 acc : suppliers)
        Recompute::recalcSuppBal(db, acc);

    // The month summary reads the walked balances.
    Recompute::updYearRep(db);
    bar.step(20);
}

QString trimSpaces(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

} // namespace

QString DataCheck::cleanItemName(const QString &name)
{
    const QString trimmed = trimSpaces(name);
    QString n;
    if (trimmed.isEmpty())
        n = QStringLiteral("Unknown");
    else if (trimmed.size() > 50)
        n = name.left(49);
    else
        n = trimmed;
    static const char *const pairs[][2] = {{"'", " "}, {"*", "x"}, {"/", " "}, {";", " "}, {",", " "},
                                           {"]", " "}, {"[", " "}, {")", " "}, {"(", " "}};
    for (const auto &p : pairs)
        n = ReplaceStr(n, QLatin1String(p[0]), QLatin1String(p[1]));
    return n;
}

DataCheck::Result DataCheck::check(const Database &db, const Progress &progress)
{
    Result result;
    if (Session::oldData()) {
        result.skipped = true;
        return result;
    }
    // The file's pages first: a damaged file takes no repair, and a whole
    // one takes saves again.
    QString unread;
    switch (db.checkIntact(&unread)) {
    case Database::Intact::Whole:
        result.whole = true;
        break;
    case Database::Intact::Damaged:
        result.whole = false;
        result.ok = false;
        result.error = QString::number(SQLITE_CORRUPT) + QStringLiteral(" : ") + db.damagedText();
        return result;
    case Database::Intact::Unread:
        // Nothing is known of the pages: the file keeps the mark it had.
        result.ok = false;
        result.error = QString::number(SQLITE_IOERR) + QStringLiteral(" : ") + db.ioErrorText(unread);
        return result;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        Bar bar(progress);
        int code = 0;
        QString description;
        try {
            WriteTransaction tx(db);
            try {
                checkSteps(db, bar);
                tx.commit();
                bar.hide();
                return result;
            } catch (const DbError &e) {
                // Read the number before the rollback replaces it.
                code = db.sqlite() ? sqlite3_errcode(db.sqlite()) : 0;
                description = e.message();
            }
        } catch (const DbError &e) {
            code = db.sqlite() ? sqlite3_errcode(db.sqlite()) : 0;
            description = e.message();
        }
        const int primary = code & 0xff;
        if ((primary == SQLITE_BUSY || primary == SQLITE_LOCKED) && attempt == 0) {
            setMaxLocks();
            continue;
        }
        // A read or write of the disk that failed once is tried again: a
        // passing fault of the disk or the share must not cost the day's
        // check.
        if (primary == SQLITE_IOERR && attempt == 0)
            continue;
        result.ok = false;
        result.error = primary == SQLITE_IOERR
                           ? QString::number(primary) + QStringLiteral(" : ") + db.ioErrorText(description)
                           : QString::number(code) + QStringLiteral(" : ") + description;
        return result;
    }
    return result;
}

void DataCheck::tell(const Result &result)
{
    if (!result.ok)
        dialogs().message(result.error, QStringLiteral("Data Check Error"), Dialogs::Icon::Critical);
}

DataCheck::Result DataCheck::run(const Database &db, const Progress &progress)
{
    const Result result = check(db, progress);
    tell(result);
    return result;
}

int DataCheck::removeDoubledExpenses(const Database &db)
{
    WriteTransaction tx(db);
    const Rows rows = db.rows(QStringLiteral("SELECT rowid, Sno, Amount FROM Expenses ORDER BY Sno, Dat, rowid"));
    Statement remove(db, QStringLiteral("DELETE FROM Expenses WHERE rowid = ?"));
    // Remembered as whole units; a value that cannot be read remembers
    // nothing, so the next row is not taken for its double.
    auto whole = [](const QVariant &v) -> std::optional<double> {
        if (v.isNull())
            return std::nullopt;
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? std::optional<double>(Numbers::roundHalfEven(d)) : std::nullopt;
    };
    std::optional<double> prevSno = 0.0;
    std::optional<double> prevAmount = -99.0;
    int deleted = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row *r = &rows[i];
        const bool same = !(*r)[1].isNull() && !(*r)[2].isNull() && prevSno && prevAmount
                          && (*r)[1].toDouble() == *prevSno && (*r)[2].toDouble() == *prevAmount;
        if (same) {
            remove.run({(*r)[0]});
            ++deleted;
            if (++i >= rows.size())
                break;
            r = &rows[i];
        }
        prevSno = whole((*r)[1]);
        prevAmount = whole((*r)[2]);
    }
    tx.commit();
    return deleted;
}

QStringList DataCheck::checkForErrors(const Database &db, const Progress &progress)
{
    QStringList failed;
    if (!run(db, progress).ok)
        failed << QStringLiteral("database check");
    setMaxLocks();
    try {
        removeDoubledExpenses(db);
    } catch (const DbError &) {
        failed << QStringLiteral("removal of doubled expenses");
    }
    return failed;
}

void DataCheck::reportCheckResult(const QStringList &failedSteps)
{
    if (failedSteps.isEmpty()) {
        dialogs().message(QStringLiteral("Data checking complete."), QStringLiteral("Data Check"),
                          Dialogs::Icon::Information);
        return;
    }
    dialogs().message(QStringLiteral("Data checking is not complete. These steps failed: %1.")
                          .arg(failedSteps.join(QStringLiteral(", "))),
                      QStringLiteral("Data Check"), Dialogs::Icon::Critical);
}

} // namespace cnorda
