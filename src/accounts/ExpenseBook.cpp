/*
 * Checks, stores, lists and reports expenses. save and remove change the Expenses table; from and
 * list read it with a total taken by a second query under the same condition. report builds on
 * list, so it prints the rows the criteria grid would show. Dates pass to the database as ISO
 * text, and a head travels as list text that is split into code and name here.
 */
#include "ExpenseBook.h"
#include "CashLayouts.h"

#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

#include <QLocale>
#include <QRegularExpression>

namespace cnorda {

namespace {
const QString kExpenses = QStringLiteral("Expenses");

// Year, month and day in this order make text comparison agree with date order, which the WHERE
// conditions below rely on.
QString expenseIso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// A head's list text is its code, blanks and its name: the whole code,
// whatever its length, and the name after it.
const QRegularExpression &expenseHeadItem()
{
    // For "12      Rent" the first group is "12" and the second "Rent". The option lets the second
    // group run on over a line break within a name.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+)\\s*(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return item;
}

std::optional<qint64> expenseHeadCode(const QString &text)
{
    const QRegularExpressionMatch m = expenseHeadItem().match(text);
    bool ok = false;
    // ok stays false when the text has no leading number, and toLongLong clears it when the number
    // is too large for a qint64. Both cases give no code.
    const qint64 code = m.hasMatch() ? m.captured(1).toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(code) : std::nullopt;
}

QString expenseHeadName(const QString &text)
{
    return expenseHeadItem().match(text).captured(2).trimmed();
}
} // namespace

ExpenseBook::ExpenseBook(const Database &db)
    : m_db(db)
{
}

qint64 ExpenseBook::nextSno() const
{
    return Routines::nextNo(m_db, kExpenses, QStringLiteral("Sno"));
}

QStringList ExpenseBook::headItems() const
{
    return Routines::comboItems(m_db, QStringLiteral("SELECT EHead, HName FROM ExpHead ORDER BY EHead"), {}, true,
                                false);
}

QStringList ExpenseBook::criteriaHeadItems() const
{
    return Routines::comboItems(
        m_db, QStringLiteral("SELECT DISTINCT EHead, HName FROM ExpHead ORDER BY EHead"), {}, true, false);
}

ExpenseBook::Entries ExpenseBook::from(const QDate &day) const
{
    Entries e;
    const QVariantList binds{expenseIso(day)};
    e.rows = ReportBinding::query(m_db,
                                  QStringLiteral("SELECT Sno AS SNO, Dat AS Dated, EHead AS HD, HName AS Name, "
                                                 "Details, Amount FROM Expenses WHERE Dat >= ? ORDER BY Sno"),
                                  binds);
    // Replaces the stored text with a real date, which ExpensesScreen::editCurrent reads back into
    // its date box. Ten characters cut off a time: "2024-03-05 14:30" becomes 5 March 2024.
    for (QVariantList &r : e.rows.rows)
        r[1] = QDate::fromString(r.at(1).toString().left(10), Qt::ISODate);
    // The condition must stay the same as in the query above, or the total would no longer belong
    // to the rows.
    e.total = Routines::sumOfFmt(m_db, QStringLiteral("SELECT Amount FROM Expenses WHERE Dat >= ?"), binds);
    return e;
}

// Checks head, details and amount in this order and stops at the first refusal, before anything is
// written. The caller reads the field to return to from focus.
ExpenseBook::SaveResult ExpenseBook::save(const Input &in, std::optional<qint64> loaded)
{
    SaveResult r;
    const auto refuse = [&r](const QString &text, Focus focus) {
        dialogs().message(text, kExpenses, Dialogs::Icon::Critical);
        r.focus = focus;
        return r;
    };
    const std::optional<qint64> code = expenseHeadCode(in.head);
    // The order of the tests matters: code is dereferenced only once it is known to hold a value.
    // The lookup then refuses a head that was deleted after the list was filled.
    if (in.head.trimmed().isEmpty() || !code
        || !m_db.scalar(QStringLiteral("SELECT 1 FROM ExpHead WHERE EHead = ?"), {*code}).isValid())
        return refuse(QStringLiteral("Enter expense head Please"), Focus::HeadTab);
    if (in.details.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Details Please"), Focus::Details);
    if (in.amount.trimmed().isEmpty())
        return refuse(QStringLiteral("Enter Amount Please"), Focus::Amount);
    // NumberLimit::amount gives back the text of the refusal, or nothing when the amount is
    // accepted.
    if (const std::optional<QString> why = NumberLimit::amount(in.amount))
        return refuse(*why, Focus::Amount);

    // Both statements below take these five values in this order and Sno last, so a new column has
    // to be added to the list and to both statements.
    const QVariantList values{expenseIso(in.date), *code, expenseHeadName(in.head), in.details,
                              Numbers::toDouble(in.amount.trimmed())};
    // Opened after the checks, so no message box waits for the user while the write transaction is
    // open.
    WriteTransaction tx(m_db);
    // If expense 7 was loaded but has since been deleted, the lookup finds nothing and the entry
    // is inserted under a new number.
    if (loaded && m_db.scalar(QStringLiteral("SELECT 1 FROM Expenses WHERE Sno = ?"), {*loaded}).isValid()) {
        m_db.exec(QStringLiteral("UPDATE Expenses SET Dat = ?, EHead = ?, HName = ?, Details = ?, Amount = ? "
                                 "WHERE Sno = ?"),
                  values + QVariantList{*loaded});
        r.sno = *loaded;
    } else {
        r.sno = Routines::nextNo(m_db, kExpenses, QStringLiteral("Sno"));
        m_db.exec(QStringLiteral("INSERT INTO Expenses (Dat, EHead, HName, Details, Amount, Sno) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{r.sno});
    }
    tx.commit();
    // Set only after commit has returned, so an exception on the way never leaves a result marked
    // as saved.
    r.saved = true;
    return r;
}

bool ExpenseBook::remove(qint64 sno)
{
    // The number may be only the forecast of a new entry. Looking first avoids asking about a row
    // that does not exist.
    if (!m_db.scalar(QStringLiteral("SELECT 1 FROM Expenses WHERE Sno = ?"), {sno}).isValid())
        return false;
    if (!dialogs().question(QStringLiteral("Are you sure to delete this record?"), kExpenses, false))
        return false;
    m_db.exec(QStringLiteral("DELETE FROM Expenses WHERE Sno = ?"), {sno});
    return true;
}

// Appends the values to binds in the order of their question marks. Without criteria it returns an
// empty text, so the callers can append it to their SELECT either way.
QString ExpenseBook::criteriaCondition(const Criteria &c, QVariantList &binds) const
{
    QStringList parts;
    if (c.byDate) {
        // Dates are ISO text, with or without a time.
        parts << QStringLiteral("Dat >= ? AND Dat < ?");
        // The upper bound is the day after the last one. For 1 to 31 March the condition is from
        // "2024-03-01" to below "2024-04-01", so "2024-03-31 15:20" is still included.
        binds << expenseIso(c.from) << expenseIso(c.to.addDays(1));
    }
    if (c.byHead) {
        parts << QStringLiteral("EHead = ?");
        binds << Routines::codeOfItem(c.head);
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

ExpenseBook::Entries ExpenseBook::list(const Criteria &c) const
{
    QVariantList binds;
    const QString where = criteriaCondition(c, binds);
    Entries e;
    e.rows = ReportBinding::query(m_db,
                                  QStringLiteral("SELECT Sno AS SNO, Dat AS Dated, EHead AS HD, HName AS Name, "
                                                 "Details, Amount FROM Expenses")
                                      + where + QStringLiteral(" ORDER BY Sno"),
                                  binds);
    // The English locale keeps the month names the same on every machine, as in "05-Mar-2024".
    const QLocale en(QLocale::English);
    for (QVariantList &r : e.rows.rows)
        r[1] = en.toString(QDate::fromString(r.at(1).toString().left(10), Qt::ISODate), QStringLiteral("dd-MMM-yyyy"));
    e.total = Routines::sumOfFmt(m_db, QStringLiteral("SELECT Amount FROM Expenses") + where, binds);
    return e;
}

CoreReports::Prepared ExpenseBook::report(const Criteria &c) const
{
    const Entries e = list(c);
    ReportLayout l = CashLayouts::rptExp();
    l.setCaption(QStringLiteral("Label1"),
                 QStringLiteral("Date  : ")
                     + (c.byDate ? QStringLiteral("From : ") + c.from.toString(QStringLiteral("dd/MM/yyyy"))
                                       + QStringLiteral("   To : ") + c.to.toString(QStringLiteral("dd/MM/yyyy"))
                                 : QStringLiteral("All")));
    l.setCaption(QStringLiteral("Label2"), QStringLiteral("Exp. Head  : ") + (c.byHead ? c.head : QStringLiteral("All")));
    // The picture is set only when the layout has an item of this name.
    if (ReportItem *mono = l.item(QStringLiteral("mono")))
        mono->picture = Paths::monoFolder() + QStringLiteral("/Monogram.jpg");
    ReportBinding::setRptHead(l, m_db);
    // Columns meet text boxes by position, so the column order of the SELECT in list has to match
    // the layout.
    l.bindDetailByPosition(e.rows.columns);
    return CoreReports::Prepared{std::move(l), ReportData::flat(e.rows)};
}

bool ExpenseBook::showReport(const Criteria &c) const
{
    return CoreReports::reportFailures([&] {
        const CoreReports::Prepared p = report(c);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
