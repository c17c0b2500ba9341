/*
 * Holds one item's batches and a current row that is -1 for an empty list and otherwise stays a
 * valid index, so take() needs no upper bound check.
 */
#include "BatchPick.h"

namespace cnorda {

BatchPick::BatchPick(QString code, QList<BatchStock> batches)
    : m_code(std::move(code)), m_batches(std::move(batches)), m_current(m_batches.isEmpty() ? -1 : 0)
{
}

BatchPick BatchPick::load(const Database &db, const QString &code)
{
    return BatchPick(code.trimmed(), ItemLookup::batchesWithStock(db, code));
}

void BatchPick::setCurrent(int index)
{
    if (index >= 0 && index < m_batches.size())
        m_current = index;
}

std::optional<QString> BatchPick::take() const
{
    if (m_current < 0)
        return std::nullopt;
    return m_batches.at(m_current).batch;
}

} // namespace cnorda
