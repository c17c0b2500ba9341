#include "ReportScreens.h"

namespace cnorda {

void registerReportScreens()
{
}

} // namespace cnorda
