/*
 * Takes the place of the program's dialogs while it lives. Each call is recorded first and then,
 * except for a message, takes the next answer from one queue shared by all kinds, so answers must
 * be queued in the order the dialogs come.
 */
#include "support/ScriptedDialogs.h"

namespace cnorda {

ScriptedDialogs::ScriptedDialogs() { Dialogs::setInstance(this); }

ScriptedDialogs::~ScriptedDialogs()
{
    // A double installed later stays in place.
    if (&Dialogs::instance() == this)
        Dialogs::setInstance(nullptr);
}

QVariant ScriptedDialogs::next()
{
    if (m_script.isEmpty())
        return QVariant();
    return m_script.takeFirst();
}

void ScriptedDialogs::message(const QString &text, const QString &title, Icon icon)
{
    m_shown.append({Kind::Message, title, text, icon, false});
}

bool ScriptedDialogs::question(const QString &text, const QString &title, bool defaultYes)
{
    m_shown.append({Kind::Question, title, text, Icon::Question, defaultYes});
    const QVariant v = next();
    // A queued invalid value gives the default too, but is used up.
    return v.isValid() ? v.toBool() : defaultYes;
}

std::optional<QString> ScriptedDialogs::input(const QString &prompt, const QString &title,
                                              const QString &, bool)
{
    m_shown.append({Kind::Input, title, prompt, Icon::None, false});
    const QVariant v = next();
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<double> ScriptedDialogs::number(const QString &prompt, const QString &title,
                                              double, int)
{
    m_shown.append({Kind::Number, title, prompt, Icon::None, false});
    const QVariant v = next();
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Text that is no number, such as "abc", cancels like an invalid value.
    if (!v.isValid() || !ok)
        return std::nullopt;
    return d;
}

} // namespace cnorda
