#pragma once

#include "core/Routines.h"

#include <QFrame>

class QAbstractItemModel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cnorda {

// The floating pick grid of the invoice screen (customers or items) with the
// detail boxes of the highlighted row under it.
class InvoicePickGrid : public QFrame
{
    Q_OBJECT
public:
    enum class Mode { None = 0, Customers = 1, Items = 2 };

    explicit InvoicePickGrid(QWidget *parent = nullptr);

    // A pick list over its model: whole rows, one at a time, read-only, no
    // row headers; its keys go to the owner's event filter.
    static void setUpList(QTableView *view, QAbstractItemModel *model, QObject *keyFilter);

    // Fills the grid (its first column the row numbers, hidden), shows it with
    // the first row highlighted and gives it the focus.
    void open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips, int leftAlignedUpTo);
    // Empties and hides the grid.
    void close();
    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_mode != Mode::None; }

    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // A value of the highlighted row by grid column (0 is the row number).
    QString value(int column) const;

    QTableView *view() const { return m_view; }

signals:
    void entered();
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDetails();

    Mode m_mode = Mode::None;
    QTableView *m_view;
    QStandardItemModel *m_model;
    QLineEdit *m_code, *m_name, *m_price, *m_qty;
};

} // namespace cnorda
