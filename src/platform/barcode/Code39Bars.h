#pragma once

#include <QList>
#include <QString>

class QPainter;
class QRectF;

namespace cnorda {

// A Code 39 symbol as its bars, made by zint: no check character, no text
// under the bars. The code is given without the asterisks (zint adds the
// start and stop characters itself); lower-case letters encode as capitals.
class Code39Bars
{
public:
    // Modules of white space on each side of the bars, inside the field:
    // scanners need it to find where the symbol starts.
    static constexpr int QuietModules = 10;

    struct Bar {
        int start = 0; // first module, counted from the symbol's left edge
        int width = 0; // in modules
    };

    // Encodes the code. A code zint refuses gives no bars and its reason.
    static Code39Bars encode(const QString &code);
    // The code of a bar text "*CODE*": one leading and one trailing asterisk
    // dropped (a text without them is taken as it is).
    static QString codeOfBarText(const QString &barText);
    // The first character that Code 39 cannot carry (after upper-casing),
    // or a null QChar when every character is fine.
    static QChar firstRefused(const QString &code);

    bool ok() const { return m_error.isEmpty(); }
    // zint's reason for refusing the code ("Invalid character in data ...").
    QString error() const { return m_error; }
    // What the symbol carries, start and stop characters included ("*A1*").
    QString text() const { return m_text; }
    // The width of the symbol in modules, without the quiet zones.
    int modules() const { return m_modules; }
    const QList<Bar> &bars() const { return m_bars; }

    // Paints the bars into the field (in the painter's coordinates): every
    // module a whole number of device pixels, the quiet zones inside the
    // field, the symbol centred across and as tall as the field. A field
    // narrower than one pixel a module still shows the bars, squeezed.
    // A refused code paints nothing.
    void paint(QPainter &painter, const QRectF &field) const;

private:
    QString m_error;
    QString m_text;
    int m_modules = 0;
    QList<Bar> m_bars;
};

} // namespace cnorda
