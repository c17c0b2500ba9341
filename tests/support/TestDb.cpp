/*
 * Points CNORDA_HOME at a temporary folder, opens the database and shares it, then puts the
 * environment back when the object goes.
 */
#include "TestDb.h"

#include "core/DataFile.h"
#include "platform/Paths.h"

namespace cnorda::test {

TestDb::TestDb()
    : m_oldHome(qgetenv("CNORDA_HOME")), m_db(std::make_unique<Database>())
{
    qputenv("CNORDA_HOME", m_dir.path().toUtf8());
    m_ok = DataFile::open(*m_db, Paths::databaseFile(), &m_error);
    if (m_ok)
        Database::setShared(m_db.get());
}

TestDb::~TestDb()
{
    // Another connection may have been shared since; only this one is withdrawn, before the object
    // it points to is destroyed.
    if (Database::hasShared() && &Database::shared() == m_db.get())
        Database::setShared(nullptr);
    m_db.reset();
    if (m_oldHome.isNull())
        qunsetenv("CNORDA_HOME");
    else
        qputenv("CNORDA_HOME", m_oldHome);
}

QString TestDb::file() const { return m_db->fileName(); }

std::unique_ptr<Database> TestDb::openSecond() const
{
    auto second = std::make_unique<Database>();
    if (!second->open(m_db->fileName()))
        return nullptr;
    return second;
}

} // namespace cnorda::test
