/*
 * Runs a named report command and keeps its rows in memory, as one plain table or as parents with
 * their children. open() pushes filter conditions on the related columns into the SQL, load() runs
 * each query, and applyFilter() tests the whole filter on the loaded rows. group() then matches
 * children to parents by a text key and stores row indexes, which children() and data() turn back
 * into tables. Those indexes hold only while m_parents and m_allChildren stay as they are, so
 * grouping comes last.
 */
#include "ReportCommand.h"
#include "ReportBinding.h"
#include "core/Routines.h"

#include "platform/Workstation.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace cnorda {

namespace {

QString opText(RowCondition::Op op)
{
    switch (op) {
    case RowCondition::Op::Equal: return QStringLiteral("=");
    case RowCondition::Op::NotEqual: return QStringLiteral("<>");
    case RowCondition::Op::Less: return QStringLiteral("<");
    case RowCondition::Op::LessOrEqual: return QStringLiteral("<=");
    case RowCondition::Op::Greater: return QStringLiteral(">");
    case RowCondition::Op::GreaterOrEqual: return QStringLiteral(">=");
    }
    return QStringLiteral("=");
}

// Dates are bound as text in ISO order, so that comparing as text also compares by time:
// 2024-03-05 sorts before 2024-03-05 10:00:00. Other values pass unchanged.
QVariant bindable(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

bool asNumber(const QVariant &v, double *out)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        *out = v.toDouble();
        return true;
    // Other types count as numbers when their trimmed text reads as one: " 7 " gives 7, while
    // empty text and 2024-03-05 give false. Callers deal with null beforehand.
    default: {
        bool ok = false;
        *out = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    }
}

// Related values match as numbers when both are numbers (an area code
// stored as text meets the same code stored as a number), else as text
// without case, as the database compares names; empty meets empty.
QString keyOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01");
    double d = 0;
    // Text and number share one spelling here: 7, "7" and "07" all give the key 7. Seventeen
    // digits keep different doubles apart.
    if (asNumber(v, &d))
        return QString::number(d, 'g', 17);
    return v.toString().toLower();
}

QString keyOf(const QVariantList &row, const QList<int> &columns)
{
    QString k;
    // The separator after each part keeps composite keys apart: 1 and 23 must not give the same
    // key as 12 and 3. A column that was not found has index -1, and its missing value counts as
    // null.
    for (int c : columns)
        k += keyOf(row.value(c)) + QChar(0x1f);
    return k;
}

bool meets(const QVariant &value, const RowCondition &c)
{
    // Null meets no condition, not even NotEqual, as in SQL.
    if (!value.isValid() || value.isNull())
        return false;
    int cmp = 0;
    double a = 0, b = 0;
    // Numbers are compared as numbers when both sides are: "10" is greater than 9, though as text
    // it would sort before it.
    if (asNumber(value, &a) && asNumber(c.value, &b))
        cmp = a < b ? -1 : (a > b ? 1 : 0);
    else
        cmp = value.toString().compare(bindable(c.value).toString(), Qt::CaseInsensitive);
    switch (c.op) {
    case RowCondition::Op::Equal: return cmp == 0;
    case RowCondition::Op::NotEqual: return cmp != 0;
    case RowCondition::Op::Less: return cmp < 0;
    case RowCondition::Op::LessOrEqual: return cmp <= 0;
    case RowCondition::Op::Greater: return cmp > 0;
    case RowCondition::Op::GreaterOrEqual: return cmp >= 0;
    }
    return false;
}

ReportTable filtered(const ReportTable &t, const RowFilter &filter)
{
    // Conditions on columns this table lacks are passed over, not failed; applyFilter() picks out
    // the child-only ones for the children.
    QList<QPair<int, RowCondition>> mine;
    for (const RowCondition &c : filter) {
        const int col = t.column(c.column);
        if (col >= 0)
            mine.append({col, c});
    }
    if (mine.isEmpty())
        return t;
    ReportTable out;
    out.columns = t.columns;
    for (const QVariantList &row : t.rows) {
        bool keep = true;
        for (const auto &[col, c] : mine)
            keep = keep && meets(row.value(col), c);
        if (keep)
            out.rows.append(row);
    }
    return out;
}

QList<int> columnsOf(const ReportTable &t, const QStringList &names)
{
    QList<int> out;
    for (const QString &n : names)
        out.append(t.column(n));
    return out;
}

} // namespace

ReportCommand::ReportCommand(ReportCommandSpec spec)
    : m_spec(std::move(spec))
{
}

QString ReportCommand::childMember() const
{
    return isGrouped() ? m_spec.name + QLatin1Char('.') + m_spec.childName : QString();
}

ReportTable ReportCommand::load(const Database &db, const QString &sql, const QList<int> &binds,
                                const QString &orderBy, const QStringList &hidden,
                                const RowFilter &pushed) const
{
    // Binds index the derived list when there is a derive function, so its order counts, not that
    // of the parameters. m_values must be set before load() is called.
    const QVariantList source = m_spec.derive ? m_spec.derive(m_values) : m_values;
    QVariantList values;
    for (int b : binds)
        values.append(b == ReportCommandSpec::Workstation ? QVariant(Workstation::tag())
                                                          : bindable(source.value(b)));
    QString text = sql;
    if (!pushed.isEmpty()) {
        QStringList conds;
        for (const RowCondition &c : pushed) {
            // The conditions stand outside the wrapped statement, so they can name its result
            // columns, aliases included. Their placeholders follow those of the inner text, which
            // is why their values are appended last.
            conds << QStringLiteral("[%1] %2 ?").arg(Routines::identifier(c.column), opText(c.op));
            values.append(bindable(c.value));
        }
        text = QStringLiteral("SELECT * FROM (%1) WHERE %2").arg(sql, conds.join(QStringLiteral(" AND ")));
    }
    // Added after any wrapping, so the order applies to the final rows.
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy;

    QSqlQuery q = db.exec(text, values);
    const QSqlRecord rec = q.record();
    ReportTable t;
    QList<int> keep;
    for (int i = 0; i < rec.count(); ++i) {
        // Hidden columns are left out only now because ORDER BY may need them in the result; they
        // take no part in the check for distinct names either.
        if (hidden.contains(rec.fieldName(i), Qt::CaseInsensitive))
            continue;
        keep.append(i);
        t.columns.append(rec.fieldName(i));
    }
    ReportBinding::requireDistinctColumns(
        t.columns, QStringLiteral("The command ") + (sql == m_spec.childSql ? childMember() : m_spec.name));
    while (q.next()) {
        QVariantList row;
        row.reserve(keep.size());
        for (int i : keep)
            row.append(q.value(i));
        t.rows.append(std::move(row));
    }
    return t;
}

void ReportCommand::open(const Database &db, const QVariantList &values)
{
    // A wrong count throws before anything changes, so rows from an earlier open stay usable.
    if (values.size() != m_spec.parameters.size())
        throw DbError(QStringLiteral("The command %1 takes %2 parameter(s), not %3")
                          .arg(m_spec.name)
                          .arg(m_spec.parameters.size())
                          .arg(values.size()));
    // Stays false until both queries and finish have succeeded. If one throws, isOpen() gives
    // false, but the new values are kept for requery().
    m_open = false;
    m_values = values;

    // A filter on the related columns narrows both queries at the source,
    // so a range of invoices does not read every invoice first.
    RowFilter parentPushed, childPushed;
    if (isGrouped()) {
        for (const RowCondition &c : m_filter) {
            int k = -1;
            for (int i = 0; i < m_spec.parentKeys.size() && k < 0; ++i)
                if (m_spec.parentKeys.at(i).compare(c.column, Qt::CaseInsensitive) == 0)
                    k = i;
            if (k < 0)
                continue;
            parentPushed.append(c);
            // The child query may spell the related column differently, so the condition takes the
            // child's name from the same position in childKeys: Invno in the parents of InvDetails
            // becomes InvNo.
            RowCondition cc = c;
            cc.column = m_spec.childKeys.at(k);
            childPushed.append(cc);
        }
    }
    ReportTable parents = load(db, m_spec.sql, m_spec.binds, m_spec.orderBy, m_spec.hidden, parentPushed);
    ReportTable children;
    if (isGrouped())
        children = load(db, m_spec.childSql, m_spec.childBinds, m_spec.childOrderBy, m_spec.childHidden,
                        childPushed);
    // Shaping comes before applyFilter(), so conditions tested in memory see the finished values,
    // while pushed ones saw the stored values.
    if (m_spec.finish)
        m_spec.finish(parents);
    m_parents = std::move(parents);
    m_allChildren = std::move(children);
    m_open = true;
    applyFilter();
}

void ReportCommand::requery(const Database &db)
{
    // The filter still set applies again. A command never opened has no values, so this throws if
    // it takes parameters.
    open(db, m_values);
}

void ReportCommand::close()
{
    m_open = false;
    m_parents = ReportTable();
    m_allChildren = ReportTable();
    m_childRows.clear();
    // m_values is kept, so a requery() after closing runs with the last values but without the
    // filter.
    m_filter.clear();
}

void ReportCommand::setFilter(const RowFilter &filter)
{
    // Each name goes through identifier() before m_filter is replaced, so if it throws, the former
    // filter stands.
    for (const RowCondition &c : filter)
        Routines::identifier(c.column);
    m_filter = filter;
    if (m_open)
        applyFilter();
}

void ReportCommand::clearFilter()
{
    // Rows already dropped do not come back until the command runs again.
    m_filter.clear();
}

void ReportCommand::applyFilter()
{
    // Conditions on a parent column narrow the parents (and so their
    // groups); conditions on a child-only column narrow the children.
    m_parents = filtered(m_parents, m_filter);
    if (isGrouped()) {
        RowFilter childOnly;
        for (const RowCondition &c : m_filter)
            if (m_parents.column(c.column) < 0)
                childOnly.append(c);
        // Both tables are overwritten by their narrowed copies, so the old indexes no longer fit
        // and group() must follow.
        m_allChildren = filtered(m_allChildren, childOnly);
        group();
    }
}

void ReportCommand::group()
{
    m_childRows.clear();
    const QList<int> pk = columnsOf(m_parents, m_spec.parentKeys);
    const QList<int> ck = columnsOf(m_allChildren, m_spec.childKeys);
    QHash<QString, QList<int>> byKey;
    // Indexes are added in row order, so each group keeps the order of the child query.
    for (int r = 0; r < m_allChildren.rows.size(); ++r)
        byKey[keyOf(m_allChildren.rows.at(r), ck)].append(r);
    for (const QVariantList &p : m_parents.rows)
        m_childRows.append(byKey.value(keyOf(p, pk)));
}

ReportTable ReportCommand::children(int parentRow) const
{
    ReportTable t;
    t.columns = m_allChildren.columns;
    // A row number out of range gives a table with the columns and no rows.
    for (int r : m_childRows.value(parentRow))
        t.rows.append(m_allChildren.rows.at(r));
    return t;
}

ReportData ReportCommand::data() const
{
    if (!isGrouped())
        return ReportData::flat(m_parents);
    ReportData d;
    d.grouped = true;
    d.parentColumns = m_parents.columns;
    // A parent without children still makes a group, with an empty child table.
    for (int p = 0; p < m_parents.rows.size(); ++p)
        d.groups.append({m_parents.rows.at(p), children(p)});
    return d;
}

} // namespace cnorda
