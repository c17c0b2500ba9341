#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// The customer recovery slip panel: the invoices of a range, optionally of
// one area, with their customers' balances.
namespace CustomerSlips {

struct Request {
    qint64 firstInv = 0;
    qint64 lastInv = 0;
    std::optional<qint64> area; // none: every area
    QDate today;
    int blankLines = 0;
};
// From the range boxes and the area box (whole numbers; an empty area box
// chooses no area).
Request request(const QString &firstInv, const QString &lastInv, const QString &area);

// The name of an area; empty when there is none.
QString areaName(const Database &db, qint64 area);

// The dot-matrix "Balance Summary". Each customer's balance prints once, on
// the customer's last line, and the total adds the printed balances. A
// list whose first invoice's customer owes nothing is refused (NobodyOwes).
struct BalanceText {
    enum class Refusal { None, NoInvoice, NobodyOwes };
    Refusal refusal = Refusal::None;
    QByteArray bytes;
};
// Throws DbError.
BalanceText balanceSummary(const Database &db, const Request &r);

} // namespace CustomerSlips
} // namespace cnorda
