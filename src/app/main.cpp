#include "core/DataFile.h"
#include "core/Database.h"
#include "core/MainWindow.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/QtDialogs.h"

#include <QApplication>

using namespace cnorda;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velloran"));
    QCoreApplication::setApplicationName(QStringLiteral("CNorda"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CNORDA_VERSION));

    Database db(QStringLiteral("DbConn"));
    QString error;
    if (!DataFile::open(db, Paths::databaseFile(), &error)) {
        dialogs().message(QStringLiteral("The database file %1 cannot be opened.\n%2")
                              .arg(Paths::databaseFile(), error),
                          QStringLiteral("Database"), Dialogs::Icon::Critical);
        return 1;
    }
    Database::setShared(&db);

    MainWindow window;
    QtDialogs::setOwner(&window);
    window.showMaximized();
    return app.exec();
}
