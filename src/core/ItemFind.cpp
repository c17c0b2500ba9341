#include "ItemFind.h"

#include "Database.h"

namespace cnorda::ItemFind {

Condition codeOrNamePrefix(const QString &text)
{
    return {Database::likeCondition(QStringLiteral("ItemName")) + QStringLiteral(" OR Itemcode = ?"),
            {Database::likePrefix(text), text}};
}

Rows rows(const Database &db, const QString &select, const QString &text, const QString &orderBy)
{
    const Condition c = codeOrNamePrefix(text);
    return db.rows(select + QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" ORDER BY ") + orderBy, c.binds);
}

} // namespace cnorda::ItemFind
