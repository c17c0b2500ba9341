/*
 * Keeps one process-wide flag, false until setOldData() changes it.
 */
#include "Session.h"

namespace cnorda {

namespace {
bool g_oldData = false;
}

bool Session::oldData() { return g_oldData; }
void Session::setOldData(bool on) { g_oldData = on; }

} // namespace cnorda
