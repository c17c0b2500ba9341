#pragma once

// The program's main window on a database, logged in as a user does, with
// the day's start-of-day jobs counted as done, at the size of a desktop's
// working area: the screens opened from it are laid out as they would be.

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "platform/Clock.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QSize>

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

} // namespace loggedin
