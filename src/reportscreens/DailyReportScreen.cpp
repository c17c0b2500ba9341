/*
 * Puts three report tabs on one database reference and one window: an exit request from a tab
 * closes the window, and an activation of the screen makes the sale tab search today's invoices.
 * Nothing is filled in the constructor here; a one-shot timer calls startUp from the event loop
 * after the constructor has returned.
 */
#include "DailyReportScreen.h"
#include "CompanyTab.h"
#include "DailySaleTab.h"
#include "ProfitChartTab.h"

#include "platform/Dialogs.h"
#include "ui/ScreenWindow.h"

#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

DailyReportScreen::DailyReportScreen(const Database &db, QWidget *parent)
    : ReportScreen("DLREP", QStringLiteral("Daily Report"), parent), m_db(db)
{
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_chart = new ProfitChartTab(db, m_tabs);
    m_sale = new DailySaleTab(db, m_tabs);
    m_company = new CompanyTab(db, m_tabs);
    m_tabs->addTab(m_chart, QStringLiteral("&Profit Chart"));
    m_tabs->addTab(m_sale, QStringLiteral("Daily Sa&le"));
    m_tabs->addTab(m_company, QStringLiteral("Comp&any"));
    m_tabs->setCurrentIndex(0);
    outer->addWidget(m_tabs);

    const auto exit = [this] { closeScreenWindow(this); };
    connect(m_chart, &ProfitChartTab::exitRequested, this, exit);
    connect(m_sale, &DailySaleTab::exitRequested, this, exit);
    connect(m_company, &CompanyTab::exitRequested, this, exit);
    connect(this, &ReportScreen::activated, m_sale, &DailySaleTab::showToday);
    // With this as the context object, the call is dropped if the screen is destroyed before the
    // second is over.
    QTimer::singleShot(1000, this, &DailyReportScreen::startUp);
}

void DailyReportScreen::startUp()
{
    // One try spans the four steps, so an exception that escapes one skips those after it.
    try {
        m_sale->startUp();
        m_chart->fillYears();
        m_company->fillCompanies();
        m_company->fillPicker();
    } catch (const std::exception &e) {
        dialogs().message(QStringLiteral("The daily report could not be filled.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Daily Report"), Dialogs::Icon::Critical);
    }
}

} // namespace cnorda
