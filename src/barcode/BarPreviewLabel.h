#pragma once

#include <QLabel>

namespace cnorda {

// The bar preview of a label screen's item row: its text is the code box's
// text, drawn as the Code 39 bars the labels print (by the same painter as
// the label layouts). A text the bars cannot carry shows zint's reason; a
// code the chosen labels refuse on the chosen printer shows that refusal,
// word for word as the print run says it, instead of its bars.
class BarPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BarPreviewLabel(QWidget *parent = nullptr);

    // The print run's refusal of the code; empty shows the bars.
    void setRefusal(const QString &text);
    QString refusal() const { return m_refusal; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_refusal;
};

} // namespace cnorda
