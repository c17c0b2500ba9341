#include "Info.h"
#include "Database.h"

namespace cnorda::Info {

namespace {
QString name(Col col)
{
    switch (col) {
    case Col::Vallu0: return QStringLiteral("Vallu0");
    case Col::Vallu2: return QStringLiteral("Vallu2");
    case Col::Vallu4: return QStringLiteral("Vallu4");
    case Col::Valu: return QStringLiteral("Valu");
    }
    return QStringLiteral("Vallu0");
}
} // namespace

QVariant get(const Database &db, int nbr, Col col)
{
    try {
        const Rows r = db.rows(QStringLiteral("SELECT %1 FROM info WHERE nbr = ?").arg(name(col)), {nbr});
        if (r.isEmpty())
            return QVariant();
        const QVariant v = r.first().value(0);
        return v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(v.toString());
    } catch (const DbError &) {
        // An unreadable cell reads as missing, outside a transaction only:
        // inside one the caller's writes must not go on without it.
        if (db.inTransaction())
            throw;
        return QVariant();
    }
}

QString text(const Database &db, int nbr, Col col)
{
    const QVariant v = get(db, nbr, col);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

bool isNull(const Database &db, int nbr, Col col)
{
    const QVariant v = get(db, nbr, col);
    return !v.isValid() || v.isNull();
}

void set(const Database &db, int nbr, Col col, const QString &value)
{
    db.exec(QStringLiteral("UPDATE info SET %1 = ? WHERE nbr = ?").arg(name(col)), {value, nbr});
}

void setIfNull(const Database &db, int nbr, Col col, const QString &value)
{
    // Read first: a cell that holds a value takes no write, so a reader of
    // the settings never waits for another connection's write to end.
    if (!isNull(db, nbr, col))
        return;
    db.exec(QStringLiteral("UPDATE info SET %1 = ? WHERE nbr = ? AND %1 IS NULL").arg(name(col)), {value, nbr});
}

void put(const Database &db, int nbr, Col col, const QString &value)
{
    if (db.execCount(QStringLiteral("UPDATE info SET %1 = ? WHERE nbr = ?").arg(name(col)), {value, nbr}) == 0)
        db.exec(QStringLiteral("INSERT INTO info (nbr, %1) VALUES (?, ?)").arg(name(col)), {nbr, value});
}

} // namespace cnorda::Info
