#pragma once

#include "VoucherKind.h"

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

// The working lines of one workstation's voucher (TempAcc or TempSupp rows
// tagged with the workstation). A workstation reads and writes only its own
// rows; nothing else reads them.
class VoucherLines
{
public:
    struct Line {
        qint64 sno = 0;
        qint64 entry = 0;
        qint64 accNo = 0;
        QString name;
        qint64 sid = 0;      // customer voucher only
        QString salesman;    // customer voucher only
        QString date;        // ISO text
        double prev = 0;
        QString details;
        double due = 0;
        double paid = 0;     // received from a customer, paid to a supplier
        double balance = 0;
    };

    VoucherLines(const Database &db, const VoucherKind &kind, const QString &tag);

    const VoucherKind &kind() const { return m_kind; }
    QString tag() const { return m_tag; }

    // The lines in line-number order.
    QList<Line> lines() const;
    std::optional<Line> line(qint64 sno) const;
    bool isEmpty() const;
    // The grid: the lines, newest first, in the grid's columns (SNO, Entry,
    // AccNo, CName, [SID, SName,] Prev, Details, Due, Rec or Paid, Balance).
    ReportTable grid() const;
    double totalDue() const;
    double totalPaid() const;

    // Highest line number + 1 (1 when there is none).
    qint64 nextLineNo() const;
    // Lines of the account, not counting those of except (the account of
    // the line being edited).
    int countOf(qint64 accNo, std::optional<qint64> except) const;

    // Stores the line under its number: overwrites the line of that number
    // (its date stays) or adds it dated today.
    void store(const Line &line);
    // Removes every line of this workstation.
    void clear();
    // Writes the voucher number into every line.
    void setEntry(qint64 entry);

    // Replaces the lines by the saved rows of one voucher, numbered 1, 2, 3
    // in the ledger's row order. The account and salesman names are joined
    // where they exist; a row whose account or salesman is gone still comes
    // in, so saving again never drops it. Each line's previous balance is its
    // stored balance before the row. Returns the number of lines.
    int loadEntry(qint64 entry);

private:
    const Database &m_db;
    const VoucherKind &m_kind;
    QString m_tag;
};

} // namespace cnorda
