#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QDate>

namespace cnorda {

// The cash book view (CashInHandScreen): a copy of every cash movement taken when
// the screen opens, the day's opening and closing balance, the movements of
// a period, the four cash reports and the correction of today's opening
// balance.
//
// The copy is a temporary table of this connection: every workstation reads
// its own snapshot, and opening the screen on one never drops another's.
class CashBook
{
public:
    enum class Period { Today, ThisMonth, Range };
    enum class Report { Income, Payments, Expenses, All };

    struct Balances {
        double opening = 0; // movements dated before today
        double closing = 0; // every movement
    };

    explicit CashBook(const Database &db);

    // Takes the copy of QCashTran (one statement, one snapshot) and returns
    // today's balances. Throws DbError.
    Balances open();
    const Balances &balances() const { return m_balances; }

    // The movements of a period in date order: Date ("dd-MMM-yyyy"),
    // Details, Income, OutGoing.
    ReportTable list(Period period, const QDate &from, const QDate &to) const;

    // "Save" of the correction box: 0 posts nothing (false); above 0 an
    // adjustment in, below 0 a correction out, both as a cash book row of
    // source 0 dated today and as a row of the copy. The balances stay as
    // the opening computed them.
    bool correct(double amount);

    // The report's heading text for a period.
    static QString heading(Period period, const QDate &today, const QDate &from, const QDate &to);
    // One of the four reports of the period on Cashtran, with its heading,
    // totals and the business heading.
    CoreReports::Prepared report(Report which, Period period, const QDate &from, const QDate &to) const;
    // Prepares and shows it; failures are reported as every print does.
    bool showReport(Report which, Period period, const QDate &from, const QDate &to) const;

private:
    // The period's condition on DAT and its binds.
    static QString periodCondition(Period period, const QDate &from, const QDate &to, QVariantList &binds);

    const Database &m_db;
    Balances m_balances;
};

} // namespace cnorda
