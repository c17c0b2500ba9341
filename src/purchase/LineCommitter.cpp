/*
 * Turns the texts typed in one row into a stored card line. The commit checks the cells, reads the
 * item, may ask about the cost, works out the amounts and only then stores the line and renews the
 * totals. Each refusal or question returns before the store, so the card's lines stay unchanged;
 * after a Yes the caller commits again with costConfirmed set. The other public functions give the
 * unit cost and the texts of the question and the totals.
 */
#include "LineCommitter.h"
#include "PurchaseCard.h"
#include "PurchaseLookups.h"

#include "core/Database.h"
#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "core/StockText.h"

#include <QLocale>

namespace cnorda::LineCommitter {

namespace {

double val(const RowTexts &row, Cell cell)
{
    return Numbers::leadingNumber(row.value(cell));
}

// Takes the outcome so far and adds to it, so cells already filled with a default still reach the
// screen with the refusal.
CommitOutcome refused(CommitOutcome out, const char *text, const char *title, Dialogs::Icon icon, Cell focus)
{
    out.kind = CommitOutcome::Kind::Refused;
    out.refusal = Refusal{QString::fromLatin1(text), QString::fromLatin1(title), icon};
    out.focus = focus;
    return out;
}

// A number written without trailing zeros ("79.17", "79.5", "79").
QString trimmedNumber(double v)
{
    // Two decimals are always written, so the loop stops at the point: "100.00" becomes "100." and
    // then "100", never "1". A value such as -0.001 would end as "-0", hence the last test.
    QString s = QString::number(v, 'f', 2);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// The item's cost and stock before this card, as the master holds them.
struct ItemBefore
{
    bool advt = false;
    std::optional<double> perpr;      // none: no item, or no average cost
    std::optional<double> stockBonus; // none: no item, or a count missing
};

// An unknown code gives the defaults, with both optionals empty, so the caller can tell a missing
// cost from a stored cost of 0.
ItemBefore readItem(const Database &db, const QString &code)
{
    ItemBefore b;
    const Rows rows = db.rows(QStringLiteral("SELECT Advt, Perpr, Stock, Bonus FROM Stock WHERE Itemcode = ?"),
                              {code.trimmed()});
    if (rows.isEmpty())
        return b;
    const QVariantList &r = rows.first();
    b.advt = Numbers::toInt(r.value(0)) != 0;
    if (!r.value(1).isNull() && !r.value(1).toString().trimmed().isEmpty())
        b.perpr = Numbers::toDouble(r.value(1));
    // Both counts must be present, since a sum with one of them missing would pass for the real
    // stock.
    if (!r.value(2).isNull() && !r.value(3).isNull())
        b.stockBonus = Numbers::toDouble(r.value(2)) + Numbers::toDouble(r.value(3));
    return b;
}

bool companyExists(const Database &db, const QString &companyText)
{
    const qint64 sno = qint64(Numbers::leadingNumber(companyText));
    return Numbers::toInt(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Company WHERE Sno = ?"), {sno})) > 0;
}

double advanceTax(const PurchaseCard &card, const CommitSettings &s, bool itemAdvt, double base)
{
    // A reopened card is taxed by the flag and rate it was saved with, whatever the settings say
    // now. A base of 1000 at a rate of 0.5 gives 5.
    if (card.editMode)
        return card.oldAppAdvt && itemAdvt ? base * card.oldAdvtRate / 100 : 0;
    if (!s.advTaxOn || !itemAdvt)
        return 0;
    switch (s.status) {
    case TaxStatus::Filer: return base * s.rateFiler / 100;
    case TaxStatus::NonFiler: return base * s.rateNonFiler / 100;
    case TaxStatus::NoAdvTx: break;
    }
    return 0;
}

bool isMonth(const QString &text)
{
    // The English locale is fixed so that "Mar-2026" is read the same whatever language the
    // workstation uses.
    return QLocale(QLocale::English).toDate(text.trimmed(), QStringLiteral("MMM-yyyy")).isValid();
}

} // namespace

// Spreads the discounted price over paid and free units. Ten units with 2 bonus at TP 100 and 5
// percent discount cost 0.95 * 100 * 10 / 12 = 79.166667. With quantity 0 and some bonus the cost
// is 0, and with no units at all the early return avoids dividing by zero.
double unitCost(const LayoutProfile &profile, const RowTexts &row)
{
    if (profile.layout == PurchaseLayout::Short)
        return val(row, Cell::TP);
    const double q = val(row, Cell::Qty), b = val(row, Cell::Bonus);
    if (q + b == 0)
        return 0;
    // Rounded far below a cent, so that binary noise never decides the
    // comparison with a typed sale price.
    return Numbers::roundHalfAway((1 - val(row, Cell::Disc) / 100) * val(row, Cell::TP) * q / (q + b), 6);
}

QString costQuestionText(PurchaseLayout layout, double cost)
{
    const QString head = layout == PurchaseLayout::Short
        ? QStringLiteral("Sale Sale Price should not be less than Cost Price. Correct it Please")
        : QStringLiteral("Sale TP should not be less than Cost Price. Correct it Please");
    // The cost is shown to the cent, so 79.166667 appears as 79.17, while the comparison in the
    // commit uses the finer figure.
    const double shown = Numbers::roundHalfEven(cost * 100) / 100;
    return head + QLatin1Char('\n') + QStringLiteral("Average Cost Price = ") + trimmedNumber(shown);
}

TotalsTexts totalsTexts(PurchaseLayout layout, const PurchaseCard &card, const QString &previousBalance)
{
    TotalsTexts t;
    t.total = Numbers::fmt2(card.itemsTotal());
    t.advTax = Numbers::fmt2(card.advTaxTotal());
    t.grandTotal = Numbers::fmt2(card.grandTotal());
    // The balance is added up from the texts just made, so it agrees with the rounded figures
    // beside it.
    t.netBalance = netBalance(layout, previousBalance, t.total, t.grandTotal);
    return t;
}

QString netBalance(PurchaseLayout layout, const QString &previousBalance, const QString &total,
                   const QString &grandTotal)
{
    // With a previous balance of 500, a total of 1000 and a grand total of 1005, the Batch Expiry
    // layout gives 1505 and the others 1500.
    const QString &added = layout == PurchaseLayout::BatchExpiry ? grandTotal : total;
    return StockText::plain(Numbers::leadingNumber(previousBalance) + Numbers::leadingNumber(added));
}

CommitOutcome commit(const Database &db, const LayoutProfile &profile, PurchaseCard &card, const CommitInput &in)
{
    using Kind = CommitOutcome::Kind;
    const PurchaseLayout layout = profile.layout;
    const bool shortForm = layout == PurchaseLayout::Short;
    const bool batchExpiry = layout == PurchaseLayout::BatchExpiry;
    // Defaults go into this copy and into out.set together, so the stored line and the screen get
    // the same text.
    RowTexts row = in.row;
    CommitOutcome out;

    if (card.cardSaved)
        return out;
    // The card holds 499 lines at most: a new line is never stored past
    // them, whichever box led here.
    const bool newLine = in.curRow >= card.itemCount();
    if (newLine && card.isFull())
        return out;
    if (row.value(Cell::Code).isEmpty()) {
        out.focus = Cell::Code;
        return out;
    }
    if (row.value(Cell::Company).trimmed().isEmpty())
        return refused(out, "Enter Company code please.", "Company??", Dialogs::Icon::Warning, Cell::Company);
    if (row.value(Cell::Bonus).trimmed().isEmpty()) {
        row[Cell::Bonus] = QStringLiteral("0");
        out.set.append({Cell::Bonus, row.value(Cell::Bonus)});
    }
    if (!companyExists(db, row.value(Cell::Company)))
        return refused(out, "Company with the given code dos not exist. Enter a valid Company, please.", "Company",
                       Dialogs::Icon::Critical, Cell::Company);
    if (batchExpiry) {
        // In this layout the sale price cell holds the expiry date, which is why the cost question
        // and the sale price formatting below leave it out.
        if (row.value(Cell::SalePrice).isEmpty())
            return refused(out, "Expiry date can not be empty", "Expriy Date ?", Dialogs::Icon::Critical,
                           Cell::SalePrice);
        if (row.value(Cell::Batch).trimmed().isEmpty()) {
            row[Cell::Batch] = QStringLiteral("0");
            out.set.append({Cell::Batch, row.value(Cell::Batch)});
        }
    }
    const ItemBefore item = readItem(db, row.value(Cell::Code));
    // Set before the remaining checks, so the card keeps this item's flag even if the line is then
    // refused.
    card.itemAdvt = item.advt;
    out.disableRestore = !batchExpiry;

    const double q = val(row, Cell::Qty), bonus = val(row, Cell::Bonus);
    const QString tp = row.value(Cell::TP);
    // A line without any unit (a quantity typed "00" and no bonus) would
    // divide by zero in its unit cost and in the save.
    if (row.value(Cell::Qty).isEmpty() || tp.isEmpty() || tp == QLatin1String("0") || q + bonus == 0)
        return refused(out, "Fill the box with a valid entry, please", "Empty Box", Dialogs::Icon::Information,
                       Cell::Code);

    const double salePrice = val(row, Cell::SalePrice);
    if (!batchExpiry && !in.costConfirmed) {
        const double cost = unitCost(profile, row);
        // An equal price asks as well: a cost of 80 against a sale price of 80 brings up the
        // question.
        if (cost >= salePrice) {
            out.kind = Kind::AskCost;
            out.question = Question{costQuestionText(layout, cost), QStringLiteral("Lesser STP"), false};
            out.focus = Cell::SalePrice;
            return out;
        }
    }

    // The line's amounts.
    const double price = val(row, Cell::TP), disc = val(row, Cell::Disc), stax = val(row, Cell::Stax);
    // The sales tax is an amount per unit and counts the bonus units too. With quantity 10, bonus
    // 2, TP 100, discount 5 and tax 3 the net is 950 + 36 = 986; the Short layout takes 100 * 10 =
    // 1000.
    const double net = shortForm ? price * q : (1 - disc / 100) * price * q + stax * (q + bonus);
    // A line the books cannot hold to the cent, alone or in the card's
    // total, is refused with its figure.
    std::optional<QString> tooLarge = NumberLimit::figure(QStringLiteral("Net"), net);
    if (!tooLarge)
        tooLarge = NumberLimit::figure(QStringLiteral("G. TOTAL"), card.grandTotal() + net);
    if (tooLarge) {
        // The helper takes a literal, so the text starts empty and the built figure is put in
        // afterwards.
        out = refused(out, "", NumberLimit::kTitle, Dialogs::Icon::Warning, Cell::Qty);
        out.refusal->text = *tooLarge;
        return out;
    }
    const QString netText = Numbers::fmt2(net);
    // Outside the Short layout the advance tax is based on the price before discount: the same
    // line gives 1000 + 36 = 1036, not 986.
    const double base = shortForm ? Numbers::leadingNumber(netText) : price * q + stax * (q + bonus);
    const QString advText = Numbers::fmt2(advanceTax(card, in.settings, item.advt, base));
    QString lastCell;
    // A text that is no valid month gives way to the month of the date picker, so the stored
    // expiry can always be read back as one.
    if (batchExpiry)
        lastCell = isMonth(row.value(Cell::SalePrice)) ? row.value(Cell::SalePrice).trimmed()
                                                        : PurchaseLookups::expiryMonth(in.pickerDate);
    else
        lastCell = Numbers::fmt2(salePrice);

    QStringList c(CardCol::Count);
    c[CardCol::Index] = QString::number(in.curRow);
    c[CardCol::Code] = row.value(Cell::Code).trimmed();
    const QString name = row.value(Cell::Name);
    // "COUGH SYRUP" is stored as "Cough syrup", except in the Short layout, which keeps capitals
    // throughout.
    c[CardCol::Name] = shortForm ? name.toUpper() : name.left(1).toUpper() + name.mid(1).toLower();
    c[CardCol::TP] = Numbers::fmt2(price);
    c[CardCol::Qty] = row.value(Cell::Qty);
    c[CardCol::Net] = netText;
    c[CardCol::Bonus] = row.value(Cell::Bonus);
    c[CardCol::SalePrice] = lastCell;
    c[CardCol::Company] = row.value(Cell::Company);
    c[CardCol::AdvTax] = advText;
    // The Short layout stores the margin on the sale price in the discount column: a price of 80
    // sold at 100 gives 20. Columns it does not use get fixed fillers.
    if (shortForm) {
        // A sale price of 0 has no margin.
        c[CardCol::Disc] = Numbers::fmt2(salePrice == 0 ? 0 : 100 * (1 - price / salePrice));
        c[CardCol::CpDis] = c[CardCol::Retail] = c[CardCol::Stax] = QStringLiteral("0");
        c[CardCol::Batch] = QStringLiteral(" ");
    } else {
        c[CardCol::Disc] = Numbers::fmt2(disc);
        c[CardCol::CpDis] = Numbers::fmt2(val(row, Cell::CpDis));
        c[CardCol::Retail] = Numbers::fmt2(val(row, Cell::Retail));
        c[CardCol::Stax] = Numbers::fmt2(stax);
        c[CardCol::Batch] = row.value(Cell::Batch);
    }

    // Cost and stock before the card: a reopened card's line keeps what it
    // was saved with.
    const QString keptCost = card.cell(in.curRow, CardCol::Fcst);
    // A reopened card's line with a blank kept cost is treated like a new one and takes both
    // figures afresh.
    if (!card.editMode || keptCost.trimmed().isEmpty()) {
        // A line of free units only (quantity 0) spreads its net over them.
        const double perUnit = Numbers::leadingNumber(netText) / (q != 0 ? q : q + bonus);
        // For the line with net 986 and quantity 10, perUnit is 98.6 and the Detailed layout takes
        // off the tax of 3, leaving 95.6. This counts only when the master has no average cost; a
        // stored 0 is used as it is.
        const double fallback = layout == PurchaseLayout::Detailed ? perUnit - stax : perUnit;
        c[CardCol::Fcst] = StockText::plain(item.perpr.value_or(fallback));
        c[CardCol::Fst] = StockText::plain(item.stockBonus.value_or(q + bonus));
    } else {
        c[CardCol::Fcst] = keptCost;
        c[CardCol::Fst] = card.cell(in.curRow, CardCol::Fst);
    }

    if (!card.storeLine(in.curRow, c))
        return out; // a row past the lines: nothing is stored
    // Cleared only once the line is stored, so a failed commit leaves the row marked as changed.
    // The totals must follow the store to include the new line.
    card.rowChanged = false;
    card.recomputeTotals();

    out.kind = Kind::Committed;
    out.appended = newLine;
    out.freezeTaxStatus = layout == PurchaseLayout::Detailed;
    // These are the very strings stored in the card, so the row on the screen matches the line
    // after rounding.
    out.set.append({Cell::Net, netText});
    out.set.append({Cell::AdvTax, advText});
    out.set.append({Cell::SalePrice, lastCell});
    out.stored = c;
    return out;
}

} // namespace cnorda::LineCommitter
