/*
 * Runs the start-up wiring in two stages. registerAll fills the shared screen registry and sets
 * the print routines; main calls it once the shared database is set and before a main window
 * exists. attach comes later, when main has made the window but not yet shown or loaded it.
 */
#include "app/AppSetup.h"

#include "app/PrintingSetup.h"
#include "app/ReprintSetup.h"
#include "accounts/AccountsScreens.h"
#include "barcode/BarcodeScreens.h"
#include "cards/CardViewerScreens.h"
#include "distribution/DistributionScreens.h"
#include "invoice/InvoiceScreens.h"
#include "maintenance/DataCommands.h"
#include "maintenance/MaintenanceScreens.h"
#include "masterdata/MasterDataScreens.h"
#include "purchase/PurchaseScreens.h"
#include "reports/CoreReportCommands.h"
#include "reportscreens/ReportScreens.h"
#include "shell/CoreScreens.h"
#include "shell/MainWindow.h"
#include "sms/SmsScreens.h"
#include "ui/ScreenRegistry.h"

namespace cnorda::AppSetup {

void registerAll()
{
    CoreReportCommands::registerAll(ScreenRegistry::instance());
    registerCoreScreens();
    registerDataCommands();
    registerMaintenanceScreens();
    registerSmsScreens();
    registerMasterDataScreens();
    registerAccountsScreens();
    registerInvoiceScreens();
    registerPurchaseScreens();
    registerCardViewers();
    registerReportScreens();
    registerDistributionScreens();
    registerBarcodeScreens();
    installInvoicePrinting();
    installInvoiceViewPrinting();
    installRemotePrinting();
    installCardPrinting();
}

void attach(MainWindow &window, const Database &db)
{
    // Connects the window's userIn signal, so this must come before main loads the window for the
    // poll to catch it.
    attachPrintPoll(window, db);
    CoreReportCommands::attachReportWindows(window.mdiArea());
}

} // namespace cnorda::AppSetup
