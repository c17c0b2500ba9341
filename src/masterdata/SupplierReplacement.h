#pragma once

#include <functional>

namespace cnorda {

class Database;

// ">>>>" on the company card: replaces the suppliers by one supplier per
// company (same number and name, address "Unknown", nothing payable).
//
// It runs as one transaction. A supplier that purchase cards, purchase
// returns or ledger rows still refer to is kept as it is, and a company
// whose number such a supplier holds gets no second supplier of that number.
class SupplierReplacement
{
public:
    struct Result {
        int deleted = 0;      // suppliers removed
        int kept = 0;         // suppliers kept because rows still use them
        int added = 0;        // suppliers made from companies
        bool hadCompanies = false;
    };

    // The replacement itself, without questions. Throws DbError (nothing
    // changed then).
    static Result run(const Database &db);

    // The button: asks the administrator password (masked); a wrong one or
    // Cancel does nothing. After the replacement afterRun runs (the screen
    // refills its supplier list), then "Completed" is shown when there were
    // companies to copy. True when the replacement ran.
    static bool askAndRun(const Database &db, const std::function<void()> &afterRun = {});
};

} // namespace cnorda
