// Builds a purchase history of a realistic size and times the save of one
// purchase card: header, lines, item prices and average cost, payment
// record, ledger row with the supplier's balance walk, day row and the
// recount of the card's items.
//
//   bench_purchase [--scale F]
//
// one_row_write_commit is what the disk alone asks of any save (a write
// transaction of one row, synced like every commit).
//
// --scale 1 (default) makes 10,000 items, 100 suppliers and 20,000 cards
// with 200,000 lines, each card with its ledger row. Figures are printed
// one per line as "name: value unit".

#include "BenchData.h"

#include "core/Numbers.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"
#include "purchase/PurchaseSaver.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

using namespace cnorda;
using bench::code;
using bench::print;
using bench::Stmt;

namespace {

struct Sizes {
    int items, suppliers, cards, linesPerCard;
};

void generate(Database &db, const Sizes &s)
{
    sqlite3 *h = db.sqlite();
    QRandomGenerator rng(4711);
    WriteTransaction tx(db);
    Stmt item(h, "INSERT INTO Stock (Itemcode, ItemName, Cmp, Tradeprice, STP, Perpr, BonP, OpStock, OpBonus, "
                 "Stock, Bonus) VALUES (?, ?, 0, ?, ?, ?, 0, ?, 0, 0, 0)");
    for (int n = 1; n <= s.items; ++n) {
        const double tp = 10 + rng.bounded(500);
        item.t(1, code(n)).t(2, "Item " + QByteArray::number(n)).d(3, tp).d(4, tp * 1.1).d(5, tp * 0.9)
            .d(6, rng.bounded(200)).run();
    }
    Stmt supp(h, "INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, 'Market', 0)");
    for (int a = 1; a <= s.suppliers; ++a)
        supp.i(1, a).t(2, "Supplier " + QByteArray::number(a)).run();
    Stmt hdr(h, "INSERT INTO PurchM (CRD, Dat, SID, Filer, AppAdvt, AdvTRate) VALUES (?, ?, ?, 1, 0, 0)");
    Stmt line(h, "INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Party, Stock, Bonus, TP, Per, Total) "
                 "VALUES (?, ?, ?, 'Item', ?, ?, ?, ?, ?, ?)");
    Stmt paid(h, "INSERT INTO CashPaid (Cardno, Dat, AccNo, Name, Amount) VALUES (?, ?, ?, 'Supplier', ?)");
    Stmt led(h, "INSERT INTO PartyDet (Entry, SNO, Loc, Dat, AccNo, CurrAmt, NBR, Detail, Debit, Credit, Bal) "
                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, 0, ?, 0)");
    QHash<int, int> sno;
    const QDate start(2021, 1, 1);
    for (int c = 1; c <= s.cards; ++c) {
        const int acc = 1 + int(rng.bounded(s.suppliers));
        const QByteArray day = start.addDays(c * 1825LL / s.cards).toString(Qt::ISODate).toLatin1();
        hdr.i(1, c).t(2, day).i(3, acc).run();
        double total = 0;
        for (int l = 1; l <= s.linesPerCard; ++l) {
            const double qty = 10 + rng.bounded(50);
            total += qty * 10;
            line.i(1, c).i(2, l).t(3, code(1 + int(rng.bounded(s.items)))).i(4, acc).d(5, qty)
                .d(6, rng.bounded(3)).d(7, 10).d(8, 10).d(9, qty * 10).run();
        }
        paid.i(1, c).t(2, day).i(3, acc).d(4, total).run();
        led.i(1, c).i(2, ++sno[acc]).t(3, day).i(4, acc).d(5, total).i(6, c)
            .t(7, "Card # : " + QByteArray::number(c)).d(8, total).run();
    }
    tx.commit();
    db.exec("ANALYZE");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    double scale = 1.0;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i)
        if (args[i] == "--scale")
            scale = args[++i].toDouble();
    const auto scaled = [scale](int n) { return qMax(1, int(n * scale)); };
    const Sizes s{scaled(10000), 100, scaled(20000), 10};

    QTemporaryDir dir;
    Database db;
    if (!bench::openDatabase(db, dir.path()))
        return 1;
    QElapsedTimer gen;
    gen.start();
    generate(db, s);
    print("generate_purchases", double(gen.elapsed()) / 1000.0, "s");
    print("purchase_lines", db.scalar("SELECT count(*) FROM StCard").toDouble(), "rows");

    Clock::setFixed(QDateTime(QDate(2026, 1, 10), QTime(12, 0)));
    QRandomGenerator rng(99);
    // A 50-line card of existing items for a supplier with a history;
    // the median of a few saves.
    QList<double> times;
    for (int run = 0; run < 7; ++run) {
        // One save as a user makes it, not right behind another one (a
        // connection leaves the file free for a moment after a write).
        QThread::msleep(50);
        PurchaseSaveRequest r;
        for (int l = 0; l < 50; ++l) {
            QStringList c(CardCol::Count);
            const double qty = 10 + rng.bounded(20), tp = 10 + rng.bounded(100);
            c[CardCol::Code] = QString::fromLatin1(code(1 + int(rng.bounded(s.items))));
            c[CardCol::Name] = QStringLiteral("Item");
            c[CardCol::TP] = Numbers::fmt2(tp);
            c[CardCol::Qty] = QString::number(qty);
            c[CardCol::Bonus] = QStringLiteral("1");
            c[CardCol::Net] = Numbers::fmt2(tp * qty);
            c[CardCol::SalePrice] = Numbers::fmt2(tp * 1.2);
            c[CardCol::Company] = QStringLiteral("0");
            c[CardCol::AdvTax] = QStringLiteral("0.00");
            r.lines.append(c);
        }
        r.supplierText = QStringLiteral("7");
        r.supplierCaption = QStringLiteral("Supplier 7 ( Market )");
        r.avgCostOn = true;
        r.today = Clock::today();
        r.workstation = QStringLiteral("[ BENCH ]");
        QElapsedTimer t;
        t.start();
        PurchaseSaver::save(db, r);
        times.append(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    print("purchase_save_50_lines", times.at(times.size() / 2), "ms");

    // What the disk alone costs: a write transaction of one row.
    times.clear();
    for (int run = 0; run < 7; ++run) {
        QThread::msleep(50);
        QElapsedTimer t;
        t.start();
        WriteTransaction tx(db);
        db.exec("DELETE FROM ChngStock WHERE CompN = '[ BENCH ]'");
        db.exec("INSERT INTO ChngStock (CompN, SN) VALUES ('[ BENCH ]', 0)");
        tx.commit();
        times.append(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    print("one_row_write_commit", times.at(times.size() / 2), "ms");
    return 0;
}
