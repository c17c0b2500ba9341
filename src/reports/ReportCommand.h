#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QStringList>
#include <functional>

namespace cnorda {

// One condition of a row filter: column, comparison and value. The column
// must be a plain name; the value is always bound.
struct RowCondition {
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    QString column;
    Op op = Op::Equal;
    QVariant value;
};
using RowFilter = QList<RowCondition>;

// What a named command runs. Queries are the program's own text with '?'
// placeholders; binds name, in order, which parameter fills each
// placeholder (Workstation: this workstation's tag).
struct ReportCommandSpec {
    static constexpr int Workstation = -1;

    QString name;
    QStringList parameters;
    QString sql;
    QList<int> binds;
    // Values the binds index, made from the parameter values (empty: the
    // parameter values themselves), e.g. a month turned into its day range.
    std::function<QVariantList(const QVariantList &)> derive;
    QString orderBy;
    QStringList hidden;                        // sort helpers left out of the rows
    std::function<void(ReportTable &)> finish; // shaping done in code (dates, fixed decimals)

    // Grouped commands: the child query and the related columns.
    QString childName;
    QString childSql;
    QList<int> childBinds;
    QString childOrderBy;
    QStringList childHidden;
    QStringList parentKeys;
    QStringList childKeys;
};

// A named command of the report environment and its current rows. Rows
// stay as they are until the command runs again or is closed.
class ReportCommand
{
public:
    explicit ReportCommand(ReportCommandSpec spec);

    QString name() const { return m_spec.name; }
    QStringList parameters() const { return m_spec.parameters; }
    bool isGrouped() const { return !m_spec.childSql.isEmpty(); }
    // "YearRep.SubYear": the name a grouped layout's detail band reads.
    QString childMember() const;

    // Runs with the parameter values in the order of the parameter list.
    // Throws DbError when the query fails or the count of values is wrong.
    void open(const Database &db, const QVariantList &values = {});
    // Runs again with the values of the last open.
    void requery(const Database &db);
    void close();
    bool isOpen() const { return m_open; }

    // Restricts the rows to those meeting every condition. Set before open,
    // the query itself is restricted; on open rows, they are narrowed in
    // place. Closing the command drops the filter.
    void setFilter(const RowFilter &filter);
    void clearFilter();
    RowFilter filter() const { return m_filter; }

    // Parent rows of a grouped command, or the rows of a plain one.
    const ReportTable &rows() const { return m_parents; }
    // Children of the parent row (grouped commands).
    ReportTable children(int parentRow) const;
    // What a layout bound to the command prints.
    ReportData data() const;

private:
    ReportTable load(const Database &db, const QString &sql, const QList<int> &binds, const QString &orderBy,
                     const QStringList &hidden, const RowFilter &pushed) const;
    void applyFilter();
    void group();

    ReportCommandSpec m_spec;
    QVariantList m_values;
    RowFilter m_filter;
    bool m_open = false;
    ReportTable m_parents;
    ReportTable m_allChildren;
    QList<QList<int>> m_childRows; // per parent: indexes into m_allChildren
};

} // namespace cnorda
