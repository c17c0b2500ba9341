#pragma once

#include <QString>

namespace cnorda {

class Database;

// The database tool (DataChng): a typed statement run as one write
// transaction, the renumbering of every item code, the backup folder, the
// purchase layout presets and the stock-checking mark.
//
// The statement and the renumbering need the administrator password; the
// tool asks for it once per opening (a masked box) and stays locked while
// no administrator password is set. Every question comes before the write
// lock: no lock is held while a dialog waits for the user.
class DataTool
{
public:
    // "Execute SQL": the password (first time), the statement shown in a
    // question (No by default), then the statement in one transaction on a
    // connection opened for it and closed after it: "Task Completed" (with
    // the rows it changed when it is one that changes rows), or the
    // database's text titled "Error Occured" with nothing changed. True
    // when it ran.
    bool executeSql(const Database &db, const QString &statement, int *changed = nullptr);
    // The question: the start of the statement when it is long.
    static QString questionText(const QString &statement);

    // "Arrange Itemcodes": asks for the administrator password ("Enter
    // Codics Please"), then renumbers. True when done.
    bool arrangeItemcodes(const Database &db) const;
    // Every item gets the number of its place in name order (1, 2, ...),
    // and every table that keeps item codes follows, in one transaction.
    // Throws DbError (nothing changed) on failure.
    static void renumberItems(const Database &db);

    // "Change": a folder chosen in the folder dialog becomes the backup
    // folder (row 81 and the live value, ending in '/'). Returns the folder,
    // empty when cancelled.
    static QString changeBackupFolder(const Database &db);
    // The folder box's text: row 81, one blank when empty.
    static QString backupFolderText(const Database &db);

    // "Whole Sale" and "Ditsribution": rows 76 and 56 and the live purchase
    // layout ("Short Form", "Batch Expiry Style"); each step goes on past a
    // failure of the one before.
    static void wholeSalePreset(const Database &db);
    static void distributionPreset(const Database &db);

    // A click on "Include All items  for stock checking": every item marked.
    static void markAllForChecking(const Database &db);

private:
    bool unlock();

    bool m_unlocked = false;
};

} // namespace cnorda
