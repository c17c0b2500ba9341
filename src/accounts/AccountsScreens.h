#pragma once

namespace cnorda {

// Registers the screens of the accounts (vouchers, customer report, cash
// book, bank, expenses, balance sheet, ledgers and statements) with the
// screen registry (called once from main).
void registerAccountsScreens();

} // namespace cnorda
