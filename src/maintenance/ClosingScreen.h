#pragma once

#include "PeriodClosing.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;

// The closing screen (Clos, "Closing"): the open period's figures, the
// administrator's login, "Close Data", "Set quantity to zero", and the
// switch to a closed period's copy and back.
class ClosingScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ClosingScreen(Database &db, QWidget *parent = nullptr);

    void login();
    PeriodClosing::Outcome closeData();
    void setQuantityToZero();
    void connectToClosing();
    void connectCurrentData();

private:
    void showFigures();

    Database &m_db;
    PeriodClosing m_logic;
    QLabel *m_sale = nullptr, *m_profit = nullptr, *m_days = nullptr, *m_items = nullptr, *m_customers = nullptr,
           *m_liabilities = nullptr, *m_invoices = nullptr;
    QLineEdit *m_password = nullptr;
    QCheckBox *m_zero = nullptr;
    QPushButton *m_close = nullptr, *m_current = nullptr, *m_setZero = nullptr, *m_connect = nullptr;
    QComboBox *m_periods = nullptr;
};

} // namespace cnorda
