/*
 * Makes the layout of a new file from SQL scripts compiled into the program, and reads the same
 * scripts as text to list tables and views. ensure calls create only while the info table is
 * absent; create then runs the scripts and the starting rows in one transaction.
 */
#include "Schema.h"
#include "Database.h"
#include "Info.h"
#include "InfoCells.h"
#include "InfoRows.h"
#include "WriteTransaction.h"

#include <QFile>
#include <QRegularExpression>

// The schema text is compiled into this static library; make sure the
// linker keeps it.
static void initSchemaResources() { Q_INIT_RESOURCE(core); }

namespace cnorda {

QString Schema::resource(const QString &name)
{
    // The comma expression makes the registration run once, before the first script is opened. The
    // function it calls stands outside the namespace because Q_INIT_RESOURCE does not work inside
    // one.
    static const bool loaded = (initSchemaResources(), true);
    Q_UNUSED(loaded);
    QFile f(QStringLiteral(":/cnorda/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing schema resource %1").arg(name));
    return QString::fromUtf8(f.readAll());
}

bool Schema::isEmpty(const Database &db)
{
    return !db.tableExists(QStringLiteral("info"));
}

namespace {
// Comments go first, so a CREATE mentioned in one is not taken for an object. The name must follow
// the kind directly in the script: with IF NOT EXISTS in between, the captured name would be IF.
QStringList namesIn(const QString &script, const QString &kind)
{
    QStringList out;
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    QString text = script;
    text.remove(comment);
    const QRegularExpression re(QStringLiteral("CREATE\\s+%1\\s+\"?(\\w+)\"?").arg(kind),
                                QRegularExpression::CaseInsensitiveOption);
    auto it = re.globalMatch(text);
    while (it.hasNext())
        out.append(it.next().captured(1));
    return out;
}
} // namespace

QStringList Schema::tableNames()
{
    return namesIn(resource(QStringLiteral("tables.sql")), QStringLiteral("TABLE"))
         + namesIn(resource(QStringLiteral("worktables.sql")), QStringLiteral("TABLE"));
}

// Works line by line on the unstripped text, because the marks are themselves comments. A line "--
// emptied by: deletion, import" directly above a CREATE TABLE lists that table for both runs; the
// run name must match in case.
QStringList Schema::tablesEmptiedBy(const QString &run)
{
    static const QRegularExpression mark(QStringLiteral("^--\\s*emptied by:(.*)$"));
    static const QRegularExpression table(QStringLiteral("^CREATE\\s+TABLE\\s+\"?(\\w+)\"?"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const char *file : {"tables.sql", "worktables.sql"}) {
        // A mark holds for the table made on the next line.
        QStringList runs;
        for (const QString &line : resource(QString::fromLatin1(file)).split(QLatin1Char('\n'))) {
            if (const auto m = mark.match(line); m.hasMatch()) {
                runs.clear();
                for (const QString &r : m.captured(1).split(QLatin1Char(',')))
                    runs.append(r.trimmed());
                continue;
            }
            if (const auto m = table.match(line); m.hasMatch() && runs.contains(run))
                out.append(m.captured(1));
            // Any line other than a mark ends the mark's effect, so a blank line between the mark
            // and its table leaves the table out.
            runs.clear();
        }
    }
    return out;
}

void Schema::emptyTables(const Database &db, const QString &run)
{
    const QStringList tables = tablesEmptiedBy(run);
    for (auto t = tables.crbegin(); t != tables.crend(); ++t)
        db.exec(QStringLiteral("DELETE FROM \"%1\"").arg(*t));
}

QStringList Schema::viewNames()
{
    return namesIn(resource(QStringLiteral("views.sql")), QStringLiteral("VIEW"));
}

void Schema::create(const Database &db)
{
    WriteTransaction tx(db);
    db.execScript(resource(QStringLiteral("tables.sql")));
    db.execScript(resource(QStringLiteral("worktables.sql")));
    db.execScript(resource(QStringLiteral("views.sql")));
    insertStartingRows(db);
    tx.commit();
    // Runs after the commit and through tryExec, so a failure here does not undo the new file; the
    // statistics only guide the choice of indexes.
    db.tryExec(QStringLiteral("ANALYZE"));
}

void Schema::ensure(const Database &db)
{
    if (isEmpty(db))
        create(db);
}

void Schema::insertStartingRows(const Database &db)
{
    for (const InfoRow &r : shippedInfoRows()) {
        // A null value of the shipped row is stored as Null, while an empty text stays an empty
        // text.
        db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu0, Vallu2, Vallu4) VALUES (?, ?, ?, ?)"),
                {r.nbr,
                 r.vallu0.isNull() ? QVariant() : QVariant(r.vallu0),
                 r.vallu2.isNull() ? QVariant() : QVariant(r.vallu2),
                 r.vallu4.isNull() ? QVariant() : QVariant(r.vallu4)});
    }
    Info::set(db, InfoCells::DistributorCode, QStringLiteral(""));  // empty, not Null

    const QString general = QStringLiteral("General");
    // The General rows take number 0, so highest-plus-one numbering still gives 1 to the next row.
    // The area comes before the customers below, whose Terr is 0.
    db.exec(QStringLiteral("INSERT INTO Company (Sno, Name) VALUES (0, ?)"), {general});
    db.exec(QStringLiteral("INSERT INTO Terr (SNO, Area) VALUES (0, ?)"), {general});
    db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (0, ?, ?)"),
            {general, QStringLiteral("Local")});
    db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (0, ?, ?, 0)"),
            {general, QStringLiteral("Local")});

    // Counter-sale (cash) accounts: never posted to a ledger, balance 0.
    for (int acc = 1; acc <= 3; ++acc) {
        // The texts for CellNo, CNIC and NTN are the ones SchemaUpgrade writes into empty columns
        // of older files; a change here needs the same change there to keep both alike.
        db.exec(QStringLiteral(
                    "INSERT INTO Customer (AccNo, Name, Address, City, PhNo, CellNo, Terr, Type, "
                    "LIC, CNIC, Filer, NTN, BALANCE) "
                    "VALUES (?, ?, '', '', '', '000', 0, '', '00', '00000-0000000-7', 0, '000', 0)"),
                {acc, QStringLiteral("Counter Sale %1").arg(acc)});
    }
}

} // namespace cnorda
