/*
 * Settles on one program and starts it detached, so it keeps running after this one ends. The
 * names are searched on the PATH in the order listed.
 */
#include "Calculator.h"

#include "platform/Dialogs.h"

#include <QProcess>
#include <QStandardPaths>

namespace cnorda::Calculator {

bool start()
{
    QString program = qEnvironmentVariable("CNORDA_CALCULATOR");
    if (program.isEmpty()) {
        for (const char *candidate : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
            program = QStandardPaths::findExecutable(QString::fromLatin1(candidate));
            if (!program.isEmpty())
                break;
        }
    }
    // A program named in the environment is started without a search, and the listed ones are not
    // tried when it fails.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return true;
    dialogs().message(QStringLiteral("Calculater missing"), QStringLiteral("Calculater Missing"),
                      Dialogs::Icon::Warning);
    return false;
}

} // namespace cnorda::Calculator
