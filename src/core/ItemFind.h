#pragma once

#include "core/Database.h"

#include <QString>
#include <QVariantList>

namespace cnorda {

// Finding items by what was typed in a code box: the item whose code equals
// the text (without regard to case, as the code column compares) and the
// items whose name begins with it. The text is bound as it is given (the
// callers trim it or not) and its LIKE wildcards are escaped, so "%", "_"
// and "\" match only themselves.
namespace ItemFind {

// "ItemName LIKE ? ESCAPE '\' OR Itemcode = ?" with its two values, for a
// query over the item table (Stock, alone or joined to tables without
// those column names) that chooses its own columns and order.
struct Condition
{
    QString sql;
    QVariantList binds;
};
Condition codeOrNamePrefix(const QString &text);

inline constexpr const char *kByNameThenCode = "ItemName, Itemcode";

// The rows of `select` (a constant "SELECT <columns> FROM Stock" of the
// caller) that codeOrNamePrefix() matches, in the order `orderBy` (a
// constant of the caller). Throws DbError.
Rows rows(const Database &db, const QString &select, const QString &text,
          const QString &orderBy = QString::fromLatin1(kByNameThenCode));

} // namespace ItemFind
} // namespace cnorda
