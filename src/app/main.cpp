#include "app/AppSetup.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/StartupJob.h"
#include "platform/Dialogs.h"
#include "platform/widgets/QtDialogs.h"
#include "platform/widgets/QtPickers.h"
#include "shell/LoadingScreen.h"
#include "shell/MainWindow.h"
#include "ui/WaitingNotice.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>

using namespace cnorda;

// "cnorda.app.info=true" in QT_LOGGING_RULES shows the start-up milestones.
Q_LOGGING_CATEGORY(lcStart, "cnorda.app", QtWarningMsg)

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs::install();
    QtPickers::install();
    WaitingNotice::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Velloran"));
    QCoreApplication::setApplicationName(QStringLiteral("CNorda"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CNORDA_VERSION));

    // Without its database the program cannot do anything: say why and end.
    // A new database is made only when the user agrees to it here.
    Database db(QStringLiteral("DbConn"));
    const QString title = QStringLiteral("Database");
    const DataFile::StartResult start = DataFile::openAtStart(db, [&title](const QString &question) {
        return dialogs().question(question, title, false);
    });
    if (start.kind == DataFile::Start::Declined)
        return 1;
    if (start.kind == DataFile::Start::Refused) {
        dialogs().message(start.message, title, Dialogs::Icon::Critical);
        return 1;
    }
    Database::setShared(&db);
    AppSetup::registerAll();

    auto *loading = new LoadingScreen(Info::text(db, InfoCells::BusinessName), Info::text(db, InfoCells::BusinessAddress));
    loading->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MainWindow> window;
    // The schema steps of the start run while the animation plays, and the
    // main window opens once both have ended; the reads of the whole file
    // (ledger check, stock recount) go on while it is open.
    StartupJob job(db.fileName());
    bool animationOver = false;
    bool opened = false;
    const auto openWindow = [&] {
        if (opened || !animationOver || !job.schemaDone())
            return;
        opened = true;
        window = new MainWindow(db);
        window->setAttribute(Qt::WA_DeleteOnClose);
        AppSetup::attach(*window, db);
        QtDialogs::setOwner(window);
        window->showMaximized();
        window->load(&job);
        loading->close();
        qCInfo(lcStart) << "main window shown:" << window->windowTitle();
    };
    QObject::connect(loading, &LoadingScreen::finished, [&] {
        animationOver = true;
        openWindow();
    });
    job.start(openWindow, [&] {
        if (window)
            window->countsDone(job);
    });
    loading->show();
    return app.exec();
}
