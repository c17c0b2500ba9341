/*
 * Paints the label's text as Code 39 bars, or a reason in small dark red type when the encoder
 * fails or a refusal is set.
 */
#include "BarPreviewLabel.h"

#include "platform/barcode/Code39Bars.h"

#include <QPainter>

namespace cnorda {

BarPreviewLabel::BarPreviewLabel(QWidget *parent)
    : QLabel(parent)
{
    setMinimumHeight(36);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void BarPreviewLabel::setRefusal(const QString &text)
{
    // An unchanged refusal asks for no repaint, which matters because the screen sets it again on
    // each edit.
    if (text == m_refusal)
        return;
    m_refusal = text;
    setToolTip(text);
    update();
}

void BarPreviewLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (text().isEmpty())
        return;
    const Code39Bars bars = Code39Bars::encode(text());
    if (bars.ok() && m_refusal.isEmpty()) {
        bars.paint(p, QRectF(rect()).adjusted(0, 2, 0, -2));
        return;
    }
    QFont f = font();
    f.setPointSizeF(8);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::darkRed);
    // A set refusal is shown ahead of the encoder's own error.
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, m_refusal.isEmpty() ? bars.error() : m_refusal);
}

} // namespace cnorda
