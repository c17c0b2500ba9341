#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <optional>

namespace cnorda {

// The bank ledger (BankStatementScreen): banks, their deposits and withdrawals with a
// running balance per bank, the summary of all balances and the statement.
class BankLedger
{
public:
    enum class Tab { Deposits, Withdrawals, Summary };

    explicit BankLedger(const Database &db);

    // The stored text of an entry's kind ("Deposite", "Withdrawal").
    static QString kindText(Tab tab);

    // The bank list: "Sno  Name" in Sno order; empty when there is no bank.
    QStringList bankItems() const;
    // The bank an item of the list stands for (the number it starts with).
    static qint64 bankOfItem(const QString &item);
    // The number the next entry will probably get (a forecast: the save
    // takes the number itself).
    qint64 nextEntryNo() const;
    // The bank's last balance in Nbr order; 0 without entries.
    double balance(qint64 bank) const;
    // The bank's entries of the tab's kind: No, Dated, Deposit/WithDrawal,
    // Detail, Balance.
    ReportTable entries(qint64 bank, Tab tab) const;

    struct Summary {
        QStringList lines;
        QString total; // "TOTAL BALANCE :   " + the total
    };
    Summary summary() const;

    struct Entry {
        qint64 nbr = 0;
        QString detail;
        double amount = 0;
    };
    // The entry with the number, of this bank and the tab's kind; none
    // otherwise ("Either Record is associated to another Bank or it is
    // invalid" is shown).
    std::optional<Entry> load(qint64 nbr, qint64 bank, Tab tab) const;
    // Enter in the amount box on the withdrawals: warns when the amount is
    // above the bank's balance. True when the cursor may go on.
    bool amountAccepted(Tab tab, const QString &amount, qint64 bank) const;

    struct Input {
        Tab tab = Tab::Deposits;
        QString number;       // the number box
        bool forecast = true; // the box shows the forecast, not a chosen entry
        QDate date;
        QString details;
        QString amount;
        qint64 bank = 0;      // 0: none chosen
        QString header;       // the bank's list text
        double previousAmount = 0;
    };
    enum class Focus { None, Number, Details, Amount };
    enum class Result { Nothing, Refused, Saved, Failed };
    struct SaveOutcome {
        Result result = Result::Nothing;
        Focus focus = Focus::None;
        qint64 nbr = 0;
    };
    // "&Save". A new entry takes its number inside the save's write
    // transaction and its balance from the bank's last one (whole units); an
    // edit of an entry of this bank and kind rewrites it, its cash book row
    // (at most one) and every running balance in one write transaction.
    SaveOutcome save(const Input &in);
    // "Delete": asks; deletes the entry of this bank with the number and its
    // cash book row (at most one), and recomputes, in one write transaction.
    // True when something was deleted.
    bool remove(Tab tab, const QString &number, qint64 bank, const QString &header, double previousAmount);

    // BStatement for the bank between the dates.
    CoreReports::Prepared statement(qint64 bank, const QString &header, const QDate &from, const QDate &to) const;
    bool showStatement(qint64 bank, const QString &header, const QDate &from, const QDate &to) const;

    static QString notValidText();

private:
    // The cash book row a bank entry moved: source 7, the amount on its side
    // and the bank's text; the lowest SNO only.
    static QString cashSide(Tab tab);
    static QString cashDetail(Tab tab, const QString &header);

    const Database &m_db;
};

} // namespace cnorda
