/*
 * Lets the user choose all companies or one, then prepares the stock report and shows it in the
 * viewer. The constructor fills the company list once, so companies added later appear when the
 * screen is next built. showReport turns the choice into an optional code, where no value means
 * every company. The screen keeps a reference to the database, which must outlive it.
 */
#include "CompanyStockScreen.h"
#include "CompanyStock.h"
#include "ScreenParts.h"

#include "core/StockText.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cnorda {

CompanyStockScreen::CompanyStockScreen(const Database &db, QWidget *parent)
    : ReportScreen("frmCompStock", QStringLiteral("Company Wise Stock"), parent), m_db(db)
{
    auto *outer = new QVBoxLayout(this);
    auto *options = new QHBoxLayout;
    m_all = new QRadioButton(QStringLiteral("All Companies"), this);
    m_all->setObjectName(QStringLiteral("Option1"));
    m_selected = new QRadioButton(QStringLiteral("Selected Company"), this);
    m_selected->setObjectName(QStringLiteral("Option2"));
    m_selected->setChecked(true);
    options->addWidget(m_all);
    options->addWidget(m_selected);
    outer->addLayout(options);

    m_companies = ScreenParts::pickList("Combo1", this);
    QStringList entries;
    // The lambda is called on the spot so that a failed query gives an empty list and the screen
    // still opens.
    for (const Row &r : [&] {
             try {
                 return db.rows(QStringLiteral("SELECT Name, SNo FROM Company ORDER BY Name"));
             } catch (const std::exception &) {
                 return Rows();
             }
         }())
        entries << r.value(0).toString() + QStringLiteral("      ") + r.value(1).toString();
    ScreenParts::fill(m_companies, entries);
    outer->addWidget(m_companies);

    auto *show = CardWidgets::button("Command1", QStringLiteral("Show Report"), this);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(show);
    buttons->addWidget(closeButton);
    outer->addLayout(buttons);
    outer->addStretch(1);

    // "Selected Company" is already checked by now and the list is visible, so no first call is
    // needed. The two buttons exclude each other, so watching one of them covers both directions.
    connect(m_all, &QRadioButton::toggled, this, [this](bool on) { m_companies->setVisible(!on); });
    connect(show, &QPushButton::clicked, this, &CompanyStockScreen::showReport);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

void CompanyStockScreen::showReport()
{
    std::optional<qint64> company;
    if (m_selected->isChecked())
        company = StockText::trailingCode(m_companies->currentText());
    // The wait cursor covers the database work and is taken off before the viewer opens, so the
    // viewer does not come up under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CoreReports::Prepared p;
    const bool ok = CoreReports::reportFailures([&] { p = CompanyStock::prepare(m_db, company); });
    QApplication::restoreOverrideCursor();
    // p is filled only if preparing succeeded; after a failure there is nothing to show.
    if (ok)
        CoreReports::reportFailures([&] { ReportViewer::show(p.layout, p.data); });
}

} // namespace cnorda
