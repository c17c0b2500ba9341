/*
 * Holds one print routine for the whole program and passes print jobs to it; until a callable
 * routine is set, print only shows the message that nothing is set up.
 */
#include "InvoiceViewPrinting.h"

#include "platform/Dialogs.h"

namespace cnorda::InvoiceViewPrinting {

namespace {
// Built on first use, so the routine can be set at any point of startup.
Routine &viewRoutine()
{
    static Routine r;
    return r;
}
} // namespace

void setRoutine(Routine r)
{
    viewRoutine() = std::move(r);
}

bool isSetUp()
{
    return bool(viewRoutine());
}

void print(const InvoiceViewPrintJob &job)
{
    if (viewRoutine()) {
        viewRoutine()(job);
        return;
    }
    tellNotSetUp();
}

void tellNotSetUp()
{
    dialogs().message(QString::fromLatin1(kNotSetUpText), QString::fromLatin1(kNotSetUpTitle),
                      Dialogs::Icon::Information);
}

} // namespace cnorda::InvoiceViewPrinting
