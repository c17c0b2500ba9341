#pragma once

#include "SaleReport.h"
#include "ScreenParts.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace cnorda {

// "Sale Report" (frmSale): the sold lines under up to eight criteria, in a
// grid with totals, in two report layouts, as an item summary, into
// Sale.xlsx, and one customer's invoices on the dot-matrix printer.
class SaleReportScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit SaleReportScreen(const Database &db, QWidget *parent = nullptr);

    SaleReport::Criteria criteria() const;
    void showList();
    void report();
    void invoiceSummary();
    void toExcel();
    void customerInvoices();
    // Double click on the grid: beside the panel or the screen's full width.
    void toggleWide();

private:
    void refillCompanies();
    void refillCustomers();
    void updateCustomerInvoices();

    const Database &m_db;
    ScreenParts::Criterion m_date, m_invoice, m_area, m_company, m_customer, m_salesman, m_supplier, m_item;
    QDateEdit *m_from = nullptr, *m_to = nullptr;
    QLineEdit *m_invFrom = nullptr, *m_invTo = nullptr;
    QComboBox *m_areas = nullptr, *m_companies = nullptr, *m_customers = nullptr, *m_salesmen = nullptr,
              *m_suppliers = nullptr;
    QLineEdit *m_companySearch = nullptr, *m_customerSearch = nullptr, *m_itemCode = nullptr;
    QLabel *m_itemName = nullptr;
    QRadioButton *m_detailed = nullptr, *m_grouped = nullptr;
    QCheckBox *m_withProfit = nullptr;
    QPushButton *m_customerInvoices = nullptr;
    QWidget *m_panel = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_profitCaption = nullptr, *m_profitValue = nullptr, *m_units = nullptr, *m_netValue = nullptr;
    bool m_wide = false;
};

} // namespace cnorda
