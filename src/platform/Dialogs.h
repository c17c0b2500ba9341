#pragma once

#include <QString>
#include <optional>

namespace cnorda {

// Every message box, Yes/No question and input box of the program goes
// through this interface, so tests can read the exact texts and answer them.
// The header holds no widget type: logic classes may ask questions too.
class Dialogs
{
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Dialogs() = default;

    virtual void message(const QString &text, const QString &title,
                         Icon icon = Icon::Information) = 0;
    // Yes/No question; defaultYes chooses the button that Enter presses.
    virtual bool question(const QString &text, const QString &title,
                          bool defaultYes = true) = 0;
    // Text input; nullopt when cancelled. password masks the typing.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &initial = QString(),
                                         bool password = false) = 0;
    // Number input; nullopt when cancelled or not a number.
    virtual std::optional<double> number(const QString &prompt, const QString &title,
                                         double initial = 0.0, int decimals = 2) = 0;

    // The program-wide instance: the one a test installed, else the
    // default (the program's message boxes once QtDialogs::install() ran).
    static Dialogs &instance();
    // Installs d (not owned); nullptr restores the default.
    static void setInstance(Dialogs *d);
    // The default dialogs (not owned).
    static void setDefault(Dialogs *d);
};

// Shorthand used by screens and logic alike.
inline Dialogs &dialogs() { return Dialogs::instance(); }

// Says the refusal, when there is one, as a Critical message under title:
// true when the step must stop.
inline bool refuse(const std::optional<QString> &why, const QString &title)
{
    if (!why)
        return false;
    dialogs().message(*why, title, Dialogs::Icon::Critical);
    return true;
}

} // namespace cnorda
