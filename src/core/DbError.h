#pragma once

#include <stdexcept>
#include <QString>

namespace cnorda {

// A statement that failed. Multi-table saves let it unwind to their
// WriteTransaction, which rolls everything back.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, const QString &sql = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql) {}

    QString message() const { return m_message; }
    QString sql() const { return m_sql; }

private:
    QString m_message;
    QString m_sql;
};

} // namespace cnorda
