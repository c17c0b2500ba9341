#pragma once

#include "core/Database.h"

#include <QWidget>

class QComboBox;
class QRadioButton;

namespace cnorda {

// "Company Wise Stock" (frmCompStock): every company's items, or one
// company's, three to a line under a heading per company.
class CompanyStockScreen : public QWidget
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
