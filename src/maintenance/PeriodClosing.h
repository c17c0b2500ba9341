#pragma once

#include "DatabaseCopy.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace cnorda {

class Database;

// The closing of an accounting period (Clos): the figures of the open
// period, the administrator's login, the 10-day rule, and the closing
// itself, which keeps a copy of the whole database in
// Closing/<dd-MMM-yyyy>/ beside the database file and then carries the
// balances and quantities over into the new period. The quantities are
// recounted from the rows first (before the copy, and again under the
// closing's lock), so a stored figure that was wrong never becomes the new
// period's opening.
//
// The closing takes the write lock first and checks the rule again under
// it, so no save of another workstation falls between the copy and the
// deletions and two workstations closing at once make one closing. The copy
// and every step are done completely or not at all.
class PeriodClosing
{
public:
    // The figures shown when the screen opens.
    struct Figures
    {
        double sale = 0;          // net sale of the open period
        double profit = 0;
        int days = 0;             // since the last closing (or the first sale invoice)
        qint64 items = 0, customers = 0, saleInvoices = 0;
        QString liabilities;      // "0.00"
        bool canZero = false;     // "Set quantity to zero": no sale invoice yet
        QStringList periods;      // the closed periods' list entries
    };
    static Figures figures(const Database &db);

    // Enter in the password box: true when the administrator password is
    // right and 10 days have passed; says why not otherwise.
    bool login(const Database &db, const QString &typed);
    bool loggedIn() const { return m_loggedIn; }

    struct Outcome
    {
        enum Kind { Declined, Refused, CopyFailed, Failed, Done };
        Kind kind = Declined;
        QString copyFile;
        QString error;
    };
    // "Close Data": asks, then closes the period (zeroStock: "Make Stock
    // quantity zero").
    Outcome close(const Database &db, bool zeroStock, const DatabaseCopy::Options &copy = {}) const;

    // "Set quantity to zero": the administrator password, ten questions,
    // then every item's quantities 0. True when done.
    static bool setQuantityToZero(const Database &db);

    // The folder of the closed periods' copies beside the live database file.
    static QString closingRoot(const QString &liveFile);
    // The copy of a closing on day, relative to the live file's folder.
    static QString copyAddress(const QDate &day);
    // The list entry of a closed period: its number, ".", six blanks and the
    // closing day ("3.      14 - Jan - 2021").
    static QString periodEntry(qint64 sno, const QDate &end);
    // The days figure of the 10-day rule on today.
    static int daysSinceLastClosing(const Database &db, const QDate &today);

private:
    void runSteps(const Database &db, bool zeroStock, const QString &address) const;

    bool m_loggedIn = false;
};

} // namespace cnorda
