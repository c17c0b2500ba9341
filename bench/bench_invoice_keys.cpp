// Times every key of the invoice screen that reaches the database, on the
// database of bench_recompute (five years of a wholesale counter):
//
//   bench_invoice_keys [--scale F] [--runs N] [--cache FILE] [--fresh] [--no-screen]
//                      [--slow MS] [--statements]
//
// A counter clerk types an invoice without looking at the screen, so every
// key must answer before the next one comes. Each figure is the median of
// --runs runs (31 unless given) and is printed beside its target:
//
//   new_invoice             F12: the whole clearing with the check for
//                           missing ledger rows (after a save, as at the
//                           counter)
//   customer_lookup_code    Enter on an account number
//   customer_lookup_prefix  Enter on a three-letter name prefix that matches
//                           about 40 customers (the pick grid's rows) and
//                           Enter on the pick grid
//   item_lookup_code        Enter on an item code, with the item's recount
//   item_lookup_prefix      Enter on a three-letter name prefix (about 40
//                           items) and Enter on the pick grid, with the
//                           picked item's recount
//   line_commit             Enter in the discount box
//   quantity_change         Enter in the "Quantity Changes" frame
//   save_20_lines           F5 on 20 lines of an account customer: stock
//                           recount, ledger row and balance
//   receipt_post            Enter in the received box
//   customer_balance_walk_5000
//                           the running-balance walk of a 5,000-row ledger
//                           whose first row changed
//
// The logic classes are timed without widgets; each key whose screen adds
// work of its own (panels, grids, other reads) is timed a second time
// through an invoice window on the offscreen platform, from the key press
// until the window has painted (the figure named *_screen).
//
// The generated database is kept in a cache file (by default beside this
// program, bench-data/invoice-keys-<scale>.db) and copied for each run, so
// only the first run generates it; --fresh generates it again (after a
// change to the generator). The copy is opened as the program opens a file
// at start (upgrade and repairs, stock recount).
//
// The writing keys end with the disk syncs of their commit, which the
// machine's disk decides (and other programs writing at the same time);
// their figures are printed a second time with the syncs off, and the
// machine's load average is printed first.

#include "BenchData.h"

#include "core/DataFile.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "invoice/CustomerLookup.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoicePickGrid.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/InvoiceTotals.h"
#include "invoice/ItemLookup.h"
#include "invoice/LineEntry.h"
#include "invoice/QuantityChangeFrame.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

// --- the data -------------------------------------------------------------------

// Names as a shop has them: the generator's "Customer 17" and "Item 17"
// would all share one prefix. Customers get 50 prefixes of three letters
// (about 40 customers each at scale 1), items 250 (about 40 items each).
QByteArray syllable(int i)
{
    static const char cons[] = "BCDFGHJKLMNPRSTVWZ";
    static const char vowels[] = "aeiou";
    QByteArray s;
    s += cons[i % 18];
    s += vowels[(i / 18) % 5];
    s += char(QChar::toLower(uint(cons[(i / 90 + 7 * (i % 5)) % 18])));
    return s;
}

constexpr int kCustomerPrefixes = 50;
constexpr int kItemPrefixes = 250;

void nameLikeAShop(Database &db)
{
    WriteTransaction tx(db);
    // The items' companies (the item pick grid lists only items whose
    // company exists).
    for (int cmp = 1; cmp < 50; ++cmp)
        db.exec(QStringLiteral("INSERT INTO Company (Sno, Name) VALUES (?, ?)"),
                {cmp, QStringLiteral("Company %1").arg(cmp)});
    for (const Row &r : db.rows(QStringLiteral("SELECT AccNo FROM Customer WHERE AccNo > 3"))) {
        const qint64 acc = r.at(0).toLongLong();
        const int k = int(acc - 4);
        db.exec(QStringLiteral("UPDATE Customer SET Name = ?, Address = 'Main Road', City = 'Town', "
                               "PhNo = '03001234567' WHERE AccNo = ?"),
                {QString::fromLatin1(syllable(k % kCustomerPrefixes) + "ra Traders " + QByteArray::number(acc)), acc});
    }
    int n = 0;
    for (const Row &r : db.rows(QStringLiteral("SELECT Itemcode FROM Stock ORDER BY Itemcode"))) {
        db.exec(QStringLiteral("UPDATE Stock SET ItemName = ?, Retail = STP * 1.1, Stax = 0 WHERE Itemcode = ?"),
                {QString::fromLatin1(syllable(n % kItemPrefixes) + "ex Tablet " + QByteArray::number(n)), r.at(0)});
        ++n;
    }
    tx.commit();
    db.exec(QStringLiteral("ANALYZE"));
}

QString cacheFile(double scale, const QString &given)
{
    if (!given.isEmpty())
        return given;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/invoice-keys-")
         + QString::number(scale) + QStringLiteral(".db");
}


// --- timing -------------------------------------------------------------------------


// A key comes a moment after the one before it, however fast the clerk: a
// write right after another one would otherwise leave the file free for
// the other workstations first (see Database), which no typing sees.
void typingGap()
{
    QThread::msleep(12);
}

void report(const char *name, Samples &s, double target)
{
    const double m = s.median();
    std::printf("%s: %.2f ms (target < %.0f ms, %s)\n", name, m, target, m < target ? "met" : "MISSED");
    std::fflush(stdout);
}

// The clerk answers Yes: sell beyond the stock, save the list. Every
// dialog is recorded, none is shown.
class YesDialogs : public ScriptedDialogs
{
public:
    bool question(const QString &text, const QString &title, bool defaultYes) override
    {
        ScriptedDialogs::question(text, title, defaultYes);
        return true;
    }
};

// One invoice window without its widgets.
struct Window
{
    InvoiceModel model;
    InvoiceSaveLogic save;
    explicit Window(const Database &db) : save(db, model) {}
};

// A typed line for the code.
TypedRow typed(const ItemFacts &item, const QString &qty)
{
    TypedRow r;
    r.code = item.code;
    r.name = item.name;
    r.price = Numbers::fmt2(item.stp);
    r.qty = qty;
    r.bonus = QStringLiteral("0");
    r.stax = QStringLiteral("0.00");
    r.disc = QStringLiteral("2");
    return r;
}

QString itemCode(int n) { return QString::fromLatin1(code(n)); }

// --- through the window ---------------------------------------------------------------

// --slow MS: every statement that ran longer than MS, to stderr.
int traceSlow(unsigned type, void *limit, void *stmt, void *ns)
{
    if (type == SQLITE_TRACE_PROFILE && double(*static_cast<qint64 *>(ns)) / 1e6 >= *static_cast<double *>(limit)) {
        char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
        std::fprintf(stderr, "slow %.2f ms: %.300s\n", double(*static_cast<qint64 *>(ns)) / 1e6, sql ? sql : "?");
        sqlite3_free(sql);
    }
    return 0;
}

// --statements: the statements each key of the window ran, once.
QStringList g_ran;
int traceStatement(unsigned type, void *, void *stmt, void *text)
{
    const char *sql = static_cast<const char *>(text);
    if (type != SQLITE_TRACE_STMT || (sql && sql[0] == '-' && sql[1] == '-'))
        return 0;
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
    g_ran << QString::fromUtf8(expanded ? expanded : sql).left(160);
    sqlite3_free(expanded);
    return 0;
}

QWidget *focused() { return QApplication::focusWidget(); }

// One key to the focused box, until the window has painted what it changed.
double keyMs(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    typingGap();
    g_ran.clear();
    return timeMs([&] {
        QTest::keyClick(focused(), k, m);
        QApplication::processEvents();
    });
}

void showRan(bool on, const char *key)
{
    if (!on)
        return;
    std::fprintf(stderr, "%s ran %d statements:\n", key, int(g_ran.size()));
    for (const QString &s : std::as_const(g_ran))
        std::fprintf(stderr, "    %s\n", qPrintable(s));
}

void typeText(const QString &text)
{
    QTest::keyClicks(focused(), text);
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("CNORDA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);

    double scale = 1.0;
    int runs = 31;
    QString cacheArg;
    bool fresh = false, screen = true;
    double slowMs = -1;
    bool statements = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toDouble();
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == "--cache" && i + 1 < args.size())
            cacheArg = args[++i];
        else if (args[i] == "--fresh")
            fresh = true;
        else if (args[i] == "--slow" && i + 1 < args.size())
            slowMs = args[++i].toDouble();
        else if (args[i] == "--statements")
            statements = true;
        else if (args[i] == "--no-screen")
            screen = false;
    }
    const Sizes s = sizesAt(scale);
    QFile loadAvg(QStringLiteral("/proc/loadavg"));
    if (loadAvg.open(QIODevice::ReadOnly))
        print("load_average", loadAvg.readAll().split(' ').value(0).toDouble(), "processes");
    if (!prepare(cacheFile(scale, cacheArg), home.path(), s, fresh, nameLikeAShop))
        return 1;

    Database db;
    if (!openDatabase(db, home.path()))
        return 1;
    Database::setShared(&db);
    if (slowMs >= 0)
        sqlite3_trace_v2(db.sqlite(), SQLITE_TRACE_PROFILE, &traceSlow, &slowMs);
    // As the program starts: the upgrade and its repairs, the missing
    // ledger rows among them (a scan of every invoice), and the stock
    // recount.
    print("start_repairs", timeMs([&] { SchemaUpgrade::dataUpdateGen(db); }), "ms");
    print("start_stock_recount", timeMs([&] { Recompute::updAllStock(db); }), "ms");
    print("invoice_lines", db.scalar(QStringLiteral("SELECT count(*) FROM Invoice")).toDouble(), "rows");
    print("full_missing_ledger_check", timeMs([&] { Recompute::fixMissingInv(db); }), "ms");

    // The shop's options: line entry without batches, bonus allowed, the
    // stock checks on (the slower path of every key), all sales on credit.
    Options &o = Settings::live().options;
    o = Settings::loadOptions(db);
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.warranty = Options::Warranty::None;
    o.allowBonus = true;
    o.allowNegativeStock = true;
    o.allowDoubleEntries = true;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    // The day's jobs (database check, the daily copy) ran at the first
    // opening of the day, not at every key.
    Info::set(db, 6, DayKey::of(Clock::today()));
    Info::set(db, 2, DayKey::of(Clock::today()));
    YesDialogs dialogs;

    // A customer of the usual size (about 50 ledger rows) buys; customers
    // of one prefix; items spread over the list.
    // (At a small scale: a customer and a prefix that the file holds.)
    const qint64 customer = 4 + (2 * kCustomerPrefixes + 17) % s.customers;
    const QString customerPrefix = QString::fromLatin1(syllable(17));
    const QString itemPrefix = QString::fromLatin1(syllable(123 % qMin(kItemPrefixes, s.items)));
    const auto itemAt = [&](int run, int k) { return 1 + (run * 97 + k * 389) % s.items; };

    Samples newInvoice, custCode, custPrefix, itemByCode, itemByPrefix, commit, qtyChange, save, receipt, walk;
    std::printf("customer_prefix_matches: %d customers\n", int(CustomerLookup::pickList(db, customerPrefix).rows.size()));
    std::printf("item_prefix_matches: %d items\n", int(ItemLookup::pickList(db, itemPrefix).rows.size()));
    std::printf("customer_ledger_rows: %d rows\n",
                db.scalar(QStringLiteral("SELECT count(*) FROM AccDet WHERE AccNo = ?"), {customer}).toInt());

    Window w(db);
    w.save.clear();
    w.save.startNew();
    LineEntry::Context ctx;
    ctx.options = o;
    ctx.today = Clock::today();
    // After the timed runs, a few more with the disk syncs of the commit
    // off: what the writing keys cost this program, apart from the disk.
    const int unsyncedRuns = qMax(5, runs / 3);
    const QVariant synchronous = db.scalar(QStringLiteral("PRAGMA synchronous"));
    Samples saveUnsynced, receiptUnsynced, walkUnsynced;
    for (int run = 0; run < runs + 1 + unsyncedRuns; ++run) {
        const bool unsynced = run > runs;
        if (run == runs + 1)
            db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        const bool timed = run > 0 && !unsynced; // the first run fills the caches
        const auto add = [timed](Samples &sm, double v) { if (timed) sm.add(v); };
        const auto addWrite = [&](Samples &sm, Samples &off, double v) {
            if (unsynced)
                off.add(v);
            else
                add(sm, v);
        };

        typingGap();
        add(custCode, timeMs([&] {
            const QList<CustomerFacts> found = CustomerLookup::find(db, QString::number(customer));
            if (found.size() != 1)
                std::fprintf(stderr, "customer %lld not found by number\n", customer);
        }));
        add(custPrefix, timeMs([&] {
            const QList<CustomerFacts> found = CustomerLookup::find(db, customerPrefix);
            const Routines::Grid g = CustomerLookup::pickList(db, customerPrefix);
            if (found.size() < 2 || g.rows.isEmpty())
                std::fprintf(stderr, "prefix %s found %d\n", qPrintable(customerPrefix), int(found.size()));
            CustomerLookup::byAccNo(db, g.rows.first().value(1).toLongLong());
        }));
        const std::optional<CustomerFacts> c = CustomerLookup::byAccNo(db, customer);
        w.model.accNo = customer;
        w.model.setPrevBalance(CustomerLookup::prevBalance(c->balance));

        ItemLookup::FillTerms terms;
        terms.customer = customer;
        terms.nameStyle = o.itemNameStyle;
        terms.tracking = true;
        // 20 lines: each looked up by code, or the fifth by prefix, and
        // committed; then one quantity changed.
        for (int k = 0; k < 20; ++k) {
            const QString wanted = itemCode(itemAt(run, k));
            ItemFacts item;
            typingGap();
            if (k == 4) {
                add(itemByPrefix, timeMs([&] {
                    const QList<ItemFacts> found = ItemLookup::find(db, itemPrefix);
                    const Routines::Grid g = ItemLookup::pickList(db, itemPrefix);
                    const QString picked =
                        g.rows.value((1 + run % 30) % qMax(1, int(g.rows.size()))).value(1).toString();
                    Recompute::updItemStock(db, picked);
                    item = ItemLookup::byCode(db, picked).value(0);
                    terms.source = ItemLookup::Source::PickGrid;
                    ItemLookup::fill(db, item, terms);
                    if (found.size() < 2)
                        std::fprintf(stderr, "item prefix %s found %d\n", qPrintable(itemPrefix), int(found.size()));
                }));
            } else {
                const double t = timeMs([&] {
                    const QList<ItemFacts> found = ItemLookup::find(db, wanted);
                    item = found.value(0);
                    terms.source = ItemLookup::Source::Code;
                    ItemLookup::fill(db, item, terms);
                });
                if (k == 0)
                    add(itemByCode, t);
            }
            if (LineEntry::refuseDoubleEntry(w.model, item.code, true, false))
                continue; // the same item twice: the clerk types another
            const TypedRow row = typed(item, QStringLiteral("3"));
            typingGap();
            const double t = timeMs([&] {
                const LineEntry::Commit cm =
                    LineEntry::commit(db, w.model, row, Numbers::roundHalfAway(item.perpr, 2), ctx);
                if (!cm.outcome.accepted)
                    std::fprintf(stderr, "line %d not committed\n", k);
            });
            if (k == 10)
                add(commit, t);
        }
        typingGap();
        add(qtyChange, timeMs([&] { LineEntry::changeQuantity(db, w.model, 7, 2, ctx); }));

        HeaderFacts h;
        h.accNo = QString::number(customer);
        h.name = c->name;
        h.address = c->addressLine();
        h.salesman = QStringLiteral("0      General");
        h.cnic = QStringLiteral("12345-1234567-1");
        typingGap();
        addWrite(save, saveUnsynced, timeMs([&] {
            if (!w.save.save(h).done)
                std::fprintf(stderr, "not saved: %s\n", qPrintable(dialogs.last().text));
        }));
        typingGap();
        addWrite(receipt, receiptUnsynced, timeMs([&] { w.save.postReceived(QStringLiteral("500")); }));
        typingGap();
        add(newInvoice, timeMs([&] {
            w.save.clear();
            w.save.startNew();
        }));

        // The long account's walk, its first row changed each time.
        db.exec(QStringLiteral("UPDATE AccDet SET Debit = Debit + ? WHERE AccNo = 4 AND NBR = 2"),
                {run % 2 ? -1 : 1});
        typingGap();
        addWrite(walk, walkUnsynced, timeMs([&] { Recompute::recalcCustBal(db, 4); }));
    }
    std::printf("runs: %d\n", runs);
    report("new_invoice", newInvoice, 16);
    report("customer_lookup_code", custCode, 16);
    report("customer_lookup_prefix", custPrefix, 16);
    report("item_lookup_code", itemByCode, 16);
    report("item_lookup_prefix", itemByPrefix, 16);
    report("line_commit", commit, 16);
    report("quantity_change", qtyChange, 16);
    report("save_20_lines", save, 10);
    report("receipt_post", receipt, 16);
    report("customer_balance_walk_5000", walk, 30);
    db.exec(QStringLiteral("PRAGMA synchronous = ") + QString::number(synchronous.toInt()));
    std::printf("without the commit's disk syncs (%d runs):\n", unsyncedRuns);
    report("save_20_lines_unsynced", saveUnsynced, 10);
    report("receipt_post_unsynced", receiptUnsynced, 16);
    report("customer_balance_walk_5000_unsynced", walkUnsynced, 30);
    if (!screen)
        return 0;

    // --- the same keys through an invoice window ------------------------------------
    Samples sNew, sCustCode, sCustPrefix, sItemCode, sItemPrefix, sCommit, sQty, sSave, sReceipt;
    InvoiceEntryScreen win(db);
    win.show();
    QApplication::setActiveWindow(&win);
    if (!QTest::qWaitForWindowActive(&win)) {
        std::fprintf(stderr, "the invoice window did not come up\n");
        return 1;
    }
    if (statements)
        sqlite3_trace_v2(db.sqlite(), SQLITE_TRACE_STMT, &traceStatement, nullptr);
    const int screenRuns = qMax(1, runs / 2);
    for (int run = 0; run < screenRuns + 1; ++run) {
        const bool timed = run > 0;
        const auto add = [timed](Samples &sm, double v) { if (timed) sm.add(v); };
        dialogs.clear();
        win.header()->accNo->setFocus();
        // The prefix first: its pick grid takes the first customer of the
        // grid; then the number puts the usual customer in the box.
        typeText(customerPrefix);
        double t = keyMs(Qt::Key_Return);
        if (!win.pickGrid()->isOpen())
            std::fprintf(stderr, "the customer pick grid did not open\n");
        t += keyMs(Qt::Key_Return);
        add(sCustPrefix, t);
        win.header()->accNo->setFocus();
        win.header()->accNo->selectAll();
        typeText(QString::number(customer));
        add(sCustCode, keyMs(Qt::Key_Return));
        showRan(statements && run == 1, "customer_lookup_code_screen");

        for (int k = 0; k < 20; ++k) {
            if (k == 4) {
                typeText(itemPrefix);
                t = keyMs(Qt::Key_Return);
                if (!win.pickGrid()->isOpen())
                    std::fprintf(stderr, "the item pick grid did not open\n");
                for (int down = 0; down < run % 30; ++down)
                    QTest::keyClick(focused(), Qt::Key_Down);
                t += keyMs(Qt::Key_Return);
                add(sItemPrefix, t);
            } else {
                typeText(itemCode(itemAt(run + 1000, k)));
                t = keyMs(Qt::Key_Return);
                if (k == 0) {
                    add(sItemCode, t);
                    showRan(statements && run == 1, "item_lookup_code_screen");
                }
            }
            QTest::keyClick(focused(), Qt::Key_Return); // the price as offered
            typeText(QStringLiteral("3"));
            QTest::keyClick(focused(), Qt::Key_Return); // to the bonus
            QTest::keyClick(focused(), Qt::Key_Return); // to the discount
            typeText(QStringLiteral("2"));
            t = keyMs(Qt::Key_Return);
            if (k == 10) {
                add(sCommit, t);
                showRan(statements && run == 1, "line_commit_screen");
            }
        }
        // The quantity of the line above the entry row.
        QTest::keyClick(focused(), Qt::Key_Up);
        QTest::keyClick(focused(), Qt::Key_F2);
        typeText(QStringLiteral("2"));
        add(sQty, keyMs(Qt::Key_Return));
        showRan(statements && run == 1, "quantity_change_screen");

        add(sSave, keyMs(Qt::Key_F5));
        showRan(statements && run == 1, "save_20_lines_screen");
        if (!win.model().saved) {
            std::fprintf(stderr, "the window did not save: %s (lines %d, focus %s)\n", qPrintable(dialogs.last().text),
                         win.model().count(), focused() ? qPrintable(focused()->objectName()) : "none");
            for (const auto &d : dialogs.shown())
                std::fprintf(stderr, "  shown: %s\n", qPrintable(d.text));
        }
        QTest::keyClick(focused(), Qt::Key_Home);
        typeText(QStringLiteral("500"));
        add(sReceipt, keyMs(Qt::Key_Return));
        showRan(statements && run == 1, "receipt_post_screen");
        add(sNew, keyMs(Qt::Key_F12));
        showRan(statements && run == 1, "new_invoice_screen");
    }
    std::printf("screen_runs: %d\n", screenRuns);
    report("new_invoice_screen", sNew, 16);
    report("customer_lookup_code_screen", sCustCode, 16);
    report("customer_lookup_prefix_screen", sCustPrefix, 16);
    report("item_lookup_code_screen", sItemCode, 16);
    report("item_lookup_prefix_screen", sItemPrefix, 16);
    report("line_commit_screen", sCommit, 16);
    report("quantity_change_screen", sQty, 16);
    report("save_20_lines_screen", sSave, 10);
    report("receipt_post_screen", sReceipt, 16);
    win.close();
    Database::setShared(nullptr);
    return 0;
}
