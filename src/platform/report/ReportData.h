#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

namespace cnorda {

// Rows with named columns, as a query gives them.
struct ReportTable {
    QStringList columns;
    QList<QVariantList> rows;

    // Index of a column, not minding case; -1 when there is none.
    int column(const QString &name) const;
    QVariant value(int row, const QString &name) const;
};

// One parent row of a grouped source with its related child rows.
struct ReportGroup {
    QVariantList parent;
    ReportTable children;
};

// What a layout prints: plain rows (one detail line each), or groups (a
// group header and footer around each parent's child rows).
struct ReportData {
    bool grouped = false;
    QStringList parentColumns;
    QList<ReportGroup> groups;
    ReportTable rows;

    static ReportData flat(const ReportTable &table);

    // Every detail row in print order (the children of all groups in turn).
    int detailCount() const;
    int parentColumn(const QString &name) const;
};

} // namespace cnorda
