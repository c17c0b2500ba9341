#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <optional>

namespace cnorda {

// The expenses under their heads (frmExpenses): entry, change and deletion,
// the list from a date, the criteria list and the expense report.
class ExpenseBook
{
public:
    explicit ExpenseBook(const Database &db);

    // The number a new expense will probably get (only a forecast: the save
    // takes the number itself).
    qint64 nextSno() const;
    // Every head as "code      name", in code order (the entry's list).
    QStringList headItems() const;
    // The distinct code and name pairs, in code order (the criteria list).
    QStringList criteriaHeadItems() const;

    struct Entries {
        ReportTable rows; // SNO, Dated, HD, Name, Details, Amount
        QString total;    // "0.00"
    };
    // The expenses dated on or after the day, in number order.
    Entries from(const QDate &day) const;

    struct Input {
        QDate date;
        QString head;    // the chosen head's list text
        QString details;
        QString amount;
    };
    enum class Focus { None, HeadTab, Details, Amount };
    struct SaveResult {
        bool saved = false;
        qint64 sno = 0;
        Focus focus = Focus::None; // where a refusal sends the cursor
    };
    // "&Save": refuses a missing head (also one that no longer exists),
    // details or amount with their messages. With loaded (the row this
    // screen loaded or saved last) that row is rewritten; otherwise, or when
    // that row is gone, a new row takes the next number inside the save's
    // write transaction. Throws DbError.
    SaveResult save(const Input &in, std::optional<qint64> loaded);
    // "&Delete": when the row exists, asks and deletes it. True when deleted.
    bool remove(qint64 sno);

    struct Criteria {
        bool byDate = false;
        QDate from, to;
        bool byHead = false;
        QString head; // the criteria list's text
    };
    // SNO, Dated ("dd-MMM-yyyy"), HD, Name, Details, Amount in number order,
    // and the total.
    Entries list(const Criteria &c) const;
    // rptExp with its date and head lines and the business heading.
    CoreReports::Prepared report(const Criteria &c) const;
    bool showReport(const Criteria &c) const;

private:
    QString criteriaCondition(const Criteria &c, QVariantList &binds) const;

    const Database &m_db;
};

} // namespace cnorda
