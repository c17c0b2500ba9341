#pragma once

#include "SalesmanCards.h"
#include "SalesmanReport.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace cnorda {

class CardListModel;

// The "Sale Man" screen: the salesman card with its list, and one
// salesman's item sale report over the ticked filters.
// Registered as FrmSaleman.
class SalesmanScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SalesmanScreen(const Database &db, QWidget *parent = nullptr);

    // The buttons.
    void save();
    void clear();
    void remove();
    void showReport();

    // The report's filters as the screen holds them.
    SalesmanReport::Filters filters() const;

    void closeScreen();

private:
    void lookUp();
    void takeListRow(int row);
    void refillList();
    QGroupBox *filterFrame(QCheckBox *check, const QString &title, QWidget *parent);

    const Database &m_db;
    SalesmanCards m_cards;
    std::optional<qint64> m_shown;
    QLineEdit *m_id, *m_name, *m_mobile, *m_fromInv, *m_toInv;
    QPushButton *m_save, *m_clear, *m_report;
    QTableView *m_list;
    CardListModel *m_model;
    QCheckBox *m_byDate, *m_byInvoice, *m_byArea, *m_byCompany, *m_byGroup;
    QDateEdit *m_from, *m_to;
    QComboBox *m_area, *m_company, *m_fromGroup, *m_toGroup;
};

} // namespace cnorda
