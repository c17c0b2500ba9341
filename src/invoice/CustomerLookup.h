#pragma once

#include "core/Routines.h"

#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// A customer as the invoice header shows it.
struct CustomerFacts
{
    qint64 accNo = 0;
    QString name, address, city, phone;
    double balance = 0;
    bool filer = false;
    QString cnic, ntn;

    // "Address  City" for the address label.
    QString addressLine() const;
    // The city the invoice keeps: "XYZ" when the customer has none.
    QString invoiceCity() const;
    // CNIC and NTN as the header boxes show them: "000000" when empty.
    QString cnicShown() const;
    QString ntnShown() const;
};

// Finding the invoice's customer by account number or the start of the name.
namespace CustomerLookup {

// Accounts 1 to 3 are the counter-sale accounts.
inline bool isCounterSale(qint64 accNo) { return accNo <= 3; }
inline constexpr const char *kCounterSaleName = "Counter Sale";
inline constexpr const char *kCounterSaleAddress = "ABC XYZ";

// The customers whose name begins with the typed text or whose account
// equals the text's leading number, in order of name. The text is bound and
// its LIKE wildcards escaped.
QList<CustomerFacts> find(const Database &db, const QString &typed);
// The pick grid's rows: name matches only, in order of name; columns
// AccNo, Name, Address, City, Balance ("0").
Routines::Grid pickList(const Database &db, const QString &typed);
std::optional<CustomerFacts> byAccNo(const Database &db, qint64 accNo);
// True when the account has a customer row.
bool exists(const Database &db, qint64 accNo);

// The previous balance in whole units, halves to the even unit.
double prevBalance(double balance);

// The CNIC box after a change: a trimmed text of 5 or 13 characters gets
// "-" appended, so 13 digits come out as "12345-1234567-1".
QString cnicAfterEdit(const QString &text);

} // namespace CustomerLookup
} // namespace cnorda
