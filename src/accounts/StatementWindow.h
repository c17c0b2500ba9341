#pragma once

#include "core/Database.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cnorda {

class CardListModel;

// The customer statement (AccStatment, "Customet Statement") and the
// supplier statement (frmPartyDet, "Supplier Detal Report"): separate
// windows that find an account by number or name, show its statement from
// a date on and close themselves.
class StatementWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Kind { Customer, Supplier };

    StatementWindow(const Database &db, Kind kind, QWidget *parent = nullptr);

    // Enter in the account box.
    void search();
    // "Show Report": the statement is shown and the window closes; a
    // supplier statement that fails to show leaves the window open.
    void showReport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hideList();

    const Database &m_db;
    Kind m_kind;
    QLineEdit *m_account;
    QLabel *m_name;
    QDateEdit *m_from, *m_to;
    QPushButton *m_show;
    QTableView *m_list;
    CardListModel *m_model;
};

} // namespace cnorda
