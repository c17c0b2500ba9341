// Builds a customer ledger of a realistic size and times the voucher saves
// (twenty lines for twenty customers, each followed by the recount of its
// customer's balance, as a new voucher and again as a reopened one) and
// what the ledger screen and the statements read: one customer's account
// ledger, sales and statement with its opening balance, one supplier's
// statement and the supplier balance report.
//
//   bench_ledgers [--scale F] [--keep DIR]
//
// --scale 1 (default) makes 2,000 customers with 300,000 ledger rows
// (invoices and receipts, 150 rows a customer), 200,000 sale invoices of
// two lines each, and 300 suppliers with 30,000 ledger rows. Figures are
// printed one per line as "name: value unit".

#include "BenchData.h"

#include "accounts/AccountStatements.h"
#include "accounts/LedgerFigures.h"
#include "accounts/VoucherEntry.h"
#include "accounts/VoucherLines.h"
#include "accounts/VoucherSaver.h"

#include "core/Recompute.h"

#include <QCoreApplication>

using namespace cnorda;
using bench::print;
using bench::Stmt;
using bench::timeMs;

namespace {

const QString kTag = QStringLiteral("[ BENCH ]");

void generate(Database &db, int customers, int rowsPerCustomer)
{
    sqlite3 *h = db.sqlite();
    QRandomGenerator rng(4711);
    WriteTransaction tx(db);
    Stmt sal(h, "INSERT INTO Saleman (SID, Name) VALUES (?, ?)");
    for (int s = 1; s <= 20; ++s)
        sal.i(1, s).t(2, "Salesman " + QByteArray::number(s)).run();
    Stmt cust(h, "INSERT INTO Customer (AccNo, Name, Terr, CellNo, BALANCE) VALUES (?, ?, ?, '000', 0)");
    for (int a = 4; a < 4 + customers; ++a)
        cust.i(1, a).t(2, "Customer " + QByteArray::number(a)).i(3, a % 30).run();
    // Rows are posted in date order across the customers, as a business
    // posts them: each day some invoices and some receipts.
    Stmt led(h, "INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry, SID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
    const int total = customers * rowsPerCustomer;
    QHash<int, int> nbr;
    const QDate start(2021, 1, 1);
    int invoice = 0;
    for (int n = 0; n < total; ++n) {
        const int acc = 4 + (n % customers);
        const QByteArray day = start.addDays(qint64(n) * 1825 / total).toString(Qt::ISODate).toLatin1();
        const bool receipt = rng.bounded(3) == 0;
        const double amount = 100 + rng.bounded(5000);
        if (receipt)
            led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, 0).t(5, "General Transaction").d(6, 0).d(7, amount)
                .d(8, 0).i(9, 0).i(10, n + 1).i(11, 1 + rng.bounded(20)).run();
        else {
            ++invoice;
            led.i(1, ++nbr[acc]).i(2, acc).t(3, day).i(4, invoice).t(5, "Invoice No : " + QByteArray::number(invoice))
                .d(6, amount).d(7, 0).d(8, amount).i(9, 1).i(10, n + 1).i(11, 0).run();
        }
    }
    // A ledger in use has its balances right: a recount then rewrites only
    // what a posting changed.
    for (int a = 4; a < 4 + customers; ++a)
        Recompute::recalcCustBal(db, a);
    tx.commit();
}

// Sale invoices of two lines over the same five years, and suppliers with
// their purchase cards and payments in their ledger.
void generateSales(Database &db, int customers, int invoices, int suppliers, int supplierRows)
{
    sqlite3 *h = db.sqlite();
    QRandomGenerator rng(815);
    WriteTransaction tx(db);
    Stmt item(h, "INSERT INTO Stock (Itemcode, ItemName, Tradeprice, Perpr, OpStock, OpBonus) VALUES (?, ?, ?, ?, 100, 0)");
    for (int n = 1; n <= 1000; ++n)
        item.t(1, "IT" + QByteArray::number(n)).t(2, "Item " + QByteArray::number(n)).d(3, 10 + n % 90)
            .d(4, 8 + n % 80).run();
    Stmt hdr(h, "INSERT INTO InvPar (InvNo, AccNo, Name, SID, Dat, Rec) VALUES (?, ?, ?, ?, ?, 0)");
    Stmt ln(h, "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Per, Stax, Net, "
               "Profit, Ret, BonRet) VALUES (?, ?, ?, ?, ?, 0, ?, 5, ?, 0, ?, ?, 0, 0)");
    const QDate start(2021, 1, 1);
    for (int n = 1; n <= invoices; ++n) {
        const int acc = 4 + int(rng.bounded(customers));
        const QByteArray day = start.addDays(qint64(n) * 1825 / invoices).toString(Qt::ISODate).toLatin1();
        hdr.i(1, n).i(2, acc).t(3, "Customer " + QByteArray::number(acc)).i(4, 1 + rng.bounded(20)).t(5, day).run();
        for (int l = 1; l <= 2; ++l) {
            const int it = 1 + int(rng.bounded(1000));
            const double qty = 1 + rng.bounded(10), tp = 10 + it % 90;
            ln.i(1, n).i(2, l).t(3, "IT" + QByteArray::number(it)).t(4, "Item " + QByteArray::number(it)).d(5, qty)
                .d(6, tp).d(7, 8 + it % 80).d(8, qty * tp * 0.95).d(9, qty * 2).run();
        }
    }
    Stmt sup(h, "INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, 'Market', 0)");
    for (int s = 1; s <= suppliers; ++s)
        sup.i(1, s).t(2, "Supplier " + QByteArray::number(s)).run();
    Stmt led(h, "INSERT INTO PartyDet (SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, ?)");
    QHash<int, int> sno;
    for (int n = 0; n < supplierRows; ++n) {
        const int acc = 1 + n % suppliers;
        const QByteArray day = start.addDays(qint64(n) * 1825 / supplierRows).toString(Qt::ISODate).toLatin1();
        const double amount = 500 + rng.bounded(20000);
        if (rng.bounded(2) == 0)
            led.i(1, ++sno[acc]).i(2, acc).t(3, day).i(4, n + 1).t(5, "Card No : " + QByteArray::number(n + 1))
                .d(6, amount).d(7, 0).i(8, 0).run();
        else
            led.i(1, ++sno[acc]).i(2, acc).t(3, day).i(4, 0).t(5, "General Transaction").d(6, 0).d(7, amount)
                .i(8, n + 1).run();
    }
    for (int s = 1; s <= suppliers; ++s)
        Recompute::recalcSuppBal(db, s);
    tx.commit();
}

// The mean of five runs after one to warm up.
double meanMs(const std::function<void()> &f)
{
    f();
    double total = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        total += double(t.nsecsElapsed()) / 1e6;
    }
    return total / 5;
}

// Twenty working lines for twenty customers spread over the accounts.
void typeLines(const Database &db, int customers, int offset)
{
    VoucherLines lines(db, VoucherKind::customers(), kTag);
    lines.clear();
    for (int k = 0; k < 20; ++k) {
        VoucherLines::Line l;
        l.sno = k + 1;
        l.accNo = 4 + (offset + k * (customers / 20)) % customers;
        l.name = QStringLiteral("Customer %1").arg(l.accNo);
        l.sid = 1 + k % 20;
        l.salesman = QStringLiteral("Salesman %1").arg(l.sid);
        l.details = QStringLiteral("General Transaction");
        l.paid = 250 + k;
        lines.store(l);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bench::BenchArgs args = bench::parseArgs(app.arguments());
    const double scale = args.scale;
    const int customers = qMax(20, int(2000 * scale));
    const int rowsPerCustomer = 150;

    QTemporaryDir dir;
    Database db;
    if (!bench::openDatabase(db, args.folder(dir)))
        return 1;
    const int invoices = qMax(100, int(200000 * scale));
    const int suppliers = qMax(10, int(300 * scale));
    print("generate_database", timeMs([&] {
              generate(db, customers, rowsPerCustomer);
              generateSales(db, customers, invoices, suppliers, suppliers * 100);
              db.exec("ANALYZE");
          }) / 1000.0, "s");
    print("customers", customers, "rows");
    print("ledger_rows", db.scalar("SELECT count(*) FROM AccDet").toDouble(), "rows");
    print("invoices", db.scalar("SELECT count(*) FROM InvPar").toDouble(), "rows");
    print("supplier_ledger_rows", db.scalar("SELECT count(*) FROM PartyDet").toDouble(), "rows");

    // What the ledger screen and the statements read for one account in
    // the middle of the list, from a From date half-way through its rows.
    const qint64 customer = 4 + customers / 2;
    const QDate midway(2023, 7, 1);
    const LedgerFigures figures(db);
    int shown = 0;
    print("ledger_account_ledger_fill", meanMs([&] {
              shown = figures.customerGrid(LedgerFigures::CustomerTab::AccountLedger, QString::number(customer),
                                           midway, midway).rows.size();
          }), "ms");
    print("ledger_account_ledger_rows", shown, "rows");
    print("ledger_customer_sale_fill_one_year", meanMs([&] {
              shown = figures.customerGrid(LedgerFigures::CustomerTab::Sale, QString::number(customer),
                                           QDate(2023, 1, 1), QDate(2023, 12, 31)).rows.size();
          }), "ms");
    print("ledger_customer_sale_rows", shown, "rows");
    print("customer_statement_with_opening", meanMs([&] {
              shown = AccountStatements::customerStatement(db, customer, QStringLiteral("Customer"), midway,
                                                           QDate(2026, 1, 15)).report.data.rows.rows.size();
          }), "ms");
    print("customer_statement_rows", shown, "rows");
    print("supplier_statement_with_opening", meanMs([&] {
              shown = AccountStatements::supplierStatement(db, suppliers / 2, QStringLiteral("Supplier"), midway,
                                                           QDate(2026, 1, 15)).report.data.rows.rows.size();
          }), "ms");
    print("supplier_statement_rows", shown, "rows");
    print("supplier_balance_report_all", meanMs([&] {
              shown = AccountStatements::supplierBalances(db, AccountStatements::BalanceFilter::All).data.rows.rows.size();
          }), "ms");
    print("supplier_balance_report_rows", shown, "rows");

    const QDate today(2026, 1, 15);
    VoucherSaver::Result saved;
    typeLines(db, customers, 0);
    print("voucher_save_20_lines", timeMs([&] {
              saved = VoucherSaver::save(db, VoucherKind::customers(), kTag, std::nullopt, today);
          }), "ms");
    if (saved.status != VoucherSaver::Result::Status::Saved || saved.rows.size() != 20) {
        std::fprintf(stderr, "the voucher was not saved\n");
        return 1;
    }

    // The same number reopened with other customers: the old rows go, the
    // new come in, forty balances are recounted.
    VoucherLines(db, VoucherKind::customers(), kTag).loadEntry(saved.entry);
    print("voucher_reopen_20_lines", timeMs([&] {
              VoucherLines(db, VoucherKind::customers(), kTag).loadEntry(saved.entry);
          }), "ms");
    typeLines(db, customers, 7);
    print("voucher_resave_20_lines_40_recounts", timeMs([&] {
              saved = VoucherSaver::save(db, VoucherKind::customers(), kTag, saved.entry, today);
          }), "ms");
    print("voucher_resave_accounts", saved.accounts.size(), "accounts");
    return 0;
}
