/*
 * Keeps the print routines in one process-wide table keyed by layout: set or installPageLayouts
 * fills it, run looks a layout up and calls its routine, and a layout without one makes run answer
 * false.
 */
#include "CardLayouts.h"

#include "printing/PageLayouts.h"

#include <QHash>

namespace cnorda::CardLayouts {

namespace {

QHash<Layout, Routine> &routines()
{
    static QHash<Layout, Routine> map;
    return map;
}

} // namespace

void set(Layout layout, Routine routine)
{
    // An empty function is removed rather than stored, since calling one would throw; what has()
    // finds can be called.
    if (routine)
        routines().insert(layout, std::move(routine));
    else
        routines().remove(layout);
}

bool has(Layout layout)
{
    return routines().contains(layout);
}

bool run(const Database &db, Layout layout, const PrintLayouts::Call &call)
{
    const auto it = routines().constFind(layout);
    if (it == routines().constEnd())
        return false;
    // The routine is called where it sits in the table, so it must not call set or clear
    // meanwhile.
    it.value()(db, call);
    return true;
}

void clear()
{
    routines().clear();
}

QString functionOf(Layout layout)
{
    switch (layout) {
    case Layout::Batch:
        return QStringLiteral("Printing a purchase card in \"3- Batch Expiry Distribution\"");
    case Layout::General:
        return QStringLiteral("Printing a purchase card in \"1- General Simple Style\"");
    case Layout::Thermal:
        return QStringLiteral("Printing a purchase card on the thermal printer");
    case Layout::Card:
        break;
    }
    return QStringLiteral("Printing a purchase card on the card layout");
}

void installPageLayouts()
{
    set(Layout::Batch, PageLayouts::printInvBatch);
    set(Layout::General, PageLayouts::printInvGeneral);
    set(Layout::Thermal, PageLayouts::printCardTherm);
    set(Layout::Card, PageLayouts::printCard);
}

} // namespace cnorda::CardLayouts
