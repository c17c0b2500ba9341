#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace cnorda {

class Database;
class OrderListModel;

// "Purchase Order ": the shared list of items to reorder (PerOrder), items
// added from one company's item grid by a double-click, and the list
// printed as a request form.
// Registered as frmList.
class PurchaseOrderListScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PurchaseOrderListScreen(const Database &db, QWidget *parent = nullptr);

    QLineEdit *headerBox(int index) const;  // Text1 to Text3
    QTableView *listGrid() const { return m_mso; }
    OrderListModel *listModel() const { return m_model; }
    QTableView *itemGrid() const { return m_fxg; }
    QComboBox *companyBox() const { return m_combo; }

    // frmList.LoadOrderList: the list, its count and its amount.
    void loadOrderList();
    // The company box chose a company: its items in the item grid.
    void companyChosen();
    // Double-click in the item grid: the item of that row joins the list.
    void addItemAt(int row);
    void clearTable();
    void print();

private:
    void showItems(qint64 company, bool withBonus);

    const Database &m_db;
    QLineEdit *m_head[3];
    QTableView *m_mso;
    OrderListModel *m_model;
    QLabel *m_count, *m_amount;
    QComboBox *m_combo;
    QTableView *m_fxg;
    QStandardItemModel *m_items;
};

} // namespace cnorda
