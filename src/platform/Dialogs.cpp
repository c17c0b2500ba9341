#include "Dialogs.h"

#include <QtGlobal>

namespace cnorda {

namespace {

// Without a screen (a tool run, or before the program installs its message
// boxes) a message goes to the error output and a question takes its
// default button; nothing is typed.
class TextDialogs : public Dialogs
{
public:
    void message(const QString &text, const QString &title, Icon) override
    {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
    }
    bool question(const QString &text, const QString &title, bool defaultYes) override
    {
        qWarning("%s: %s (%s)", qPrintable(title), qPrintable(text), defaultYes ? "Yes" : "No");
        return defaultYes;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    std::optional<double> number(const QString &, const QString &, double, int) override
    {
        return std::nullopt;
    }
};

Dialogs *g_installed = nullptr;
Dialogs *g_default = nullptr;

} // namespace

Dialogs &Dialogs::instance()
{
    if (g_installed)
        return *g_installed;
    if (g_default)
        return *g_default;
    static TextDialogs textDialogs;
    return textDialogs;
}

void Dialogs::setInstance(Dialogs *d) { g_installed = d; }

void Dialogs::setDefault(Dialogs *d) { g_default = d; }

} // namespace cnorda
