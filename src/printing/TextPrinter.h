#pragma once

#include "TextSink.h"

#include <QString>

namespace cnorda {

// The line writer of the dot-matrix layouts. A statement is a list of
// items followed by a line end (CR LF), unless it is ended with noLineEnd().
//
// A column counter starts at 1; every character written moves it by one,
// control codes and line feeds inside a text included; the writer's own
// line end sets it back to 1.
//   - tab(n): spaces up to column n; nothing at n; past n a line end first,
//     then spaces up to n on the new line; n below 1 acts as 1.
//   - zone(): spaces up to the next 14-column print zone (15, 29, ...); from
//     column 1 it goes to 15.
//   - number(v): " " or "-", the digits, then one space.
//   - text(s): as it is; an empty text writes nothing.
class TextPrinter
{
public:
    explicit TextPrinter(TextSink &sink) : m_sink(sink) {}

    TextPrinter &text(const QString &s);
    // A whole number as a number item.
    TextPrinter &number(qint64 v);
    // A figure as a number item (PrintText::figure's shortest form).
    TextPrinter &figure(double v);
    TextPrinter &tab(int n);
    TextPrinter &zone();
    TextPrinter &space(int n);
    TextPrinter &fill(int n, QChar c);
    TextPrinter &font(const QString &family, double pointSize);

    // Ends the statement with the line end.
    void end();
    // Ends the statement without one (the column counter keeps counting).
    void noLineEnd() {}

    int column() const { return m_column; }

    // What a number item writes, and its length without the padding.
    static QString numberItem(qint64 v);
    static QString figureItem(double v);
    static int len(qint64 v) { return int(QString::number(v).size()); }
    static int len(const QString &s);

private:
    void put(const QString &s);

    TextSink &m_sink;
    int m_column = 1;
};

} // namespace cnorda
