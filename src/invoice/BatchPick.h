#pragma once

#include "ItemLookup.h"

#include <optional>

namespace cnorda {

class Database;

// The batch pick list of one line: the item's batches with units left, in
// batch number order. The current row starts on the first batch; the grid's
// heading is never a row of the list, so Enter can only take a real batch.
class BatchPick
{
public:
    BatchPick() = default;
    BatchPick(QString code, QList<BatchStock> batches);
    static BatchPick load(const Database &db, const QString &code);

    const QString &code() const { return m_code; }
    const QList<BatchStock> &batches() const { return m_batches; }
    bool isEmpty() const { return m_batches.isEmpty(); }

    // -1 when there is no batch.
    int current() const { return m_current; }
    // Moves the current row; out of range is ignored.
    void setCurrent(int index);
    // The batch Enter takes: the current one, nothing when the list is empty.
    std::optional<QString> take() const;

private:
    QString m_code;
    QList<BatchStock> m_batches;
    int m_current = -1;
};

} // namespace cnorda
