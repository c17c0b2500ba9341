#pragma once

#include "AccountStatements.h"

#include <QWidget>

class QRadioButton;

namespace cnorda {

// "Supplier Account Reports": the suppliers and what is owed to each on
// rptPay, filtered by the sign of the amount ("Greater than zero" at
// opening).
// Registered as frmSuppAccRep.
class SupplierAccountReportsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SupplierAccountReportsScreen(const Database &db, QWidget *parent = nullptr);

    AccountStatements::BalanceFilter filter() const;
    // "Report"; the screen stays open.
    void report();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const Database &m_db;
    QList<QRadioButton *> m_options;
    bool m_maximised = false;
};

} // namespace cnorda
