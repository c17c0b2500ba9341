/*
 * Checks that changing an item's or a company's code carries along the rows that refer to it, and
 * that a refused or failed change leaves them as they were. Each test seeds a new database, calls
 * a check or a rename on ItemCodeChange, and then reads the tables directly. After a success it
 * looks for rows left on the old code, after a failure for rows that reached the new one. For
 * items, figuresOf() is taken before and after the rename, so that a table left behind shows up as
 * a changed number. The last test covers the stock counts panel.
 */
#include "ItemFixture.h"

#include "masterdata/ItemCodeChange.h"
#include "masterdata/StockCounts.h"
#include "core/Recompute.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// The item's figures a recount and the reports read: stock and bonus in hand,
// units sold, returned by customers and to the supplier, batches.
QString figuresOf(Database &db, const QString &code)
{
    // Without the recount, Stock and Bonus would be the numbers moved along with the row, and
    // would look right even if the sales and batches they are counted from had stayed on the old
    // code.
    Recompute::updItemStock(db, code);
    // A SUM over no rows is NULL, and joining NULL with || makes the whole text NULL, so each SUM
    // is wrapped in COALESCE. COUNT gives 0 by itself.
    return db.scalar(
                 "SELECT s.Stock || '/' || s.Bonus"
                 " || '/' || (SELECT COALESCE(SUM(Qty), 0) FROM Invoice WHERE Itemcode = s.Itemcode)"
                 " || '/' || (SELECT COALESCE(SUM(Qty), 0) FROM [Return] WHERE Itemcode = s.Itemcode)"
                 " || '/' || (SELECT COALESCE(SUM(Stock), 0) FROM StockReturn WHERE Itemcode = s.Itemcode)"
                 " || '/' || (SELECT COUNT(*) FROM Expiry WHERE Itemcode = s.Itemcode)"
                 " || '/' || (SELECT COUNT(*) FROM Batch WHERE Itemcode = s.Itemcode)"
                 " || '/' || (SELECT COUNT(*) FROM SaleTrack WHERE Itemcode = s.Itemcode)"
                 " FROM Stock s WHERE s.Itemcode = ?",
                 {code})
        .toString();
}

} // namespace

class TstItemCodeChange : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }

    void itemChecks_data();
    void itemChecks();
    void renameKeepsTheItemsFiguresTogether();
    void renameMovesWorkingRowsToo();
    void renameRefusedChangesNothing_data();
    void renameRefusedChangesNothing();
    void failedRenameChangesNothing();

    void companyChecks_data();
    void companyChecks();
    void companyRenameMovesEveryCompanyCode();
    void companyRenameRefusals_data();
    void companyRenameRefusals();

    void countsPanel();

private:
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstItemCodeChange::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    itemfixture::seed(db());
}

// The first column picks the check to run. The two are opposites: the previous code has to exist
// and yields the item's name, while the new one has to be free and then yields no name.
void TstItemCodeChange::itemChecks_data()
{
    QTest::addColumn<bool>("previous");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    // The blanks around A1 are ignored in the look-up.
    QTest::newRow("previous exists") << true << " A1 " << true << "Panadol Tab" << "" << "" << int(Dialogs::Icon::None);
    QTest::newRow("previous missing") << true << "Q1" << false << "" << "Item with code Q1 does not exist"
                                      << "Item Not Found" << int(Dialogs::Icon::Warning);
    QTest::newRow("new free") << false << "N7" << true << "" << "" << "" << int(Dialogs::Icon::None);
    // b1 clashes with the existing B1, so codes that differ just in case count as the same.
    QTest::newRow("new in use") << false << "b1" << false << ""
                                << "The Code is already in use for item with Name : Brufen 400" << "Item Code in Use"
                                << int(Dialogs::Icon::Critical);
}

void TstItemCodeChange::itemChecks()
{
    QFETCH(bool, previous);
    QFETCH(QString, code);
    QFETCH(bool, ok);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    ItemCodeChange change(db());
    const ItemCodeChange::Check c = previous ? change.checkPreviousItem(code) : change.checkNewItem(code);
    QCOMPARE(c.ok, ok);
    QCOMPARE(c.name, name);
    QCOMPARE(c.notice.text, text);
    QCOMPARE(c.notice.title, title);
    QCOMPARE(int(c.notice.icon), icon);
}

void TstItemCodeChange::renameKeepsTheItemsFiguresTogether()
{
    const QString before = figuresOf(db(), "A1");
    // In order: 11 in stock, 1 bonus, 3 sold, 1 returned by customers, 2 returned to the supplier,
    // 2 batches in Expiry, and one row each in Batch and SaleTrack. All are above zero, so a table
    // that was missed cannot pass unnoticed.
    QCOMPARE(before, QString("11.0/1.0/3.0/1.0/2.0/2/1/1"));
    QVERIFY(Recompute::updAllStock(db()));

    const ItemCodeChange::Check c = ItemCodeChange(db()).renameItem(" A1 ", "P100");
    QVERIFY(c.ok);
    QCOMPARE(c.notice.text, QString("Item code changed."));
    QCOMPARE(c.notice.title, QString("Code Change"));
    QCOMPARE(c.notice.icon, Dialogs::Icon::Information);

    // The recount under the new code gives the same stock, and sales,
    // returns, batches and the price history stay with the item.
    QVERIFY(Recompute::updAllStock(db()));
    // If Invoice had stayed on A1, for example, the third figure would be 0 instead of 3.
    QCOMPARE(figuresOf(db(), "P100"), before);
    // StCard has no figure of its own in figuresOf(), so leftovers are looked for table by table.
    // A table name cannot be bound as a parameter and is put into the statement in brackets.
    for (const char *table : {"Stock", "Invoice", "StCard", "Expiry", "StockReturn", "Batch", "Return", "SaleTrack"})
        QCOMPARE(db().scalar(QString("SELECT COUNT(*) FROM [%1] WHERE Itemcode = 'A1'").arg(table)).toInt(), 0);
    // Other items are untouched.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Expiry WHERE Itemcode = 'B1'").toInt(), 1);
}

// PerOrder keeps the code in Itemcode, LastInv and ChngStock in a column named Code. A rename that
// went by one column name would leave rows pointing to an item that is gone.
void TstItemCodeChange::renameMovesWorkingRowsToo()
{
    db().exec("INSERT INTO PerOrder (Itemcode, ItemName, Qty) VALUES ('A1', 'Panadol Tab', 10)");
    db().exec("INSERT INTO LastInv (SN, AccNo, Code, Name, Stock, CompN) VALUES (1, 5, 'A1', 'Panadol Tab', 2, '[ PC ]')");
    db().exec("INSERT INTO ChngStock (Code, Name, SN, Stock, Cmp, CompN) VALUES ('A1', 'Panadol Tab', 1, 3, 1, '[ PC ]')");
    QVERIFY(ItemCodeChange(db()).renameItem("A1", "P100").ok);
    QCOMPARE(db().scalar("SELECT Itemcode FROM PerOrder").toString(), QString("P100"));
    QCOMPARE(db().scalar("SELECT Code FROM LastInv").toString(), QString("P100"));
    QCOMPARE(db().scalar("SELECT Code FROM ChngStock").toString(), QString("P100"));
}

// The focus column says which box the user has to correct, and it is set even when there is no
// message.
void TstItemCodeChange::renameRefusedChangesNothing_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("focus");
    QTest::newRow("previous gone") << "Q1" << "N7" << "Item with code Q1 does not exist"
                                   << int(ItemCodeChange::Box::Previous);
    QTest::newRow("new taken") << "A1" << "B1" << "The Code is already in use for item with Name : Brufen 400"
                               << int(ItemCodeChange::Box::New);
    // Changing A1 to a1 is turned down because the look-up ignores case and finds the item itself,
    // hence its own name in the message.
    QTest::newRow("same code") << "A1" << "a1" << "The Code is already in use for item with Name : Panadol Tab"
                               << int(ItemCodeChange::Box::New);
    // A blank new code is refused without a text; the focus on the new box is the only hint.
    QTest::newRow("new blank") << "A1" << "  " << "" << int(ItemCodeChange::Box::New);
}

void TstItemCodeChange::renameRefusedChangesNothing()
{
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QString, text);
    QFETCH(int, focus);
    const ItemCodeChange::Check c = ItemCodeChange(db()).renameItem(previous, next);
    QVERIFY(!c.ok);
    QCOMPARE(c.notice.text, text);
    QCOMPARE(int(c.focus), focus);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Invoice WHERE Itemcode = 'A1'").toInt(), 1);
    // Looked up by name, because the code is the very thing that might have changed.
    QCOMPARE(db().scalar("SELECT Itemcode FROM Stock WHERE ItemName = 'Panadol Tab'").toString(), QString("A1"));
}

// The trigger fires when a row of Return is updated, so it depends on the seeded customer return
// for A1. The rename must run in one transaction for the tables it had already changed to go back.
void TstItemCodeChange::failedRenameChangesNothing()
{
    // A failure half-way leaves every table on the old code.
    db().exec("CREATE TRIGGER no_return BEFORE UPDATE ON [Return] BEGIN SELECT RAISE(ABORT, 'returns locked'); END");
    const ItemCodeChange::Check c = ItemCodeChange(db()).renameItem("A1", "P100");
    QVERIFY(!c.ok);
    QCOMPARE(c.notice.title, QString("Code Change"));
    QVERIFY(c.notice.text.startsWith("The item code could not be changed. Nothing was changed."));
    QVERIFY(c.notice.text.contains("returns locked"));
    // The tables are searched for the new code, since a partial rename would leave its traces
    // there; the last check makes sure that the item itself was not lost.
    for (const char *table : {"Stock", "Invoice", "StCard", "Expiry", "StockReturn"})
        QCOMPARE(db().scalar(QString("SELECT COUNT(*) FROM [%1] WHERE Itemcode = 'P100'").arg(table)).toInt(), 0);
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Itemcode = 'A1'").toInt(), 1);
}

// Company codes are numbers, but the box delivers text. A code that is no number, such as x, is
// reported in the same way as a number nobody uses.
void TstItemCodeChange::companyChecks_data()
{
    QTest::addColumn<bool>("previous");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("previous exists") << true << " 2 " << true << "Beta Labs" << "" << "";
    QTest::newRow("previous missing") << true << "8" << false << "" << "Company with code 8 does not exist"
                                      << "Comapny Not Found";
    QTest::newRow("previous not a number") << true << "x" << false << "" << "Company with code x does not exist"
                                           << "Comapny Not Found";
    QTest::newRow("new free") << false << "8" << true << "" << "" << "";
    QTest::newRow("new in use") << false << "3" << false << ""
                                << "The Code is already in use for company with Name : Gamma Empty"
                                << "Company Code in Use";
}

void TstItemCodeChange::companyChecks()
{
    QFETCH(bool, previous);
    QFETCH(QString, code);
    QFETCH(bool, ok);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ItemCodeChange change(db());
    const ItemCodeChange::Check c = previous ? change.checkPreviousCompany(code) : change.checkNewCompany(code);
    QCOMPARE(c.ok, ok);
    QCOMPARE(c.name, name);
    QCOMPARE(c.notice.text, text);
    QCOMPARE(c.notice.title, title);
    // The question is a static text that does not depend on the codes, so it reads the same for
    // each row.
    QCOMPARE(ItemCodeChange::companyQuestion(),
             QString("Stock related to this company will be associated to the new code automatically. "
                     "Do you want to continue?"));
}

// A company rename takes a new name along with the new code, so the Company row changes in both
// columns.
void TstItemCodeChange::companyRenameMovesEveryCompanyCode()
{
    const ItemCodeChange::Check c = ItemCodeChange(db()).renameCompany("1", "41", "Alpha Pharma Ltd");
    QVERIFY(c.ok);
    QVERIFY(c.notice.isEmpty()); // no message on success
    // Company 41 stands in place of 1 and there are still four rows, so the old entry was moved
    // and not copied.
    QCOMPARE(db().rows("SELECT Sno, Name FROM Company ORDER BY Sno"),
             Rows({{0, "General"}, {2, "Beta Labs"}, {3, "Gamma Empty"}, {41, "Alpha Pharma Ltd"}}));
    for (const char *table : {"Stock", "StCard", "Invoice", "StockReturn"}) {
        QCOMPARE(db().scalar(QString("SELECT COUNT(*) FROM [%1] WHERE Cmp = 1").arg(table)).toInt(), 0);
        // The count under the old code would also be 0 if the rows had been deleted. This makes
        // sure they arrived under 41.
        QVERIFY(db().scalar(QString("SELECT COUNT(*) FROM [%1] WHERE Cmp = 41").arg(table)).toInt() > 0);
    }
    // The one item of Beta Labs must not be drawn along.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Cmp = 2").toInt(), 1);
}

void TstItemCodeChange::companyRenameRefusals_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("focus");
    QTest::newRow("previous gone") << "8" << "9" << "Company with code : 8 does not exist" << "Company not found"
                                   << int(ItemCodeChange::Box::Previous);
    QTest::newRow("new exists") << "1" << "2" << "Company with code : 2 already exist. Can not change"
                                << "Company code exist" << int(ItemCodeChange::Box::New);
    QTest::newRow("new blank") << "1" << "" << "" << "" << int(ItemCodeChange::Box::New);
}

// renameCompany() makes its own checks and does not depend on the caller having run
// checkPreviousCompany() or checkNewCompany() first. Its messages are worded differently from
// theirs, so the two sets have to be kept apart.
void TstItemCodeChange::companyRenameRefusals()
{
    QFETCH(QString, previous);
    QFETCH(QString, next);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, focus);
    const ItemCodeChange::Check c = ItemCodeChange(db()).renameCompany(previous, next, "New Name");
    QVERIFY(!c.ok);
    QCOMPARE(c.notice.text, text);
    QCOMPARE(c.notice.title, title);
    QCOMPARE(int(c.focus), focus);
    QCOMPARE(db().rows("SELECT Sno, Name FROM Company ORDER BY Sno"),
             Rows({{0, "General"}, {1, "Alpha Pharma"}, {2, "Beta Labs"}, {3, "Gamma Empty"}}));
    // Alpha Pharma owns two seeded items, and both must still carry its code.
    QCOMPARE(db().scalar("SELECT COUNT(*) FROM Stock WHERE Cmp = 1").toInt(), 2);
}

void TstItemCodeChange::countsPanel()
{
    // A new file holds the counter-sale accounts 1-3, company 0 and supplier 0.
    db().exec("INSERT INTO Customer (AccNo, Name) VALUES (5, 'Shop')");
    // Customers 1 to 3 and the new Shop make 4, and companies 0 to 3 make 4. The padding before
    // each colon is part of the expected text.
    QCOMPARE(StockCounts::read(db()).lines(),
             QStringList({"Total Stock Items :   4", "Total Customers  :   4", "Total Companies :   4",
                          "Total Parties         :   2", "Sale Tax Items     :   2"}));
    // The grid adds up to 3 items while the panel above counts 4, so the two totals need not
    // agree. Gamma Empty has no items and gets no row.
    const Routines::Grid g = StockCounts::companyItems(db());
    QCOMPARE(g.headers, QStringList({"S.NO", "Cmp", "Company", "Items"}));
    // Companies with items only, grouped by name.
    QCOMPARE(g.rows, QList<QVariantList>({{1, 1, "Alpha Pharma", 2}, {2, 2, "Beta Labs", 1}}));
}

// These tests touch no widget, so the main without a GUI is enough and they can run without a
// display.
CNORDA_TEST_GUILESS_MAIN(TstItemCodeChange)
#include "tst_itemcodechange.moc"
