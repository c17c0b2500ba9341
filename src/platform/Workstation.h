#pragma once

#include <QString>

namespace cnorda {

// The workstation tag written in CompN of every per-workstation row.
class Workstation
{
public:
    // The computer's name; CNORDA_WORKSTATION overrides it (tests act as two
    // workstations that way).
    static QString computerName();
    // "[ " + computer name + " ]"
    static QString tag();
};

} // namespace cnorda
