#pragma once

#include "DatabaseCopy.h"

#include <QString>
#include <array>

namespace cnorda {

class Database;

// The data setting tool (DataSet): empties chosen groups of data to start a
// new business or a fresh period on the same database, keeping the reserved
// rows, and rebuilds the customers' and suppliers' ledgers as one "Opening
// Balance" row per account.
//
// It opens with the administrator password only. Before anything is
// deleted the database is copied to a named file of the backup folder, and
// the whole run is one write transaction: it is done completely or not at
// all. Other workstations' saves wait for it (or give up whole).
class DataSetting
{
public:
    // The sixteen option boxes, numbered as the screen's Check1 to Check16.
    enum Box {
        CompleteRecord = 1,   // "Delete Complete Record"
        Company = 2,          // "Delete Company"
        SalePurchase = 3,     // "Delete Sale/Purchase"
        StockItems = 4,       // "Delete Stock Items"
        CustomerAccounts = 5, // "Delete the Customers Accounts"
        SupplierAccounts = 6, // "Delete the Supplier Accounts"
        SaleTrack = 7,        // "Delete Sale Track"
        StockZero = 8,        // "Set Stock Quantity to Zero"
        Areas = 9,            // "Delete Areas"
        Customers = 10,       // "Delete Customers"
        Salesman = 11,        // "Delete Salesman"
        Suppliers = 12,       // "Delete Suppliers"
        ExpenseHead = 13,     // "Delete Expense Head"
        ExpenseDetails = 14,  // "Delete Expense details"
        Banks = 15,           // "Delete Banks"
        BankDetails = 16,     // "Delete Bank Account Details"
    };
    static constexpr int kBoxes = 16;
    static QString caption(int box);

    // --- the lock ---------------------------------------------------------
    // Enter in the password box: the administrator password (never an
    // empty text). True unlocks the options; false keeps them locked and
    // says "Password Invalid. Can Not Allow changes".
    bool unlock(const QString &typed);
    bool unlocked() const { return m_unlocked; }

    // --- the boxes ----------------------------------------------------------
    // A click on a box: it changes when the options are unlocked and the box
    // is enabled, and the boxes it governs follow (each running its own
    // reaction in turn). Returns false when the click was refused.
    bool click(int box);
    bool ticked(int box) const { return m_ticked.at(size_t(box)); }
    bool enabled(int box) const;
    // "Proceed the Request" is enabled when at least one box is ticked.
    bool canProceed() const;

    // --- the run ------------------------------------------------------------
    struct Outcome
    {
        enum Kind { Declined, CopyFailed, Failed, Done };
        Kind kind = Declined;
        QString copyFile;    // the copy made before the run
        QString error;       // CopyFailed, Failed: the reason
        int suppliersKept = 0; // "Delete Suppliers": suppliers that purchase cards or returns point to
    };
    // "Proceed the Request": asks, copies the database into the backup
    // folder, runs the ticked groups and the steps of every run in one
    // transaction, and says how it ended.
    Outcome proceed(const Database &db, const DatabaseCopy::Options &copy = {}) const;

    // The copy's file: <backup root>/DataSetting_yyyy-MM-dd_HHmmss.db
    static QString copyFileName();

    // The ledger rebuilds (inside the caller's transaction).
    static void custOpening(const Database &db);
    static void suppOpening(const Database &db);

private:
    void setValue(int box, bool on);
    void react(int box);
    // Runs the groups and the fixed steps; throws DbError.
    int runSteps(const Database &db) const;

    bool m_unlocked = false;
    std::array<bool, kBoxes + 1> m_ticked{};
    std::array<bool, kBoxes + 1> m_disabled{};
};

} // namespace cnorda
