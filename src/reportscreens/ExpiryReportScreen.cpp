/*
 * Collects the expiry criteria and shows the matching batches, either in the grid beside the panel
 * or in the report viewer. Both ways start from criteria, which reads the widgets afresh, so the
 * report follows what is set at that moment and not what the grid last showed. The screen keeps no
 * result of its own and does not build any SQL; ExpiryReport does that.
 */
#include "ExpiryReportScreen.h"
#include "ExpiryReportControls.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

ExpiryReportScreen::ExpiryReportScreen(const Database &db, QWidget *parent)
    : ReportScreen("frmExp", QStringLiteral("Expiry Report"), parent), m_db(db)
{
    auto *outer = new QHBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("Search Criteria"), this);
    panel->setObjectName(QStringLiteral("Frame1"));
    auto *pl = new QGridLayout(panel);
    ScreenParts::CriteriaRows rows{pl, panel};
    // add sets up the criterion's check box and frame and returns the layout for its input. It has
    // to come first, because the input is created with that frame as its parent.
    QHBoxLayout *l = rows.add(m_date, "Check1", "Date", "Frame2", "Expiry Upto");
    // Starts six months ahead. addMonths falls back to the last day of a shorter month: from 31
    // August 2025 it gives 28 February 2026.
    m_upTo = new QDateEdit(Clock::today().addMonths(6), m_date.frame);
    m_upTo->setObjectName(QStringLiteral("DTP1"));
    m_upTo->setDisplayFormat(QStringLiteral(" MMM,    yyyy"));
    l->addWidget(m_upTo);
    // The date criterion starts switched on, so the first list is limited by date unless the user
    // clears the box.
    m_date.box->setChecked(true);

    l = rows.add(m_batch, "Check2", "Batch No", "Frame3", "Batch Number");
    m_batchNo = CardWidgets::box("Text2", m_batch.frame);
    l->addWidget(m_batchNo);

    l = rows.add(m_company, "Check4", "Company", "Frame5", "Company");
    m_companies = ScreenParts::companyList(db, "Combo2", m_company.frame, l);

    l = rows.add(m_supplier, "Check5", "Supplier", "Frame6", "Supplier");
    m_suppliers = ScreenParts::supplierList(db, "Combo3", m_supplier.frame, l);

    l = rows.add(m_item, "Check7", "Item", "Frame9", "Item Code");
    const ScreenParts::ItemInputs item = ScreenParts::itemInputs(db, m_item.frame, l);
    m_itemCode = item.code;
    m_itemName = item.name;

    auto *showButton = CardWidgets::button(ExpiryReportControls::show, QStringLiteral("Show List"), panel);
    auto *reportButton = CardWidgets::button("Command2", QStringLiteral("Report"), panel);
    auto *closeButton = CardWidgets::button("Command3", QStringLiteral("Close"), panel);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {showButton, reportButton, closeButton})
        buttons->addWidget(b);
    // The buttons take the current row, and the row after it gets the stretch, so spare height
    // gathers below them and the criteria stay together at the top.
    pl->addLayout(buttons, rows.row++, 0, 1, 2);
    pl->setRowStretch(rows.row, 1);
    outer->addWidget(panel);

    m_grid = ScreenParts::grid(ExpiryReportControls::grid, this);
    outer->addWidget(m_grid, 1);

    connect(showButton, &QPushButton::clicked, this, &ExpiryReportScreen::showList);
    connect(reportButton, &QPushButton::clicked, this, &ExpiryReportScreen::report);
    // "Close" closes the screen, as its caption says.
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

// Copies each value whether or not its box is checked; ExpiryReport looks at a value only when the
// matching On flag is set, so text left in an unchecked row has no effect.
ExpiryReport::Criteria ExpiryReportScreen::criteria() const
{
    ExpiryReport::Criteria c;
    c.dateOn = m_date.box->isChecked();
    c.upTo = m_upTo->date();
    c.batchOn = m_batch.box->isChecked();
    c.batch = m_batchNo->text();
    c.companyOn = m_company.box->isChecked();
    c.company = m_companies->currentText();
    c.supplierOn = m_supplier.box->isChecked();
    c.supplier = m_suppliers->currentText();
    c.itemOn = m_item.box->isChecked();
    c.item = m_itemCode->text();
    return c;
}

void ExpiryReportScreen::showList()
{
    try {
        ScreenParts::show(m_grid, ScreenQuery::run(m_db, ExpiryReport::list(criteria())), true);
        // The widths apply to the columns of the model, so they are set after the rows are shown.
        ScreenParts::setWidths(m_grid, ExpiryReport::widths());
    } catch (const std::exception &e) {
        dialogs().message(QStringLiteral("The list could not be made.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Expiry Report"), Dialogs::Icon::Critical);
    }
}

void ExpiryReportScreen::report()
{
    // Read once, so that the captions and the rows of the report come from the same criteria.
    const ExpiryReport::Criteria c = criteria();
    CoreReports::reportFailures([&] {
        const auto p = ExpiryReport::prepare(m_db, c);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
