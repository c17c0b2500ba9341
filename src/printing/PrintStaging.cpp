/*
 * Turns invoice lines into the rows of table Printinv and reads them back, each workstation's rows
 * kept apart by its tag in CompN. stage() looks up each line's company with companyOf(), formats
 * the figures with rowOf() and replaces the tag's old rows in one transaction; read() gives the
 * stored rows back in line order. Figures are stored as finished text, apart from the row number
 * and the whole quantity, so a reader needs no formatting rules.
 */
#include "PrintStaging.h"

#include "PrintText.h"

#include "core/Database.h"
#include "core/WriteTransaction.h"

#include <cmath>

namespace cnorda::PrintStaging {

namespace {

// Tests the raw number, not its text: 0.001 is not 0 and keeps its text even if that reads "0.00".
// The text is built by the caller before the test is made.
QString orEmpty(double value, const QString &text)
{
    return value == 0 ? QString() : text;
}

} // namespace

StagedRow rowOf(const PrintLine &l, int sno, const QString &company)
{
    using PrintText::fmt2;
    StagedRow r;
    r.sno = sno;
    r.itemcode = l.code;
    r.itemName = l.name.trimmed();
    r.batch = l.batch;
    r.company = company;
    // Rounds by the current floating-point mode, which by default takes halves to the even number:
    // 2.5 gives 2 and 3.5 gives 4. The money figures below use the unrounded quantity.
    r.stock = qint64(std::nearbyint(l.qty));
    r.bonSig = orEmpty(l.bonus, QStringLiteral("+"));
    r.bonus = orEmpty(l.bonus, PrintText::plain(l.bonus));
    r.retail = fmt2(l.retail);
    r.tp = fmt2(l.price);
    r.gross = fmt2(l.qty * l.price);
    // Sales tax is an amount per unit and is charged on the bonus units too: 10 sold and 2 bonus
    // at 1.50 give 18.00.
    const double staxValue = l.stax * (l.qty + l.bonus);
    r.staxValue = orEmpty(staxValue, fmt2(staxValue));
    // The discount is a percentage of the gross and leaves the bonus out: 10 units at 50.00 with 5
    // % give 25.00.
    const double discValue = l.qty * l.price * l.disc / 100.0;
    r.discValue = orEmpty(discValue, fmt2(discValue));
    r.discSig = orEmpty(l.disc, QStringLiteral("%"));
    r.disc = orEmpty(l.disc, fmt2(l.disc));
    r.stax = orEmpty(l.stax, fmt2(l.stax));
    r.net = fmt2(l.net);
    return r;
}

QString companyOf(const Database &db, const QString &itemCode)
{
    // Two rows are enough to tell a unique code from a duplicated one. An unknown or duplicated
    // code gives " ", as does an item whose company is missing or blank.
    const Rows rows = db.rows(QStringLiteral("SELECT COALESCE(c.Name, '') FROM Stock s "
                                             "LEFT JOIN Company c ON c.Sno = s.Cmp WHERE s.Itemcode = ? LIMIT 2"),
                              {itemCode});
    if (rows.size() != 1)
        return QStringLiteral(" ");
    const QString name = rows.first().value(0).toString();
    return name.trimmed().isEmpty() ? QStringLiteral(" ") : name;
}

QList<StagedRow> stage(const Database &db, const QString &tag, const QList<PrintLine> &lines, int nameCut)
{
    QList<StagedRow> out;
    WriteTransaction tx(db);
    // The delete and the inserts share the transaction, so an exception before commit() leaves the
    // previous rows in place.
    db.exec(QStringLiteral("DELETE FROM Printinv WHERE CompN = ?"), {tag});
    Statement insert(db, QStringLiteral(
        "INSERT INTO Printinv (Sno, Itemcode, ItemName, Batch, Company, Stock, BonSig, Bonus, Retail, TP, Gross, "
        "StaxValue, DiscValue, DiscSig, Disc, Stax, Net, CompN) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < lines.size(); ++i) {
        // Row numbers start at 0 and follow the order of the lines, which is the order read()
        // restores.
        StagedRow r = rowOf(lines.at(i), i, companyOf(db, lines.at(i).code));
        // Cut before the insert, so the returned row and the stored row carry the same name. The
        // cut counts from the trimmed name; 0 or less leaves it whole.
        if (nameCut > 0)
            r.itemName = r.itemName.left(nameCut);
        insert.run({r.sno, r.itemcode, r.itemName, r.batch, r.company, r.stock, r.bonSig, r.bonus, r.retail, r.tp,
                    r.gross, r.staxValue, r.discValue, r.discSig, r.disc, r.stax, r.net, tag});
        out.append(r);
    }
    tx.commit();
    return out;
}

QList<StagedRow> read(const Database &db, const QString &tag)
{
    QList<StagedRow> out;
    // The positions read below follow this column list, so a column added or moved here needs the
    // same change there.
    const Rows rows = db.rows(QStringLiteral(
        "SELECT Sno, Itemcode, ItemName, Batch, Company, Stock, BonSig, Bonus, Retail, TP, Gross, StaxValue, "
        "DiscValue, DiscSig, Disc, Stax, Net FROM Printinv WHERE CompN = ? ORDER BY Sno"), {tag});
    for (const Row &v : rows) {
        StagedRow r;
        r.sno = v.value(0).toInt();
        r.itemcode = v.value(1).toString();
        r.itemName = v.value(2).toString();
        r.batch = v.value(3).toString();
        r.company = v.value(4).toString();
        r.stock = v.value(5).toLongLong();
        r.bonSig = v.value(6).toString();
        r.bonus = v.value(7).toString();
        r.retail = v.value(8).toString();
        r.tp = v.value(9).toString();
        r.gross = v.value(10).toString();
        r.staxValue = v.value(11).toString();
        r.discValue = v.value(12).toString();
        r.discSig = v.value(13).toString();
        r.disc = v.value(14).toString();
        r.stax = v.value(15).toString();
        r.net = v.value(16).toString();
        out.append(r);
    }
    return out;
}

} // namespace cnorda::PrintStaging
