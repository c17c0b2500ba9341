#pragma once

// The program's main window on a database, logged in as a user does, with
// the day's start-of-day jobs counted as done, at the size of a desktop's
// working area: the screens opened from it are laid out as they would be.

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "platform/Clock.h"
#include "shell/MainMenuScreen.h"
#include "distribution/DistMenu.h"
#include "shell/MainWindow.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QStringList>

#include <memory>

namespace loggedin {

// The working area of a 1366 x 768 desktop under its task bar.
inline const QSize kClient(1366, 768 - 40);

// None when the login failed.
inline std::unique_ptr<cnorda::MainWindow> window(const cnorda::Database &db, QSize size = kClient)
{
    using namespace cnorda;
    Info::set(db, 6, DayKey::of(Clock::today()));
    Info::set(db, 2, DayKey::of(Clock::today()));
    auto w = std::make_unique<MainWindow>(db);
    AppSetup::attach(*w, db);
    w->resize(size);
    w->show();
    w->load();
    if (!w->mainMenu()->login())
        return nullptr;
    w->closeScreens({QStringLiteral("PWRD")});
    QApplication::processEvents();
    return w;
}

// Every screen the menus open, as keys for openScreen(): each registered
// screen but the login, "" for the options screen and "Dist <item>" for the
// distribution launcher opened by each of its menu items.
inline QStringList screenKeys()
{
    using namespace cnorda;
    QStringList keys;
    for (const QString &key : ScreenRegistry::instance().keys())
        if (ScreenRegistry::instance().has(key) && key != QLatin1String("PWRD"))
            keys << key;
    keys << QString();
    for (const QString &item : DistMenu::items())
        if (!item.isEmpty())
            keys << QStringLiteral("Dist ") + item;
    return keys;
}

// Opens the screen of a key of screenKeys() as its menu does; nullptr when
// it does not open.
inline QWidget *openScreen(cnorda::MainWindow &w, const QString &key)
{
    if (key.startsWith(QLatin1String("Dist "))) {
        auto *action = w.findChild<QAction *>(key.mid(5));
        if (!action)
            return nullptr;
        action->trigger();
        QApplication::processEvents();
        return w.findScreen(QStringLiteral("Dist"));
    }
    if (key.isEmpty()) {
        w.showOptions(true);
        QApplication::processEvents();
        QMdiSubWindow *sub = w.mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    return w.openScreen(key);
}

} // namespace loggedin
