#pragma once

#include "CashBook.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace cnorda {

class CardListModel;

// The "Cash Transactions" screen: today's balances, the movements of a
// period, the four cash reports and the correction of today's opening
// balance. The logic is CashBook.
// Registered as CashnHand.
class CashInHandScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CashInHandScreen(const Database &db, QWidget *parent = nullptr);

    CashBook::Period period() const;
    // Lists the selected period (ShowCashList).
    void showCashList();
    // "Save" of the correction box.
    void saveCorrection();
    void showReport(CashBook::Report which);
    void printForm();
    void closeScreen();

private:
    void periodClicked();

    CashBook m_book;
    QTabWidget *m_tabs;
    QRadioButton *m_periods[3];
    QLabel *m_fromCap, *m_toCap;
    QDateEdit *m_from, *m_to;
    QLabel *m_opening, *m_closing;
    QLineEdit *m_amount;
    QTableView *m_grid;
    CardListModel *m_model;
};

} // namespace cnorda
