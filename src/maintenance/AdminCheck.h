#pragma once

#include <QString>

namespace cnorda {

// The administrator password as the maintenance tools ask for it: the tools
// that change or empty the whole database stay locked while no
// administrator password is set, so an empty box never opens them.
namespace AdminCheck {

// True when typed is the administrator password (case-sensitive).
bool accepts(const QString &typed);
// True when an administrator password is set.
bool isSet();
// What the user is told when none is set.
QString notSetText();

} // namespace AdminCheck
} // namespace cnorda
