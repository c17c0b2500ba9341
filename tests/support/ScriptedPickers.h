#pragma once

#include "platform/Pickers.h"

#include <QList>
#include <QStringList>

namespace cnorda {

// Test double of the colour and file dialogs: answers from a script and
// records what was asked. Installed on construction, removed on destruction.
class ScriptedPickers : public Pickers
{
public:
    ScriptedPickers();
    ~ScriptedPickers() override;

    // Queue answers; an empty optional cancels. An empty script cancels.
    void answerColour(std::optional<qint64> c) { m_colours.append(c); }
    void answerFile(std::optional<QString> f) { m_files.append(f); }
    void answerFolder(std::optional<QString> f) { m_folders.append(f); }

    // Every dialog shown: "colour" or the file dialog's title.
    const QStringList &asked() const { return m_asked; }
    // The colour each colour dialog was opened with.
    const QList<qint64> &initialColours() const { return m_initial; }
    // The filter each file dialog was given.
    const QStringList &filters() const { return m_filters; }
    // The folder each file and folder dialog opened at, in turn.
    const QStringList &folderStarts() const { return m_starts; }

    std::optional<qint64> colour(qint64 initial) override;
    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &start) override;
    std::optional<QString> folder(const QString &title, const QString &start) override;

private:
    QList<std::optional<qint64>> m_colours;
    QList<std::optional<QString>> m_files, m_folders;
    QStringList m_asked, m_filters, m_starts;
    QList<qint64> m_initial;
};

} // namespace cnorda
