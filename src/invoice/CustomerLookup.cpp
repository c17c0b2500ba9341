#include "CustomerLookup.h"

#include "InvoiceLine.h"
#include "core/Routines.h"

#include "core/Database.h"
#include "core/InvoiceBalance.h"
#include "core/Numbers.h"

namespace cnorda {

QString CustomerFacts::addressLine() const
{
    return address + QStringLiteral("  ") + city;
}

QString CustomerFacts::invoiceCity() const
{
    // A city of blanks counts as none; any other is returned untrimmed.
    return city.trimmed().isEmpty() ? QStringLiteral("XYZ") : city;
}

QString CustomerFacts::cnicShown() const
{
    return cnic.trimmed().isEmpty() ? QStringLiteral("000000") : cnic;
}

QString CustomerFacts::ntnShown() const
{
    return ntn.trimmed().isEmpty() ? QStringLiteral("000000") : ntn;
}

namespace CustomerLookup {

namespace {

// The order is a contract with factsOf(), which reads by position; a column added or moved here
// must be changed there too.
const QString kColumns = QStringLiteral("AccNo, Name, Address, City, PhNo, BALANCE, Filer, CNIC, NTN");

CustomerFacts factsOf(const Row &r)
{
    CustomerFacts c;
    c.accNo = r.value(0).toLongLong();
    c.name = r.value(1).toString();
    c.address = r.value(2).toString();
    c.city = r.value(3).toString();
    c.phone = r.value(4).toString();
    c.balance = Numbers::toDouble(r.value(5));
    // Any non-zero number counts as a filer.
    c.filer = Numbers::toDouble(r.value(6)) != 0;
    c.cnic = r.value(7).toString();
    c.ntn = r.value(8).toString();
    return c;
}

} // namespace

QList<CustomerFacts> find(const Database &db, const QString &typed)
{
    // Typing "12" finds names that begin with 12 as well as account 12. AccNo as second sort key
    // keeps customers of the same name in a fixed order.
    const Rows rows = db.rows(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Customer WHERE ")
                                  + Database::likeCondition(QStringLiteral("Name"))
                                  + QStringLiteral(" OR AccNo = ? ORDER BY Name, AccNo"),
                              {Database::likePrefix(typed), Numbers::leadingNumber(typed)});
    QList<CustomerFacts> out;
    for (const Row &r : rows)
        out.append(factsOf(r));
    return out;
}

Routines::Grid pickList(const Database &db, const QString &typed)
{
    Routines::Grid g = Routines::fillGrid(
        db,
        QStringLiteral("SELECT AccNo, Name, Address, City, BALANCE AS Balance FROM Customer WHERE ")
            + Database::likeCondition(QStringLiteral("Name")) + QStringLiteral(" ORDER BY Name, AccNo"),
        {Database::likePrefix(typed)});
    // BALANCE is the fifth selected column, yet it is addressed as 5 and not 4: the code counts on
    // one value ahead of the selected ones in each grid row. A change to the select list has to
    // move this index.
    for (QVariantList &row : g.rows)
        row[5] = Numbers::fmt0(Numbers::toDouble(row.value(5)));
    return g;
}

std::optional<CustomerFacts> byAccNo(const Database &db, qint64 accNo)
{
    const Rows rows = db.rows(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Customer WHERE AccNo = ?"),
                              {accNo});
    if (rows.isEmpty())
        return std::nullopt;
    return factsOf(rows.first());
}

double prevBalance(double balance)
{
    return InvoiceBalance::wholeShown(balance);
}

QString cnicAfterEdit(const QString &text)
{
    const qsizetype n = text.trimmed().size();
    // "12345" becomes "12345-"; seven more digits make 13 characters, and "12345-1234567" gets its
    // second dash. The last digit brings the length to 15, which is left alone. Length is the only
    // test, so letters are treated like digits.
    if (n == 5 || n == 13)
        return text + QLatin1Char('-');
    return text;
}

bool exists(const Database &db, qint64 accNo)
{
    return Routines::recExists(db, QStringLiteral("Customer"), QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"),
                               {accNo});
}

} // namespace CustomerLookup
} // namespace cnorda
