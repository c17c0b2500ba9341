/*
 * Ties each lockable section to its settings row, gate letter and caption, and reads or writes the
 * lock in that row. The lookups by section go through one table, and sectionOfLetter() searches
 * the same table the other way. No lock is cached: isLocked() and loginInUse() ask the database at
 * each call.
 */
#include "Locks.h"
#include "Database.h"
#include "Info.h"
#include "InfoCells.h"

namespace cnorda::Locks {

namespace {
struct Entry {
    Section section;
    int row;
    char letter;
    const char *caption;
};
// The order must be that of the Section enum, because entry() uses the enum value as the index.
// AdditionSection therefore stands before SaleReport, although its row number is higher. A new
// section needs its entry at the matching place and a larger kCount.
const Entry kEntries[kCount] = {
    {Section::StockAddition, InfoCells::LockStockAddition.nbr, 'A', "Stock Addition"},
    {Section::AddStockView, InfoCells::LockAddStockView.nbr, 'B', "Add Stock View"},
    {Section::StockChanges, InfoCells::LockStockChanges.nbr, 'C', "Stock Changes"},
    {Section::InvoiceView, InfoCells::LockInvoiceView.nbr, 'D', "Invoice View"},
    {Section::DailySale, InfoCells::LockDailySale.nbr, 'E', "Daily Sale"},
    {Section::CashTransaction, InfoCells::LockCashTransaction.nbr, 'F', "Cash Transaction"},
    {Section::CreditDebit, InfoCells::LockCreditDebit.nbr, 'G', "Credit Debit Section"},
    {Section::BankStatement, InfoCells::LockBankStatement.nbr, 'H', "Bank Statement"},
    {Section::Ledger, InfoCells::LockLedger.nbr, 'I', "Ledger"},
    {Section::AdditionSection, InfoCells::LockAdditionSection.nbr, 'J', "Addition Section"},
    {Section::SaleReport, InfoCells::LockSaleReport.nbr, 'K', "Sale Report"},
    {Section::YearReport, InfoCells::LockYearReport.nbr, 'L', "Year Report"},
};
const Entry &entry(Section s) { return kEntries[int(s)]; }
} // namespace

int rowOf(Section s) { return entry(s).row; }
QChar letterOf(Section s) { return QLatin1Char(entry(s).letter); }
QString captionOf(Section s) { return QString::fromLatin1(entry(s).caption); }

bool sectionOfLetter(const QString &letter, Section *out)
{
    // " j " gives "J" and finds AdditionSection; empty or longer text is refused, and out is then
    // left untouched.
    const QString l = letter.trimmed().toUpper();
    if (l.size() != 1)
        return false;
    for (const Entry &e : kEntries) {
        if (l.at(0) == QLatin1Char(e.letter)) {
            *out = e.section;
            return true;
        }
    }
    return false;
}

bool isLocked(const Database &db, Section s)
{
    const QVariant cell = Info::get(db, rowOf(s));
    // An invalid cell means locked for every section; a null cell goes on as empty text, which
    // leaves StockAddition open and locks the others.
    if (!cell.isValid())
        return true;
    const QString v = cell.isNull() ? QString() : cell.toString().trimmed();
    if (s == Section::StockAddition)
        return v == QLatin1String("1");
    return v != QLatin1String("0");
}

void setLocked(const Database &db, Section s, bool on)
{
    // Both readings in isLocked() understand these two values, so one write serves every section.
    Info::set(db, rowOf(s), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool loginInUse(const Database &db)
{
    // Any text but "0" counts as in use, an empty one too.
    return Info::text(db, InfoCells::LoginInUse).trimmed() != QLatin1String("0");
}

void setLoginInUse(const Database &db, bool on)
{
    Info::set(db, InfoCells::LoginInUse, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace cnorda::Locks
