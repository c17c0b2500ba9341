#pragma once

namespace cnorda {

// Program-wide state of the run that is not a setting.
class Session
{
public:
    // True while the program works on the copy of a closed period: screens
    // that change data refuse, the month summary and the database check do
    // nothing.
    static bool oldData();
    static void setOldData(bool on);
};

} // namespace cnorda
