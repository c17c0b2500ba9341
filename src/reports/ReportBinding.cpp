/*
 * Turns SQL statements or ready-made rows into the data a report layout prints, and hands both to
 * ReportViewer. Statements run through eachRow(), from which query() gathers a whole table;
 * bindRows() then ties the detail boxes to the columns by position, and showRpt() shows the
 * result. Rows read earlier enter through show(), which checks their column names, or showRead(),
 * which leaves that check out. Names that clash are refused with ReportError before the viewer is
 * called.
 */
#include "ReportBinding.h"
#include "ReportCommand.h"
#include "core/BusinessInfo.h"
#include "core/InfoCells.h"
#include "core/Routines.h"

#include "platform/report/ReportError.h"
#include "platform/widgets/ReportViewer.h"

#include <QHash>

#include <optional>

#include <QSqlQuery>
#include <QSqlRecord>

namespace cnorda::ReportBinding {

namespace {

// The first pair of names equal without regard to case; empty names (the
// unnamed lines and boxes) are left out.
std::optional<QPair<QString, QString>> clash(const QStringList &names)
{
    QHash<QString, QString> seen;
    for (const QString &n : names) {
        if (n.isEmpty())
            continue;
        // The lower-case name is the key and the first spelling the value, so the message can
        // quote both: Tradeprice, Net, TradePrice stops at the third name with the pair Tradeprice
        // and TradePrice. Two identical names clash as well.
        const QString key = n.toLower();
        const auto it = seen.constFind(key);
        if (it != seen.constEnd())
            return QPair<QString, QString>{*it, n};
        seen.insert(key, n);
    }
    return std::nullopt;
}

} // namespace

void requireDistinctColumns(const QStringList &columns, const QString &source)
{
    if (const auto c = clash(columns))
        throw ReportError(QStringLiteral("%1 gives two columns named %2 and %3: a box binds to one column only")
                              .arg(source, c->first, c->second));
}

void requireDistinctControls(const ReportLayout &layout)
{
    // The names of all bands go into one list, so a control in the page header also clashes with
    // one in the detail.
    QStringList names;
    for (BandKind k : {BandKind::ReportHeader, BandKind::PageHeader, BandKind::GroupHeader, BandKind::Detail,
                       BandKind::GroupFooter, BandKind::PageFooter, BandKind::ReportFooter})
        for (const ReportItem &i : layout.band(k).items)
            names << i.name;
    if (const auto c = clash(names))
        throw ReportError(QStringLiteral("The report %1 has two controls named %2 and %3: a name reaches one "
                                         "control only")
                              .arg(layout.name, c->first, c->second));
}

void eachRow(const Database &db, const QString &sql, const QVariantList &binds,
             const std::function<void(const QStringList &columns)> &columns,
             const std::function<void(QVariantList &row)> &take)
{
    QSqlQuery q = db.exec(sql, binds);
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names.append(rec.fieldName(i));
    // Checked before either callback runs, so a refused statement leaves the caller's target
    // untouched. A statement without rows still delivers its column names.
    requireDistinctColumns(names, QStringLiteral("The statement"));
    columns(names);
    while (q.next()) {
        // A new list for each row: take gets it by non-const reference and may move it away, as
        // query() does.
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        take(row);
    }
}

ReportTable query(const Database &db, const QString &sql, const QVariantList &binds)
{
    ReportTable t;
    eachRow(
        db, sql, binds, [&t](const QStringList &columns) { t.columns = columns; },
        [&t](QVariantList &row) { t.rows.append(std::move(row)); });
    return t;
}

void setRptHead(ReportLayout &layout, const Database &db)
{
    // A null or invalid setting becomes an empty string through toString().
    auto info = [&db](InfoCell cell) {
        return Routines::getVal(db, QStringLiteral("info"), QStringLiteral("Vallu0"), QStringLiteral("nbr = ?"),
                                {cell.nbr})
            .toString();
    };
    layout.setCaption(QStringLiteral("Lbcomp"), BusinessInfo::heading(db));
    layout.setCaption(QStringLiteral("Lbadd"), info(InfoCells::BusinessAddress));
    layout.setCaption(QStringLiteral("LbTel"), info(InfoCells::ContactNumber));
}

ReportData bindRows(ReportLayout &layout, const Database &db, const QString &sql, const QVariantList &binds)
{
    // The layout is checked first, so a refused one costs no query; the binding has to wait for
    // the column names the query returns.
    requireDistinctControls(layout);
    const ReportTable t = query(db, sql, binds);
    layout.bindDetailByPosition(t.columns);
    return ReportData::flat(t);
}

// The layout comes by value: bindRows() rewrites the detail bindings of this copy, and the
// caller's layout can be used again with another statement.
QWidget *showRpt(ReportLayout layout, const Database &db, const QString &sql, const QVariantList &binds)
{
    const ReportData data = bindRows(layout, db, sql, binds);
    return ReportViewer::show(layout, data);
}

QWidget *show(const ReportLayout &layout, const ReportData &data)
{
    requireDistinctControls(layout);
    const QString source = QStringLiteral("The rows of the report ") + layout.name;
    requireDistinctColumns(data.rows.columns, source);
    // Flat and grouped data take the same path; a list of names that is empty passes the check.
    requireDistinctColumns(data.parentColumns, source);
    for (const ReportGroup &g : data.groups)
        requireDistinctColumns(g.children.columns, source);
    return ReportViewer::show(layout, data);
}

QWidget *showRead(const ReportLayout &layout, const ReportData &data)
{
    requireDistinctControls(layout);
    return ReportViewer::show(layout, data);
}

QWidget *showCommand(const ReportLayout &layout, const ReportCommand &command)
{
    return showRead(layout, command.data());
}

} // namespace cnorda::ReportBinding
