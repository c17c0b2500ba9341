#pragma once

namespace cnorda {

class Database;

// A write transaction held for the life of the object. The outermost one
// takes the write lock at once (BEGIN IMMEDIATE), so numbers read inside it
// ("highest plus one") stay ours until commit; nested ones become savepoints.
// Destroyed without commit(), it rolls back everything it did.
//
// SQLite rolls a transaction back by itself after some errors (a failed
// read of the disk, a full disk). A savepoint or a commit after that throws
// DbError, as does every statement of the connection until the outermost
// WriteTransaction ends: nothing runs on in autocommit.
//
// Taking the write lock and every statement inside share one waiting
// allowance (Database::lockWaitLimit); when it runs out the statement throws
// and the transaction rolls back.
class WriteTransaction
{
public:
    explicit WriteTransaction(const Database &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();
    // Never throws.
    void rollback();

private:
    const Database &m_db;
    int m_level;
    bool m_open = true;
};

} // namespace cnorda
