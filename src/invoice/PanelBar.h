#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace cnorda {

// A status bar of numbered panels (1-based), each a label of its own width
// that can be hidden and clicked.
class PanelBar : public QFrame
{
    Q_OBJECT
public:
    // widthsTwips: one width per panel, in twips (1/1440 inch).
    PanelBar(const QString &name, const QList<int> &widthsTwips, QWidget *parent = nullptr);

    int count() const { return int(m_panels.size()); }
    QString text(int panel) const;
    void setText(int panel, const QString &text);
    bool isPanelVisible(int panel) const;
    void setPanelVisible(int panel, bool visible);
    QLabel *panel(int panel) const;
    void clearAll();

signals:
    void clicked(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_panels;
    QList<bool> m_visible;
};

} // namespace cnorda
