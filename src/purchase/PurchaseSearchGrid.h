#pragma once

#include "core/Routines.h"

#include <QFrame>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cnorda {

// The search grid of the purchase entry screen (Frame7 with the grid MSF):
// items in every layout, suppliers in the Detailed layout, with the side
// boxes TxtCd, txtName, txtSTP and txtQty showing the highlighted row.
class PurchaseSearchGrid : public QFrame
{
    Q_OBJECT
public:
    enum class Mode { None = 0, Suppliers = 1, Items = 2 }; // SearchMode

    explicit PurchaseSearchGrid(QWidget *parent = nullptr);

    // Fills the grid (column 0, the row numbers, hidden), shows it with the
    // first row highlighted and gives it the focus.
    void open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips);
    // Empties and hides the grid.
    void close();
    Mode mode() const { return m_mode; }
    bool isOpen() const { return isVisible(); }

    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // A value of the highlighted row by grid column (0 is the row number);
    // empty when the grid has no row.
    QString value(int column) const;
    QTableView *view() const { return m_view; }

signals:
    void entered();
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSideBoxes();

    Mode m_mode = Mode::None;
    QTableView *m_view;
    QStandardItemModel *m_model;
    QLineEdit *m_code, *m_name, *m_price, *m_qty;
};

} // namespace cnorda
