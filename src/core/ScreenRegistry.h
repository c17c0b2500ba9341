#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace cnorda {

// Screen key -> factory. Menus, the administrator gate and screen-to-screen
// hand-offs open screens by key, so no subsystem includes another's screens.
class ScreenRegistry
{
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    static ScreenRegistry &instance();

    void add(const QString &key, Factory factory);
    bool has(const QString &key) const;
    // A new screen, or nullptr when the key has no factory.
    QWidget *create(const QString &key, QWidget *parent = nullptr) const;
    QStringList keys() const;
    void clear();

private:
    QHash<QString, Factory> m_factories;
};

} // namespace cnorda
