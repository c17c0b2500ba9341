/*
 * Turns text typed into the supplier, item and company boxes into result records, and builds the
 * texts of the status panels. The lookup functions count what a find function returned: one hit
 * fills the record, no hit picks a fallback, and several hand over a list or a grid. Nothing is
 * kept between calls; database, layout profile and card come in as arguments. Besides reading,
 * lookupItem starts a stock recount before its search, and lookupSupplier can insert supplier 0.
 */
#include "PurchaseLookups.h"
#include "PurchaseCard.h"

#include "core/Database.h"
#include "core/ItemFind.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/StockText.h"

#include <QLocale>

namespace cnorda::PurchaseLookups {

namespace {

const QString kSupplierColumns = QStringLiteral("AccNo, Name, Address, AMT");
// itemOf reads these columns by index, 0 to 14, so a new column belongs at the end and a changed
// order must be followed there.
const QString kItemSelect = QStringLiteral("SELECT Itemcode, ItemName, Batch, Cmp, Tradeprice, Retail, STP, Perpr, "
                                           "GCost, Disc, CDisc, Stax, Stock, Bonus, Advt FROM Stock");

SupplierFacts supplierOf(const Row &r)
{
    return {r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(), Numbers::toDouble(r.value(3))};
}

PurchaseItem itemOf(const Row &r)
{
    PurchaseItem i;
    i.code = r.value(0).toString();
    i.name = r.value(1).toString();
    i.batch = r.value(2).toString();
    i.company = r.value(3).isNull() ? QString() : StockText::plain(r.value(3));
    i.tradeprice = Numbers::toDouble(r.value(4));
    i.retail = Numbers::toDouble(r.value(5));
    i.stp = Numbers::toDouble(r.value(6));
    i.perpr = Numbers::toDouble(r.value(7));
    i.gcost = Numbers::toDouble(r.value(8));
    i.disc = Numbers::toDouble(r.value(9));
    i.cdisc = Numbers::toDouble(r.value(10));
    i.stax = Numbers::toDouble(r.value(11));
    i.stock = Numbers::toDouble(r.value(12));
    i.bonus = Numbers::toDouble(r.value(13));
    // Tested on the raw values, because a double cannot say that its column was NULL; itemInfo
    // shows no quantity when this is false.
    i.stockKnown = !r.value(12).isNull() && !r.value(13).isNull();
    i.advt = Numbers::toDouble(r.value(14)) != 0;
    return i;
}

} // namespace

// --- suppliers ----------------------------------------------------------------

QList<SupplierFacts> findSuppliers(const Database &db, const QString &typed)
{
    // The bound values follow the order of the conditions: "12" looks for names beginning with 12
    // and for account 12, "Ab" for names beginning with Ab and for account 0. One query with OR
    // returns a supplier once even when both match.
    const Rows rows = db.rows(QStringLiteral("SELECT ") + kSupplierColumns + QStringLiteral(" FROM Topay WHERE ")
                                  + Database::likeCondition(QStringLiteral("Name"))
                                  + QStringLiteral(" OR AccNo = ? ORDER BY Name, AccNo"),
                              {Database::likePrefix(typed), Numbers::leadingNumber(typed)});
    QList<SupplierFacts> out;
    for (const Row &r : rows)
        out.append(supplierOf(r));
    return out;
}

std::optional<SupplierFacts> supplierByAccNo(const Database &db, qint64 accNo)
{
    const Rows rows = db.rows(QStringLiteral("SELECT ") + kSupplierColumns + QStringLiteral(" FROM Topay WHERE AccNo = ?"),
                              {accNo});
    if (rows.size() != 1)
        return std::nullopt;
    return supplierOf(rows.first());
}

Routines::Grid supplierGrid(const Database &db, const QString &typed)
{
    Routines::Grid g = Routines::fillGrid(db,
                                          QStringLiteral("SELECT AccNo, Name, Address, AMT AS Balance FROM Topay WHERE ")
                                              + Database::likeCondition(QStringLiteral("Name"))
                                              + QStringLiteral(" ORDER BY Name, AccNo"),
                                          {Database::likePrefix(typed)});
    // Balance is the query's fourth column but sits at index 4, since the grid rows carry one cell
    // ahead of the query's columns.
    for (QVariantList &row : g.rows)
        row[4] = Numbers::fmt0(Numbers::toDouble(row.value(4)));
    return g;
}

QStringList supplierListEntries(const QList<SupplierFacts> &suppliers)
{
    QStringList out;
    for (const SupplierFacts &s : suppliers)
        out.append(QString::number(s.accNo) + QStringLiteral("      ") + s.name);
    return out;
}

qint64 accNoOfEntry(const QString &entry)
{
    // The entry for account 5 is "5", six blanks and the name, so the first seven characters end
    // just before the name and a digit at its start cannot change the number.
    return qint64(Numbers::leadingNumber(entry.left(7)));
}

// Checks, inserts, and checks again if the insert fails. False means row 0 was there at either
// check; an insert error with row 0 still missing goes on to the caller.
bool addGeneralSupplier(const Database &db)
{
    const auto exists = [&db] {
        const Rows r = db.rows(QStringLiteral("SELECT COUNT(*) FROM Topay WHERE AccNo = 0"));
        return !r.isEmpty() && r.first().value(0).toLongLong() > 0;
    };
    if (exists())
        return false;
    try {
        db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (0, ?, ?, 0)"),
                {QStringLiteral("General"), QStringLiteral("ABC")});
    } catch (const DbError &) {
        // Another workstation added it in between: the unique account keeps
        // it one row.
        if (exists())
            return false;
        throw;
    }
    return true;
}

QString supplierCaption(const SupplierFacts &s)
{
    return s.name + QStringLiteral(" ( ") + s.address + QStringLiteral(" )");
}

double shownBalance(double amt)
{
    return Numbers::roundHalfEven(amt);
}

double dayBalance(const Database &db, const SupplierFacts &s, const QDate &today)
{
    // Dat is compared as text, which works because ISO dates sort in calendar order. The cut to
    // ten characters keeps a row of today that also carries a time within the limit, and the
    // descending order puts the latest day first.
    const Rows rows = db.rows(QStringLiteral("SELECT Op FROM PartyNet WHERE Accno = ? AND substr(Dat, 1, 10) <= ? "
                                             "ORDER BY Dat DESC"),
                              {s.accNo, today.toString(Qt::ISODate)});
    const double op = rows.isEmpty() ? 0.0 : Numbers::toDouble(rows.first().value(0));
    // Rounded once, after the addition: 100.4 plus 50.3 gives 151, while rounding each part first
    // would give 150.
    return Numbers::roundHalfEven(s.amt + op);
}

// General comes up only while account 0 is missing, because findSuppliers looks for account 0 when
// the text has no number. With "xyz" and no such name, the first call ends as General; if the
// profile lets it add the row, the next call finds supplier 0 and ends as One.
SupplierResult lookupSupplier(const Database &db, const LayoutProfile &profile, const QString &typed)
{
    SupplierResult r;
    if (typed.isEmpty())
        return r;
    const QList<SupplierFacts> found = findSuppliers(db, typed);
    if (found.size() == 1) {
        r.kind = SupplierResult::Kind::One;
        r.supplier = found.first();
    } else if (found.isEmpty()) {
        if (Numbers::leadingNumber(typed) == 0) {
            r.kind = SupplierResult::Kind::General;
            if (profile.createsGeneralSupplier)
                r.generalAdded = addGeneralSupplier(db);
        } else {
            r.kind = SupplierResult::Kind::NotFound;
        }
    } else {
        r.kind = SupplierResult::Kind::Several;
        r.matches = found;
        // The grid searches again by name alone, so it can be shorter than r.matches: "Ab" with
        // one name match and supplier 0 present gives two matches but one grid row.
        if (profile.supplierPickByGrid)
            r.grid = supplierGrid(db, typed);
    }
    return r;
}

// --- items ------------------------------------------------------------------------

QList<PurchaseItem> findItems(const Database &db, const QString &typed)
{
    const QString text = typed.trimmed();
    const Rows rows = ItemFind::rows(db, kItemSelect, text);
    QList<PurchaseItem> out;
    for (const Row &r : rows)
        out.append(itemOf(r));
    return out;
}

QList<PurchaseItem> itemsByCode(const Database &db, const QString &code)
{
    QList<PurchaseItem> out;
    for (const Row &r : ItemFind::byCode(db, kItemSelect, code.trimmed()))
        out.append(itemOf(r));
    return out;
}

Routines::Grid itemGrid(const Database &db, PurchaseLayout layout, const QString &typed)
{
    const bool shortForm = layout == PurchaseLayout::Short;
    // The inner join drops items whose Cmp has no Company row, so this grid can be shorter than
    // the list from findItems. COALESCE keeps a NULL stock or bonus from making the whole sum
    // NULL.
    Routines::Grid g = ItemFind::namePrefixGrid(
        db,
        QStringLiteral("SELECT s.Itemcode, s.ItemName, c.Name, ")
            + (shortForm ? QStringLiteral("s.GCost AS Cost") : QStringLiteral("s.Retail"))
            + QStringLiteral(", s.STP, COALESCE(s.Stock, 0) + COALESCE(s.Bonus, 0) AS TQty "
                             "FROM Stock s JOIN Company c ON c.Sno = s.Cmp"),
        typed.trimmed());
    // Indexes are again one past the query's columns: 4 is the retail or cost price, 5 the STP, 6
    // the quantity.
    for (QVariantList &row : g.rows) {
        row[4] = Numbers::fmt2(Numbers::toDouble(row.value(4)));
        row[5] = Numbers::fmt2(Numbers::toDouble(row.value(5)));
        row[6] = StockText::plain(Numbers::toDouble(row.value(6)));
    }
    return g;
}

QString alreadyChangedText(const QString &code)
{
    return QStringLiteral("Item Code ") + code + QStringLiteral(" already changed. ");
}

// A saved card ends the call before the database is touched. Empty text returns only after the
// recount call, with the kind left at Empty.
ItemResult lookupItem(const Database &db, PurchaseLayout layout, const PurchaseCard &card, const QString &typed)
{
    ItemResult r;
    if (card.cardSaved) {
        r.kind = ItemResult::Kind::Saved;
        r.message = QString::fromLatin1(kSavedText);
        r.title = QString::fromLatin1(kSavedTitle);
        return r;
    }
    const QString text = typed.trimmed();
    // The stock shown must be today's: the recount runs before the read. A
    // failed recount leaves the stored figures, which the next one repairs.
    Recompute::updItemStock(db, text);
    if (text.isEmpty())
        return r;
    const QList<PurchaseItem> found = findItems(db, text);
    if (found.isEmpty()) {
        // Reached only when the search found no item. A number already on the card is refused; any
        // other text counts as a new item.
        if (!card.isEmpty() && StockText::isNumber(text) && card.hasCode(text)) {
            r.kind = ItemResult::Kind::AlreadyChanged;
            r.message = alreadyChangedText(text);
            r.title = QString::fromLatin1(kAlreadyChangedTitle);
        } else {
            r.kind = ItemResult::Kind::NewItem;
        }
    } else if (found.size() == 1) {
        r.kind = ItemResult::Kind::One;
        r.item = found.first();
    } else {
        r.kind = ItemResult::Kind::Several;
        r.grid = itemGrid(db, layout, text);
    }
    return r;
}

// --- companies --------------------------------------------------------------------

QList<CompanyFacts> findCompanies(const Database &db, const QString &typed)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Sno, Name FROM Company WHERE ")
                                  + Database::likeCondition(QStringLiteral("UPPER(Name)"))
                                  + QStringLiteral(" OR Sno = ? ORDER BY Name, Sno"),
                              {Database::likePrefix(typed.toUpper()), Numbers::leadingNumber(typed)});
    QList<CompanyFacts> out;
    for (const Row &r : rows)
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

QString companyEntry(const CompanyFacts &c)
{
    return QString::number(c.sno) + QStringLiteral("    \t") + c.name;
}

CompanyResult lookupCompany(const Database &db, const LayoutProfile &profile, const QString &typed,
                            const QString &batchText)
{
    CompanyResult r;
    // Under this rule an empty box never reaches the search. With an empty batch it yields company
    // 1, the number set and the name left empty; with a batch the kind stays Nothing. Without the
    // rule, empty text is searched like any other.
    if (profile.companyEmptyBoxRule && typed.isEmpty()) {
        if (batchText.isEmpty()) {
            r.kind = CompanyResult::Kind::Default;
            r.company.sno = 1;
        }
        return r;
    }
    const QList<CompanyFacts> found = findCompanies(db, typed);
    if (found.size() == 1) {
        r.kind = CompanyResult::Kind::One;
        r.company = found.first();
    } else if (found.isEmpty()) {
        r.kind = CompanyResult::Kind::NotFound;
        r.message = QStringLiteral("Company with code : ") + typed + QStringLiteral(" not found");
        r.title = QString::fromLatin1(kCompanyNotFoundTitle);
    } else {
        r.kind = CompanyResult::Kind::Several;
        r.list = found;
    }
    return r;
}

std::optional<QString> companyPanel(const Database &db, const QString &companyText)
{
    if (companyText.isEmpty())
        return QStringLiteral(" ");
    bool ok = false;
    // The search takes a leading number, but here the whole trimmed text must be one: "12" is
    // looked up, while "12A" or a lone blank gives nullopt.
    const qint64 sno = companyText.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const Rows rows = db.rows(QStringLiteral("SELECT Name FROM Company WHERE Sno = ?"), {sno});
    if (rows.size() == 1)
        return rows.first().value(0).toString();
    return QStringLiteral("No Company");
}

// --- batches ----------------------------------------------------------------------

std::optional<QDate> batchExpiry(const Database &db, const QString &code, const QString &batch)
{
    const Rows rows = db.rows(QStringLiteral("SELECT Exp_Date FROM Expiry WHERE Itemcode = ? AND Batch = ?"),
                              {code.trimmed(), batch});
    if (rows.size() != 1)
        return std::nullopt;
    // Only the first ten characters are parsed, so "2027-03-31 00:00:00" reads as 31 March 2027.
    // An unreadable date gives the same result as no row.
    const QDate d = QDate::fromString(rows.first().value(0).toString().left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString expiryMonth(const QDate &date)
{
    // The fixed English locale keeps the month names independent of the computer's regional
    // settings.
    return QLocale(QLocale::English).toString(date, QStringLiteral("MMM-yyyy"));
}

// --- item panels --------------------------------------------------------------------

ItemInfo itemInfo(const Database &db, const LayoutProfile &profile, const QString &code, const QString &companyText)
{
    ItemInfo info;
    const QList<PurchaseItem> items = itemsByCode(db, code);
    if (items.size() == 1) {
        const PurchaseItem &i = items.first();
        info.stock = profile.stockPanelCaption;
        if (i.stockKnown) {
            // With stock 10 and bonus 2, Batch Expiry shows 10 and the other layouts 12.
            const double qty = profile.layout == PurchaseLayout::BatchExpiry ? i.stock : i.stock + i.bonus;
            info.stock += StockText::plain(qty);
        }
    } else {
        // Reached when no item or more than one has the code. An empty string is a set value that
        // clears the panel, unlike nullopt; a text from companyPanel below replaces it.
        info.company = QString();
    }
    if (const std::optional<QString> c = companyPanel(db, companyText))
        info.company = c;
    return info;
}

} // namespace cnorda::PurchaseLookups
