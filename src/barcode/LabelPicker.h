#pragma once

#include "core/Routines.h"

#include <QFrame>

class QStandardItemModel;
class QTableView;

namespace cnorda {

// The label screens' picker (Frame3 with the grid MSG): the items of a
// lookup with several matches, laid over the item rows. Enter or a double
// click takes the highlighted row, Esc hides it.
class LabelPicker : public QFrame
{
    Q_OBJECT
public:
    explicit LabelPicker(QWidget *parent = nullptr);

    // Fills the grid with its column widths in twips, shows it over the
    // parent's area with the first row highlighted and gives it the focus.
    void open(const Routines::Grid &grid, const QList<int> &widthsTwips);
    void close();
    bool isOpen() const { return isVisible(); }

    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // A value of the highlighted row by grid column (0 is "S.NO").
    QString value(int column) const;
    QTableView *view() const { return m_view; }

signals:
    void entered();
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    QStandardItemModel *m_model;
};

} // namespace cnorda
