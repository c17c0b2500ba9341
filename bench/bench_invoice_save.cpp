// Times the save of a 20-line sale invoice of an account customer against
// its floor, and the save at the end of a long ledger against the same save
// at the end of a short one, side by side in one run:
//
//   bench_invoice_save [--scale F] [--runs N] [--cache FILE] [--fresh] [--keep-syncs] [--statements]
//                      [--profile]
//
// save_20_lines        InvoiceSaver::save on 20 lines, credit sale (nothing
//                      received), a customer of about 50 ledger rows
// save_floor           the same rows written by plain prepared statements in
//                      one transaction, their values worked out beforehand:
//                      header, 20 lines, the customer's 20 price records, the
//                      20 items' stock, the ledger row, the customer's balance
//                      and the day's profit
// save_floor_recounting
//                      the same, but the items' stock recounted from the rows
//                      through the net-stock view and the day's profit from
//                      the day's lines, one statement each
// save_at_end_of_long  the save for the customer with the long ledger
//                      (5,000 rows at scale 1)
// save_at_end_of_short the same save for the customer of about 50 rows
//
// The figures that decide are the ratios, each from medians of alternating
// runs, so a busy machine moves both sides alike. The disk syncs of the
// commit are off unless --keep-syncs: the disk would set both sides.
// save_statements counts what one save runs (the transaction's own
// statements included); --statements lists them once; --profile gives the
// time each statement takes in a save (the mean over the timed runs). The generated database is kept in a cache file
// (bench-data/invoice-save-<scale>.db beside this program).

#include "BenchData.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "invoice/InvoiceSaver.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {



int g_statements = 0;
bool g_show = false;
// --profile: the time of each statement of the timed program saves, summed
// by the statement's opening words.
bool g_profile = false;
bool g_inSave = false;
std::map<std::string, double> g_statementMs;
int countStatement(unsigned type, void *, void *stmt, void *text)
{
    // SQLite's own figure has whole milliseconds only: each statement is
    // timed from its start here.
    static QElapsedTimer clock;
    static std::map<void *, qint64> started;
    if (!clock.isValid())
        clock.start();
    if (type == SQLITE_TRACE_PROFILE) {
        const auto at = started.find(stmt);
        if (g_inSave && at != started.end()) {
            const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(stmt));
            g_statementMs[std::string(sql ? sql : "?").substr(0, 60)] += double(clock.nsecsElapsed() - at->second) / 1e6;
        }
        if (at != started.end())
            started.erase(at);
        return 0;
    }
    if (type == SQLITE_TRACE_STMT && g_profile)
        started[stmt] = clock.nsecsElapsed();
    const char *sql = static_cast<const char *>(text);
    if (type != SQLITE_TRACE_STMT || (sql && sql[0] == '-' && sql[1] == '-'))
        return 0;
    ++g_statements;
    if (g_show) {
        char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(stmt));
        std::fprintf(stderr, "    %.160s\n", expanded ? expanded : sql);
        sqlite3_free(expanded);
    }
    return 0;
}

struct ItemRow
{
    QString code, name;
    double stp = 0, perpr = 0, retail = 0;
    qint64 cmp = 0;
};

ItemRow itemRow(const Database &db, int n)
{
    const Row r = db.rows(QStringLiteral("SELECT Itemcode, ItemName, STP, Perpr, COALESCE(Retail, 0), Cmp "
                                         "FROM Stock WHERE Itemcode = ?"),
                          {QString::fromLatin1(code(n))})
                      .value(0);
    return ItemRow{r.value(0).toString(), r.value(1).toString(), r.value(2).toDouble(), r.value(3).toDouble(),
                   r.value(4).toDouble(), r.value(5).toLongLong()};
}

// 20 lines of different items, three of each at 2 % discount. Each item
// is looked up as the invoice screen does when its code is typed, its stock
// recounted (so its rows are in the page cache, as at the counter).
QList<InvoiceLine> linesFor(const Database &db, int run, int items)
{
    QList<InvoiceLine> out;
    for (int k = 0; k < 20; ++k) {
        const ItemRow it = itemRow(db, 1 + (run * 97 + k * 389) % items);
        Recompute::updItemStock(db, it.code);
        InvoiceLine l;
        l.code = it.code;
        l.name = it.name;
        l.qty = 3;
        l.price = it.stp;
        l.disc = 2;
        const LineFigures f = LineMath::figures(l.qty, 0, l.price, l.disc, 0, it.perpr, 0);
        l.net = f.net;
        l.profit = f.profit;
        l.retail = it.retail;
        l.batch = QStringLiteral(" ");
        out << l;
    }
    return out;
}

InvoiceSaveRequest requestFor(const Database &db, qint64 acc, int run, int items)
{
    InvoiceSaveRequest r;
    r.lines = linesFor(db, run, items);
    r.accNo = acc;
    r.name = QStringLiteral("Customer %1").arg(acc);
    r.address = QStringLiteral("Main Road");
    r.prevBalance = db.scalar(QStringLiteral("SELECT BALANCE FROM Customer WHERE AccNo = ?"), {acc}).toDouble();
    for (const InvoiceLine &l : r.lines)
        r.grandTotal += l.net;
    r.date = Clock::today();
    r.workstation = QStringLiteral("[ bench ]");
    r.payment = InvoiceSaveRequest::Payment::Keep;
    return r;
}

// The floor: the rows of one save written by statements prepared once,
// every value worked out before the transaction.
class Floor
{
public:
    explicit Floor(sqlite3 *h)
        : m_begin(h, "BEGIN IMMEDIATE"),
          m_commit(h, "COMMIT"),
          m_header(h, "INSERT INTO InvPar (InvNo, Dat, srl, SID, Name, Terr, AccNo, Address, BALANCE, Rec, City, "
                      "InvTime, AppAdvt, Filer, AdvtRate) VALUES (?,?,?,0,?,?,?,?,?,0,?,?,0,0,0)"),
          m_line(h, "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Disc1, Net, "
                    "Profit, Per, Stax, Retail, Cmp, Batch, Expiry, Ret, BonRet, AdvTx) "
                    "VALUES (?,?,?,?,?,0,?,?,0,?,?,?,0,?,?,' ',NULL,0,0,0)"),
          m_trackSet(h, "UPDATE SaleTrack SET TP = ?, Disc = ?, Dat = ? WHERE Accno = ? AND Itemcode = ?"),
          m_trackNew(h, "INSERT INTO SaleTrack (Accno, Itemcode, TP, Disc, Dat) VALUES (?,?,?,?,?)"),
          m_stock(h, "UPDATE Stock SET Track = 1, Stock = ?, Bonus = ? WHERE Itemcode = ?"),
          m_track(h, "UPDATE Stock SET Track = 1 WHERE Itemcode = ?"),
          m_recount(h, "UPDATE Stock SET (Stock, Bonus) = (SELECT q.NQTy, q.NBon FROM QNetStock q "
                       "WHERE q.Itemcode = Stock.Itemcode) WHERE Itemcode IN (SELECT value FROM json_each(?))"),
          m_ledger(h, "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry, "
                      "InvBal) VALUES (?,?,?,?,?,?,0,?,?,1,?,0)"),
          m_balance(h, "UPDATE Customer SET BALANCE = ? WHERE AccNo = ?"),
          m_profit(h, "UPDATE info SET Vallu0 = ? WHERE nbr = ?")
    {
    }

    // Everything the save will write, read before the timing.
    struct Plan
    {
        struct Line { InvoiceLine l; double per; qint64 cmp; bool tracked; double stock, bonus; };
        qint64 invNo = 0, acc = 0, nbr = 0, entry = 0;
        double total = 0, bal = 0, profit = 0;
        QList<Line> lines;
    };

    static Plan plan(const Database &db, const InvoiceSaveRequest &r)
    {
        Plan p;
        p.invNo = InvoiceSaver::nextInvoiceNo(db);
        p.acc = r.accNo;
        p.nbr = db.scalar(QStringLiteral("SELECT COALESCE(MAX(NBR), 0) + 1 FROM AccDet WHERE AccNo = ?"), {r.accNo})
                    .toLongLong();
        p.entry = db.scalar(QStringLiteral("SELECT COALESCE(MAX(Entry), 0) + 1 FROM AccDet")).toLongLong();
        p.total = Numbers::roundHalfAway(r.grandTotal);
        p.bal = db.scalar(QStringLiteral("SELECT COALESCE(BALANCE, 0) FROM Customer WHERE AccNo = ?"), {r.accNo})
                    .toDouble() + p.total;
        p.profit = Recompute::dayProfit(db, Clock::today());
        for (const InvoiceLine &l : r.lines) {
            const Row it = db.rows(QStringLiteral("SELECT Perpr, Cmp, COALESCE(Stock, 0), COALESCE(Bonus, 0) "
                                                  "FROM Stock WHERE Itemcode = ?"), {l.code}).value(0);
            const bool tracked = db.scalar(QStringLiteral("SELECT 1 FROM SaleTrack WHERE Accno = ? AND Itemcode = ?"),
                                           {r.accNo, l.code}).isValid();
            p.lines << Plan::Line{l, it.value(0).toDouble(), it.value(1).toLongLong(), tracked,
                                  it.value(2).toDouble() - l.qty, it.value(3).toDouble()};
            p.profit += l.profit;
        }
        return p;
    }

    // recounting: the stock and the day's profit from the rows.
    void save(const Plan &p, bool recounting, sqlite3 *h)
    {
        const QByteArray day = Clock::today().toString(Qt::ISODate).toLatin1();
        m_begin.run();
        m_header.i(1, p.invNo).t(2, day).t(3, "17 - December - 2026").t(4, "Customer").i(5, 1).i(6, p.acc)
            .t(7, "Main Road").d(8, 0).t(9, "Town").t(10, "12:00:00").run();
        int nbr = 0;
        for (const Plan::Line &x : p.lines) {
            const QByteArray code = x.l.code.toLatin1();
            m_line.i(1, p.invNo).i(2, ++nbr).t(3, code).t(4, x.l.name.toLatin1()).i(5, qint64(x.l.qty))
                .d(6, x.l.price).d(7, x.l.disc).d(8, x.l.net).d(9, x.l.profit).d(10, x.per).d(11, x.l.retail)
                .i(12, x.cmp).run();
            if (x.tracked)
                m_trackSet.d(1, x.l.price).d(2, x.l.disc).t(3, day).i(4, p.acc).t(5, code).run();
            else
                m_trackNew.i(1, p.acc).t(2, code).d(3, x.l.price).d(4, x.l.disc).t(5, day).run();
            if (recounting)
                m_track.t(1, code).run();
            else
                m_stock.d(1, x.stock).d(2, x.bonus).t(3, code).run();
        }
        double profit = p.profit;
        if (recounting) {
            QByteArray codes = "[";
            for (const Plan::Line &x : p.lines)
                codes += (codes.size() > 1 ? ",\"" : "\"") + x.l.code.toLatin1() + "\"";
            m_recount.t(1, codes + "]").run();
            if (!m_dayProfit)
                sqlite3_prepare_v2(h, "SELECT SUM(CASE WHEN p.InvNo > 0 THEN 1 ELSE -1 END * COALESCE(i.Profit, 0)) "
                                      "FROM InvPar p JOIN Invoice i ON i.InvNo = p.InvNo WHERE p.Dat >= ? AND p.Dat < ?",
                                   -1, &m_dayProfit, nullptr);
            sqlite3_bind_text(m_dayProfit, 1, day.constData(), int(day.size()), SQLITE_TRANSIENT);
            const QByteArray next = Clock::today().addDays(1).toString(Qt::ISODate).toLatin1();
            sqlite3_bind_text(m_dayProfit, 2, next.constData(), int(next.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(m_dayProfit) == SQLITE_ROW)
                profit = sqlite3_column_double(m_dayProfit, 0);
            sqlite3_reset(m_dayProfit);
        }
        m_ledger.i(1, p.nbr).i(2, p.acc).t(3, day).i(4, p.invNo)
            .t(5, "Invoice No : " + QByteArray::number(p.invNo)).d(6, p.total).d(7, p.total).d(8, p.bal)
            .i(9, p.entry).run();
        m_balance.d(1, p.bal).i(2, p.acc).run();
        m_profit.t(1, QByteArray::number(profit, 'g', 15)).i(2, InfoCells::DayProfit.nbr).run();
        m_commit.run();
    }

    ~Floor() { sqlite3_finalize(m_dayProfit); }

private:
    Stmt m_begin, m_commit, m_header, m_line, m_trackSet, m_trackNew, m_stock, m_track, m_recount, m_ledger,
        m_balance, m_profit;
    sqlite3_stmt *m_dayProfit = nullptr;
};

void report(const char *name, Samples &s)
{
    print(name, s.median(), "ms");
}

void ratio(const char *name, double value, double goal)
{
    std::printf("%s: %.2f x (goal < %.1f x, %s)\n", name, value, goal, value < goal ? "met" : "MISSED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("CNORDA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);

    double scale = 1.0;
    int runs = 31;
    QString cache;
    bool fresh = false, syncs = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toDouble();
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == "--cache" && i + 1 < args.size())
            cache = args[++i];
        else if (args[i] == "--fresh")
            fresh = true;
        else if (args[i] == "--keep-syncs")
            syncs = true;
        else if (args[i] == "--statements")
            g_show = true;
        else if (args[i] == "--profile")
            g_profile = true;
    }
    if (cache.isEmpty())
        cache = QCoreApplication::applicationDirPath() + QStringLiteral("/bench-data/invoice-save-")
              + QString::number(scale) + QStringLiteral(".db");
    const Sizes s = sizesAt(scale);
    QFile loadAvg(QStringLiteral("/proc/loadavg"));
    if (loadAvg.open(QIODevice::ReadOnly))
        print("load_average", loadAvg.readAll().split(' ').value(0).toDouble(), "processes");
    if (!prepare(cache, home.path(), s, fresh))
        return 1;
    Database db;
    if (!openDatabase(db, home.path()))
        return 1;
    if (!syncs)
        db.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    Recompute::updAllStock(db);

    // The long ledger is account 4's; customers of the usual size buy
    // (accounts 5 and up; at a small scale the runs go round them).
    const qint64 longAcc = 4;
    const auto customerAt = [&](qint64 k) { return 5 + (112 + k) % qMax<qint64>(1, s.customers - 1); };
    const qint64 shortAcc = customerAt(0);
    const auto ledgerRows = [&](qint64 acc) {
        return db.scalar(QStringLiteral("SELECT count(*) FROM AccDet WHERE AccNo = ?"), {acc}).toInt();
    };
    print("long_ledger_rows", ledgerRows(longAcc), "rows");
    print("short_ledger_rows", ledgerRows(customerAt(1)), "rows");
    for (qint64 k = 0; k <= 1 + runs; ++k)
        Recompute::recalcCustBal(db, customerAt(k));
    Recompute::recalcCustBal(db, longAcc);

    Floor floor(db.sqlite());
    Samples program, base, recounting, atLong, atShort;
    int statements = 0;
    sqlite3_trace_v2(db.sqlite(), SQLITE_TRACE_STMT | (g_profile ? SQLITE_TRACE_PROFILE : 0), &countStatement,
                     nullptr);
    // A save comes a moment after the one before, as at the counter: a
    // write right behind another one waits for the other workstations'
    // turn first (see Database).
    const auto gap = [] { QThread::msleep(8); };
    for (int run = 0; run <= runs; ++run) {
        const bool timed = run > 0; // the first run fills the caches
        InvoiceSaveRequest r = requestFor(db, shortAcc, 4 * run, s.items);
        gap();
        g_statements = 0;
        g_inSave = g_profile && timed;
        const double t = timeMs([&] { InvoiceSaver::save(db, r); });
        g_inSave = false;
        statements = g_statements;
        g_show = false;
        double f = 0, fr = 0;
        for (const bool recount : {false, true}) {
            const Floor::Plan p = Floor::plan(db, requestFor(db, shortAcc, 4 * run + 1 + 1000 * recount, s.items));
            gap();
            (recount ? fr : f) = timeMs([&] { floor.save(p, recount, db.sqlite()); });
            // The floor's rows leave the figures as a save would, but its
            // balance and stock are set, not walked: walk them so the next
            // save starts from the program's own figures.
            Recompute::recalcCustBal(db, shortAcc);
            QStringList codes;
            for (const Floor::Plan::Line &x : p.lines)
                codes << x.l.code;
            Recompute::updStockOf(db, codes);
        }

        r = requestFor(db, longAcc, 4 * run + 2, s.items);
        gap();
        const double l = timeMs([&] { InvoiceSaver::save(db, r); });
        // Each short run at the end of another customer's ledger of the
        // usual size.
        r = requestFor(db, customerAt(1 + run), 4 * run + 3, s.items);
        gap();
        const double sh = timeMs([&] { InvoiceSaver::save(db, r); });
        if (timed) {
            program.ms.push_back(t);
            base.ms.push_back(f);
            recounting.ms.push_back(fr);
            atLong.ms.push_back(l);
            atShort.ms.push_back(sh);
        }
    }
    sqlite3_trace_v2(db.sqlite(), 0, nullptr, nullptr);
    std::printf("runs: %d%s\n", runs, syncs ? "" : " (disk syncs off)");
    if (g_profile) {
        std::vector<std::pair<double, std::string>> byTime;
        for (const auto &[sql, ms] : g_statementMs)
            byTime.emplace_back(ms / runs, sql);
        std::sort(byTime.rbegin(), byTime.rend());
        for (const auto &[ms, sql] : byTime)
            std::printf("  %7.3f ms a save  %s\n", ms, sql.c_str());
    }
    print("save_statements", statements, "statements");
    report("save_20_lines", program);
    report("save_floor", base);
    ratio("save_20_lines_to_floor", program.median() / base.median(), 1.5);
    report("save_floor_recounting", recounting);
    ratio("save_20_lines_to_floor_recounting", program.median() / recounting.median(), 1.5);
    report("save_at_end_of_long", atLong);
    report("save_at_end_of_short", atShort);
    ratio("save_long_to_short", atLong.median() / atShort.median(), 1.5);
    return 0;
}
