/*
 * Decides what Enter and leaving a box do in the purchase grid, from the row's texts, the layout
 * and a small context. The functions touch no widget: enter and leave return a CellStep that lists
 * texts to write, a refusal, a focus move, a picker date or the commit, and the caller applies it.
 * The database is read in two places, for the sale price proposed after the discount and for the
 * test whether a code is already stored.
 */
#include "PurchaseCellRules.h"
#include "ItemRowFill.h"
#include "PurchaseCard.h"

#include "core/Database.h"
#include "core/Numbers.h"

#include <QLocale>

namespace cnorda::PurchaseCellRules {

namespace {

Refusal refusal(const char *text, const char *title, Dialogs::Icon icon)
{
    return {QString::fromLatin1(text), QString::fromLatin1(title), icon};
}

CellStep moveTo(Cell cell)
{
    CellStep s;
    s.focus = cell;
    return s;
}

// A zero check on the text as typed: only the empty text and "0" fail.
bool emptyOrZero(const QString &text)
{
    return text.isEmpty() || text == QLatin1String("0");
}

QString money(const QString &text)
{
    return Numbers::fmt2(Numbers::leadingNumber(text));
}

Rows itemRows(const Database &db, const QString &code, const char *column)
{
    // A column name cannot be bound as a parameter, so it is put into the SQL text and must come
    // from a literal in this code. The item code is typed text and is bound.
    return db.rows(QStringLiteral("SELECT %1 FROM Stock WHERE Itemcode = ?").arg(QString::fromLatin1(column)),
                   {code.trimmed()});
}

// The sale price the discount box proposes: the item's stored sale price
// when exactly one item has the code, else the TP (a new item).
QString proposedSalePrice(const Database &db, const RowTexts &row)
{
    // No match means a new item. Several matches give no single price, so they fall back to the TP
    // as well.
    const Rows rows = itemRows(db, row.value(Cell::Code), "STP");
    if (rows.size() == 1)
        return Numbers::fmt2(Numbers::toDouble(rows.first().value(0)));
    return row.value(Cell::TP);
}

CellStep nameEnter(const LayoutProfile &profile, const RowTexts &row, const RowContext &ctx)
{
    const QString name = row.value(Cell::Name);
    CellStep s;
    if (name.isEmpty()) {
        s.refusal = refusal("Fill the name box, please!", "Name?", Dialogs::Icon::Information);
        return s;
    }
    switch (profile.layout) {
    case PurchaseLayout::Detailed:
        s.set.append({Cell::Name, ItemRowFill::styledName(name, ctx.nameStyle)});
        s.focus = Cell::Batch;
        break;
    case PurchaseLayout::Short:
        s.set.append({Cell::Name, ItemRowFill::styledName(name, ctx.nameStyle)});
        // With the company locked, the Short layout passes over its box and goes straight to the
        // TP.
        s.focus = ctx.companyLocked ? Cell::TP : Cell::Company;
        break;
    case PurchaseLayout::BatchExpiry:
        // Left as typed: the commit stores the name in its own form.
        s.focus = Cell::Batch;
        break;
    }
    return s;
}

CellStep discountEnter(const Database &db, const LayoutProfile &profile, const RowTexts &row,
                       const RowContext &ctx)
{
    CellStep s;
    // No line can be added or changed through this box on a full card.
    if (ctx.itemCount >= PurchaseCard::kMaxLines)
        return s;
    if (row.value(Cell::Code).isEmpty())
        return moveTo(Cell::Code);
    const bool detailed = profile.layout == PurchaseLayout::Detailed;
    // Queued before the quantity check, so the box receives its 0 even when the step ends in a
    // refusal.
    if (row.value(Cell::Disc).isEmpty())
        s.set.append({Cell::Disc, QStringLiteral("0")});
    if (row.value(Cell::Qty) == QLatin1String("0")) {
        s.refusal = refusal("Enter Stock please. Zero is invalid", "Invalid", Dialogs::Icon::Critical);
        s.focus = Cell::Qty;
        return s;
    }
    if (detailed) {
        s.set.append({Cell::SalePrice, proposedSalePrice(db, row)});
        s.focus = Cell::SalePrice;
    } else {
        // Outside the Detailed layout this branch reads the SalePrice cell as an expiry month, not
        // as a price, and uses it to place the picker.
        s.picker = pickerDate(row.value(Cell::SalePrice), ctx.today);
    }
    return s;
}

} // namespace

std::optional<KeyFilter> filterOf(PurchaseLayout layout, Cell cell)
{
    switch (cell) {
    case Cell::Code:
        return layout == PurchaseLayout::BatchExpiry ? KeyFilter(NoSqlChars) : KeyFilter(NoSqlCharsNoBrackets);
    case Cell::Name:
    case Cell::Batch:
        return KeyFilter(NoSqlChars);
    case Cell::Retail:
    case Cell::CpDis:
    case Cell::TP:
    case Cell::Stax:
        return KeyFilter(OnlyNumber);
    case Cell::Qty:
    case Cell::Bonus:
        return KeyFilter(OnlyDigits);
    case Cell::Disc:
        return KeyFilter(OnlySigned);
    case Cell::SalePrice:
        return layout == PurchaseLayout::Detailed ? KeyFilter(OnlyDateChars) : KeyFilter(OnlySigned);
    case Cell::Company:
    case Cell::AdvTax:
    case Cell::Net:
        break;
    }
    return std::nullopt;
}

// The row's texts are read but not altered here; a change exists only as an entry in the returned
// step. An empty step means that Enter does nothing in that box.
CellStep enter(const Database &db, const LayoutProfile &profile, Cell cell, const RowTexts &row,
               const RowContext &ctx)
{
    const bool shortForm = profile.layout == PurchaseLayout::Short;
    switch (cell) {
    case Cell::Name:
        return nameEnter(profile, row, ctx);
    case Cell::Batch: {
        CellStep s;
        // Two blanks are put in place of an empty batch, so the text is no longer empty although
        // it looks so on the screen.
        if (row.value(Cell::Batch).isEmpty())
            s.set.append({Cell::Batch, QStringLiteral("  ")});
        s.focus = ctx.companyLocked ? Cell::Retail : Cell::Company;
        return s;
    }
    case Cell::Retail:
        // A retail that reads as zero leaves nothing to take a discount from, so the cursor skips
        // CpDis and TP and goes on to the quantity.
        return moveTo(Numbers::leadingNumber(row.value(Cell::Retail)) != 0 ? Cell::CpDis : Cell::Qty);
    case Cell::CpDis: {
        CellStep s;
        s.set.append({Cell::CpDis, money(row.value(Cell::CpDis))});
        s.focus = Cell::TP;
        return s;
    }
    case Cell::TP: {
        if (!emptyOrZero(row.value(Cell::TP)))
            return moveTo(Cell::Qty);
        CellStep s;
        s.refusal = refusal("Fill the TP Box, Please!. Zero is invalid", "TP?", Dialogs::Icon::Warning);
        return s;
    }
    case Cell::Qty: {
        // The missing code is dealt with before the quantity, so an empty row leads back to Code
        // without a message.
        if (row.value(Cell::Code).isEmpty())
            return moveTo(Cell::Code);
        if (emptyOrZero(row.value(Cell::Qty))) {
            CellStep s;
            s.refusal = refusal("Enter the quantity, please!. Zero is invaid", "Quantity ?",
                                Dialogs::Icon::Information);
            return s;
        }
        // Both ways meet again after the bonus: the Bonus case below goes on to the same box that
        // is chosen here when no bonus is allowed.
        if (ctx.bonusAllowed)
            return moveTo(Cell::Bonus);
        return moveTo(shortForm ? Cell::SalePrice : Cell::Stax);
    }
    case Cell::Bonus: {
        CellStep s;
        if (row.value(Cell::Bonus).isEmpty())
            s.set.append({Cell::Bonus, QStringLiteral("0")});
        s.focus = shortForm ? Cell::SalePrice : Cell::Stax;
        return s;
    }
    case Cell::Stax:
        return moveTo(row.value(Cell::Code).isEmpty() ? Cell::Code : Cell::Disc);
    case Cell::Disc:
        return discountEnter(db, profile, row, ctx);
    // No focus is given, since where the cursor goes next depends on the outcome of the commit.
    case Cell::SalePrice: {
        CellStep s;
        s.commit = true;
        return s;
    }
    case Cell::Code:
    case Cell::Company:
    case Cell::AdvTax:
    case Cell::Net:
        break;
    }
    return {};
}

CellStep leave(const Database &db, const LayoutProfile &profile, Cell cell, const RowTexts &row)
{
    CellStep s;
    switch (cell) {
    case Cell::Retail: {
        const QString code = row.value(Cell::Code);
        // A row without a code is not held back. With a code, an empty retail is refused when
        // Stock has no such item; a stored item may leave it empty.
        if (code.isEmpty() || !row.value(Cell::Retail).isEmpty())
            break;
        if (!itemRows(db, code, "Itemcode").isEmpty())
            break;
        s.refusal = refusal("Enter the Retail please", "Retail ?", Dialogs::Icon::Information);
        s.focus = Cell::Retail;
        break;
    }
    case Cell::CpDis: {
        QString disc = row.value(Cell::CpDis);
        const QString retail = row.value(Cell::Retail);
        if (!retail.isEmpty()) {
            if (disc.isEmpty()) {
                disc = QStringLiteral("0");
                s.set.append({Cell::CpDis, disc});
            }
            const double r = Numbers::leadingNumber(retail);
            // A retail of 200 with a discount of 15 gives 200 - 200 * 15 / 100, written to TP as
            // "170.00". An empty or unchanged discount also rewrites TP, so a TP typed earlier is
            // replaced whenever CpDis is left with a retail present.
            s.set.append({Cell::TP, Numbers::fmt2(r - r * Numbers::leadingNumber(disc) / 100)});
        }
        // Exactly 80 passes and 80.5 is refused. The TP worked out above stays in the step, and
        // leaving the box again with a corrected discount works it out anew.
        if (Numbers::leadingNumber(disc) > kMaxCompanyDiscount) {
            s.refusal = refusal("Extra Large Discount !!!", "Extra Large", Dialogs::Icon::Warning);
            s.focus = Cell::CpDis;
        }
        break;
    }
    case Cell::Stax:
    case Cell::Disc:
        s.set.append({cell, money(row.value(cell))});
        break;
    case Cell::Batch:
        // Trimming matters here, because a batch made of blanks alone is to become "0" too.
        if (profile.layout == PurchaseLayout::BatchExpiry && row.value(Cell::Batch).trimmed().isEmpty())
            s.set.append({Cell::Batch, QStringLiteral("0")});
        break;
    default:
        break;
    }
    return s;
}

QString retailLessPercent(const QString &retail, const QString &typed)
{
    // A retail of 250 with 10 typed gives 250 * (1 - 0.10), shown as "225.00".
    return Numbers::fmt2(Numbers::leadingNumber(retail) * (1 - Numbers::leadingNumber(typed) / 100));
}

QDate pickerDate(const QString &expiry, const QDate &today)
{
    // The English locale is named so that month names such as "Jan" are read the same under any
    // system language. The format has no day, so Qt takes the first of the month.
    const QDate month = QLocale(QLocale::English).toDate(expiry.trimmed(), QStringLiteral("MMM-yyyy"));
    // addMonths keeps to the end of a shorter month: 31 August 2026 gives 28 February 2027.
    return month.isValid() ? month : today.addMonths(6);
}

} // namespace cnorda::PurchaseCellRules
