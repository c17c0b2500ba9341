#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QVariantList>

namespace cnorda {

class Database;

// A digest of the rows some queries return, taken when a stored document is
// opened and again inside the save of that document: a different digest
// means another workstation changed the document in between. Each query's
// rows are added with their count and with marks between cells and rows,
// so two different sets of rows never read the same. Throws DbError.
class RowDigest
{
public:
    explicit RowDigest(const Database &db);

    void add(const QString &sql, const QVariantList &params);
    QByteArray result() const;

private:
    const Database &m_db;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

} // namespace cnorda
