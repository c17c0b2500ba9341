/*
 * Draws column text on a paged device, letter by letter on a grid as wide as the current font's
 * average character. put places text on the current line and lineEnd moves down, so several puts
 * can share a line. Font and boldness are kept here and handed to the painter at each change.
 */
#include "PagePainterSink.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace cnorda {

PagePainterSink::PagePainterSink(QPagedPaintDevice &device, QPainter &painter)
    : m_device(device), m_painter(painter)
{
    setFont(QStringLiteral("draft 10cpi"), 10);
}

QFont PagePainterSink::resolveFont(const QString &family, double pointSize)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    // Qt silently substitutes a font it lacks, so the family really found is compared with the one
    // asked for.
    if (QFontInfo(f).family().compare(family, Qt::CaseInsensitive) != 0) {
        f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        f.setPointSizeF(pointSize);
    }
    f.setBold(false);
    f.setItalic(false);
    return f;
}

void PagePainterSink::setFont(const QString &family, double pointSize)
{
    m_family = family;
    m_size = pointSize;
    m_font = resolveFont(family, pointSize);
    // resolveFont returns the font with bold off, so the current boldness has to be set again.
    m_font.setBold(m_bold);
    m_painter.setFont(m_font);
}

void PagePainterSink::setBold(bool bold)
{
    m_bold = bold;
    m_font.setBold(bold);
    m_painter.setFont(m_font);
}

double PagePainterSink::lineHeight() const
{
    // A line is as high as the font's size (10 points: 200 twips), as on
    // the printers the page heights were worked out for.
    return m_size * m_device.logicalDpiY() / 72.0;
}

double PagePainterSink::toTwips(double pixels) const
{
    return pixels * 1440.0 / m_device.logicalDpiY();
}

void PagePainterSink::put(int column, const QString &chars)
{
    const QFontMetricsF fm(m_font, &m_device);
    // The page breaks when text arrives, not in lineEnd, so trailing line ends open no empty page.
    // The test for m_y above 0 keeps a line taller than the page from breaking again at the top.
    if (m_y > 0 && m_y + lineHeight() > m_device.height()) {
        if (!m_measuring)
            m_device.newPage();
        m_y = 0;
        ++m_page;
    }
    const double cell = fm.averageCharWidth();
    const QList<uint> points = chars.toUcs4();
    for (int i = 0; i < points.size(); ++i) {
        const char32_t cp = points.at(i);
        if (cp < 0x20 || cp == 0x7f || cp == u' ')
            continue;
        const QString letter = QString::fromUcs4(&cp, 1);
        // Columns count from 1: column 5 and i = 2 give 6 cells. Skipped blanks still advance i.
        const double x = (column - 1 + i) * cell;
        if (m_measuring) {
            m_widest = qMax(m_widest, x + qMax(cell, fm.horizontalAdvance(letter)));
            continue;
        }
        m_painter.save();
        m_painter.translate(x * m_across, m_y + fm.ascent());
        m_painter.scale(m_across, 1.0);
        m_painter.drawText(QPointF(0, 0), letter);
        m_painter.restore();
    }
    m_runs.append(Run{m_page, toTwips(m_y), column, chars, m_family, m_size, m_bold});
}

void PagePainterSink::lineEnd()
{
    m_y += lineHeight();
}

} // namespace cnorda
