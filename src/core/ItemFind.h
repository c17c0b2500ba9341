#pragma once

#include "core/Database.h"
#include "core/Options.h"
#include "core/Routines.h"

#include <QString>
#include <QVariantList>

namespace cnorda {

// Finding items by what was typed in a code box: the item whose code equals
// the text (without regard to case, as the code column compares) and the
// items whose name begins with it. The text is bound as it is given (the
// callers trim it or not) and its LIKE wildcards are escaped, so "%", "_"
// and "\" match only themselves.
namespace ItemFind {

// A condition over the item table (Stock, alone or joined to tables without
// the columns ItemName and Itemcode) with its values, for a query that
// chooses its own columns and order.
struct Condition
{
    QString sql;
    QVariantList binds;
};
// "ItemName LIKE ? ESCAPE '\' OR Itemcode = ?": the name begins with the
// text or the code equals it.
Condition codeOrNamePrefix(const QString &text);
// "ItemName LIKE ? ESCAPE '\'": the name begins with the text.
Condition namePrefix(const QString &text);

inline constexpr const char *kByNameThenCode = "ItemName, Itemcode";

// The rows of `select` (a constant "SELECT <columns> FROM Stock" of the
// caller) that codeOrNamePrefix() matches, in the order `orderBy` (a
// constant of the caller). Throws DbError.
Rows rows(const Database &db, const QString &select, const QString &text,
          const QString &orderBy = QString::fromLatin1(kByNameThenCode));

// The rows of `select` whose code equals `code` (normally one), as the
// database gives them. Throws DbError.
Rows byCode(const Database &db, const QString &select, const QString &code);

// A pick grid of `select` (a constant "SELECT <columns> FROM Stock ..." of
// the caller, joins included): the items whose name begins with the text,
// in order of name, then code. Throws DbError.
Routines::Grid namePrefixGrid(const Database &db, const QString &select, const QString &text);

// A found item's name as the sale and purchase rows show it, in the
// options' name style: "Soap bar", "Soap Bar", "SOAP BAR" (a style out of
// range shows all capitals).
QString styledName(const QString &name, Options::ItemNameStyle style);

} // namespace ItemFind
} // namespace cnorda
