#pragma once

#include "AccessSource.h"

#include <memory>

namespace cnorda {

// An older database file read through libmdb. The file is opened read-only
// and stays open for the life of the object; nothing in it is changed.
//
// Dates are taken from the stored day number (days since 30 December 1899,
// the fraction the time of day), so every year from 100 to 9999 comes back
// as it was stored.
class MdbSource : public AccessSource
{
public:
    ~MdbSource() override;

    // Opens the file; nullptr with the reason in error when it cannot be
    // read as a database of the older format.
    static std::unique_ptr<MdbSource> open(const QString &file, QString *error);

    QString fileName() const { return m_file; }
    QStringList tables() const override;
    bool read(const QString &table, Table *out, QString *error) const override;

    // The date of a stored day number.
    static QVariant dateOfDayNumber(double day);

private:
    MdbSource() = default;
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    QString m_file;
};

} // namespace cnorda
