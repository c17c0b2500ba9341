/*
 * Answers with one stored moment while that is valid, otherwise with the system clock; reset
 * stores an invalid one.
 */
#include "Clock.h"

namespace cnorda {

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &moment) { g_fixed = moment; }
void Clock::reset() { g_fixed = QDateTime(); }
bool Clock::isFixed() { return g_fixed.isValid(); }

} // namespace cnorda
