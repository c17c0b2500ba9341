#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

namespace cnorda {

// The balance sheet (CRD): assets and liabilities as the stored balances
// stand, with their totals and the net. Reads Bank, BStat, Stock, Customer
// and Topay only, never the ledgers.
//
// Each side lists banks, stock, customers and suppliers in that order, each
// part by code; equal rows are all kept (a customer and a supplier with the
// same code, name and amount both count).
class BalanceSheet
{
public:
    struct Side {
        ReportTable rows; // Code, Details, NTotal
        double total = 0; // rounded to whole units (halves to even) after each row
    };
    struct Sheet {
        Side assets, liabilities;
        double net = 0;
    };

    explicit BalanceSheet(const Database &db);

    // Reads both sides. Throws DbError.
    Sheet fill() const;
    // The side's total as the screen keeps it.
    static double total(const ReportTable &rows);
    // A figure as the labels show it.
    static QString figure(double value);

    // rptBalSheet: the rows read again, liabilities negated, and the net
    // label with the net last shown on the screen.
    CoreReports::Prepared print(double netShown) const;
    bool showPrint(double netShown) const;

    // The statements of the two sides (for the plan checks).
    static QString assetsSql();
    static QString liabilitiesSql();

private:
    ReportTable side(const QString &sql) const;

    const Database &m_db;
};

} // namespace cnorda
