#pragma once

#include <QString>

namespace cnorda {

// Where the line writer's characters go: the raw bytes of a dot-matrix
// printer, or a page drawn with the printer's fonts. The writer keeps the
// columns; a sink only places what it is given.
class TextSink
{
public:
    virtual ~TextSink() = default;
    // Characters starting at the 1-based column (each takes one column,
    // control codes included).
    virtual void put(int column, const QString &chars) = 0;
    // The writer's own line end.
    virtual void lineEnd() = 0;
    // The font of what follows; the byte printer has its own and ignores it.
    virtual void setFont(const QString &family, double pointSize)
    {
        Q_UNUSED(family);
        Q_UNUSED(pointSize);
    }
    // Bold or regular for what follows (the byte printer ignores it).
    virtual void setBold(bool bold) { Q_UNUSED(bold); }
};

} // namespace cnorda
