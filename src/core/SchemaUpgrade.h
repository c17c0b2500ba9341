#pragma once

#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// What an upgrade run did.
struct UpgradeResult {
    // Every step and repair that ran succeeded.
    bool ok = true;
    // The schema version stored in the file afterwards.
    int version = 0;
    // A step changed the layout or filled values.
    bool changed = false;
    // One text per failure, written for the user.
    QStringList errors;
};

// Brings a database file of an older layout (schema version 0 or 1, as the
// import of an older database produces) to the current layout, one version
// step at a time.
//
// Each step runs in one transaction and writes its version (info row 13,
// Vallu2) only when every statement of it succeeded: a failed step leaves
// the file exactly as it was and is reported, so the next run tries again.
// Every statement is safe to repeat: a column that is there is not added
// again, a table already in the current layout is not rebuilt. The stored
// version never goes down.
//
// Tables that need a declared key they lack (the purchase and purchase
// return cards and their headers) are rebuilt to the layout a new file gets:
// SQLite cannot add a key to an existing table.
class SchemaUpgrade
{
public:
    // The schema version of the file; 0 when the cell is empty or holds no
    // whole number. A Null cell is written "0", as the settings load does.
    static int readVersion(const Database &db);
    // True when the table (or saved query) has a column of that name in any
    // case; a missing table has none.
    static bool fieldExists(const Database &db, const QString &table, const QString &field);

    // Version 0 to 1: the advance-tax columns and settings; drops the old
    // Assets and Liab tables.
    static UpgradeResult dataUpdate1(const Database &db);
    // Version 1 to 2: the purchase and purchase return headers (PurchM,
    // PRetM) split out of their line tables, one header per card number with
    // the supplier and date of the card's first line (lowest Sno).
    static UpgradeResult dataUpdate2(const Database &db);
    // Version 2 to 3: the saved query AreawiseSale reads the area stored on
    // each invoice (the area of the sale), no longer the customer's present
    // one, values the units at the sale price and gives the invoice date.
    static UpgradeResult dataUpdate4(const Database &db);
    // Version 3 to 4: Exp, the expenses the sale summary reads, becomes a
    // saved query over Expenses (nothing wrote the table). A file whose
    // table holds rows keeps it and them.
    static UpgradeResult dataUpdate5(const Database &db);
    // Version 4 to 5: the date indexes of the ledger rows and the purchase
    // lines, so the reports and exports of a period read that period's rows
    // only.
    static UpgradeResult dataUpdate6(const Database &db);
    // Version 5 to 6: the indexes that let the stock figures of a company's
    // items and the units bought in a period read their items' entries
    // only: a company's items by code, an invoice's date by its number, an
    // item's purchase lines by date.
    static UpgradeResult dataUpdate7(const Database &db);
    // Version 6 to 7: purchase and purchase return lines saved without a
    // date take their card's date from its header.
    static UpgradeResult dataUpdate8(const Database &db);
    // At any version: the settings column Vallu of the oldest layout becomes
    // Vallu0.
    static UpgradeResult dataUpdate3(const Database &db);
    // The settings part of the first step, run by the options screen.
    static UpgradeResult optSchema(const Database &db);

    // The steps the given version needs (the version read at start), then
    // the repairs: every index of the current layout the file lacks is made
    // (once the steps succeeded; a key that cannot be made is a failure),
    // empty customer cell numbers become "000", the missing
    // ledger rows of credit invoices are added, and the planner's statistics
    // of tables that have grown far beyond them are measured again. The steps
    // stop at the first one that fails; the repairs still run. ANALYZE runs
    // when a step changed something.
    static UpgradeResult dataUpdateGen(const Database &db, int schemaVersion);
    // The same, with or without the repair that reads every credit invoice
    // (the start runs that one later, apart: ledgerCheck).
    enum class LedgerCheck { With, Without };
    static UpgradeResult dataUpdateGen(const Database &db, int schemaVersion, LedgerCheck ledgerCheck);
    static UpgradeResult ledgerCheck(const Database &db);
    static UpgradeResult dataUpdateGen(const Database &db);

    // "Data Base Update": the first step's statements (on an upgraded file
    // they find everything in place and leave the version alone), then the
    // general update with the version the file holds.
    static UpgradeResult runMenuUpdate(const Database &db);
    // Its message: "Completed" on success, the failure texts otherwise.
    static void showMenuUpdateResult(const UpgradeResult &result);
    // The text shown for a failed update.
    static QString failureText(const UpgradeResult &result);
};

} // namespace cnorda
