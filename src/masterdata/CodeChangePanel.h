#pragma once

#include "ItemCodeChange.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QStandardItemModel;

namespace cnorda {

// The third tab of the item master editor ("Co&de Changes"): renaming an
// item code ("Save &1") or a company code ("Save &2"), and the counts of the
// master data with the items of every company, as they were at opening.
class CodeChangePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CodeChangePanel(const Database &db, QWidget *parent = nullptr);

    // Fills the counts panel and the company grid (once, at opening).
    void load();
    void focusFirst();

    // Enter in the boxes and the two buttons.
    void previousItemEntered();
    void newItemEntered();
    void saveItem();
    void previousCompanyEntered();
    void newCompanyEntered();
    void saveCompany();

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void refocus(QLineEdit *box);
    QLineEdit *lineBox(const char *name);

    const Database &m_db;
    ItemCodeChange m_change;
    QLineEdit *m_prevItem = nullptr, *m_newItem = nullptr, *m_itemName = nullptr;
    QLineEdit *m_prevCompany = nullptr, *m_newCompany = nullptr, *m_companyName = nullptr;
    QPushButton *m_saveItem = nullptr, *m_saveCompany = nullptr;
    QList<QLabel *> m_counts;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_gridModel = nullptr;
};

} // namespace cnorda
