#pragma once

#include "ExpiryReport.h"
#include "ScreenParts.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableView;

namespace cnorda {

// "Expiry Report" (frmExp): batches expiring up to a month, narrowed by up
// to four more criteria, in a grid and in the layout rptExpiry.
class ExpiryReportScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit ExpiryReportScreen(const Database &db, QWidget *parent = nullptr);

    ExpiryReport::Criteria criteria() const;
    void showList();
    void report();

private:
    const Database &m_db;
    ScreenParts::Criterion m_date, m_batch, m_company, m_supplier, m_item;
    QDateEdit *m_upTo = nullptr;
    QLineEdit *m_batchNo = nullptr, *m_itemCode = nullptr;
    QComboBox *m_companies = nullptr, *m_suppliers = nullptr;
    QLabel *m_itemName = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace cnorda
