#pragma once

// The database the benchmarks time their work on: items, customers, purchase
// cards, invoices with their lines and the ledger rows of credit invoices,
// of a realistic size and always the same (a fixed random seed).

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/WriteTransaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace cnorda::bench {

struct Sizes {
    int items, customers, invoices, linesPerInvoice, walkRows, cards;
    // The days the invoices spread over from 1 January 2021.
    int days = 1825;
};

class Stmt
{
public:
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_s, nullptr); }
    ~Stmt() { sqlite3_finalize(m_s); }
    Stmt &i(int col, qint64 v) { sqlite3_bind_int64(m_s, col, v); return *this; }
    Stmt &d(int col, double v) { sqlite3_bind_double(m_s, col, v); return *this; }
    Stmt &t(int col, const QByteArray &v) { sqlite3_bind_text(m_s, col, v.constData(), int(v.size()), SQLITE_TRANSIENT); return *this; }
    void run()
    {
        if (sqlite3_step(m_s) != SQLITE_DONE)
            std::fprintf(stderr, "insert failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(m_s)));
        sqlite3_reset(m_s);
    }

private:
    sqlite3_stmt *m_s = nullptr;
};

inline QByteArray code(int n) { return QByteArray("IT") + QByteArray::number(n).rightJustified(6, '0'); }

inline void generate(Database &db, const Sizes &s)
{
    sqlite3 *h = db.sqlite();
    QRandomGenerator rng(12345);
    WriteTransaction tx(db);
    {
        Stmt item(h, "INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Tradeprice, STP, Perpr, OpStock, OpBonus) "
                     "VALUES (?, ?, ?, 0, ?, ?, ?, ?, 0)");
        for (int n = 1; n <= s.items; ++n) {
            const double tp = 10 + rng.bounded(500);
            item.t(1, code(n)).t(2, "Item " + QByteArray::number(n)).i(3, n % 50)
                .d(4, tp).d(5, tp * 1.1).d(6, tp * 0.9).d(7, rng.bounded(200)).run();
        }
        Stmt cust(h, "INSERT INTO Customer (AccNo, Name, Terr, CellNo, BALANCE) VALUES (?, ?, ?, '000', 0)");
        for (int a = 4; a < 4 + s.customers; ++a)
            cust.i(1, a).t(2, "Customer " + QByteArray::number(a)).i(3, a % 30).run();
        Stmt hdr(h, "INSERT INTO PurchM (CRD, Dat, SID) VALUES (?, '2026-01-05', 0)");
        Stmt card(h, "INSERT INTO StCard (CRD, Sno, Itemcode, Stock, Bonus, TP) VALUES (?, ?, ?, ?, ?, 10)");
        for (int c = 1; c <= s.cards; ++c) {
            hdr.i(1, c).run();
            for (int l = 1; l <= 10; ++l)
                card.i(1, c).i(2, l).t(3, code(1 + int(rng.bounded(s.items)))).d(4, 50).d(5, 5).run();
        }
        // Half of the invoices are counter sales (no ledger row); the others
        // post one ledger row each. Account 4 carries a long history of
        // invoices and receipts for the running-balance walk.
        Stmt inv(h, "INSERT INTO InvPar (InvNo, AccNo, Dat, Rec) VALUES (?, ?, ?, 0)");
        Stmt ln(h, "INSERT INTO Invoice (InvNo, Nbr, Itemcode, Qty, Bonus, TradePrice, Net, Profit, Ret, BonRet) "
                   "VALUES (?, ?, ?, ?, ?, 10, ?, ?, ?, 0)");
        Stmt led(h, "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Entry, Loc) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QHash<int, int> nbr;
        int entry = 0;
        const QDate start(2021, 1, 1);
        for (int n = 1; n <= s.invoices; ++n) {
            int acc;
            if (n <= s.walkRows / 2)
                acc = 4;
            else if (rng.bounded(2) == 0)
                acc = 1 + int(rng.bounded(3));
            else
                acc = 5 + int(rng.bounded(s.customers - 1));
            const QByteArray day = start.addDays(n * qint64(s.days) / s.invoices).toString(Qt::ISODate).toLatin1();
            inv.i(1, n).i(2, acc).t(3, day).run();
            double total = 0;
            for (int l = 1; l <= s.linesPerInvoice; ++l) {
                const double qty = 1 + rng.bounded(10);
                total += qty * 10;
                ln.i(1, n).i(2, l).t(3, code(1 + int(rng.bounded(s.items)))).d(4, qty).d(5, rng.bounded(2))
                    .d(6, qty * 10).d(7, qty).d(8, rng.bounded(20) == 0 ? 1 : 0).run();
            }
            if (acc < 4)
                continue;
            led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, n).d(5, total).d(6, 0).d(7, total).i(8, ++entry).i(9, 1).run();
            if (acc == 4) // a receipt after every invoice of the long account
                led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, 0).d(5, 0).d(6, total * 0.9).d(7, 0).i(8, ++entry).i(9, 0).run();
        }
    }
    tx.commit();
    db.exec("ANALYZE");
}

inline double timeMs(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

inline void print(const char *name, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

// The sizes at a scale: --scale 1 makes 10,000 items, 2,000 customers,
// 200,000 invoices with 1,000,000 lines and about 100,000 ledger rows.
inline Sizes sizesAt(double scale)
{
    const auto scaled = [scale](int n) { return qMax(1, int(n * scale)); };
    return Sizes{scaled(10000), scaled(2000), scaled(200000), 5, qMin(5000, scaled(200000) / 40), scaled(20000)};
}

// The same business with half its history: the same items and customers,
// half the invoices and purchase cards over half the days, so a day or a
// month holds as many rows as in the whole history. The floor of the
// figures that are to grow with their period's rows, not with the file.
inline Sizes halfHistory(Sizes s)
{
    s.invoices = qMax(1, s.invoices / 2);
    s.cards = qMax(1, s.cards / 2);
    s.days = qMax(1, s.days / 2);
    return s;
}

// The switches most benchmarks take: --scale F (1 unless given) and
// --keep DIR, the folder whose Data/ keeps the database after the run.
struct BenchArgs {
    double scale = 1.0;
    QString keep;

    // The folder of the database: the kept one, else the temporary one.
    QString folder(const QTemporaryDir &temporary) const { return keep.isEmpty() ? temporary.path() : keep; }
};

inline BenchArgs parseArgs(const QStringList &args)
{
    BenchArgs a;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            a.scale = args[++i].toDouble();
        else if (args[i] == "--keep" && i + 1 < args.size())
            a.keep = args[++i];
    }
    return a;
}

// Opens the program's database file in folder/Data, saying why not when
// it cannot.
inline bool openDatabase(Database &db, const QString &folder)
{
    QString error;
    if (!DataFile::open(db, folder + "/Data/CNordaData.db", &error)) {
        std::fprintf(stderr, "cannot open database: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// The database of the invoice benchmarks: opened in folder and filled at
// sizes s, the filling timed as generate_database.
inline bool openGenerated(Database &db, const QString &folder, const Sizes &s)
{
    if (!openDatabase(db, folder))
        return false;
    print("generate_database", timeMs([&] { generate(db, s); }) / 1000.0, "s");
    return true;
}

// Timings of one figure; the median is what a bench reports.
struct Samples
{
    std::vector<double> ms;
    void add(double v) { ms.push_back(v); }
    double median()
    {
        if (ms.empty())
            return 0;
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    }
};

// The bench database in folder/Data: a copy of the cache, made first (and
// finished by `extra`, when given) when there is none or fresh is asked.
inline bool prepare(const QString &cache, const QString &folder, const Sizes &s, bool fresh,
                    const std::function<void(Database &)> &extra = {})
{
    const QString file = folder + QStringLiteral("/Data/CNordaData.db");
    QDir().mkpath(folder + QStringLiteral("/Data"));
    if (fresh || !QFileInfo::exists(cache)) {
        QDir().mkpath(QFileInfo(cache).absolutePath());
        QFile::remove(cache);
        Database gen(QStringLiteral("generate"));
        QString error;
        if (!DataFile::open(gen, cache, &error)) {
            std::fprintf(stderr, "cannot make %s: %s\n", qPrintable(cache), qPrintable(error));
            return false;
        }
        print("generate_database", timeMs([&] {
            generate(gen, s);
            if (extra)
                extra(gen);
        }) / 1000.0, "s");
        gen.close();
    }
    QFile::remove(file);
    return QFile::copy(cache, file);
}

} // namespace cnorda::bench
