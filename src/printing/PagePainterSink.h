#pragma once

#include "TextSink.h"

#include <QFont>
#include <QList>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace cnorda {

// The page back-end: the same columns drawn on a page printer, one column
// being the average character width of the current font. A font the
// computer lacks falls back to the fixed-pitch system font of that size, so
// the columns stay where the layout counted them. A line is as high as the
// font's size in points. Control codes take their column and draw nothing.
// A line that would pass the foot of the page starts a new page.
//
// It keeps what it drew (page, top in twips, column, text, font) so that a
// layout can be checked without looking at pictures.
//
// A document wider than its page is narrowed as a whole (every line by the
// same measure, so the columns stay under their captions): a first pass
// only measures (measuring()), the second draws with across() below 1.
class PagePainterSink : public TextSink
{
public:
    struct Run
    {
        int page = 1;
        double top = 0;  // twips from the top of the page
        int column = 1;
        QString text;
        QString family;  // the font asked for
        double pointSize = 0;
        bool bold = false;
    };

    // The painter is active on the device.
    PagePainterSink(QPagedPaintDevice &device, QPainter &painter);

    void put(int column, const QString &chars) override;
    void lineEnd() override;
    void setFont(const QString &family, double pointSize) override;
    void setBold(bool bold) override;

    const QList<Run> &runs() const { return m_runs; }
    // A sink that draws nothing and only measures how far across the
    // letters would reach (widest(), in device pixels).
    void measureOnly() { m_measuring = true; }
    double widest() const { return m_widest; }
    // Every column and letter narrowed to this part of its width.
    void setAcross(double k) { m_across = k; }
    // The font drawn for a family and size: that family when the computer
    // has it, else the fixed-pitch system font; bold and italic off.
    static QFont resolveFont(const QString &family, double pointSize);

private:
    double lineHeight() const;
    double toTwips(double pixels) const;

    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    QFont m_font;
    QString m_family;
    double m_size = 10;
    bool m_bold = false;
    double m_y = 0;
    int m_page = 1;
    bool m_measuring = false;
    double m_widest = 0;
    double m_across = 1;
    QList<Run> m_runs;
};

} // namespace cnorda
