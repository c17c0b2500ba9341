#pragma once

#include "ExportSelection.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;

// "Company Reports" (frmDist2): the principal exports screen. One selection
// panel (dates, company, item groups, distributor code) read by every
// button at the moment it runs; the export files, the three plain lists and
// "Open Folder". Every opening starts afresh and re-stamps the invoices'
// areas from their customers.
class ExportsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ExportsScreen(const Database &db, QWidget *parent = nullptr);

    ExportSelection selection() const;
    // Runs a button's command as its click does.
    void press(const QString &button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void open();
    void clear();
    void storeCode();
    QPushButton *button(QWidget *frame, const char *name, const QString &caption);
    bool companyChosen();

    const Database &m_db;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_company = nullptr;
    QComboBox *m_groupFrom = nullptr;
    QComboBox *m_groupTo = nullptr;
    QLineEdit *m_code = nullptr;
};

} // namespace cnorda
