// The lookups of the purchase entry screen over a small database.

#include "PurchaseFixture.h"

#include "purchase/ItemRowFill.h"
#include "purchase/PurchaseCard.h"
#include "purchase/PurchaseLookups.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Item = PurchaseLookups::ItemResult::Kind;
using Company = PurchaseLookups::CompanyResult::Kind;
using Supplier = PurchaseLookups::SupplierResult::Kind;

// Runs the purchase screen's item, company and supplier lookups against one small database and
// compares the kind of answer, the rows found and the messages with expected values. The same
// database serves the whole run, so a case that changes shared rows either uses items no other
// case reads or first removes what an earlier case left. Table-driven cases take typed text from
// their data slot and pass it to the lookup. The remaining cases call the helpers beside the
// lookups directly: grids, row filling, balances, expiry dates and the info panels.
Q_DECLARE_METATYPE(PurchaseLookups::ItemResult::Kind)
Q_DECLARE_METATYPE(PurchaseLookups::CompanyResult::Kind)
Q_DECLARE_METATYPE(PurchaseLookups::SupplierResult::Kind)
Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// Column 0 of a grid is the serial number, so the code or account number is read from column 1.
// value(1) yields an empty string for a row that is too short, where an index would assert.
QStringList gridCodes(const Routines::Grid &g)
{
    QStringList out;
    for (const QVariantList &r : g.rows)
        out << r.value(1).toString();
    return out;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase before the
// first and cleanupTestCase after the last. Rows written by one case are therefore still there for
// the cases below it.
class TstPurchaseLookups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void itemLookup_data();
    void itemLookup();
    void itemLookupRecountsFirstAndRefusesOnASavedCard();
    void itemGridColumnsByLayout();
    void rowFillByLayout();
    void companyLookup_data();
    void companyLookup();
    void supplierLookup_data();
    void supplierLookup();
    void generalSupplierIsOneRowForTwoWorkstations();
    void supplierBalances();
    void batchExpiryPrefill();
    void itemInfoPanels();

private:
    // Created in initTestCase and shared by the cases; it is not rebuilt between them or between
    // data rows.
    std::unique_ptr<TestDb> m_t;
};

// One database for the whole test: the cases that write add rows of their
// own or take the General supplier away first.
void TstPurchaseLookups::initTestCase()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    const Database &db = m_t->db();
    // The names and numbers are picked to collide: "12 Star" has number 3 while number 12 is Zeta,
    // and "ABC Foods" and "abacus" differ in case, so matching by number, by prefix and without
    // regard to case can be told apart.
    addCompany(db, 1, "Alpha Pharma");
    addCompany(db, 2, "ABC Foods");
    addCompany(db, 3, "12 Star");
    addCompany(db, 5, "abacus");
    addCompany(db, 12, "Zeta");
    // A fresh database has the General company; the General supplier is
    // taken away to see the lookup make it.
    db.exec("DELETE FROM Topay WHERE AccNo = 0");
    // A1 has a different figure for each price, so a cell filled from the wrong one shows up: 100,
    // 120, 115, 95.5 and 90 all come back in the grid and row fill checks. Its stock of 6 and
    // bonus of 1 give the 7 of the quantity panel.
    addItem(db, "A1", "Apple Juice", 1, 100, 120, 115, 95.5, 90, 5, 2, 1.5, 6, 1, "B1", true);
    addItem(db, "A2", "Apricot Jam", 2, 50, 60, 58, 45, 44);
    addItem(db, "A3", "Apple Pie", 12, 20, 25, 24, 18, 17);
    // The name starts with another item's code, so typing "A1" matches A1 by code and B1 by name.
    addItem(db, "B1", "A1 Sauce", 1, 10, 12, 11, 9, 8);
    // P5 and P50 go together: were the percent sign a wildcard, "5%" would match both names. X1
    // and X2 below do the same for the underscore, where "X_" would also match "XA1 Other".
    addItem(db, "P5", "5% Off Pack", 1, 1, 1, 1, 1, 1);
    addItem(db, "P50", "50 Pens", 1, 1, 1, 1, 1, 1);
    addItem(db, "X1", "X_1 Under", 1, 1, 1, 1, 1, 1);
    addItem(db, "X2", "XA1 Other", 1, 1, 1, 1, 1, 1);
    addItem(db, "Q1", "O'Neil Soap", 1, 1, 1, 1, 1, 1);
    // Company 99 is never added, which leaves this item without a maker for the grid case.
    addItem(db, "N1", "No Maker", 99, 1, 1, 1, 1, 1);
    // R1 is kept for the recount case and R2 for the NULL bonus case, so their changes do not
    // disturb the other items.
    addItem(db, "R1", "Recount Me", 1, 1, 1, 1, 1, 1, 0, 0, 0, 6, 1);
    addItem(db, "R2", "Recount Too", 1, 1, 1, 1, 1, 1);
    // The balances end in .5 to exercise the rounding of halves. Supplier 13 is named "12
    // Brothers" so that "12" is both a number and a name prefix.
    addSupplier(db, 7, "Khan Traders", 1234.5);
    addSupplier(db, 8, "Khan Bros", 2.5);
    addSupplier(db, 12, "Ace Supply", 3.5);
    addSupplier(db, 13, "12 Brothers", -7.5);
}

void TstPurchaseLookups::cleanupTestCase()
{
    m_t.reset();
}

void TstPurchaseLookups::itemLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Item>("kind");
    QTest::addColumn<QStringList>("codes"); // the one item, or the grid's items
    QTest::newRow("exact code") << "A2" << Item::One << QStringList{"A2"};
    QTest::newRow("code any case") << "a2 " << Item::One << QStringList{"A2"};
    // The grid is sorted by name, not by code: Apple Juice (A1), Apple Pie (A3), Apricot Jam (A2).
    QTest::newRow("three names") << "Ap" << Item::Several << QStringList{"A1", "A3", "A2"};
    // The exact code does not win when names match as well. The answer is a grid, and it lists the
    // name match B1 without A1 itself.
    QTest::newRow("code is also a prefix") << "A1" << Item::Several << QStringList{"B1"};
    QTest::newRow("percent literal") << "5%" << Item::One << QStringList{"P5"};
    QTest::newRow("underscore literal") << "X_" << Item::One << QStringList{"X1"};
    QTest::newRow("apostrophe") << "O'N" << Item::One << QStringList{"Q1"};
    QTest::newRow("quote and semicolon") << "x'; DROP TABLE Stock; --" << Item::NewItem << QStringList{};
    QTest::newRow("not in the master") << "zzz" << Item::NewItem << QStringList{};
    // Both 9001 and ZZ9 stand on the card and are absent from the master, yet only the numeric one
    // is reported as already changed; the letter code still counts as a new item.
    QTest::newRow("new numeric code on the card") << "9001" << Item::AlreadyChanged << QStringList{};
    QTest::newRow("new letter code on the card") << "ZZ9" << Item::NewItem << QStringList{};
    QTest::newRow("blank") << "  " << Item::Empty << QStringList{};
}

// Each row gets a fresh card, so a code typed on one row's card cannot influence the next.
void TstPurchaseLookups::itemLookup()
{
    QFETCH(QString, typed);
    QFETCH(Item, kind);
    QFETCH(QStringList, codes);
    PurchaseCard card;
    // Two lines hold codes that are not in the item master. They matter to the last two rows with
    // a code typed, and the other rows must give their answer despite them.
    QStringList line(CardCol::Count);
    line[CardCol::Code] = "9001";
    card.storeLine(0, line);
    line[CardCol::Code] = "ZZ9";
    card.storeLine(1, line);

    const auto r = PurchaseLookups::lookupItem(m_t->db(), PurchaseLayout::Detailed, card, typed);
    QCOMPARE(r.kind, kind);
    // The result carries its data in a different member for each kind: item for One, grid for
    // Several. The remaining kinds have nothing to list.
    if (kind == Item::One)
        QCOMPARE(QStringList{r.item.code}, codes);
    if (kind == Item::Several)
        QCOMPARE(gridCodes(r.grid), codes);
    if (kind == Item::AlreadyChanged) {
        QCOMPARE(r.message, QString("Item Code 9001 already changed. "));
        QCOMPARE(r.title, QString("Already Changed"));
    }
    // Twelve items were added at the start. The count must hold after each row, so an unknown code
    // adds no item and the text with the quote and semicolon is taken as plain text.
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Stock").toInt(), 12);
}

// The stored stock figure can lag behind the card lines, so the lookup recounts the item before
// reading it. A saved card is turned away whatever code is typed.
void TstPurchaseLookups::itemLookupRecountsFirstAndRefusesOnASavedCard()
{
    const Database &db = m_t->db();
    addCardHeader(db, 1);
    addCardLine(db, 1, "R1"); // one unit bought after the opening stock of 6
    PurchaseCard card;
    // Writing the line through the fixture leaves the stock figure at 6, so the 7 found later can
    // only come from the lookup.
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'R1'").toDouble(), 6.0);
    auto r = PurchaseLookups::lookupItem(db, PurchaseLayout::Detailed, card, "r1 ");
    QCOMPARE(r.kind, Item::One);
    QCOMPARE(r.item.stock, 7.0); // the item is read after its recount
    // The recount is written back to the table as well as returned in the result.
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'R1'").toDouble(), 7.0);

    // A2 is a valid code that gives One on an unsaved card, so the refusal comes from the saved
    // flag alone.
    card.cardSaved = true;
    r = PurchaseLookups::lookupItem(db, PurchaseLayout::Detailed, card, "A2");
    QCOMPARE(r.kind, Item::Saved);
    QCOMPARE(r.message, QString("This stock is saved. Refresh the list with F12"));
    QCOMPARE(r.title, QString("Refresh It!"));
}

// The same search gives different price columns: Detailed shows Retail in column 4, Short shows
// Cost there.
void TstPurchaseLookups::itemGridColumnsByLayout()
{
    const Database &db = m_t->db();
    Routines::Grid g = PurchaseLookups::itemGrid(db, PurchaseLayout::Detailed, "Ap");
    QCOMPARE(g.headers, QStringList({"S.NO", "Itemcode", "ItemName", "Name", "Retail", "STP", "TQty"}));
    QStringList first;
    // mid(1) drops the serial number. The last value, 7, is the stock of 6 plus the bonus of 1.
    for (const QVariant &v : g.rows.first().mid(1))
        first << v.toString();
    QCOMPARE(first, QStringList({"A1", "Apple Juice", "Alpha Pharma", "120.00", "115.00", "7"}));
    g = PurchaseLookups::itemGrid(db, PurchaseLayout::Short, "Ap");
    QCOMPARE(g.headers.at(4), QString("Cost"));
    QCOMPARE(g.rows.first().value(4).toString(), QString("90.00"));
    // An item whose company does not exist is never listed.
    QVERIFY(PurchaseLookups::itemGrid(db, PurchaseLayout::Detailed, "No").rows.isEmpty());
}

// The fill is a list of cell and text pairs, and comparing whole lists pins the order and the
// absence of other cells as well as the texts.
void TstPurchaseLookups::rowFillByLayout()
{
    // first() needs a non-empty list, which holds because A1 was added in initTestCase.
    const PurchaseItem item = PurchaseLookups::itemsByCode(m_t->db(), "A1").first();
    // The AllCapital style is passed here too, but Detailed keeps the name as stored; the Short
    // fill below turns it into APPLE JUICE.
    PurchaseRowFill f = ItemRowFill::one(PurchaseLayout::Detailed, item, Options::ItemNameStyle::AllCapital, "", false,
                                 "Alpha Pharma");
    const QList<QPair<Cell, QString>> detailed{
        {Cell::Code, "A1"},      {Cell::Name, "Apple Juice"},  {Cell::Disc, "5.00"},   {Cell::SalePrice, "95.50"},
        {Cell::Batch, "B1"},     {Cell::Stax, "1.50"},         {Cell::AdvTax, "0.00"}, {Cell::TP, "100.00"},
        {Cell::CpDis, "2.00"},   {Cell::Retail, "120.00"},     {Cell::Company, "1"}};
    QCOMPARE(f.values, detailed);
    QCOMPARE(f.focus, std::optional<Cell>(Cell::Batch));
    QCOMPARE(f.stockPanel, std::optional<QString>("Qty: 7"));
    QVERIFY(f.lockCompany);

    // Short takes other prices from the same item: 115 as the sale price, where Detailed has
    // 95.50, and 90 as TP, where Detailed has 100. The focus goes to the quantity instead of the
    // batch.
    f = ItemRowFill::one(PurchaseLayout::Short, item, Options::ItemNameStyle::AllCapital, "", false, "x");
    const QList<QPair<Cell, QString>> shortForm{
        {Cell::Code, "A1"}, {Cell::Name, "APPLE JUICE"}, {Cell::SalePrice, "115.00"}, {Cell::TP, "90.00"},
        {Cell::Company, "1"}};
    QCOMPARE(f.values, shortForm);
    QCOMPARE(f.focus, std::optional<Cell>(Cell::Qty));

    // Batch Expiry: the batch only into an empty batch cell; the stock alone.
    f = ItemRowFill::one(PurchaseLayout::BatchExpiry, item, Options::ItemNameStyle::AllCapital, "K9", true, "x");
    QVERIFY(!f.values.contains(QPair<Cell, QString>(Cell::Batch, "B1")));
    QCOMPARE(f.stockPanel, std::optional<QString>("Stock   : 6"));
    // "K9" is passed both times and only the flag changes, so it is the flag that decides whether
    // the item's batch B1 is written.
    f = ItemRowFill::one(PurchaseLayout::BatchExpiry, item, Options::ItemNameStyle::AllCapital, "K9", false, "x");
    QVERIFY(f.values.contains(QPair<Cell, QString>(Cell::Batch, "B1")));
    QVERIFY(ItemRowFill::emptiedByLookup(PurchaseLayout::BatchExpiry, true).emptied.isEmpty());
    // A Short lookup clears the cells its fill would write, apart from the code being typed, and
    // clears the net amount too, so no figures of the former item stay in the row.
    QCOMPARE(ItemRowFill::emptiedByLookup(PurchaseLayout::Short, false).emptied,
             QList<Cell>({Cell::Name, Cell::Net, Cell::SalePrice, Cell::TP, Cell::Company}));
}

void TstPurchaseLookups::companyLookup_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<Company>("kind");
    QTest::addColumn<QStringList>("found"); // the company numbers found, in order
    const auto D = PurchaseLayout::Detailed, S = PurchaseLayout::Short, B = PurchaseLayout::BatchExpiry;
    // Number 12 is Zeta and the name prefix "12" is 12 Star; both are found and sorted by name,
    // hence 3 before 12.
    QTest::newRow("12: number and name") << D << "12" << "" << Company::Several << QStringList{"3", "12"};
    QTest::newRow("ab: any case and General") << D << "ab" << "" << Company::Several
                                              << QStringList{"5", "2", "0"};
    // Text that is not a number brings in the General company, number 0, even when no name
    // matches. An unknown number does not, and ends as NotFound.
    QTest::newRow("letters only General") << D << "xyz" << "" << Company::One << QStringList{"0"};
    QTest::newRow("unknown number") << D << "99" << "" << Company::NotFound << QStringList{};
    QTest::newRow("empty, Detailed") << D << "" << "" << Company::Default << QStringList{"1"};
    // An empty company cell falls back to company 1, but not when the line already has a batch.
    QTest::newRow("empty beside a batch") << D << "" << "B1" << Company::Nothing << QStringList{};
    QTest::newRow("empty, Batch Expiry") << B << "" << "" << Company::Default << QStringList{"1"};
    QTest::newRow("empty, Short lists all") << S << "" << "" << Company::Several
                                            << QStringList{"3", "5", "2", "1", "0", "12"};
    QTest::newRow("quote taken literally") << D << "a'b" << "" << Company::One << QStringList{"0"};
}

// The answer is in company for One and Default and in list for Several. Both are gathered into one
// list of numbers, so a result that filled both would fail.
void TstPurchaseLookups::companyLookup()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, typed);
    QFETCH(QString, batch);
    QFETCH(Company, kind);
    QFETCH(QStringList, found);
    const auto r = PurchaseLookups::lookupCompany(m_t->db(), LayoutProfile::of(layout), typed, batch);
    QCOMPARE(r.kind, kind);
    QStringList numbers;
    if (kind == Company::One || kind == Company::Default)
        numbers << QString::number(r.company.sno);
    for (const CompanyFacts &c : r.list)
        numbers << QString::number(c.sno);
    QCOMPARE(numbers, found);
    // The message has 99 written out because that is the one row expecting NotFound.
    if (kind == Company::NotFound) {
        QCOMPARE(r.message, QString("Company with code : 99 not found"));
        QCOMPARE(r.title, QString("Company not found"));
    }
    // An entry is the number, four spaces, a tab and the name, such as 3 and "12 Star" for the
    // first row.
    if (kind == Company::Several)
        QCOMPARE(PurchaseLookups::companyEntry(r.list.first()), QString::number(r.list.first().sno) + "    \t"
                                                                    + r.list.first().name);
}

void TstPurchaseLookups::supplierLookup_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Supplier>("kind");
    QTest::addColumn<QStringList>("accounts"); // found, or the grid's
    // How many suppliers with account 0 must exist after the lookup, which shows whether General
    // was created.
    QTest::addColumn<int>("generalRows");
    const auto D = PurchaseLayout::Detailed, S = PurchaseLayout::Short;
    QTest::newRow("by number") << D << "7" << Supplier::One << QStringList{"7"} << 0;
    QTest::newRow("name prefix") << D << "khan t" << Supplier::One << QStringList{"7"} << 0;
    QTest::newRow("several: grid of names") << D << "kh" << Supplier::Several << QStringList{"8", "7"} << 0;
    // In Detailed the grid lists name matches alone, so supplier 12, matched by number, is left
    // out and "12 Brothers" (13) remains. The Short list below has both, sorted by name.
    QTest::newRow("number and name: grid of names") << D << "12" << Supplier::Several << QStringList{"13"} << 0;
    QTest::newRow("several, Short list") << S << "12" << Supplier::Several << QStringList{"13", "12"} << 0;
    QTest::newRow("0 makes General") << D << "0" << Supplier::General << QStringList{} << 1;
    QTest::newRow("letters make General") << D << "zz" << Supplier::General << QStringList{} << 1;
    // Short answers General as Detailed does, but leaves the table without the row.
    QTest::newRow("Short makes nothing") << S << "0" << Supplier::General << QStringList{} << 0;
    QTest::newRow("unknown number") << D << "55" << Supplier::NotFound << QStringList{} << 0;
    QTest::newRow("quote literal") << D << "'" << Supplier::General << QStringList{} << 1;
    QTest::newRow("empty") << D << "" << Supplier::Empty << QStringList{} << 0;
}

void TstPurchaseLookups::supplierLookup()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, typed);
    QFETCH(Supplier, kind);
    QFETCH(QStringList, accounts);
    QFETCH(int, generalRows);
    // An earlier row may have created General. Without this delete, "0" would find it by number
    // and give One.
    m_t->db().exec("DELETE FROM Topay WHERE AccNo = 0");
    const auto r = PurchaseLookups::lookupSupplier(m_t->db(), LayoutProfile::of(layout), typed);
    QCOMPARE(r.kind, kind);
    QStringList got;
    if (kind == Supplier::One)
        got << QString::number(r.supplier.accNo);
    if (kind == Supplier::Several) {
        // Detailed offers its matches in a grid and Short in a plain list, so the accounts are
        // read from the place that layout uses.
        if (layout == PurchaseLayout::Detailed)
            got = gridCodes(r.grid);
        else
            for (const SupplierFacts &s : r.matches)
                got << QString::number(s.accNo);
    }
    QCOMPARE(got, accounts);
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Topay WHERE AccNo = 0").toInt(), generalRows);
    // The flag must agree with the table: it is set exactly on the rows where General was created.
    QCOMPARE(r.generalAdded, generalRows == 1);
}

// Two connections stand for two workstations. The first call adds the row and returns true; the
// second finds it there and returns false, leaving one row.
void TstPurchaseLookups::generalSupplierIsOneRowForTwoWorkstations()
{
    const std::unique_ptr<Database> second = m_t->openSecond();
    m_t->db().exec("DELETE FROM Topay WHERE AccNo = 0");
    QVERIFY(PurchaseLookups::addGeneralSupplier(m_t->db()));
    QVERIFY(!PurchaseLookups::addGeneralSupplier(*second));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Topay WHERE AccNo = 0").toInt(), 1);
    // Read through the second connection, so the row has to be visible outside the one that wrote
    // it.
    const auto general = PurchaseLookups::supplierByAccNo(*second, 0);
    QVERIFY(general);
    QCOMPARE(PurchaseLookups::supplierCaption(*general), QString("General ( ABC )"));
    QCOMPARE(general->amt, 0.0);
    // Typing 0 again now finds it by number.
    const auto r = PurchaseLookups::lookupSupplier(m_t->db(), LayoutProfile::of(PurchaseLayout::Detailed), "0");
    QCOMPARE(r.kind, Supplier::One);
    QCOMPARE(r.supplier.name, QString("General"));
}

void TstPurchaseLookups::supplierBalances()
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while -7.5 gives -8. Other
    // fractions round to the nearest, as 1234.49 does.
    QCOMPARE(PurchaseLookups::shownBalance(2.5), 2.0);
    QCOMPARE(PurchaseLookups::shownBalance(3.5), 4.0);
    QCOMPARE(PurchaseLookups::shownBalance(-7.5), -8.0);
    QCOMPARE(PurchaseLookups::shownBalance(1234.49), 1234.0);

    const Database &db = m_t->db();
    const QDate today(2024, 3, 5);
    const SupplierFacts khan = *PurchaseLookups::supplierByAccNo(db, 7);
    QCOMPARE(PurchaseLookups::dayBalance(db, khan, today), 1234.0); // no day row: AMT alone, 1234.5 to even
    // Of these four rows the one of 4 March counts. The row of 1 March is older, that of 9 March
    // lies after today, and the 5000 belongs to supplier 8. It is Op that is added, not Amount.
    db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (7, '2024-03-01', 10, 100)");
    db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (7, '2024-03-04', 10, 250)");
    db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (7, '2024-03-09', 10, 999)");
    db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (8, '2024-03-05', 10, 5000)");
    QCOMPARE(PurchaseLookups::dayBalance(db, khan, today), 1484.0); // 1234.5 + 250, halves to even
}

// An expiry date is offered when exactly one row matches both the item and the batch; two rows for
// B13 leave the choice open, so nothing is returned.
void TstPurchaseLookups::batchExpiryPrefill()
{
    const Database &db = m_t->db();
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date) VALUES ('A1', 'B12', 5, '2027-03-31')");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date) VALUES ('A1', 'B13', 5, '2027-04-30')");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date) VALUES ('A1', 'B13', 2, '2027-05-31')");
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date) VALUES ('A1', '  ', 2, '2026-01-15')");
    auto d = PurchaseLookups::batchExpiry(db, "A1", "B12");
    QVERIFY(d);
    QCOMPARE(PurchaseLookups::expiryMonth(*d), QString("Mar-2027"));
    QVERIFY(!PurchaseLookups::batchExpiry(db, "A1", "B13")); // bought twice: nothing filled
    QVERIFY(!PurchaseLookups::batchExpiry(db, "A2", "B12"));
    // A batch of two spaces is looked up like any other text and finds its own row.
    d = PurchaseLookups::batchExpiry(db, "A1", "  ");
    QVERIFY(d);
    QCOMPARE(*d, QDate(2026, 1, 15));
}

void TstPurchaseLookups::itemInfoPanels()
{
    const Database &db = m_t->db();
    const LayoutProfile &detailed = LayoutProfile::of(PurchaseLayout::Detailed);
    auto info = PurchaseLookups::itemInfo(db, detailed, "A1", "1");
    QCOMPARE(info.stock, QString("Qty: 7"));
    QCOMPARE(info.company, std::optional<QString>("Alpha Pharma"));
    // Number 77 has no company, and the panel says so. The stock text follows the layout: the
    // stock of 6 without the bonus.
    info = PurchaseLookups::itemInfo(db, LayoutProfile::of(PurchaseLayout::BatchExpiry), "A1", "77");
    QCOMPARE(info.stock, QString("Stock   : 6"));
    QCOMPARE(info.company, std::optional<QString>("No Company"));
    // An unknown item empties the stock text, and an empty company cell gives a single space,
    // which is a value to show, unlike the nullopt below.
    info = PurchaseLookups::itemInfo(db, detailed, "GONE", "");
    QCOMPARE(info.stock, QString());
    QCOMPARE(info.company, std::optional<QString>(" "));
    // In SQL a sum with NULL is NULL, so the panel keeps its label with no number behind it.
    db.exec("UPDATE Stock SET Bonus = NULL WHERE Itemcode = 'R2'");
    info = PurchaseLookups::itemInfo(db, detailed, "R2", "1x");
    QCOMPARE(info.stock, QString("Qty: "));
    QVERIFY(!info.company); // not a whole number: the panel is left
}

CNORDA_TEST_MAIN(TstPurchaseLookups)
#include "tst_purchaselookups.moc"
