/*
 * Rebuilds a saved card or return from its line table, its header, the supplier and the payment
 * record. The lines decide whether the card exists; a missing header only leaves the date, tax
 * switch, rate and status at their defaults. The line loop also builds the totals and the supplier
 * number, which the balance step at the end needs. The result carries either a refusal or a card,
 * not both.
 */
#include "CardReopening.h"
#include "CardStamp.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/StockText.h"
#include "ui/Routes.h"

#include <QLocale>

namespace cnorda::CardReopening {

namespace {

QString twoDecimals(const QVariant &v)
{
    // An empty value stays empty instead of turning into 0.00.
    return v.isNull() || v.toString().isEmpty() ? QString() : Numbers::fmt2(Numbers::toDouble(v));
}

QString monthOf(const QVariant &stored)
{
    // Parses the first ten characters, so a time after the date is ignored; no valid date gives an
    // empty cell.
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("MMM-yyyy")) : QString();
}

} // namespace

ReopenResult load(const Database &db, PurchaseLayout layout, const QString &numberText, bool isReturn)
{
    ReopenResult result;
    // Checked before the first query, so old-data mode reads nothing.
    if (Session::oldData()) {
        result.refusal = Refusal{Routes::oldDataMessage(QString()), QString::fromLatin1(Routes::kOldDataTitle),
                                 Dialogs::Icon::Warning};
        return result;
    }
    // The number is what the text starts with, while the refusal below repeats the text as typed.
    const qint64 number = qint64(Numbers::leadingNumber(numberText));
    const QString header = isReturn ? QStringLiteral("PRetM") : QStringLiteral("PurchM");
    const QString table = isReturn ? QStringLiteral("StockReturn") : QStringLiteral("StCard");
    // The table name is one of two fixed words put into the text; the number is bound. The column
    // positions are what r.value() uses below.
    const Rows lines = db.rows(QStringLiteral("SELECT Itemcode, ItemName, TP, Per, Stock, Disc, Total, Bonus, STP, "
                                              "Exp_Date, CDisc, Retail, Cmp, Batch, Stax, fcst, fst, AdvTx, Party "
                                              "FROM %1 WHERE CRD = ? ORDER BY Sno, Itemcode")
                                   .arg(table),
                               {number});
    if (lines.isEmpty()) {
        result.refusal = Refusal{QStringLiteral("Card Number ") + numberText + QStringLiteral(" does not exists"),
                                 QString::fromLatin1(kNotFoundTitle), Dialogs::Icon::Critical};
        return result;
    }

    ReopenedCard card;
    card.cardNo = number;
    card.isReturn = isReturn;
    // The stamp first: the card as it is now, before anything of it is read.
    card.stamp = CardStamp::of(db, number, isReturn, layout);
    const Rows head = db.rows(QStringLiteral("SELECT Dat, AppAdvt, AdvTRate, Filer FROM %1 WHERE CRD = ?").arg(header),
                              {number});
    if (!head.isEmpty()) {
        card.oldCardDate = QDate::fromString(head.first().value(0).toString().left(10), Qt::ISODate);
        card.oldAppAdvt = Numbers::toDouble(head.first().value(1)) != 0;
        card.oldAdvtRate = Numbers::toDouble(head.first().value(2));
        // A card's header stores a filer as 0, a return's as 1.
        const bool filerFlag = Numbers::toDouble(head.first().value(3)) != 0;
        // A card with flag 0 and a return with flag 1 both make the comparison true and give
        // Filer; a card with 1 or a return with 0 gives NonFiler.
        card.taxStatus = !card.oldAppAdvt                ? TaxStatus::NoAdvTx
                       : filerFlag == isReturn ? TaxStatus::Filer
                                                         : TaxStatus::NonFiler;
    }

    const bool shortForm = layout == PurchaseLayout::Short;
    const bool batchExpiry = layout == PurchaseLayout::BatchExpiry;
    for (int i = 0; i < lines.size(); ++i) {
        const Row &r = lines.at(i);
        const auto plain = [&r](int at) { return StockText::plain(r.value(at)); };
        QStringList c(CardCol::Count);
        c[CardCol::Index] = QString::number(i);
        c[CardCol::Code] = r.value(0).toString();
        c[CardCol::Name] = r.value(1).toString();
        // The Short layout's lines keep the sale price in TP; its cost is Per.
        c[CardCol::TP] = twoDecimals(r.value(shortForm ? 3 : 2));
        c[CardCol::Qty] = plain(4);
        c[CardCol::Disc] = twoDecimals(r.value(5));
        c[CardCol::Net] = plain(6);
        c[CardCol::Bonus] = plain(7);
        c[CardCol::SalePrice] = batchExpiry ? monthOf(r.value(9)) : plain(8);
        if (Numbers::toDouble(r.value(11)) != 0) {
            c[CardCol::CpDis] = plain(10);
            c[CardCol::Retail] = plain(11);
        }
        c[CardCol::Company] = plain(12);
        const QString batch = r.value(13).toString();
        c[CardCol::Batch] = batch.isEmpty() ? QStringLiteral("  ") : batch;
        c[CardCol::Stax] = twoDecimals(r.value(14));
        // Cost and stock before the card was first saved, so that a save of
        // the reopened card keeps them (a return records neither).
        c[CardCol::Fcst] = isReturn ? QStringLiteral("0") : plain(15);
        c[CardCol::Fst] = isReturn ? QStringLiteral("0") : plain(16);
        c[CardCol::AdvTax] = plain(17);
        card.lines.append(c);
        card.oldParty = qint64(Numbers::toDouble(r.value(18)));
        // Each line is rounded to two decimals before it is added, so two nets of 10.125 give
        // 20.26 and not 20.25.
        card.itemsTotal += Numbers::roundHalfAway(Numbers::leadingNumber(c[CardCol::Net]), 2);
        card.advTaxTotal += Numbers::roundHalfAway(Numbers::leadingNumber(c[CardCol::AdvTax]), 2);
    }
    // Takes the batch as stored, so a missing one is empty here although its cell shows two
    // blanks.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        card.oldItemList.append({it->value(0).toString(), it->value(13).toString()});

    const Rows supplier = db.rows(QStringLiteral("SELECT Name, AMT FROM Topay WHERE AccNo = ?"), {card.oldParty});
    if (supplier.size() == 1) {
        card.supplierName = supplier.first().value(0).toString();
        const double amt = Numbers::toDouble(supplier.first().value(1));
        // Returns skip the query. The ordering fixes the choice when a card has several payments:
        // the lowest account, then its lowest amount.
        const Rows paid = isReturn ? Rows()
                                   : db.rows(QStringLiteral("SELECT Amount FROM CashPaid WHERE Cardno = ? "
                                                            "ORDER BY AccNo, Amount LIMIT 1"),
                                             {number});
        if (paid.isEmpty()) {
            card.shownBalance = Numbers::roundHalfEven(amt);
        } else {
            const double amount = Numbers::toDouble(paid.first().value(0));
            // With a balance of 5000, items of 1000, advance tax of 10 and 400 paid, the screen
            // shows 5000 - 1010 + 400 = 4390; the Short layout leaves the tax out and shows 4400.
            const double charged = shortForm ? card.itemsTotal : card.itemsTotal + card.advTaxTotal;
            card.shownBalance = Numbers::roundHalfEven(amt - charged + amount);
            // The due amount leaves out the advance tax in every layout: 1000 less 400 is 600.
            card.oldDue = Numbers::roundHalfEven(card.itemsTotal - amount);
            card.paid = StockText::plain(paid.first().value(0));
        }
    }
    result.card = card;
    return result;
}

} // namespace cnorda::CardReopening
