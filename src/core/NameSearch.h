#pragma once

#include <QString>

namespace cnorda {

// Searches by the beginning of a name. The typed text is always bound and
// its LIKE wildcards are escaped, so "%", "_" and "\" match only themselves.
namespace NameSearch {

// "<column> LIKE ? ESCAPE '\'" for a column name that is a constant of the
// caller.
QString condition(const QString &column);
// The bound value for condition(): the typed text with "%", "_" and "\"
// escaped, then "%".
QString prefix(const QString &typed);

} // namespace NameSearch
} // namespace cnorda
