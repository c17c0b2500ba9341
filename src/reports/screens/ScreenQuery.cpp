/*
 * Runs a screen's query and turns chosen columns of the result into display text, with helpers for
 * the row count, English dates and day bounds.
 */
#include "ScreenQuery.h"

#include "core/Numbers.h"
#include "platform/report/ReportFormat.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda::ScreenQuery {

ReportTable run(const Database &db, const Query &q)
{
    ReportTable t = ReportBinding::query(db, q.sql, q.binds);
    QList<int> money;
    // Names the result lacks are dropped here and in the date loop below, so the row loop works
    // with valid indexes alone.
    for (const QString &c : q.money)
        if (t.column(c) >= 0)
            money << t.column(c);
    QList<QPair<int, QString>> dates;
    for (auto it = q.dates.constBegin(); it != q.dates.constEnd(); ++it)
        if (t.column(it.key()) >= 0)
            dates.append({t.column(it.key()), it.value()});
    for (QVariantList &row : t.rows) {
        for (int c : money)
            row[c] = Numbers::fmt2(Numbers::toDouble(row.at(c)));
        for (const auto &[c, pattern] : dates) {
            const QDate d = ReportFormat::toDate(row.at(c));
            // A value that gives no valid date keeps what the query returned.
            if (d.isValid())
                row[c] = english(d, pattern);
        }
    }
    return t;
}

int count(const Database &db, const Query &q)
{
    // The query becomes a subquery with the same binds, so its text must be a single SELECT
    // without a closing semicolon.
    return Numbers::toInt(db.scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) q").arg(q.sql), q.binds));
}

QString english(const QDate &d, const QString &pattern)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(d, pattern);
}

QVariantList dayRange(const QDate &from, const QDate &to)
{
    // 30 to 31 January gives 30 January and 1 February: a "less than" test on the second value
    // takes in the whole last day.
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

} // namespace cnorda::ScreenQuery
