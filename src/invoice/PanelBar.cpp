/*
 * Lays out a row of sunken labels and addresses them by 1-based panel number. panel() does the
 * range check for reading, writing and hiding, so a number outside the bar gives an empty text or
 * does nothing. Clicks reach the bar through an event filter on each label and leave it as
 * clicked() with the same numbering.
 */
#include "PanelBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace cnorda {

PanelBar::PanelBar(const QString &name, const QList<int> &widthsTwips, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 1, 2, 1);
    lay->setSpacing(2);
    for (int i = 0; i < widthsTwips.size(); ++i) {
        auto *l = new QLabel(this);
        l->setObjectName(name + QStringLiteral("_") + QString::number(i + 1));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // At 96 dpi a pixel is 15 twips, so 1500 twips becomes 100 pixels.
        l->setMinimumWidth(widthsTwips.at(i) / 15);
        l->setFixedHeight(20);
        l->installEventFilter(this);
        lay->addWidget(l);
        m_panels.append(l);
        m_visible.append(true);
    }
    lay->addStretch(1);
}

QLabel *PanelBar::panel(int panel) const
{
    return (panel >= 1 && panel <= m_panels.size()) ? m_panels.at(panel - 1) : nullptr;
}

QString PanelBar::text(int panel) const
{
    QLabel *l = this->panel(panel);
    return l ? l->text() : QString();
}

void PanelBar::setText(int panel, const QString &text)
{
    if (QLabel *l = this->panel(panel))
        l->setText(text);
}

bool PanelBar::isPanelVisible(int panel) const
{
    // This answers from the bar's own flag, since QLabel::isVisible() would also be false while a
    // parent window is hidden.
    return panel >= 1 && panel <= m_visible.size() && m_visible.at(panel - 1);
}

void PanelBar::setPanelVisible(int panel, bool visible)
{
    if (QLabel *l = this->panel(panel)) {
        m_visible[panel - 1] = visible;
        l->setVisible(visible);
    }
}

void PanelBar::clearAll()
{
    for (QLabel *l : std::as_const(m_panels))
        l->clear();
}

bool PanelBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast pointer is just compared, not dereferenced; an object that is no panel gives -1
        // and no click.
        const int i = int(m_panels.indexOf(static_cast<QLabel *>(watched)));
        if (i >= 0)
            emit clicked(i + 1);
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
