// The rules of the purchase grid's boxes, without widgets: Enter and leave
// in each box by layout, with their messages and the next box.

#include "PurchaseFixture.h"

#include "purchase/PurchaseCellRules.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// Checks what the purchase grid does when a box is entered or left, by running one table of cases
// through a single test body. A table row holds compact text for the cells and the context; the
// body parses it, calls the enter or leave rule against a fresh database, and flattens the
// resulting step into one line to compare with the expected text. The parsing and printing helpers
// share one name table, so inputs and expectations use the same cell names. The remaining tests
// cover what that line leaves out: refusal icons, the price and date helpers, and the input
// filters. The layout is registered as a metatype because it is used as a test data column.
Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// Read in both directions, by nameOf() for printing and cellNamed() for parsing. Cell::Net has no
// entry because cellNamed() uses it as its fallback.
const QList<QPair<Cell, QString>> kNames{
    {Cell::Code, "Code"},   {Cell::Name, "Name"},   {Cell::Batch, "Batch"}, {Cell::Company, "Company"},
    {Cell::Retail, "Retail"}, {Cell::CpDis, "CpDis"}, {Cell::TP, "TP"},       {Cell::Qty, "Qty"},
    {Cell::Bonus, "Bonus"}, {Cell::Stax, "Stax"},   {Cell::Disc, "Disc"},   {Cell::SalePrice, "SalePrice"}};

QString nameOf(Cell c)
{
    for (const auto &n : kNames)
        if (n.first == c)
            return n.second;
    return "?";
}

Cell cellNamed(const QString &name)
{
    for (const auto &n : kNames)
        if (n.second == name)
            return n.first;
    // A misspelt name in a table row is not reported: its text lands in the Net cell, and the case
    // then runs as if the intended cell were not given.
    return Cell::Net;
}

// "Name=fresh MILK,Qty=5" as a row.
RowTexts rowOf(const QString &spec)
{
    RowTexts r;
    // Skipping empty parts makes "" an empty row instead of one nameless entry under Net. Values
    // are not trimmed, so "Batch=  " keeps its two blanks, which the batch cases rely on. A value
    // cannot contain a comma.
    for (const QString &part : spec.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r.insert(cellNamed(part.section(QLatin1Char('='), 0, 0)), part.section(QLatin1Char('='), 1));
    return r;
}

// A step as one line: "Name=Fresh milk; -> Batch".
QString describe(const CellStep &s)
{
    // The parts come in a fixed order: texts, refusal, focus, picker, commit. Cell texts keep the
    // order in which the rule set them, so an expected string depends on that order too. A step
    // that does nothing gives an empty string.
    QStringList parts;
    for (const auto &t : s.set)
        parts << nameOf(t.first) + "=" + t.second;
    if (s.refusal)
        parts << s.refusal->title + ": " + s.refusal->text;
    if (s.focus)
        parts << "-> " + nameOf(*s.focus);
    if (s.picker)
        parts << "picker " + s.picker->toString(Qt::ISODate);
    if (s.commit)
        parts << "commit";
    return parts.join("; ");
}

} // namespace

class TstPurchaseCellRules : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this with rules() by the _data suffix and runs rules() once for each row added
    // here.
    void rules_data();
    void rules();
    void refusalIcons();
    void saleDiscountKeyAndPickerDate();
    void filters();
};

void TstPurchaseCellRules::rules_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<bool>("enter"); // else leave
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("row");
    // Words are looked up by substring and can be combined, as in "locked,caps". They matter for
    // Enter only, since the leave rule takes no context.
    QTest::addColumn<QString>("context"); // locked, bonus, full, proper, caps
    QTest::addColumn<QString>("step");

    const auto D = PurchaseLayout::Detailed, S = PurchaseLayout::Short, B = PurchaseLayout::BatchExpiry;
    // Company discount and TP.
    QTest::newRow("cp dis 10 of 150") << D << false << "CpDis" << "Retail=150,CpDis=10" << "" << "TP=135.00";
    // 150 less 85 % is 22.50. The TP is still written although the discount is refused and the
    // focus goes back to it.
    QTest::newRow("cp dis 85 of 150")
        << D << false << "CpDis" << "Retail=150.00,CpDis=85" << ""
        << "TP=22.50; Extra Large: Extra Large Discount !!!; -> CpDis";
    QTest::newRow("empty cp dis") << D << false << "CpDis" << "Retail=150" << "" << "CpDis=0; TP=150.00";
    // The limit on the discount is checked even when there is no retail to compute a TP from.
    QTest::newRow("no retail: no TP") << B << false << "CpDis" << "CpDis=90" << ""
                                      << "Extra Large: Extra Large Discount !!!; -> CpDis";
    // 80 is the highest discount accepted; refusalIcons() shows 81 being refused.
    QTest::newRow("cp dis 80 is allowed") << D << false << "CpDis" << "Retail=100,CpDis=80" << "" << "TP=20.00";
    // Enter only formats the discount and moves on. The TP is worked out on leave, as in the cases
    // above.
    QTest::newRow("cp dis Enter") << D << true << "CpDis" << "CpDis=7.5" << "" << "CpDis=7.50; -> TP";
    // Retail.
    QTest::newRow("retail 0 skips to quantity") << D << true << "Retail" << "Retail=0" << "" << "-> Qty";
    QTest::newRow("retail to cp dis") << B << true << "Retail" << "Retail=150" << "" << "-> CpDis";
    // NEW5 is not among the items rules() adds, while A1 is, and that alone separates this case
    // from the next.
    QTest::newRow("new item leaves retail empty") << D << false << "Retail" << "Code=NEW5" << ""
                                                  << "Retail ?: Enter the Retail please; -> Retail";
    QTest::newRow("known item may leave it empty") << D << false << "Retail" << "Code=A1" << "" << "";
    QTest::newRow("no code, no check") << D << false << "Retail" << "" << "" << "";
    // TP and quantity: zero checks on the text.
    QTest::newRow("TP 0") << D << true << "TP" << "TP=0" << "" << "TP?: Fill the TP Box, Please!. Zero is invalid";
    QTest::newRow("TP empty") << S << true << "TP" << "" << "" << "TP?: Fill the TP Box, Please!. Zero is invalid";
    QTest::newRow("TP 0.00") << D << true << "TP" << "TP=0.00" << "" << "-> Qty";
    QTest::newRow("quantity 0") << D << true << "Qty" << "Code=A1,Qty=0" << ""
                                << "Quantity ?: Enter the quantity, please!. Zero is invaid";
    QTest::newRow("quantity 00 passes") << D << true << "Qty" << "Code=A1,Qty=00" << "" << "-> Stax";
    QTest::newRow("quantity with bonus") << D << true << "Qty" << "Code=A1,Qty=5" << "bonus" << "-> Bonus";
    QTest::newRow("Short quantity") << S << true << "Qty" << "Code=A1,Qty=5" << "" << "-> SalePrice";
    QTest::newRow("quantity without code") << D << true << "Qty" << "Qty=5" << "" << "-> Code";
    QTest::newRow("bonus empty") << D << true << "Bonus" << "" << "bonus" << "Bonus=0; -> Stax";
    QTest::newRow("Short bonus") << S << true << "Bonus" << "Bonus=3" << "bonus" << "-> SalePrice";
    QTest::newRow("sales tax") << D << true << "Stax" << "Code=A1" << "" << "-> Disc";
    QTest::newRow("sales tax without code") << D << true << "Stax" << "" << "" << "-> Code";
    QTest::newRow("sales tax left empty") << D << false << "Stax" << "" << "" << "Stax=0.00";
    QTest::newRow("discount left") << D << false << "Disc" << "Disc=-2.5" << "" << "Disc=-2.50";
    // Names.
    QTest::newRow("empty name") << D << true << "Name" << "" << "" << "Name?: Fill the name box, please!";
    QTest::newRow("initial capital") << D << true << "Name" << "Name=fresh MILK" << "" << "Name=Fresh milk; -> Batch";
    QTest::newRow("proper case") << D << true << "Name" << "Name=o'neil 2x4 SACK" << "proper"
                                 << "Name=O'Neil 2X4 Sack; -> Batch";
    QTest::newRow("all capital") << S << true << "Name" << "Name=fresh MILK" << "caps"
                                 << "Name=FRESH MILK; -> Company";
    // A locked company makes Enter skip the Company box, here from the name straight to TP and
    // below from the batch to Retail.
    QTest::newRow("Short known item") << S << true << "Name" << "Name=Tea" << "locked,caps" << "Name=TEA; -> TP";
    QTest::newRow("Batch Expiry keeps the name") << B << true << "Name" << "Name=fresh MILK" << "caps" << "-> Batch";
    // Batch.
    QTest::newRow("empty batch") << D << true << "Batch" << "" << "" << "Batch=  ; -> Company";
    QTest::newRow("batch of a known item") << D << true << "Batch" << "Batch=X1" << "locked" << "-> Retail";
    // Two blanks are what Enter puts into an empty batch. Leaving the box turns them into 0 in
    // this layout, while Detailed keeps them.
    QTest::newRow("Batch Expiry blank batch left") << B << false << "Batch" << "Batch=  " << "" << "Batch=0";
    QTest::newRow("Detailed batch left") << D << false << "Batch" << "Batch=  " << "" << "";
    // Discount: the line limit, the proposed sale price, the picker.
    QTest::newRow("discount proposes the item's price")
        << D << true << "Disc" << "Code=A1,Qty=5,TP=80.00" << "" << "Disc=0; SalePrice=115.00; -> SalePrice";
    // The proposal is the TP as typed; the discount of 2 does not lower it.
    QTest::newRow("new item proposed at its TP")
        << D << true << "Disc" << "Code=NEW5,Qty=5,TP=80.00,Disc=2" << "" << "SalePrice=80.00; -> SalePrice";
    QTest::newRow("discount with quantity 0")
        << D << true << "Disc" << "Code=A1,Qty=0,Disc=1" << ""
        << "Invalid: Enter Stock please. Zero is invalid; -> Qty";
    QTest::newRow("discount without code") << D << true << "Disc" << "Qty=5" << "" << "-> Code";
    // With 499 lines the step is empty: no default discount, no proposed price and no focus
    // change.
    QTest::newRow("499 lines: nothing") << D << true << "Disc" << "Code=A1,Qty=5" << "full" << "";
    QTest::newRow("Batch Expiry 499 lines") << B << true << "Disc" << "Code=A1,Qty=5" << "full" << "";
    // In this layout the SalePrice cell holds an expiry, so Enter in the discount opens the date
    // picker instead of proposing a price. Six months from the fixed 2024-03-05 is 2024-09-05.
    QTest::newRow("picker at today plus six months")
        << B << true << "Disc" << "Code=A1,Qty=5,Disc=0" << "" << "picker 2024-09-05";
    QTest::newRow("picker at the expiry's month")
        << B << true << "Disc" << "Code=A1,Qty=5,SalePrice=Jan-2027" << "" << "Disc=0; picker 2027-01-01";
    QTest::newRow("sale price commits") << S << true << "SalePrice" << "" << "" << "commit";
    QTest::newRow("expiry commits") << B << true << "SalePrice" << "" << "" << "commit";
}

void TstPurchaseCellRules::rules()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(bool, enter);
    QFETCH(QString, cell);
    QFETCH(QString, row);
    QFETCH(QString, context);
    QFETCH(QString, step);

    TestDb t;
    addCompany(t.db(), 1, "Alpha Pharma");
    // The 115 given here is the sale price expected as 115.00 in the discount case for A1.
    addItem(t.db(), "A1", "Apple Juice", 1, 100, 120, 115);
    const LayoutProfile &profile = LayoutProfile::of(layout);
    RowContext ctx;
    ctx.companyLocked = context.contains("locked");
    // The word is only a request; the layout's profile turns it into the final answer.
    ctx.bonusAllowed = profile.bonusAllowed(context.contains("bonus"));
    ctx.itemCount = context.contains("full") ? 499 : 3;
    // "proper" wins over "caps", and with neither word the style is initial capital.
    ctx.nameStyle = context.contains("proper") ? Options::ItemNameStyle::ProperCase
                    : context.contains("caps") ? Options::ItemNameStyle::AllCapital
                                               : Options::ItemNameStyle::InitialCapital;
    // A fixed date keeps the expected picker date the same on whatever day the test runs.
    ctx.today = QDate(2024, 3, 5);
    const CellStep s = enter ? PurchaseCellRules::enter(t.db(), profile, cellNamed(cell), rowOf(row), ctx)
                             : PurchaseCellRules::leave(t.db(), profile, cellNamed(cell), rowOf(row));
    QCOMPARE(describe(s), step);
}

// describe() does not print the icon, so it is checked here. Each call must produce a refusal,
// because the icon is read straight through it. No item is added, so code X is unknown, which the
// Retail check needs.
void TstPurchaseCellRules::refusalIcons()
{
    TestDb t;
    const LayoutProfile &p = LayoutProfile::of(PurchaseLayout::Detailed);
    const RowContext ctx;
    using Icon = Dialogs::Icon;
    QCOMPARE(PurchaseCellRules::enter(t.db(), p, Cell::Name, {}, ctx).refusal->icon, Icon::Information);
    QCOMPARE(PurchaseCellRules::enter(t.db(), p, Cell::TP, {}, ctx).refusal->icon, Icon::Warning);
    QCOMPARE(PurchaseCellRules::enter(t.db(), p, Cell::Qty, rowOf("Code=X"), ctx).refusal->icon, Icon::Information);
    QCOMPARE(PurchaseCellRules::enter(t.db(), p, Cell::Disc, rowOf("Code=X,Qty=0"), ctx).refusal->icon,
             Icon::Critical);
    QCOMPARE(PurchaseCellRules::leave(t.db(), p, Cell::CpDis, rowOf("CpDis=81")).refusal->icon, Icon::Warning);
    QCOMPARE(PurchaseCellRules::leave(t.db(), p, Cell::Retail, rowOf("Code=X")).refusal->icon, Icon::Information);
}

void TstPurchaseCellRules::saleDiscountKeyAndPickerDate()
{
    QCOMPARE(PurchaseCellRules::retailLessPercent("250.00", "10"), QString("225.00"));
    // 99.99 less 12.5 % is 87.49125, shown as 87.49.
    QCOMPARE(PurchaseCellRules::retailLessPercent("99.99", "12.5"), QString("87.49"));
    QCOMPARE(PurchaseCellRules::retailLessPercent("", "10"), QString("0.00"));
    // The 31st is chosen because six months later is February: the date is cut back to the 28th
    // instead of running into March.
    const QDate today(2024, 8, 31);
    QCOMPARE(PurchaseCellRules::pickerDate("", today), QDate(2025, 2, 28));
    QCOMPARE(PurchaseCellRules::pickerDate("Dec-2026", today), QDate(2026, 12, 1));
    // Text that is not a month and year falls back to the same six-month date as empty text.
    QCOMPARE(PurchaseCellRules::pickerDate("13-2026", today), QDate(2025, 2, 28));
}

void TstPurchaseCellRules::filters()
{
    // The filter is dereferenced unchecked, so this may be called only for cells that have one.
    // Company and Net have none and are tested directly at the end.
    auto keeps = [](PurchaseLayout l, Cell c, const QString &text) {
        return FilterKeepsText(*PurchaseCellRules::filterOf(l, c), text);
    };
    QVERIFY(keeps(PurchaseLayout::Detailed, Cell::Qty, "120"));
    QVERIFY(!keeps(PurchaseLayout::Detailed, Cell::Qty, "1.5"));
    QVERIFY(keeps(PurchaseLayout::Detailed, Cell::TP, "12.5"));
    QVERIFY(!keeps(PurchaseLayout::Detailed, Cell::TP, "-1"));
    QVERIFY(keeps(PurchaseLayout::Detailed, Cell::Disc, "-1.5"));
    // The same cell takes different text by layout: a slash passes in Detailed but not in Short,
    // which takes a signed decimal.
    QVERIFY(keeps(PurchaseLayout::Detailed, Cell::SalePrice, "1/2"));
    QVERIFY(!keeps(PurchaseLayout::Short, Cell::SalePrice, "1/2"));
    QVERIFY(keeps(PurchaseLayout::Short, Cell::SalePrice, "-12.5"));
    // The apostrophe is stopped at input, yet the proper case row above uses one, because the
    // rules take the row text without passing it through a filter.
    QVERIFY(!keeps(PurchaseLayout::Detailed, Cell::Name, "O'Neil"));
    QVERIFY(!keeps(PurchaseLayout::BatchExpiry, Cell::Batch, "B;1"));
    QVERIFY(!PurchaseCellRules::filterOf(PurchaseLayout::Detailed, Cell::Company));
    QVERIFY(!PurchaseCellRules::filterOf(PurchaseLayout::Detailed, Cell::Net));
}

CNORDA_TEST_MAIN(TstPurchaseCellRules)
#include "tst_purchasecellrules.moc"
