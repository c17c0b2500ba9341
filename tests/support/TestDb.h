#pragma once

#include "core/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace cnorda::test {

// A temporary program folder (CNORDA_HOME) with a new database file made by
// the program's own schema, installed as the shared connection.
class TestDb
{
public:
    TestDb();
    ~TestDb();

    Database &db() { return *m_db; }
    QString home() const { return m_dir.path(); }
    QString file() const;
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

    // A second connection on the same file (another workstation).
    std::unique_ptr<Database> openSecond() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    std::unique_ptr<Database> m_db;
    bool m_ok = false;
    QString m_error;
};

} // namespace cnorda::test
