#pragma once

namespace cnorda {

// While a statement of the window's thread waits for another workstation
// (Database::LockWait), the active window shows "Waiting for another
// workstation ..." with a busy cursor and keeps repainting; keys and clicks
// wait until the statement goes on or gives up.
namespace WaitingNotice {

inline constexpr const char *kText = "Waiting for another workstation ...";
// The object name of the notice label, for the tests.
inline constexpr const char *kObjectName = "waitingNotice";

// Installs the notice as the database's lock-wait notice.
void install();
void uninstall();

} // namespace WaitingNotice
} // namespace cnorda
