/*
 * Reads saved purchase cards and turns their lines into invoice lines. load() is the main path: it
 * checks refused(), reads through cardLines(), converts each line with invoiceLine() and only then
 * touches the model. A DbError or an empty result therefore leaves the invoice as it was.
 * cardEntries() and cardOf() are a pair, the second recovering the number the first wrote at the
 * start of the text.
 */
#include "CardLoading.h"
#include "InvoiceModel.h"
#include "InvoiceSaveLogic.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "platform/Dialogs.h"

namespace cnorda::CardLoading {

QStringList cardEntries(const Database &db)
{
    QStringList out;
    // The inner join leaves out cards whose SID has no Topay account.
    const Rows rows = db.rows(QStringLiteral("SELECT p.CRD, t.Name FROM PurchM p "
                                             "JOIN Topay t ON t.AccNo = p.SID ORDER BY p.CRD DESC"));
    for (const Row &r : rows)
        out << r.at(0).toString() + QStringLiteral("    ") + r.at(1).toString();
    return out;
}

qint64 cardOf(const QString &entry)
{
    // "1042    Name" is cut at its first blank, giving "1042" and so card 1042.
    return qint64(Numbers::leadingNumber(entry.section(QLatin1Char(' '), 0, 0)));
}

QList<CardLine> cardLines(const Database &db, const QList<qint64> &cards)
{
    QList<CardLine> out;
    // Without cards the statement would end up with an empty IN () list.
    if (cards.isEmpty())
        return out;
    QStringList marks;
    QVariantList binds;
    for (qint64 c : cards) {
        marks << QStringLiteral("?");
        binds << c;
    }
    // One placeholder is made for each card, so three cards give IN (?,?,?) with the numbers
    // bound. The left join keeps lines whose item has no Stock row; Perpr is then null.
    const Rows rows = db.rows(
        QStringLiteral("SELECT c.Itemcode, c.ItemName, c.Stock, c.Bonus, c.STP, c.Stax, c.Retail, c.Batch, "
                       "c.Exp_Date, c.AdvTx, s.Perpr "
                       "FROM StCard c LEFT JOIN Stock s ON s.Itemcode = c.Itemcode "
                       "WHERE c.CRD IN (%1) ORDER BY c.CRD, c.Sno")
            .arg(marks.join(QLatin1Char(','))),
        binds);
    for (const Row &r : rows) {
        CardLine l;
        l.code = r.at(0).toString();
        l.name = r.at(1).toString();
        l.qty = Numbers::toDouble(r.at(2));
        l.bonus = Numbers::toDouble(r.at(3));
        l.salePrice = Numbers::toDouble(r.at(4));
        l.stax = Numbers::toDouble(r.at(5));
        l.retail = Numbers::toDouble(r.at(6));
        l.batch = r.at(7).toString();
        // The first ten characters are the ISO date, so a time after it is dropped; text that is
        // no date gives an invalid QDate.
        l.expiry = QDate::fromString(r.at(8).toString().left(10), Qt::ISODate);
        l.advTax = Numbers::toDouble(r.at(9));
        l.currentCost = Numbers::toDouble(r.at(10));
        out << l;
    }
    return out;
}

InvoiceLine invoiceLine(const CardLine &c)
{
    InvoiceLine l;
    l.code = c.code;
    l.name = c.name;
    l.qty = c.qty;
    l.bonus = c.bonus;
    l.price = Numbers::roundHalfAway(c.salePrice, 2);
    // For 10 units at 12.50 with tax 0.50 and cost 11.00, net is 125 + 5 = 130 and profit (12.50 -
    // 11.00) x 10 = 15. Bonus units enter neither figure.
    l.net = Numbers::roundHalfAway(c.qty * c.salePrice + c.qty * c.stax, 2);
    l.disc = 0;
    l.profit = Numbers::roundHalfAway((c.salePrice - Numbers::roundHalfAway(c.currentCost, 2)) * c.qty, 2);
    l.stax = Numbers::roundHalfAway(c.stax, 2);
    l.retail = Numbers::roundHalfAway(c.retail, 2);
    l.batch = c.batch;
    l.expiry = c.expiry;
    l.advTax = c.advTax;
    const double gross = (c.salePrice + c.stax) * c.qty;
    // An advance tax of 1.30 on a gross of 130 gives a rate of 1 percent. A zero gross, as with no
    // quantity, gets rate 0 instead of a division by zero.
    l.advRate = gross == 0.0 ? 0.0 : Numbers::roundHalfAway(c.advTax * 100.0 / gross, 2);
    return l;
}

bool refused(const InvoiceModel &model)
{
    if (Session::oldData()) {
        InvoiceSaveLogic::refuseOldData();
        return true;
    }
    if (!model.savedInvoiceShown())
        return false;
    dialogs().message(QString::fromLatin1(kSavedText), QString::fromLatin1(kSavedTitle), Dialogs::Icon::Critical);
    return true;
}

Outcome load(const Database &db, InvoiceModel &model, const QList<qint64> &cards)
{
    if (refused(model))
        return Outcome::Refused;
    if (cards.isEmpty())
        return Outcome::NoneMarked;
    const QList<CardLine> read = cardLines(db, cards);
    if (read.isEmpty())
        return Outcome::NoLines;
    QList<InvoiceLine> lines;
    lines.reserve(read.size());
    for (const CardLine &c : read)
        lines << invoiceLine(c);
    model.setLines(lines);
    model.loadedLines.clear();
    model.pending = false;
    model.saved = false;
    model.locked = false;
    model.dirty = true;
    return Outcome::Loaded;
}

} // namespace cnorda::CardLoading
