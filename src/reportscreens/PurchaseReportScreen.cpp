/*
 * Builds a form of optional purchase filters and turns what the user ticked into a grid with two
 * totals, or into a printed report. The constructor creates the inputs, and criteria() reads them
 * into one plain struct that the list, its totals and the report work from. The SQL and the
 * layouts come from the PurchaseReport functions; this code handles input, display and failure
 * messages. Listing and reporting first ask PurchaseReport::refusal, so ranges in the wrong order
 * stop before a query runs. The supplier stock report takes a shorter path and uses only the
 * chosen supplier entry.
 */
#include "PurchaseReportScreen.h"
#include "PurchaseReportControls.h"
#include "SaleReport.h"

#include "core/Numbers.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreReports.h"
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
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

// Keeps a reference to the database, not a copy, so db must outlive the screen. The signals are
// connected last, once every widget that the slots read exists.
PurchaseReportScreen::PurchaseReportScreen(const Database &db, QWidget *parent)
    : ReportScreen("frmPRC", QStringLiteral("Purchase Report"), parent), m_db(db)
{
    // The date range starts as the current month so far: opened on 17 March, it runs from 1 March
    // to 17 March.
    const QDate today = Clock::today();
    auto *outer = new QHBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("Purchase Record"), this);
    panel->setObjectName(QStringLiteral("Frame1"));
    auto *pl = new QGridLayout(panel);
    ScreenParts::CriteriaRows rows{pl, panel};
    // l is reused for each criterion and points to the row layout that was added last, so a
    // criterion's widgets must be put in before the next rows.add call.
    QHBoxLayout *l = rows.add(m_date, PurchaseReportControls::dateOn, "Date", "Frame2", "Date Range");
    m_from = new QDateEdit(QDate(today.year(), today.month(), 1), m_date.frame);
    m_from->setObjectName(QLatin1String(PurchaseReportControls::from));
    m_to = new QDateEdit(today, m_date.frame);
    m_to->setObjectName(QLatin1String(PurchaseReportControls::to));
    for (QDateEdit *d : {m_from, m_to})
        d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    l->addWidget(new QLabel(QStringLiteral("From:"), m_date.frame));
    l->addWidget(m_from);
    l->addWidget(new QLabel(QStringLiteral("To:"), m_date.frame));
    l->addWidget(m_to);

    l = rows.add(m_card, PurchaseReportControls::numbersOn, "Card No", "Frame3", "Invoice Range");
    m_cardFrom = CardWidgets::box(PurchaseReportControls::numberFrom, m_card.frame);
    m_cardTo = CardWidgets::box(PurchaseReportControls::numberTo, m_card.frame);
    m_cardFrom->setText(QStringLiteral("1"));
    // Format 'f' with no decimals keeps a large card number readable. The default format of
    // QString::number would turn 1234567 into 1.23457e+06, which is no longer an exact card
    // number.
    m_cardTo->setText(QString::number(Numbers::toDouble(db.scalar(QStringLiteral("SELECT MAX(CRD) FROM StCard"))), 'f', 0));
    l->addWidget(new QLabel(QStringLiteral("From:"), m_card.frame));
    l->addWidget(m_cardFrom);
    l->addWidget(new QLabel(QStringLiteral("To:"), m_card.frame));
    l->addWidget(m_cardTo);

    l = rows.add(m_company, "Check4", "Company", "Frame5", "Company");
    m_companies = ScreenParts::companyList(db, "Combo2", m_company.frame, l);

    l = rows.add(m_supplier, "Check5", "Supplier", "Frame6", "Supplier");
    m_suppliers = ScreenParts::supplierList(db, "Combo3", m_supplier.frame, l);

    l = rows.add(m_item, "Check7", "Item", "Frame9", "Item Code");
    const ScreenParts::ItemInputs item = ScreenParts::itemInputs(db, m_item.frame, l);
    m_itemCode = item.code;
    m_itemName = item.name;

    // Both radio buttons have the panel as parent, so Qt makes them exclusive. That is why only
    // m_detailed is kept as a member: when it is off, Grouped is on.
    m_detailed = new QRadioButton(QStringLiteral("Detailed"), panel);
    m_detailed->setObjectName(QStringLiteral("Option1"));
    m_detailed->setChecked(true);
    auto *grouped = new QRadioButton(QStringLiteral("Grouped"), panel);
    grouped->setObjectName(QLatin1String(PurchaseReportControls::grouped));
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_detailed);
    kinds->addWidget(grouped);
    // Taking rows.row and moving it on puts the radio buttons and then the push buttons on grid
    // rows of their own, across both columns. A fixed row number here would have to change
    // whenever a criterion is added above.
    pl->addLayout(kinds, rows.row++, 0, 1, 2);
    auto *showButton = CardWidgets::button(PurchaseReportControls::show, QStringLiteral("Show List"), panel);
    auto *reportButton = CardWidgets::button("Command2", QStringLiteral("Report"), panel);
    auto *stockButton = CardWidgets::button("Command4", QStringLiteral("Supplier Remaining Stock"), panel);
    auto *closeButton = CardWidgets::button("Command3", QStringLiteral("Close"), panel);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {showButton, reportButton, stockButton, closeButton})
        buttons->addWidget(b);
    pl->addLayout(buttons, rows.row++, 0, 1, 2);
    outer->addWidget(panel);

    auto *right = new QVBoxLayout;
    m_grid = ScreenParts::grid(PurchaseReportControls::grid, this);
    right->addWidget(m_grid, 1);
    auto *totals = new QGridLayout;
    m_discCaption = ScreenParts::label("Label6", QStringLiteral("Net Profit :"), this);
    m_discValue = ScreenParts::label("Label7", QStringLiteral("0.00"), this);
    m_netValue = ScreenParts::label("Label2", QStringLiteral("0.00"), this);
    totals->addWidget(m_discCaption, 0, 0);
    totals->addWidget(m_discValue, 0, 1);
    totals->addWidget(ScreenParts::label("Label3", QStringLiteral("Net Amount Total :"), this), 1, 0);
    totals->addWidget(m_netValue, 1, 1);
    right->addLayout(totals);
    outer->addLayout(right, 1);

    connect(showButton, &QPushButton::clicked, this, &PurchaseReportScreen::showList);
    connect(reportButton, &QPushButton::clicked, this, &PurchaseReportScreen::report);
    connect(stockButton, &QPushButton::clicked, this, &PurchaseReportScreen::supplierStock);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

// Copies each input whether or not its box is ticked; the matching On flag says if the value
// counts. Code that uses the struct must test the flag first, because an unticked date range still
// holds valid dates.
PurchaseReport::Criteria PurchaseReportScreen::criteria() const
{
    PurchaseReport::Criteria c;
    c.dateOn = m_date.box->isChecked();
    c.from = m_from->date();
    c.to = m_to->date();
    c.cardOn = m_card.box->isChecked();
    c.cardFrom = m_cardFrom->text();
    c.cardTo = m_cardTo->text();
    c.companyOn = m_company.box->isChecked();
    c.company = m_companies->currentText();
    c.supplierOn = m_supplier.box->isChecked();
    c.supplier = m_suppliers->currentText();
    c.itemOn = m_item.box->isChecked();
    c.item = m_itemCode->text();
    c.itemName = m_itemName->text();
    c.detailed = m_detailed->isChecked();
    return c;
}

// The criteria are read once, so the rows and the totals below them answer the same question even
// though they come from separate queries.
void PurchaseReportScreen::showList()
{
    const PurchaseReport::Criteria c = criteria();
    // refuse gets the optional reason, and a true result ends the call with the grid and totals as
    // they were.
    if (refuse(PurchaseReport::refusal(c), QStringLiteral("Purchase Report")))
        return;
    try {
        ScreenParts::show(m_grid, ScreenQuery::run(m_db, PurchaseReport::list(c)), true);
        // The widths come from the sale report and depend on the kind of list, so the purchase
        // list has to keep the same column order as the sale list in both its detailed and grouped
        // forms.
        ScreenParts::setWidths(m_grid, SaleReport::listWidths(c.detailed));
        const PurchaseReport::Totals t = PurchaseReport::totals(m_db, c);
        m_netValue->setText(Numbers::fmt2(t.net));
        m_discValue->setText(Numbers::fmt2(t.disc));
        m_discCaption->setText(QStringLiteral("Total Disc:"));
    } catch (const std::exception &e) {
        // Failures end here in a message because this runs as a button's slot, and Qt does not
        // support exceptions that leave a slot and pass through its event loop.
        dialogs().message(QStringLiteral("The list could not be made.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Purchase Report"), Dialogs::Icon::Critical);
    }
}

void PurchaseReportScreen::report()
{
    const PurchaseReport::Criteria c = criteria();
    if (refuse(PurchaseReport::refusal(c), QStringLiteral("Purchase Report")))
        return;
    // Both preparing and showing run inside the callback, so a failure in either one goes to
    // reportFailures. The lambda captures by reference, which needs the callback to run before
    // this method returns.
    CoreReports::reportFailures([&] {
        const auto p = PurchaseReport::prepareReport(m_db, c, Clock::today());
        ReportViewer::show(p.layout, p.data);
    });
}

void PurchaseReportScreen::supplierStock()
{
    // The box is ticked for the user and stays ticked afterwards, so the next Show List or Report
    // is limited to this supplier as well. No refusal check is made, since no range takes part.
    m_supplier.box->setChecked(true);
    const QString entry = m_suppliers->currentText();
    CoreReports::reportFailures([&] {
        const auto p = PurchaseReport::prepareSupplierStock(m_db, entry);
        ReportViewer::show(p.layout, p.data);
    });
}

} // namespace cnorda
