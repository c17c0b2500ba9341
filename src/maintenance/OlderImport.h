#pragma once

#include "DatabaseCopy.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace cnorda {

class AccessSource;
class Database;

// The import of an older database (frmDataImport): replaces the present
// data by the master data of a file of the earlier version. An
// administrator login guards it and a check for duplicate codes in the older
// file must pass first.
//
// The import reads the older tables whole, then takes the write lock, copies
// the present database into the backup folder and deletes and copies in one
// transaction: it is done completely or not at all.
class OlderImport
{
public:
    OlderImport();
    ~OlderImport();
    OlderImport(OlderImport &&) noexcept;
    OlderImport &operator=(OlderImport &&) noexcept;

    // "Login": the administrator password (case-sensitive; never an empty
    // text). False says why; on a closed period's copy it says so.
    bool login(const QString &typed);
    bool loggedIn() const { return m_loggedIn; }

    // "Browse": opens the chosen file (an earlier source is closed first);
    // false when it cannot be read, with the reason shown.
    bool openFile(const QString &path);
    // A source made by the caller (the tests' double) for the path.
    void setSource(std::unique_ptr<AccessSource> source, const QString &path);
    QString path() const { return m_path; }
    bool hasSource() const { return bool(m_source); }
    // "Check Data Record" is enabled for a path ending in ".mdb".
    bool checkEnabled() const;

    // The rows of the first table whose codes repeat.
    struct Duplicates
    {
        QString table;       // the older table
        QString title;       // "Duplicates in Table ( Stock )"
        QString message;
        QList<QVariantList> rows; // code and the name beside it, in code order
    };
    // "Check Data Record": false with the first table's duplicates (shown)
    // or the reason the file could not be checked; true when the import may
    // run.
    bool check(Duplicates *found = nullptr);
    bool checked() const { return m_checked; }

    struct Choices
    {
        bool stock = true;      // "Transfer inhand stock quantity"
        bool customers = true;  // "Transfer Customer Balances"
        bool suppliers = true;  // "Transfer Supplier Balances"
    };
    struct Outcome
    {
        enum Kind { Declined, Refused, CopyFailed, Failed, Done };
        Kind kind = Declined;
        QString copyFile;
        QString error;
    };
    // "Import Data": asks, then imports. On a closed period's copy it says
    // so (Refused) before it asks or copies anything.
    Outcome run(const Database &db, const Choices &choices, const DatabaseCopy::Options &copy = {});

    // The copy's file: <backup root>/DataImport_yyyy-MM-dd_HHmmss.db
    static QString copyFileName();

private:
    std::unique_ptr<AccessSource> m_source;
    QString m_path;
    bool m_loggedIn = false;
    bool m_checked = false;
};

} // namespace cnorda
