#pragma once

#include "StockList.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

class StockListModel;
class StockListView;

// The second tab of the item master editor ("ST&OCK LIST"): the items
// filtered by company, name and largest quantity, with their total cost;
// editing in the list, "Edit" on the item card and "&Print".
class StockListPanel : public QWidget
{
    Q_OBJECT
public:
    explicit StockListPanel(const Database &db, QWidget *parent = nullptr);

    // Fills the company filter (blank entry chosen) and shows the list.
    void load();
    // Reads the list again under the filters.
    void refresh();
    StockListFilter filter() const;
    StockListModel *model() const { return m_model; }
    StockListView *view() const { return m_view; }
    QString totalText() const;
    void focusFirst();

    // "&Print" by the printer kind chosen at this moment.
    void print();
    // The dot-matrix listing of the rows as last refreshed. False when it
    // could not be printed (said already).
    bool printDotMatrix();

signals:
    // "Edit": the current row's item for the item card.
    void editItem(const QString &itemCode);

private:
    void printLayout(bool thermal);

    const Database &m_db;
    QComboBox *m_company = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_maxQty = nullptr;
    StockListModel *m_model = nullptr;
    StockListView *m_view = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_print = nullptr;
};

} // namespace cnorda
