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

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

using namespace cnorda;

// "cnorda.app.info=true" in QT_LOGGING_RULES shows the start-up milestones.
Q_LOGGING_CATEGORY(lcStart, "cnorda.app", QtWarningMsg)
// "cnorda.keys.info=true" follows the keys: each box that takes them, each
// key pressed and where it goes, and each child window of the main window
// that becomes the active one.
Q_LOGGING_CATEGORY(lcKeys, "cnorda.keys", QtWarningMsg)

namespace {

// "screen/box [window title]": the screen is the child window's screen (or
// the window) that holds the box.
QString keysPlace(const QWidget *box)
{
    if (!box)
        return QStringLiteral("(none)");
    const QWidget *screen = box->window();
    for (const QWidget *w = box; w; w = w->parentWidget()) {
        if (auto *sub = qobject_cast<const QMdiSubWindow *>(w)) {
            screen = sub->widget() ? sub->widget() : sub;
            break;
        }
    }
    return screen->objectName() + QLatin1Char('/') + box->objectName() + QStringLiteral(" [")
         + box->window()->windowTitle() + QLatin1Char(']');
}

// Each key pressed, with the box it goes to.
class KeyWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
            const auto *k = static_cast<QKeyEvent *>(event);
            const QString key = k->text().trimmed().isEmpty() ? QKeySequence(k->key()).toString() : k->text();
            qCInfo(lcKeys).noquote() << "key" << key << "to" << keysPlace(QApplication::focusWidget());
        }
        return false;
    }
};

// Where the box with the keys lies on the screen (a button with its text),
// and what the pointer is over then: a test on a real display clicks by
// them.
void sayWhere(const QWidget *box)
{
    if (!box)
        return;
    const QRect r(box->mapToGlobal(QPoint(0, 0)), box->size());
    const auto *button = qobject_cast<const QAbstractButton *>(box);
    qCInfo(lcKeys).noquote() << QStringLiteral("keys at: %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                             << (button ? button->text() : QString());
    qCInfo(lcKeys).noquote() << "pointer over:" << keysPlace(QApplication::widgetAt(QCursor::pos()));
}

// From the start, the question of a new database included.
void followKeys()
{
    if (!lcKeys().isInfoEnabled())
        return;
    qApp->installEventFilter(new KeyWatch(qApp));
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget *, QWidget *now) {
        qCInfo(lcKeys).noquote() << "keys:" << keysPlace(now);
        sayWhere(now);
    });
}

void followChildWindows(MainWindow *window)
{
    if (!lcKeys().isInfoEnabled())
        return;
    QObject::connect(window->mdiArea(), &QMdiArea::subWindowActivated, window, [](QMdiSubWindow *sub) {
        qCInfo(lcKeys).noquote() << "active child:"
                                 << (sub && sub->widget() ? sub->widget()->objectName() : QStringLiteral("(none)"));
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QtDialogs::install();
    QtPickers::install();
    WaitingNotice::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Velloran"));
    QCoreApplication::setApplicationName(QStringLiteral("CNorda"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CNORDA_VERSION));
    followKeys();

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
        followChildWindows(window);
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
