/*
 * Appends text as code page 437 bytes, ignoring the column, and ends lines with CR LF.
 */
#include "EscpSink.h"

#include "Cp437.h"

namespace cnorda {

void EscpSink::put(int column, const QString &chars)
{
    Q_UNUSED(column);
    m_bytes += Cp437::encode(chars);
}

void EscpSink::lineEnd()
{
    m_bytes += "\r\n";
}

} // namespace cnorda
