#include "DataTool.h"

#include "ToolGuard.h"
#include "TypedStatement.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"
#include "masterdata/ItemCodeChange.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Pickers.h"

#include <QDir>

namespace cnorda {

namespace {

const char *const kErrorTitle = "Error Occured";
const int kPresetRow = 76;
// How much of a typed statement the question shows.
const int kShownStatement = 300;

// One settings step of a preset; a failure does not stop the next.
void setRow(const Database &db, int row, const QString &value)
{
    try {
        if (!db.scalar(QStringLiteral("SELECT 1 FROM info WHERE nbr = ?"), {row}).isValid())
            db.exec(QStringLiteral("INSERT INTO info (nbr) VALUES (?)"), {row});
        Info::set(db, row, value);
    } catch (const DbError &) {
        // Passed over by design: the other row and the live layout are still
        // set, and the options screen shows what row 56 holds at the next start.
    }
}

// Gives every row of the tables (the item master, or every other table
// that keeps item codes) the new code of its old one. One statement per
// table: each row is read with the code it had before the statement.
void renumberPass(const Database &db, const QList<QPair<QString, QString>> &map, bool master)
{
    db.exec(QStringLiteral("DELETE FROM ItemRenumber"));
    Statement add(db, QStringLiteral("INSERT INTO ItemRenumber (OldCode, NewCode) VALUES (?, ?)"));
    for (const auto &m : map)
        add.run({m.first, m.second});
    for (const auto &[table, column] : ItemCodeChange::itemCodeColumns()) {
        if ((table.compare(QLatin1String("Stock"), Qt::CaseInsensitive) == 0) != master
            || !db.columnExists(table, column))
            continue;
        const QString t = QLatin1Char('"') + table + QLatin1Char('"');
        db.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT NewCode FROM ItemRenumber WHERE OldCode = %1.%2) "
                               "WHERE %2 IN (SELECT OldCode FROM ItemRenumber)")
                    .arg(t, column));
    }
}

} // namespace

bool DataTool::unlock()
{
    if (m_unlocked)
        return true;
    const auto typed = dialogs().input(QStringLiteral("Enter Admin Password:"), QStringLiteral("Password"), QString(),
                                       true);
    if (!typed)
        return false;
    if (!ToolGuard::accepts(*typed)) {
        dialogs().message(ToolGuard::isSet() ? QStringLiteral("Admin Password is invalid. Can't proceed.")
                                              : ToolGuard::notSetText(),
                          QStringLiteral("Password"), Dialogs::Icon::Critical);
        return false;
    }
    m_unlocked = true;
    return true;
}

QString DataTool::questionText(const QString &statement)
{
    QString shown = statement;
    if (shown.size() > kShownStatement)
        shown = shown.left(kShownStatement) + QStringLiteral(" ...");
    return QStringLiteral("Do you want to run this statement on the database?\n\n") + shown;
}

bool DataTool::executeSql(const Database &db, const QString &statement, int *changed)
{
    if (ToolGuard::refuseOldData() || !unlock())
        return false;
    if (!dialogs().question(questionText(statement), QStringLiteral("Execute SQL"), false))
        return false;
    QString error;
    int rows = 0;
    bool changesRows = false;
    {
        // A connection of its own, closed when the statement is done: what
        // the statement may set on a connection never reaches the one the
        // program saves through.
        Database own;
        if (!own.open(db.fileName(), &error)) {
            if (error.isEmpty())
                error = QStringLiteral("The database could not be opened");
        } else {
            try {
                WriteTransaction tx(own);
                {
                    // Finished with before the commit, which an open
                    // statement would hold up.
                    TypedStatement typed(own, statement);
                    rows = typed.run();
                    changesRows = typed.changesRows();
                }
                tx.commit();
            } catch (const DbError &e) {
                error = e.message();
            }
        }
    }
    // The lock is released before anything is shown.
    if (!error.isEmpty()) {
        dialogs().message(error, QString::fromLatin1(kErrorTitle), Dialogs::Icon::Critical);
        return false;
    }
    if (changed)
        *changed = rows;
    dialogs().message(changesRows ? QStringLiteral("Task Completed\n\nRows changed: %1").arg(rows)
                                  : QStringLiteral("Task Completed"),
                      QString(), Dialogs::Icon::None);
    return true;
}

void DataTool::renumberItems(const Database &db)
{
    WriteTransaction tx(db);
    const Rows items = db.rows(QStringLiteral("SELECT Itemcode FROM Stock ORDER BY ItemName, Itemcode"));
    // The passing codes must be no item's code, or the first pass would
    // meet an item that still has it.
    QString prefix = QStringLiteral("XZ");
    while (db.scalar(QStringLiteral("SELECT 1 FROM Stock WHERE Itemcode LIKE ?"), {prefix + QLatin1Char('%')})
               .isValid())
        prefix += QLatin1Char('Z');
    db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.ItemRenumber"));
    db.exec(QStringLiteral("CREATE TEMP TABLE ItemRenumber (OldCode TEXT COLLATE NOCASE PRIMARY KEY, NewCode TEXT)"));
    QList<QPair<QString, QString>> first, second, whole;
    for (int i = 0; i < items.size(); ++i) {
        const QString old = items.at(i).value(0).toString();
        const QString passing = prefix + QString::number(10000 + i);
        first.append({old, passing});
        second.append({passing, QString::number(i + 1)});
        whole.append({old, QString::number(i + 1)});
    }
    // The item master keeps its codes unique at every row, so its codes
    // pass through codes no item has; the other tables take the new codes
    // at once.
    renumberPass(db, first, true);
    renumberPass(db, second, true);
    renumberPass(db, whole, false);
    db.exec(QStringLiteral("DROP TABLE temp.ItemRenumber"));
    tx.commit();
}

bool DataTool::arrangeItemcodes(const Database &db) const
{
    if (ToolGuard::refuseOldData())
        return false;
    const auto typed = dialogs().input(QStringLiteral("Enter Codics Please"), QStringLiteral("Personal Codics"),
                                       QString(), true);
    if (!typed || !ToolGuard::accepts(*typed)) {
        dialogs().message(QStringLiteral("code is invalid"), QString(), Dialogs::Icon::None);
        return false;
    }
    try {
        renumberItems(db);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The item codes could not be arranged; nothing was changed.\n%1")
                              .arg(e.message()),
                          QString::fromLatin1(kErrorTitle), Dialogs::Icon::Critical);
        return false;
    }
    dialogs().message(QStringLiteral("Coding completed"), QString(), Dialogs::Icon::None);
    return true;
}

QString DataTool::backupFolderText(const Database &db)
{
    const QString folder = Info::text(db, InfoCells::BackupFolder);
    return folder.isEmpty() ? QStringLiteral(" ") : folder;
}

QString DataTool::changeBackupFolder(const Database &db)
{
    const QString current = Info::text(db, InfoCells::BackupFolder).trimmed();
    const auto chosen = pickers().folder(QStringLiteral("Set Data Backup Location"),
                                         current.isEmpty() ? Paths::backupRoot() : current);
    if (!chosen || chosen->trimmed().isEmpty())
        return QString();
    const QString folder = QDir::cleanPath(*chosen) + QLatin1Char('/');
    try {
        Info::set(db, InfoCells::BackupFolder, folder);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The backup folder could not be kept.\n%1").arg(e.message()),
                          QString::fromLatin1(kErrorTitle), Dialogs::Icon::Critical);
        return QString();
    }
    Settings::live().shared.backupFolder = folder;
    return folder;
}

void DataTool::wholeSalePreset(const Database &db)
{
    if (ToolGuard::refuseOldData())
        return;
    setRow(db, kPresetRow, QStringLiteral("3"));
    setRow(db, InfoCells::PurchaseLayout.nbr, QStringLiteral("1"));
    Settings::live().options.purchaseLayout = Options::PurchaseLayout::Short;
}

void DataTool::distributionPreset(const Database &db)
{
    if (ToolGuard::refuseOldData())
        return;
    setRow(db, kPresetRow, QStringLiteral("1"));
    setRow(db, InfoCells::PurchaseLayout.nbr, QStringLiteral("2"));
    Settings::live().options.purchaseLayout = Options::PurchaseLayout::BatchExpiry;
}

void DataTool::markAllForChecking(const Database &db)
{
    if (ToolGuard::refuseOldData())
        return;
    try {
        db.exec(QStringLiteral("UPDATE Stock SET Track = 1"));
    } catch (const DbError &e) {
        dialogs().message(e.message(), QString::fromLatin1(kErrorTitle), Dialogs::Icon::Critical);
    }
}

} // namespace cnorda
