/*
 * Checks how a menu route turns into an open screen, a password gate or a refusal, and what the
 * gate does once it is passed. The route tests ask for a decision with a section's lock on and
 * then off, or run the route with the old-data flag set. The gate tests map a key and caption to
 * an action, then drive the dialog or its action directly. Test bodies build their own TestDb
 * where they need lock or info rows, and RecordingHost logs opens and closes instead of showing
 * screens. The last test covers how placeholder screen targets become real screen keys.
 */
#include "core/Info.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"
#include "ui/GateControls.h"
#include "ui/GateDialog.h"
#include "ui/RouteRunner.h"
#include "ui/Routes.h"

#include <QLineEdit>
#include <QtTest>

using namespace cnorda;
using cnorda::test::RecordingHost;
using cnorda::test::TestDb;
using S = Locks::Section;

// Qt Test runs private slots as tests. A slot ending in _data is not a test itself: it fills the
// table for the slot with the same name minus the suffix, which then runs once per row. Renaming
// one of a pair without the other leaves the test with no data to fetch.
class TstRoutes : public QObject
{
    Q_OBJECT
private slots:
    void lockedRouteGoesThroughTheGate_data();
    void lockedRouteGoesThroughTheGate();
    void oldDataRefusals_data();
    void oldDataRefusals();
    void lockRowsReadAtOpening_data();
    void lockRowsReadAtOpening();
    void gateActions_data();
    void gateActions();
    void gateRefusesWrongPasswordAndStaysOpen();
    void gateLetterSwitchesLockOffAndClosesScreens();
    void gateNeedsAnAdministratorPassword();
    void purchaseLayoutChoosesScreens();
};

void TstRoutes::lockedRouteGoesThroughTheGate_data()
{
    // Column names and types have to match the QFETCH lines in the test body, and values are
    // streamed in the order the columns are added.
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("gateKey");
    QTest::addColumn<QString>("gateCaption");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closesWhenLocked");
    QTest::addColumn<bool>("closesWhenOpen");
    // Section and ShowMode are passed as int, so neither enum has to be registered with Qt's
    // meta-type system to travel through the table.
    auto row = [](const char *route, S s, const char *key, const char *caption, const char *screen, ShowMode mode,
                  bool lockedClose, bool openClose) {
        QTest::newRow(route) << route << int(s) << key << caption << screen << int(mode) << lockedClose << openClose;
    };
    // Stccard and mnuPurch further down share the AddStockView lock, yet each has its own gate
    // key. One lock can therefore guard several routes.
    row("Stccard", S::AddStockView, "STcard", "Stock View", ScreenTarget::kCardViewer, ShowMode::Max, true, true);
    row("itemEntry", S::StockChanges, "STOCKCHNG", "Stock Change", "StockChng", ShowMode::Max, false, true);
    row("InvoiveView", S::InvoiceView, "Inv1", "Invoice View", "frmInvVw1", ShowMode::Front, true, true);
    row("Legr", S::Ledger, "LGR", "Ledger", "LGR", ShowMode::Show, false, false);
    row("Crdt", S::CreditDebit, "crd2", "Acc Receivable", "frmCRDN", ShowMode::Front, false, true);
    row("mnuAccpay", S::CreditDebit, "crd2", "Acc Payable", "frmCRDNSup", ShowMode::Front, false, true);
    // Same lock, gate and screen as Crdt. The difference is that this route closes nothing first,
    // even when the lock is off.
    row("12c", S::CreditDebit, "crd2", "Acc Receivable", "frmCRDN", ShowMode::Front, false, false);
    row("mnuArea", S::AdditionSection, "Add", "Addition Section3", "FrmAdd", ShowMode::Show, false, false);
    row("cust", S::AdditionSection, "Add", "Addition Section4", "FrmAdd", ShowMode::Max, true, true);
    row("Fresh", S::StockAddition, "Stock", "Add Stock", ScreenTarget::kPurchaseEntry, ShowMode::Max, false, true);
    row("DSRep", S::DailySale, "DSale", "Daily Sale", "DSale", ShowMode::Show, false, false);
    row("CashTr", S::CashTransaction, "CashT", "Cash Transactions", "CashnHand", ShowMode::Show, false, false);
    row("Bnk", S::BankStatement, "Bank", "Bank Details", "BankSt", ShowMode::Show, false, false);
    row("mnusalerep", S::SaleReport, "SalR", "Sale Report", "frmSale", ShowMode::Show, false, false);
    row("mnuPurch", S::AddStockView, "PurchRep", "Purchase Report", "frmPRC", ShowMode::Show, false, false);
    row("YearRepo", S::YearReport, "Year", "Year Report", "YearReport", ShowMode::Show, false, false);
    // Ends at the same gate and screen as Fresh, but Fresh closes other screens first when
    // unlocked and this route does not.
    row("PWRD2", S::StockAddition, "Stock", "Add Stock", ScreenTarget::kPurchaseEntry, ShowMode::Max, false, false);
    // The key is in capitals here and in lower case for Crdt. QCOMPARE is case-sensitive, so each
    // row states the spelling its route carries.
    row("PWRD7", S::CreditDebit, "CRD2", "Acc Receivable", "frmCRDN", ShowMode::Front, false, false);
}

void TstRoutes::lockedRouteGoesThroughTheGate()
{
    QFETCH(QString, route);
    QFETCH(int, section);
    QFETCH(QString, gateKey);
    QFETCH(QString, gateCaption);
    QFETCH(QString, screen);
    QFETCH(int, mode);
    QFETCH(bool, closesWhenLocked);
    QFETCH(bool, closesWhenOpen);
    TestDb t;
    const Route *r = Routes::find(route);
    QVERIFY(r);
    // The same Route is decided twice with only the lock changed in between, so a difference in
    // the result comes from the lock. For itemEntry, closeFirst goes from false with the gate to
    // true with the direct opening.
    Locks::setLocked(t.db(), S(section), true);
    RouteDecision d = Routes::decide(*r, t.db(), false);
    QCOMPARE(int(d.kind), int(RouteDecision::Kind::Gate));
    QCOMPARE(d.gateKey, gateKey);
    QCOMPARE(d.gateCaption, gateCaption);
    QCOMPARE(d.closeFirst, closesWhenLocked);

    Locks::setLocked(t.db(), S(section), false);
    d = Routes::decide(*r, t.db(), false);
    QCOMPARE(int(d.kind), int(RouteDecision::Kind::Open));
    QCOMPARE(d.target.key, screen);
    QCOMPARE(int(d.target.mode), mode);
    QCOMPARE(d.closeFirst, closesWhenOpen);
}

void TstRoutes::oldDataRefusals_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("message");
    // Message texts are compared character by character, so the spelling here must equal what the
    // program shows. Most refusals add a second line that points to a place where old data can
    // still be viewed.
    const QString first = "You are working in an old Data. You can not make chandges to it";
    QTest::newRow("item 1") << "PWRD1" << first + "\nUse Invoice View to see old Invoices";
    QTest::newRow("item 2") << "PWRD2" << first + "\nUse Add Stock View to see old Stock Addition";
    QTest::newRow("item 3") << "PWRD3" << first;
    // An empty message marks a route that still has to open in old data.
    QTest::newRow("item 4 works") << "PWRD4" << QString();
    QTest::newRow("change stock") << "itemEntry" << first;
    QTest::newRow("supplier") << "Addparty" << first + "\nUse Reports to View old Inforrmation";
    QTest::newRow("stock purchase") << "Fresh" << first + "\nUse Add Stock View to see old Stock Added";
    QTest::newRow("customer") << "cust" << first + "\nUse Customer Report to view customers";
    QTest::newRow("ledger works") << "Legr" << QString();
}

void TstRoutes::oldDataRefusals()
{
    QFETCH(QString, route);
    QFETCH(QString, message);
    TestDb t;
    ScriptedDialogs dialogs;
    RecordingHost host;
    RouteRunner::run(host, t.db(), route, true);
    if (message.isEmpty()) {
        // No lock is set in this test, so these rows rely on the lock state a new TestDb starts
        // with.
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(host.opened.size(), 1);
        return;
    }
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Old Data"));
    QCOMPARE(dialogs.last().text, message);
    QVERIFY(host.opened.isEmpty());
    // A refusal has to come before any closing, so the user's current screens stay as they were.
    QVERIFY(host.closed.isEmpty());
}

void TstRoutes::lockRowsReadAtOpening_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<bool>("locked");
    // Sections read their cell differently. For StockAddition "1" is locked while "2" and NULL are
    // not, but "2" locks AddStockView and NULL locks Ledger. A single shared rule for all sections
    // would break some of these rows.
    QTest::newRow("stock addition 1") << int(S::StockAddition) << QVariant("1") << true;
    QTest::newRow("stock addition 2") << int(S::StockAddition) << QVariant("2") << false;
    QTest::newRow("stock addition empty") << int(S::StockAddition) << QVariant() << false;
    QTest::newRow("add stock view 2") << int(S::AddStockView) << QVariant("2") << true;
    QTest::newRow("ledger empty") << int(S::Ledger) << QVariant() << true;
    QTest::newRow("year report 0") << int(S::YearReport) << QVariant("0") << false;
}

void TstRoutes::lockRowsReadAtOpening()
{
    QFETCH(int, section);
    QFETCH(QVariant, cell);
    QFETCH(bool, locked);
    TestDb t;
    // Written with plain SQL rather than setLocked, so that odd values such as "2" and NULL can
    // reach the cell.
    t.db().exec("UPDATE info SET Vallu0 = ? WHERE nbr = ?", {cell, Locks::rowOf(S(section))});
    QCOMPARE(Locks::isLocked(t.db(), S(section)), locked);
    // A second workstation sees the lock at once.
    auto other = t.openSecond();
    QCOMPARE(Locks::isLocked(*other, S(section)), locked);
    // A missing row is not the same as an empty cell. StockAddition with NULL is expected to be
    // unlocked, yet once its row is gone it must read as locked. The delete goes through one
    // connection and the read through the other.
    t.db().exec("DELETE FROM info WHERE nbr = ?", {Locks::rowOf(S(section))});
    QVERIFY(Locks::isLocked(*other, S(section))); // unreadable counts as on
}

void TstRoutes::gateActions_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("tab");
    const int open = int(GateAction::Kind::Open);
    // A tab of -1 or an empty screen means the test does not compare that value.
    QTest::newRow("Stock") << "Stock" << "Add Stock" << open << ScreenTarget::kPurchaseEntry << -1;
    // Keys match in any letter case; the dlrep, CRD2 and ADD rows depend on this as well.
    QTest::newRow("stcard any case") << "sTcArD" << "" << open << ScreenTarget::kCardViewer << -1;
    QTest::newRow("PurchRep") << "PurchRep" << "" << open << "frmPRC" << -1;
    QTest::newRow("STOCKCHNG") << "STOCKCHNG" << "" << open << "StockChng" << -1;
    QTest::newRow("dlrep") << "dlrep" << "Daily Report" << open << "DLREP" << -1;
    QTest::newRow("crd") << "crd" << "Balance Sheet" << open << "CRD" << -1;
    QTest::newRow("Exp") << "Exp" << "Expenses" << open << "frmExpenses" << -1;
    // For this key the caption picks the screen: payable leads to frmCRDNSup, receivable to
    // frmCRDN.
    QTest::newRow("crd2 payable") << "crd2" << "Acc Payable" << open << "frmCRDNSup" << -1;
    QTest::newRow("crd2 receivable") << "CRD2" << "Acc Receivable" << open << "frmCRDN" << -1;
    QTest::newRow("DSale") << "DSale" << "" << open << "DSale" << -1;
    QTest::newRow("Inv1") << "Inv1" << "" << open << "frmInvVw1" << -1;
    QTest::newRow("Bank") << "Bank" << "" << open << "BankSt" << -1;
    // The number ending the caption becomes a zero-based tab, so "Addition Section3" gives tab 2.
    // A caption that fits none of the four falls back to tab 0.
    QTest::newRow("Add 1") << "Add" << "Addition Section1" << open << "FrmAdd" << 0;
    QTest::newRow("Add 2") << "Add" << "Addition Section2" << open << "FrmAdd" << 1;
    QTest::newRow("Add 3") << "Add" << "Addition Section3" << open << "FrmAdd" << 2;
    QTest::newRow("Add 4") << "Add" << "Addition Section4" << open << "FrmAdd" << 3;
    QTest::newRow("Add other") << "ADD" << "Something" << open << "FrmAdd" << 0;
    QTest::newRow("LGR") << "LGR" << "" << open << "LGR" << -1;
    QTest::newRow("SalR") << "SalR" << "" << open << "frmSale" << -1;
    QTest::newRow("CashT") << "CashT" << "" << open << "CashnHand" << -1;
    // Has a kind of its own instead of Open, though its target still names a screen.
    QTest::newRow("Year") << "Year" << "Year Report" << int(GateAction::Kind::YearReport) << "YearReport" << -1;
    QTest::newRow("profit") << "cmwxrf7" << "Show Profit" << int(GateAction::Kind::ShowProfit) << "" << -1;
    QTest::newRow("unknown") << "NOPE" << "" << int(GateAction::Kind::Nothing) << "" << -1;
    QTest::newRow("two letters") << "AB" << "" << int(GateAction::Kind::Nothing) << "" << -1;
    // Single letters A to L each unlock a section. M lies just past the range and "AB" is too
    // long, so both must yield Nothing.
    for (char c = 'A'; c <= 'L'; ++c)
        QTest::newRow(qPrintable(QString("letter %1").arg(c))) << QString(QChar(c)) << " "
                                                              << int(GateAction::Kind::Unlock) << "" << -1;
    QTest::newRow("letter M") << "M" << " " << int(GateAction::Kind::Nothing) << "" << -1;
}

void TstRoutes::gateActions()
{
    QFETCH(QString, key);
    QFETCH(QString, caption);
    QFETCH(int, kind);
    QFETCH(QString, screen);
    QFETCH(int, tab);
    const GateAction a = Gate::actionFor(key, caption);
    QCOMPARE(int(a.kind), kind);
    if (!screen.isEmpty())
        QCOMPARE(a.target.key, screen);
    if (tab >= 0)
        QCOMPARE(a.target.args.value("tab").toInt(), tab);
    // Only the daily report key asks for the active screen to be closed; the other rows must leave
    // the flag false.
    QCOMPARE(a.closeActiveFirst, key.toUpper() == "DLREP");
    // Round trip: the section chosen for a letter must map back to that same letter, so the two
    // mappings have to change together.
    if (a.kind == GateAction::Kind::Unlock)
        QCOMPARE(Locks::letterOf(a.section), key.at(0));
}

void TstRoutes::gateRefusesWrongPasswordAndStaysOpen()
{
    TestDb t;
    Passwords::setAdminPassword("Boss");
    ScriptedDialogs dialogs;
    RecordingHost host;
    GateDialog gate(host, "LGR", "Ledger");
    auto *box = gate.findChild<QLineEdit *>(GateControls::password);
    // findChild returns null when no child has that name, and QVERIFY leaves the test before the
    // pointer is used.
    QVERIFY(box);
    QCOMPARE(box->echoMode(), QLineEdit::Password);
    // Differs from the stored password only in the case of its first letter, which shows the
    // comparison is case-sensitive.
    box->setText("boss");
    QVERIFY(!gate.tryOk());
    QCOMPARE(dialogs.last().text, QString("Password invalid. Can not open"));
    QCOMPARE(dialogs.last().title, QString("Sorry!"));
    QVERIFY(host.opened.isEmpty());
    // The same dialog object takes the second try, so a refusal must leave it usable.
    box->setText("Boss");
    QVERIFY(gate.tryOk());
    // The log keeps calls in order across both kinds, which the separate opened and closed lists
    // cannot show: closing comes before opening.
    QCOMPARE(host.log, QStringList({"close", "open LGR"}));
    QCOMPARE(host.closed.first(), Gate::screensClosed());
    QVERIFY(host.closed.first().contains("CRD"));
    QVERIFY(!host.closed.first().contains("PWRD"));
}

void TstRoutes::gateLetterSwitchesLockOffAndClosesScreens()
{
    TestDb t;
    Passwords::setAdminPassword("Boss");
    Locks::setLocked(t.db(), S::Ledger, true);
    RecordingHost host;
    // act runs the gate's action without asking for a password. The lower-case "i" stands for the
    // Ledger section, whose lock is kept in info row 68.
    GateDialog::act(host, "i", " ");
    QVERIFY(!Locks::isLocked(t.db(), S::Ledger));
    QCOMPARE(Info::text(t.db(), 68), QString("0"));
    QCOMPARE(host.closed.size(), 1);
    // The host has to be told once that locks changed, and an unlock opens no screen.
    QCOMPARE(host.lockRefreshes, 1);
    QVERIFY(host.opened.isEmpty());

    GateDialog::act(host, "DLREP", "Daily Report");
    // The log still holds the unlock's entries, so only the last three are compared. The general
    // close comes before the close of the active screen, and the opening is last.
    QCOMPARE(host.log.mid(host.log.size() - 3), QStringList({"close", "close active", "open DLREP"}));
    GateDialog::act(host, "CMWXRF7", "Show Profit");
    // Showing profit also stores "1" in info row 8, besides the single call to the host.
    QCOMPARE(Info::text(t.db(), 8), QString("1"));
    QCOMPARE(host.profitShown, 1);
}

void TstRoutes::gateNeedsAnAdministratorPassword()
{
    TestDb t;
    ScriptedDialogs dialogs;
    RecordingHost host;
    GateDialog gate(host, "LGR", "Ledger");
    // Nothing is typed and this test sets no administrator password; an untouched box must not
    // count as a match.
    QVERIFY(!gate.tryOk());
    QCOMPARE(dialogs.last().title, QString("Sorry!"));
    QVERIFY(host.opened.isEmpty());
}

void TstRoutes::purchaseLayoutChoosesScreens()
{
    TestDb t;
    Options o;
    const QList<QPair<Options::PurchaseLayout, QStringList>> cases = {
        {Options::PurchaseLayout::Detailed, {"Stock", "StCard"}},
        {Options::PurchaseLayout::Short, {"shStock", "ShStCard"}},
        {Options::PurchaseLayout::BatchExpiry, {"StockEx", "StCardEx"}}};
    for (const auto &c : cases) {
        // One Options object is reused with only the layout changed. Short, for example, resolves
        // the purchase entry to shStock and the card viewer to ShStCard.
        o.purchaseLayout = c.first;
        QCOMPARE(resolveScreenKey(ScreenTarget::kPurchaseEntry, o, t.db()), c.second[0]);
        QCOMPARE(resolveScreenKey(ScreenTarget::kCardViewer, o, t.db()), c.second[1]);
    }
    QCOMPARE(resolveScreenKey(ScreenTarget::kBarcode, o, t.db()), QString("frmBC"));
    // The barcode screen follows this info cell rather than the layout: with "10" in Vallu2 of row
    // 12, the same options give frmBCDN instead of frmBC.
    Info::set(t.db(), 12, Info::Col::Vallu2, "10");
    QCOMPARE(resolveScreenKey(ScreenTarget::kBarcode, o, t.db()), QString("frmBCDN"));
}

// The class has Q_OBJECT inside a .cpp file, so its moc output is included below, after the class
// definition. Without that include the meta-object code would be missing at link time.
CNORDA_TEST_MAIN(TstRoutes)
#include "tst_routes.moc"
