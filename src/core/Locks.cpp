#include "Locks.h"
#include "Database.h"
#include "Info.h"

namespace cnorda::Locks {

namespace {
struct Entry {
    Section section;
    int row;
    char letter;
    const char *caption;
};
const Entry kEntries[kCount] = {
    {Section::StockAddition, 38, 'A', "Stock Addition"},
    {Section::AddStockView, 61, 'B', "Add Stock View"},
    {Section::StockChanges, 62, 'C', "Stock Changes"},
    {Section::InvoiceView, 63, 'D', "Invoice View"},
    {Section::DailySale, 64, 'E', "Daily Sale"},
    {Section::CashTransaction, 65, 'F', "Cash Transaction"},
    {Section::CreditDebit, 66, 'G', "Credit Debit Section"},
    {Section::BankStatement, 67, 'H', "Bank Statement"},
    {Section::Ledger, 68, 'I', "Ledger"},
    {Section::AdditionSection, 71, 'J', "Addition Section"},
    {Section::SaleReport, 69, 'K', "Sale Report"},
    {Section::YearReport, 70, 'L', "Year Report"},
};
const Entry &entry(Section s) { return kEntries[int(s)]; }
} // namespace

int rowOf(Section s) { return entry(s).row; }
QChar letterOf(Section s) { return QLatin1Char(entry(s).letter); }
QString captionOf(Section s) { return QString::fromLatin1(entry(s).caption); }

bool sectionOfLetter(const QString &letter, Section *out)
{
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
    if (!cell.isValid())
        return true;
    const QString v = cell.isNull() ? QString() : cell.toString().trimmed();
    if (s == Section::StockAddition)
        return v == QLatin1String("1");
    return v != QLatin1String("0");
}

void setLocked(const Database &db, Section s, bool on)
{
    Info::set(db, rowOf(s), on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool loginInUse(const Database &db)
{
    return Info::text(db, 4).trimmed() != QLatin1String("0");
}

void setLoginInUse(const Database &db, bool on)
{
    Info::set(db, 4, on ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace cnorda::Locks
