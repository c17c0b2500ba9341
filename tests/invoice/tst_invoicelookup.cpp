/*
 * Tests the lookups behind the invoice screen without opening it: finding customers and items,
 * filling a row with price, batch and discount, the small information panels, batch picking, and
 * the figures and settings read on opening. Tests that need data build their own database and add
 * just the rows they ask about, so they can run in any order. Pure calculations, such as rounding,
 * margins and the price cycle, are checked from data tables alone. The window limit works on a
 * process-wide counter instead, which its test resets itself.
 */
#include "InvoiceFixture.h"

#include "core/Info.h"
#include "core/Settings.h"
#include "invoice/BatchPick.h"
#include "invoice/CustomerLookup.h"
#include "invoice/InvoiceOpening.h"
#include "invoice/InvoiceWindows.h"
#include "invoice/ItemLookup.h"
#include "invoice/OrderListEntry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstInvoiceLookup : public QObject
{
    Q_OBJECT
private slots:
    void customerFind_data();
    void customerFind();
    void customerPickListsNameMatchesOnly();
    void customerFacts();
    void prevBalance_data();
    void prevBalance();
    void cnicDashes();
    void itemFindRecountsFirst();
    void itemPickList();
    void fill_data();
    void fill();
    void pickGridMarksItemWithoutSalePrice();
    void trackLabelOnlyForOneRow();
    void nameStyle_data();
    void nameStyle();
    void panels_data();
    void panels();
    void priceCycle_data();
    void priceCycle();
    void batchBarAndPick();
    void counterSaleToday();
    void coloursAndTrackingSetting();
    void windowLimitCountsOpenWindows();
    void orderListRefusesSecondAdd();

private:
    // The names are chosen to pull the search rules apart: two share a beginning, "1st Choice" can
    // be hit by typing a number, and "50%Off" holds a character that LIKE would treat as a
    // wildcard. Only 102 has a city.
    static void customers(const Database &db)
    {
        addCustomer(db, 101, "Ahmad Traders", 1500);
        addCustomer(db, 102, "Ahmad Stores", 4566.5, "Lahore");
        addCustomer(db, 103, "1st Choice");
        addCustomer(db, 104, "Bilal");
        addCustomer(db, 105, "50%Off");
    }
    // The items differ in the one thing a lookup may trip over. SO9 has a code that starts like
    // the soaps' names but a name that does not, and N1 points to company 77, which is not in the
    // table.
    static void items(const Database &db)
    {
        addItem(db, {"A1", "Soap Bar", 0, 25, 30, 27, 20, 1.2, 10, 2, true, "S-01"});
        addItem(db, {"A2", "Soap Liquid", 0, 40, 50, 45, 30, 0, 5, 0, false, ""});
        addItem(db, {"SO9", "Zinc", 0, 10, 12, 11, 8, 0, 1, 0, false, ""});
        addItem(db, {"N1", "Soda No Company", 77, 5, 6, 5.5, 4, 0, 1, 0, false, ""});
    }
};

void TstInvoiceLookup::customerFind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qint64>>("accounts");
    // Case does not matter, and Ahmad Stores comes before Ahmad Traders although its account
    // number is higher.
    QTest::newRow("name prefix, in order of name") << "ahm" << QList<qint64>{102, 101};
    QTest::newRow("account number") << "104" << QList<qint64>{104};
    // Account 1 is not added by customers(), so it comes with the fresh database. It matches by
    // number, 103 by the start of its name; 101 to 105 do not match by number, because the number
    // must be equal as a whole.
    QTest::newRow("number and name both match") << "1" << QList<qint64>{103, 1};
    QTest::newRow("percent matches itself") << "50%" << QList<qint64>{105};
    QTest::newRow("percent is no wildcard") << "%" << QList<qint64>{};
    QTest::newRow("underscore is no wildcard") << "_" << QList<qint64>{};
    QTest::newRow("nothing") << "Zed" << QList<qint64>{};
}

void TstInvoiceLookup::customerFind()
{
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    customers(t.db());
    QFETCH(QString, typed);
    QList<qint64> got;
    for (const CustomerFacts &c : CustomerLookup::find(t.db(), typed))
        got.append(c.accNo);
    QTEST(got, "accounts");
}

void TstInvoiceLookup::customerPickListsNameMatchesOnly()
{
    TestDb t;
    customers(t.db());
    Routines::Grid g = CustomerLookup::pickList(t.db(), "1");
    // The same "1" finds two accounts in find(). The list leaves out account 1, which matches by
    // number only.
    QCOMPARE(g.rows.size(), 1);
    QCOMPARE(g.rows.first().value(1).toLongLong(), 103);
    g = CustomerLookup::pickList(t.db(), "Ahmad");
    QCOMPARE(g.headers, (QStringList{"S.NO", "AccNo", "Name", "Address", "City", "Balance"}));
    QCOMPARE(g.rows.size(), 2);
    QCOMPARE(g.rows.at(0).value(2).toString(), QString("Ahmad Stores"));
    QCOMPARE(g.rows.at(0).value(5).toString(), QString("4567")); // "0": halves away
    QCOMPARE(g.rows.at(1).value(5).toString(), QString("1500"));
}

void TstInvoiceLookup::customerFacts()
{
    TestDb t;
    customers(t.db());
    const auto c = CustomerLookup::byAccNo(t.db(), 101);
    QVERIFY(c.has_value());
    QCOMPARE(c->invoiceCity(), QString("XYZ"));
    QCOMPARE(c->addressLine(), QString("Main Road  "));
    // An empty CNIC or NTN is shown as six zeros.
    QCOMPARE(c->cnicShown(), QString("000000"));
    QCOMPARE(c->ntnShown(), QString("000000"));
    const auto l = CustomerLookup::byAccNo(t.db(), 102);
    QCOMPARE(l->addressLine(), QString("Main Road  Lahore"));
    QCOMPARE(l->invoiceCity(), QString("Lahore"));
    QVERIFY(!CustomerLookup::byAccNo(t.db(), 999).has_value());
}

void TstInvoiceLookup::prevBalance_data()
{
    QTest::addColumn<double>("balance");
    QTest::addColumn<double>("shown");
    QTest::newRow("below half") << 4566.4 << 4566.0;
    // A tie goes to the even neighbour: 4566.5 becomes 4566 and 4567.5 becomes 4568. The pick list
    // rounds the same 4566.5 to 4567, so the two must not share one rounding routine.
    QTest::newRow("half to even, down") << 4566.5 << 4566.0;
    QTest::newRow("half to even, up") << 4567.5 << 4568.0;
    QTest::newRow("negative half") << -2.5 << -2.0;
}

void TstInvoiceLookup::prevBalance()
{
    QFETCH(double, balance);
    QTEST(CustomerLookup::prevBalance(balance), "shown");
}

void TstInvoiceLookup::cnicDashes()
{
    QString text;
    // Each result is fed back in with the next digit, as an edit box would do. The dashes come
    // after the 5th and the 12th digit, so 13 digits end as 15 characters.
    for (QChar c : QStringLiteral("1234512345671"))
        text = CustomerLookup::cnicAfterEdit(text + c);
    QCOMPARE(text, QString("12345-1234567-1"));
    // Backspace over the dash brings it back.
    QCOMPARE(CustomerLookup::cnicAfterEdit("12345"), QString("12345-"));
    // Four digits are still short of the first group, so nothing is added.
    QCOMPARE(CustomerLookup::cnicAfterEdit("1234"), QString("1234"));
}

void TstInvoiceLookup::itemFindRecountsFirst()
{
    TestDb t;
    items(t.db());
    // Stock column stale: 3 sold since it was counted.
    addSoldInvoice(t.db(), 1, 101, QDate(2024, 3, 5), "A1", 3, 75);
    // The blanks around the code are dropped before the search. The stock comes out as 10 - 3 = 7
    // because find() counts the sale first; the bonus units stay at 2.
    const QList<ItemFacts> found = ItemLookup::find(t.db(), " A1 ");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().stock, 7.0);
    QCOMPARE(found.first().bonus, 2.0);
    QVERIFY(found.first().advt);

    // A code that is also the start of other names: all of them, by name.
    QList<QString> names;
    for (const ItemFacts &f : ItemLookup::find(t.db(), "so"))
        names.append(f.name);
    // SO9 is missing because a code has to match as a whole and its name is Zinc. N1 is present,
    // since this search does not need the company to exist.
    QCOMPARE(names, (QList<QString>{"Soap Bar", "Soap Liquid", "Soda No Company"}));
    QVERIFY(ItemLookup::find(t.db(), "%").isEmpty());
}

void TstInvoiceLookup::itemPickList()
{
    TestDb t;
    items(t.db());
    const Routines::Grid g = ItemLookup::pickList(t.db(), "so");
    // Name matches joined to their company; the code match "SO9" and the
    // item without a company are not listed.
    QCOMPARE(g.rows.size(), 2);
    QCOMPARE(g.rows.at(0).value(1).toString(), QString("A1"));
    QCOMPARE(g.rows.at(0).value(3).toString(), QString("General"));
    QCOMPARE(g.rows.at(0).value(4).toString(), QString("20.00"));
    QCOMPARE(g.rows.at(0).value(5).toString(), QString("27.00"));
    // The last column adds stock and bonus units: 10 + 2 = 12.
    QCOMPARE(g.rows.at(0).value(6).toString(), QString("12"));
}

void TstInvoiceLookup::fill_data()
{
    QTest::addColumn<bool>("batchStyle");
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QString>("disc");
    QTest::addColumn<bool>("locked");

    // The enum travels through the table as an int and is turned back in fill(), so it needs no
    // registration as a test data type.
    const int byCode = int(ItemLookup::Source::Code), byGrid = int(ItemLookup::Source::PickGrid);
    // Without tracking the sale price is written with two decimals. With tracking on but no last
    // price for the customer it appears as stored, "27" instead of "27.00".
    QTest::newRow("item sale price") << false << false << byCode << "A1" << "27.00" << "S-01" << "" << false;
    // A2 has a last sale to customer 101 at 44.5 with discount 3, and both replace the item's own
    // values.
    QTest::newRow("tracked price and discount") << false << true << byCode << "A2" << "44.50" << "" << "3.00"
                                                << false;
    QTest::newRow("not tracked: stored price") << false << true << byCode << "A1" << "27" << "S-01" << "" << false;
    // B1 comes first by number but has no units, so B2 with 6 units supplies the price 26. The
    // batch box is locked in every row of the batch style, even where no batch is found.
    QTest::newRow("batch price of first batch with stock") << true << false << byCode << "A1" << "26" << "B2" << ""
                                                           << true;
    QTest::newRow("batch style, no batch: item price") << true << false << byCode << "SO9" << "11" << "" << ""
                                                       << true;
    // The same item as in the row above and the same terms but for the source: typed by code it
    // falls back to its sale price 11, chosen from the grid it leaves the price blank.
    QTest::newRow("batch style through grid: stays blank") << true << false << byGrid << "SO9" << "" << "" << ""
                                                           << true;
    // Batch L1 sets the price, 48 and not the tracked 44.50, yet the discount of the last sale is
    // still carried over.
    QTest::newRow("grid in batch style: batch beats tracking") << true << true << byGrid << "A2" << "48" << "L1"
                                                               << "3.00" << true;
}

void TstInvoiceLookup::fill()
{
    TestDb t;
    items(t.db());
    addBatch(t.db(), "A1", "B1", 1, 0, 25);
    addBatch(t.db(), "A1", "B2", 2, 6, 26);
    addBatch(t.db(), "A2", "L1", 1, 3, 48);
    addTrack(t.db(), 101, "A2", 44.5, 3, QDate(2024, 3, 5));
    QFETCH(bool, batchStyle);
    QFETCH(bool, tracking);
    QFETCH(int, source);
    QFETCH(QString, code);
    ItemLookup::FillTerms terms;
    terms.batchExpiry = batchStyle;
    terms.tracking = tracking;
    terms.customer = 101;
    terms.source = ItemLookup::Source(source);
    const RowFill r = ItemLookup::fill(t.db(), ItemLookup::byCode(t.db(), code).first(), terms);
    QTEST(r.price, "price");
    QTEST(r.batch, "batch");
    // The discount is optional, and having none compares as empty text.
    QTEST(r.disc.value_or(QString()), "disc");
    QTEST(r.batchLocked, "locked");
    QCOMPARE(r.code, code);
}

void TstInvoiceLookup::pickGridMarksItemWithoutSalePrice()
{
    TestDb t;
    addItem(t.db(), {"P0", "Plain", 0, 5, 6, 0, 4, 0, 1, 0, false, ""});
    ItemLookup::FillTerms terms;
    terms.source = ItemLookup::Source::Code;
    // Filling by code leaves a sale price of 0 as it is. Only the pick grid writes to the item.
    ItemLookup::fill(t.db(), ItemLookup::byCode(t.db(), "P0").first(), terms);
    QCOMPARE(t.db().scalar("SELECT STP FROM Stock WHERE Itemcode = 'P0'").toDouble(), 0.0);
    terms.source = ItemLookup::Source::PickGrid;
    ItemLookup::fill(t.db(), ItemLookup::byCode(t.db(), "P0").first(), terms);
    // The mark is a sale price of 1, stored in the item itself, so it outlasts this call and waits
    // for the first commit.
    QCOMPARE(t.db().scalar("SELECT STP FROM Stock WHERE Itemcode = 'P0'").toDouble(), 1.0);
    // The first commit stores the typed price over the mark, once.
    QVERIFY(ItemLookup::storeMarkedSalePrice(t.db(), "P0", 7.5));
    // By now the price is 7.5 and the mark is gone, so the second call stores nothing and reports
    // false.
    QVERIFY(!ItemLookup::storeMarkedSalePrice(t.db(), "P0", 9));
    QCOMPARE(t.db().scalar("SELECT STP FROM Stock WHERE Itemcode = 'P0'").toDouble(), 7.5);
}

void TstInvoiceLookup::trackLabelOnlyForOneRow()
{
    TestDb t;
    items(t.db());
    addTrack(t.db(), 101, "A1", 24.5, 3, QDate(2024, 3, 5));
    using ItemLookup::TrackStyle;
    // The three styles carry the same facts and differ only in blanks: four or five before the
    // date, and brackets with or without inner spaces.
    QCOMPARE(ItemLookup::trackLabel(t.db(), 101, "A1", TrackStyle::Lookup),
             QString("Track   : 24.5 ( 3 )    05-Mar-24"));
    QCOMPARE(ItemLookup::trackLabel(t.db(), 101, "A1", TrackStyle::PickGrid),
             QString("Track   : 24.5 ( 3 )     05-Mar-24"));
    QCOMPARE(ItemLookup::trackLabel(t.db(), 101, "A1", TrackStyle::RowInfo),
             QString("Track   : 24.5 (3)     05-Mar-24"));
    // No last sale gives zeros and no date.
    QCOMPARE(ItemLookup::trackLabel(t.db(), 102, "A1", TrackStyle::Lookup), QString("Track   :  0 ( 0 )"));
    // A second row for the same customer and item. With two to choose from the label shows
    // neither, and falls back to the zeros used for none.
    addTrack(t.db(), 101, "A1", 25, 0, QDate(2024, 3, 6));
    QCOMPARE(ItemLookup::trackLabel(t.db(), 101, "A1", TrackStyle::Lookup), QString("Track   :  0 ( 0 )"));
}

void TstInvoiceLookup::nameStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("shown");
    QTest::newRow("initial capital") << int(Options::ItemNameStyle::InitialCapital) << "Soap bar o'neil";
    // Proper case also raises the letter after an apostrophe, giving O'Neil, while the initial
    // capital style lowers everything but the very first letter.
    QTest::newRow("proper case") << int(Options::ItemNameStyle::ProperCase) << "Soap Bar O'Neil";
    QTest::newRow("all capital") << int(Options::ItemNameStyle::AllCapital) << "SOAP BAR O'NEIL";
}

void TstInvoiceLookup::nameStyle()
{
    QFETCH(int, style);
    QTEST(ItemLookup::styledName("sOAP bar o'neil", Options::ItemNameStyle(style)), "shown");
}

void TstInvoiceLookup::panels_data()
{
    QTest::addColumn<double>("trade");
    QTest::addColumn<double>("perpr");
    QTest::addColumn<QString>("margin");
    // The margin is taken on the trade price: (25 - 20) / 25 = 20%. A cost above it turns the
    // figure negative, as in (10 - 12.5) / 10 = -25%.
    QTest::newRow("margin") << 25.0 << 20.0 << "D:20%";
    // A trade price of 0 would be the divisor, so dashes take the place of the number.
    QTest::newRow("trade price 0 has no ratio") << 0.0 << 20.0 << "D:--%";
    QTest::newRow("negative margin") << 10.0 << 12.5 << "D:-25%";
}

void TstInvoiceLookup::panels()
{
    QFETCH(double, trade);
    QFETCH(double, perpr);
    ItemFacts f;
    f.trade = trade;
    f.perpr = perpr;
    f.stock = 12;
    f.bonus = 3;
    f.retail = 30;
    QTEST(ItemLookup::marginPanel(f), "margin");
    QCOMPARE(ItemLookup::stockPanel(f), QString("12(3)"));
    QCOMPARE(ItemLookup::costPanel(f), QString::number(perpr, 'f', 2));
    QCOMPARE(ItemLookup::retailPanel(f), QString("30.00"));
}

void TstInvoiceLookup::priceCycle_data()
{
    QTest::addColumn<double>("retail");
    QTest::addColumn<double>("trade");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("next");
    // The shown text is compared as a number, so "27" counts as the sale price 27.00. The answer
    // always has two decimals.
    QTest::newRow("sale -> retail") << 30.0 << 25.0 << "27" << "30.00";
    QTest::newRow("retail -> trade") << 30.0 << 25.0 << "30.00" << "25.00";
    QTest::newRow("trade -> sale") << 30.0 << 25.0 << "25" << "27.00";
    QTest::newRow("equal retail and trade: sale -> both") << 30.0 << 30.0 << "27.00" << "30.00";
    // At 30.00 the price is retail and trade at once, and the cycle stops there instead of going
    // back to the sale price.
    QTest::newRow("equal retail and trade: stays") << 30.0 << 30.0 << "30.00" << "30.00";
}

void TstInvoiceLookup::priceCycle()
{
    QFETCH(double, retail);
    QFETCH(double, trade);
    QFETCH(QString, shown);
    ItemFacts f;
    f.retail = retail;
    f.trade = trade;
    f.stp = 27;
    QTEST(ItemLookup::nextPrice(shown, f), "next");
}

void TstInvoiceLookup::batchBarAndPick()
{
    TestDb t;
    items(t.db());
    // Batch numbers run against the names: B8 gets number 1 and B1 number 8, so an order by name
    // would show up. The units equal the digit in the name, except for B4, which has none.
    for (int i = 1; i <= 8; ++i)
        addBatch(t.db(), "A1", QString("B%1").arg(i), 9 - i, i == 4 ? 0 : i, 25);
    const QList<BatchStock> b = ItemLookup::batchesWithStock(t.db(), "A1");
    QCOMPARE(b.size(), 7); // B4 has no units left
    QCOMPARE(b.first().batch, QString("B8")); // batch number order
    const QStringList bar = ItemLookup::batchBar(b);
    // Each batch takes two places, name and units, so seven batches make 14 entries and the last
    // is the 1 unit of B1.
    QCOMPARE(bar.size(), 14);
    QCOMPARE(bar.at(0), QString("B8"));
    QCOMPARE(bar.at(1), QString("8"));
    QCOMPARE(bar.at(13), QString("1"));

    BatchPick pick = BatchPick::load(t.db(), "A1");
    // Opens on the first batch, never on a heading.
    QCOMPARE(pick.current(), 0);
    QCOMPARE(pick.take().value(), QString("B8"));
    // Position 2 is the third batch in number order: B8, B7, B6.
    pick.setCurrent(2);
    QCOMPARE(pick.take().value(), QString("B6"));
    // A position past the end is ignored and the current batch stays as it was.
    pick.setCurrent(99);
    QCOMPARE(pick.current(), 2);

    const BatchPick none = BatchPick::load(t.db(), "A2");
    // Item A2 has no batches, so there is no current row and take() hands back an empty value.
    QCOMPARE(none.current(), -1);
    QVERIFY(!none.take().has_value());
}

void TstInvoiceLookup::counterSaleToday()
{
    TestDb t;
    const QDate today(2024, 3, 5);
    addSoldInvoice(t.db(), 1, 1, today, "A1", 1, 100);
    addSoldInvoice(t.db(), 1, 1, today, "A2", 1, 50);
    addSoldInvoice(t.db(), 2, 101, today, "A1", 1, 999);   // account customer
    addSoldInvoice(t.db(), 3, 2, today.addDays(-1), "A1", 1, 70); // yesterday
    addSoldInvoice(t.db(), -1, 3, today, "A1", 1, 30);     // counter-sale return
    // Invoice 1 gives 100 + 50 and the return, stored under a negative number, takes off 30: 120.
    // The sale to account 101 and yesterday's 70 are left out.
    QCOMPARE(InvoiceOpening::counterSaleToday(t.db(), today), 120.0);
    // The highest number so far is 3. The negative number of the return does not disturb the
    // count.
    QCOMPARE(InvoiceOpening::nextInvoiceNo(t.db()), qint64(4));
    // A date stored with its time counts on its day; the next day's first
    // invoice does not.
    t.db().exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (4, 2, '2024-03-05 23:59:59')");
    t.db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet, Net) VALUES (4, 1, 'A1', 1, 0, 0, 0, 5)");
    t.db().exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (5, 1, '2024-03-06 00:00:00')");
    t.db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, Ret, BonRet, Net) VALUES (5, 1, 'A1', 1, 0, 0, 0, 40)");
    // The invoice at 23:59:59 adds its 5 to the 120. The one at midnight belongs to the next day,
    // where its 40 stands alone.
    QCOMPARE(InvoiceOpening::counterSaleToday(t.db(), today), 125.0);
    QCOMPARE(InvoiceOpening::counterSaleToday(t.db(), today.addDays(1)), 40.0);
}

void TstInvoiceLookup::coloursAndTrackingSetting()
{
    TestDb t;
    Info::set(t.db(), 18, QString());
    // A colour is one number with red in the lowest byte, so 255 is pure red. In the same way the
    // default 12640511, hex C0E0FF, reads as red FF, green E0, blue C0.
    Info::set(t.db(), 11, QStringLiteral("255"));
    const InvoiceColours c = InvoiceOpening::colours(t.db());
    QCOMPARE(c.back, QColor(255, 0, 0));
    QCOMPARE(c.gridBack, QColor(0xFF, 0xE0, 0xC0)); // default 12640511
    QCOMPARE(c.gridText, QColor(0, 0, 0));
    QCOMPARE(c.gridLine, QColor(255, 255, 255));

    // Reading the setting can also write it: a value of "2" counts as off and is replaced by "0"
    // in the table.
    Info::set(t.db(), 12, QStringLiteral("2"));
    QVERIFY(!InvoiceOpening::trackingSale(t.db()));
    QCOMPARE(Info::text(t.db(), 12), QString("0"));
    InvoiceOpening::setTrackingSale(t.db(), true);
    QVERIFY(InvoiceOpening::trackingSale(t.db()));
    // The two dates are neighbours and fix the limit exactly: the last day of 2020 is doubted, the
    // first of 2021 is accepted.
    QVERIFY(InvoiceOpening::clockLooksWrong(QDate(2020, 12, 31)));
    QVERIFY(!InvoiceOpening::clockLooksWrong(QDate(2021, 1, 1)));
}

void TstInvoiceLookup::windowLimitCountsOpenWindows()
{
    // The counter is shared by the whole process, so it is set to 0 before the test and again
    // after it. No window is really opened; opened() and closed() only keep the count.
    Settings::live().shared.invWinCount = 0;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(InvoiceWindows::canOpenAnother());
        InvoiceWindows::opened();
    }
    // Ten places are taken, so the eleventh is refused, and both texts report the full count.
    QVERIFY(!InvoiceWindows::canOpenAnother());
    QCOMPARE(InvoiceWindows::refusal(), QString("Sorry! You have 10 Customers open"));
    QCOMPARE(InvoiceWindows::legend(), QString("New Customer (10 of 10)"));
    // A closed window frees its place.
    InvoiceWindows::closed();
    QVERIFY(InvoiceWindows::canOpenAnother());
    QCOMPARE(InvoiceWindows::legend(), QString("New Customer (9 of 10)"));
    Settings::live().shared.invWinCount = 0;
}

void TstInvoiceLookup::orderListRefusesSecondAdd()
{
    TestDb t;
    ScriptedDialogs dialogs;
    QVERIFY(OrderListEntry::add(t.db(), "A1", "Soap Bar"));
    // The code is compared without regard to case, so "a1" is the item already listed. The refusal
    // shows a message, which the scripted dialogs catch.
    QVERIFY(!OrderListEntry::add(t.db(), "a1", "Soap Bar"));
    QCOMPARE(dialogs.last().text, QString("Item is already entered"));
    QCOMPARE(dialogs.last().title, QString("Entered"));
    const Rows r = t.db().rows("SELECT Itemcode, ItemName, Qty, Per FROM PerOrder");
    // The refused call left no second row. The first one went in with a quantity of 10 and a Per
    // of 0, neither of which the caller passed.
    QCOMPARE(r.size(), 1);
    QCOMPARE(r.first().value(2).toDouble(), 10.0);
    QCOMPARE(r.first().value(3).toDouble(), 0.0);
}

CNORDA_TEST_GUILESS_MAIN(TstInvoiceLookup)
#include "tst_invoicelookup.moc"
