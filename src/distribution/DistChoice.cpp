/*
 * Gets the code of a list entry through the shared routine.
 */
#include "DistChoice.h"

#include "core/Routines.h"

namespace cnorda {

qint64 DistChoice::code(const QString &control) const
{
    return Routines::codeOfItem(text(control));
}

} // namespace cnorda
