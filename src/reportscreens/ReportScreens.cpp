/*
 * Connects screen and command names to the code that opens or runs them. Screens are registered as
 * factories that build a new widget on each call, and commands as functions that run at once
 * without a screen of their own. Nothing is opened or queried during registration: the shared
 * database is looked up when an entry is used. The stock entries are registered from within the
 * first function, so a single call at startup covers both groups.
 */
#include "ReportScreens.h"
#include "DailyReportScreen.h"
#include "PurchaseReportScreen.h"
#include "SaleReportScreen.h"
#include "ShortDailySaleScreen.h"
#include "CompanyStockScreen.h"
#include "ExpiryReportScreen.h"
#include "StockSummaryScreen.h"
#include "QuickReports.h"
#include "StockExport.h"

#include "PurchaseReport.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "masterdata/MasterCardPrints.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreReports.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The factories ignore their argument map and hand the parent to the new widget, so with a parent
// given, Qt's parent and child rule deletes the screen.
void registerReportScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("DLREP"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new DailyReportScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmSale"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new SaleReportScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("DSale"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new ShortDailySaleScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmPRC"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new PurchaseReportScreen(Database::shared(), parent);
    });
    // "Supplier Remaining Stock" for other screens (the distribution
    // launcher's supplier stock position): the supplier's list entry.
    r.addCommand(QStringLiteral("rptSupSt"), [](QWidget *, const QVariantMap &args) {
        // A missing supplierEntry gives an empty string, not an error, and that empty text is
        // passed on to prepareSupplierStock.
        const QString entry = args.value(QStringLiteral("supplierEntry")).toString();
        CoreReports::reportFailures([&] {
            const auto p = PurchaseReport::prepareSupplierStock(Database::shared(), entry);
            ReportViewer::show(p.layout, p.data);
        });
    });
    registerStockReports(r);
}

// Already called by registerReportScreens with the same registry, so a separate call at startup
// would add these names a second time.
void registerStockReports(ScreenRegistry &r)
{
    r.add(QStringLiteral("frmExp"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new ExpiryReportScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmStockSummary"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new StockSummaryScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmCompStock"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new CompanyStockScreen(Database::shared(), parent);
    });
    // The Report menu's quick reports and stock exports.
    using Cmd = void (*)(const Database &);
    // Cmd is a plain function pointer, so the lambdas in this table must capture nothing; one with
    // a capture would not compile. Whatever a command needs has to come from db or from a global
    // such as liveOptions().
    const QList<QPair<const char *, Cmd>> commands{
        {"mnuDailySale", [](const Database &db) { QuickReports::dailySale(db); }},
        {"ShortList", [](const Database &db) { MasterCardPrints::show([&] { return QuickReports::prepareShortList(db); }); }},
        {"Stk",
         [](const Database &db) {
             // The options are read each time the command runs, so a changed printer choice takes
             // effect without a restart. The answer is fixed before show is called.
             const bool thermal = QuickReports::thermal(liveOptions());
             MasterCardPrints::show([&] { return QuickReports::prepareStockAmount(db, thermal); });
         }},
        {"TotStock",
         [](const Database &db) {
             const bool thermal = QuickReports::thermal(liveOptions());
             MasterCardPrints::show([&] { return QuickReports::prepareTotalStock(db, thermal); });
         }},
        {"CloseRpt", [](const Database &db) { MasterCardPrints::show([&] { return QuickReports::prepareClosing(db); }); }},
        {"AreaCustomer",
         [](const Database &db) { MasterCardPrints::show([&] { return QuickReports::prepareAreaCustomers(db); }); }},
        {"CompLst", [](const Database &db) { MasterCardPrints::show([&] { return MasterCardPrints::companies(db); }); }},
        {"mnuStockEx", [](const Database &db) { StockExport::exportStock(db); }},
        {"mnuCstock", [](const Database &db) { StockExport::exportCompanyStock(db); }},
    };
    for (const auto &[key, cmd] : commands) {
        // The pointer is copied into a plain variable because C++17 does not let a lambda capture
        // a structured binding. The lambda then holds its own copy, which stays valid after the
        // commands list is destroyed on return.
        const Cmd run = cmd;
        r.addCommand(QString::fromLatin1(key), [run](QWidget *, const QVariantMap &) { run(Database::shared()); });
    }
}

} // namespace cnorda
