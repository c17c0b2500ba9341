/*
 * Derives each frame from a tick count alone and holds no timer, so the caller sets the pace.
 */
#include "LoadingAnimation.h"

namespace cnorda {

bool LoadingAnimation::tick()
{
    static const char *spin[] = {"|", "/", "--", "\\"};
    dots += QLatin1Char('.');
    spinner = QString::fromLatin1(spin[counter % 4]);
    // Ticks 1, 11 and 21 (counter 0, 10 and 20) restart the dots.
    if (counter % 10 == 0 && counter < 30) {
        status = QStringLiteral("Loading ");
        dots.clear();
        spinner.clear();
    }
    const int before = counter++;
    if (before == 29) {
        status = QStringLiteral("Complete");
        spinnerVisible = false;
    }
    if (counter > 60) {
        spinner.clear();
        return true;
    }
    return false;
}

} // namespace cnorda
