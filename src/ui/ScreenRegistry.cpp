/*
 * Keeps two tables of callables, one building screens and one running commands, filled by the add
 * methods and looked up later by key. Keys are lower-cased when stored and at each lookup, so
 * their case makes no difference.
 */
#include "ScreenRegistry.h"

namespace cnorda {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &key, Factory factory)
{
    // Adding a key again replaces its factory: "Stock" and then "STOCK" leave one entry, "stock".
    m_factories.insert(key.toLower(), std::move(factory));
}

void ScreenRegistry::add(const QString &key, std::function<QWidget *(QWidget *parent)> factory)
{
    add(key, Factory([f = std::move(factory)](QWidget *parent, const QVariantMap &) { return f(parent); }));
}

bool ScreenRegistry::has(const QString &key) const
{
    return m_factories.contains(key.toLower());
}

QWidget *ScreenRegistry::create(const QString &key, QWidget *parent, const QVariantMap &args) const
{
    const auto it = m_factories.constFind(key.toLower());
    // A key added with an empty Factory is found by has() but still gives nullptr here.
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    return (*it)(parent, args);
}

void ScreenRegistry::addCommand(const QString &key, Command command)
{
    m_commands.insert(key.toLower(), std::move(command));
}

bool ScreenRegistry::hasCommand(const QString &key) const
{
    return m_commands.contains(key.toLower());
}

bool ScreenRegistry::runCommand(const QString &key, QWidget *mainWindow, const QVariantMap &args) const
{
    const auto it = m_commands.constFind(key.toLower());
    if (it == m_commands.constEnd() || !*it)
        return false;
    (*it)(mainWindow, args);
    return true;
}

QStringList ScreenRegistry::keys() const
{
    // A key in both tables is listed twice, in lower case.
    QStringList k = m_factories.keys() + m_commands.keys();
    k.sort();
    return k;
}

void ScreenRegistry::clear()
{
    m_factories.clear();
    m_commands.clear();
}

} // namespace cnorda
