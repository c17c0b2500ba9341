#pragma once

#include <QString>

namespace cnorda {

class Database;

// Opens the program's database file, making it on the first start.
class DataFile
{
public:
    // Opens file on db and creates the layout when the file is new.
    // False with the reason in error when the file cannot be used.
    static bool open(Database &db, const QString &file, QString *error = nullptr);
};

} // namespace cnorda
