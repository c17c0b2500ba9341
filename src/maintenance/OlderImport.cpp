/*
 * Replaces the present master data with that of an older Access file. run() goes ahead only when
 * login() has accepted the password, check() has found no duplicate keys and a source is open. It
 * reads the older tables into memory, then in one write transaction copies the database file,
 * deletes the present data, inserts the older rows, sets openings, repairs codes and recomputes
 * balances. A failed read or a database error drops the source, so a file must be opened again
 * before another run.
 */
#include "OlderImport.h"

#include "BusyCursor.h"
#include "ToolGuard.h"
#include "OpeningRows.h"
#include "core/Database.h"
#include "core/Recompute.h"
#include "core/Passwords.h"
#include "core/Schema.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/access/AccessSource.h"
#include "platform/access/MdbSource.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <algorithm>

namespace cnorda {

namespace {

// The master tables of the check and the copy, in their order.
struct KeyTable
{
    // beside is the column shown next to a duplicate key; label goes into the title of the list
    // and message into the message box.
    const char *table, *key, *beside, *label, *message;
};

const KeyTable kKeyTables[] = {
    {"Company", "SNO", "Name", "Company",
     "Duplicate codes found in Company. Remove duplication and then try again."},
    {"Stock", "ItemCode", "ItemName", "Stock",
     "Duplicate codes found in Stock Table. Remove duplication and then try again."},
    {"Terr", "SNO", "Area", "Terr",
     "Duplicate codes found in Area Table (Terr) Table. Remove duplication and then try again."},
    {"Saleman", "SID", "Name", "Saleman",
     "Duplicate codes found in Salesman Table. Remove duplication and then try again."},
    {"Customer", "AccNo", "Name", "Customer",
     "Duplicate codes found in Customer Table. Remove duplication and then try again."},
    {"Topay", "AccNo", "Name", "Supplier",
     "Duplicate codes found in Topay Table(Suppliers). Remove duplication and then try again."},
};

// The copy's order, and whether the reserved code 0 ("General") is kept.
struct CopyStep
{
    const char *table, *key;
    // True for the tables whose own 0 row run() leaves in place; the older file's 0 row is then
    // passed over, or the code would come in a second time. Customer is emptied completely, so its
    // 0 row is copied.
    bool skipZero;
};
const CopyStep kCopySteps[] = {
    {"Terr", "SNO", true},      {"Saleman", "SID", true}, {"Company", "SNO", true},
    {"Customer", "AccNo", false}, {"Topay", "AccNo", true}, {"Stock", "ItemCode", false},
};

const char *const kTitle = "Import";
// Values of nbr in the info table that the settings loop in run() treats apart from the others.
const int kAdminRow = 57;
const int kBackupFolderRow = 81;

// A key as the check compares it: without case and surrounding blanks;
// empty for a missing key.
QString keyText(const QVariant &v)
{
    // A text of blanks also ends up empty, so callers test for a missing key with isEmpty() alone.
    if (!v.isValid() || v.isNull())
        return QString();
    return v.toString().trimmed().toCaseFolded();
}

bool isZero(const QVariant &v)
{
    // "0" and " 0.00 " count as zero; an empty value does not, because it fails to convert.
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok && d == 0.0;
}

// A value as this database keeps it.
QVariant stored(const QVariant &v)
{
    // Dates become ISO text, so 5 March 2020 is kept as "2020-03-05". The test is on the value's
    // type: a text that merely looks like a date passes through unchanged.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

bool lessKey(const QVariant &a, const QVariant &b)
{
    // Two numeric keys compare by value, which puts 9 before 10; as text 10 would come first. If
    // either is not a number, both compare as folded text.
    bool na = false, nb = false;
    const double da = a.toString().toDouble(&na), db = b.toString().toDouble(&nb);
    if (na && nb)
        return da < db;
    return keyText(a) < keyText(b);
}

} // namespace

// Defined here, where AccessSource is a complete type, as the unique_ptr member needs in order to
// delete it.
OlderImport::OlderImport() = default;
OlderImport::~OlderImport() = default;
OlderImport::OlderImport(OlderImport &&) noexcept = default;
OlderImport &OlderImport::operator=(OlderImport &&) noexcept = default;

bool OlderImport::login(const QString &typed)
{
    // Cleared first, so a refused or wrong attempt also ends an earlier login.
    m_loggedIn = false;
    if (ToolGuard::refuseOldData())
        return false;
    m_loggedIn = ToolGuard::accepts(typed);
    if (!m_loggedIn)
        dialogs().message(ToolGuard::isSet() ? QStringLiteral("Admin Password is invalid. Can't proceed.")
                                              : ToolGuard::notSetText(),
                          QStringLiteral("Password"), Dialogs::Icon::Critical);
    return m_loggedIn;
}

bool OlderImport::openFile(const QString &path)
{
    // The earlier source goes before the new file is tried: after a failed open there is none, and
    // check() and run() both stop.
    m_source.reset();
    m_path = path;
    QString why;
    std::unique_ptr<MdbSource> source = MdbSource::open(path, &why);
    if (!source) {
        dialogs().message(why, QStringLiteral("Data Import"), Dialogs::Icon::None);
        return false;
    }
    m_source = std::move(source);
    return true;
}

// Takes ownership of a source that is already open, in place of the one openFile() would make.
void OlderImport::setSource(std::unique_ptr<AccessSource> source, const QString &path)
{
    m_source = std::move(source);
    m_path = path;
}

bool OlderImport::checkEnabled() const
{
    // Goes by the file name alone, in either case of letters. It says nothing of whether a source
    // is open; check() tests that itself.
    return m_path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive);
}

bool OlderImport::check(Duplicates *found)
{
    if (!m_source) {
        dialogs().message(QStringLiteral("Choose the older database file first (Browse)."),
                          QStringLiteral("Data Import"), Dialogs::Icon::Critical);
        return false;
    }
    for (const KeyTable &k : kKeyTables) {
        AccessSource::Table t;
        QString why;
        // A file that cannot be read is no duplicate: said under the
        // screen's own title.
        if (!m_source->read(QString::fromLatin1(k.table), &t, &why)) {
            dialogs().message(why, QStringLiteral("Data Import"), Dialogs::Icon::Critical);
            return false;
        }
        // Without the key column the check cannot be made and stops. A missing beside column only
        // leaves the second column of the list blank.
        const int key = t.indexOf(QString::fromLatin1(k.key));
        const int beside = t.indexOf(QString::fromLatin1(k.beside));
        if (key < 0) {
            dialogs().message(QStringLiteral("The table %1 of the older file has no column %2.")
                                  .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.key)),
                              QStringLiteral("Data Import"), Dialogs::Icon::Critical);
            return false;
        }
        // Keys are counted in a first pass so that the second can list every row of a duplicate,
        // the first one included. Keys "A1", " a1 " and "B2" count as a1 = 2 and b2 = 1, so the
        // first two rows are listed.
        QHash<QString, int> seen;
        for (const QVariantList &row : t.rows) {
            const QString kt = keyText(row.value(key));
            if (!kt.isEmpty())
                ++seen[kt];
        }
        QList<QVariantList> dups;
        for (const QVariantList &row : t.rows) {
            const QString kt = keyText(row.value(key));
            if (!kt.isEmpty() && seen.value(kt) > 1)
                dups.append({row.value(key), beside >= 0 ? row.value(beside) : QVariant()});
        }
        if (dups.isEmpty())
            continue;
        // Sorting brings the rows of one key together; being stable, it keeps rows with equal keys
        // in the file's order.
        std::stable_sort(dups.begin(), dups.end(),
                         [](const QVariantList &a, const QVariantList &b) { return lessKey(a.value(0), b.value(0)); });
        Duplicates d;
        d.table = QString::fromLatin1(k.table);
        d.title = QStringLiteral("Duplicates in Table ( ") + QLatin1String(k.label) + QStringLiteral(" )");
        d.message = QString::fromLatin1(k.message);
        d.rows = dups;
        dialogs().message(d.message, QStringLiteral("Duplicate"), Dialogs::Icon::Critical);
        if (found)
            *found = d;
        // The check ends at the first table with duplicates, so those in later tables show up only
        // when it is run again.
        return false;
    }
    // Reached only when all the tables in kKeyTables were read and had no duplicates.
    m_checked = true;
    return true;
}

QString OlderImport::copyFileName()
{
    // The name must keep matching the pattern "DataImport_*.db" that run() uses to clear the parts
    // of killed imports.
    return Paths::backupRoot() + QStringLiteral("/DataImport_")
         + Clock::now().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + QStringLiteral(".db");
}

OlderImport::Outcome OlderImport::run(const Database &db, const Choices &choices, const DatabaseCopy::Options &copy)
{
    Outcome out;
    // A closed period's copy is only read: refused before anything is asked
    // or copied.
    if (ToolGuard::refuseOldData()) {
        out.kind = Outcome::Refused;
        return out;
    }
    // Returns without a message when a step before this one is still open.
    if (!m_loggedIn || !m_checked || !m_source)
        return out;
    // Asked before the write transaction begins, so other workstations are not locked out while
    // the user decides.
    if (!dialogs().question(QStringLiteral("Do you want to delete the present data and import the selected data?"),
                            QString::fromLatin1(kTitle), false))
        return out;

    BusyCursor busy;
    // The pointer is restored before the message box waits for the user. Dropping the source makes
    // a further run stop at the test above until a file is opened again.
    const auto fail = [this, &out, &busy](const QString &text) {
        busy.restore();
        out.kind = Outcome::Failed;
        out.error = text;
        dialogs().message(text, QStringLiteral("Error"), Dialogs::Icon::Critical);
        m_source.reset();
        return out;
    };

    // Everything of the older file first, so nothing is deleted for a file
    // that cannot be read to its end.
    QHash<QString, AccessSource::Table> older;
    // Info is read here for the first time; check() looks only at the master tables.
    for (const char *name : {"Info", "Terr", "Saleman", "Company", "Customer", "Topay", "Stock"}) {
        AccessSource::Table t;
        QString why;
        if (!m_source->read(QString::fromLatin1(name), &t, &why))
            return fail(why);
        older.insert(QString::fromLatin1(name), t);
    }

    // Read once, so customers and suppliers get the same opening date even when the import runs
    // past midnight.
    const QDate today = Clock::today();
    try {
        WriteTransaction tx(db);
        // An import killed midway left its part: only imports write such
        // copies, and only under the write lock held here.
        DatabaseCopy::removeStaleParts(Paths::backupRoot(), QStringLiteral("DataImport_*.db"),
                                       DatabaseCopy::StaleParts::All);
        out.copyFile = copyFileName();
        // On failure copyBeforeChange() has already rolled back and told the user, so this returns
        // directly instead of through fail(), which would show a second message. The source stays
        // open for another try.
        if (!DatabaseCopy::copyBeforeChange(db, tx, out.copyFile,
                                            {QStringLiteral("imported"), QString::fromLatin1(kTitle),
                                             [&busy] { busy.restore(); }},
                                            &out.error, copy)) {
            out.kind = Outcome::CopyFailed;
            return out;
        }

        // The present data goes.
        Schema::emptyTables(db, QStringLiteral("import"));
        // The null test is needed because NULL <> 0 is not true in SQL: rows without a code would
        // otherwise survive the delete.
        db.exec(QStringLiteral("DELETE FROM Terr WHERE SNO <> 0 OR SNO IS NULL"));
        db.exec(QStringLiteral("DELETE FROM Customer"));
        db.exec(QStringLiteral("DELETE FROM Topay WHERE AccNo <> 0 OR AccNo IS NULL"));
        db.exec(QStringLiteral("DELETE FROM Company WHERE Sno <> 0 OR Sno IS NULL"));
        db.exec(QStringLiteral("DELETE FROM Saleman WHERE SID <> 0 OR SID IS NULL"));

        // Settings texts. The administrator password is kept as a digest,
        // never as it came; the backup folder names a folder of the older
        // installation and stays this one's.
        {
            const AccessSource::Table &info = older.value(QStringLiteral("Info"));
            const int nbr = info.indexOf(QStringLiteral("nbr"));
            const int value = info.indexOf(QStringLiteral("Vallu0"));
            if (nbr >= 0 && value >= 0) {
                // An update only: a setting whose number the present info table does not have
                // matches no row and is left out.
                Statement set(db, QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"));
                for (const QVariantList &row : info.rows) {
                    const int n = row.value(nbr).toInt();
                    if (n == kBackupFolderRow)
                        continue;
                    QString v = row.value(value).isNull() ? QString() : stored(row.value(value)).toString();
                    if (n == kAdminRow)
                        v = Passwords::digest(v);
                    // A null string is replaced by an empty one, so the setting is written as
                    // empty text and not as a null.
                    set.run({v.isNull() ? QString(QLatin1String("")) : v, n});
                }
            }
        }

        // The master tables, column by column where both have one.
        for (const CopyStep &step : kCopySteps) {
            const QString table = QString::fromLatin1(step.table);
            const AccessSource::Table &t = older.value(table);
            const int key = t.indexOf(QString::fromLatin1(step.key));
            QStringList names;
            QList<int> from;
            // names and from grow together: from holds the place in the older row of the column at
            // the same place in names. With present columns AccNo, Name, CNIC and older columns
            // Name, AccNo, names is AccNo, Name and from is 1, 0. CNIC is left to the table's
            // default, and older columns unknown here are dropped.
            for (const QString &column : db.columns(table)) {
                const int at = t.indexOf(column);
                if (at >= 0) {
                    names.append(column);
                    from.append(at);
                }
            }
            if (key < 0 || names.isEmpty())
                continue;
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks.append(QStringLiteral("?"));
            // Table and column names are written into the text because placeholders can stand only
            // for values. The names come from kCopySteps and this database's own columns, not from
            // the older file.
            Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
            for (const QVariantList &row : t.rows) {
                const QVariant k = row.value(key);
                // Rows without a key are left out, just as check() passed over them when counting.
                if (keyText(k).isEmpty() || (step.skipZero && isZero(k)))
                    continue;
                QVariantList values;
                for (int at : from)
                    values.append(stored(row.value(at)));
                insert.run(values);
            }
        }

        db.exec(QStringLiteral("UPDATE Stock SET Advt = 1"));
        // With the stock choice, the quantities brought in become the opening ones: Stock 40 and
        // Bonus 5 give OpStock 40 and OpBonus 5. Without it, all four start at 0.
        if (choices.stock)
            db.exec(QStringLiteral("UPDATE Stock SET OpStock = Stock, OpBonus = Bonus"));
        else
            db.exec(QStringLiteral("UPDATE Stock SET OpStock = 0, OpBonus = 0, Stock = 0, Bonus = 0"));
        if (choices.customers) {
            OpeningRows::customers(db, today);
            // BETWEEN includes both ends, so accounts 1, 2 and 3 are set to 0. This comes after
            // the opening rows are made and before the walk over the accounts below.
            db.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0 WHERE AccNo BETWEEN 1 AND 3"));
            db.exec(QStringLiteral("UPDATE Customer SET CNIC = ?"), {QStringLiteral("0000000000000")});
        } else {
            db.exec(QStringLiteral("UPDATE Customer SET BALANCE = 0"));
        }
        if (choices.suppliers)
            OpeningRows::suppliers(db, today);
        else
            db.exec(QStringLiteral("UPDATE Topay SET AMT = 0"));

        // Codes that point nowhere become the "General" rows.
        db.exec(QStringLiteral("UPDATE Stock SET Cmp = 0 WHERE Cmp IS NULL "
                               "OR Cmp NOT IN (SELECT Sno FROM Company WHERE Sno IS NOT NULL)"));
        // The subquery leaves nulls out on purpose: with a null in the list, NOT IN never comes
        // out true. Area 7 against 1, 2 and NULL would give NULL, and the customer would keep a
        // code that points nowhere.
        db.exec(QStringLiteral("UPDATE Customer SET Terr = 0 WHERE Terr IS NULL "
                               "OR Terr NOT IN (SELECT SNO FROM Terr WHERE SNO IS NOT NULL)"));
        // Every account brought in is walked: an older file's balance may be
        // empty or a text, and the file left behind holds the walk's
        // balances, which the saves after it go on from.
        for (const Row &c : db.rows(QStringLiteral("SELECT AccNo FROM Customer WHERE AccNo IS NOT NULL")))
            Recompute::recalcCustBal(db, c[0].toLongLong());
        // Walked last, once the opening rows and the resets above are in place, since the balances
        // are worked out from the data as it then stands.
        for (const Row &sup : db.rows(QStringLiteral("SELECT AccNo FROM Topay WHERE AccNo IS NOT NULL")))
            Recompute::recalcSuppBal(db, sup[0].toLongLong());
        // The deletes, inserts and recomputed balances take effect together here; an error thrown
        // earlier skips this line.
        tx.commit();
    } catch (const DbError &e) {
        // tx has already been destroyed on the way out of the try block, so the message does not
        // wait inside the transaction.
        return fail(e.message());
    }
    // The planner learns the new sizes of the tables.
    db.tryExec(QStringLiteral("ANALYZE"));
    // Restored before the closing message, which waits for the user.
    busy.restore();
    out.kind = Outcome::Done;
    dialogs().message(QStringLiteral("Master Data Imported Successfully"), QString::fromLatin1(kTitle),
                      Dialogs::Icon::Information);
    return out;
}

} // namespace cnorda
