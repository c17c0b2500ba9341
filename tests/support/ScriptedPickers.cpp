/*
 * Takes the place of the program's pickers while it lives. Each kind of picker has its own queue,
 * so only the order within a kind matters.
 */
#include "support/ScriptedPickers.h"

namespace cnorda {

ScriptedPickers::ScriptedPickers() { Pickers::setInstance(this); }

ScriptedPickers::~ScriptedPickers()
{
    // Leaves a double installed later in place.
    if (&Pickers::instance() == this)
        Pickers::setInstance(nullptr);
}

std::optional<qint64> ScriptedPickers::colour(qint64 initial)
{
    m_asked.append(QStringLiteral("colour"));
    m_initial.append(initial);
    return m_colours.isEmpty() ? std::nullopt : m_colours.takeFirst();
}

std::optional<QString> ScriptedPickers::openFile(const QString &title, const QString &filter, const QString &start)
{
    m_asked.append(title);
    m_filters.append(filter);
    // Colour dialogs add no start, so these entries need not line up with m_asked.
    m_starts.append(start);
    return m_files.isEmpty() ? std::nullopt : m_files.takeFirst();
}

std::optional<QString> ScriptedPickers::folder(const QString &title, const QString &start)
{
    m_asked.append(title);
    m_starts.append(start);
    return m_folders.isEmpty() ? std::nullopt : m_folders.takeFirst();
}

} // namespace cnorda
