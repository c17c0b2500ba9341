// A saved invoice opened and saved again: what it had received stays, a
// change made on another workstation meanwhile is never overwritten, the
// returns of a line give back what it charged and no more, the day's profit
// follows one rule, and lines handed over by the purchase screen wait for a
// window.

#include "InvoiceViewFixture.h"
#include "InvoiceWindowFixture.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Numbers.h"
#include "core/InfoCells.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/Settings.h"
#include "invoice/CardLoading.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceAutosave.h"
#include "invoice/InvoiceEditLogic.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"
#include "invoice/InvoiceScreens.h"
#include "invoice/InvoiceStamp.h"
#include "invoice/InvoiceViewReturns.h"
#include "invoice/LineEntry.h"
#include "invoice/ReceiptPosting.h"
#include "maintenance/StartOfDay.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "purchase/PurchaseLayout.h"
#include "purchase/SaleHandOver.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QDate kDay(2026, 12, 17);
using Mode = Options::PaymentMode;

InvoiceLine lineOf(const QString &code, double qty, double bonus, double price, double profit, const QString &batch,
                   double advRate = 0)
{
    InvoiceLine l;
    l.code = code;
    l.name = code;
    l.qty = qty;
    l.bonus = bonus;
    l.price = price;
    l.net = qty * price;
    l.profit = profit;
    l.batch = batch;
    l.advRate = advRate;
    l.advTax = Numbers::roundHalfAway(l.net * advRate / 100.0, 2);
    return l;
}

using Window = LogicWindow;

// Customer 9 owes 2000. Soap A1 (batch B7 holding 50, cost 80) and pens
// B2 (cost 30). Invoice 1, saved today on credit: 10 + 2 soap at 100
// (1000.00, profit 200) and 2 pens at 50 with 2 % advance tax (100.00 +
// 2.00, profit 40): G.TOTAL 1102.
struct Shop
{
    TestDb t;
    Shop()
    {
        Database &db = t.db();
        addViewCustomer(db);
        addItem(db, {"A1", "Soap", 0, 80, 120, 100, 80, 0, 100, 10, false, "B7"});
        addItem(db, {"B2", "Pen", 0, 30, 60, 50, 30, 0, 100, 0, true, ""});
        addBatch(db, "A1", "B7", 1, 50, 100);
        Recompute::updAllStock(db);
        Window w(db);
        w.sell({soap(), pens()});
        const ScriptedDialogs quiet;
        Settings::live().options.paymentMode = Mode::AlwaysCredit;
        QVERIFY(w.saveAs(9).done);
    }
    Database &db() { return t.db(); }
    static InvoiceLine soap() { return lineOf("A1", 10, 2, 100, 200, "B7"); }
    static InvoiceLine pens() { return lineOf("B2", 2, 0, 50, 40, " ", 2); }
    // What a re-save must leave as it found.
    Rows figures()
    {
        Rows out = db().rows("SELECT NBR, AccNo, Dat, COALESCE(Invno, 0), Detail, CurrAmt, Debit, Credit, Bal, Loc "
                             "FROM AccDet ORDER BY AccNo, NBR");
        out += db().rows("SELECT AccNo, BALANCE FROM Customer ORDER BY AccNo");
        out += db().rows("SELECT Itemcode, Stock, Bonus FROM Stock ORDER BY Itemcode");
        out += db().rows("SELECT Itemcode, Batch, Qty FROM Expiry ORDER BY Itemcode, BSno");
        out << QVariantList{Info::text(db(), InfoCells::DayProfit)};
        return out;
    }
    double balance() { return db().scalar("SELECT BALANCE FROM Customer WHERE AccNo = 9").toDouble(); }
    // "R" on a line of invoice 1 (1 soap, 2 pens).
    void returnItem(qint64 nbr, qint64 qty, qint64 bonus, bool adjusted)
    {
        ItemReturnRequest r;
        r.party = {1, 9, QStringLiteral("Zain Traders"), adjusted};
        r.line.nbr = nbr;
        r.line.code = nbr == 1 ? QStringLiteral("A1") : QStringLiteral("B2");
        r.qty = qty;
        r.bonus = bonus;
        QCOMPARE(int(ViewReturnWriter::returnItem(db(), r).refusal), int(ViewReturnRefusal::None));
    }
    double dayProfit() { return Info::text(db(), InfoCells::DayProfit).toDouble(); }
};

} // namespace

class TstInvoiceResave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unchangedResaveChangesNothing_data();
    void unchangedResaveChangesNothing();
    void changedOnAnotherWorkstationIsRefused();
    void savedInvoiceTakesNoCardsAndTheDayProfitFollowsTheRows();
    void theSaveAddsItsProfitToTheDay_data();
    void theSaveAddsItsProfitToTheDay();
    void oldDataWritesNoInvoice();
    void bonusReturnsGiveBackWhatTheLineCharged();
    void anotherCustomerRatesTheLinesAgain();
    void handedOverLinesWaitForAWindow();

private:
    Options m_options;
    SharedValues m_shared;
};

void TstInvoiceResave::init()
{
    m_options = Settings::live().options;
    m_shared = Settings::live().shared;
    Settings::live().shared.smsKind = 0;
    Clock::setFixed(QDateTime(kDay, QTime(10, 0)));
}

void TstInvoiceResave::cleanup()
{
    Settings::live().options = m_options;
    Settings::live().shared = m_shared;
    Session::setOldData(false);
    Clock::reset();
}

void TstInvoiceResave::unchangedResaveChangesNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantList>("answers"); // "Do you want to Use Credit section?"
    QTest::addColumn<bool>("typed");           // Enter on the received box as it shows
    QTest::addColumn<double>("receipt");       // posted before the invoice was opened
    QTest::addColumn<QString>("returns");

    const struct
    {
        const char *name;
        Mode mode;
        QVariantList answers;
        bool typed;
    } modes[] = {
        {"credit", Mode::AlwaysCredit, {}, false},
        {"cash", Mode::AlwaysCash, {}, false},
        {"recovery, nothing typed", Mode::RecoveryOnPermission, {true}, false},
        {"recovery, amount typed", Mode::RecoveryOnPermission, {true}, true},
        {"recovery declined", Mode::RecoveryOnPermission, {false}, false},
    };
    for (const auto &m : modes) {
        for (double receipt : {0.0, 300.0}) {
            for (const char *returns : {"none", "credited", "paid back", "taxed line in full"}) {
                QTest::addRow("%s, %g received, returns %s", m.name, receipt, returns)
                    << int(m.mode) << m.answers << m.typed << receipt << QString::fromLatin1(returns);
            }
        }
    }
}

void TstInvoiceResave::unchangedResaveChangesNothing()
{
    QFETCH(int, mode);
    QFETCH(QVariantList, answers);
    QFETCH(bool, typed);
    QFETCH(double, receipt);
    QFETCH(QString, returns);

    Shop s;
    Database &db = s.db();
    if (receipt > 0)
        ReceiptPosting::post(db, Receipt{1, 9, 0, 1102, receipt, false, 0});
    if (returns == "credited")
        s.returnItem(1, 2, 1, true);
    else if (returns == "paid back")
        s.returnItem(1, 2, 1, false);
    else if (returns == "taxed line in full")
        s.returnItem(2, 2, 0, true);
    const Rows before = s.figures();

    Settings::live().options.paymentMode = Mode(mode);
    ScriptedDialogs dialogs;
    for (const QVariant &a : answers)
        dialogs.answer(a);
    Window w(db);
    QVERIFY(w.open(1).hasLines);
    // The received box shows what the invoice holds.
    QCOMPARE(w.model.received(), receipt);
    const SaveOutcome out = w.saveAs(9);
    QVERIFY(out.done);
    QCOMPARE(dialogs.pendingAnswers(), 0);
    if (typed)
        QVERIFY(w.save.postReceived(LineMath::plain(w.model.received())).done);

    QCOMPARE(s.figures(), before);
    QCOMPARE(db.scalar("SELECT Rec FROM InvPar WHERE InvNo = 1").toDouble(), receipt);
}

void TstInvoiceResave::changedOnAnotherWorkstationIsRefused()
{
    Shop s;
    Window w(s.db());
    QVERIFY(w.open(1).hasLines);

    // The other workstation returns 2 soap and credits them.
    {
        Database other(QStringLiteral("other till"));
        QVERIFY(other.open(s.t.file()));
        ItemReturnRequest r;
        r.party = {1, 9, QStringLiteral("Zain Traders"), true};
        r.line.nbr = 1;
        r.line.code = QStringLiteral("A1");
        r.qty = 2;
        QCOMPARE(int(ViewReturnWriter::returnItem(other, r).refusal), int(ViewReturnRefusal::None));
    }
    const QString file = snapshot(s.db());
    const double balance = s.balance();

    ScriptedDialogs dialogs;
    const SaveOutcome out = w.saveAs(9);
    QVERIFY(!out.done);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("This invoice was changed on another workstation. Open it again."));
    QCOMPARE(dialogs.last().title, QString("Invoice Changed"));
    QCOMPARE(snapshot(s.db()), file);
    QCOMPARE(s.balance(), balance);
    QVERIFY(!w.model.saved);

    // Opened again, it saves.
    Window again(s.db());
    QVERIFY(again.open(1).hasLines);
    Settings::live().options.paymentMode = Mode::AlwaysCredit;
    QVERIFY(again.saveAs(9).done);
    QCOMPARE(s.balance(), balance);
}

void TstInvoiceResave::savedInvoiceTakesNoCardsAndTheDayProfitFollowsTheRows()
{
    Shop s;
    Database &db = s.db();
    const auto followsTheRows = [&](double expected) {
        QCOMPARE(s.dayProfit(), expected);
        QCOMPARE(StartOfDay::recountDayProfit(db, kDay), expected);
    };
    // The sale: 200 + 40.
    followsTheRows(240);

    // A purchase card to load.
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (4, 'Bright Supply')");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-12-01', 4)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, STP, Stax, Retail, Batch) "
            "VALUES (1, 0, 'B2', 'Pen', 5, 0, 50, 0, 60, ' ')");

    // A second invoice: 4 pens, F2 makes them 3 (profit 80 -> 60).
    Settings::live().options.paymentMode = Mode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Window w(db);
    w.sell({lineOf("B2", 4, 0, 50, 80, " ")});
    QVERIFY(w.model.changeQuantity(0, 3));
    QVERIFY(w.saveAs(9).done);
    followsTheRows(300);

    // "Load Card" on the saved invoice is refused, and F5 has nothing to save.
    const QString file = snapshot(db);
    QCOMPARE(CardLoading::load(db, w.model, {1}), CardLoading::Outcome::Refused);
    QCOMPARE(dialogs.last().text,
             QString("Can not load cards into a saved invoice. Open the invoice by its number to make changes."));
    QCOMPARE(dialogs.last().title, QString("No Changes"));
    QCOMPARE(w.model.count(), 1);
    QVERIFY(!w.saveAs(9).done);
    QCOMPARE(dialogs.last().text, QString("Invoice is already saved."));
    QCOMPARE(snapshot(db), file);

    // A return in the view: 2 of the 10 soap take 40 off.
    s.returnItem(1, 2, 0, true);
    followsTheRows(260);

    // A return invoice of 1 pen at profit 20.
    Window r(db);
    r.sell({lineOf("B2", 1, 0, 50, 20, " ")});
    dialogs.answer(true);
    dialogs.answer(true);
    QVERIFY(r.saveAs(9, true).done);
    followsTheRows(240);

    // Invoice 2 opened, its line made 2 pens (profit 40), saved again.
    Window e(db);
    QVERIFY(e.open(2).hasLines);
    QVERIFY(e.model.changeQuantity(0, 2));
    QVERIFY(e.saveAs(9).done);
    followsTheRows(220);
    // The pen the edit dropped is recounted: 100 + 5 (the card) - 2
    // (invoice 1) - 2 + 1 (the return invoice).
    QCOMPARE(db.scalar("SELECT Stock FROM Stock WHERE Itemcode = 'B2'").toDouble(), 102.0);
    QCOMPARE(e.model.loadedCodes, QStringList{"B2"});
}

void TstInvoiceResave::theSaveAddsItsProfitToTheDay_data()
{
    // What is saved after invoice 1 (profit 240, today) and on which day;
    // the key in row 2 (today's or the day before's); whether the save adds
    // to the running figure (which then keeps a figure planted off the
    // recount) or recounts the day.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("onDay");   // days after the sale of invoice 1
    QTest::addColumn<bool>("keyOfToday");
    QTest::addColumn<bool>("adds");
    QTest::addColumn<double>("recount");
    QTest::newRow("new invoice") << "new" << 0 << true << true << 300.0;
    QTest::newRow("edited") << "edit" << 0 << true << true << 220.0;
    QTest::newRow("re-saved unchanged") << "resave" << 0 << true << true << 240.0;
    QTest::newRow("new invoice of another day") << "new yesterday" << 0 << true << true << 240.0;
    QTest::newRow("invoice of another day edited") << "edit" << 1 << true << true << 0.0;
    QTest::newRow("running figure of another day") << "new" << 0 << false << false << 300.0;
    QTest::newRow("a part of a cent") << "new with a part of a cent" << 0 << true << false << 250.01;
}

void TstInvoiceResave::theSaveAddsItsProfitToTheDay()
{
    QFETCH(QString, action);
    QFETCH(int, onDay);
    QFETCH(bool, keyOfToday);
    QFETCH(bool, adds);
    QFETCH(double, recount);

    Shop s;
    Database &db = s.db();
    const QDate today = kDay.addDays(onDay);
    Clock::setFixed(QDateTime(today, QTime(11, 0)));
    // A running figure 1000 above the day's recount: the add rule keeps the
    // difference, a recount drops it.
    const double planted = StartOfDay::recountDayProfit(db, today) + 1000;
    Info::put(db, InfoCells::DayProfitKey, DayKey::of(keyOfToday ? today : today.addDays(-1)));
    Info::put(db, InfoCells::DayProfit, QString::number(planted));

    Settings::live().options.paymentMode = Mode::AlwaysCredit;
    const ScriptedDialogs quiet;
    Window w(db);
    if (action.startsWith("new")) {
        if (action == "new yesterday")
            w.model.date = today.addDays(-1);
        const double profit = action == "new with a part of a cent" ? 10.005 : 60;
        w.sell({lineOf("B2", 3, 0, 50, profit, " ")});
    } else {
        QVERIFY(w.open(1).hasLines);
        if (action == "edit")
            QVERIFY(w.model.changeQuantity(1, 1)); // 2 pens -> 1: profit 40 -> 20
    }
    const SaveOutcome out = w.saveAs(9);
    QVERIFY(out.done);

    QCOMPARE(StartOfDay::recountDayProfit(db, today), recount);
    const double expected = adds ? recount + 1000 : recount;
    QCOMPARE(s.dayProfit(), expected);
    QCOMPARE(Info::text(db, InfoCells::DayProfitKey), DayKey::of(today));
    // The panel shows what row 3 holds.
    QCOMPARE(out.dayProfit.value_or(QString()), Numbers::fmt0(expected));
    if (action == "resave")
        QCOMPARE(Info::text(db, InfoCells::DayProfit), QString::number(planted));
}

void TstInvoiceResave::oldDataWritesNoInvoice()
{
    Shop s;
    Database &db = s.db();
    Database::setShared(&db);
    const QString file = snapshot(db);
    Session::setOldData(true);
    ScriptedDialogs dialogs;
    const QString oldText = QStringLiteral("You are working in an old Data. You can not make chandges to it\n"
                                           "Use Invoice View to see old Invoices");

    // "Edit Invoice": refused as the main menu refuses the entry window.
    QVERIFY(!openInvoiceForEditing(1));
    QVERIFY(InvoiceEntryScreen::openWindows().isEmpty());
    QCOMPARE(dialogs.last().text, oldText);
    QCOMPARE(dialogs.last().title, QString("Old Data"));

    // An entry window's save, its return invoice and its autosave.
    Window w(db);
    w.sell({Shop::soap()});
    QVERIFY(!w.saveAs(9).done);
    QCOMPARE(dialogs.last().text, QString("You are working in an old Data. You can not make chandges to it"));
    QVERIFY(!w.saveAs(9, true).done);
    QCOMPARE(dialogs.shown().size(), 3);
    QVERIFY(w.edit.autosaveTick(9).has_value());
    QCOMPARE(CardLoading::load(db, w.model, {1}), CardLoading::Outcome::Refused);
    QCOMPARE(dialogs.shown().size(), 4);
    QCOMPARE(snapshot(db), file);
    Database::setShared(nullptr);
}

void TstInvoiceResave::bonusReturnsGiveBackWhatTheLineCharged()
{
    Shop s;
    Database &db = s.db();
    // "R" of 2 + 1 on the 10 + 2 soap: the line's net goes to 8 x 100.
    s.returnItem(1, 2, 1, true);
    QCOMPARE(db.rows("SELECT Ret, BonRet, Net FROM Invoice WHERE InvNo = 1 AND Nbr = 1"),
             (Rows{{2.0, 1.0, 800.0}}));
    // F9: what every line still charges, the pens' advance tax included.
    WholeReturnRequest whole;
    whole.party = {1, 9, QStringLiteral("Zain Traders"), true};
    ViewLine soap;
    soap.nbr = 1;
    soap.code = QStringLiteral("A1");
    soap.qty = 8;
    soap.bonus = 1;
    ViewLine pens;
    pens.nbr = 2;
    pens.code = QStringLiteral("B2");
    pens.qty = 2;
    whole.lines = {soap, pens};
    QCOMPARE(ViewReturnWriter::returnWhole(db, whole).amount, 902.0);

    // The credits add up to the invoice's charge: the customer owes what
    // was owed before the sale.
    QCOMPARE(db.rows("SELECT Amount FROM \"Return\" ORDER BY rowid"), (Rows{{200.0}, {800.0}, {100.0}}));
    QCOMPARE(db.scalar("SELECT SUM(Debit) FROM AccDet WHERE Invno = 1 AND CurrAmt = 0").toDouble(), 1102.0);
    QCOMPARE(s.balance(), 2000.0);
}

void TstInvoiceResave::anotherCustomerRatesTheLinesAgain()
{
    Shop s;
    Database &db = s.db();
    Info::set(db, InfoCells::AdvanceTaxOn, "1");
    Info::set(db, InfoCells::FilerRate, "0.5");
    Info::set(db, InfoCells::NonFilerRate, "1");
    addCustomer(db, 12, "Filer Stores", 0, "Multan", true, "12345-1234567-1");

    Window w(db);
    QVERIFY(w.model.advTerms.advTaxOn);
    // A counter sale (non-filer): two pens lines at 1 %.
    w.model.accNo = 1;
    const double rate = LineMath::advTaxRate(true, false, w.model.advTerms);
    QCOMPARE(rate, 1.0);
    w.sell({lineOf("B2", 3, 0, 90, 60, " ", rate), lineOf("B2", 2, 0, 45, 30, " ", rate)});
    QCOMPARE(w.model.advTax(), 3.6);

    // The customer becomes a filer before the save.
    w.model.customerFiler = true;
    LineEntry::rerateAdvanceTax(db, w.model);
    QCOMPARE(w.model.line(0).advTax, 1.35);
    QCOMPARE(w.model.line(1).advTax, 0.45);
    Settings::live().options.paymentMode = Mode::AlwaysCredit;
    ScriptedDialogs dialogs;
    HeaderFacts h;
    h.accNo = QStringLiteral("12");
    h.name = QStringLiteral("Filer Stores");
    h.cnic = QStringLiteral("12345-1234567-1");
    w.model.accNo = 12;
    QVERIFY(w.save.save(h).done);
    QCOMPARE(db.rows("SELECT Filer, AdvtRate FROM InvPar WHERE InvNo = 2"), (Rows{{1, 0.5}}));
    QCOMPARE(db.rows("SELECT AdvTx FROM Invoice WHERE InvNo = 2 ORDER BY Nbr"), (Rows{{1.35}, {0.45}}));
    // 270 + 90 + 1.80 = 361.80: 362 charged.
    QCOMPARE(db.rows("SELECT CurrAmt FROM AccDet WHERE Invno = 2"), (Rows{{362.0}}));
}

void TstInvoiceResave::handedOverLinesWaitForAWindow()
{
    Shop s;
    Database &db = s.db();
    const QString tag = Workstation::tag();
    QStringList card(CardCol::Count);
    card[CardCol::Code] = QStringLiteral("B2");
    card[CardCol::Name] = QStringLiteral("Pen");
    card[CardCol::Qty] = QStringLiteral("6");
    card[CardCol::SalePrice] = QStringLiteral("50");
    card[CardCol::Net] = QStringLiteral("180");
    QCOMPARE(SaleHandOver::append(db, tag, {card}).rows, 1);

    // An open window's autosave and save rewrite and then delete this
    // workstation's rows.
    Settings::live().options.paymentMode = Mode::AlwaysCredit;
    ScriptedDialogs dialogs;
    Window a(db);
    a.sell({Shop::soap()});
    QVERIFY(a.edit.autosaveTick(9).has_value());
    QCOMPARE(InvoiceAutosave::read(db, tag).lines.size(), 1);
    QVERIFY(a.saveAs(9).done);
    QVERIFY(InvoiceAutosave::read(db, tag).lines.isEmpty());

    // The next window takes the handed-over pens.
    Window b(db);
    const RestoredInvoice r = b.edit.restore();
    QVERIFY(r.any);
    QCOMPARE(b.model.count(), 1);
    QCOMPARE(b.model.line(0).code, QString("B2"));
    QCOMPARE(b.model.line(0).qty, 6.0);
    QCOMPARE(b.model.line(0).net, 300.0);
    QCOMPARE(b.model.line(0).profit, 120.0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM LastInv WHERE CompN = ?", {SaleHandOver::tagOf(tag)}).toInt(), 0);
}

CNORDA_TEST_MAIN(TstInvoiceResave)
#include "tst_invoiceresave.moc"
