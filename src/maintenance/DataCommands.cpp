#include "DataCommands.h"
#include "Backups.h"
#include "BusyCursor.h"
#include "DataCheck.h"
#include "core/Database.h"
#include "core/Recompute.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRegistry.h"

#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace cnorda {

namespace {

void checkDatabase(QWidget *mainWindow)
{
    BusyCursor wait;
    QProgressDialog bar(QStringLiteral("Checking the database ..."), QString(), 0, 1, mainWindow);
    bar.setObjectName(QStringLiteral("PGB"));
    bar.setWindowTitle(QStringLiteral("Data Check"));
    bar.setWindowModality(Qt::WindowModal);
    bar.setMinimumDuration(0);
    bar.setAutoClose(false);
    bar.setAutoReset(false);
    const DataCheck::Progress progress = [&bar](int value, int maximum, bool visible) {
        if (!visible) {
            bar.hide();
            return;
        }
        bar.setMaximum(maximum);
        bar.setValue(value);
    };
    const QStringList failed = DataCheck::checkForErrors(Database::shared(), progress);
    bar.hide();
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
