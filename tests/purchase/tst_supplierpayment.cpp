// The amount really paid for a saved purchase card, typed into the payments
// box: the supplier's balance, ledger row, day row and payment record, once
// per card; a reopened card's cash-book row; refusals and failures that
// leave everything as it was.

#include "PurchaseCardsFixture.h"
#include "PurchaseScreenFixture.h"

#include "core/Session.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseLineFlow.h"
#include "purchase/SupplierPayment.h"
#include "support/DatabaseFaults.h"
#include "core/WriteTransaction.h"
#include "core/StockText.h"

#include <QCheckBox>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

const QDate kToday(2024, 3, 5);

// Two lines, items 1215.00 and advance tax 5.00: G. TOTAL 1220.00.
void typeCard(PurchaseScreen &s, const QString &lastCell = QString())
{
    PurchaseCard &card = s.w->card();
    card.storeLine(0, cardLine("A1", "Apple Juice", 100, 10, 0, 0, 1.5, 150, 1, 5, "B1", lastCell));
    card.storeLine(1, cardLine("A2", "Apricot Jam", 50, 4, 0, 0, 0, 60, 2, 0, "B2", lastCell));
    card.recomputeTotals();
    s.w->window().place(2, 2);
    s.w->redrawRows();
    s.w->supplierBox()->setText("7");
    s.w->supplierLabel()->setText("Khan Traders ( Mall Road )");
    s.w->setPanel(7, "1234");
    s.w->lines().showTotals();
}

// Saves through the screen with Yes to the payments question: the payments
// box is empty and has the focus.
void saveForPayment(PurchaseScreen &s, ScriptedDialogs &dialogs)
{
    dialogs.answer(true);
    dialogs.answer(true);
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    QCOMPARE(focus(), s.w->paymentsBox());
}

QString ledgerRow(const Database &db, qint64 acc, qint64 nbr)
{
    const Rows r = db.rows("SELECT Dat, Detail, CurrAmt, Credit, Debit, Bal FROM PartyDet WHERE AccNo = ? AND NBR = ?",
                           {acc, nbr});
    if (r.size() != 1)
        return QStringLiteral("%1 rows").arg(r.size());
    QStringList cells;
    for (const QVariant &v : r.first())
        cells << v.toString();
    return cells.join(QLatin1Char('|'));
}

// The supplier's ledger walked here, row by row in SNO order (the charge is
// CurrAmt when above 0, else Debit; less Credit; whole units): the last
// figure, 0 for no rows; a row whose stored Bal is not the walk's is named
// in wrongBal.
double walkOf(const Database &db, qint64 acc, QStringList &wrongBal)
{
    double running = 0;
    const Rows rows = db.rows("SELECT SNO, CurrAmt, Debit, Credit, Bal FROM PartyDet WHERE AccNo = ? ORDER BY SNO",
                              {acc});
    for (const Row &r : rows) {
        const double curr = r[1].toDouble();
        running = Numbers::roundHalfAway(running + (curr > 0 ? curr : r[2].toDouble()) - r[3].toDouble());
        if (r[4].isNull() || r[4].toDouble() != running)
            wrongBal << QStringLiteral("SNO %1: Bal %2, walk %3")
                            .arg(r[0].toString(), r[4].isNull() ? QStringLiteral("empty") : r[4].toString())
                            .arg(running);
    }
    return running;
}

} // namespace

class TstSupplierPayment : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void payment_data();
    void payment();
    void reopenedCardCashRow();
    void amountsStoredToTheCent();
    void balanceIsTheLedgerWalk_data();
    void balanceIsTheLedgerWalk();
    void refusals_data();
    void refusals();
    void failureStoresNothing();

private:
    Options m_saved;
};

void TstSupplierPayment::init()
{
    m_saved = Settings::live().options;
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
}

void TstSupplierPayment::cleanup()
{
    Session::setOldData(false);
    Settings::live().options = m_saved;
    Clock::reset();
}

void TstSupplierPayment::payment_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("amt");          // 1234 + 1220 - paid
    QTest::addColumn<QString>("ledger");      // the card's row afterwards
    QTest::addColumn<QString>("boxAfter");

    QTest::newRow("Detailed, part paid") << PurchaseLayout::Detailed << "1000" << 1454.0
                                         << "2024-03-05|Card  No : 1|1220|1000|220|1454" << "Payments";
    QTest::newRow("Short, nothing paid") << PurchaseLayout::Short << "" << 2454.0
                                         << "2024-03-05|Card  No : 1|1220|0|1220|2454" << "Home";
    // More than the card: the supplier's balance falls by the excess. The
    // Batch Expiry layout leaves the save's date and detail on the row of
    // a card whose supplier was not changed.
    QTest::newRow("Batch Expiry, overpaid") << PurchaseLayout::BatchExpiry << "1500" << 954.0
                                            << "2024-03-05|Card # : 1|1220|1500|-280|954" << "Payments";
}

void TstSupplierPayment::payment()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, typed);
    QFETCH(double, amt);
    QFETCH(QString, ledger);
    QFETCH(QString, boxAfter);
    ScriptedDialogs dialogs;
    PurchaseScreen s(layout);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    openingRow(db, 8, 20);
    // A return of supplier 8 whose ledger row carries the number 1 as well.
    QCOMPARE(storeCard(db, {cardLine("A3", "Apple Pie", 20, 1)}, "8", PurchaseLayout::Detailed, true).cardNo, qint64(1));
    const QString returnRow = ledgerRow(db, 8, 1);
    db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (7, '2024-03-01', 900, 300)");

    typeCard(s, layout == PurchaseLayout::BatchExpiry ? QStringLiteral("Jan-2027") : QString());
    s.w->card().oldParty = 7;
    saveForPayment(s, dialogs);
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1234.0); // saved as paid in full

    dialogs.clear();
    type(typed);
    enter();
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), amt);
    QCOMPARE(ledgerRow(db, 7, 1), ledger);
    const double paid = Numbers::leadingNumber(typed);
    QCOMPARE(db.rows("SELECT Dat, AccNo, Name, Amount FROM CashPaid"),
             (Rows{{QString("2024-03-05"), 7, QString("Khan Traders ( Mall Road )"), paid}}));
    QCOMPARE(db.rows("SELECT Dat, Amount, Op FROM PartyNet WHERE Accno = 7"),
             (Rows{{QString("2024-03-05"), amt, 300.0}}));
    QCOMPARE(ledgerRow(db, 8, 1), returnRow);
    QCOMPARE(s.w->panel(7), Numbers::fmt0(amt));
    QCOMPARE(s.label(C::netBalance), Numbers::fmt0(amt));
    QCOMPARE(s.w->paymentsBox()->text(), boxAfter);
    QVERIFY(s.w->card().paySaved);
    if (layout == PurchaseLayout::Detailed)
        QCOMPARE(s.w->panel(6), QString("New Balance:"));
    if (layout == PurchaseLayout::BatchExpiry)
        QCOMPARE(s.label(C::netBalanceCaption), QString("New Balance:"));

    // Once per card.
    const QString before = snapshot(db);
    s.w->focusBox(s.w->paymentsBox());
    type("5");
    enter();
    QCOMPARE(dialogs.last().text, QString("The amount is alreadey saved for this Card"));
    QCOMPARE(dialogs.last().title, QString("Already Saved"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Warning);
    QCOMPARE(snapshot(db), before);
}

// 1868.38 less 932 is 936.3800000000001 in doubles: stored, it is 936.38,
// by the payment and by a later save of the reopened card alike.
void TstSupplierPayment::amountsStoredToTheCent()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    const Database &db = s.t.db();
    openingRow(db, 7, 1000);
    const QList<QStringList> lines{cardLine("A2", "Apricot Jam", 186.838, 10)};
    QCOMPARE(lines.first().at(CardCol::Net), QString("1868.38"));
    QCOMPARE(storeCard(db, lines, "7").cardNo, qint64(1));
    PaymentRequest pay;
    pay.cardNo = 1;
    pay.supplierText = "7";
    pay.amountText = "932";
    pay.shownBalance = 1000;
    pay.grandTotal = 1868.38;
    pay.itemsTotal = 1868.38;
    pay.today = kToday;
    QVERIFY(!SupplierPayment::pay(db, pay).refusal);
    const auto debit = [&db] { return db.scalar("SELECT Debit FROM PartyDet WHERE NBR = 1").toDouble(); };
    QVERIFY2(debit() == 936.38, qPrintable(QString::number(debit(), 'g', 17)));

    PurchaseSaveRequest again;
    again.lines = lines;
    again.supplierText = "7";
    again.supplierCaption = "Khan Traders";
    again.today = kToday;
    again.editing = true;
    again.cardNo = 1;
    QVERIFY(!PurchaseSaver::save(db, again).refusal);
    QCOMPARE(db.scalar("SELECT Amount FROM CashPaid WHERE Cardno = 1").toDouble(), 932.0);
    QVERIFY2(debit() == 936.38, qPrintable(QString::number(debit(), 'g', 17)));
}

void TstSupplierPayment::balanceIsTheLedgerWalk_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    // "new", "reopened", "no row" (its ledger row deleted after the save)
    // or "row on 8" (its ledger row moved to supplier 8, as an older file
    // may hold it).
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("stale");  // what the stored figures hold before the payment
    QTest::addColumn<double>("balance"); // supplier 7's, worked by hand
    QTest::addColumn<double>("other");   // supplier 8's

    // Opening 1000, paid 300 by voucher: 700. The card of 200 with 150 paid
    // leaves 50 owed: 750. A card without a ledger row gets one from the
    // payment in the Detailed and Short layouts; the Batch Expiry layout
    // writes no row for a card whose supplier was not changed, so its
    // supplier's ledger, and balance, stay at 700; there the card's row on
    // supplier 8 is the one the payment changes: 20 + 50 owed.
    const QList<std::pair<PurchaseLayout, QString>> layouts{{PurchaseLayout::Detailed, "Detailed"},
                                                            {PurchaseLayout::Short, "Short"},
                                                            {PurchaseLayout::BatchExpiry, "Batch Expiry"}};
    for (const auto &[layout, name] : layouts)
        for (const QString card : {"new", "reopened", "no row", "row on 8"})
            for (const QString stale : {"clean", "empty Bal", "wrong AMT"}) {
                const bool batchNoOwnRow = layout == PurchaseLayout::BatchExpiry && card.contains("row");
                QTest::addRow("%s, %s card, %s", qPrintable(name), qPrintable(card), qPrintable(stale))
                    << layout << card << stale << (batchNoOwnRow ? 700.0 : 750.0)
                    << (batchNoOwnRow && card == "row on 8" ? 70.0 : 20.0);
            }
}

// Whatever the ledger rows and the stored balance held, the payment leaves
// the supplier's balance, every row's Bal, the day row and the figure for
// the screen at the walk of the whole ledger.
void TstSupplierPayment::balanceIsTheLedgerWalk()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, card);
    QFETCH(QString, stale);
    QFETCH(double, balance);
    QFETCH(double, other);
    PurchaseScreen s(layout, false);
    const Database &db = s.t.db();
    openingRow(db, 7, 1000);
    openingRow(db, 8, 20);
    db.exec("INSERT INTO PartyDet (Entry, SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
            "VALUES (2, 2, 7, '2024-02-01', 9, 'Paid', 0, 0, 300, 700, 0)");
    db.exec("UPDATE Topay SET AMT = 700 WHERE AccNo = 7");
    const QString expiry = layout == PurchaseLayout::BatchExpiry ? QStringLiteral("Jan-2027") : QString();
    const QList<QStringList> lines{cardLine("A2", "Apricot Jam", 50, 4, 0, 0, 0, 0, 2, 0, "B2", expiry)};
    QCOMPARE(storeCard(db, lines, "7", layout).cardNo, qint64(1));
    QCOMPARE(db.scalar("SELECT CurrAmt FROM PartyDet WHERE AccNo = 7 AND Detail LIKE 'Card%'").toDouble(), 200.0);
    if (card == "reopened") {
        PurchaseSaveRequest again;
        again.layout = layout;
        again.lines = lines;
        again.supplierText = "7";
        again.supplierCaption = "Khan Traders";
        again.taxStatus = TaxStatus::Filer;
        again.rateFiler = 0.5;
        again.today = kToday;
        again.workstation = Workstation::tag();
        again.editing = true;
        again.cardNo = 1;
        QVERIFY(!PurchaseSaver::save(db, again).refusal);
    } else if (card == "no row") {
        // As the tools that clear or restart the supplier ledgers leave a card.
        db.exec("DELETE FROM PartyDet WHERE AccNo = 7 AND Detail LIKE 'Card%'");
    } else if (card == "row on 8") {
        db.exec("UPDATE PartyDet SET AccNo = 8, SNO = 2, Bal = 20 WHERE AccNo = 7 AND Detail LIKE 'Card%'");
    }
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 700.0);
    if (stale == "empty Bal")
        db.exec("UPDATE PartyDet SET Bal = NULL");
    else if (stale == "wrong AMT")
        db.exec("UPDATE Topay SET AMT = 5000 WHERE AccNo IN (7, 8)");

    PaymentRequest pay;
    pay.layout = layout;
    pay.cardNo = 1;
    pay.editMode = card == "reopened";
    pay.oldParty = 7;
    pay.supplierText = "7";
    pay.supplierCaption = "Khan Traders ( Mall Road )";
    pay.amountText = "150";
    // The balance the supplier lookup shows: the stored one.
    pay.shownBalance = Numbers::roundHalfAway(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble());
    pay.grandTotal = 200;
    pay.itemsTotal = 200;
    pay.today = kToday;
    const PaymentResult r = SupplierPayment::pay(db, pay);
    QVERIFY(!r.refusal);
    QVERIFY(r.supplierFound);

    QStringList wrongBal;
    const double walk = walkOf(db, 7, wrongBal);
    QCOMPARE(wrongBal, QStringList());
    QCOMPARE(walk, balance);
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), walk);
    QCOMPARE(r.balance, walk);
    QCOMPARE(db.rows("SELECT Amount FROM PartyNet WHERE Accno = 7"), (Rows{{walk}}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM PartyDet WHERE AccNo = 7").toInt(), walk == 700 ? 2 : 3);
    if (card == "row on 8") {
        const double walk8 = walkOf(db, 8, wrongBal);
        QCOMPARE(wrongBal, QStringList());
        QCOMPARE(walk8, other);
        QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 8").toDouble(), walk8);
    }
    QCOMPARE(db.scalar("SELECT Amount FROM CashPaid WHERE Cardno = 1").toDouble(), 150.0);
}

void TstSupplierPayment::reopenedCardCashRow()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    storeCard(db, {cardLine("A1", "Apple Juice", 100, 10)}, "7");
    db.exec("INSERT INTO CashinHand (SNO, LOC, Inv_Card, Dat, Detail, Inc, Out, Bal) VALUES "
            "(1, 0, 0, '2024-03-01', 'Opening', 5000, 0, 5000), (2, 3, 1, '2024-03-01', 'Card', 0, 1000, 4000), "
            "(3, 3, 2, '2024-03-02', 'Card', 0, 10, 3990)");
    s.w->reopenCard(1, false);
    QVERIFY(s.w->card().editMode);
    saveForPayment(s, dialogs);
    type("700");
    enter();
    QCOMPARE(db.rows("SELECT SNO, Out, Bal FROM CashinHand ORDER BY SNO"),
             (Rows{{1, 0.0, 5000.0}, {2, 700.0, 4300.0}, {3, 10.0, 4290.0}}));
    QCOMPARE(db.scalar("SELECT AMT FROM Topay WHERE AccNo = 7").toDouble(), 1534.0);
}

void TstSupplierPayment::refusals_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<bool>("oldData");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("no supplier") << "" << false << false << "No Supplier code"
                                 << "There is no Supplier code present in Supplier Code Box. Fill it, please";
    QTest::newRow("supplier 0") << "0" << false << false << "No Supplier code"
                                << "There is no Supplier code present in Supplier Code Box. Fill it, please";
    QTest::newRow("another supplier") << "8" << false << false << "Supplier"
                                      << "This card belongs to supplier 7. Put that number back into the supplier "
                                         "box, please.";
    QTest::newRow("a return") << "7" << true << false << "Return"
                              << "A purchase return takes no payment: its amount is settled in the supplier's account.";
    QTest::newRow("old data") << "7" << false << true << "Old Data"
                              << "You are working in an old Data. You can not make chandges to it";
}

void TstSupplierPayment::refusals()
{
    QFETCH(QString, supplier);
    QFETCH(bool, isReturn);
    QFETCH(bool, oldData);
    QFETCH(QString, title);
    QFETCH(QString, text);
    TestDb t;
    addSupplier(t.db(), 7, "Khan Traders", 1234);
    addSupplier(t.db(), 8, "Khan Bros", 20);
    storeCard(t.db(), {cardLine("A1", "Apple Juice", 100, 10)}, "7");
    const QString before = snapshot(t.db());
    Session::setOldData(oldData);
    PaymentRequest q;
    q.cardNo = 1;
    q.isReturn = isReturn;
    q.supplierText = supplier;
    q.amountText = "100";
    q.grandTotal = q.itemsTotal = 1000;
    q.today = kToday;
    const PaymentResult r = SupplierPayment::pay(t.db(), q);
    QVERIFY(r.refusal);
    QCOMPARE(r.refusal->title, title);
    QCOMPARE(r.refusal->text, text);
    QCOMPARE(snapshot(t.db()), before);
}

void TstSupplierPayment::failureStoresNothing()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    openingRow(db, 7, 1234);
    typeCard(s);
    saveForPayment(s, dialogs);
    const QString before = snapshot(db);
    type("1000");
    // The reads of one payment, counted in a run that is rolled back.
    int reads = 0;
    {
        PaymentRequest q;
        q.cardNo = 1;
        q.supplierText = "7";
        q.amountText = "1000";
        q.grandTotal = 1220;
        q.today = kToday;
        WriteTransaction probe(db);
        DatabaseFaults::countReads(db);
        SupplierPayment::pay(db, q);
        reads = DatabaseFaults::readsSeen(db);
        DatabaseFaults::clear(db);
    }
    QVERIFY(reads >= 5);
    // Every read in turn fails; each time nothing is stored.
    QCOMPARE(snapshot(db), before);
    for (int n = 1; n <= reads; ++n) {
        DatabaseFaults::failRead(db, n, n % 2 == 0);
        dialogs.clear();
        s.w->paymentKey();
        DatabaseFaults::clear(db);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().title, QString("Not Saved"));
        QVERIFY(dialogs.last().text.startsWith("The payment could not be saved. Nothing of it was stored.\n"));
        QVERIFY(!s.w->card().paySaved);
        QCOMPARE(snapshot(db), before);
    }
}

CNORDA_TEST_MAIN(TstSupplierPayment)
#include "tst_supplierpayment.moc"
