#pragma once

#include "core/Routines.h"

namespace cnorda {

class Database;

// The counts panel of the code changes tab: how many rows the master tables
// hold, and the number of items of every company that has items.
struct StockCounts
{
    qint64 items = 0;
    qint64 customers = 0;
    qint64 companies = 0;
    qint64 parties = 0;
    qint64 taxItems = 0;

    static StockCounts read(const Database &db);
    // The panel's lines: caption and count.
    QStringList lines() const;
    // Cmp, Company, Items per company with items.
    static Routines::Grid companyItems(const Database &db);
};

} // namespace cnorda
