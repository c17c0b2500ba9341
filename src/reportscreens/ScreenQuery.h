#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QDate>
#include <QMap>
#include <functional>

namespace cnorda {

// A statement of a report screen with the shaping its grid or layout wants:
// the columns shown with two decimals (figures to the cent, which read as
// "0.00" texts in a grid and print as figures) and the dates written in a
// pattern (English month names), done in code so the SQL stays portable.
namespace ScreenQuery {

struct Query {
    QString sql;
    QVariantList binds;
    QStringList money;             // "0.00"
    QMap<QString, QString> dates;  // column -> pattern, e.g. "dd-MMM-yyyy"

    bool isEmpty() const { return sql.isEmpty(); }
};

// Runs and shapes; throws DbError.
ReportTable run(const Database &db, const Query &q);
// The same, each shaped row handed to take as it is read and none kept:
// columns first, once, then the rows in their order.
void each(const Database &db, const Query &q, const std::function<void(const QStringList &columns)> &columns,
          const std::function<void(QVariantList &row)> &take);
// The row count of a query without running it whole.
int count(const Database &db, const Query &q);

// A date in the English form the screens show ("dd - MMMM - yyyy", ...).
QString english(const QDate &d, const QString &pattern);
// The day range [from, to] as the bound values of "Dat >= ? AND Dat < ?"
// (dates may carry a time).
QVariantList dayRange(const QDate &from, const QDate &to);

} // namespace ScreenQuery
} // namespace cnorda
