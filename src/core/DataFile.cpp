#include "DataFile.h"
#include "Database.h"
#include "Schema.h"

namespace cnorda {

bool DataFile::open(Database &db, const QString &file, QString *error)
{
    if (!db.open(file, error))
        return false;
    try {
        Schema::ensure(db);
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        db.close();
        return false;
    }
    return true;
}

} // namespace cnorda
