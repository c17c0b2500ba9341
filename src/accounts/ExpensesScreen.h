#pragma once

#include "ExpenseBook.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace cnorda {

class CardListModel;
class ExpenseHeadModel;

// The "Expenses Details" screen: entry, change and deletion of expenses,
// the list from a date, the criteria list and report, and the heads grid.
// The logic is ExpenseBook.
// Registered as frmExpenses.
class ExpensesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ExpensesScreen(const Database &db, QWidget *parent = nullptr);

    // The buttons.
    void save();
    void clearAll();
    void editCurrent();
    void remove();
    void showList();
    void showReport();
    // Says a backwards period of the criteria; true when refused.
    bool datesRefused() const;
    void closeScreen();

    ExpenseBook::Criteria criteria() const;
    // The row "&Save" rewrites (loaded or saved last); none for a new one.
    std::optional<qint64> loaded() const { return m_loaded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillEntries();
    void fillHeadLists();

    const Database &m_db;
    ExpenseBook m_book;
    std::optional<qint64> m_loaded;
    QTabWidget *m_tabs;
    QLineEdit *m_sno, *m_amount;
    QDateEdit *m_date, *m_fromDate, *m_critFrom, *m_critTo;
    QComboBox *m_head, *m_critHead;
    QPlainTextEdit *m_details;
    QPushButton *m_clear;
    QTableView *m_entries, *m_result, *m_heads;
    CardListModel *m_entriesModel, *m_resultModel;
    ExpenseHeadModel *m_headModel;
    QLabel *m_entriesTotal, *m_resultTotal;
    QCheckBox *m_byDate, *m_byHead;
};

} // namespace cnorda
