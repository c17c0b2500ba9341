#include "PeriodClosing.h"

#include "BusyCursor.h"
#include "ToolGuard.h"
#include "OpeningRows.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace cnorda {

namespace {

QDate dateOf(const QVariant &v)
{
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

qint64 count(const Database &db, const char *table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toLongLong();
}

// Net sale and profit of every invoice still in the database: sale invoices
// add, return invoices subtract.
QPair<double, double> periodSale(const Database &db)
{
    const Rows r = db.rows(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Net, 0)), 0), "
        "       COALESCE(SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Profit, 0)), 0) "
        "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo WHERE p.InvNo <> 0"));
    return {Numbers::toDouble(r.value(0).value(0)), Numbers::toDouble(r.value(0).value(1))};
}

QDate firstSaleInvoiceDate(const Database &db)
{
    return dateOf(db.scalar(QStringLiteral("SELECT Dat FROM InvPar WHERE InvNo > 0 ORDER BY InvNo LIMIT 1")));
}

const char *const kOneMoreTitle = "Closing";

// What closings killed midway left in the closing folders: their parts, and
// a day's folder that held nothing else. Only a closing writes there, and
// only under the write lock the caller holds, so every part is stale.
void removeKilledClosings(const QString &root)
{
    const QFileInfoList days = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &day : days) {
        const QString folder = day.absoluteFilePath();
        if (!DatabaseCopy::removeStaleParts(folder, QStringLiteral("CNordaData.db"), DatabaseCopy::StaleParts::All)
                 .isEmpty())
            QDir().rmdir(folder); // only when empty
    }
}

} // namespace

QString PeriodClosing::closingRoot(const QString &liveFile)
{
    return QFileInfo(liveFile).absolutePath() + QStringLiteral("/Closing");
}

QString PeriodClosing::copyAddress(const QDate &day)
{
    return QStringLiteral("Closing/") + QLocale::c().toString(day, QStringLiteral("dd-MMM-yyyy"))
         + QStringLiteral("/CNordaData.db");
}

QString PeriodClosing::periodEntry(qint64 sno, const QDate &end)
{
    return QString::number(sno) + QStringLiteral(".      ")
         + QLocale::c().toString(end, QStringLiteral("dd - MMM - yyyy"));
}

int PeriodClosing::daysSinceLastClosing(const Database &db, const QDate &today)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Sno, DatEnd FROM Closing ORDER BY Sno"));
    QDate from;
    if (rows.size() < 2)
        from = firstSaleInvoiceDate(db);
    else
        from = dateOf(rows.at(rows.size() - 2).value(1));
    return from.isValid() ? int(from.daysTo(today)) : 0;
}

PeriodClosing::Figures PeriodClosing::figures(const Database &db)
{
    Figures f;
    f.canZero = Routines::nextNo(db, QStringLiteral("InvPar"), QStringLiteral("InvNo")) < 2;
    const auto sale = periodSale(db);
    f.sale = sale.first;
    f.profit = sale.second;
    const Rows rows = db.rows(QStringLiteral("SELECT Sno, DatEnd FROM Closing ORDER BY Sno"));
    if (rows.size() >= 2)
        for (int i = 0; i + 1 < rows.size(); ++i)
            f.periods.append(periodEntry(rows.at(i).value(0).toLongLong(), dateOf(rows.at(i).value(1))));
    f.days = daysSinceLastClosing(db, Clock::today());
    f.items = count(db, "Stock");
    f.customers = count(db, "Customer");
    f.liabilities = Routines::sumOfFmt(db, QStringLiteral("SELECT AMT FROM Topay WHERE AMT > 0"));
    f.saleInvoices = db.scalar(QStringLiteral("SELECT COUNT(*) FROM InvPar WHERE InvNo > 0")).toLongLong();
    return f;
}

bool PeriodClosing::login(const Database &db, const QString &typed)
{
    m_loggedIn = false;
    if (ToolGuard::refuseOldData())
        return false;
    const bool right = ToolGuard::accepts(typed);
    if (!right)
        dialogs().message(ToolGuard::isSet() ? QStringLiteral("PassWord Invalid. Can not Log in")
                                              : ToolGuard::notSetText(),
                          QStringLiteral("Sorry !"), Dialogs::Icon::Critical);
    if (daysSinceLastClosing(db, Clock::today()) < 10) {
        dialogs().message(QStringLiteral("Closing is not allowed before 10 days"), QStringLiteral("Days less than 10"),
                          Dialogs::Icon::Critical);
        return false;
    }
    m_loggedIn = right;
    return m_loggedIn;
}

PeriodClosing::Outcome PeriodClosing::close(const Database &db, bool zeroStock,
                                            const DatabaseCopy::Options &copy) const
{
    Outcome out;
    if (!m_loggedIn)
        return out;
    if (ToolGuard::refuseOldData()) {
        out.kind = Outcome::Refused;
        return out;
    }
    if (!dialogs().question(QStringLiteral("Do you want to close the Data?"), QStringLiteral("Are you sure?"), false))
        return out;

    BusyCursor busy;
    const QDate today = Clock::today();
    const QString address = copyAddress(today);
    const QString target = QFileInfo(db.fileName()).absolutePath() + QLatin1Char('/') + address;
    const auto refuse = [&out, &busy](const QString &text, const QString &title) {
        busy.restore();
        out.kind = Outcome::Refused;
        dialogs().message(text, title, Dialogs::Icon::Critical);
        return out;
    };
    // The stored quantities are made the rows' before the copy, so the
    // closed period's copy holds them too; a closing started before the
    // start's own recount has run must not keep a wrong figure for good.
    // The same recount the start runs: it writes only what differs, and
    // under the closing's lock below it runs once more.
    Recompute::updAllStock(db);
    bool copied = false;
    try {
        // The lock first: from here no other workstation saves until the
        // closing is done or undone, so the copy holds the very state the
        // deletions start from, and a second closing waits and then finds
        // the rule broken.
        WriteTransaction tx(db);
        if (daysSinceLastClosing(db, today) < 10) {
            tx.rollback();
            return refuse(QStringLiteral("Closing is not allowed before 10 days"), QStringLiteral("Days less than 10"));
        }
        if (count(db, "Closing") == 0 && !firstSaleInvoiceDate(db).isValid()) {
            tx.rollback();
            return refuse(QStringLiteral("You do not have enough data to close"), QStringLiteral("No Enough Data"));
        }
        if (db.scalar(QStringLiteral("SELECT 1 FROM Closing WHERE Address = ?"), {address}).isValid()) {
            tx.rollback();
            return refuse(QStringLiteral("A closing of today is kept already. Can not close again today."),
                          QString::fromLatin1(kOneMoreTitle));
        }
        removeKilledClosings(closingRoot(db.fileName()));
        out.copyFile = target;
        copied = DatabaseCopy::copyBeforeChange(
            db, tx, target, {QStringLiteral("closed"), QString::fromLatin1(kOneMoreTitle), [&busy] { busy.restore(); }},
            &out.error, copy);
        if (!copied) {
            out.kind = Outcome::CopyFailed;
            return out;
        }
        // Every workstation that opens the copy reads it with the rights of
        // the live file, not only the one that made it.
        QFile::setPermissions(target, QFile::permissions(db.fileName()));
        runSteps(db, zeroStock, address);
        tx.commit();
    } catch (const DbError &e) {
        if (copied) {
            QFile::remove(target);
            QDir().rmdir(QFileInfo(target).absolutePath());
        }
        busy.restore();
        out.kind = Outcome::Failed;
        out.error = e.message();
        dialogs().message(QStringLiteral("The period could not be closed; nothing was changed.\n%1").arg(e.message()),
                          QString::fromLatin1(kOneMoreTitle), Dialogs::Icon::Critical);
        return out;
    }
    busy.restore();
    out.kind = Outcome::Done;
    dialogs().message(QStringLiteral("Closing Completed Successfully"), QStringLiteral("Closing Complete"),
                      Dialogs::Icon::Information);
    return out;
}

void PeriodClosing::runSteps(const Database &db, bool zeroStock, const QString &address) const
{
    const QDate today = Clock::today();
    const QString todayText = today.toString(Qt::ISODate);

    // The stock the rows give, counted under this lock: the period's
    // figures (its assets) and the new period's opening read it, and the
    // rows behind it go below.
    QString recountError;
    if (!Recompute::updAllStock(db, &recountError))
        throw DbError(QStringLiteral("The stock could not be recounted: %1").arg(recountError));

    // The open period: the last row; the first closing makes it.
    qint64 open = db.scalar(QStringLiteral("SELECT MAX(Sno) FROM Closing")).toLongLong();
    if (open == 0) {
        open = 1;
        db.exec(QStringLiteral("INSERT INTO Closing (Sno, DatStart) VALUES (1, ?)"),
                {firstSaleInvoiceDate(db).toString(Qt::ISODate)});
    }
    const QDate start = dateOf(db.scalar(QStringLiteral("SELECT DatStart FROM Closing WHERE Sno = ?"), {open}));

    // The figures at this moment, under the lock: no invoice saved since the
    // screen opened is left out.
    const auto sale = periodSale(db);
    const Recompute::MonthFigures month = Recompute::monthFigures(db, today.year(), today.month());
    const QVariant expenses = db.scalar(QStringLiteral("SELECT SUM(Amount) FROM Expenses"));
    db.exec(QStringLiteral("UPDATE Closing SET DatEnd = ?, Address = ?, Days = ?, Sale = ?, Profit = ?, "
                           "Stock = (SELECT COUNT(*) FROM Stock), Customer = (SELECT COUNT(*) FROM Customer), "
                           "Company = (SELECT COUNT(*) FROM Company), Exp = ?, "
                           "Liab = (SELECT COALESCE(SUM(AMT), 0) FROM Topay WHERE AMT > 0), "
                           "Invoices = (SELECT COUNT(*) FROM InvPar), Assets = ? WHERE Sno = ?"),
            {todayText, address, start.isValid() ? start.daysTo(today) : 0, Numbers::roundHalfAway(sale.first),
             Numbers::roundHalfAway(sale.second), expenses, month.assets, open});
    db.exec(QStringLiteral("INSERT INTO Closing (Sno, DatStart) VALUES (?, ?)"), {open + 1, todayText});

    // The month summary keeps the month's sale and profit so far in its
    // closed columns; the invoices behind them go below.
    const QVariant monthExpenses = month.expenses != 0.0 ? QVariant(month.expenses) : QVariant();
    if (db.scalar(QStringLiteral("SELECT 1 FROM YearRep WHERE Mont = ? AND Yr = ?"), {today.month(), today.year()})
            .isValid()) {
        db.exec(QStringLiteral("UPDATE YearRep SET Csale = COALESCE(Csale, 0) + ?, Cprofit = COALESCE(Cprofit, 0) + ?, "
                               "Sale = 0, Profit = 0, Exp = ? WHERE Mont = ? AND Yr = ?"),
                {month.sale, month.profit, monthExpenses, today.month(), today.year()});
    } else {
        db.exec(QStringLiteral("INSERT INTO YearRep (Yr, Mont, Sale, Profit, Csale, Cprofit, Assets, Exp, Liab) "
                               "VALUES (?, ?, 0, 0, ?, ?, ?, ?, 0)"),
                {today.year(), today.month(), month.sale, month.profit, month.assets, monthExpenses});
    }

    OpeningRows::customers(db, today);
    OpeningRows::suppliers(db, today);

    for (const char *table : {"NWLog", "InvPar", "Invoice", "CashPaid", "Expenses", "ExpHead", "PartyNet",
                              "StockReturn", "\"Return\"", "StCard", "RemPrint"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    db.exec(QStringLiteral("UPDATE Stock SET OpStock = Stock, OpBonus = Bonus"));
    db.exec(QStringLiteral("DELETE FROM PurchM"));
    db.exec(QStringLiteral("DELETE FROM PRetM"));
    if (zeroStock) {
        db.exec(QStringLiteral("DELETE FROM Expiry"));
        db.exec(QStringLiteral("DELETE FROM Batch"));
    }
    db.exec(QStringLiteral("UPDATE Stock SET Track = 0"));

    // The cash book starts again from one row holding what it came to.
    const double cash = Numbers::toDouble(
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(Inc), 0) - COALESCE(SUM(Out), 0) FROM CashinHand")));
    db.exec(QStringLiteral("DELETE FROM CashinHand"));
    Recompute::postCash(db, 0, 0, QStringLiteral("Correction of Op Bal"), cash, 0, today, 0, 0);

    if (zeroStock)
        db.exec(QStringLiteral("UPDATE Stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
}

bool PeriodClosing::setQuantityToZero(const Database &db)
{
    if (ToolGuard::refuseOldData())
        return false;
    const auto typed = dialogs().input(QStringLiteral("Enter Administrator PassWord  , Please"),
                                       QStringLiteral("PassWord"), QString(), true);
    if (!typed || typed->isEmpty())
        return false;
    if (!ToolGuard::accepts(*typed)) {
        dialogs().message(ToolGuard::isSet() ? QStringLiteral("Password Invalid. Can not make empty")
                                              : ToolGuard::notSetText(),
                          QStringLiteral("Invalid"), Dialogs::Icon::Critical);
        return false;
    }
    for (int n = 10; n >= 1; --n)
        if (!dialogs().question(QStringLiteral("NO : %1\nAre you sure to DELEDTE all the STOCK?").arg(n),
                                QStringLiteral("Delete Invoice Record"), false))
            return false;
    try {
        WriteTransaction tx(db);
        // Another workstation may have sold since the screen opened: the
        // quantities of items already sold are not thrown away.
        if (db.scalar(QStringLiteral("SELECT 1 FROM InvPar WHERE InvNo > 0")).isValid()) {
            tx.rollback();
            dialogs().message(QStringLiteral("Sale invoices have been saved meanwhile; the quantities stay as they are."),
                              QStringLiteral("Invalid"), Dialogs::Icon::Critical);
            return false;
        }
        db.exec(QStringLiteral("UPDATE Stock SET Stock = 0, Bonus = 0, OpStock = 0, OpBonus = 0"));
        tx.commit();
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The quantities could not be set to zero; nothing was changed.\n%1")
                              .arg(e.message()),
                          QString::fromLatin1(kOneMoreTitle), Dialogs::Icon::Critical);
        return false;
    }
    dialogs().message(QStringLiteral("Completed ....."), QCoreApplication::applicationName(), Dialogs::Icon::None);
    return true;
}

} // namespace cnorda
