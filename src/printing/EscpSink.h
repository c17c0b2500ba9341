#pragma once

#include "TextSink.h"

#include <QByteArray>

namespace cnorda {

// The byte back-end: the text in the printer's code page, CR LF for each
// line end. The ESC/P codes travel inside the text as their characters.
class EscpSink : public TextSink
{
public:
    void put(int column, const QString &chars) override;
    void lineEnd() override;

    const QByteArray &bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

} // namespace cnorda
