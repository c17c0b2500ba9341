/*
 * Builds item searches as a Condition, SQL text paired with its values, and runs them on the
 * caller's select. codeOrNamePrefix() extends namePrefix(), where() adds the order, and the query
 * gets that same Condition's values, so placeholders and binds stay in step.
 */
#include "ItemFind.h"

#include "Database.h"
#include "TextRoutines.h"

namespace cnorda::ItemFind {

namespace {

// The condition is the whole WHERE clause, so its OR needs no brackets; the select must bring no
// WHERE of its own.
QString where(const QString &select, const Condition &c, const QString &orderBy)
{
    return select + QStringLiteral(" WHERE ") + c.sql + QStringLiteral(" ORDER BY ") + orderBy;
}

} // namespace

Condition codeOrNamePrefix(const QString &text)
{
    Condition c = namePrefix(text);
    c.sql += QStringLiteral(" OR Itemcode = ?");
    // Binds are positional: the LIKE pattern comes first, then the bare text for the code.
    c.binds << text;
    return c;
}

Condition namePrefix(const QString &text)
{
    return {Database::likeCondition(QStringLiteral("ItemName")), {Database::likePrefix(text)}};
}

Rows rows(const Database &db, const QString &select, const QString &text, const QString &orderBy)
{
    const Condition c = codeOrNamePrefix(text);
    return db.rows(where(select, c, orderBy), c.binds);
}

Rows byCode(const Database &db, const QString &select, const QString &code)
{
    return db.rows(select + QStringLiteral(" WHERE Itemcode = ?"), {code});
}

Routines::Grid namePrefixGrid(const Database &db, const QString &select, const QString &text)
{
    const Condition c = namePrefix(text);
    return Routines::fillGrid(db, where(select, c, QString::fromLatin1(kByNameThenCode)), c.binds);
}

QString styledName(const QString &name, Options::ItemNameStyle style)
{
    switch (style) {
    case Options::ItemNameStyle::InitialCapital:
        // An empty name stays empty, as left() and mid() accept it.
        return name.left(1).toUpper() + name.mid(1).toLower();
    case Options::ItemNameStyle::ProperCase:
        return ProperText(name);
    case Options::ItemNameStyle::AllCapital:
        break;
    }
    return name.toUpper();
}

} // namespace cnorda::ItemFind
