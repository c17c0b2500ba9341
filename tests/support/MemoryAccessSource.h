#pragma once

#include "platform/access/AccessSource.h"

namespace cnorda {

// An older database held in memory: the tests' stand-in for a file. Tables
// are added whole; a table can be made to fail its read.
class MemoryAccessSource : public AccessSource
{
public:
    // Adds (or replaces) a table; every value row has one value per column.
    void add(const QString &name, const QStringList &columns, const QList<QVariantList> &rows = {});
    // Reading this table fails with the given reason.
    void failRead(const QString &name, const QString &reason);

    QStringList tables() const override;
    bool read(const QString &table, Table *out, QString *error) const override;

private:
    QList<Table> m_tables;
    QString m_failing, m_failReason;
};

} // namespace cnorda
