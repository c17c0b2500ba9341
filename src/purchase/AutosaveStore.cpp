/*
 * Keeps the unsaved card lines of a workstation in ChngStock and brings them back as screen cells.
 * Saving turns the text cells into numbers and replaces the old rows; reading turns them back into
 * text and then looks up the supplier. Both directions need the same layout: the sale price cell
 * holds a month in the Batch Expiry layout and goes to Exp_Date, while in the others it holds a
 * price and goes to STP.
 */
#include "AutosaveStore.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"
#include "core/StockText.h"

#include <QDate>
#include <QLocale>

namespace cnorda::AutosaveStore {

namespace {

double val(const QStringList &cells, int column)
{
    // value() gives an empty text for a column the line lacks, so a short line counts as 0 there
    // instead of failing.
    return Numbers::leadingNumber(cells.value(column));
}

// The expiry month of a Batch Expiry line as the first day of the month.
QVariant expiryOf(const QString &month)
{
    // The English locale keeps month names readable whatever the system language; the text has no
    // day, so the date falls on the first. Text that is no such month is stored as null.
    const QDate d = QLocale(QLocale::English).toDate(month.trimmed(), QStringLiteral("MMM-yyyy"));
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

QString expiryText(const QVariant &stored)
{
    // Only the first ten characters are parsed, so a time after the date does no harm.
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("MMM-yyyy")) : QString();
}

} // namespace

void write(const Database &db, const QString &workstation, PurchaseLayout layout, const QList<QStringList> &lines,
           qint64 party)
{
    const bool batchExpiry = layout == PurchaseLayout::BatchExpiry;
    WriteTransaction tx(db);
    // The deletion does not depend on the new lines, so writing an empty list clears the copy.
    db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {workstation});
    Statement add(db, QStringLiteral("INSERT INTO ChngStock (CompN, SN, Code, Name, TP, Stock, Bon, Disc, Net, STP, "
                                     "Exp_Date, Retail, Per, Cmp, Party, Stax, Batch, fcst, fst, AdvTx) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList &c = lines.at(i);
        // The values must keep the column order of the statement; the quantity goes to Stock and
        // the company discount to Per.
        add.run({workstation, i, c.value(CardCol::Code), c.value(CardCol::Name), val(c, CardCol::TP),
                 val(c, CardCol::Qty), val(c, CardCol::Bonus), val(c, CardCol::Disc), val(c, CardCol::Net),
                 batchExpiry ? QVariant() : QVariant(val(c, CardCol::SalePrice)),
                 batchExpiry ? expiryOf(c.value(CardCol::SalePrice)) : QVariant(), val(c, CardCol::Retail),
                 val(c, CardCol::CpDis), qint64(val(c, CardCol::Company)), party, val(c, CardCol::Stax),
                 c.value(CardCol::Batch), val(c, CardCol::Fcst), val(c, CardCol::Fst), val(c, CardCol::AdvTax)});
    }
    tx.commit();
}

Copy read(const Database &db, const QString &workstation, PurchaseLayout layout)
{
    Copy copy;
    // The positions in this SELECT are what r.value() uses below, and they differ from the order
    // of the INSERT.
    const Rows rows = db.rows(QStringLiteral("SELECT Code, Name, TP, Stock, Disc, Net, Bon, STP, Exp_Date, Per, Retail, "
                                             "Cmp, Batch, Stax, fcst, fst, AdvTx, Party FROM ChngStock "
                                             "WHERE CompN = ? ORDER BY SN"),
                              {workstation});
    for (int i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        const auto plain = [&r](int at) { return StockText::plain(r.value(at)); };
        QStringList c(CardCol::Count);
        c[CardCol::Index] = QString::number(i);
        c[CardCol::Code] = r.value(0).toString();
        c[CardCol::Name] = layout == PurchaseLayout::Short ? r.value(1).toString().toUpper() : r.value(1).toString();
        c[CardCol::TP] = plain(2);
        c[CardCol::Qty] = plain(3);
        c[CardCol::Disc] = Numbers::fmt2(Numbers::toDouble(r.value(4)));
        c[CardCol::Net] = plain(5);
        c[CardCol::Bonus] = plain(6);
        c[CardCol::SalePrice] = layout == PurchaseLayout::BatchExpiry ? expiryText(r.value(8)) : plain(7);
        // A retail of 0 means the line has none.
        if (Numbers::toDouble(r.value(10)) != 0) {
            c[CardCol::CpDis] = plain(9);
            c[CardCol::Retail] = plain(10);
        }
        c[CardCol::Company] = plain(11);
        const QString batch = r.value(12).toString();
        c[CardCol::Batch] = batch.isEmpty() ? QStringLiteral("  ") : batch;
        c[CardCol::Stax] = Numbers::fmt2(Numbers::toDouble(r.value(13)));
        c[CardCol::Fcst] = plain(14);
        c[CardCol::Fst] = plain(15);
        c[CardCol::AdvTax] = plain(16);
        copy.lines.append(c);
        copy.party = r.value(17).toLongLong();
    }
    // Without rows the supplier is still 0, so no lookup is made.
    if (copy.lines.isEmpty())
        return copy;
    const Rows supplier = db.rows(QStringLiteral("SELECT Name, AMT FROM Topay WHERE AccNo = ?"), {copy.party});
    // No match or several leave name and balance unset. A balance of 2.5 becomes 2 and one of 3.5
    // becomes 4.
    if (supplier.size() == 1) {
        copy.supplierName = supplier.first().value(0).toString();
        copy.supplierBalance = Numbers::roundHalfEven(Numbers::toDouble(supplier.first().value(1)));
    }
    return copy;
}

} // namespace cnorda::AutosaveStore
