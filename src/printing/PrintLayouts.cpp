/*
 * Keeps one table of layout routines and one queue routine for the whole program; callers register
 * them first, and a print that finds none returns false instead of failing.
 */
#include "PrintLayouts.h"

#include <QHash>

namespace cnorda::PrintLayouts {

namespace {

QHash<Routine, LayoutRoutine> &layouts()
{
    static QHash<Routine, LayoutRoutine> map;
    return map;
}

QueueRoutine &queueRoutine()
{
    static QueueRoutine fn;
    return fn;
}

} // namespace

void setLayout(Routine routine, LayoutRoutine fn)
{
    // An empty function removes the entry, so run never calls an empty one, which would throw.
    if (fn)
        layouts().insert(routine, std::move(fn));
    else
        layouts().remove(routine);
}

bool hasLayout(Routine routine)
{
    return layouts().contains(routine);
}

bool run(const Database &db, const Call &call)
{
    const auto it = layouts().constFind(call.routine);
    if (it == layouts().constEnd())
        return false;
    // Called in place from the table, so a routine must not replace or remove its own registration
    // while it runs.
    it.value()(db, call);
    return true;
}

void setQueue(QueueRoutine fn)
{
    queueRoutine() = std::move(fn);
}

bool hasQueue()
{
    return bool(queueRoutine());
}

bool queue(const Database &db, const InvoiceToPrint &invoice)
{
    if (!queueRoutine())
        return false;
    queueRoutine()(db, invoice);
    return true;
}

void clear()
{
    layouts().clear();
    queueRoutine() = {};
}

} // namespace cnorda::PrintLayouts
