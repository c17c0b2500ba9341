/*
 * Reads items, their batches and a customer's tracked prices from the database and turns them into
 * what an invoice row and its panels show. A lookup yields item facts, and fill combines these
 * with the caller's terms to choose batch, price, discount and track label. The panel and price
 * cycle functions work on the facts alone and touch no table. Nothing is kept between calls, but
 * some calls write: find has the stock recounted, fill can mark an item that has no sale price,
 * and storeMarkedSalePrice later replaces that mark.
 */
#include "ItemLookup.h"
#include "InvoiceLine.h"

#include "core/Database.h"
#include "core/ItemFind.h"
#include "core/Numbers.h"
#include "core/Recompute.h"

#include <QLocale>

namespace cnorda::ItemLookup {

namespace {

// The column order is a contract with factsOf, which reads by position. A new column belongs at
// the end, or the indexes there must move with it.
const QString kSelect = QStringLiteral(
    "SELECT Itemcode, ItemName, Stax, Stock, Bonus, Perpr, Tradeprice, Retail, STP, Batch, Advt FROM Stock");

ItemFacts factsOf(const Row &r)
{
    ItemFacts f;
    f.code = r.value(0).toString();
    f.name = r.value(1).toString();
    f.stax = Numbers::toDouble(r.value(2));
    f.stock = Numbers::toDouble(r.value(3));
    f.bonus = Numbers::toDouble(r.value(4));
    f.perpr = Numbers::toDouble(r.value(5));
    f.trade = Numbers::toDouble(r.value(6));
    f.retail = Numbers::toDouble(r.value(7));
    f.stp = Numbers::toDouble(r.value(8));
    f.batch = r.value(9).toString();
    f.advt = Numbers::toDouble(r.value(10)) != 0;
    return f;
}

struct Track
{
    double tp = 0, disc = 0;
    QString dat;
};

// Rows come in rowid order, and fill takes price and discount from the first one. The order
// therefore decides which row counts when a customer has several for the same item.
QList<Track> tracks(const Database &db, qint64 customer, const QString &code)
{
    QList<Track> out;
    const Rows rows = db.rows(
        QStringLiteral("SELECT TP, Disc, Dat FROM SaleTrack WHERE Accno = ? AND Itemcode = ? ORDER BY rowid"),
        {customer, code});
    for (const Row &r : rows)
        out.append({Numbers::toDouble(r.value(0)), Numbers::toDouble(r.value(1)), r.value(2).toString()});
    return out;
}

// Only the first ten characters are parsed, so a time after the date does no harm: "2024-03-05
// 10:30" becomes "05-Mar-24". Text that is no ISO date is shown as stored. The fixed English
// locale keeps month names the same on every workstation.
QString shortDate(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    if (!d.isValid())
        return stored;
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yy"));
}

// The batch's sale price as stored; empty when the batch has no row.
QString batchPrice(const Database &db, const QString &code, const QString &batch)
{
    // An item without a batch in stock arrives here with an empty batch, and its price stays blank
    // without a query.
    if (batch.isEmpty())
        return {};
    const QVariant v = db.scalar(
        QStringLiteral("SELECT STP FROM Expiry WHERE Itemcode = ? AND Batch = ? ORDER BY BSno, rowid"), {code, batch});
    // A missing row, a null and an empty text all count as "no price". They must stay apart from a
    // stored 0, because fill replaces only a blank price by the item's own.
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return {};
    return LineMath::plain(Numbers::toDouble(v));
}

} // namespace

QList<ItemFacts> find(const Database &db, const QString &typed)
{
    const QString text = typed.trimmed();
    // The recount has to come before the read, otherwise the facts returned below would carry the
    // old quantities.
    Recompute::updItemStock(db, text);
    const Rows rows = ItemFind::rows(db, kSelect, text);
    QList<ItemFacts> out;
    for (const Row &r : rows)
        out.append(factsOf(r));
    return out;
}

QList<ItemFacts> byCode(const Database &db, const QString &code)
{
    QList<ItemFacts> out;
    for (const Row &r : ItemFind::byCode(db, kSelect, code.trimmed()))
        out.append(factsOf(r));
    return out;
}

Routines::Grid pickList(const Database &db, const QString &typed)
{
    Routines::Grid g = ItemFind::namePrefixGrid(
        db,
        QStringLiteral("SELECT s.Itemcode, s.ItemName, c.Name AS Company, s.Perpr, s.STP, "
                       "COALESCE(s.Stock, 0) + COALESCE(s.Bonus, 0) AS Qty "
                       "FROM Stock s JOIN Company c ON c.Sno = s.Cmp"),
        typed.trimmed());
    // Numbers become display text only after the query has run. The positions used here are one
    // higher than those in the SELECT list, where the cost is column 3, so a change to that list
    // must be carried over to them.
    for (QVariantList &row : g.rows) {
        row[4] = Numbers::fmt2(Numbers::toDouble(row.value(4)));
        row[5] = Numbers::fmt2(Numbers::toDouble(row.value(5)));
        row[6] = LineMath::plain(Numbers::toDouble(row.value(6)));
    }
    return g;
}

// The batch is settled before the price, because in the batch style the price is looked up by it.
// The price is then chosen by tracking first, batch second and the item's sale price last, and the
// source of the lookup may still change it.
RowFill fill(const Database &db, const ItemFacts &item, const FillTerms &terms)
{
    RowFill r;
    r.code = item.code;
    r.name = styledName(item.name, terms.nameStyle);
    r.advt = item.advt;
    r.stax = Numbers::fmt2(item.stax);

    if (terms.batchExpiry) {
        // The list is ordered by BSno, so the row gets the lowest numbered batch that has units
        // left, or an empty batch when none has.
        const QList<BatchStock> batches = batchesWithStock(db, item.code);
        r.batch = batches.isEmpty() ? QString() : batches.first().batch;
        r.batchLocked = true;
    } else {
        r.batch = item.batch;
    }

    // With tracking off the list stays empty, which also leaves the discount unset further down.
    // An unset discount differs from a tracked discount of 0, which is filled in as "0.00".
    const QList<Track> tr = terms.tracking ? tracks(db, terms.customer, item.code) : QList<Track>{};
    if (terms.tracking)
        r.price = tr.isEmpty() ? LineMath::plain(item.stp) : Numbers::fmt2(tr.first().tp);
    else if (terms.batchExpiry)
        r.price = batchPrice(db, item.code, r.batch);
    else
        r.price = Numbers::fmt2(item.stp);
    if (!tr.isEmpty())
        r.disc = Numbers::fmt2(tr.first().disc);

    if (terms.source == Source::Code) {
        // Reached with a blank price when the batch has none stored. A lookup by code then falls
        // back on the item's sale price.
        if (r.price.trimmed().isEmpty())
            r.price = LineMath::plain(item.stp);
        r.trackLabel = trackLabel(db, terms.customer, item.code, TrackStyle::Lookup);
    } else {
        // Through the pick grid the batch's price always wins in the batch
        // style, and a blank price stays blank.
        if (terms.batchExpiry)
            r.price = batchPrice(db, item.code, r.batch);
        // The price was chosen before this write and the facts are not changed, so the mark of 1
        // does not show up as a price in this row. It takes effect when the item is read again.
        if (item.stp == 0)
            db.exec(QStringLiteral("UPDATE Stock SET STP = 1 WHERE Itemcode = ?"), {item.code});
        r.trackLabel = trackLabel(db, terms.customer, item.code, TrackStyle::PickGrid);
    }
    return r;
}

// Looks at the track rows whether or not tracking is on. Two or more rows give the same text as
// none, although fill would still take its price from the first of them.
QString trackLabel(const Database &db, qint64 customer, const QString &code, TrackStyle style)
{
    const QList<Track> tr = tracks(db, customer, code);
    if (tr.size() != 1)
        return QString::fromLatin1(kNoTrack);
    const Track &t = tr.first();
    const QString tp = LineMath::plain(t.tp), disc = LineMath::plain(t.disc), dat = shortDate(t.dat);
    // The styles differ only in spacing: Lookup has four blanks before the date and PickGrid five,
    // while RowInfo has five and no blanks inside the brackets.
    switch (style) {
    case TrackStyle::Lookup:
        return QStringLiteral("Track   : ") + tp + QStringLiteral(" ( ") + disc + QStringLiteral(" )    ") + dat;
    case TrackStyle::PickGrid:
        return QStringLiteral("Track   : ") + tp + QStringLiteral(" ( ") + disc + QStringLiteral(" )     ") + dat;
    case TrackStyle::RowInfo:
        break;
    }
    return QStringLiteral("Track   : ") + tp + QStringLiteral(" (") + disc + QStringLiteral(")     ") + dat;
}

QString stockPanel(const ItemFacts &item)
{
    return LineMath::plain(item.stock) + QLatin1Char('(') + LineMath::plain(item.bonus) + QLatin1Char(')');
}

QString costPanel(const ItemFacts &item)
{
    return Numbers::fmt2(item.perpr);
}

QString marginPanel(const ItemFacts &item)
{
    // Guards the division below. With a trade price of 100 and a cost of 85 the panel reads
    // "D:15%", and a cost above the trade price gives a negative percentage.
    if (item.trade == 0)
        return QStringLiteral("D:--%");
    return QStringLiteral("D:") + Numbers::fmt0((item.trade - item.perpr) * 100.0 / item.trade) + QLatin1Char('%');
}

QString retailPanel(const ItemFacts &item)
{
    return Numbers::fmt2(item.retail);
}

// Both sides are compared as two-decimal text, so "20" matches 20.00. With retail 20, trade 17 and
// sale price 18, a shown 20 gives "17.00", 17 gives "18.00", and 18 or a price outside the cycle
// gives "20.00".
QString nextPrice(const QString &shown, const ItemFacts &item)
{
    const QString now = Numbers::fmt2(Numbers::leadingNumber(shown));
    double next = item.retail;
    if (now == Numbers::fmt2(item.retail))
        next = item.trade;
    else if (now == Numbers::fmt2(item.trade))
        next = item.stp;
    return Numbers::fmt2(next);
}

QList<BatchStock> batchesWithStock(const Database &db, const QString &code)
{
    QList<BatchStock> out;
    const Rows rows = db.rows(QStringLiteral("SELECT Batch, Qty, BSno FROM Expiry WHERE Itemcode = ? AND Qty > 0 "
                                             "ORDER BY BSno, rowid"),
                              {code.trimmed()});
    for (const Row &r : rows)
        out.append({r.value(0).toString(), Numbers::toDouble(r.value(1)), r.value(2).toLongLong()});
    return out;
}

QStringList batchBar(const QList<BatchStock> &batches)
{
    // All fourteen texts exist from the start, so unused places stay empty. Batch k fills places
    // 2k and 2k + 1, the third batch for example 4 and 5, and batches after the seventh are left
    // out.
    QStringList panels(14);
    for (int k = 0; k < 7 && k < batches.size(); ++k) {
        panels[2 * k] = batches.at(k).batch;
        panels[2 * k + 1] = LineMath::plain(batches.at(k).qty);
    }
    return panels;
}

// When a batch has several rows they are not added up. The order by BSno and rowid is the one
// batchPrice and batchExpiry use, so quantity, price and date come from the same row.
double batchQty(const Database &db, const QString &code, const QString &batch)
{
    return Numbers::toDouble(db.scalar(
        QStringLiteral("SELECT Qty FROM Expiry WHERE Itemcode = ? AND Batch = ? ORDER BY BSno, rowid"),
        {code.trimmed(), batch}));
}

QDate batchExpiry(const Database &db, const QString &code, const QString &batch)
{
    const QVariant v = db.scalar(
        QStringLiteral("SELECT Exp_Date FROM Expiry WHERE Itemcode = ? AND Batch = ? ORDER BY BSno, rowid"),
        {code.trimmed(), batch});
    // A missing row or an empty date gives text that does not parse, and so an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool storeMarkedSalePrice(const Database &db, const QString &code, double price)
{
    // The test for the mark is part of the UPDATE itself, so a sale price that another workstation
    // has stored in the meantime is not overwritten.
    return db.execCount(QStringLiteral("UPDATE Stock SET STP = ? WHERE Itemcode = ? AND STP = 1"),
                        {price, code.trimmed()}) > 0;
}

} // namespace cnorda::ItemLookup
