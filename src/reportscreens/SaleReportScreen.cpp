/*
 * Puts the sale criteria on a panel beside a grid and turns the buttons into listings, printed
 * reports and a workbook export. The list, report, summary and export handlers share one path:
 * take a snapshot of the controls, stop if its ranges are refused, then let SaleReport run the
 * queries and shape the result. Printing customer invoices goes its own way and reads the controls
 * directly. The units text that a listing leaves under the grid is reused by the report, and the
 * wide view flag hides the panel while it is set.
 */
#include "SaleReportScreen.h"
#include "SaleReportControls.h"
#include "CustomerInvoices.h"

#include "core/Numbers.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "platform/spreadsheet/Workbook.h"
#include "ui/JobProgress.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreReports.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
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

namespace {

// The parent given here owns the picker and deletes it, so callers keep a plain pointer. The
// format changes what is displayed, not the date value.
QDateEdit *picker(const char *name, const QDate &d, QWidget *parent)
{
    auto *p = new QDateEdit(d, parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    return p;
}

} // namespace

SaleReportScreen::SaleReportScreen(const Database &db, QWidget *parent)
    : ReportScreen("frmSale", QStringLiteral("Sale Report"), parent), m_db(db)
{
    // Read once, so both ends of the default range come from the same day even if midnight passes
    // meanwhile.
    const QDate today = Clock::today();
    auto *outer = new QHBoxLayout(this);
    m_panel = new QGroupBox(QStringLiteral("Sale Record"), this);
    m_panel->setObjectName(QStringLiteral("Frame1"));
    auto *pl = new QGridLayout(m_panel);
    // Each rows.add call sets up the member passed to it, tick box and frame, and returns the
    // layout for the inputs. It has to run before that member's frame is used as a parent.
    ScreenParts::CriteriaRows rows{pl, m_panel};
    QHBoxLayout *l = rows.add(m_date, SaleReportControls::dateOn, "Date", "Frame2", "Date Range");
    m_from = picker(SaleReportControls::from, QDate(today.year(), today.month(), 1), m_date.frame);
    m_to = picker(SaleReportControls::to, today, m_date.frame);
    l->addWidget(new QLabel(QStringLiteral("From:"), m_date.frame));
    l->addWidget(m_from);
    l->addWidget(new QLabel(QStringLiteral("To:"), m_date.frame));
    l->addWidget(m_to);

    l = rows.add(m_invoice, SaleReportControls::numbersOn, "Invoice", "Frame3", "Invoice Range");
    m_invFrom = CardWidgets::box(SaleReportControls::numberFrom, m_invoice.frame);
    m_invTo = CardWidgets::box(SaleReportControls::numberTo, m_invoice.frame);
    m_invFrom->setAlignment(Qt::AlignCenter);
    m_invTo->setAlignment(Qt::AlignCenter);
    m_invFrom->setText(QStringLiteral("1"));
    // Read once, when the screen is built. Without 'f' QString::number would keep six significant
    // digits and turn 1234567 into 1.23457e+06; with 'f' and 0 decimals it stays 1234567.
    m_invTo->setText(QString::number(Numbers::toDouble(db.scalar(QStringLiteral("SELECT MAX(InvNo) FROM InvPar"))), 'f', 0));
    l->addWidget(new QLabel(QStringLiteral("From:"), m_invoice.frame));
    l->addWidget(m_invFrom);
    l->addWidget(new QLabel(QStringLiteral("To:"), m_invoice.frame));
    l->addWidget(m_invTo);

    l = rows.add(m_area, "Check3", "Area", "Frame4", "Area");
    m_areas = ScreenParts::pickList("Combo1", m_area.frame);
    l->addWidget(m_areas);
    // The code is selected ahead of the name because SaleReport::filter later takes the code from
    // the front of the chosen entry's text. The company, customer and salesman lists follow the
    // same order.
    ScreenParts::fill(m_areas, ScreenParts::entries(db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO")));

    l = rows.add(m_company, "Check4", "Company", "Frame5", "Company");
    m_companySearch = CardWidgets::box("Text2", m_company.frame);
    m_companies = ScreenParts::pickList("Combo2", m_company.frame);
    l->addWidget(m_companySearch, 1);
    l->addWidget(m_companies, 3);
    ScreenParts::fill(m_companies, ScreenParts::entries(db, QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Sno")));

    l = rows.add(m_customer, "Check5", "Customer", "Frame6", "Customer");
    m_customerSearch = CardWidgets::box("Text3", m_customer.frame);
    m_customers = ScreenParts::pickList("Combo3", m_customer.frame);
    l->addWidget(m_customerSearch, 1);
    l->addWidget(m_customers, 3);
    ScreenParts::fill(m_customers, ScreenParts::entries(db, QStringLiteral("SELECT AccNo, Name FROM Customer ORDER BY Name")));

    l = rows.add(m_salesman, "Check6", "Salesman", "Frame7", "Salesman");
    m_salesmen = ScreenParts::pickList("Combo4", m_salesman.frame);
    l->addWidget(m_salesmen);
    ScreenParts::fill(m_salesmen, ScreenParts::entries(db, QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID")));

    l = rows.add(m_supplier, "Check9", "Supplier", "Frame8", "Supplier");
    m_suppliers = ScreenParts::supplierList(db, "Combo5", m_supplier.frame, l);

    l = rows.add(m_item, "Check7", "Item", "Frame9", "Item Code");
    // Of these two inputs the code goes into the query, while the name is used in the report's
    // header label.
    const ScreenParts::ItemInputs item = ScreenParts::itemInputs(db, m_item.frame, l);
    m_itemCode = item.code;
    m_itemName = item.name;

    // Radio buttons under one parent exclude each other, so checking Grouped unchecks Detailed and
    // criteria needs to read just one of them.
    m_detailed = new QRadioButton(QStringLiteral("Detailed"), m_panel);
    m_detailed->setObjectName(QStringLiteral("Option1"));
    m_detailed->setChecked(true);
    m_grouped = new QRadioButton(QStringLiteral("Grouped"), m_panel);
    m_grouped->setObjectName(QLatin1String(SaleReportControls::grouped));
    m_withProfit = new QCheckBox(QStringLiteral("With Profit"), m_panel);
    m_withProfit->setObjectName(QStringLiteral("Check8"));
    m_withProfit->setChecked(true);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_detailed);
    kinds->addWidget(m_grouped);
    kinds->addWidget(m_withProfit);
    // Carries on with the row counter of the criteria rows, so the choices and both button rows
    // land below them.
    pl->addLayout(kinds, rows.row++, 0, 1, 2);

    auto *showButton = CardWidgets::button(SaleReportControls::show, QStringLiteral("Show List"), m_panel);
    auto *reportButton = CardWidgets::button("Command2", QStringLiteral("Report"), m_panel);
    auto *excelButton = CardWidgets::button("Command4", QStringLiteral("To Excell"), m_panel);
    auto *closeButton = CardWidgets::button("Command3", QStringLiteral("Close"), m_panel);
    m_customerInvoices = CardWidgets::button("Command5", QStringLiteral("Customer Invoices"), m_panel);
    auto *summaryButton = CardWidgets::button("Command6", QStringLiteral("Invoice Summary"), m_panel);
    auto *b1 = new QHBoxLayout;
    b1->addWidget(showButton);
    b1->addWidget(reportButton);
    b1->addWidget(excelButton);
    auto *b2 = new QHBoxLayout;
    b2->addWidget(m_customerInvoices);
    b2->addWidget(summaryButton);
    b2->addWidget(closeButton);
    pl->addLayout(b1, rows.row++, 0, 1, 2);
    pl->addLayout(b2, rows.row++, 0, 1, 2);
    outer->addWidget(m_panel);

    auto *right = new QVBoxLayout;
    m_grid = ScreenParts::grid(SaleReportControls::grid, this);
    right->addWidget(m_grid, 1);
    auto *totals = new QGridLayout;
    m_profitCaption = ScreenParts::label("Label6", QStringLiteral("Net Profit :"), this);
    m_profitValue = ScreenParts::label("Label7", QStringLiteral("0.00"), this);
    // Empty until showList fills it. The report hands this text on as it stands, without working
    // out the units again.
    m_units = ScreenParts::label("Label8", QString(), this);
    m_netValue = ScreenParts::label("Label2", QStringLiteral("0.00"), this);
    totals->addWidget(m_profitCaption, 0, 0);
    totals->addWidget(m_profitValue, 0, 1);
    totals->addWidget(m_units, 0, 2);
    totals->addWidget(ScreenParts::label("Label3", QStringLiteral("Net Amount Total :"), this), 1, 0);
    totals->addWidget(m_netValue, 1, 1);
    right->addLayout(totals);
    // The stretch of 1 gives spare width to the grid side, which also takes over the panel's room
    // when toggleWide hides it.
    outer->addLayout(right, 1);

    // The printer setting decides the state at the start; after that, clicks on the Date or
    // Customer box set it through updateCustomerInvoices.
    m_customerInvoices->setEnabled(liveOptions().printerKind == Options::PrinterKind::DotMatrix);
    connect(m_date.box, &QCheckBox::clicked, this, &SaleReportScreen::updateCustomerInvoices);
    connect(m_customer.box, &QCheckBox::clicked, this, &SaleReportScreen::updateCustomerInvoices);
    // textChanged fires on each edit, so the lists narrow while the user types, at the cost of one
    // query per change.
    connect(m_companySearch, &QLineEdit::textChanged, this, &SaleReportScreen::refillCompanies);
    connect(m_customerSearch, &QLineEdit::textChanged, this, &SaleReportScreen::refillCustomers);
    connect(showButton, &QPushButton::clicked, this, &SaleReportScreen::showList);
    connect(reportButton, &QPushButton::clicked, this, &SaleReportScreen::report);
    connect(summaryButton, &QPushButton::clicked, this, &SaleReportScreen::invoiceSummary);
    connect(excelButton, &QPushButton::clicked, this, &SaleReportScreen::toExcel);
    connect(m_customerInvoices, &QPushButton::clicked, this, &SaleReportScreen::customerInvoices);
    connect(m_grid, &QTableView::doubleClicked, this, &SaleReportScreen::toggleWide);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

// Copies the inputs whether or not their box is ticked; the flags tell SaleReport which of them
// count. An action that works from one such copy uses the same choices throughout, even across
// several queries.
SaleReport::Criteria SaleReportScreen::criteria() const
{
    SaleReport::Criteria c;
    c.dateOn = m_date.box->isChecked();
    c.from = m_from->date();
    c.to = m_to->date();
    c.invoiceOn = m_invoice.box->isChecked();
    c.invFrom = m_invFrom->text();
    c.invTo = m_invTo->text();
    c.areaOn = m_area.box->isChecked();
    c.area = m_areas->currentText();
    c.companyOn = m_company.box->isChecked();
    c.company = m_companies->currentText();
    c.customerOn = m_customer.box->isChecked();
    c.customer = m_customers->currentText();
    c.salesmanOn = m_salesman.box->isChecked();
    c.salesman = m_salesmen->currentText();
    c.supplierOn = m_supplier.box->isChecked();
    c.supplier = m_suppliers->currentText();
    c.itemOn = m_item.box->isChecked();
    c.item = m_itemCode->text();
    c.itemName = m_itemName->text();
    c.detailed = m_detailed->isChecked();
    c.withProfit = m_withProfit->isChecked();
    return c;
}

// The list query runs before the grid or the labels are touched, so if it fails the earlier
// listing stays. The totals come after the grid is filled; if they fail, the new rows stand above
// the earlier figures.
void SaleReportScreen::showList()
{
    const SaleReport::Criteria c = criteria();
    if (refuse(SaleReport::refusal(c), QStringLiteral("Sale Report")))
        return;
    try {
        ScreenParts::show(m_grid, ScreenQuery::run(m_db, SaleReport::list(c)), true);
        // Set again after each listing, since the detailed and grouped forms differ in their
        // columns. The normal widths fit here because the Show List button sits in the panel that
        // the wide view hides.
        ScreenParts::setWidths(m_grid, SaleReport::listWidths(c.detailed));
        const SaleReport::Totals t = SaleReport::totals(m_db, c);
        m_netValue->setText(Numbers::fmt2(t.net));
        m_profitCaption->setText(c.withProfit ? QStringLiteral("Net Profit :") : QStringLiteral("Total Disc:"));
        // These figures are signed by Qty less Ret, while the printed report signs its own by
        // invoice number, so the two can differ for the same criteria.
        m_profitValue->setText(Numbers::fmt2(c.withProfit ? t.lineProfit : t.lineDisc));
        m_units->setText(SaleReport::unitsText(t.units));
    } catch (const std::exception &e) {
        dialogs().message(QStringLiteral("The list could not be made.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Sale Report"), Dialogs::Icon::Critical);
    }
}

void SaleReportScreen::report()
{
    const SaleReport::Criteria c = criteria();
    if (refuse(SaleReport::refusal(c), QStringLiteral("Sale Report")))
        return;
    // The wrapper covers the queries as well as the viewer, because prepareReport throws when it
    // fails and nothing else here catches it.
    CoreReports::reportFailures([&] {
        const auto p = SaleReport::prepareReport(m_db, c, m_units->text(), Clock::today());
        ReportViewer::show(p.layout, p.data);
    });
}

void SaleReportScreen::invoiceSummary()
{
    const SaleReport::Criteria c = criteria();
    if (refuse(SaleReport::refusal(c), QStringLiteral("Sale Report")))
        return;
    CoreReports::reportFailures([&] {
        const auto p = SaleReport::prepareSummary(m_db, c, Clock::today());
        ReportViewer::show(p.layout, p.data);
    });
}

void SaleReportScreen::toExcel()
{
    const SaleReport::Criteria c = criteria();
    if (refuse(SaleReport::refusal(c), QStringLiteral("Sale Report")))
        return;
    // Declared outside the try so that the count outlives the progress job and can be shown once
    // the job has gone.
    int n = 0;
    try {
        // The bar and the busy pointer go with the job, before any message.
        JobProgress job(QStringLiteral("Copying the values into Sale.xlsx ..."), QStringLiteral("MS Office"));
        n = SaleReport::exportWorkbook(m_db, c, Clock::today(), job.callback());
    } catch (const SpreadsheetError &e) {
        // A workbook that is damaged, open elsewhere or cannot be saved:
        // said as the other workbook exports say it.
        dialogs().message(e.text(), QStringLiteral("MS Office"), Dialogs::Icon::Critical);
        return;
    } catch (const std::exception &e) {
        ReportFailure::report(e);
        return;
    }
    // Reached after a successful export, since both handlers return. The number is the count of
    // list rows from fillWorkbook, not of cells.
    dialogs().message(QStringLiteral("Copied %1 values.").arg(n), QString(), Dialogs::Icon::None);
}

// Does without criteria and refusal: the customer entry and the dates go to
// CustomerInvoices::print straight from the controls.
void SaleReportScreen::customerInvoices()
{
    // Asked again at the click because updateCustomerInvoices enables the button from two tick
    // boxes alone, whatever the printer kind is.
    if (liveOptions().printerKind != Options::PrinterKind::DotMatrix)
        return;
    const SharedValues &shared = Settings::live().shared;
    CoreReports::reportFailures([&] {
        CustomerInvoices::print(m_db, {m_customers->currentText(), m_from->date(), m_to->date(), Clock::today(),
                                       shared.blankLines},
                                RawPrinter::portName(shared.lptPort));
    });
}

// The flag is flipped first and the lines below follow its new value: true hides the panel, makes
// the font bold and applies the wide widths, false undoes all three. The rows are not queried
// again.
void SaleReportScreen::toggleWide()
{
    m_wide = !m_wide;
    m_panel->setVisible(!m_wide);
    QFont f = m_grid->font();
    f.setBold(m_wide);
    m_grid->setFont(f);
    const bool detailed = m_detailed->isChecked();
    ScreenParts::setWidths(m_grid, m_wide ? SaleReport::wideWidths(detailed) : SaleReport::listWidths(detailed));
}

// Replaces the whole list, so the company picked before may no longer be the current one. The
// search text travels as a bound value for the placeholder in likeCondition. The list opens in Sno
// order, but a refill puts it in name order.
void SaleReportScreen::refillCompanies()
{
    ScreenParts::fill(m_companies, ScreenParts::entries(m_db,
                                           QStringLiteral("SELECT Sno, Name FROM Company WHERE ")
                                               + Database::likeCondition(QStringLiteral("Name")) + QStringLiteral(" ORDER BY Name"),
                                           {Database::likePrefix(m_companySearch->text())}));
}

// Works as refillCompanies does, except that name order is also the order in which this list
// opened.
void SaleReportScreen::refillCustomers()
{
    ScreenParts::fill(m_customers, ScreenParts::entries(m_db,
                                           QStringLiteral("SELECT AccNo, Name FROM Customer WHERE ")
                                               + Database::likeCondition(QStringLiteral("Name")) + QStringLiteral(" ORDER BY Name"),
                                           {Database::likePrefix(m_customerSearch->text())}));
}

// The print takes one customer and a period, so the button asks for both boxes to be ticked;
// unticking either disables it.
void SaleReportScreen::updateCustomerInvoices()
{
    m_customerInvoices->setEnabled(m_date.box->isChecked() && m_customer.box->isChecked());
}

} // namespace cnorda
