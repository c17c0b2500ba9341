#pragma once

#include "BankLedger.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabBar;
class QTableView;

namespace cnorda {

class BankGridModel;
class CardListModel;

// The "Bank Statement" screen: the banks, the deposits and withdrawals of
// the chosen bank, the summary of all balances and the printed statement.
// The logic is BankLedger.
// Registered as BankSt.
class BankStatementScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BankStatementScreen(const Database &db, QWidget *parent = nullptr);

    BankLedger::Tab tab() const;
    qint64 currentBank() const { return m_bank; }

    void loadBanks();
    void chooseBank(int index);
    void showBankEntries();
    // Enter in the number box: loads that entry of this bank and kind.
    void loadEntry();
    // A row of the entries grid into the boxes.
    void entryRowToEdit(int row);
    void save();
    void remove();
    void printStatement();
    void closeScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tabChanged();
    void nextEntryNo();
    void amountEntered();

    const Database &m_db;
    BankLedger m_ledger;
    qint64 m_bank = 0;
    double m_previous = 0;
    bool m_forecast = true;
    QComboBox *m_banks;
    QLabel *m_balance, *m_header, *m_dated, *m_total;
    QTableView *m_bankGrid, *m_entries;
    BankGridModel *m_bankModel;
    CardListModel *m_entriesModel;
    QTabBar *m_tabs;
    QFrame *m_entry;
    QLineEdit *m_number, *m_details, *m_amount;
    QDateEdit *m_date, *m_from, *m_to;
    QPushButton *m_save;
    QListWidget *m_summary;
};

} // namespace cnorda
