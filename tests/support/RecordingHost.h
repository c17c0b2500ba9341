/*
 * Stands in for the real host by noting calls and acting on none, so a test can check what was
 * asked without a window. Lists keep the arguments, counters the number of calls.
 */
#pragma once

#include "ui/ScreenHost.h"

#include <QStringList>

namespace cnorda::test {

// A screen host that records what routes and the gate ask of it.
class RecordingHost : public ScreenHost
{
public:
    QList<ScreenTarget> opened;
    QList<QStringList> closed;
    int activeClosed = 0;
    int profitShown = 0;
    int yearReports = 0;
    int lockRefreshes = 0;
    QStringList log; // every call in order

    // Reports success for any target, so the caller goes on as if the screen had opened.
    bool openTarget(const ScreenTarget &t) override
    {
        opened.append(t);
        log.append(QStringLiteral("open ") + t.key);
        return true;
    }
    void closeScreens(const QStringList &keys) override
    {
        // One entry per call, however many keys it names; the log line leaves the keys out.
        closed.append(keys);
        log.append(QStringLiteral("close"));
    }
    void closeActiveChild() override
    {
        ++activeClosed;
        log.append(QStringLiteral("close active"));
    }
    void showProfitPanels() override { ++profitShown; }
    void showYearReport() override
    {
        ++yearReports;
        log.append(QStringLiteral("year report"));
    }
    void refreshLocks() override { ++lockRefreshes; }
};

} // namespace cnorda::test
