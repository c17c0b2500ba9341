/*
 * Turns the text typed in a search box into a parameterised query on items, customers or
 * suppliers. Accounts share one condition builder, which adds the account number only for whole
 * numbers; items build their own condition because their code is compared as text. The ledger
 * popup's rows are then padded into LedgerMatch texts, while the statement searches hand back a
 * plain ReportTable. Nothing is caught here, so a database error reaches the caller.
 */
#include "LedgerSearch.h"

#include "reports/ReportBinding.h"

#include <QRegularExpression>

namespace cnorda::LedgerSearch {

namespace {

// The condition and binds of a search by name, with the code compared
// when the text allows it.
struct LedgerWhere {
    QString sql;
    QVariantList binds;
};

// The result is a bare OR without brackets: a caller that adds an AND must bracket it first, or
// the AND binds to the number test alone. The binds stand in the order of the question marks, name
// first. For "12" there are two binds, the name prefix and the number 12; for "Al" only the
// prefix.
LedgerWhere byNameOrNumber(const QString &nameColumn, const QString &numberColumn, const QString &text)
{
    LedgerWhere w{Database::likeCondition(nameColumn), {Database::likePrefix(text)}};
    if (wholeNumber(text)) {
        w.sql += QStringLiteral(" OR ") + numberColumn + QStringLiteral(" = ?");
        w.binds << text.trimmed().toLongLong();
    }
    return w;
}

QString cellText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// With fixedThird the query has three columns, so the third text is blank and column 2 moves to
// the fourth. A supplier row 12, Noor, 500 becomes "12", " Noor", two spaces and "500 ".
QList<LedgerMatch> matchesOf(const Rows &rows, bool fixedThird)
{
    QList<LedgerMatch> out;
    out.reserve(rows.size());
    for (const Row &r : rows) {
        LedgerMatch m;
        m.code = cellText(r.value(0));
        m.name = QStringLiteral(" ") + cellText(r.value(1));
        m.third = (fixedThird ? QStringLiteral(" ") : cellText(r.value(2))) + QStringLiteral(" ");
        m.fourth = cellText(r.value(fixedThird ? 2 : 3)) + QStringLiteral(" ");
        out << m;
    }
    return out;
}

} // namespace

bool wholeNumber(const QString &text)
{
    // Eighteen digits are the limit because any such number fits a 64-bit integer, whose largest
    // value has nineteen; toLongLong on an accepted text therefore cannot overflow. A sign, a
    // decimal point or an empty text is refused.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,18}$"));
    return digits.match(text.trimmed()).hasMatch();
}

QList<LedgerMatch> find(const Database &db, LedgerKind kind, const QString &text)
{
    switch (kind) {
    case LedgerKind::Items: {
        // The item code is compared with the text exactly as typed, blanks included, whereas
        // account numbers are trimmed first. The column order matters, as matchesOf reads the
        // cells by position.
        const QString sql = QStringLiteral("SELECT Itemcode, ItemName, Tradeprice, Stock FROM Stock WHERE ")
            + Database::likeCondition(QStringLiteral("ItemName")) + QStringLiteral(" OR Itemcode = ? ORDER BY ItemName");
        return matchesOf(db.rows(sql, {Database::likePrefix(text), text}), false);
    }
    case LedgerKind::Customers: {
        const LedgerWhere w = byNameOrNumber(QStringLiteral("Name"), QStringLiteral("AccNo"), text);
        return matchesOf(db.rows(QStringLiteral("SELECT AccNo, Name, Address, BALANCE FROM Customer WHERE ") + w.sql
                                     + QStringLiteral(" ORDER BY Name"),
                                 w.binds),
                         false);
    }
    // Topay gives only three columns here, hence the true passed to matchesOf.
    case LedgerKind::Suppliers: {
        const LedgerWhere w = byNameOrNumber(QStringLiteral("Name"), QStringLiteral("AccNo"), text);
        return matchesOf(db.rows(QStringLiteral("SELECT AccNo, Name, AMT FROM Topay WHERE ") + w.sql
                                     + QStringLiteral(" ORDER BY Name"),
                                 w.binds),
                         true);
    }
    }
    return {};
}

QString caption(LedgerKind kind)
{
    switch (kind) {
    case LedgerKind::Items:
        return QStringLiteral(" Code         Item Name                                                         Trade Price                Stock");
    case LedgerKind::Customers:
        return QStringLiteral("AccNo              Name                                                         Address                Balance");
    case LedgerKind::Suppliers:
        return QStringLiteral("AccNo              Name                                                                                             To Pay");
    }
    return {};
}

ReportTable customers(const Database &db, const QString &text)
{
    const LedgerWhere w = byNameOrNumber(QStringLiteral("Name"), QStringLiteral("AccNo"), text);
    return ReportBinding::query(db, QStringLiteral("SELECT AccNo, Name, Address, City FROM Customer WHERE ") + w.sql
                                        + QStringLiteral(" ORDER BY Name"),
                                w.binds);
}

ReportTable suppliers(const Database &db, const QString &text)
{
    const LedgerWhere w = byNameOrNumber(QStringLiteral("Name"), QStringLiteral("AccNo"), text);
    return ReportBinding::query(db, QStringLiteral("SELECT AccNo, Name, Address FROM Topay WHERE ") + w.sql
                                        + QStringLiteral(" ORDER BY Name"),
                                w.binds);
}

} // namespace cnorda::LedgerSearch
