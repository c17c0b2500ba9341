// The query plan of every statement each key of the invoice screen runs,
// from F12 to the receipt: each reads through its index, none walks a whole
// table, and the statements that carry a key's weight use the index meant
// for them. Checked without statistics (the planner then takes every table
// for a large one) and with the statistics of a five-year file (200,000
// invoices, 1,000,000 lines), under which it weighs the indexes as it will
// at the shop.

#include "InvoiceFixture.h"

#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "core/Settings.h"
#include "invoice/CustomerLookup.h"
#include "invoice/InvoiceAutosave.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceOpening.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/ItemLookup.h"
#include "invoice/LineEntry.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The statistics of the five-year file of the benchmarks (tables the keys
// read), with the batches, last prices, cash book and autosave rows of a
// shop of that size.
const char *const kFiveYearStats[][3] = {
    {"AccDet", "ix_AccDet_Entry", "103784 1"},
    {"AccDet", "ix_AccDet_Invno", "103784 1"},
    {"AccDet", "ix_AccDet_Statement", "103784 52 1 1 1 1 1 1 1"},
    {"AccDet", "ix_AccDet_Walk", "103784 52 1 1 1 1"},
    {"AccDet", "ux_AccDet_AccNo_NBR", "103784 52 1"},
    {"CashinHand", "ux_CashinHand_SNO", "40000 1"},
    {"CashinHand", "ix_CashinHand_Source", "40000 10000 2"},
    {"Company", "ux_Company_Sno", "50 1"},
    {"Customer", "ix_Customer_Name", "2003 1"},
    {"Customer", "ix_Customer_Terr", "2003 67"},
    {"Customer", "ux_Customer_AccNo", "2003 1"},
    {"Expiry", "ix_Expiry_Item", "30000 3 1"},
    {"InvPar", "ix_InvPar_AccNo", "200000 100"},
    {"InvPar", "ix_InvPar_Dat", "200000 110"},
    {"InvPar", "ix_InvPar_srl", "200000 110"},
    {"InvPar", "ux_InvPar_InvNo", "200000 1"},
    {"Invoice", "ix_Invoice_InvNo", "1000000 5 1"},
    {"Invoice", "ix_Invoice_NetStock", "1000000 100 1 1 1 1 1"},
    {"LastInv", "ix_LastInv_CompN", "60 20 1"},
    {"SaleTrack", "ix_SaleTrack", "150000 75 1"},
    {"StCard", "ix_StCard_CRD", "200000 10 1"},
    {"StCard", "ix_StCard_NetStock", "200000 20 20 20"},
    {"Stock", "ix_Stock_Cmp", "10000 200"},
    {"Stock", "ix_Stock_ItemName", "10000 1"},
    {"Stock", "ux_Stock_Itemcode", "10000 1"},
    {"StockReturn", "ix_StockReturn_NetStock", "20000 20 20 20"},
};

// The planner's statistics: none at all (it then takes every table for a
// large one), or those of the five-year file.
void useStatistics(const Database &db, bool fiveYears)
{
    // ANALYZE is run for its side effect of creating sqlite_stat1, which the DELETE and the
    // INSERTs below need. What it counted in the tiny test shop is thrown away at once, or the
    // planner would see tables of two or three rows.
    db.exec("ANALYZE");
    db.exec("DELETE FROM sqlite_stat1");
    if (fiveYears) {
        // In a stat text the first number is the rows of the index, and each further one the
        // average rows that share the same leading columns. "1000000 5 1" on ix_Invoice_InvNo says
        // a million lines, five to an invoice number, and one once the second column is known too.
        for (const auto &s : kFiveYearStats)
            db.exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)", {s[0], s[1], s[2]});
    }
    // The planner reads the statistics again.
    db.exec("ANALYZE sqlite_schema");
}

// A small shop: three customers, three items of two companies, batches of
// one, a last price, two saved invoices with their ledger rows.
struct Shop
{
    TestDb t;
    InvoiceModel model;
    // Members are built in the order they are declared, so the database and the model must stay
    // above the save logic that is handed both.
    InvoiceSaveLogic save{t.db(), model};
    Shop()
    {
        const Database &db = t.db();
        // The rows go in and are recomputed inside one transaction, which is committed before the
        // save logic starts its first invoice.
        WriteTransaction tx(db);
        addCustomer(db, 101, "Ahmad Traders", 0);
        addCustomer(db, 102, "Ahmad Stores", 0);
        addCustomer(db, 103, "Bashir Sons", 0);
        db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Pharma')");
        addItem(db, {"A1", "Soap Bar", 0, 25, 30, 25.5, 20, 1.2, 100, 0, true, ""});
        addItem(db, {"B2", "Cheap Pen", 1, 5, 6, 5, 1, 0, 100, 0, false, ""});
        addItem(db, {"B3", "Blue Pen", 1, 5, 6, 5.5, 1, 0, 100, 0, false, ""});
        // The two batches hold 40 and 60 units, together the 100 units of stock that B2 is entered
        // with.
        addBatch(db, "B2", "K1", 1, 40, 5);
        addBatch(db, "B2", "K2", 2, 60, 5.2);
        // Customer 101 gets a last price for B2, so a lookup with tracking on finds a row in
        // SaleTrack for exactly the pair the keys below ask for.
        addTrack(db, 101, "B2", 5.1, 2, QDate(2024, 3, 1));
        for (qint64 inv : {1, 2}) {
            addSoldInvoice(db, inv, 101, QDate(2024, 3, 4), "B2", 2, 10);
            db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                    "VALUES (?, 101, '2024-03-04', ?, 'Invoice', 10, 0, 10, 0, 1, ?)",
                    {inv, inv, inv});
        }
        // The rows above were inserted directly, the ledger rows with a balance of 0, so stock and
        // balances are worked out here before a key relies on them.
        Recompute::updAllStock(db);
        Recompute::recalcCustBal(db, 101);
        tx.commit();
        save.clear();
        save.startNew();
        // Set after clear() and startNew() have run on the model. It is the customer with the two
        // invoices, the ledger rows and the last price.
        model.accNo = 101;
    }
    // Types one line of two units and commits it to the model. The item's code doubles as its
    // name, and a batch is filled in only for the layout that has one; K1 exists for B2 alone.
    void commit(const Database &db, const QString &code, const LineEntry::Context &ctx)
    {
        TypedRow row;
        row.code = code;
        row.name = code;
        row.price = "30";
        row.qty = "2";
        row.bonus = "0";
        row.stax = "0";
        row.disc = "0";
        if (ctx.options.purchaseLayout == Options::PurchaseLayout::BatchExpiry)
            row.batch = "K1";
        // A failed QVERIFY returns from this helper only, and runKey() would carry on. The test
        // function therefore asks currentTestFailed() once the key is done.
        QVERIFY(LineEntry::commit(db, model, row, 1, ctx).outcome.accepted);
    }
};

// Starts from the live options, which init() has already pinned, and varies only what the keys
// differ in: with or without batches. The date comes from the fixed clock, so a line is judged
// against the same day on every run.
LineEntry::Context context(bool batches)
{
    LineEntry::Context ctx;
    ctx.options = Settings::live().options;
    ctx.options.allowNegativeStock = true;
    ctx.options.purchaseLayout = batches ? Options::PurchaseLayout::BatchExpiry : Options::PurchaseLayout::Detailed;
    ctx.today = Clock::today();
    return ctx;
}

// Customer 101 with tracking on is the pair Shop stored a last price for, so fill() has a
// SaleTrack row to read for B2.
ItemLookup::FillTerms terms(ItemLookup::Source source, bool batches)
{
    ItemLookup::FillTerms t;
    t.customer = 101;
    t.tracking = true;
    t.batchExpiry = batches;
    t.source = source;
    return t;
}

// Runs what one key does on the logic classes.
void runKey(const QString &key, Shop &s, const ScriptedDialogs &dialogs)
{
    // The checks in the branches make sure the key really found its rows, since a lookup that
    // stops early would leave statements out of the trace. The key names must match those of the
    // data function; an unknown one ends in QFAIL.
    const Database &db = s.t.db();
    if (key == "new invoice") {
        // Shop's constructor has already done both calls, but before the trace began. They are
        // repeated so that their statements are seen.
        s.save.clear();
        s.save.startNew();
    } else if (key == "customer by number") {
        QCOMPARE(CustomerLookup::find(db, "103").size(), 1);
    } else if (key == "customer by name") {
        // "Ahm" begins two of the three names, so the search is ambiguous. The key then goes on as
        // the user would, through the pick list to one chosen account.
        QCOMPARE(CustomerLookup::find(db, "Ahm").size(), 2);
        QCOMPARE(CustomerLookup::pickList(db, "Ahm").rows.size(), 2);
        // The expected statement text names account 102 literally, so this argument and that text
        // must change together.
        QVERIFY(CustomerLookup::byAccNo(db, 102));
    } else if (key == "item by code" || key == "item by code in batches") {
        // Both keys share the branch; the end of the key's name decides whether the batch reads
        // are added.
        const bool batches = key.endsWith("batches");
        const QList<ItemFacts> items = ItemLookup::find(db, "B2");
        QCOMPARE(items.size(), 1);
        ItemLookup::FillTerms t = terms(ItemLookup::Source::Code, batches);
        ItemLookup::fill(db, items.first(), t);
        // The batch's own price when the last price is not used.
        t.tracking = false;
        ItemLookup::fill(db, items.first(), t);
        // The label itself is of no interest here. The call is made for the statement it runs.
        ItemLookup::trackLabel(db, 101, "B2", ItemLookup::TrackStyle::RowInfo);
        if (batches)
            ItemLookup::batchBar(ItemLookup::batchesWithStock(db, "B2"));
    } else if (key == "item by name") {
        QCOMPARE(ItemLookup::find(db, "Bl").size(), 1);
        QCOMPARE(ItemLookup::find(db, "Ch").size(), 1);
        // "B" starts the codes B2 and B3 but only one name, Blue Pen. One row therefore shows that
        // the list goes by name.
        QCOMPARE(ItemLookup::pickList(db, "B").rows.size(), 1);
        // Choosing from the list recounts the item's stock, reads the item by its exact code and
        // then fills the row, in that order, so the facts passed to fill() are read after the
        // recount.
        Recompute::updItemStock(db, "B3");
        const QList<ItemFacts> items = ItemLookup::byCode(db, "B3");
        QCOMPARE(items.size(), 1);
        ItemLookup::fill(db, items.first(), terms(ItemLookup::Source::PickGrid, false));
    } else if (key == "line commit" || key == "line commit in batches") {
        const LineEntry::Context ctx = context(key.endsWith("batches"));
        // This row serves only the quantity and bonus steps. The commit further down builds its
        // own row with the same code and quantity.
        TypedRow row;
        row.code = "B2";
        row.qty = "2";
        row.batch = ctx.options.purchaseLayout == Options::PurchaseLayout::BatchExpiry ? "K1" : "";
        LineEntry::quantityEnter(db, row, ctx);
        LineEntry::bonusEnter(db, row, ctx);
        s.commit(db, "B2", ctx);
    } else if (key == "quantity change") {
        const LineEntry::Context ctx = context(false);
        // A quantity can change only on a line that exists, so one is committed first; index 0 is
        // that line, going from 2 units to 3.
        s.commit(db, "B2", ctx);
        QVERIFY(LineEntry::changeQuantity(db, s.model, 0, 3, ctx));
    } else if (key == "save" || key == "receipt") {
        const LineEntry::Context ctx = context(false);
        // Two items of different companies, so the statements that take a list of codes get more
        // than one.
        s.commit(db, "B2", ctx);
        s.commit(db, "A1", ctx);
        HeaderFacts h;
        h.accNo = "101";
        h.name = "Ahmad Traders";
        h.salesman = "0      None";
        // The window wrote the workstation's autosave rows last: its save
        // deletes them.
        InvoiceAutosave::setOwner(s.model.autosaveKey());
        QVERIFY2(s.save.save(h).done, qPrintable(dialogs.last().text));
        // The receipt needs a saved invoice, so its trace holds the save's statements as well. The
        // expected list names only those that matter for posting the money.
        if (key == "receipt")
            QVERIFY(s.save.postReceived("15").done);
    } else if (key == "balance walk") {
        // The row with NBR 1 is the earlier of the account's two, so changing it puts the running
        // balance of both out of date and the walk has to start from the beginning.
        db.exec("UPDATE AccDet SET Debit = 3 WHERE AccNo = 101 AND NBR = 1");
        Recompute::recalcCustBal(db, 101);
    } else {
        QFAIL(qPrintable("no such key " + key));
    }
}

// These statements read no table through an index, so there is no plan to judge.
bool isTransactionControl(const QString &sql)
{
    // The pattern is tied to the start of the text. A CASE ... END inside an ordinary statement
    // therefore does not exempt that statement from the check.
    static const QRegularExpression control(
        QStringLiteral("^\\s*(BEGIN|COMMIT|END|ROLLBACK|SAVEPOINT|RELEASE|PRAGMA)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return control.match(sql).hasMatch();
}

// EXPLAIN QUERY PLAN prepares a statement without running it, so the key's INSERTs and DELETEs are
// not done a second time. Column 3 of its result is the readable text of each step.
QStringList planOf(const Database &db, const QString &sql)
{
    QStringList lines;
    for (const Row &r : db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + sql))
        lines << r.value(3).toString();
    return lines;
}

// A plan line that walks a whole table (or a whole index of one). What the
// statements build for themselves (subqueries, the list of item codes, a
// constant row) is theirs to walk.
bool walksATable(const QString &line)
{
    // "SCAN 20 CONSTANT ROWS": the rows of a VALUES list, no table.
    static const QRegularExpression scan(QStringLiteral("^SCAN (?:\\d+ )?(\\S+)"));
    // "SCAN InvPar" gives InvPar, and "SCAN i USING COVERING INDEX ..." gives i, which still
    // counts as a walk. A line that begins with SEARCH does not match at all.
    const auto m = scan.match(line);
    if (!m.hasMatch())
        return false;
    const QString what = m.captured(1);
    // A plan names a source by its alias where the statement gives one, so these exemptions
    // compare the name as the statement writes it, not the table behind it.
    return !(what.startsWith("(subquery") || what == "json_each" || what == "CONSTANT" || what == "w");
}

} // namespace

// One data-driven test: every row builds its own shop, runs one key under one set of statistics
// and judges the statements traced. init() and cleanup() run around each row, because options and
// clock are shared by the whole process.
class TstInvoiceKeyPlans : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyStatementOnItsIndex_data();
    void everyStatementOnItsIndex();

private:
    Options m_options;
};

// The options are copied before the reference is taken, since every change through it goes
// straight to the live settings. Pinning them keeps the statements of a key from depending on
// whatever settings were loaded.
void TstInvoiceKeyPlans::init()
{
    m_options = Settings::live().options;
    Options &o = Settings::live().options;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    o.advTaxOn = false;
    o.allowNegativeStock = true;
    o.allowBonus = true;
    // The day after Shop's two invoices, so a new invoice is dated later than the ledger rows
    // already there.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

// Qt Test calls this after a failed row too, so the pinned options and the fixed clock do not
// reach the next one.
void TstInvoiceKeyPlans::cleanup()
{
    Settings::live().options = m_options;
    Clock::reset();
}

void TstInvoiceKeyPlans::everyStatementOnItsIndex_data()
{
    // For each key: the statements that carry its weight (a part of their
    // text) and the index each must be read through (a part of its plan).
    QTest::addColumn<QString>("key");
    // The list is flat and read in pairs: a part of a statement, then a part of its plan. A
    // statement that needs two indexes is listed twice, and an empty plan part asks only that the
    // statement ran.
    QTest::addColumn<QStringList>("expected");
    // The parentheses in a plan show which columns narrow the search. A part left open, as in
    // "(Itemcode=?", lets further columns follow, and one without an index name, as in
    // "(AccNo=?)", accepts any index that narrows by that column.
    const QList<QPair<QString, QStringList>> keys = {
        {"new invoice",
         {"NOT EXISTS (SELECT 1 FROM AccDet a", "SEARCH p USING INDEX ux_InvPar_InvNo (InvNo>?)",
          "NOT EXISTS (SELECT 1 FROM AccDet a", "SEARCH a USING COVERING INDEX ix_AccDet_Invno (Invno=?)",
          "NOT EXISTS (SELECT 1 FROM AccDet a", "SEARCH i USING COVERING INDEX ix_Invoice_InvNo (InvNo=?)",
          "SELECT MAX(InvNo) FROM InvPar", "USING COVERING INDEX ux_InvPar_InvNo",
          "COALESCE(BALANCE, 0) <> 0", "USING INDEX ux_Customer_AccNo (AccNo>? AND AccNo<?)"}},
        {"customer by number",
         {"FROM Customer WHERE Name LIKE", "MULTI-INDEX OR",
          "FROM Customer WHERE Name LIKE", "USING INDEX ix_Customer_Name (Name>? AND Name<?)",
          "FROM Customer WHERE Name LIKE", "USING INDEX ux_Customer_AccNo (AccNo=?)"}},
        {"customer by name",
         {"AS Balance FROM Customer", "USING INDEX ix_Customer_Name (Name>? AND Name<?)",
          "FROM Customer WHERE AccNo = 102", "USING INDEX ux_Customer_AccNo (AccNo=?)"}},
        {"item by code",
         {"JOIN QNetStock q", "USING INDEX ux_Stock_Itemcode (Itemcode=?)",
          "JOIN QNetStock q", "USING COVERING INDEX ix_Invoice_NetStock (Itemcode=?",
          "FROM Stock WHERE ItemName LIKE", "USING INDEX ix_Stock_ItemName (ItemName>? AND ItemName<?)",
          "FROM Stock WHERE ItemName LIKE", "USING INDEX ux_Stock_Itemcode (Itemcode=?)",
          "FROM SaleTrack WHERE Accno", "USING INDEX ix_SaleTrack (Accno=? AND Itemcode=?)"}},
        {"item by code in batches",
         {"FROM Expiry WHERE Itemcode", "USING INDEX ix_Expiry_Item (Itemcode=? AND Batch=?)",
          "Qty > 0", "USING INDEX ix_Expiry_Item (Itemcode=?)"}},
        {"item by name",
         {"c.Name AS Company", "USING INDEX ix_Stock_ItemName (ItemName>? AND ItemName<?)",
          "c.Name AS Company", "USING INDEX ux_Company_Sno (Sno=?)"}},
        {"line commit",
         {"SELECT Advt FROM Stock", "USING INDEX ux_Stock_Itemcode (Itemcode=?)"}},
        {"line commit in batches",
         {"SELECT Qty FROM Expiry", "USING INDEX ix_Expiry_Item (Itemcode=? AND Batch=?)",
          "SELECT Exp_Date FROM Expiry", "USING INDEX ix_Expiry_Item (Itemcode=? AND Batch=?)"}},
        {"quantity change",
         {"FROM Stock WHERE Itemcode", "USING INDEX ux_Stock_Itemcode (Itemcode=?)"}},
        {"save",
         {"INSERT INTO InvPar", "",
          "Perpr, Cmp FROM Stock WHERE Itemcode IN", "USING INDEX ux_Stock_Itemcode (Itemcode=?)",
          "UPDATE Stock SET Track = 1 WHERE Itemcode IN", "USING INDEX ux_Stock_Itemcode (Itemcode=?)",
          "FROM SaleTrack WHERE Accno", "ix_SaleTrack (Accno=? AND Itemcode=?)",
          "SELECT rowid FROM AccDet WHERE Invno", "USING COVERING INDEX ix_AccDet_Invno (Invno=?)",
          "SELECT MAX([NBR]) FROM [AccDet]", "(AccNo=?)",
          "SELECT MAX([Entry]) FROM [AccDet]", "USING COVERING INDEX ix_AccDet_Entry",
          "DELETE FROM AccDet WHERE AccNo BETWEEN 1 AND 3", "ux_AccDet_AccNo_NBR (AccNo>? AND AccNo<?)",
          "DELETE FROM LastInv", "USING INDEX ix_LastInv_CompN (CompN=?)",
          "UPDATE AccDet SET Bal", "USING COVERING INDEX ix_AccDet_Walk (AccNo=? AND NBR>?)",
          "SELECT 1 FROM AccDet WHERE Invno >", "USING INDEX ix_AccDet_Invno (Invno>?)",
          "UPDATE AccDet SET InvBal = 0", "(AccNo=? AND NBR>?)",
          "UPDATE Stock SET (Stock, Bonus)", "USING INDEX ux_Stock_Itemcode (Itemcode=?)",
          "UPDATE Stock SET (Stock, Bonus)", "USING COVERING INDEX ix_Invoice_NetStock (Itemcode=?",
          "WHERE p.Dat >=", "USING INDEX ix_InvPar_Dat (Dat>? AND Dat<?)",
          "WHERE p.Dat >=", "USING INDEX ix_Invoice_InvNo (InvNo=?)"}},
        {"receipt",
         {"UPDATE InvPar SET Rec", "USING INDEX ux_InvPar_InvNo (InvNo=?)",
          "SELECT rowid FROM AccDet WHERE Invno", "USING COVERING INDEX ix_AccDet_Invno (Invno=?)",
          "UPDATE AccDet SET InvBal", "(AccNo=?)"}},
        {"balance walk",
         {"UPDATE AccDet SET Bal", "USING COVERING INDEX ix_AccDet_Walk (AccNo=?)",
          "SELECT SUM(Debit) FROM AccDet", "USING COVERING INDEX ix_AccDet_Walk (AccNo=?)",
          "ORDER BY NBR DESC", "USING INDEX ux_AccDet_AccNo_NBR (AccNo=?)"}},
    };
    // Each key makes two rows with the same expectations. The test tells them apart by the end of
    // the row's name, so the words "five years" must stay last.
    for (const auto &[key, expected] : keys) {
        QTest::newRow(qPrintable(key + ", no statistics")) << key << expected;
        QTest::newRow(qPrintable(key + ", five years")) << key << expected;
    }
}

void TstInvoiceKeyPlans::everyStatementOnItsIndex()
{
    QFETCH(QString, key);
    QFETCH(QStringList, expected);
    // Declared before the shop, so that it is in place while Shop's constructor and the key run.
    ScriptedDialogs dialogs;
    Shop s;
    const Database &db = s.t.db();
    // Set once the shop is filled and before the trace starts, so that neither the filling nor the
    // statistics' own statements are among those judged.
    useStatistics(db, QString(QTest::currentDataTag()).endsWith("five years"));

    QList<StatementTrace::Seen> ran;
    {
        // The block ends the trace before the plans are asked for; otherwise the EXPLAIN
        // statements would be recorded as well. The list is copied out because the trace is gone
        // after the brace.
        StatementTrace trace(db);
        runKey(key, s, dialogs);
        ran = trace.seen();
    }
    if (QTest::currentTestFailed())
        return;

    QStringList walking;
    QList<QPair<QString, QStringList>> plans;
    for (const StatementTrace::Seen &st : std::as_const(ran)) {
        if (isTransactionControl(st.sql))
            continue;
        const QStringList plan = planOf(db, st.sql);
        plans.append({st.sql, plan});
        for (const QString &line : plan) {
            // Walks are collected rather than failed one by one, so a single run reports each of
            // them with the statement it came from.
            if (walksATable(line))
                walking << line + QStringLiteral("  <-  ") + st.sql;
        }
    }
    QVERIFY2(walking.isEmpty(), qPrintable(walking.join(QLatin1Char('\n'))));

    // Steps through the pairs; the bound i + 1 keeps a list of odd length from being read past its
    // end.
    for (int i = 0; i + 1 < expected.size(); i += 2) {
        const QString &statement = expected.at(i);
        const QString &index = expected.at(i + 1);
        // The two flags keep two failures apart: the statement never ran, perhaps because its text
        // changed, or it ran without the expected index.
        bool seen = false, onIndex = false;
        QStringList shown;
        for (const auto &[sql, plan] : std::as_const(plans)) {
            if (!sql.contains(statement))
                continue;
            seen = true;
            shown << sql + QStringLiteral("\n    ") + plan.join(QStringLiteral("\n    "));
            // The plan's lines are joined, so the wanted part may stand in any step. When several
            // statements contain the text, one on the index is enough.
            if (index.isEmpty() || plan.join(QLatin1Char('\n')).contains(index))
                onIndex = true;
        }
        QVERIFY2(seen, qPrintable("the key ran no statement with \"" + statement + "\""));
        QVERIFY2(onIndex, qPrintable("not on " + index + ":\n" + shown.join(QLatin1Char('\n'))));
    }
}

CNORDA_TEST_MAIN(TstInvoiceKeyPlans)
#include "tst_invoicekeyplans.moc"
