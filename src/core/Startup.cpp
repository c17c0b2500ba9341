#include "Startup.h"
#include "ComputerFiles.h"
#include "Database.h"
#include "DayKey.h"
#include "Info.h"
#include "InfoCells.h"
#include "Recompute.h"
#include "SchemaUpgrade.h"
#include "Session.h"
#include "Settings.h"

#include "platform/Clock.h"
#include "platform/Paths.h"

#include <QFile>

namespace cnorda {

namespace {
void step(Startup::Result &result, const char *name, const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &) {
        result.failedSteps.append(QString::fromLatin1(name));
    }
}

void require(bool ok)
{
    if (!ok)
        throw std::runtime_error("step failed");
}
} // namespace

void Startup::createComputerFiles()
{
    require(Paths::ensureFolder(Paths::configFolder()));
    require(ComputerFiles::ensure(ComputerFiles::kLoginPassword, QString()));
    require(ComputerFiles::ensure(ComputerFiles::kDotStyle, QStringLiteral("5")));
}

void Startup::createExportFiles()
{
    const QString dsr = Paths::dataPath(QStringLiteral("Data\\DSR"));
    require(Paths::ensureFolder(dsr));
    for (const char *name : {"DSRStock.txt", "DSRCust.txt", "DSRProducts.txt"}) {
        QFile f(dsr + QLatin1Char('/') + QLatin1String(name));
        if (!f.exists())
            require(f.open(QIODevice::WriteOnly));
    }
}

void Startup::deleteEmptyCashRows(const Database &db)
{
    db.exec(QStringLiteral("DELETE FROM CashinHand WHERE COALESCE(Inc, 0) = 0 AND COALESCE(Out, 0) = 0"));
}

void Startup::resetDayProfitOnNewDay(const Database &db)
{
    const QString key = Info::text(db, InfoCells::DayProfitKey).trimmed();
    if (!key.isEmpty() && !DayKey::isDay(key, Clock::today()))
        Info::set(db, InfoCells::DayProfit, QStringLiteral("0"));
}

void Startup::purgeRemotePrintQueue(const Database &db)
{
    // Only requests nobody will serve any more: a request still waiting
    // (LC 1) may have been queued by another workstation a moment ago.
    db.exec(QStringLiteral("DELETE FROM RemPrint WHERE COALESCE(USR, '') = '' AND COALESCE(LC, 0) <> 1"));
}

Startup::Result Startup::run(const Database &db)
{
    Result r;
    Settings &s = Settings::live();
    step(r, "schema version", [&] {
        Info::setIfNull(db, InfoCells::SchemaVersion, QStringLiteral("0"));
        s.shared.dataSchemaVer = Info::text(db, InfoCells::SchemaVersion).toInt();
    });
    step(r, "schema upgrade", [&] { require(SchemaUpgrade::dataUpdateGen(db, s.shared.dataSchemaVer).ok); });
    step(r, "stock recount", [&] { require(Recompute::updAllStock(db)); });
    step(r, "settings folder", [&] { createComputerFiles(); });
    step(r, "export folder", [&] { createExportFiles(); });
    step(r, "empty cash rows", [&] { deleteEmptyCashRows(db); });
    step(r, "day's profit", [&] { resetDayProfitOnNewDay(db); });
    step(r, "remote print queue", [&] { purgeRemotePrintQueue(db); });
    Session::setOldData(false);
    step(r, "port", [&] { Info::setIfNull(db, InfoCells::DotMatrixPort, QStringLiteral("1")); });
    step(r, "administrator password", [&] { Info::setIfNull(db, InfoCells::AdminPassword, QStringLiteral("")); });
    step(r, "settings", [&] {
        s.options = Settings::loadOptions(db);
        const int schema = s.shared.dataSchemaVer;
        s.shared = Settings::loadShared(db);
        s.shared.dataSchemaVer = schema;
        s.shared.invWinCount = 0;
    });
    return r;
}

} // namespace cnorda
