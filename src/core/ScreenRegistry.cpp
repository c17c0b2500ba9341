/*
 * Maps lower-cased screen keys to factory functions in one shared table, so add(), has() and
 * create() find a key in any case.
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
    m_factories.insert(key.toLower(), std::move(factory));
}

bool ScreenRegistry::has(const QString &key) const
{
    return m_factories.contains(key.toLower());
}

QWidget *ScreenRegistry::create(const QString &key, QWidget *parent) const
{
    const auto it = m_factories.constFind(key.toLower());
    // An empty std::function counts as no factory, since calling it would throw.
    if (it == m_factories.constEnd() || !*it)
        return nullptr;
    return (*it)(parent);
}

QStringList ScreenRegistry::keys() const
{
    QStringList k = m_factories.keys();
    // Sorted because a hash has no stable order.
    k.sort();
    return k;
}

void ScreenRegistry::clear() { m_factories.clear(); }

} // namespace cnorda
