/*
 * Hands a print job to one routine shared by the whole program, or shows a notice while none is
 * set.
 */
#include "PurchasePrinting.h"

#include "platform/Dialogs.h"

namespace cnorda::PurchasePrinting {

namespace {
Routine &routine()
{
    // Created at the first call, so it exists whenever setRoutine runs.
    static Routine r;
    return r;
}
} // namespace

void setRoutine(Routine r)
{
    routine() = std::move(r);
}

bool isSetUp()
{
    return bool(routine());
}

void print(const PurchasePrintJob &job)
{
    if (routine()) {
        routine()(job);
        return;
    }
    dialogs().message(QString::fromLatin1(kNotSetUpText), QString::fromLatin1(kNotSetUpTitle),
                      Dialogs::Icon::Information);
}

} // namespace cnorda::PurchasePrinting
