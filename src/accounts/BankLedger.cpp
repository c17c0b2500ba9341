/*
 * Keeps bank deposits and withdrawals in BStat, where a row also stores the bank's balance after
 * it. balance() and summary() read the balance of the row with the highest Nbr instead of adding
 * up amounts, so the stored balances have to be right after a write: save() works out the one of a
 * new row, while edits and deletions run the Recompute walks in the same transaction. Edits and
 * deletions also carry over to a matching CashinHand row, found by side, former amount and text.
 * statement() builds the report that showStatement() displays.
 */
#include "BankLedger.h"
#include "CashLayouts.h"

#include "core/DbError.h"
#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/Session.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda {

namespace {
QString bankIso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// The first ten characters are the ISO date, so a stored time after them is dropped. The month
// names are English whatever the system language, because the screen parses this text back with
// the English locale.
QString bankDay(const QVariant &stored, const QString &pattern)
{
    return QLocale(QLocale::English).toString(QDate::fromString(stored.toString().left(10), Qt::ISODate), pattern);
}

// A balance as the screen shows it: whole numbers without decimals.
QString bankFigure(double v)
{
    return QString::number(v, 'g', 15);
}

// Nbr decides which row is last, not Dat: an entry with an earlier date but a higher number still
// carries the current balance.
const char kLastBal[] = "SELECT Bal FROM BStat WHERE BSNo = ? ORDER BY Nbr DESC LIMIT 1";
} // namespace

BankLedger::BankLedger(const Database &db)
    : m_db(db)
{
}

// Summary also yields "Deposite", as only Withdrawals is tested; load() and save() therefore check
// for Summary themselves. The texts are compared with the stored w_D, so a new spelling here would
// no longer find the existing rows.
QString BankLedger::kindText(Tab tab)
{
    return tab == Tab::Withdrawals ? QStringLiteral("Withdrawal") : QStringLiteral("Deposite");
}

QString BankLedger::notValidText()
{
    return QStringLiteral("Either Record is associated to another Bank or it is invalid");
}

QStringList BankLedger::bankItems() const
{
    QStringList items;
    for (const Row &r : m_db.rows(QStringLiteral("SELECT Sno, Name FROM Bank ORDER BY Sno")))
        items << r.value(0).toString() + QStringLiteral("  ") + r.value(1).toString();
    return items;
}

qint64 BankLedger::bankOfItem(const QString &item)
{
    // The whole number before the separator: banks 1 and 10 share their
    // first character.
    return Routines::codeOfItem(item);
}

qint64 BankLedger::nextEntryNo() const
{
    return Routines::nextNo(m_db, QStringLiteral("BStat"), QStringLiteral("Nbr"));
}

double BankLedger::balance(qint64 bank) const
{
    return Numbers::toDouble(m_db.scalar(QString::fromLatin1(kLastBal), {bank}));
}

ReportTable BankLedger::entries(qint64 bank, Tab tab) const
{
    // The third column is named after the tab, so the screen fetches the amount by its position
    // and the other fields by name. The kind's text goes in as a bound value, the heading through
    // arg().
    ReportTable t = ReportBinding::query(
        m_db,
        QStringLiteral("SELECT Nbr AS No, Dat AS Dated, Amount AS %1, Detail, Bal AS Balance FROM BStat "
                       "WHERE BSNo = ? AND w_D = ? ORDER BY Nbr")
            .arg(tab == Tab::Withdrawals ? QStringLiteral("WithDrawal") : QStringLiteral("Deposit")),
        {bank, kindText(tab)});
    for (QVariantList &r : t.rows)
        r[1] = bankDay(r.at(1), QStringLiteral("dd - MMM - yyyy"));
    return t;
}

BankLedger::Summary BankLedger::summary() const
{
    Summary s;
    const QChar tab = QLatin1Char('\t');
    s.lines << QStringLiteral("ACC NO") + tab + tab + QStringLiteral("BALANCE") + tab + QStringLiteral("    BANK NAME");
    s.lines << QString(54, QLatin1Char('='));
    double total = 0;
    // The balance comes from a subquery instead of a join, so a bank without entries yields NULL
    // there and still gets its line.
    const Rows banks = m_db.rows(QStringLiteral(
        "SELECT k.AccNo, k.Name, (SELECT b.Bal FROM BStat b WHERE b.BSNo = k.Sno ORDER BY b.Nbr DESC LIMIT 1) "
        "FROM Bank k ORDER BY k.Sno"));
    for (const Row &r : banks) {
        const double bal = Numbers::toDouble(r.value(2));
        total += bal;
        s.lines << r.value(0).toString() + tab + tab + bankFigure(bal) + tab + QStringLiteral("    ")
                       + r.value(1).toString().toUpper();
        s.lines << QString(101, QLatin1Char('-'));
    }
    s.total = QStringLiteral("TOTAL BALANCE :   ") + bankFigure(total);
    return s;
}

std::optional<BankLedger::Entry> BankLedger::load(qint64 nbr, qint64 bank, Tab tab) const
{
    // Number, bank and kind must all match. A number that exists under another bank gives no row
    // here and ends in the notice below.
    const Rows r = m_db.rows(QStringLiteral("SELECT Nbr, Detail, Amount FROM BStat WHERE Nbr = ? AND BSNo = ? AND w_D = ?"),
                             {nbr, bank, kindText(tab)});
    // Summary needs its own test, since kindText() would let it pass as a deposit.
    if (tab == Tab::Summary || r.size() != 1) {
        dialogs().message(notValidText(), QStringLiteral("Not Valid"), Dialogs::Icon::Critical);
        return std::nullopt;
    }
    return Entry{r.first().value(0).toLongLong(), r.first().value(1).toString(), Numbers::toDouble(r.first().value(2))};
}

bool BankLedger::amountAccepted(Tab tab, const QString &amount, qint64 bank) const
{
    // Only an amount above the balance is stopped: with 500 in the bank, 500 passes and 501 does
    // not. A deposit passes without a read of the balance.
    if (tab == Tab::Withdrawals && Numbers::toDouble(amount) > balance(bank)) {
        dialogs().message(QStringLiteral("Bank Balance is less tha supposed with drawal"), QStringLiteral("Less Balance"),
                          Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

// Money drawn from the bank comes into the cash book, so a withdrawal stands under Inc and a
// deposit under Out. The result is put into the SQL as a column name and must stay one of these
// fixed words.
QString BankLedger::cashSide(Tab tab)
{
    return tab == Tab::Withdrawals ? QStringLiteral("Inc") : QStringLiteral("Out");
}

// save() and remove() look up the cash book row by this exact text, so a changed wording would
// leave the rows already stored unfound.
QString BankLedger::cashDetail(Tab tab, const QString &header)
{
    return (tab == Tab::Withdrawals ? QStringLiteral("Cash withdrawal from ") : QStringLiteral("Cash deposited in "))
         + header;
}

// Runs the checks in order and stops at the first that fails, naming the box to return to; up to
// there nothing is written. A DbError inside the try leaves before the commit is complete and
// gives Failed.
BankLedger::SaveOutcome BankLedger::save(const Input &in)
{
    SaveOutcome o;
    const auto refuse = [&o](const QString &text, const QString &title, Focus focus) {
        dialogs().message(text, title, Dialogs::Icon::Critical);
        o.result = Result::Refused;
        o.focus = focus;
        return o;
    };
    const QString nullValue = QStringLiteral("Null Value");
    if (Session::oldData())
        return refuse(QStringLiteral("Not valid for closed data"), QStringLiteral("Sorry"), Focus::None);
    if (in.number.trimmed().isEmpty())
        return refuse(QStringLiteral("Fill the box please"), nullValue, Focus::Number);
    if (in.details.trimmed().isEmpty())
        return refuse(QStringLiteral("Fill the box please"), nullValue, Focus::Details);
    // A reason comes back only when the amount is outside the limit, and it is shown ahead of the
    // test for an empty or zero amount.
    if (const std::optional<QString> why = NumberLimit::amount(in.amount))
        return refuse(*why, QStringLiteral("Amount"), Focus::Amount);
    const double amount = Numbers::toDouble(in.amount);
    if (in.amount.trimmed().isEmpty() || amount == 0)
        return refuse(QStringLiteral("Enter the amount, please"), nullValue, Focus::Amount);
    if (in.bank == 0)
        return refuse(QStringLiteral("Bank does not exist. Enter the Bank Name, please"), QStringLiteral("Bank ?"),
                      Focus::Details);
    // Summary has no entry to write; the result stays Nothing, on which the screen leaves its
    // boxes as they are.
    if (in.tab == Tab::Summary)
        return o;

    const QString kind = kindText(in.tab);
    try {
        WriteTransaction tx(m_db);
        const qint64 typed = in.number.trimmed().toLongLong();
        // A forecast is not looked up, because the number may have been taken since it was shown
        // and the entry is new all the same. A chosen number that is not found also leads to a new
        // entry, which gets the next number and not the typed one.
        const Rows found = in.forecast ? Rows()
                                       : m_db.rows(QStringLiteral("SELECT BSNo, w_D FROM BStat WHERE Nbr = ?"), {typed});
        if (found.isEmpty()) {
            // A new entry: its number is taken here, under the write lock.
            o.nbr = Routines::nextNo(m_db, QStringLiteral("BStat"), QStringLiteral("Nbr"));
            // The new row's balance is the one the walk gives it: the
            // bank's rows as stored, cents and all.
            const double last = Recompute::bankBalance(m_db, in.bank);
            // After a last balance of 500, a withdrawal of 200 stores 300 and a deposit of 200
            // stores 700.
            const double bal = in.tab == Tab::Withdrawals ? last - amount : last + amount;
            m_db.exec(QStringLiteral("INSERT INTO BStat (Nbr, BSNo, Dat, w_D, Detail, Amount, Bal) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {o.nbr, in.bank, bankIso(in.date), kind, in.details, amount, bal});
        } else {
            const Row &r = found.first();
            // The number alone does not prove that the entry is of this bank and kind. The throw
            // takes a mismatch to the catch below, before any update.
            if (r.value(0).toLongLong() != in.bank || r.value(1).toString().compare(kind, Qt::CaseInsensitive) != 0)
                throw DbError(notValidText());
            o.nbr = typed;
            // Bal is left to recalcBankBal() below, since a new amount shifts the balances of the
            // bank's later rows too.
            m_db.exec(QStringLiteral("UPDATE BStat SET Detail = ?, Amount = ? WHERE Nbr = ?"),
                      {in.details, amount, typed});
            const QString side = cashSide(in.tab);
            // The cash book row still holds the former amount, so it is sought by previousAmount
            // and then given the new one. Of several equal rows MIN(SNO) picks the first; with
            // none the subquery is NULL and no row changes.
            m_db.exec(QStringLiteral("UPDATE CashinHand SET %1 = ? WHERE SNO = (SELECT MIN(SNO) FROM CashinHand "
                                     "WHERE LOC = 7 AND %1 = ? AND Detail = ?)")
                          .arg(side),
                      {amount, in.previousAmount, cashDetail(in.tab, in.header)});
            // Both walks need the updated amounts, and they run before commit() so that amounts
            // and running balances become visible together.
            Recompute::recalcCash(m_db);
            Recompute::recalcBankBal(m_db);
        }
        tx.commit();
    } catch (const DbError &e) {
        // o.nbr may already hold a number at this point; only the result tells whether the entry
        // was stored.
        dialogs().message(e.message(), QStringLiteral("Not Valid"), Dialogs::Icon::Critical);
        o.result = Result::Failed;
        o.focus = Focus::Details;
        return o;
    }
    o.result = Result::Saved;
    o.focus = Focus::Details;
    return o;
}

bool BankLedger::remove(Tab tab, const QString &number, qint64 bank, const QString &header, double previousAmount)
{
    // The question comes before the transaction, so no transaction is open while the user decides.
    // There is no catch in this method: a DbError goes on to the caller, unlike in save().
    if (!dialogs().question(QStringLiteral("Are you sure to delete the Bank Entry?"), QStringLiteral("Bank Statement"),
                            false))
        return false;
    WriteTransaction tx(m_db);
    int deleted = 0;
    if (tab != Tab::Summary) {
        deleted = m_db.execCount(QStringLiteral("DELETE FROM BStat WHERE BSNo = ? AND Nbr = ?"),
                                 {bank, number.trimmed().toLongLong()});
    }
    // The cash row goes with its entry only: a second Delete of an entry
    // already gone takes nothing else.
    if (deleted > 0) {
        m_db.exec(QStringLiteral("DELETE FROM CashinHand WHERE SNO = (SELECT MIN(SNO) FROM CashinHand "
                                 "WHERE LOC = 7 AND %1 = ? AND Detail = ?)")
                      .arg(cashSide(tab)),
                  {previousAmount, cashDetail(tab, header)});
    }
    Recompute::recalcCash(m_db);
    Recompute::recalcBankBal(m_db);
    tx.commit();
    return deleted > 0;
}

CoreReports::Prepared BankLedger::statement(qint64 bank, const QString &header, const QDate &from,
                                            const QDate &to) const
{
    ReportLayout l = CashLayouts::bStatement();
    const QString accNo = m_db.scalar(QStringLiteral("SELECT AccNo FROM Bank WHERE Sno = ?"), {bank}).toString();
    l.setCaption(QStringLiteral("Label11"),
                 QStringLiteral("Bank Name : ") + header + QStringLiteral("    ( ") + accNo + QStringLiteral(" )"));
    l.setCaption(QStringLiteral("Label15"), QStringLiteral("From : ") + from.toString(QStringLiteral("dd-MM-yyyy"))
                                                + QStringLiteral("    To : ") + to.toString(QStringLiteral("dd-MM-yyyy")));
    ReportBinding::setRptHead(l, m_db);
    // The upper bound is the day after "to" and is itself excluded: for a range ending on the
    // 31st, Dat must be below the 1st, so entries of the 31st stored with a time still count.
    ReportTable t = ReportBinding::query(
        m_db,
        QStringLiteral("SELECT Nbr AS SNO, Dat AS \"Date:\", w_D AS Status, Detail, Amount, Bal AS Balance FROM BStat "
                       "WHERE BSNo = ? AND Dat >= ? AND Dat < ? ORDER BY Nbr"),
        {bank, bankIso(from), bankIso(to.addDays(1))});
    for (QVariantList &r : t.rows)
        r[1] = bankDay(r.at(1), QStringLiteral("dd - MMMM - yyyy"));
    // The columns are bound by position, so the order of the SELECT list above matters to the
    // layout.
    l.bindDetailByPosition(t.columns);
    return CoreReports::Prepared{std::move(l), ReportData::flat(t)};
}

bool BankLedger::showStatement(qint64 bank, const QString &header, const QDate &from, const QDate &to) const
{
    // Building and showing both happen inside the call, so a failed read is handled in the same
    // place as a failed display.
    return CoreReports::reportFailures([&] {
        const CoreReports::Prepared p = statement(bank, header, from, to);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
