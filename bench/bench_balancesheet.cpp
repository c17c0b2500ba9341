// Builds a database of a realistic size for the account screens and times
// what they read: the balance sheet over the stored balances.
//
//   bench_ledgers [--scale F]
//
// --scale 1 (default) makes 10,000 items, 2,000 customers with 300,000
// ledger rows, 300 suppliers with 30,000 ledger rows and 5 banks with 5,000
// statement rows. Figures are printed one per line as "name: value unit".

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Recompute.h"
#include "core/WriteTransaction.h"
#include "accounts/BalanceSheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace cnorda;

namespace {

// Row counts for the generator. main() fills the fields by position, so a changed order here would
// swap counts without a compile error.
struct LedgerSizes {
    int items, customers, ledgerRows, suppliers, supplierRows, banks, bankRows;
};

// Fills the opened database in two stages: rows go in with zero balances inside one transaction,
// then the balances are summed from those rows.
void generateLedgers(Database &db, const LedgerSizes &s)
{
    // The fixed seed makes each run at one scale draw the same data. An added or moved draw
    // changes every value drawn after it.
    QRandomGenerator rng(4711);
    // One transaction for all the inserts spares SQLite a commit per row.
    WriteTransaction tx(db);
    Statement item(db, "INSERT INTO Stock (Itemcode, ItemName, Cmp, Perpr, Stock, Bonus) VALUES (?, ?, ?, ?, ?, 0)");
    // Stock runs from -20 to 379, so some items are below zero.
    for (int n = 1; n <= s.items; ++n)
        item.run({QStringLiteral("IT%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("Item %1").arg(n), n % 50,
                  10 + rng.bounded(500) / 10.0, int(rng.bounded(400)) - 20});
    Statement cust(db, "INSERT INTO Customer (AccNo, Name, Terr, BALANCE) VALUES (?, ?, ?, 0)");
    for (int a = 4; a < 4 + s.customers; ++a)
        cust.run({a, QStringLiteral("Customer %1").arg(a), a % 30});
    Statement led(db, "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                      "VALUES (?, ?, '2025-01-10', ?, 'x', ?, ?, 0, 0, 1, ?)");
    // The last row number given to each account, indexed by account number. Accounts start at 4,
    // so 2,000 customers end at 2003 and need 2,004 entries.
    std::vector<int> nbr(s.customers + 4, 0);
    for (int r = 1; r <= s.ledgerRows; ++r) {
        const int acc = 4 + int(rng.bounded(s.customers));
        // About one row in three is a payment, held in Debit with CurrAmt 0; the others are sales,
        // held in CurrAmt with Debit 0.
        const bool payment = rng.bounded(3) == 0;
        led.run({++nbr[acc], acc, r, payment ? 0.0 : double(rng.bounded(5000)),
                 payment ? double(rng.bounded(3000)) : 0.0, r});
    }
    Statement supp(db, "INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, '', 0)");
    for (int a = 1; a <= s.suppliers; ++a)
        supp.run({a, QStringLiteral("Supplier %1").arg(a)});
    Statement pled(db, "INSERT INTO PartyDet (SNO, AccNo, Dat, CurrAmt, Debit, Credit, Bal) "
                       "VALUES (?, ?, '2025-01-10', 0, ?, ?, 0)");
    std::vector<int> sno(s.suppliers + 1, 0);
    for (int r = 1; r <= s.supplierRows; ++r) {
        const int acc = 1 + int(rng.bounded(s.suppliers));
        pled.run({++sno[acc], acc, double(rng.bounded(4000)), double(rng.bounded(3000))});
    }
    Statement bank(db, "INSERT INTO Bank (Sno, Name, AccNo) VALUES (?, ?, ?)");
    for (int b = 1; b <= s.banks; ++b)
        bank.run({b, QStringLiteral("Bank %1").arg(b), QStringLiteral("PK-%1").arg(b)});
    Statement entry(db, "INSERT INTO BStat (Nbr, BSNo, Dat, w_D, Detail, Amount, Bal) "
                        "VALUES (?, ?, '2025-01-10', ?, 'x', ?, 0)");
    // Nbr runs on across all the banks, unlike the ledgers above, which number their rows per
    // account.
    for (int n = 1; n <= s.bankRows; ++n)
        entry.run({n, 1 + int(rng.bounded(s.banks)), rng.bounded(3) ? "Deposite" : "Withdrawal",
                   double(rng.bounded(10000))});
    tx.commit();
    // The balances as the postings leave them.
    db.exec("UPDATE Customer SET BALANCE = (SELECT COALESCE(SUM(CurrAmt - Debit), 0) FROM AccDet a "
            "WHERE a.AccNo = Customer.AccNo)");
    // The supplier's sign is Debit less Credit: 3,000 and 1,000 leave 2,000. COALESCE gives 0 to a
    // supplier that drew no rows.
    db.exec("UPDATE Topay SET AMT = (SELECT COALESCE(SUM(Debit - Credit), 0) FROM PartyDet p "
            "WHERE p.AccNo = Topay.AccNo)");
    Recompute::recalcBankBal(db);
    // Run after the load, so that SQLite's planner has statistics on the filled tables.
    db.exec("ANALYZE");
}

double ledgerTimeMs(const std::function<void()> &f)
{
    // The median of five runs.
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        runs.push_back(t.nsecsElapsed() / 1e6);
    }
    // Sorting puts the median at index 2, which holds for five runs only. A slow first run on a
    // cold cache lands at the end and drops out.
    std::sort(runs.begin(), runs.end());
    return runs[2];
}

void printFigure(const char *name, double value, const char *unit)
{
    std::printf("%s: %.1f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    double scale = 1.0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--scale" && i + 1 < args.size())
            scale = args[++i].toDouble();
    }
    // At least one of each, even at a tiny scale: 300 at 0.001 gives int(0.3) = 0, raised to 1.
    // The banks stay at 5 at any scale.
    const auto scaled = [scale](int n) { return qMax(1, int(n * scale)); };
    const LedgerSizes s{scaled(10000), scaled(2000), scaled(300000), scaled(300), scaled(30000), 5, scaled(5000)};

    // Declared before db, so the database is destroyed first and its folder removed afterwards.
    QTemporaryDir dir;
    qputenv("CNORDA_HOME", dir.path().toUtf8());
    Database db;
    QString error;
    if (!DataFile::open(db, dir.path() + "/Data/CNordaData.db", &error)) {
        std::fprintf(stderr, "cannot open database: %s\n", qPrintable(error));
        return 1;
    }
    QElapsedTimer gen;
    gen.start();
    generateLedgers(db, s);
    printFigure("ledgers_generate_database", gen.elapsed() / 1000.0, "s");
    printFigure("ledgers_customer_ledger_rows", db.scalar("SELECT count(*) FROM AccDet").toDouble(), "rows");

    BalanceSheet sheet(db);
    BalanceSheet::Sheet result;
    // The last run's sheet stays in result; the row count and the print figure below both read it,
    // so this must come first.
    printFigure("balance_sheet", ledgerTimeMs([&] { result = sheet.fill(); }), "ms");
    printFigure("balance_sheet_rows", double(result.assets.rows.rows.size() + result.liabilities.rows.rows.size()),
                "rows");
    printFigure("balance_sheet_print_rows", ledgerTimeMs([&] { sheet.print(result.net); }), "ms");
    // The generator has already run this once, so the timed runs repeat it over rows it has
    // handled before.
    printFigure("bank_balance_walk", ledgerTimeMs([&] { Recompute::recalcBankBal(db); }), "ms");
    return 0;
}
