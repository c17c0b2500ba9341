#pragma once

namespace cnorda {

class Database;

// A write transaction held for the life of the object. The outermost one
// takes the write lock at once (BEGIN IMMEDIATE), so numbers read inside it
// ("highest plus one") stay ours until commit; nested ones become savepoints.
// Destroyed without commit(), it rolls back everything it did.
class WriteTransaction
{
public:
    explicit WriteTransaction(const Database &db);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    void commit();
    void rollback();

private:
    const Database &m_db;
    int m_level;
    bool m_open = true;
};

} // namespace cnorda
