#pragma once

#include "core/Database.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableView;

namespace cnorda {

// The daily report's "Comp&any" tab: the companies, a company's items with
// their stock, the next free code and a look-up by code.
class CompanyTab : public QWidget
{
    Q_OBJECT
public:
    CompanyTab(const Database &db, QWidget *parent = nullptr);

    // The start-up: the company grid, the next free code, company 1's items.
    void fillCompanies();
    // The start-up: the picker, its first company chosen.
    void fillPicker();
    void showItems(qint64 company);

signals:
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const Database &m_db;
    QTableView *m_companies = nullptr;
    QComboBox *m_picker = nullptr;
    QTableView *m_items = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
};

} // namespace cnorda
