#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace cnorda {

// The tables of an older database file, read whole. Values come as plain
// Qt values: text in UTF-8, whole numbers as qint64, other numbers and
// amounts as double, yes/no as 1 or 0, dates as QDateTime (QDate where the
// time is midnight); an empty cell is an invalid QVariant.
class AccessSource
{
public:
    enum class Type { Text, Integer, Real, Money, Boolean, DateTime, Binary, Other };

    struct Column
    {
        QString name;
        Type type = Type::Other;
        int size = 0;
    };

    struct Table
    {
        QString name;
        QList<Column> columns;
        QList<QVariantList> rows;

        // The column's place, names compared without case; -1 when missing.
        int indexOf(const QString &column) const;
    };

    virtual ~AccessSource() = default;

    // The user tables, in the file's order.
    virtual QStringList tables() const = 0;
    // The table's columns and every row; false with the reason in error when
    // the table is missing (names compared without case) or cannot be read.
    virtual bool read(const QString &table, Table *out, QString *error) const = 0;

    bool hasTable(const QString &table) const { return tables().contains(table, Qt::CaseInsensitive); }
};

} // namespace cnorda
