/*
 * Shows the message of a print that has no routine, under one title.
 */
#include "PrintHook.h"

#include "platform/Dialogs.h"

#include <QString>

namespace cnorda::PrintHooks {

void tellNotSetUp(const char *text)
{
    dialogs().message(QString::fromLatin1(text), QString::fromLatin1(kNotSetUpTitle), Dialogs::Icon::Information);
}

} // namespace cnorda::PrintHooks
