#pragma once

#include "DailyReport.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace cnorda {

// The daily report's "Daily Sa&le" tab: six search modes, the figures, the
// sale and return grids, "Print" and the calculator.
class DailySaleTab : public QWidget
{
    Q_OBJECT
public:
    DailySaleTab(const Database &db, QWidget *parent = nullptr);

    // Clicking a mode's option button.
    void chooseMode(DailyReport::Mode mode);
    // "&Find".
    void find();
    // At every activation: "&Date Wise Invoices" for today, without
    // changing the option shown selected.
    void showToday();
    // The one-shot start-up's part: the month box, mode 4, the highest
    // invoice number.
    void startUp();
    // "Print" ("Report" in the month mode).
    void print();

    DailyReport::Mode mode() const { return m_mode; }
    const DailyReport::Figures &figures() const { return m_figures; }
    QString status() const;

signals:
    void exitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpMode(DailyReport::Mode mode);
    void setEntry(const QString &text, bool locked);

    const Database &m_db;
    DailyReport::Mode m_mode = DailyReport::Mode::TodaysTotal;
    DailyReport::Figures m_figures;
    ScreenQuery::Query m_sale;
    qint64 m_highest = 0;

    QList<QRadioButton *> m_options;
    QLabel *m_prompt = nullptr;
    QLineEdit *m_entry = nullptr;
    QDateEdit *m_picker = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_status = nullptr;
    QTableView *m_saleGrid = nullptr;
    QTableView *m_returnGrid = nullptr;
    QList<QLabel *> m_saleLabels, m_profitLabels;
    QPushButton *m_print = nullptr;
};

} // namespace cnorda
