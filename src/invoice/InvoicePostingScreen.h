#pragma once

#include <QWidget>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cnorda {

class Database;

// "Invoice Posting": the credit invoices of account customers that have no
// ledger row, and posting a chosen one with the amount received
// (InvoicePosting). No menu opens it; the screen registry knows it by name.
// Registered as frmPostInv.
class InvoicePostingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoicePostingScreen(const Database &db, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // Text1 "Inv #" to Text6 "Received".
    QLineEdit *box(int index) const;

    // Opening and after a posting: the boxes emptied, the grid filled.
    void refresh();
    // A click on a grid row: its figures in the boxes.
    void rowClicked(int row);
    // "Received" left: more than the amount is warned about (yellow box).
    void receivedLeft();
    // "Save".
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    enum Box { InvNo, CustCode, CustName, Dated, Amount, Received };

    const Database &m_db;
    QTableView *m_grid;
    QStandardItemModel *m_model;
    QLineEdit *m_boxes[6];
    bool m_maximised = false;
};

} // namespace cnorda
