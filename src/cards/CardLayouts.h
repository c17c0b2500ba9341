#pragma once

#include "printing/PrintLayouts.h"

#include <QString>
#include <functional>

namespace cnorda {

class Database;

// The page and thermal layouts a purchase card prints on. The printing
// subsystem's layouts are set at start (installPageLayouts); until one is
// set, a card print that needs it says that it is not available.
namespace CardLayouts {

enum class Layout {
    Batch,    // rptInvExp, "3- Batch Expiry Distribution" (PrintInvBatch)
    General,  // rptInv2, "1- General Simple Style" (PrintInvGeneral)
    Thermal,  // rptPurchTherm1, the thermal card (PrintCardTherm)
    Card,     // rptInv, the card layout (PrintCard)
};

using Routine = std::function<void(const Database &db, const PrintLayouts::Call &call)>;

void set(Layout layout, Routine routine);
bool has(Layout layout);
// Runs the layout; false when none is set.
bool run(const Database &db, Layout layout, const PrintLayouts::Call &call);
// Forgets every layout (tests).
void clear();

// What a missing layout is called in the "not available" message.
QString functionOf(Layout layout);

// Sets the printing subsystem's four card layouts.
void installPageLayouts();

} // namespace CardLayouts
} // namespace cnorda
