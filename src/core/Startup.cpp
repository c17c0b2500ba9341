#include "Startup.h"
#include "BusinessInfo.h"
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
#include "platform/Workstation.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <stdexcept>

namespace cnorda {

namespace {
// A step that failed for a reason of its own (not a database statement).
class StepFailed : public std::runtime_error
{
public:
    explicit StepFailed(const QString &reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

void step(Startup::Result &result, const QString &name, const std::function<void()> &body)
{
    try {
        body();
    } catch (const DbError &e) {
        result.add(name, e.message());
    } catch (const StepFailed &e) {
        result.add(name, e.reason());
    } catch (const std::exception &e) {
        result.add(name, QString::fromLocal8Bit(e.what()));
    }
}

void require(bool ok, const QString &reason)
{
    if (!ok)
        throw StepFailed(reason);
}

QString shown(const QString &path) { return QDir::toNativeSeparators(path); }
} // namespace

void Startup::Result::add(const QString &step, const QString &reason)
{
    failedSteps.append(step);
    failures.append({step, reason});
}

void Startup::createComputerFiles()
{
    const QString folder = Paths::configFolder();
    require(Paths::ensureFolder(folder), QStringLiteral("The folder %1 cannot be made.").arg(shown(folder)));
    for (const auto &[name, line] : {std::pair{ComputerFiles::kLoginPassword, QString()},
                                     std::pair{ComputerFiles::kDotStyle, QStringLiteral("5")}})
        require(ComputerFiles::ensure(name, line),
                QStringLiteral("The file %1 cannot be made.").arg(shown(ComputerFiles::path(name))));
}

void Startup::createExportFiles()
{
    const QString dsr = Paths::dataPath(QStringLiteral("Data\\DSR"));
    require(Paths::ensureFolder(dsr), QStringLiteral("The folder %1 cannot be made.").arg(shown(dsr)));
    for (const char *name : {"DSRStock.txt", "DSRCust.txt", "DSRProducts.txt"}) {
        QFile f(dsr + QLatin1Char('/') + QLatin1String(name));
        // Made only where none is: an export already there is never
        // opened for writing.
        if (!f.exists())
            require(f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.exists(),
                    QStringLiteral("The file %1 cannot be made: %2").arg(shown(f.fileName()), f.errorString()));
    }
}

void Startup::deleteEmptyCashRows(const Database &db)
{
    // Read first: the start writes only when there is something to delete,
    // so it does not wait for its own steps' write beside it.
    const QString empty = QStringLiteral("COALESCE(Inc, 0) = 0 AND COALESCE(Out, 0) = 0");
    if (db.scalar(QStringLiteral("SELECT 1 FROM CashinHand WHERE %1 LIMIT 1").arg(empty)).isValid())
        db.exec(QStringLiteral("DELETE FROM CashinHand WHERE %1").arg(empty));
}

void Startup::resetDayProfitOnNewDay(const Database &db)
{
    const QString key = Info::text(db, InfoCells::DayProfitKey).trimmed();
    // Written only when it is not 0 yet: every start of the day until an
    // invoice window takes the new day's key finds the old key.
    if (!key.isEmpty() && !DayKey::isDay(key, Clock::today())
        && Info::text(db, InfoCells::DayProfit) != QLatin1String("0"))
        Info::set(db, InfoCells::DayProfit, QStringLiteral("0"));
}

void Startup::purgeRemotePrintQueue(const Database &db)
{
    // A request this workstation had claimed when it stopped waits again.
    // Another server's claim is left to the print servers: they give it up
    // only when that server has stopped beating, never by comparing the
    // clock of this computer with the claim's time.
    // Each change is made only when a row needs it (read first).
    const QString ownClaims = QStringLiteral("LC = 2 AND ClaimedBy = ?");
    if (db.scalar(QStringLiteral("SELECT 1 FROM RemPrint WHERE %1 LIMIT 1").arg(ownClaims), {Workstation::tag()})
            .isValid())
        db.exec(QStringLiteral("UPDATE RemPrint SET LC = 1, ClaimedBy = NULL, ClaimedAt = NULL WHERE %1").arg(ownClaims),
                {Workstation::tag()});
    // Only requests nobody will serve any more: a request still waiting
    // (LC 1) may have been queued by another workstation a moment ago.
    const QString unserved = QStringLiteral("COALESCE(USR, '') = '' AND COALESCE(LC, 0) NOT IN (1, 2)");
    if (db.scalar(QStringLiteral("SELECT 1 FROM RemPrint WHERE %1 LIMIT 1").arg(unserved)).isValid())
        db.exec(QStringLiteral("DELETE FROM RemPrint WHERE %1").arg(unserved));
}

Startup::Result Startup::runSchema(const Database &db)
{
    Result r;
    step(r, QStringLiteral("Schema version"), [&] {
        Info::setIfNull(db, InfoCells::SchemaVersion, QStringLiteral("0"));
        r.schemaVersion = Info::text(db, InfoCells::SchemaVersion).toInt();
    });
    step(r, QStringLiteral("Schema upgrade"), [&] {
        const UpgradeResult upgrade =
            SchemaUpgrade::dataUpdateGen(db, r.schemaVersion.value_or(0), SchemaUpgrade::LedgerCheck::Without);
        require(upgrade.ok, upgrade.errors.join(QLatin1Char('\n')));
    });
    return r;
}

void Startup::runCounts(const Database &db, Result &r)
{
    // The ledger check belongs to the upgrade's repairs, and is told so.
    step(r, QStringLiteral("Schema upgrade"), [&] {
        const UpgradeResult check = SchemaUpgrade::ledgerCheck(db);
        require(check.ok, check.errors.join(QLatin1Char('\n')));
    });
    step(r, QStringLiteral("Stock recount"), [&] {
        QString error;
        require(Recompute::updAllStock(db, &error), error);
    });
}

Startup::Result Startup::runData(const Database &db)
{
    Result r;
    step(r, QStringLiteral("Schema version"), [&] {
        Info::setIfNull(db, InfoCells::SchemaVersion, QStringLiteral("0"));
        r.schemaVersion = Info::text(db, InfoCells::SchemaVersion).toInt();
    });
    step(r, QStringLiteral("Schema upgrade"), [&] {
        const UpgradeResult upgrade = SchemaUpgrade::dataUpdateGen(db, r.schemaVersion.value_or(0));
        require(upgrade.ok, upgrade.errors.join(QLatin1Char('\n')));
    });
    step(r, QStringLiteral("Stock recount"), [&] {
        QString error;
        require(Recompute::updAllStock(db, &error), error);
    });
    return r;
}

void Startup::runRest(const Database &db, Result &r)
{
    Settings &s = Settings::live();
    if (r.schemaVersion)
        s.shared.dataSchemaVer = *r.schemaVersion;
    step(r, QStringLiteral("Settings folder"), [&] { createComputerFiles(); });
    step(r, QStringLiteral("Export folder"), [&] { createExportFiles(); });
    step(r, QStringLiteral("Empty cash-book rows"), [&] { deleteEmptyCashRows(db); });
    step(r, QStringLiteral("Day's profit"), [&] { resetDayProfitOnNewDay(db); });
    step(r, QStringLiteral("Remote print queue"), [&] { purgeRemotePrintQueue(db); });
    // The pictures live in the shared database, their copies in this
    // program folder: every workstation prints the same ones.
    step(r, QStringLiteral("Invoice pictures"), [&] { BusinessInfo::syncPictures(db); });
    Session::setOldData(false);
    step(r, QStringLiteral("Dot-matrix port"),
         [&] { Info::setIfNull(db, InfoCells::DotMatrixPort, QStringLiteral("1")); });
    step(r, QStringLiteral("Administrator password"),
         [&] { Info::setIfNull(db, InfoCells::AdminPassword, QStringLiteral("")); });
    step(r, QStringLiteral("Settings"), [&] {
        s.options = Settings::loadOptions(db);
        const int schema = s.shared.dataSchemaVer;
        s.shared = Settings::loadShared(db);
        s.shared.dataSchemaVer = schema;
        s.shared.invWinCount = 0;
    });
}

Startup::Result Startup::run(const Database &db)
{
    Result r = runData(db);
    runRest(db, r);
    return r;
}

QString Startup::failureTitle()
{
    return QStringLiteral("Start-up");
}

QString Startup::failureText(const Result &result)
{
    if (result.ok())
        return QString();
    QStringList lines;
    for (const Failure &f : result.failures)
        lines << f.step + QStringLiteral(": ") + (f.reason.isEmpty() ? QStringLiteral("failed") : f.reason);
    return QStringLiteral("These start-up steps failed; the program has carried on without them:\n\n")
         + lines.join(QLatin1Char('\n'));
}

} // namespace cnorda
