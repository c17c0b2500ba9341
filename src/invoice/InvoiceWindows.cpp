/*
 * Keeps the number of open invoice windows in the shared live settings: opened raises it, closed
 * lowers it but not below zero, and the limit check and both texts read it afresh.
 */
#include "InvoiceWindows.h"

#include "core/Settings.h"

namespace cnorda::InvoiceWindows {

int openCount()
{
    return Settings::live().shared.invWinCount;
}

void opened()
{
    ++Settings::live().shared.invWinCount;
}

void closed()
{
    int &n = Settings::live().shared.invWinCount;
    if (n > 0)
        --n;
}

bool canOpenAnother()
{
    // opened does not check the limit itself, so this has to be asked first.
    return openCount() < kLimit;
}

QString refusal()
{
    return QStringLiteral("Sorry! You have ") + QString::number(openCount()) + QStringLiteral(" Customers open");
}

QString legend()
{
    return QStringLiteral("New Customer (") + QString::number(openCount()) + QStringLiteral(" of ")
        + QString::number(kLimit) + QLatin1Char(')');
}

} // namespace cnorda::InvoiceWindows
