/*
 * Feeds each query's row count and then its cells as text into one running hash, so two digests
 * compare only when the same queries were added in the same order.
 */
#include "RowDigest.h"
#include "Database.h"

namespace cnorda {

RowDigest::RowDigest(const Database &db)
    : m_db(db)
{
}

void RowDigest::add(const QString &sql, const QVariantList &params)
{
    const Rows rows = m_db.rows(sql, params);
    m_hash.addData(QByteArray::number(rows.size()));
    for (const Row &r : rows) {
        for (const QVariant &v : r) {
            // Null gets a byte of its own, since an empty text adds nothing before its mark.
            m_hash.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
            m_hash.addData(QByteArrayLiteral("\x1f"));
        }
        m_hash.addData(QByteArrayLiteral("\x1e"));
    }
    m_hash.addData(QByteArrayLiteral("\x1d"));
}

QByteArray RowDigest::result() const
{
    return m_hash.result().toHex();
}

} // namespace cnorda
