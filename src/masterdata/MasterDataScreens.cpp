#include "MasterDataScreens.h"

namespace cnorda {

// Each group of screens registers itself; see the register* functions of
// this folder.
void registerCardScreens();
void registerItemScreens();
void registerAccountScreens(); // vouchers and the customer report
void registerCashScreens(); // cash book, bank, expenses, balance sheet
void registerLedgerScreens(); // ledger screen, statements, supplier balances

void registerMasterDataScreens()
{
    registerCardScreens();
    registerItemScreens();
    registerAccountScreens();
    registerCashScreens();
    registerLedgerScreens();
}

} // namespace cnorda
