/*
 * Registers one factory for each of four screen keys. A factory builds a new screen under the
 * parent it is given and ignores the argument map. Database::shared() is called inside the factory
 * and not during registration, so calling registerCashScreens does not itself ask for the
 * database.
 */
#include "BalanceSheetScreen.h"
#include "BankStatementScreen.h"
#include "CashInHandScreen.h"
#include "ExpensesScreen.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The cash book, the bank ledger, the expenses and the balance sheet.
void registerCashScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("CashnHand"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new CashInHandScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("BankSt"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new BankStatementScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("frmExpenses"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new ExpensesScreen(Database::shared(), parent);
    });
    r.add(QStringLiteral("CRD"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new BalanceSheetScreen(Database::shared(), parent);
    });
}

} // namespace cnorda
