#include "ScreenQuery.h"

#include "core/Numbers.h"
#include "platform/report/ReportFormat.h"
#include "reports/ReportBinding.h"

#include <QHash>
#include <QLocale>

namespace cnorda::ScreenQuery {

ReportTable run(const Database &db, const Query &q)
{
    ReportTable t = ReportBinding::query(db, q.sql, q.binds);
    QList<int> money;
    for (const QString &c : q.money)
        if (t.column(c) >= 0)
            money << t.column(c);
    QList<QPair<int, QString>> dates;
    for (auto it = q.dates.constBegin(); it != q.dates.constEnd(); ++it)
        if (t.column(it.key()) >= 0)
            dates.append({t.column(it.key()), it.value()});
    // A period's rows share a few dates: each stored text is shaped once.
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    QList<QHash<QString, QVariant>> shaped(dates.size());
    for (QVariantList &row : t.rows) {
        for (int c : money)
            row[c] = Numbers::fmt2(Numbers::toDouble(row.at(c)));
        for (qsizetype i = 0; i < dates.size(); ++i) {
            const auto &[c, pattern] = dates.at(i);
            QVariant &cell = row[c];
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
    }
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

QVariantList dayRange(const QDate &from, const QDate &to)
{
    return {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

} // namespace cnorda::ScreenQuery
