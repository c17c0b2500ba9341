#pragma once

#include <QString>

namespace cnorda {

// The loading screen's "Loading." animation: a status word, a growing row of
// dots and a spinner, stepped by a 10 ms timer; the 61st tick ends it.
struct LoadingAnimation
{
    QString status = QStringLiteral("Loading.");
    QString dots = QStringLiteral(".");
    QString spinner = QStringLiteral("/");
    bool spinnerVisible = true;
    int counter = 0;

    // One tick; true when the main window is to be shown.
    bool tick();
};

} // namespace cnorda
