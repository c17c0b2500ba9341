/*
 * Makes three database tools reachable by command name: each registered lambda passes on to a
 * local function that works on the shared connection. The error check and the stock recount run
 * under a busy cursor, which is restored before any message appears. The check goes on to report
 * its result, while the recount speaks up only on failure.
 */
#include "DataCommands.h"
#include "Backups.h"
#include "BusyCursor.h"
#include "DataCheck.h"
#include "DataCheckBar.h"
#include "core/Database.h"
#include "core/Recompute.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRegistry.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace cnorda {

namespace {

void checkDatabase(QWidget *mainWindow)
{
    BusyCursor wait;
    QStringList failed;
    {
        // The inner block ends the bar's life before the result is reported.
        DataCheckBar bar(mainWindow);
        failed = DataCheck::checkForErrors(Database::shared(), bar.progress());
    }
    wait.restore();
    DataCheck::reportCheckResult(failed);
}

void fixStockQuantity()
{
    BusyCursor wait;
    const bool ok = Recompute::updAllStock(Database::shared());
    wait.restore();
    if (!ok)
        dialogs().message(QStringLiteral("The stock quantities could not be recounted; they stay as they were."),
                          QStringLiteral("Fix Stock Quantity"), Dialogs::Icon::Critical);
}

void copyToBackupFolder(QWidget *mainWindow)
{
    const auto choose = [mainWindow]() {
        // absolutePath drops the last part of the path, so the dialog opens one level above the
        // backup folder: /data/backup gives /data. A cancelled dialog hands an empty string to
        // Backups.
        const QString start = QFileInfo(Paths::backupRoot()).absolutePath();
        return QFileDialog::getExistingDirectory(mainWindow, QStringLiteral("Dat Backup Location:"), start);
    };
    Backups::copyToBackupFolder(Database::shared(), choose);
    // The menu item's caption names the folder kept for the next time.
    if (auto *host = dynamic_cast<ScreenHost *>(mainWindow))
        host->refreshLocks();
}

} // namespace

void registerDataCommands()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.addCommand(QStringLiteral("mnuCheckData"),
                        [](QWidget *mainWindow, const QVariantMap &) { checkDatabase(mainWindow); });
    registry.addCommand(QStringLiteral("mnuFixQty"),
                        [](QWidget *, const QVariantMap &) { fixStockQuantity(); });
    registry.addCommand(QStringLiteral("CopyData"),
                        [](QWidget *mainWindow, const QVariantMap &) { copyToBackupFolder(mainWindow); });
}

} // namespace cnorda
