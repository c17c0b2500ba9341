/*
 * Runs short SELECT statements and shapes their results into single values, numbers, sums, list
 * items and grids. Names of tables and columns pass through quoted before they are pasted into the
 * text, while values travel as binds. The numbering functions meet in highest, apart from
 * prevNoWhere, which has its own rule for an empty result. getVal and recCount turn a failed
 * statement into an invalid value outside a transaction; the other readers let DbError pass to the
 * caller.
 */
#include "Routines.h"
#include "Numbers.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cnorda::Routines {

QString identifier(const QString &name)
{
    // A placeholder cannot stand for a name, so the name itself is checked. A space, a bracket or
    // a leading digit is refused, which is why quoted can wrap the result in brackets without
    // escaping.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Not a table or column name: %1").arg(name));
    return name;
}

namespace {
// Brackets, not double quotes: SQLite reads a double-quoted name that is no
// column as a string literal, which would hide a wrong column name.
QString quoted(const QString &name)
{
    return QLatin1Char('[') + identifier(name) + QLatin1Char(']');
}

// MAX over no rows still returns one row, holding Null, so the Null test is what gives 0 for an
// empty table. nextNo and nextNoWhere rely on that 0 to start at 1.
qint64 highest(const Database &db, const QString &sql, const QVariantList &binds)
{
    const Rows r = db.rows(sql, binds);
    if (r.isEmpty() || r.first().value(0).isNull())
        return 0;
    return r.first().value(0).toLongLong();
}
} // namespace

QVariant getVal(const Database &db, const QString &table, const QString &column,
                const QString &condition, const QVariantList &binds)
{
    try {
        return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                             .arg(quoted(column), quoted(table), condition),
                         binds);
    } catch (const DbError &) {
        // The documented empty value, outside a transaction only (see
        // Database::scalar).
        if (db.inTransaction())
            throw;
        return QVariant();
    }
}

QVariant recCount(const Database &db, const QString &table, const QString &condition,
                  const QVariantList &binds)
{
    try {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoted(table), condition),
                         binds);
    } catch (const DbError &) {
        if (db.inTransaction())
            throw;
        return QVariant();
    }
}

// The presence of a row is tested, not its value, so a row whose column is Null still counts as
// existing. LIMIT 1 ends the search at the first match.
bool recExists(const Database &db, const QString &table, const QString &column,
               const QString &condition, const QVariantList &binds)
{
    const Rows r = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                               .arg(quoted(column), quoted(table), condition),
                           binds);
    return !r.isEmpty();
}

qint64 maxNo(const Database &db, const QString &table, const QString &column)
{
    return highest(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoted(column), quoted(table)), {});
}

// With 41 as the highest number the next is 42. Gaps below the highest are not filled, but
// deleting the highest row frees its number for use again.
qint64 nextNo(const Database &db, const QString &table, const QString &column)
{
    return maxNo(db, table, column) + 1;
}

qint64 nextNoWhere(const Database &db, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds)
{
    return highest(db, QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3")
                           .arg(quoted(column), quoted(table), condition),
                   binds)
         + 1;
}

// Does not go through highest, because its 0 for no rows would become -1 here instead of 1. A
// highest value of 8 gives 7, and a highest of 1 gives 0.
qint64 prevNoWhere(const Database &db, const QString &table, const QString &column,
                   const QString &condition, const QVariantList &binds)
{
    const Rows r = db.rows(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3")
                               .arg(quoted(column), quoted(table), condition),
                           binds);
    if (r.isEmpty() || r.first().value(0).isNull())
        return 1;
    return r.first().value(0).toLongLong() - 1;
}

qint64 nextCashSno(const Database &db)
{
    return nextNo(db, QStringLiteral("CashinHand"), QStringLiteral("SNO"));
}

qint64 nextPartySno(const Database &db, qint64 account)
{
    return nextNoWhere(db, QStringLiteral("PartyDet"), QStringLiteral("SNO"),
                       QStringLiteral("AccNo = ?"), {account});
}

qint64 nextAccDetNbr(const Database &db, qint64 account)
{
    return nextNoWhere(db, QStringLiteral("AccDet"), QStringLiteral("NBR"),
                       QStringLiteral("AccNo = ?"), {account});
}

double sumOf(const Database &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    double total = 0.0;
    while (q.next())
        total += Numbers::toDouble(q.value(0));
    return total;
}

QString sumOfFmt(const Database &db, const QString &sql, const QVariantList &binds)
{
    return Numbers::fmt2(sumOf(db, sql, binds));
}

QStringList comboItems(const Database &db, const QString &sql, const QVariantList &binds,
                       bool twoColumns, bool blankFirst)
{
    const Rows rows = db.rows(sql, binds);
    QStringList items;
    // Tested before the blank item is added, so an empty result stays an empty list even with
    // blankFirst.
    if (rows.isEmpty())
        return items;
    if (blankFirst)
        items.append(QStringLiteral(" "));
    for (const Row &r : rows) {
        if (twoColumns)
            items.append(r.value(0).toString() + QStringLiteral("      ") + r.value(1).toString());
        else
            items.append(r.value(0).toString());
    }
    return items;
}

// Reads the number back from an item made by comboItems: "12      Rice" gives 12. The blank item,
// a text without a leading number and a number too large for 64 bits give 0, so a caller cannot
// tell these from a real code 0.
qint64 codeOfItem(const QString &item)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?\\d+)"));
    const auto m = lead.match(item);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

Grid fillGrid(const Database &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    Grid g;
    g.headers.append(QStringLiteral("S.NO"));
    // Read before the first row is fetched, so the headers are there even when the statement
    // returns no rows. The row number takes the first cell, which puts column c of the statement
    // in cell c + 1.
    const QSqlRecord rec = q.record();
    for (int c = 0; c < rec.count(); ++c)
        g.headers.append(rec.fieldName(c));
    int n = 0;
    while (q.next()) {
        QVariantList row;
        row.append(++n);
        for (int c = 0; c < rec.count(); ++c) {
            const QVariant v = q.value(c);
            row.append(v.isNull() || v.toString().isEmpty() ? QVariant(0) : v);
        }
        g.rows.append(row);
    }
    return g;
}

// The result has ten slots whatever the count: a count of 3 fills slots 0 to 2 and leaves " " in
// the rest, and a count of 12 is cut to 10. A count beyond the statement's columns reads invalid
// values, which become " " too.
QVariantList loadRow(const Database &db, const QString &sql, const QVariantList &binds, int count)
{
    QVariantList slots_;
    for (int i = 0; i < 10; ++i)
        slots_.append(QStringLiteral(" "));
    const Rows r = db.rows(sql, binds);
    if (!r.isEmpty()) {
        for (int i = 0; i < qMin(count, 10); ++i) {
            const QVariant v = r.first().value(i);
            slots_[i] = (v.isNull() || v.toString().isEmpty()) ? QVariant(QStringLiteral(" ")) : v;
        }
    }
    return slots_;
}

} // namespace cnorda::Routines
