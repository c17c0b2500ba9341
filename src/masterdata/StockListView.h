#pragma once

#include <QTableView>

namespace cnorda {

class StockListModel;

// The stock list's grid (DG2). A double click switches editing on and off
// (the background shows which); Enter moves the cell cursor one cell on,
// also after storing a typed cell; Delete removes the current item while
// editing is on. Typed cells pass the code-box key filter.
class StockListView : public QTableView
{
    Q_OBJECT
public:
    explicit StockListView(QWidget *parent = nullptr);

    void setStockModel(StockListModel *model);
    StockListModel *stockModel() const { return m_model; }

    void setEditingOn(bool on);
    // The next cell: the next column, then the first column of the next row.
    void moveNext();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void paintBackground();

    StockListModel *m_model = nullptr;
};

} // namespace cnorda
