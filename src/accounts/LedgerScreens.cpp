/*
 * Ties each screen key to a factory that builds a new widget under the parent it is given. The
 * factories leave the argument map unused and call Database::shared() only when they run, so
 * registering touches no database. Both statement keys build a StatementWindow and differ only in
 * the Kind passed, which fixes its searches, texts and report.
 */
#include "SupplierAccountReportsScreen.h"
#include "LedgerScreen.h"
#include "StatementWindow.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The ledger screen, the two statements and the supplier balance report.
void registerLedgerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("LGR"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new LedgerScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("AccStatment"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new StatementWindow(Database::shared(), StatementWindow::Kind::Customer, parent);
    });
    r.add(QStringLiteral("frmPartyDet"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new StatementWindow(Database::shared(), StatementWindow::Kind::Supplier, parent);
    });
    r.add(QStringLiteral("frmSuppAccRep"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new SupplierAccountReportsScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
