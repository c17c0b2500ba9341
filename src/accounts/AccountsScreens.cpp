#include "AccountsScreens.h"

namespace cnorda {

// Each group of screens registers itself; see the register* functions of
// this folder.
void registerVoucherScreens(); // vouchers and the customer report
void registerCashScreens(); // cash book, bank, expenses, balance sheet
void registerLedgerScreens(); // ledger screen, statements, supplier balances

void registerAccountsScreens()
{
    registerVoucherScreens();
    registerCashScreens();
    registerLedgerScreens();
}

} // namespace cnorda
