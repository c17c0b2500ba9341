#pragma once

#include "VoucherEntry.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace cnorda {

class CardListModel;

// The customer voucher screen frmCRDN ("Customer Acc") and its supplier twin
// frmCRDNSup ("Supplier Acc"): the line boxes with their key map, the
// working lines, the save, the voucher browse and the three reports. The
// work is VoucherEntry's; the screen copies its boxes in and out and moves
// the cursor where each action says.
class VoucherScreen : public QWidget
{
    Q_OBJECT
public:
    VoucherScreen(const Database &db, const VoucherKind &kind, QWidget *parent = nullptr);

    VoucherEntry &entry() { return m_entry; }

    // The buttons.
    void save();
    void clear();
    void entryReport();
    void accountReport();
    void periodReport();
    void previous();
    void next();
    void closeScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *entryTab();
    QWidget *reportsTab();
    void toBoxes();
    void fromBoxes();
    void refreshLines();
    void apply(VoucherFocus focus);
    void lookup();
    void pickRow();
    void closePick();
    void addLine();
    void editRow(int row);
    void loadTyped();
    bool enterKey(QWidget *box);
    QWidget *leftOf(QWidget *box) const;

    const Database &m_db;
    VoucherEntry m_entry;
    bool m_maximised = false;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_lineNo, *m_entryNo, *m_code, *m_name, *m_prev, *m_details, *m_due, *m_paid, *m_balance,
        *m_loadNo;
    QComboBox *m_salesman = nullptr;      // customers only
    QComboBox *m_reportSalesman = nullptr; // customers only
    QTableView *m_lines, *m_pick;
    CardListModel *m_linesModel, *m_pickModel;
    QLabel *m_totalDue, *m_totalPaid;
    QPushButton *m_save;
    QDateEdit *m_from, *m_to;
};

} // namespace cnorda
