#pragma once

#include "ScreenParts.h"
#include "ShortDailySale.h"

class QDateEdit;
class QLabel;
class QRadioButton;
class QTableView;

namespace cnorda {

// The short daily sale screen (DSale): sale, sale return, purchase and
// purchase return of today, this month or a date range, side by side.
class ShortDailySaleScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit ShortDailySaleScreen(const Database &db, QWidget *parent = nullptr);

    ShortDailySale::Request request() const;
    // "Sho&w".
    void showFigures();
    void report();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleBold(QTableView *grid);

    const Database &m_db;
    QList<QRadioButton *> m_periods;
    QRadioButton *m_summary = nullptr, *m_detail = nullptr;
    QDateEdit *m_from = nullptr, *m_to = nullptr;
    QTableView *m_sale = nullptr, *m_saleReturn = nullptr, *m_purchase = nullptr, *m_purchaseReturn = nullptr;
    QLabel *m_hide = nullptr, *m_saleTitle = nullptr, *m_purchaseTitle = nullptr;
    QLabel *m_purchaseTotal = nullptr, *m_returnTotal = nullptr;
    QMap<int, QLabel *> m_cells; // Label2(n)
};

} // namespace cnorda
