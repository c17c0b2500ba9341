#include "app/PrintingSetup.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "invoice/InvoiceScreens.h"
#include "maintenance/DataCommands.h"
#include "masterdata/MasterDataScreens.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/widgets/QtDialogs.h"
#include "reports/CoreReportCommands.h"
#include "shell/LoadingScreen.h"
#include "shell/MainWindow.h"
#include "sms/SmsScreens.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QPointer>

using namespace cnorda;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Velloran"));
    QCoreApplication::setApplicationName(QStringLiteral("CNorda"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CNORDA_VERSION));

    // Without its database the program cannot do anything: say so and end.
    Database db(QStringLiteral("DbConn"));
    QString error;
    if (!DataFile::open(db, Paths::databaseFile(), &error)) {
        dialogs().message(QStringLiteral("The database file %1 cannot be opened.\n%2")
                              .arg(Paths::databaseFile(), error),
                          QStringLiteral("Database"), Dialogs::Icon::Critical);
        return 1;
    }
    Database::setShared(&db);
    CoreReportCommands::registerAll(ScreenRegistry::instance());
    registerDataCommands();
    registerSmsScreens();
    registerMasterDataScreens();
    registerInvoiceScreens();
    installInvoicePrinting();

    auto *loading = new LoadingScreen(Info::text(db, InfoCells::BusinessName), Info::text(db, InfoCells::BusinessAddress));
    loading->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MainWindow> window;
    QObject::connect(loading, &LoadingScreen::finished, [&] {
        window = new MainWindow(db);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QtDialogs::setOwner(window);
        CoreReportCommands::attachReportWindows(window->mdiArea());
        window->showMaximized();
        window->load();
        loading->close();
    });
    loading->show();
    return app.exec();
}
