#pragma once

#include "ScreenParts.h"

#include "core/Database.h"

class QTabWidget;

namespace cnorda {

class CompanyTab;
class DailySaleTab;
class ProfitChartTab;

// "Daily Report" (DLREP): the year chart, the day's sale and profit by six
// searches, and the companies with their items. A one-shot start-up fills
// the three tabs one second after opening; every activation shows today.
class DailyReportScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit DailyReportScreen(const Database &db, QWidget *parent = nullptr);

    void startUp();
    DailySaleTab *saleTab() const { return m_sale; }
    ProfitChartTab *chartTab() const { return m_chart; }
    CompanyTab *companyTab() const { return m_company; }

private:
    const Database &m_db;
    QTabWidget *m_tabs = nullptr;
    ProfitChartTab *m_chart = nullptr;
    DailySaleTab *m_sale = nullptr;
    CompanyTab *m_company = nullptr;
};

} // namespace cnorda
