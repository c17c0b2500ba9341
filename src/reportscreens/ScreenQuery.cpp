/*
 * Runs a screen's statement and shapes its rows on the way out. each() finds the columns to shape
 * when the names arrive, then rewrites every row before handing it over; run() collects those rows
 * into a table. count() wraps the same SQL and binds, and dayRange() supplies the binds for a
 * period.
 */
#include "ScreenQuery.h"

#include "core/Numbers.h"
#include "platform/report/ReportFormat.h"
#include "reports/ReportBinding.h"

#include <QHash>
#include <QLocale>

namespace cnorda::ScreenQuery {

void each(const Database &db, const Query &q, const std::function<void(const QStringList &columns)> &columns,
          const std::function<void(QVariantList &row)> &take)
{
    QList<int> money;
    QList<QPair<int, QString>> dates;
    // Called once with the column names, before the rows. Names the statement doesn't return are
    // skipped silently, so a misspelt one just leaves its column unshaped.
    auto found = [&](const QStringList &names) {
        const ReportTable named{names, {}};
        for (const QString &c : q.money)
            if (named.column(c) >= 0)
                money << named.column(c);
        for (auto it = q.dates.constBegin(); it != q.dates.constEnd(); ++it)
            if (named.column(it.key()) >= 0)
                dates.append({named.column(it.key()), it.value()});
        columns(names);
    };
    // A period's rows share a few dates: each stored text is shaped once.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    // Sized by the requested dates, which are at least as many as those found, so index i below
    // stays in range.
    QList<QHash<QString, QVariant>> shaped(q.dates.size());
    ReportBinding::eachRow(db, q.sql, q.binds, found, [&](QVariantList &row) {
        for (int c : money)
            row[c] = ReportFormat::figure(Numbers::toDouble(row.at(c)), 2);
        for (qsizetype i = 0; i < dates.size(); ++i) {
            const auto &[c, pattern] = dates.at(i);
            QVariant &cell = row[c];
            // Values that aren't text are formatted directly, without the cache; one that gives no
            // valid date stays as it is.
            if (cell.typeId() != QMetaType::QString) {
                const QDate d = ReportFormat::toDate(cell);
                if (d.isValid())
                    cell = locale.toString(d, pattern);
                continue;
            }
            const QString stored = cell.toString();
            auto it = shaped[i].constFind(stored);
            if (it == shaped[i].constEnd()) {
                const QDate d = ReportFormat::toDate(cell);
                it = shaped[i].insert(stored, d.isValid() ? QVariant(locale.toString(d, pattern)) : cell);
            }
            cell = *it;
        }
        take(row);
    });
}

ReportTable run(const Database &db, const Query &q)
{
    ReportTable t;
    each(
        db, q, [&t](const QStringList &columns) { t.columns = columns; },
        [&t](QVariantList &row) { t.rows.append(std::move(row)); });
    return t;
}

int count(const Database &db, const Query &q)
{
    return Numbers::toInt(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) q").arg(q.sql), q.binds));
}

QString english(const QDate &d, const QString &pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, pattern);
}

// The upper bound is exclusive: a last day of 2024-03-05 binds 2024-03-06, so 5 March at 18:30
// still counts.
QVariantList dayRange(const QDate &from, const QDate &to)
{
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

} // namespace cnorda::ScreenQuery
