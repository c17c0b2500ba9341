#pragma once

#include <QLabel>

namespace cnorda {

// The bar preview of a label screen's item row: its text is the code box's
// text, drawn as the Code 39 bars the labels print (by the same painter as
// the label layouts). A text the bars cannot carry shows zint's reason.
class BarPreviewLabel : public QLabel
{
    Q_OBJECT
public:
    explicit BarPreviewLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace cnorda
