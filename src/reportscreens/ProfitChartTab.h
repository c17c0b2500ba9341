#pragma once

#include "core/Database.h"

#include <QWidget>

class QBarSet;
class QChartView;
class QComboBox;
class QLabel;
class QWidget;

namespace cnorda {

// The daily report's "&Profit Chart" tab: a year's monthly profit,
// expenses and net profit, and the year report.
class ProfitChartTab : public QWidget
{
    Q_OBJECT
public:
    ProfitChartTab(const Database &db, QWidget *parent = nullptr);

    // The start-up: the years of the month summary, the latest drawn.
    void fillYears();
    // Choosing a year.
    void draw(const QString &yearText);

signals:
    void exitRequested();

private:
    const Database &m_db;
    QComboBox *m_years = nullptr;
    QLabel *m_yearShown = nullptr;
    QChartView *m_chart = nullptr;
    QWidget *m_table = nullptr;
    QList<QLabel *> m_profit, m_expenses, m_net;
};

} // namespace cnorda
