/*
 * Names this computer for tagging its rows; an environment override that is set but empty counts
 * as none.
 */
#include "Workstation.h"

#include <QSysInfo>

namespace cnorda {

QString Workstation::computerName()
{
    const QString over = qEnvironmentVariable("CNORDA_WORKSTATION");
    if (!over.isEmpty())
        return over;
    return QSysInfo::machineHostName();
}

QString Workstation::tag()
{
    return QStringLiteral("[ ") + computerName() + QStringLiteral(" ]");
}

} // namespace cnorda
