/*
 * Takes a typed invoice row through its checks and writes it as a line of the invoice model.
 * Quantity and bonus are each checked on Enter in their own box, and commit then tests the whole
 * row again before it builds the line, since the boxes may have changed in between. Functions
 * answer with an outcome that says whether the input was accepted and where the focus goes, and
 * messages are shown before they return. Stock is judged with the quantities freed by deleted
 * lines added in. Committed lines are later changed through changeQuantity and rerateAdvanceTax.
 */
#include "LineEntry.h"

#include "core/Database.h"
#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"

#include <QHash>

namespace cnorda::LineEntry {

namespace {

using Numbers::leadingNumber;
using LineMath::plain;

const QString kInsufficient = QStringLiteral("Insufficient Stock");

bool batchStyle(const Context &ctx)
{
    return ctx.options.purchaseLayout == Options::PurchaseLayout::BatchExpiry;
}

// The stock checks run only for a sale with "Allow Sale of Stock in
// Negative" ticked.
bool stockChecked(const Context &ctx)
{
    return ctx.options.allowNegativeStock && !ctx.returnInvoice;
}

void batchMessage(double left)
{
    dialogs().message(QStringLiteral("The existing stock has only ") + plain(left)
                          + QStringLiteral(" Items in this Batch. Do you Can not continue?"),
                      kInsufficient, Dialogs::Icon::Warning);
}

// The last argument is false in the questions of this file, and only a true answer lets the caller
// go on. In contrast to batchMessage, the user may decide to sell beyond the stock.
bool stockQuestion(const ItemFacts &item)
{
    return dialogs().question(QStringLiteral("The existing stock has only ") + plain(item.stock)
                                  + QStringLiteral(" items + ") + plain(item.bonus)
                                  + QStringLiteral(" Bonus. Do yuou want to continue?"),
                              kInsufficient, false);
}

void codeMessage()
{
    dialogs().message(QStringLiteral("Enter Code, Please!"), QStringLiteral("Code ?"), Dialogs::Icon::Information);
}

// The accepted flag keeps its default of false, which is what marks the outcome as a refusal.
Outcome refuse(Focus focus, bool clear, bool select)
{
    Outcome o;
    o.focus = focus;
    o.clearBox = clear;
    o.select = select;
    return o;
}

// The item's quantities with what deleted lines of an opened invoice gave
// back.
ItemFacts inHand(ItemFacts item, const Context &ctx)
{
    // The item was passed by value, so the additions are seen by the checks only and the caller's
    // facts keep the stored quantities.
    item.stock += ctx.freed.qty(item.code);
    item.bonus += ctx.freed.bonus(item.code);
    return item;
}

double batchLeft(const Database &db, const TypedRow &row, const Context &ctx)
{
    // Freed units count per batch here, not per item: units given back to one batch do not make
    // room in another.
    return ItemLookup::batchQty(db, row.code, row.batch) + ctx.freed.batch(row.code, row.batch);
}

// A line whose figures the books cannot hold to the cent, on its own or in
// the invoice's total (the line at index replaced), is refused with them.
bool tooLarge(const InvoiceModel &model, double qty, double price, double replacedNet)
{
    // Quantity times price, before discount and tax. For the total, the net of the replaced line
    // is taken out first: a total of 1000 with a line of 200 replaced by one of 300 is tested as
    // 1100.
    const double line = qty * price;
    std::optional<QString> why = NumberLimit::figure(QStringLiteral("ITEM TOTAL"), line);
    if (!why)
        why = NumberLimit::figure(QStringLiteral("TOTAL"), model.total() - replacedNet + line);
    if (!why)
        return false;
    dialogs().message(*why, QString::fromLatin1(NumberLimit::kTitle), Dialogs::Icon::Warning);
    return true;
}

Outcome acceptToNext(const Context &ctx, Focus from)
{
    Outcome o;
    o.accepted = true;
    o.select = true;
    // Bonus is visited only when coming from the quantity box with bonus allowed. Otherwise the
    // discount box is next, where Enter commits the line.
    o.focus = (from == Focus::Quantity && ctx.options.allowBonus) ? Focus::Bonus : Focus::Discount;
    return o;
}

} // namespace

bool refuseDoubleEntry(const InvoiceModel &model, const QString &code, bool allowDoubleOption, bool ignoreCase)
{
    // The same case rule serves both comparisons below. Looking up the row's own code again is let
    // through, otherwise a row already committed could not be entered again.
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (!allowDoubleOption || model.skipDoubleCheck || model.count() == 0
        || code.compare(model.rowCode, cs) == 0)
        return false;
    for (const InvoiceLine &l : model.lines()) {
        if (l.code.compare(code, cs) == 0) {
            dialogs().message(QStringLiteral("Item Name ") + l.name + QStringLiteral(" code : ") + l.code
                                  + QStringLiteral(" already entered. Make changes to that one"),
                              QStringLiteral("Double Entry"), Dialogs::Icon::Critical);
            return true;
        }
    }
    return false;
}

// The checks run from cheap to costly: code, then quantity, then the item itself, then its stock.
// A code that finds no item clears the code box without a message.
Outcome quantityEnter(const Database &db, const TypedRow &row, const Context &ctx)
{
    if (row.code.trimmed().isEmpty()) {
        codeMessage();
        return refuse(Focus::Code, true, false);
    }
    const double q = leadingNumber(row.qty);
    if (q == 0) {
        dialogs().message(QStringLiteral("Enter the stock, Please!"), QStringLiteral("Stock ?"),
                          Dialogs::Icon::Information);
        return refuse(Focus::Stay, false, false);
    }
    const QList<ItemFacts> items = ItemLookup::byCode(db, row.code);
    if (items.isEmpty())
        return refuse(Focus::Code, true, false);
    const ItemFacts item = inHand(items.first(), ctx);
    if (stockChecked(ctx)) {
        // The batch style refuses outright when the batch is short. Otherwise stock and bonus
        // units are pooled and the user is asked: with 5 in stock and 2 bonus, a quantity of 7
        // passes and 8 brings the question.
        if (batchStyle(ctx)) {
            const double left = batchLeft(db, row, ctx);
            if (q > left) {
                batchMessage(left);
                return refuse(Focus::Stay, false, true);
            }
        } else if (q > item.stock + item.bonus && !stockQuestion(item)) {
            return refuse(Focus::Stay, false, true);
        }
    }
    Outcome o = acceptToNext(ctx, Focus::Quantity);
    o.yellowQty = true;
    return o;
}

Outcome bonusEnter(const Database &db, const TypedRow &row, const Context &ctx)
{
    if (row.code.trimmed().isEmpty()) {
        codeMessage();
        return refuse(Focus::Code, true, false);
    }
    const QList<ItemFacts> items = ItemLookup::byCode(db, row.code);
    if (items.isEmpty())
        return refuse(Focus::Code, true, false);
    const ItemFacts item = inHand(items.first(), ctx);
    const double q = leadingNumber(row.qty);
    const double b = leadingNumber(row.bonus);
    Outcome o = acceptToNext(ctx, Focus::Bonus);
    if (stockChecked(ctx)) {
        if (batchStyle(ctx)) {
            const double left = batchLeft(db, row, ctx);
            // Quantity and bonus leave the same batch, so they are judged together: 8 plus 3
            // against 10 left is refused although each alone would fit. The focus goes back to the
            // quantity, the first of the two to correct.
            if (q + b > left) {
                batchMessage(left);
                return refuse(Focus::Quantity, false, true);
            }
            o.yellowQty = true;
            return o;
        }
        // A bonus of 0 adds nothing to what the quantity box has already asked about, so the
        // question is not repeated.
        if (b > 0 && q + b > item.stock + item.bonus && !stockQuestion(item))
            return refuse(Focus::Stay, false, true);
    }
    o.yellowBonus = true;
    return o;
}

// Refusals that need no item facts come first, and the line is built only when all have passed.
// Each early return carries its own focus. Results set in c before a return stay set, so the
// caller must look at them even when the outcome is not accepted.
Commit commit(const Database &db, InvoiceModel &model, const TypedRow &row, double costPanel, const Context &ctx)
{
    Commit c;
    const QString code = row.code.trimmed();
    if (code.isEmpty()) {
        codeMessage();
        c.outcome = refuse(Focus::Code, true, false);
        return c;
    }
    const double d = leadingNumber(row.disc);
    // A discount of exactly 80 passes. The box is emptied on refusal, so the same Enter cannot be
    // repeated with the old figure.
    if (d > 80) {
        dialogs().message(QStringLiteral("Extra high discount??????"), QStringLiteral("Extra High !!"),
                          Dialogs::Icon::Information);
        c.outcome = refuse(Focus::Stay, true, false);
        return c;
    }
    // Kept in the model because the advance tax rate of the line is taken from it further down. It
    // must be read before that step.
    model.itemAdvt = Numbers::toDouble(db.scalar(QStringLiteral("SELECT Advt FROM Stock WHERE Itemcode = ?"), {code})) != 0;

    const double q = leadingNumber(row.qty);
    const double b = leadingNumber(row.bonus);
    const double p = leadingNumber(row.price);
    // Passes 0 as the replaced net, so the line is tested as an addition to the present total.
    if (tooLarge(model, q, p, 0)) {
        c.outcome = refuse(Focus::Quantity, false, true);
        return c;
    }
    if (batchStyle(ctx)) {
        // Also for a return invoice: a batch never goes below nothing.
        const double left = batchLeft(db, row, ctx);
        if (q + b > left) {
            batchMessage(left);
            c.outcome = refuse(Focus::Quantity, false, true);
            return c;
        }
    }
    const double profitNow = LineMath::profit(q, b, p, d, costPanel);
    // Rounded to the cent first, so a profit of 0.004 counts as 0 and brings the question, while
    // 0.01 does not. Selling exactly at cost is asked about too.
    if (Numbers::roundHalfAway(profitNow, 2) <= 0) {
        const QString loss = plain(Numbers::roundHalfAway(-profitNow, 2));
        if (!dialogs().question(QStringLiteral("You have LOSS = ") + loss
                                    + QStringLiteral(" in this item. Do you want to continue?"),
                                QStringLiteral("LOSS In item Sale"), false)) {
            c.outcome = refuse(Focus::Stay, false, true);
            return c;
        }
    }
    // Tests the text and not the number: a typed "0" counts as filled, an empty box does not.
    if (row.name.trimmed().isEmpty() || row.qty.trimmed().isEmpty() || row.price.trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Fill the entries, please"), QStringLiteral("Empty Box Found"),
                          Dialogs::Icon::Critical);
        c.outcome = refuse(Focus::Code, false, false);
        return c;
    }
    c.loadUnsavedOff = true;
    QList<ItemFacts> items = ItemLookup::byCode(db, code);
    // No item and several items with the code are both refused, since the line's name, cost and
    // retail must come from one definite row.
    if (items.size() != 1) {
        c.outcome = refuse(Focus::Code, false, false);
        return c;
    }
    // A sale price of 1 is the mark that fill sets for an item without one. The copy in memory
    // follows only when the table was really changed, so that shownItem carries the price now
    // stored.
    if (items.first().stp == 1 && ItemLookup::storeMarkedSalePrice(db, code, p))
        items.first().stp = p;
    const ItemFacts item = items.first();
    c.shownItem = item;

    c.markedNotSaved = true;
    model.saved = false;
    model.pending = false;
    model.dirty = true;

    if (model.isFull()) {
        dialogs().message(QStringLiteral("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE"),
                          QStringLiteral("UPPER LIMIT=500"), Dialogs::Icon::Critical);
        c.outcome = refuse(Focus::Stay, false, false);
        return c;
    }
    // The permission to enter a code twice is good for one line. It is withdrawn only here, so a
    // refusal above leaves it in force for the next try.
    model.skipDoubleCheck = false;

    InvoiceLine l;
    l.code = code;
    // Name and retail come from the item table and not from the row, whose name may have been
    // restyled for display.
    l.name = item.name;
    l.qty = q;
    l.bonus = b;
    l.price = p;
    l.disc = d;
    l.stax = leadingNumber(row.stax);
    l.retail = Numbers::roundHalfAway(item.retail, 2);
    l.batch = row.batch;
    // Outside the batch style there is no expiry to look up, and the line gets today's date
    // instead.
    l.expiry = batchStyle(ctx) ? ItemLookup::batchExpiry(db, code, row.batch) : ctx.today;
    l.advRate = LineMath::advTaxRate(model.itemAdvt, model.customerFiler, model.advTerms);
    // The cost panel now shows this item's cost.
    const LineFigures f = LineMath::figures(q, b, p, d, l.stax, Numbers::roundHalfAway(item.perpr, 2), l.advRate);
    l.net = f.net;
    l.advTax = f.advTax;
    l.profit = f.profit;

    // The model places the line and moves its cursor. The move it returns is handed on so that the
    // screen can follow.
    c.move = model.commitAtCursor(l);
    c.line = l;
    c.outcome.accepted = true;
    c.outcome.focus = Focus::NextRow;
    return c;
}

bool refuseQuantityChange(const InvoiceModel &model)
{
    if (!model.savedInvoiceShown())
        return false;
    dialogs().message(QString::fromLatin1(kSavedQuantityText), QString::fromLatin1(kSavedQuantityTitle),
                      Dialogs::Icon::Critical);
    return true;
}

bool changeQuantity(const Database &db, InvoiceModel &model, int index, double qty, const Context &ctx)
{
    // The index is tested first, so a wrong one is refused silently and the message for a saved
    // invoice appears only for a real line.
    if (index < 0 || index >= model.count() || refuseQuantityChange(model))
        return false;
    if (tooLarge(model, qty, model.line(index).price, model.line(index).net))
        return false;
    if (stockChecked(ctx)) {
        const QList<ItemFacts> items = ItemLookup::byCode(db, model.line(index).code);
        // Only the stock counts here, without the bonus units, and the batch style gets the same
        // question. An item no longer in the table counts as stock 0, so a positive quantity
        // brings the question.
        const double stock = items.isEmpty() ? 0 : inHand(items.first(), ctx).stock;
        if (qty > stock
            && !dialogs().question(QStringLiteral("The existing stock has only ") + plain(stock)
                                       + QStringLiteral(" Quantity. Do yuou want to continue?"),
                                   kInsufficient, false))
            return false;
    }
    return model.changeQuantity(index, qty);
}

void rerateAdvanceTax(const Database &db, InvoiceModel &model)
{
    // Both an opened invoice and one shown after saving keep their rates.
    if (model.editing || model.savedInvoiceShown())
        return;
    // Remembers the flag per code, so an item on several lines is queried once. The key is in
    // upper case, which lets "ab1" and "AB1" share one entry.
    QHash<QString, bool> flags;
    for (int i = 0; i < model.count(); ++i) {
        const QString code = model.line(i).code.toUpper();
        if (!flags.contains(code))
            flags.insert(code, Numbers::toDouble(db.scalar(QStringLiteral("SELECT Advt FROM Stock WHERE Itemcode = ?"),
                                                           {model.line(i).code})) != 0);
        // The rate is set on lines whose item has no advance tax flag as well, so a rate from the
        // previous customer does not linger.
        model.setAdvanceTaxRate(i, LineMath::advTaxRate(flags.value(code), model.customerFiler, model.advTerms));
    }
}

// Only the wanted code is trimmed, as commit has already trimmed the codes it stores in lines.
// With the same code on several lines the topmost is returned.
int findLine(const InvoiceModel &model, const QString &code)
{
    const QString wanted = code.trimmed();
    for (int i = 0; i < model.count(); ++i) {
        if (model.line(i).code.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace cnorda::LineEntry
