/*
 * Runs the step it is given and turns a DbError into a message and false; other exceptions pass
 * through to the caller.
 */
#include "CardAction.h"

#include "core/DbError.h"
#include "platform/Dialogs.h"

namespace cnorda::CardAction {

bool run(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Database Error"), Dialogs::Icon::Critical);
    }
    return false;
}

} // namespace cnorda::CardAction
