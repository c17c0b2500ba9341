#pragma once

#include <QDate>
#include <QDateTime>

namespace cnorda {

// The one source of "now". Tests fix it to a moment of their choosing.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    static void setFixed(const QDateTime &moment);
    static void reset();
    static bool isFixed();
};

} // namespace cnorda
