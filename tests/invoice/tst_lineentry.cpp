/*
 * Checks how one typed invoice row becomes a committed line: the amounts worked out, the refusals
 * and questions on the way, and the model state left behind. A test builds a fixture with its own
 * database and model, queues replies in ScriptedDialogs, calls a LineEntry function and compares
 * the outcome, the dialog shown and the model. Replies have to be queued before the call, because
 * the question is asked and answered inside it. The typed row holds text, so parsing is exercised
 * along with the arithmetic.
 */
#include "InvoiceFixture.h"

#include "invoice/LineEntry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

// QTest::addColumn and QFETCH carry the typed row inside a QVariant, which needs this declaration.
// It stands at global scope, ahead of the using lines, because the macro specialises a Qt
// template.
Q_DECLARE_METATYPE(cnorda::TypedRow)

using namespace cnorda;
using namespace cnorda::test;
using LineEntry::Focus;

// The slots ending in _data fill the table for the slot of the same name, which Qt Test then runs
// once per row. Fixtures are locals of the test functions, so nothing carries over from one row to
// the next.
class TstLineEntry : public QObject
{
    Q_OBJECT
private slots:
    void commitWorkedExample();
    void commitRefusals_data();
    void commitRefusals();
    void commitStoresMarkedSalePrice();
    void fullInvoiceRefusesEvenAChange();
    void batchCheckAtCommitAlsoForReturns();
    void quantityEnter_data();
    void quantityEnter();
    void bonusEnterAsksAboveStock();
    void doubleEntry_data();
    void doubleEntry();
    void changeQuantityAsksAboveStock();

private:
    // The context refers to no database or model; these are handed over separately in the calls.
    // Tests adjust the options here before the call they check.
    struct Fixture
    {
        TestDb t;
        InvoiceModel model;
        LineEntry::Context ctx;
        Fixture()
        {
            // Soap Bar has 8 units and 2 bonus in stock at a cost of 20. The stock questions below
            // turn on these two counts: some compare with 8, others with 8 + 2.
            addItem(t.db(), {"A1", "Soap Bar", 0, 25, 30, 25.5, 20, 1.2, 8, 2, true, ""});
            // Cheap Pen has 100 units and no bonus, so ordinary pen rows stay well inside the
            // stock and a refusal comes from the value under test.
            addItem(t.db(), {"B2", "Cheap Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
            // Both rates are percentages: 1.0 means 1 % for a customer who is not a filer. The
            // customer starts as a non-filer, so the higher rate applies until a test sets
            // customerFiler.
            model.advTerms.advTaxOn = true;
            model.advTerms.rateFiler = 0.5;
            model.advTerms.rateNonFiler = 1.0;
            ctx.options.purchaseLayout = Options::PurchaseLayout::Detailed;
            // A fixed day keeps the expiry predictable, since a line without a batch takes this
            // date.
            ctx.today = QDate(2024, 3, 5);
        }
        const Database &db() { return t.db(); }
    };
    // The name differs from the stored "Soap Bar" in case on purpose, to show which of the two
    // ends up on the line.
    static TypedRow example()
    {
        return {"A1", "Soap bar", "", "25.50", "10", "2", "1.20", "5"};
    }
    // Three pens at 5.00 give 15.00. The empty texts count as zero, which leaves simple figures
    // for the tests that change one field.
    static TypedRow pen()
    {
        return {"B2", "Cheap pen", "", "5.00", "3", "", "", ""};
    }
};

// Follows one row through net, profit, advance tax, totals and cursor, with figures that can be
// checked by hand.
void TstLineEntry::commitWorkedExample()
{
    Fixture f;
    ScriptedDialogs dialogs;
    const LineEntry::Commit c = LineEntry::commit(f.db(), f.model, example(), 20.0, f.ctx);
    QVERIFY(c.outcome.accepted);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(f.model.count(), 1);
    const InvoiceLine &l = f.model.line(0);
    // 25.50 x 10 = 255.00, plus 1.20 x 10 = 12.00, less 5 % of 255.00 = 12.75, gives 254.25. The 2
    // bonus units add nothing to the net.
    QCOMPARE(l.net, 254.25);
    // Bonus units do cost money: 12 x 20 = 240. The 12.00 added per unit is not earnings, so
    // 254.25 - 12.00 - 240.00 = 2.25.
    QCOMPARE(l.profit, 2.25);
    // The base is 267.00, the amount before the discount, and not the net of 254.25, which would
    // give 2.54.
    QCOMPARE(l.advTax, 2.67); // non-filer, 1 %
    QCOMPARE(l.name, QString("Soap Bar")); // as stored
    QCOMPARE(l.retail, 30.0);
    QCOMPARE(l.expiry, QDate(2024, 3, 5));
    QCOMPARE(f.model.total(), 254.25);
    // Advance tax stays out of total() and is added here: 254.25 + 2.67.
    QCOMPARE(f.model.grandTotal(), 256.92);
    QVERIFY(!f.model.saved);
    QCOMPARE(f.model.row(), 1);

    // The same line for a filer: half a percent.
    f.model.customerFiler = true;
    // Half a percent of 267.00 is 1.335, rounded to 1.34 on the line. The first line keeps its
    // 2.67, because the rate is applied at commit, and the sum 4.01 is made of the rounded line
    // amounts.
    LineEntry::commit(f.db(), f.model, example(), 20.0, f.ctx);
    QCOMPARE(f.model.line(1).advTax, 1.34);
    QCOMPARE(f.model.advTax(), 4.01);
}

void TstLineEntry::commitRefusals_data()
{
    QTest::addColumn<TypedRow>("row");
    QTest::addColumn<double>("cost");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("committed");
    // Focus is stored as int so that the enum needs no metatype declaration of its own; the test
    // casts the outcome the same way.
    QTest::addColumn<int>("focus");

    TypedRow r = pen();
    r.code.clear();
    QTest::newRow("empty code") << r << 1.0 << QVariantList{} << "Enter Code, Please!" << "Code ?" << false
                                << int(Focus::Code);
    r = pen();
    // One hundredth above the limit, paired with the next row at exactly 80, pins the comparison:
    // 80 itself is still accepted.
    r.disc = "80.01";
    QTest::newRow("discount above 80") << r << 1.0 << QVariantList{} << "Extra high discount??????"
                                       << "Extra High !!" << false << int(Focus::Stay);
    r = pen();
    // The cost drops to 0.5 here because 80 % off 15.00 leaves 3.00. At a cost of 1.0 the profit
    // would be 0 and the loss question would get in the way.
    r.disc = "80";
    QTest::newRow("discount 80 accepted") << r << 0.5 << QVariantList{} << "" << "" << true << int(Focus::NextRow);
    r = pen();
    // 3 x 1 - 3 x 1 = 0: breaking even already counts as a loss and is asked about. Answering No
    // keeps the cursor where it is.
    r.price = "1";
    QTest::newRow("profit exactly 0, No") << r << 1.0 << QVariantList{false}
                                          << "You have LOSS = 0 in this item. Do you want to continue?"
                                          << "LOSS In item Sale" << false << int(Focus::Stay);
    r = pen();
    // 3 x 0.50 - 3 x 1.0 = -1.5, shown in the text without its sign. Yes commits the line despite
    // the loss.
    r.price = "0.50";
    QTest::newRow("loss, Yes") << r << 1.0 << QVariantList{true}
                               << "You have LOSS = 1.5 in this item. Do you want to continue?"
                               << "LOSS In item Sale" << true << int(Focus::NextRow);
    r = pen();
    r.name.clear();
    QTest::newRow("empty name") << r << 1.0 << QVariantList{} << "Fill the entries, please" << "Empty Box Found"
                                << false << int(Focus::Code);
    r = pen();
    // 95.00 x 99999999999 = 9499999999905.00, past the stated maximum. The focus goes to the
    // quantity, and no question is offered that could let it through.
    r.qty = "99999999999";
    r.price = "95.00";
    QTest::newRow("a line beyond the books") << r << 1.0 << QVariantList{}
                                             << "ITEM TOTAL 9499999999905.00 is too large. The books hold at most "
                                                "999,999,999,999.99."
                                             << "Too Large" << false << int(Focus::Quantity);
    r = pen();
    // 99.99 x 10000000000 = 999,900,000,000.00, just inside the limit. It is also far more than
    // the 100 pens in stock, yet the commit raises no question about that.
    r.qty = "10000000000";
    r.price = "99.99";
    QTest::newRow("the largest line taken") << r << 1.0 << QVariantList{} << "" << "" << true << int(Focus::NextRow);
    r = pen();
    // An unknown code is turned down without a message, so the caller has just the outcome to go
    // by.
    r.code = "ZZ";
    QTest::newRow("no such item: silent") << r << 1.0 << QVariantList{} << "" << "" << false << int(Focus::Code);
}

void TstLineEntry::commitRefusals()
{
    Fixture f;
    ScriptedDialogs dialogs;
    QFETCH(TypedRow, row);
    QFETCH(double, cost);
    QFETCH(QVariantList, answers);
    QFETCH(QString, text);
    QFETCH(bool, committed);
    for (const QVariant &a : answers)
        dialogs.answer(a);
    const LineEntry::Commit c = LineEntry::commit(f.db(), f.model, row, cost, f.ctx);
    QCOMPARE(c.outcome.accepted, committed);
    QCOMPARE(f.model.count(), committed ? 1 : 0);
    // QTEST fetches the expected value from the named column itself, which is why focus and title
    // have no QFETCH above.
    QTEST(int(c.outcome.focus), "focus");
    if (text.isEmpty()) {
        QVERIFY(dialogs.shown().isEmpty());
    } else {
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().text, text);
        QTEST(dialogs.last().title, "title");
        // The loss questions must default to No, so that a hasty Enter does not sell at a loss.
        if (dialogs.last().kind == ScriptedDialogs::Kind::Question)
            QVERIFY(!dialogs.last().defaultYes);
    }
    // A refused row must leave the totals alone as well as the line count.
    if (!committed)
        QCOMPARE(f.model.total(), 0.0);
}

// A commit can also write to the stock table: the typed 7.25 ends up in STP of the item. With a
// cost of 2.0 the line makes a profit, so no question interrupts the commit.
void TstLineEntry::commitStoresMarkedSalePrice()
{
    Fixture f;
    ScriptedDialogs dialogs;
    addItem(f.db(), {"M1", "Marked", 0, 5, 6, 1, 2, 0, 10, 0, false, ""});
    LineEntry::commit(f.db(), f.model, {"M1", "Marked", "", "7.25", "1", "", "", ""}, 2.0, f.ctx);
    QCOMPARE(f.model.count(), 1);
    QCOMPARE(f.db().scalar("SELECT STP FROM Stock WHERE Itemcode = 'M1'").toDouble(), 7.25);
}

void TstLineEntry::fullInvoiceRefusesEvenAChange()
{
    Fixture f;
    ScriptedDialogs dialogs;
    InvoiceLine l;
    l.code = "B2";
    l.net = 1;
    // Each commit moves the cursor on, so the loop fills kMaxLines separate lines of net 1, and
    // the total of 500 checked below follows from that.
    for (int i = 0; i < InvoiceModel::kMaxLines; ++i)
        f.model.commitAtCursor(l);
    f.model.toFirstLine(); // on a committed line
    f.model.saved = true;
    const LineEntry::Commit c = LineEntry::commit(f.db(), f.model, pen(), 1.0, f.ctx);
    QVERIFY(!c.outcome.accepted);
    QCOMPARE(dialogs.last().text, QString("YOU CAN  NOT ADD MORE THEN 500 ITEMS TO AN INVOICE"));
    QCOMPARE(dialogs.last().title, QString("UPPER LIMIT=500"));
    QCOMPARE(f.model.line(0).net, 1.0);
    QCOMPARE(f.model.total(), 500.0);
    // The refusal comes after the invoice was marked changed.
    QVERIFY(c.markedNotSaved);
    QVERIFY(!f.model.saved);
}

// The batch layout checks the quantity against the batch, not the item: B2 has 100 in stock but
// batch X1 just 3. A return invoice, which skips the check in quantityEnter, does not escape this
// one.
void TstLineEntry::batchCheckAtCommitAlsoForReturns()
{
    Fixture f;
    ScriptedDialogs dialogs;
    f.ctx.options.purchaseLayout = Options::PurchaseLayout::BatchExpiry;
    f.ctx.returnInvoice = true;
    addBatch(f.db(), "B2", "X1", 1, 3, 5, QDate(2025, 1, 31));
    TypedRow r = pen();
    r.batch = "X1";
    r.qty = "3";
    // Quantity and bonus are taken together: 3 + 1 = 4 exceeds the 3 in the batch. Without the
    // bonus exactly 3 remain, which is allowed.
    r.bonus = "1";
    LineEntry::Commit c = LineEntry::commit(f.db(), f.model, r, 1.0, f.ctx);
    QVERIFY(!c.outcome.accepted);
    QCOMPARE(c.outcome.focus, Focus::Quantity);
    QCOMPARE(dialogs.last().text, QString("The existing stock has only 3 Items in this Batch. Do you Can not continue?"));
    QCOMPARE(dialogs.last().title, QString("Insufficient Stock"));
    r.bonus = "0";
    c = LineEntry::commit(f.db(), f.model, r, 1.0, f.ctx);
    QVERIFY(c.outcome.accepted);
    // The expiry comes from the batch and not from ctx.today.
    QCOMPARE(f.model.line(0).expiry, QDate(2025, 1, 31));
}

void TstLineEntry::quantityEnter_data()
{
    QTest::addColumn<bool>("negativeOption");
    QTest::addColumn<bool>("returnInvoice");
    QTest::addColumn<bool>("bonusAllowed");
    QTest::addColumn<QString>("qty");
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("focus");

    // The limit is 8 + 2 = 10, so the rows below try 10 and 11. The misspelt text is compared
    // literally.
    const QString q = "The existing stock has only 8 items + 2 Bonus. Do yuou want to continue?";
    QTest::newRow("within stock and bonus") << true << false << false << "10" << QVariantList{} << "" << true
                                            << int(Focus::Discount);
    QTest::newRow("above stock, No") << true << false << false << "11" << QVariantList{false} << q << false
                                     << int(Focus::Stay);
    QTest::newRow("above stock, Yes, to bonus") << true << false << true << "11" << QVariantList{true} << q << true
                                                << int(Focus::Bonus);
    // 50 is far above the stock, so an empty dialog list proves that the check was skipped, not
    // passed.
    QTest::newRow("return invoice: no check") << true << true << false << "50" << QVariantList{} << "" << true
                                              << int(Focus::Discount);
    QTest::newRow("option clear: no check") << false << false << false << "50" << QVariantList{} << "" << true
                                            << int(Focus::Discount);
    // Zero is refused outright, with a message instead of a question.
    QTest::newRow("quantity 0") << true << false << false << "0" << QVariantList{} << "Enter the stock, Please!"
                                << false << int(Focus::Stay);
}

void TstLineEntry::quantityEnter()
{
    Fixture f;
    ScriptedDialogs dialogs;
    QFETCH(bool, negativeOption);
    QFETCH(bool, returnInvoice);
    QFETCH(bool, bonusAllowed);
    QFETCH(QString, qty);
    QFETCH(QVariantList, answers);
    QFETCH(QString, text);
    f.ctx.options.allowNegativeStock = negativeOption;
    f.ctx.options.allowBonus = bonusAllowed;
    f.ctx.returnInvoice = returnInvoice;
    for (const QVariant &a : answers)
        dialogs.answer(a);
    // This row carries a bonus of 2, which the quantity step does not count: 10 passes although 10
    // + 2 would be above the limit. Adding both is left to bonusEnter.
    TypedRow r = example();
    r.qty = qty;
    const LineEntry::Outcome o = LineEntry::quantityEnter(f.db(), r, f.ctx);
    QTEST(o.accepted, "accepted");
    QTEST(int(o.focus), "focus");
    // The yellow mark follows acceptance, so a refused quantity is left unmarked.
    QCOMPARE(o.yellowQty, o.accepted);
    if (text.isEmpty())
        QVERIFY(dialogs.shown().isEmpty());
    else
        QCOMPARE(dialogs.last().text, text);
}

// Here quantity and bonus are added before the comparison: 8 + 2 = 10 passes in silence, 8 + 3 =
// 11 asks.
void TstLineEntry::bonusEnterAsksAboveStock()
{
    Fixture f;
    ScriptedDialogs dialogs;
    f.ctx.options.allowNegativeStock = true;
    f.ctx.options.allowBonus = true;
    TypedRow r = example();
    r.qty = "8";
    r.bonus = "2";
    LineEntry::Outcome o = LineEntry::bonusEnter(f.db(), r, f.ctx);
    QVERIFY(o.accepted);
    QVERIFY(o.yellowBonus);
    QCOMPARE(o.focus, Focus::Discount);
    QVERIFY(dialogs.shown().isEmpty());
    r.bonus = "3";
    dialogs.answer(false);
    o = LineEntry::bonusEnter(f.db(), r, f.ctx);
    QVERIFY(!o.accepted);
    QCOMPARE(dialogs.last().title, QString("Insufficient Stock"));
    // Without a code there is no item to compare with, so the box is cleared and the focus sent
    // back to the code.
    r.code.clear();
    o = LineEntry::bonusEnter(f.db(), r, f.ctx);
    QCOMPARE(o.focus, Focus::Code);
    QVERIFY(o.clearBox);
    QCOMPARE(dialogs.last().text, QString("Enter Code, Please!"));
}

void TstLineEntry::doubleEntry_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("skip");
    QTest::addColumn<QString>("rowCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused with the option ticked") << true << false << "" << "A1" << false << true;
    QTest::newRow("option clear: allowed") << false << false << "" << "A1" << false << false;
    QTest::newRow("after Esc: allowed") << true << true << "" << "A1" << false << false;
    // Re-entering the code a row already holds is no double, even though A1 is on the invoice.
    QTest::newRow("the row's own code") << true << false << "A1" << "A1" << false << false;
    QTest::newRow("code case differs") << true << false << "" << "a1" << false << false;
    QTest::newRow("pick grid ignores case") << true << false << "" << "a1" << true << true;
}

void TstLineEntry::doubleEntry()
{
    Fixture f;
    ScriptedDialogs dialogs;
    LineEntry::commit(f.db(), f.model, example(), 20.0, f.ctx);
    QFETCH(bool, option);
    QFETCH(bool, skip);
    QFETCH(QString, rowCode);
    QFETCH(QString, code);
    QFETCH(bool, ignoreCase);
    QFETCH(bool, refused);
    f.model.skipDoubleCheck = skip;
    f.model.rowCode = rowCode;
    QCOMPARE(LineEntry::refuseDoubleEntry(f.model, code, option, ignoreCase), refused);
    if (refused) {
        // Name and code in the message come from the committed line, so a typed "a1" is still
        // reported as A1.
        QCOMPARE(dialogs.last().text, QString("Item Name Soap Bar code : A1 already entered. Make changes to that one"));
        QCOMPARE(dialogs.last().title, QString("Double Entry"));
    } else {
        QVERIFY(dialogs.shown().isEmpty());
    }
}

void TstLineEntry::changeQuantityAsksAboveStock()
{
    Fixture f;
    ScriptedDialogs dialogs;
    f.ctx.options.allowNegativeStock = true;
    LineEntry::commit(f.db(), f.model, example(), 20.0, f.ctx);
    dialogs.answer(false);
    // Compared with the 8 units alone: 9 is asked about although 2 bonus units exist. After No the
    // line keeps its 10.
    QVERIFY(!LineEntry::changeQuantity(f.db(), f.model, 0, 9, f.ctx));
    QCOMPARE(dialogs.last().text, QString("The existing stock has only 8 Quantity. Do yuou want to continue?"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(f.model.line(0).qty, 10.0);
    QVERIFY(LineEntry::changeQuantity(f.db(), f.model, 0, 8, f.ctx));
    QCOMPARE(f.model.line(0).qty, 8.0);
    // The amounts are worked out again from the new quantity: 204.00 + 9.60 - 10.20 = 203.40.
    QCOMPARE(f.model.line(0).net, 203.4);
    // The search ignores case and returns -1 when the code is on no line.
    QCOMPARE(LineEntry::findLine(f.model, "a1"), 0);
    QCOMPARE(LineEntry::findLine(f.model, "B2"), -1);
}

CNORDA_TEST_GUILESS_MAIN(TstLineEntry)
#include "tst_lineentry.moc"
