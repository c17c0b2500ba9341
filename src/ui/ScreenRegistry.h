#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace cnorda {

// Screen key -> factory. Menus, the administrator gate and screen-to-screen
// hand-offs open screens by key, so no subsystem includes another's screens.
// A command is an action without a screen of its own (a report built and
// shown at once, a database tool run from a menu).
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent, const QVariantMap &args)>;
    using Command = std::function<void(QWidget *mainWindow, const QVariantMap &args)>;

    static ScreenRegistry &instance();

    void add(const QString &key, Factory factory);
    void add(const QString &key, std::function<QWidget *(QWidget *parent)> factory);
    bool has(const QString &key) const;
    // A new screen, or nullptr when the key has no factory.
    QWidget *create(const QString &key, QWidget *parent = nullptr, const QVariantMap &args = {}) const;

    void addCommand(const QString &key, Command command);
    bool hasCommand(const QString &key) const;
    bool runCommand(const QString &key, QWidget *mainWindow, const QVariantMap &args = {}) const;

    QStringList keys() const;
    void clear();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, Command> m_commands;
};

} // namespace cnorda
