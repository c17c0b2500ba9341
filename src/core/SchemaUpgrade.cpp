#include "SchemaUpgrade.h"
#include "Database.h"
#include "InfoCells.h"
#include "Recompute.h"
#include "Routines.h"
#include "Schema.h"
#include "WriteTransaction.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QRegularExpression>

#include <functional>
#include <iterator>
#include <optional>
#include <span>

// The layout text is compiled into this static library; registering it a
// second time is harmless.
static void initUpgradeResources() { Q_INIT_RESOURCE(core); }

namespace cnorda {

namespace {

// ---------------------------------------------------------------------------
// The layout a new file is made with, read from the schema text the program
// ships, so that an upgraded table gets exactly the definition of a new one.

struct ShippedColumn {
    QString name;
    QString definition; // "Name TYPE ..." as it stands in the table
    QString references; // parent table of a foreign key, or empty
    bool primaryKey = false;
};

class ShippedLayout
{
public:
    static const ShippedLayout &get()
    {
        static const ShippedLayout layout;
        return layout;
    }

    QString createTable(const QString &table) const
    {
        const QString sql = m_tables.value(table.toLower());
        if (sql.isEmpty())
            throw DbError(QStringLiteral("The current layout has no table %1").arg(table));
        return sql;
    }

    struct Index {
        QString name;  // as the layout spells it
        QString table; // in lower case
        QString sql;
        bool unique = false;
    };
    const QList<Index> &indexes() const { return m_indexes; }

    // The indexes of a table, in the layout's order.
    QStringList createIndexes(const QString &table) const
    {
        const QString owner = table.toLower();
        QStringList out;
        for (const Index &index : m_indexes) {
            if (index.table == owner)
                out.append(index.sql);
        }
        return out;
    }

    QString createIndex(const QString &name) const
    {
        for (const Index &index : m_indexes) {
            if (index.name.compare(name, Qt::CaseInsensitive) == 0)
                return index.sql;
        }
        throw DbError(QStringLiteral("The current layout has no index %1").arg(name));
    }

    QList<ShippedColumn> columns(const QString &table) const
    {
        const QString sql = createTable(table);
        const qsizetype open = sql.indexOf(QLatin1Char('('));
        const qsizetype close = sql.lastIndexOf(QLatin1Char(')'));
        QList<ShippedColumn> out;
        if (open < 0 || close <= open)
            return out;
        static const QRegularExpression refs(QStringLiteral("\\bREFERENCES\\s+\"?(\\w+)\"?"),
                                             QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression pk(QStringLiteral("\\bPRIMARY\\s+KEY\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
        for (const QString &part : splitTopLevel(sql.mid(open + 1, close - open - 1))) {
            const QString def = part.simplified();
            if (def.isEmpty())
                continue;
            QString name = def.section(QLatin1Char(' '), 0, 0);
            static const QStringList constraintWords = {
                QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("FOREIGN"),
                QStringLiteral("UNIQUE"), QStringLiteral("CHECK")};
            if (constraintWords.contains(name, Qt::CaseInsensitive))
                continue;
            name.remove(QLatin1Char('"'));
            ShippedColumn c;
            c.name = name;
            c.definition = def;
            const auto m = refs.match(def);
            if (m.hasMatch())
                c.references = m.captured(1);
            c.primaryKey = pk.match(def).hasMatch();
            out.append(c);
        }
        return out;
    }

    ShippedColumn column(const QString &table, const QString &name) const
    {
        for (const ShippedColumn &c : columns(table)) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        throw DbError(QStringLiteral("The current layout has no column %1.%2").arg(table, name));
    }

    QString createView(const QString &view) const { return m_views.value(view.toLower()); }
    QStringList viewNames() const { return m_viewNames; }

private:
    ShippedLayout()
    {
        static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+\"?(\\w+)\"?\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression index(
            QStringLiteral("^CREATE\\s+(UNIQUE\\s+)?INDEX\\s+\"?(\\w+)\"?\\s+ON\\s+\"?(\\w+)\"?\\s*\\("),
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression view(QStringLiteral("^CREATE\\s+VIEW\\s+\"?(\\w+)\"?\\s"),
                                             QRegularExpression::CaseInsensitiveOption);
        const QStringList files = {QStringLiteral("tables.sql"), QStringLiteral("worktables.sql"),
                                   QStringLiteral("views.sql")};
        for (const QString &file : files) {
            for (const QString &stmt : statements(text(file))) {
                if (const auto t = table.match(stmt); t.hasMatch()) {
                    m_tables.insert(t.captured(1).toLower(), stmt);
                } else if (const auto i = index.match(stmt); i.hasMatch()) {
                    m_indexes.append({i.captured(2), i.captured(3).toLower(), stmt, i.hasCaptured(1)});
                } else if (const auto v = view.match(stmt); v.hasMatch()) {
                    m_views.insert(v.captured(1).toLower(), stmt);
                    m_viewNames.append(v.captured(1));
                }
            }
        }
    }

    static QString text(const QString &name)
    {
        static const bool loaded = (initUpgradeResources(), true);
        Q_UNUSED(loaded);
        QFile f(QStringLiteral(":/cnorda/sql/") + name);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Missing schema resource %1").arg(name));
        return QString::fromUtf8(f.readAll());
    }

    // The statements of a script, without comments; the text of each is the
    // one SQLite keeps for an object made from the script.
    static QStringList statements(QString script)
    {
        static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
        script.remove(comment);
        QStringList out;
        for (const QString &s : script.split(QLatin1Char(';'))) {
            const QString t = s.trimmed();
            if (!t.isEmpty())
                out.append(t);
        }
        return out;
    }

    static QStringList splitTopLevel(const QString &body)
    {
        QStringList parts;
        int depth = 0;
        QString current;
        for (const QChar ch : body) {
            if (ch == QLatin1Char('('))
                ++depth;
            else if (ch == QLatin1Char(')'))
                --depth;
            if (ch == QLatin1Char(',') && depth == 0) {
                parts.append(current);
                current.clear();
            } else {
                current.append(ch);
            }
        }
        parts.append(current);
        return parts;
    }

    QHash<QString, QString> m_tables;
    QList<Index> m_indexes;
    QHash<QString, QString> m_views;
    QStringList m_viewNames;
};

// A table or column name of this code in SQL text.
QString q(const QString &name)
{
    return QLatin1Char('[') + Routines::identifier(name) + QLatin1Char(']');
}

int parseVersion(const QVariant &v)
{
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

// The version the file holds, without writing anything.
int storedVersion(const Database &db)
{
    try {
        const Rows r = db.rows(QStringLiteral("SELECT Vallu2 FROM info WHERE nbr = ?"), {InfoCells::SchemaVersion.nbr});
        return r.isEmpty() ? 0 : parseVersion(r.first().value(0));
    } catch (const DbError &) {
        // Inside a step the step must fail with it. After a step the version
        // only reports progress; 0 makes the next start run the steps again,
        // each of which checks what is already there.
        if (db.inTransaction())
            throw;
        return 0;
    }
}

// ---------------------------------------------------------------------------
// One step: its statements in one write transaction.

struct Step {
    const Database &db;
    bool changed = false;
};

// Foreign keys off for a table rebuild. The setting cannot change inside a
// transaction, so this comes before the step's BEGIN and goes after its end.
class ForeignKeysOff
{
public:
    explicit ForeignKeysOff(const Database &db) : m_db(db)
    {
        if (db.transactionDepth() > 0)
            throw DbError(QStringLiteral("the update cannot run inside an open transaction"));
        m_wasOn = db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt() != 0;
        db.exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (db.scalar(QStringLiteral("PRAGMA foreign_keys")).toInt() != 0)
            throw DbError(QStringLiteral("foreign keys could not be switched off"));
    }
    ~ForeignKeysOff()
    {
        if (m_wasOn)
            m_db.tryExec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    ForeignKeysOff(const ForeignKeysOff &) = delete;
    ForeignKeysOff &operator=(const ForeignKeysOff &) = delete;

private:
    const Database &m_db;
    bool m_wasOn = false;
};

// While a table is renamed aside for its rebuild, the saved queries and the
// foreign keys of other tables must keep naming the table, not follow it to
// its temporary name.
class LegacyRename
{
public:
    explicit LegacyRename(const Database &db) : m_db(db)
    {
        m_wasOn = db.scalar(QStringLiteral("PRAGMA legacy_alter_table")).toInt() != 0;
        db.exec(QStringLiteral("PRAGMA legacy_alter_table = ON"));
    }
    ~LegacyRename()
    {
        if (!m_wasOn)
            m_db.tryExec(QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    }
    LegacyRename(const LegacyRename &) = delete;
    LegacyRename &operator=(const LegacyRename &) = delete;

private:
    const Database &m_db;
    bool m_wasOn = false;
};

UpgradeResult runStep(const Database &db, const QString &failure, bool rebuilds,
                      const std::function<void(Step &)> &body)
{
    UpgradeResult r;
    Step step{db};
    try {
        std::optional<ForeignKeysOff> fk;
        if (rebuilds)
            fk.emplace(db);
        WriteTransaction tx(db);
        body(step);
        tx.commit();
        r.changed = step.changed;
    } catch (const DbError &e) {
        r.ok = false;
        r.errors.append(failure + QStringLiteral(": ") + e.message());
    }
    r.version = storedVersion(db);
    return r;
}

void merge(UpgradeResult &into, const UpgradeResult &step)
{
    into.ok = into.ok && step.ok;
    into.changed = into.changed || step.changed;
    into.errors += step.errors;
}

// A table the step works on that the file lacks is made as a new file has it.
void ensureTable(Step &s, const QString &table)
{
    if (s.db.tableExists(table))
        return;
    const ShippedLayout &layout = ShippedLayout::get();
    s.db.exec(layout.createTable(table));
    for (const QString &index : layout.createIndexes(table))
        s.db.exec(index);
    s.changed = true;
}

void addColumn(Step &s, const QString &table, const QString &column)
{
    ensureTable(s, table);
    if (SchemaUpgrade::fieldExists(s.db, table, column))
        return;
    const ShippedColumn c = ShippedLayout::get().column(table, column);
    s.db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(q(table), c.definition));
    s.changed = true;
}

void fillEmpty(Step &s, const QString &table, const QString &column, const QVariant &value)
{
    const int n = s.db.execCount(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL OR %2 = ''")
                                     .arg(q(table), q(column)),
                                 {value});
    if (n > 0)
        s.changed = true;
}

void fillInfoVallu4(Step &s, InfoCell cell, const QString &value)
{
    const int n = s.db.execCount(QStringLiteral("UPDATE info SET Vallu4 = ? "
                                                "WHERE nbr = ? AND (Vallu4 IS NULL OR Vallu4 = '')"),
                                 {value, cell.nbr});
    if (n > 0)
        s.changed = true;
}

// The text-message settings default to 0.
void infoSmsRows(Step &s)
{
    addColumn(s, QStringLiteral("info"), QStringLiteral("Vallu4"));
    for (InfoCell cell : {InfoCells::SmsKind, InfoCells::SmsUserName, InfoCells::SmsPassword, InfoCells::SmsGateway,
                          InfoCells::SmsBrandName, InfoCells::SmsProviderPassword, InfoCells::SmsApiToken,
                          InfoCells::SmsApiUrl})
        fillInfoVallu4(s, cell, QStringLiteral("0"));
}

// Advance tax off, filer's rate 0.5, non-filer's rate 1.
void infoAdvanceTaxRows(Step &s)
{
    fillInfoVallu4(s, InfoCells::AdvanceTaxOn, QStringLiteral("0"));
    fillInfoVallu4(s, InfoCells::FilerRate, QStringLiteral("0.5"));
    fillInfoVallu4(s, InfoCells::NonFilerRate, QStringLiteral("1"));
}

// Writes the step's version unless the file already holds that or a later one.
void writeVersion(Step &s, int version)
{
    if (storedVersion(s.db) >= version)
        return;
    const QString v = QString::number(version);
    const int nbr = InfoCells::SchemaVersion.nbr;
    if (s.db.execCount(QStringLiteral("UPDATE info SET Vallu2 = ? WHERE nbr = ?"), {v, nbr}) == 0)
        s.db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu2) VALUES (?, ?)"), {nbr, v});
    s.changed = true;
}

// True when the table has every column, foreign key and primary key of the
// current layout.
bool hasCurrentKeys(const Database &db, const QString &table)
{
    const QList<ShippedColumn> target = ShippedLayout::get().columns(table);
    const QStringList have = db.columns(table);
    const Rows fks = db.rows(QStringLiteral("SELECT \"from\", \"table\" FROM pragma_foreign_key_list(?)"),
                             {table});
    QStringList pkWanted;
    for (const ShippedColumn &c : target) {
        if (!have.contains(c.name, Qt::CaseInsensitive))
            return false;
        if (c.primaryKey)
            pkWanted.append(c.name.toLower());
        if (c.references.isEmpty())
            continue;
        bool found = false;
        for (const Row &fk : fks) {
            if (fk.value(0).toString().compare(c.name, Qt::CaseInsensitive) == 0
                && fk.value(1).toString().compare(c.references, Qt::CaseInsensitive) == 0)
                found = true;
        }
        if (!found)
            return false;
    }
    QStringList pkHave;
    for (const Row &r : db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
                                {table}))
        pkHave.append(r.value(0).toString().toLower());
    return pkHave == pkWanted;
}

// Rebuilds the table in the current layout: renamed aside, made again from
// the new file's definition, its rows copied in their order, the old one
// dropped and the indexes made. sourceFor names an older column a current
// one takes its values from. A column the current layout does not hold
// refuses the rebuild rather than lose its values.
void rebuild(Step &s, const QString &table, const QHash<QString, QString> &sourceFor = {})
{
    const ShippedLayout &layout = ShippedLayout::get();
    const QStringList old = s.db.columns(table);
    QStringList into, from, used;
    for (const ShippedColumn &c : layout.columns(table)) {
        QString src;
        if (old.contains(c.name, Qt::CaseInsensitive))
            src = c.name;
        else if (sourceFor.contains(c.name) && old.contains(sourceFor.value(c.name), Qt::CaseInsensitive))
            src = sourceFor.value(c.name);
        if (src.isEmpty())
            continue;
        into.append(q(c.name));
        from.append(q(src));
        used.append(src.toLower());
    }
    for (const QString &o : old) {
        if (!used.contains(o.toLower()))
            throw DbError(QStringLiteral("%1 has the column %2, which the current layout does not hold; "
                                         "its values would be lost")
                              .arg(table, o));
    }
    const QString aside = table + QStringLiteral("_UpgradeOld");
    LegacyRename legacy(s.db);
    s.db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(q(table), q(aside)));
    s.db.exec(layout.createTable(table));
    if (!into.isEmpty()) {
        s.db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                      .arg(q(table), into.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")), q(aside)));
    }
    // Its indexes go with it; names they share with the new ones are free after.
    s.db.exec(QStringLiteral("DROP TABLE %1").arg(q(aside)));
    for (const QString &index : layout.createIndexes(table))
        s.db.exec(index);
    s.changed = true;
}

// A foreign key needs a unique key on the column it points at.
void ensureUniqueKey(Step &s, const QString &table, const QString &column, const QString &indexName)
{
    ensureTable(s, table);
    const QString pk = s.db.scalar(QStringLiteral("SELECT group_concat(name) FROM pragma_table_info(?) WHERE pk > 0"),
                                   {table}).toString();
    if (pk.compare(column, Qt::CaseInsensitive) == 0)
        return;
    const int unique = s.db.scalar(QStringLiteral(
        "SELECT count(*) FROM pragma_index_list(?) il "
        "WHERE il.\"unique\" = 1 "
        "  AND (SELECT count(*) FROM pragma_index_info(il.name)) = 1 "
        "  AND (SELECT name FROM pragma_index_info(il.name)) = ? COLLATE NOCASE"),
        {table, column}).toInt();
    if (unique > 0)
        return;
    s.db.exec(ShippedLayout::get().createIndex(indexName));
    s.changed = true;
}

// One header for every card number its lines hold that has none yet, with the
// supplier and date of the card's first line: lines of one card that disagree
// still give exactly one header.
void fillHeaders(Step &s, const QString &header, const QString &lines)
{
    const int n = s.db.execCount(QStringLiteral(
        "INSERT INTO %1 (CRD, Dat, SID, Filer, AppAdvt, AdvTRate) "
        "SELECT CRD, Dat, Party, 0, 0, 0 FROM ("
        "  SELECT CRD, Dat, Party, "
        "         ROW_NUMBER() OVER (PARTITION BY CRD ORDER BY Sno IS NULL, Sno, rowid) AS n "
        "  FROM %2 WHERE CRD IS NOT NULL) "
        "WHERE n = 1 AND CRD NOT IN (SELECT CRD FROM %1 WHERE CRD IS NOT NULL) "
        "ORDER BY CRD").arg(q(header), q(lines)));
    if (n > 0)
        s.changed = true;
}

// The card tables and their header in the current layout.
void splitHeaders(Step &s, const QString &lines, const QString &header)
{
    ensureTable(s, lines);
    if (!hasCurrentKeys(s.db, lines))
        rebuild(s, lines, {{QStringLiteral("CRD"), QStringLiteral("nbr")}});
    if (!SchemaUpgrade::fieldExists(s.db, header, QStringLiteral("CRD"))) {
        // Fails when a table or saved query of that name is in the way.
        const ShippedLayout &layout = ShippedLayout::get();
        s.db.exec(layout.createTable(header));
        for (const QString &index : layout.createIndexes(header))
            s.db.exec(index);
        s.changed = true;
    } else if (!hasCurrentKeys(s.db, header)) {
        rebuild(s, header);
    }
    fillHeaders(s, header, lines);
}

// Refuses the step when a row breaks a foreign key of the rebuilt tables.
void checkForeignKeys(const Database &db, const QStringList &tables)
{
    QStringList problems;
    int count = 0;
    for (const QString &table : tables) {
        for (const Row &v : db.rows(QStringLiteral("SELECT * FROM pragma_foreign_key_check(?)"), {table})) {
            if (++count > 10)
                continue;
            const QVariant rowid = v.value(1);
            const QString parent = v.value(2).toString();
            if (parent.compare(QStringLiteral("Topay"), Qt::CaseInsensitive) == 0) {
                const Rows r = db.rows(QStringLiteral("SELECT CRD, SID FROM %1 WHERE rowid = ?").arg(q(table)),
                                       {rowid});
                problems.append(QStringLiteral("%1 card %2: supplier %3 is not in Topay")
                                    .arg(table, r.value(0).value(0).toString(), r.value(0).value(1).toString()));
            } else {
                const Rows r = db.rows(QStringLiteral("SELECT CRD FROM %1 WHERE rowid = ?").arg(q(table)),
                                       {rowid});
                problems.append(QStringLiteral("%1 line of card %2 has no header in %3")
                                    .arg(table, r.value(0).value(0).toString(), parent));
            }
        }
    }
    if (count > 10)
        problems.append(QStringLiteral("... and %1 more").arg(count - 10));
    if (!problems.isEmpty())
        throw DbError(problems.join(QLatin1Char('\n')));
}

// The steps a version needs, without the repairs and ANALYZE: the steps in
// their order from where a file of that version starts. A file of version 3
// or later starts past the settings column's step (dataUpdate3) too.
void runSteps(const Database &db, int version, UpgradeResult &r)
{
    using StepFunction = UpgradeResult (*)(const Database &);
    static constexpr StepFunction steps[] = {
        &SchemaUpgrade::dataUpdate1, &SchemaUpgrade::dataUpdate2, &SchemaUpgrade::dataUpdate3,
        &SchemaUpgrade::dataUpdate4, &SchemaUpgrade::dataUpdate5, &SchemaUpgrade::dataUpdate6,
        &SchemaUpgrade::dataUpdate7, &SchemaUpgrade::dataUpdate8};
    // Where a file of versions 0 to 6 starts; a later one needs none.
    static constexpr qsizetype firstStep[] = {0, 1, 2, 4, 5, 6, 7};
    if (version < 0 || version >= qsizetype(std::size(firstStep)))
        return;
    // Each step builds on the one before: stop at the first that fails.
    for (const StepFunction step : std::span(steps).subspan(firstStep[version])) {
        const UpgradeResult sr = step(db);
        merge(r, sr);
        if (!sr.ok)
            break;
    }
}

bool indexExists(const Database &db, const QString &name)
{
    return db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"), {name}).isValid();
}

// Every index of the current layout on a table the file has. A file made
// before an index joined the layout, or one whose index was lost since (a
// repair tool, a copy that left it out, a hand at the database tool), gets
// it back at the next start, whatever its version. One read of the names
// when nothing is missing. A plain index that cannot be made (a column an
// older table lacks) is left out: the reads find the same rows, only more
// slowly. A key that cannot be made is told: numbers that stand twice
// there need a look, and the next start tries again.
void restoreIndexes(const Database &db, UpgradeResult &r)
{
    QSet<QString> indexes, tables;
    for (const Row &o : db.rows(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'table')")))
        (o.value(0).toString() == QLatin1String("index") ? indexes : tables) << o.value(1).toString().toLower();
    for (const ShippedLayout::Index &index : ShippedLayout::get().indexes()) {
        if (indexes.contains(index.name.toLower()) || !tables.contains(index.table))
            continue;
        QString error;
        if (db.tryExec(index.sql, {}, &error)) {
            r.changed = true;
        } else if (index.unique) {
            r.ok = false;
            r.errors.append(QStringLiteral("The index %1 could not be made again: %2").arg(index.name, error));
        }
    }
}

// The autosave rows hold one row per workstation and line. A file made
// before that rule gets the unique index; lines that stand twice there are
// dropped first (the next autosave of that workstation writes them again).
// A file whose table cannot take the index is left as it is.
void addAutosaveKey(const Database &db, UpgradeResult &r)
{
    const QString name = QStringLiteral("ux_ChngStock_CompN_SN");
    if (indexExists(db, name))
        return;
    db.tryExec(QStringLiteral("DELETE FROM ChngStock WHERE (CompN, SN) IN "
                              "(SELECT CompN, SN FROM ChngStock GROUP BY CompN, SN HAVING COUNT(*) > 1)"));
    if (db.tryExec(ShippedLayout::get().createIndex(name))) {
        db.tryExec(QStringLiteral("DROP INDEX IF EXISTS ix_ChngStock_CompN"));
        r.changed = true;
    }
}

// The purchase order list holds one row per item. A file made before that
// rule gets the unique index; of an item that stands twice the first row
// read is kept. A file whose table cannot take the index is left as it is.
void addOrderListKey(const Database &db, UpgradeResult &r)
{
    const QString name = QStringLiteral("ux_PerOrder_Itemcode");
    if (indexExists(db, name))
        return;
    try {
        WriteTransaction tx(db);
        const Rows doubles = db.rows(QStringLiteral(
            "SELECT Itemcode FROM PerOrder WHERE Itemcode IS NOT NULL GROUP BY Itemcode HAVING COUNT(*) > 1"));
        for (const Row &d : doubles) {
            const Rows rows = db.rows(QStringLiteral(
                "SELECT Itemcode, ItemName, Qty, Per, Perpr, Net, SNO FROM PerOrder WHERE Itemcode = ?"), {d.at(0)});
            db.exec(QStringLiteral("DELETE FROM PerOrder WHERE Itemcode = ?"), {d.at(0)});
            db.exec(QStringLiteral("INSERT INTO PerOrder (Itemcode, ItemName, Qty, Per, Perpr, Net, SNO) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    rows.first());
        }
        db.exec(ShippedLayout::get().createIndex(name));
        tx.commit();
        r.changed = true;
    } catch (const DbError &) {
        // The list keeps working without the index; the next start tries again.
    }
}

// The remote print queue's claim and failure columns and its key. Requests
// that share a number (or have none) are numbered again in their order
// first, so that the key can hold; none is lost.
void addRemoteQueueColumns(const Database &db, UpgradeResult &r)
{
    const QString table = QStringLiteral("RemPrint");
    const QString key = QStringLiteral("ux_RemPrint_SNO");
    const QStringList added = {QStringLiteral("ClaimedBy"), QStringLiteral("ClaimedAt"), QStringLiteral("Tries"),
                               QStringLiteral("LastError"), QStringLiteral("Told"), QStringLiteral("Token"),
                               QStringLiteral("QueuedAt")};
    const QString beats = QStringLiteral("PrintBeat");
    bool needed = !db.tableExists(table) || !indexExists(db, key) || !db.tableExists(beats);
    for (const QString &column : added)
        needed = needed || !db.columnExists(table, column);
    if (!needed)
        return;
    merge(r, runStep(db, QStringLiteral("Update of the remote print queue failed"), false, [&](Step &s) {
        for (const QString &column : added)
            addColumn(s, table, column);
        ensureTable(s, beats);
        if (indexExists(s.db, key))
            return;
        const int clashes = s.db.scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT SNO) FROM RemPrint")).toInt();
        if (clashes > 0) {
            const Rows rows = s.db.rows(QStringLiteral(
                "SELECT LC, NBR, USR, ClaimedBy, ClaimedAt, Tries, LastError, Told, Token, QueuedAt FROM RemPrint "
                "ORDER BY SNO IS NULL, SNO"));
            s.db.exec(QStringLiteral("DELETE FROM RemPrint"));
            Statement insert(s.db, QStringLiteral("INSERT INTO RemPrint (SNO, LC, NBR, USR, ClaimedBy, ClaimedAt, "
                                                  "Tries, LastError, Told, Token, QueuedAt) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            qint64 sno = 0;
            for (const Row &row : rows)
                insert.run(QVariantList{++sno} + row);
        }
        s.db.exec(ShippedLayout::get().createIndex(key));
        s.db.exec(QStringLiteral("DROP INDEX IF EXISTS ix_RemPrint_SNO"));
        s.changed = true;
    }));
}

// The statistics by which SQLite weighs one index against another. A new
// file records them for its first rows (three counter-sale customers, one
// company) and records none for its empty tables; years later the planner
// would still take the customers and companies for a handful and walk every
// item of a company to find a name. A table that has grown to four times
// what its statistics say (or to a hundred rows without any) is measured
// again at start, from a sample of each index, so it costs milliseconds and
// happens a few times in a file's life. The size is first estimated from
// the highest row number, and counted only when that estimate says so
// (work tables reuse few rows under ever higher numbers).
void refreshStatistics(const Database &db)
{
    constexpr qint64 kMeasuredFrom = 100;
    constexpr qint64 kGrowth = 4;
    const bool stats = db.tableExists(QStringLiteral("sqlite_stat1"));
    QStringList stale;
    for (const QString &table : Schema::tableNames()) {
        if (!db.tableExists(table))
            continue;
        const qint64 highest = db.scalar(QStringLiteral("SELECT MAX(rowid) FROM %1").arg(q(table))).toLongLong();
        if (highest < kMeasuredFrom)
            continue;
        const QVariant recorded = stats ? db.scalar(QStringLiteral("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 "
                                                                   "WHERE tbl = ? COLLATE NOCASE"), {table})
                                        : QVariant();
        const qint64 known = recorded.isNull() ? 0 : recorded.toLongLong();
        if (highest <= kGrowth * known)
            continue;
        const qint64 rows = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q(table))).toLongLong();
        if (rows >= kMeasuredFrom && rows > kGrowth * known)
            stale << table;
    }
    if (stale.isEmpty())
        return;
    db.tryExec(QStringLiteral("PRAGMA analysis_limit = 1000"));
    for (const QString &table : std::as_const(stale))
        db.tryExec(QStringLiteral("ANALYZE %1").arg(q(table)));
    db.tryExec(QStringLiteral("PRAGMA analysis_limit = 0"));
}

// The missing ledger rows of credit invoices added.
void addMissingLedgerRows(const Database &db, UpgradeResult &r)
{
    try {
        Recompute::fixMissingInv(db);
    } catch (const DbError &e) {
        r.ok = false;
        r.errors.append(QStringLiteral("Adding the missing ledger rows of credit invoices failed: ")
                        + e.message());
    }
}

// The repairs of every start; they need no particular version.
void runRepairs(const Database &db, UpgradeResult &r, bool ledgerCheck = true)
{
    // The keys whose doubled rows a repair of its own settles first.
    addAutosaveKey(db, r);
    addOrderListKey(db, r);
    addRemoteQueueColumns(db, r);
    // After a failed step the tables may still have an older layout.
    if (r.ok)
        restoreIndexes(db, r);
    try {
        refreshStatistics(db);
    } catch (const DbError &) {
        // Safe to skip: the statistics only guide the choice of indexes, and
        // the next start measures again.
    }
    try {
        db.exec(QStringLiteral("UPDATE Customer SET CellNo = ? WHERE CellNo IS NULL OR CellNo = ''"),
                {QStringLiteral("000")});
    } catch (const DbError &e) {
        r.ok = false;
        r.errors.append(QStringLiteral("Filling the empty cell numbers failed: ") + e.message());
        return;
    }
    if (ledgerCheck)
        addMissingLedgerRows(db, r);
}

void finish(const Database &db, UpgradeResult &r)
{
    if (r.changed)
        db.tryExec(QStringLiteral("ANALYZE"));
    r.version = storedVersion(db);
}

} // namespace

// ---------------------------------------------------------------------------

int SchemaUpgrade::readVersion(const Database &db)
{
    try {
        const int nbr = InfoCells::SchemaVersion.nbr;
        const Rows r = db.rows(QStringLiteral("SELECT Vallu2 IS NULL, Vallu2 FROM info WHERE nbr = ?"), {nbr});
        if (r.isEmpty())
            return 0;
        if (r.first().value(0).toInt() != 0) {
            db.tryExec(QStringLiteral("UPDATE info SET Vallu2 = ? WHERE nbr = ? AND Vallu2 IS NULL"),
                       {QStringLiteral("0"), nbr});
            return 0;
        }
        return parseVersion(r.first().value(1));
    } catch (const DbError &) {
        // Safe: from 0 every step runs, each checks what is already there,
        // and a step that cannot read or write the file reports its failure.
        if (db.inTransaction())
            throw;
        return 0;
    }
}

bool SchemaUpgrade::fieldExists(const Database &db, const QString &table, const QString &field)
{
    return db.columnExists(table, field);
}

UpgradeResult SchemaUpgrade::dataUpdate1(const Database &database)
{
    return runStep(database, QStringLiteral("Update to version 1 failed"), false, [](Step &s) {
        const auto &db = s.db;
        // The balance-sheet tables of the base layout.
        for (const QString &t : {QStringLiteral("Assets"), QStringLiteral("Liab")}) {
            if (db.tableExists(t)) {
                db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(q(t)));
                s.changed = true;
            }
        }
        addColumn(s, QStringLiteral("Customer"), QStringLiteral("CNIC"));
        fillEmpty(s, QStringLiteral("Customer"), QStringLiteral("CNIC"), QStringLiteral("00000-0000000-7"));
        addColumn(s, QStringLiteral("PartyDet"), QStringLiteral("Loc"));
        fillEmpty(s, QStringLiteral("PartyDet"), QStringLiteral("Loc"), 0);
        infoSmsRows(s);
        addColumn(s, QStringLiteral("Stock"), QStringLiteral("Advt"));
        addColumn(s, QStringLiteral("Customer"), QStringLiteral("Filer"));
        addColumn(s, QStringLiteral("Customer"), QStringLiteral("NTN"));
        fillEmpty(s, QStringLiteral("Customer"), QStringLiteral("NTN"), QStringLiteral("000"));
        for (const QString &t : {QStringLiteral("StCard"), QStringLiteral("StockReturn")})
            addColumn(s, t, QStringLiteral("AdvTx"));
        for (const QString &t : {QStringLiteral("StCard"), QStringLiteral("StockReturn")})
            fillEmpty(s, t, QStringLiteral("AdvTx"), 0);
        addColumn(s, QStringLiteral("ChngStock"), QStringLiteral("AdvTx"));
        fillEmpty(s, QStringLiteral("ChngStock"), QStringLiteral("AdvTx"), 0);
        infoAdvanceTaxRows(s);
        const QStringList sales = {QStringLiteral("Invoice"), QStringLiteral("Return"),
                                   QStringLiteral("LastInv"), QStringLiteral("Printinv")};
        for (const QString &t : sales)
            addColumn(s, t, QStringLiteral("AdvTx"));
        for (const QString &t : sales)
            fillEmpty(s, t, QStringLiteral("AdvTx"), 0);
        for (const QString &c : {QStringLiteral("Filer"), QStringLiteral("AppAdvt"), QStringLiteral("AdvtRate")})
            addColumn(s, QStringLiteral("InvPar"), c);
        if (db.execCount(QStringLiteral("UPDATE InvPar SET Filer = 0, AppAdvt = 0, AdvtRate = 0 "
                                        "WHERE AppAdvt IS NULL OR AppAdvt = ''")) > 0)
            s.changed = true;
        fillEmpty(s, QStringLiteral("InvPar"), QStringLiteral("AdvtRate"), 0);
        writeVersion(s, 1);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate2(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 2 failed"), true, [](Step &s) {
        ensureUniqueKey(s, QStringLiteral("Topay"), QStringLiteral("AccNo"), QStringLiteral("ux_Topay_AccNo"));
        splitHeaders(s, QStringLiteral("StCard"), QStringLiteral("PurchM"));
        splitHeaders(s, QStringLiteral("StockReturn"), QStringLiteral("PRetM"));
        checkForeignKeys(s.db, {QStringLiteral("StCard"), QStringLiteral("PurchM"),
                                QStringLiteral("StockReturn"), QStringLiteral("PRetM")});
        writeVersion(s, 2);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate3(const Database &database)
{
    return runStep(database, QStringLiteral("Update of the settings table failed"), false, [](Step &s) {
        const auto &db = s.db;
        const QString info = QStringLiteral("info");
        if (fieldExists(db, info, QStringLiteral("Vallu0")))
            return;
        addColumn(s, info, QStringLiteral("Vallu0"));
        if (!fieldExists(db, info, QStringLiteral("Vallu")))
            return;
        db.exec(QStringLiteral("UPDATE info SET Vallu0 = Vallu"));
        // SQLite checks every saved query when it drops a column, and one
        // that names a table the file lacks would stop it: the program's
        // saved queries are set aside and made again.
        const ShippedLayout &layout = ShippedLayout::get();
        QStringList setAside;
        for (const QString &view : layout.viewNames()) {
            if (db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'view' AND name = ? COLLATE NOCASE"),
                          {view}).isValid()) {
                db.exec(QStringLiteral("DROP VIEW %1").arg(q(view)));
                setAside.append(view);
            }
        }
        db.exec(QStringLiteral("ALTER TABLE info DROP COLUMN Vallu"));
        for (const QString &view : setAside)
            db.exec(layout.createView(view));
        s.changed = true;
    });
}

UpgradeResult SchemaUpgrade::dataUpdate4(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 3 failed"), false, [](Step &s) {
        const QString view = QStringLiteral("AreawiseSale");
        s.db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(q(view)));
        s.db.exec(ShippedLayout::get().createView(view));
        s.changed = true;
        writeVersion(s, 3);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate5(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 4 failed"), false, [](Step &s) {
        const QString exp = QStringLiteral("Exp");
        const bool table = s.db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                      "COLLATE NOCASE"),
                                       {exp})
                               .isValid();
        const bool keep = table && s.db.scalar(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(q(exp))).isValid();
        if (!keep) {
            if (table)
                s.db.exec(QStringLiteral("DROP TABLE %1").arg(q(exp)));
            s.db.exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(q(exp)));
            s.db.exec(ShippedLayout::get().createView(exp));
            s.changed = true;
        }
        writeVersion(s, 4);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate6(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 5 failed"), false, [](Step &s) {
        for (const auto &[table, index] : {std::pair{QStringLiteral("AccDet"), QStringLiteral("ix_AccDet_Dat")},
                                           std::pair{QStringLiteral("StCard"), QStringLiteral("ix_StCard_Dat")}}) {
            ensureTable(s, table);
            if (indexExists(s.db, index))
                continue;
            s.db.exec(ShippedLayout::get().createIndex(index));
            s.changed = true;
        }
        writeVersion(s, 5);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate7(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 6 failed"), false, [](Step &s) {
        for (const auto &[table, index] : {std::pair{QStringLiteral("Stock"), QStringLiteral("ix_Stock_Cmp_Item")},
                                           std::pair{QStringLiteral("InvPar"), QStringLiteral("ix_InvPar_InvNo_Dat")},
                                           std::pair{QStringLiteral("StCard"), QStringLiteral("ix_StCard_Item_Dat")}}) {
            ensureTable(s, table);
            if (indexExists(s.db, index))
                continue;
            s.db.exec(ShippedLayout::get().createIndex(index));
            s.changed = true;
        }
        writeVersion(s, 6);
    });
}

UpgradeResult SchemaUpgrade::dataUpdate8(const Database &db)
{
    return runStep(db, QStringLiteral("Update to version 7 failed"), false, [](Step &s) {
        // The day's purchase figures sum the lines by their own date: a line
        // saved without one takes its card's.
        for (const auto &[lines, header] : {std::pair{QStringLiteral("StCard"), QStringLiteral("PurchM")},
                                            std::pair{QStringLiteral("StockReturn"), QStringLiteral("PRetM")}}) {
            ensureTable(s, lines);
            ensureTable(s, header);
            const QString empty = QStringLiteral("(%1.Dat IS NULL OR TRIM(%1.Dat) = '')").arg(q(lines));
            const QString dated = QStringLiteral("SELECT h.Dat FROM %1 h WHERE h.CRD = %2.CRD AND h.Dat IS NOT NULL "
                                                 "AND TRIM(h.Dat) <> ''")
                                      .arg(q(header), q(lines));
            const QString where = empty + QStringLiteral(" AND EXISTS (") + dated + QStringLiteral(")");
            if (!s.db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(q(lines), where)).isValid())
                continue;
            s.db.exec(QStringLiteral("UPDATE %1 SET Dat = (%2) WHERE %3").arg(q(lines), dated, where));
            s.changed = true;
        }
        writeVersion(s, 7);
    });
}

UpgradeResult SchemaUpgrade::optSchema(const Database &db)
{
    return runStep(db, QStringLiteral("Update of the settings rows failed"), false, [](Step &s) {
        infoSmsRows(s);
        infoAdvanceTaxRows(s);
    });
}

UpgradeResult SchemaUpgrade::dataUpdateGen(const Database &db, int schemaVersion)
{
    return dataUpdateGen(db, schemaVersion, LedgerCheck::With);
}

UpgradeResult SchemaUpgrade::dataUpdateGen(const Database &db, int schemaVersion, LedgerCheck ledgerCheck)
{
    UpgradeResult r;
    runSteps(db, schemaVersion, r);
    runRepairs(db, r, ledgerCheck == LedgerCheck::With);
    finish(db, r);
    return r;
}

UpgradeResult SchemaUpgrade::ledgerCheck(const Database &db)
{
    UpgradeResult r;
    addMissingLedgerRows(db, r);
    r.version = storedVersion(db);
    return r;
}

UpgradeResult SchemaUpgrade::dataUpdateGen(const Database &db)
{
    return dataUpdateGen(db, readVersion(db));
}

UpgradeResult SchemaUpgrade::runMenuUpdate(const Database &db)
{
    UpgradeResult r = dataUpdate1(db);
    if (r.ok)
        runSteps(db, readVersion(db), r);
    runRepairs(db, r);
    finish(db, r);
    return r;
}

QString SchemaUpgrade::failureText(const UpgradeResult &result)
{
    return QStringLiteral("The database could not be brought up to date; it stays at schema version %1.\n\n")
               .arg(result.version)
         + result.errors.join(QLatin1Char('\n'));
}

void SchemaUpgrade::showMenuUpdateResult(const UpgradeResult &result)
{
    if (result.ok)
        dialogs().message(QStringLiteral("Completed"), QStringLiteral("Changes"), Dialogs::Icon::Information);
    else
        dialogs().message(failureText(result), QStringLiteral("Data Base Update"), Dialogs::Icon::Critical);
}

} // namespace cnorda
