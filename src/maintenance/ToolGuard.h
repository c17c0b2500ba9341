#pragma once

#include <QString>

namespace cnorda {

// What guards the maintenance tools that change or empty the whole
// database: the administrator password, and the old-data flag.
//
// The tools stay locked while no administrator password is set, so an empty
// box never opens them.
namespace ToolGuard {

// True when typed is the administrator password (case-sensitive).
bool accepts(const QString &typed);
// True when an administrator password is set.
bool isSet();
// What the user is told when none is set.
QString notSetText();
// On a closed period's copy: says "You are working in an old Data. ..."
// and returns true.
bool refuseOldData();

} // namespace ToolGuard
} // namespace cnorda
