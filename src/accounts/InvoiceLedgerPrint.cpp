/*
 * Parses the account box and hands number, name and options to LedgerPrints; show passes prepare
 * as a lambda, so a throw from it happens inside LedgerPrints::show.
 */
#include "InvoiceLedgerPrint.h"
#include "LedgerPrints.h"

namespace cnorda::InvoiceLedgerPrint {

qint64 accountOf(const QString &accountBox)
{
    qint64 n = 0;
    int digits = 0;
    for (const QChar c : QStringView(accountBox).trimmed()) {
        // Stopping at 18 digits keeps n within qint64, and the 127 test bars digits of other
        // scripts, which isDigit accepts. "12a3" gives 12.
        if (!c.isDigit() || c.unicode() > 127 || digits == 18)
            break;
        n = n * 10 + (c.unicode() - u'0');
        ++digits;
    }
    return n;
}

CoreReports::Prepared prepare(const Database &db, const QString &accountBox, const QString &nameBox,
                              const Options &options)
{
    const qint64 account = accountOf(accountBox);
    return LedgerPrints::customerLedger(db, account, LedgerPrints::customerHeading(db, account, nameBox),
                                        LedgerPrints::thermal(options));
}

void show(const Database &db, const QString &accountBox, const QString &nameBox, const Options &options)
{
    LedgerPrints::show([&] { return prepare(db, accountBox, nameBox, options); });
}

} // namespace cnorda::InvoiceLedgerPrint
