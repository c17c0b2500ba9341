/*
 * Keeps the table of routes behind the menus, the toolbar and the main menu, and decides what
 * happens when one is chosen. The table is built once; find looks a route up and decide checks it
 * against old data, then the gate, then lets it open. A gated decision carries only a key and a
 * caption, and Gate::actionFor turns such a pair into a target of its own. Some targets hold a
 * general key, which resolveScreenKey replaces by the screen that fits the options or the stored
 * user code.
 */
#include "Routes.h"
#include "GateKeys.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Options.h"

namespace cnorda {

using Section = Locks::Section;
using Close = Route::Close;

namespace {

ScreenTarget to(const char *key, ShowMode mode, QVariantMap args = {})
{
    return ScreenTarget{QString::fromLatin1(key), mode, std::move(args)};
}

// The lock, the gate texts and the old-data refusal stay at Route's defaults; locked and
// refusingOld add them to the result.
Route open(const char *id, ScreenTarget target, Close close = Close::Never)
{
    Route r;
    r.id = QString::fromLatin1(id);
    r.target = std::move(target);
    r.close = close;
    return r;
}

// The key and the caption matter only once the gate is asked. The caption is more than a title:
// Gate::actionFor tells "Acc Payable" from "Acc Receivable" by it, both under the key crd2, so
// changing the text here can change the screen that opens.
Route locked(const char *id, Section lock, const char *key, const char *caption, ScreenTarget target,
             Close close = Close::Never)
{
    Route r = open(id, std::move(target), close);
    r.lock = lock;
    r.gateKey = QString::fromLatin1(key);
    r.gateCaption = QString::fromLatin1(caption);
    return r;
}

// Wraps a finished route, locked or not. Without a line the refusal shows its general sentence
// alone.
Route refusingOld(Route r, const char *line = nullptr)
{
    r.refuseOldData = true;
    r.oldDataLine = line ? QString::fromLatin1(line) : QString();
    return r;
}

QVariantMap tab(int n) { return {{QStringLiteral("tab"), n}}; }

QList<Route> buildRoutes()
{
    // These two keys name no fixed screen. resolveScreenKey picks one by the purchase layout, so
    // the table can be built once and still follow the options.
    const ScreenTarget purchase = to(ScreenTarget::kPurchaseEntry, ShowMode::Max);
    const ScreenTarget viewer = to(ScreenTarget::kCardViewer, ShowMode::Max);
    QList<Route> r;

    // "&Open"
    r << open("TrdMK", to("STR", ShowMode::Max), Close::Always);
    r << open("mnuAPI", to("frmAPICon", ShowMode::Modal));
    r << locked("DSRep", Section::DailySale, "DSale", "Daily Sale", to("DSale", ShowMode::Show));
    r << locked("CashTr", Section::CashTransaction, "CashT", "Cash Transactions", to("CashnHand", ShowMode::Show));
    r << open("AddSaleman", to("FrmSaleman", ShowMode::Show));
    r << refusingOld(locked("itemEntry", Section::StockChanges, "STOCKCHNG", "Stock Change",
                            to("StockChng", ShowMode::Max), Close::WhenOpening));
    // Close::Always, unlike the WhenOpening of the route before it, closes the screens even when
    // the section is locked and the gate has yet to be asked.
    r << locked("Stccard", Section::AddStockView, "STcard", "Stock View", viewer, Close::Always);
    r << locked("InvoiveView", Section::InvoiceView, "Inv1", "Invoice View", to("frmInvVw1", ShowMode::Front),
                Close::Always);
    r << locked("Legr", Section::Ledger, "LGR", "Ledger", to("LGR", ShowMode::Show));
    r << locked("Bnk", Section::BankStatement, "Bank", "Bank Details", to("BankSt", ShowMode::Show));
    r << locked("Daily", Section::DailySale, "DLREP", "Daily Sale", to("DLREP", ShowMode::Show));
    r << locked("Crdt", Section::CreditDebit, "crd2", "Acc Receivable", to("frmCRDN", ShowMode::Front),
                Close::WhenOpening);
    r << locked("mnuAccpay", Section::CreditDebit, "crd2", "Acc Payable", to("frmCRDNSup", ShowMode::Front),
                Close::WhenOpening);
    r << locked("mnuBalSht", Section::CreditDebit, "crd", "Balance Sheet", to("CRD", ShowMode::Max),
                Close::WhenOpening);
    r << open("mnuBarcode", to(ScreenTarget::kBarcode, ShowMode::Front));
    r << open("Listmak", to("frmList", ShowMode::Max), Close::Always);

    // "&Add"
    r << locked("Addcomp", Section::AdditionSection, "Add", "Addition Section1", to("FrmAdd", ShowMode::Show, tab(0)));
    // The four addition routes share the key Add and differ by the number in the caption.
    // Gate::actionFor reads it back, so "Addition Section2" gives tab 1, the same tab as the
    // target here; the two places must be kept in step.
    r << refusingOld(locked("Addparty", Section::AdditionSection, "Add", "Addition Section2",
                            to("FrmAdd", ShowMode::Show, tab(1))),
                     "Use Reports to View old Inforrmation");
    r << refusingOld(locked("Fresh", Section::StockAddition, "Stock", "Add Stock", purchase, Close::WhenOpening),
                     "Use Add Stock View to see old Stock Added");
    r << locked("mnuArea", Section::AdditionSection, "Add", "Addition Section3", to("FrmAdd", ShowMode::Show, tab(2)));
    r << refusingOld(locked("cust", Section::AdditionSection, "Add", "Addition Section4",
                            to("FrmAdd", ShowMode::Max, tab(3)), Close::Always),
                     "Use Customer Report to view customers");
    r << locked("AdExp", Section::CreditDebit, "Exp", "Expenses", to("frmExpenses", ShowMode::Show), Close::WhenOpening);

    // "&Report"
    r << locked("mnusalerep", Section::SaleReport, "SalR", "Sale Report", to("frmSale", ShowMode::Show));
    r << locked("mnuPurch", Section::AddStockView, "PurchRep", "Purchase Report", to("frmPRC", ShowMode::Show));
    // For these the route's id is also the key of its screen.
    for (const char *id : {"mnuDailySale", "CompRep", "mnuCstock", "AreaCustomer", "CompLst", "ShortList", "Stk",
                           "mnuStockEx", "TotStock", "CloseRpt"})
        r << open(id, to(id, ShowMode::Show));
    r << open("Cst", to("FrmCust", ShowMode::Modal));
    r << open("CustDet", to("AccStatment", ShowMode::Show));
    r << open("mnuParty", to("frmPartyDet", ShowMode::Show));
    r << open("AllStck", to("frmStockSummary", ShowMode::Modal));
    r << open("mnuCompStock", to("frmCompStock", ShowMode::Front));
    r << locked("YearRepo", Section::YearReport, "Year", "Year Report", to("YearReport", ShowMode::Show));
    r << open("payable", to("frmSuppAccRep", ShowMode::Front));

    // "&Distribution": the launcher shows only the panels of the item.
    r << open("mnuGenComp", to("frmDist2", ShowMode::Show));
    r << open("mnuExpiry", to("frmExp", ShowMode::Show));
    // All of these open the one screen Dist; the item argument, which repeats the route's id, is
    // what tells them apart.
    for (const char *id : {"salSum", "cusComsal", "DisClmRep", "mnuBonCl", "mnuCustBased", "mnuTPC", "ArSaldet",
                           "UntComSal", "mnuSMInv", "SalStk", "mnuSaleRET", "mnuSupll", "mnuPartSal", "StkInvSum",
                           "conInvList", "invSumr", "custRecSl", "DatSalRep", "custComp", "YrSalSum", "TodArInv",
                           "ArDuAmt", "ArDebLst", "areRecSlip"})
        r << open(id, to("Dist", ShowMode::Max, {{QStringLiteral("item"), QString::fromLatin1(id)},
                                                  {QStringLiteral("reopen"), true}}));

    // "&Data"
    r << open("STKTab", to("DataChng", ShowMode::Show));
    r << open("Edt", to("DataSet", ShowMode::Show));
    r << open("mnuTabVw", to("frmTable", ShowMode::Show));
    r << open("mnuDataImport", to("frmDataImport", ShowMode::Front));
    r << open("Closing", to("Clos", ShowMode::Modal));

    // Toolbar (by button key)
    r << open("5a", to("frmInv1", ShowMode::Front));
    // Same gate and screen as the menu's Crdt, but with the default Close::Never, so the other
    // screens stay open.
    r << locked("12c", Section::CreditDebit, "crd2", "Acc Receivable", to("frmCRDN", ShowMode::Front));
    r << locked("12a", Section::DailySale, "DSale", "Daily Sale", to("DSale", ShowMode::Show));

    // Main menu screen items 1 to 8
    r << refusingOld(open("PWRD1", to("frmInv1", ShowMode::Max)), "Use Invoice View to see old Invoices");
    r << refusingOld(locked("PWRD2", Section::StockAddition, "Stock", "Add Stock", purchase),
                     "Use Add Stock View to see old Stock Addition");
    r << refusingOld(locked("PWRD3", Section::StockChanges, "STOCKCHNG", "Change Stock", to("StockChng", ShowMode::Max)));
    r << locked("PWRD4", Section::InvoiceView, "Inv1", "Invoice View", to("frmInvVw1", ShowMode::Show));
    r << locked("PWRD5", Section::AddStockView, "Stcard", "Stock View", viewer);
    {
        // No section is named, so alwaysGate alone raises the gate, whatever the locks say. The
        // key is stored in lower case and still matches, because Gate::actionFor turns keys to
        // upper case before comparing.
        Route daily = open("PWRD6", to("DLREP", ShowMode::Max));
        daily.alwaysGate = true;
        daily.gateKey = QString::fromLatin1(GateKey::DailyReport).toLower();
        daily.gateCaption = QStringLiteral("Daily Report");
        r << daily;
    }
    r << locked("PWRD7", Section::CreditDebit, "CRD2", "Acc Receivable", to("frmCRDN", ShowMode::Front));
    r << locked("PWRD8", Section::Ledger, "LGR", "Ledger", to("LGR", ShowMode::Show));
    return r;
}

} // namespace

// Takes the options and the database at each call, so the same route can lead to another screen
// after a change of layout. For example the purchase entry key gives "shStock" under the Short
// layout, and the card viewer key gives "ShStCard". A key that is not one of the general ones
// comes back as it is.
QString resolveScreenKey(const QString &key, const Options &options, const Database &db)
{
    if (key == QLatin1String(ScreenTarget::kPurchaseEntry)) {
        switch (options.purchaseLayout) {
        case Options::PurchaseLayout::Detailed: return QStringLiteral("Stock");
        case Options::PurchaseLayout::Short: return QStringLiteral("shStock");
        case Options::PurchaseLayout::BatchExpiry: return QStringLiteral("StockEx");
        }
    }
    if (key == QLatin1String(ScreenTarget::kCardViewer)) {
        switch (options.purchaseLayout) {
        case Options::PurchaseLayout::Detailed: return QStringLiteral("StCard");
        case Options::PurchaseLayout::Short: return QStringLiteral("ShStCard");
        case Options::PurchaseLayout::BatchExpiry: return QStringLiteral("StCardEx");
        }
    }
    // The stored text is compared after trimming, not as a number: " 10 " picks frmBCDN, while
    // "010" or an empty cell picks frmBC.
    if (key == QLatin1String(ScreenTarget::kBarcode))
        return Info::text(db, InfoCells::UserCode).trimmed() == QLatin1String("10") ? QStringLiteral("frmBCDN")
                                                                                       : QStringLiteral("frmBC");
    return key;
}

namespace Routes {

// The list is built at the first call and never changed, so the pointers find hands out stay good
// while the program runs.
const QList<Route> &all()
{
    static const QList<Route> routes = buildRoutes();
    return routes;
}

// Ids are compared with their case, and the first match wins, so a second route under the same id
// would never be found.
const Route *find(const QString &id)
{
    for (const Route &r : all())
        if (r.id == id)
            return &r;
    return nullptr;
}

// The second line is joined with a line break only when there is one, so the message never ends in
// an empty line.
QString oldDataMessage(const QString &secondLine)
{
    QString m = QStringLiteral("You are working in an old Data. You can not make chandges to it");
    if (!secondLine.isEmpty())
        m += QLatin1Char('\n') + secondLine;
    return m;
}

// Shows nothing and closes nothing itself; the caller carries the decision out. The order of the
// tests matters: old data is refused before any lock is looked at, so the user is not asked at the
// gate for something that would be refused anyway.
RouteDecision decide(const Route &route, const Database &db, bool oldData)
{
    RouteDecision d;
    if (route.refuseOldData && oldData) {
        d.kind = RouteDecision::Kind::Refuse;
        d.message = oldDataMessage(route.oldDataLine);
        d.title = QString::fromLatin1(kOldDataTitle);
        return d;
    }
    // Set before the gate is considered, so it holds for a gated decision too. WhenOpening is
    // added further down, past the gate's return: with its section locked, Crdt leaves the screens
    // open, while Stccard has them closed.
    d.closeFirst = route.close == Close::Always;
    // The lock is read from the database at each decision. A route with alwaysGate, or with no
    // lock at all, skips that reading.
    const bool gate = route.alwaysGate || (route.lock && Locks::isLocked(db, *route.lock));
    if (gate) {
        d.kind = RouteDecision::Kind::Gate;
        d.gateKey = route.gateKey;
        d.gateCaption = route.gateCaption;
        // The target is left unset on purpose of the flow: what opens after the gate comes from
        // Gate::actionFor.
        return d;
    }
    d.kind = RouteDecision::Kind::Open;
    d.closeFirst = d.closeFirst || route.close == Close::WhenOpening;
    d.target = route.target;
    return d;
}

} // namespace Routes

namespace Gate {

// The key is trimmed and turned to upper case, so "crd2" and "CRD2" are one key, but the caption
// must match exactly. The show mode comes from here and not from the route: Ledger has
// ShowMode::Show in its route and ShowMode::Max here. A new locked route therefore needs its key
// in this chain as well as in the table.
GateAction actionFor(const QString &key, const QString &caption)
{
    GateAction a;
    const QString k = key.trimmed().toUpper();
    // Fills the action in place; the branches that do not call it set the kind themselves.
    auto open = [&a](const char *screen, ShowMode mode, QVariantMap args = {}) {
        a.kind = GateAction::Kind::Open;
        a.target = ScreenTarget{QString::fromLatin1(screen), mode, std::move(args)};
    };
    // The named keys come before the single letters, so a key that matches a name is never taken
    // for a section's letter.
    if (k == QLatin1String(GateKey::Stock)) open(ScreenTarget::kPurchaseEntry, ShowMode::Max);
    else if (k == QLatin1String(GateKey::CardViewer)) open(ScreenTarget::kCardViewer, ShowMode::Max);
    else if (k == QLatin1String(GateKey::PurchaseReport)) open("frmPRC", ShowMode::Show);
    else if (k == QLatin1String(GateKey::StockChange)) open("StockChng", ShowMode::Max);
    else if (k == QLatin1String(GateKey::DailyReport)) {
        open("DLREP", ShowMode::Max);
        // Only this key asks for the active screen to be closed first.
        a.closeActiveFirst = true;
    } else if (k == QLatin1String(GateKey::Cards)) open("CRD", ShowMode::Max);
    else if (k == QLatin1String(GateKey::Expenses)) open("frmExpenses", ShowMode::Show);
    else if (k == QLatin1String(GateKey::Accounts))
        open(caption == QLatin1String("Acc Payable") ? "frmCRDNSup" : "frmCRDN", ShowMode::Front);
    else if (k == QLatin1String(GateKey::DailySale)) open("DSale", ShowMode::Max);
    else if (k == QLatin1String(GateKey::InvoiceView)) open("frmInvVw1", ShowMode::Show);
    else if (k == QLatin1String(GateKey::Bank)) open("BankSt", ShowMode::Max);
    else if (k == QLatin1String(GateKey::Addition)) {
        // Any other caption, "Addition Section1" among them, stays on tab 0.
        int t = 0;
        if (caption == QLatin1String("Addition Section2")) t = 1;
        else if (caption == QLatin1String("Addition Section3")) t = 2;
        else if (caption == QLatin1String("Addition Section4")) t = 3;
        open("FrmAdd", ShowMode::Max, tab(t));
    } else if (k == QLatin1String(GateKey::Ledger)) open("LGR", ShowMode::Max);
    else if (k == QLatin1String(GateKey::SaleReport)) open("frmSale", ShowMode::Max);
    else if (k == QLatin1String(GateKey::YearReport)) {
        // The year report has a kind of its own, so a caller that handles only Open will miss it
        // even though the target is filled in.
        a.kind = GateAction::Kind::YearReport;
        a.target = ScreenTarget{QStringLiteral("YearReport"), ShowMode::Show, {}};
    } else if (k == QLatin1String(GateKey::CashTransactions)) open("CashnHand", ShowMode::Max);
    else if (k == QLatin1String(GateKey::ShowProfit)) a.kind = GateAction::Kind::ShowProfit;
    else if (Locks::sectionOfLetter(k, &a.section) && k.size() == 1)
        a.kind = GateAction::Kind::Unlock;
    // A key that matched nothing leaves the kind at GateAction's default. The section counts only
    // when the kind is Unlock, since the letter lookup writes to it before the key's length is
    // tested.
    return a;
}

// Differs from closeFormsList in one name each way: CRD is here and PWRD is not. The two lists are
// kept apart, so a new screen may need adding to both.
QStringList screensClosed()
{
    return {QStringLiteral("FrmAdd"), QStringLiteral("CRD"), QStringLiteral("DLREP"), QStringLiteral("frmList"),
            QStringLiteral("frmSplash"), QStringLiteral("frmInvVw1"), QStringLiteral("StockChng"),
            QStringLiteral("LGR"), QStringLiteral("StCard"), QStringLiteral("Stock"), QStringLiteral("STR")};
}

} // namespace Gate

// The screens RouteRunner closes when a decision has closeFirst set. PWRD is among them and CRD is
// not, so an open CRD outlasts such a route.
QStringList closeFormsList()
{
    return {QStringLiteral("FrmAdd"), QStringLiteral("DLREP"), QStringLiteral("frmList"), QStringLiteral("frmSplash"),
            QStringLiteral("frmInvVw1"), QStringLiteral("StockChng"), QStringLiteral("PWRD"), QStringLiteral("StCard"),
            QStringLiteral("Stock"), QStringLiteral("STR"), QStringLiteral("LGR")};
}

} // namespace cnorda
