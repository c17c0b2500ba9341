#pragma once

#include "ScreenParts.h"
#include "core/Database.h"

class QComboBox;
class QRadioButton;

namespace cnorda {

// "Company Wise Stock" (frmCompStock): every company's items, or one
// company's, three to a line under a heading per company. A report screen:
// maximised, closed by Esc, Ctrl+F4 or "Close".
class CompanyStockScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit CompanyStockScreen(const Database &db, QWidget *parent = nullptr);

    void showReport();

private:
    const Database &m_db;
    QRadioButton *m_all = nullptr, *m_selected = nullptr;
    QComboBox *m_companies = nullptr;
};

} // namespace cnorda
