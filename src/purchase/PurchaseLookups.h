#pragma once

#include "PurchaseLayout.h"

#include "core/Routines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cnorda {

class Database;
class PurchaseCard;

// A supplier as the purchase screen shows it.
struct SupplierFacts
{
    qint64 accNo = 0;
    QString name, address;
    double amt = 0; // what the business owes the supplier
};

// An item as the purchase screen fills a row from it.
struct PurchaseItem
{
    QString code, name, batch;
    QString company; // Cmp as text ("" when none)
    double tradeprice = 0, retail = 0, stp = 0, perpr = 0, gcost = 0, disc = 0, cdisc = 0, stax = 0;
    double stock = 0, bonus = 0;
    bool stockKnown = false; // Stock and Bonus both hold a value
    bool advt = false;
};

struct CompanyFacts
{
    qint64 sno = 0;
    QString name;
};

// The lookups of the purchase entry screen: suppliers, items, companies,
// batches bought before and the item information of the status bar.
// Typed text never becomes SQL: every value is bound, and a name prefix is
// matched by LIKE with its wildcards escaped, so ' % _ and \ match only
// themselves. A database failure is thrown (DbError) for the screen to show;
// it is never taken for "not found".
namespace PurchaseLookups {

// --- suppliers ----------------------------------------------------------------

// Suppliers whose name begins with the text or whose account equals the
// text's leading number (0 when it has none), in order of name.
QList<SupplierFacts> findSuppliers(const Database &db, const QString &typed);
std::optional<SupplierFacts> supplierByAccNo(const Database &db, qint64 accNo);
// The search grid of several suppliers: name matches only (the account is
// not matched here), in order of name; AccNo, Name, Address, Balance ("0").
Routines::Grid supplierGrid(const Database &db, const QString &typed);
// The supplier pick list: "AccNo", six blanks, the name.
QStringList supplierListEntries(const QList<SupplierFacts> &suppliers);
// The account a pick-list entry stands for: the whole number its first
// seven characters start with.
qint64 accNoOfEntry(const QString &entry);
// Adds the reserved supplier 0 ("General", "ABC", 0) when it is missing.
// Two workstations racing still leave one row (the account is unique).
// True when this call added it.
bool addGeneralSupplier(const Database &db);
// "Name ( Address )" for the supplier label.
QString supplierCaption(const SupplierFacts &s);
// The balance the status panel shows: whole units, halves to the even unit.
double shownBalance(double amt);
// The second balance figure: AMT plus the Op of the supplier's latest day
// row dated today or earlier (AMT alone without one), in whole units.
double dayBalance(const Database &db, const SupplierFacts &s, const QDate &today);

// Enter in the supplier box.
struct SupplierResult
{
    enum class Kind {
        Empty,     // nothing typed: nothing happens
        One,       // exactly one supplier
        General,   // none, and the text's number is 0: on to the rows
        NotFound,  // none, and the number is not 0: nothing changes
        Several    // the search grid or the pick list
    };
    Kind kind = Kind::Empty;
    SupplierFacts supplier;          // One
    QList<SupplierFacts> matches;    // Several (name or account matches)
    Routines::Grid grid;             // Several, in the Detailed layout
    bool generalAdded = false;       // General: this lookup made row 0
};
SupplierResult lookupSupplier(const Database &db, const LayoutProfile &profile, const QString &typed);

// --- items ------------------------------------------------------------------------

// Items whose name begins with the text or whose code equals it (trimmed),
// in order of name.
QList<PurchaseItem> findItems(const Database &db, const QString &typed);
// Items with exactly this code.
QList<PurchaseItem> itemsByCode(const Database &db, const QString &code);
// The item search grid: name matches only, of items whose company exists,
// in order of name: code, name, company, retail ("0.00"; Short: the cost
// price, heading "Cost"), sale price ("0.00"), stock plus bonus ("TQty").
Routines::Grid itemGrid(const Database &db, PurchaseLayout layout, const QString &typed);

// Enter in an item code cell.
struct ItemResult
{
    enum class Kind {
        Saved,          // the card is saved: refused
        Empty,          // nothing typed: nothing happens
        AlreadyChanged, // a new numeric code already on another line: refused
        NewItem,        // not in the item master: a new item
        One,
        Several
    };
    Kind kind = Kind::Empty;
    PurchaseItem item;    // One
    Routines::Grid grid;  // Several
    QString message, title;
};
// Recounts the stock of the item whose code is the trimmed text first.
ItemResult lookupItem(const Database &db, PurchaseLayout layout, const PurchaseCard &card, const QString &typed);
inline constexpr const char *kSavedText = "This stock is saved. Refresh the list with F12";
inline constexpr const char *kSavedTitle = "Refresh It!";
inline constexpr const char *kAlreadyChangedTitle = "Already Changed";
QString alreadyChangedText(const QString &code);

// --- companies --------------------------------------------------------------------

// Companies whose name begins with the text in any case, or whose number
// equals the text's leading number (so letters also find company 0), in
// order of name.
QList<CompanyFacts> findCompanies(const Database &db, const QString &typed);
// A company pick-list entry: the number, four blanks, a Tab, the name.
QString companyEntry(const CompanyFacts &c);

// Enter in a company cell.
struct CompanyResult
{
    enum class Kind {
        Nothing,   // empty box beside a batch: nothing happens
        Default,   // empty box, empty batch: company 1
        One,
        NotFound,  // refused: the box becomes one blank
        Several    // the pick list
    };
    Kind kind = Kind::Nothing;
    CompanyFacts company;        // One
    QList<CompanyFacts> list;    // Several
    QString message, title;      // NotFound
};
CompanyResult lookupCompany(const Database &db, const LayoutProfile &profile, const QString &typed,
                            const QString &batchText);
inline constexpr const char *kCompanyNotFoundTitle = "Company not found";

// The company panel of a row: one blank for an empty company cell, the
// company's name when exactly one has that number, else "No Company";
// nothing (leave the panel) when the cell holds no whole number.
std::optional<QString> companyPanel(const Database &db, const QString &companyText);

// --- batches bought before (Batch Expiry layout) ------------------------------------

// The expiry date of the item's batch when exactly one batch row matches.
std::optional<QDate> batchExpiry(const Database &db, const QString &code, const QString &batch);
// "MMM-yyyy" with English month names ("Mar-2027").
QString expiryMonth(const QDate &date);

// --- the item panels of the status bar ---------------------------------------------

struct ItemInfo
{
    QString stock;                 // panel 5
    std::optional<QString> company; // panel 4 (nullopt: leave it)
};
// Panel 5: the stock of the item with exactly this code ("Qty: " and stock
// plus bonus; Batch Expiry: "Stock   : " and the stock; only the caption
// when a value is missing), else empty (and panel 4 emptied too); then the
// company panel.
ItemInfo itemInfo(const Database &db, const LayoutProfile &profile, const QString &code,
                  const QString &companyText);

} // namespace PurchaseLookups
} // namespace cnorda
