#pragma once

#include "PurchaseReport.h"
#include "ScreenParts.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace cnorda {

// "Purchase Report" (frmPRC): purchase card lines under up to five
// criteria, in a grid with totals and in the sale report's layouts, and the
// stock left of one supplier's items.
class PurchaseReportScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit PurchaseReportScreen(const Database &db, QWidget *parent = nullptr);

    PurchaseReport::Criteria criteria() const;
    void showList();
    void report();
    void supplierStock();

private:
    const Database &m_db;
    ScreenParts::Criterion m_date, m_card, m_company, m_supplier, m_item;
    QDateEdit *m_from = nullptr, *m_to = nullptr;
    QLineEdit *m_cardFrom = nullptr, *m_cardTo = nullptr, *m_itemCode = nullptr;
    QComboBox *m_companies = nullptr, *m_suppliers = nullptr;
    QLabel *m_itemName = nullptr;
    QRadioButton *m_detailed = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_discValue = nullptr, *m_netValue = nullptr, *m_discCaption = nullptr;
};

} // namespace cnorda
