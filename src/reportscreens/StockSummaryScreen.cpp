/*
 * Shows the dialog that picks a company and a stock filter, then prints, displays or exports the
 * stock summary. Typing in the name box makes narrow refill the company list, and request gathers
 * the list's text and the radio choice for report and toExcel. StockSummary does the reading and
 * formatting; the code here chooses between printer and viewer from the live options.
 */
#include "StockSummaryScreen.h"
#include "ScreenParts.h"

#include "core/Settings.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"
#include "platform/RawPrinter.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/CardWidgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cnorda {

namespace {

QStringList companyEntries(const Database &db, const QString &prefix)
{
    QString sql = QStringLiteral("SELECT Sno, Name FROM Company");
    QVariantList binds;
    // An empty prefix leaves out the condition and lists every company; otherwise the one
    // placeholder takes the pattern.
    if (!prefix.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + Database::likeCondition(QStringLiteral("Name"));
        binds << Database::likePrefix(prefix);
    }
    sql += QStringLiteral(" ORDER BY Name");
    return ScreenParts::entries(db, sql, binds);
}

} // namespace

// The database is kept by reference and read again on later actions, so it must outlive the
// screen.
StockSummaryScreen::StockSummaryScreen(const Database &db, QWidget *parent)
    : ReportScreen("frmStockSummary", QStringLiteral("Sock Summary"), parent), m_db(db)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Company Name:"), this), 0, 0);
    m_name = CardWidgets::box("Text1", this);
    grid->addWidget(m_name, 0, 1);
    m_companies = new QComboBox(this);
    m_companies->setObjectName(QStringLiteral("Combo1"));
    m_companies->setEditable(true);
    // The blank first entry, selected at the start, stands for every company.
    m_companies->addItem(QString());
    m_companies->addItems(companyEntries(db, QString()));
    m_companies->setCurrentIndex(0);
    grid->addWidget(m_companies, 1, 0, 1, 2);
    auto *all = new QRadioButton(QStringLiteral("All Stock"), this);
    all->setObjectName(QStringLiteral("Option1"));
    // The two radio buttons share a parent, so Qt lets only one be checked; request therefore
    // reads m_present alone.
    all->setChecked(true);
    m_present = new QRadioButton(QStringLiteral("Present Stock"), this);
    m_present->setObjectName(QStringLiteral("Option2"));
    grid->addWidget(all, 2, 0);
    grid->addWidget(m_present, 2, 1);
    auto *buttons = new QHBoxLayout;
    auto *reportButton = CardWidgets::button("Command1", QStringLiteral("Report"), this);
    auto *excelButton = CardWidgets::button("Command2", QStringLiteral("To Excel"), this);
    auto *closeButton = CardWidgets::button("Command3", QStringLiteral("Close"), this);
    for (QPushButton *b : {reportButton, excelButton, closeButton})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);

    connect(m_name, &QLineEdit::textChanged, this, &StockSummaryScreen::narrow);
    connect(reportButton, &QPushButton::clicked, this, &StockSummaryScreen::report);
    connect(excelButton, &QPushButton::clicked, this, &StockSummaryScreen::toExcel);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
}

StockSummary::Request StockSummaryScreen::request() const
{
    return StockSummary::Request{m_companies->currentText(), m_present->isChecked()};
}

void StockSummaryScreen::narrow(const QString &text)
{
    m_companies->clear();
    m_companies->addItems(companyEntries(m_db, text.trimmed()));
    if (m_companies->count() > 0)
        m_companies->setCurrentIndex(0);
}

void StockSummaryScreen::report()
{
    const StockSummary::Request r = request();
    ReportTable lines;
    // The items are read before the window closes, so a failed read leaves it open with the
    // choices kept.
    if (!CoreReports::reportFailures([&] { lines = StockSummary::build(m_db, r); }))
        return;
    close();
    const Options &o = liveOptions();
    // A dot-matrix printer gets the raw bytes on its port, and no viewer opens.
    if (o.printerKind == Options::PrinterKind::DotMatrix) {
        const RawPrintResult res = RawPrinter::print(RawPrinter::portName(o.port),
                                                     StockSummary::text(lines, o.feedLines, o.boldFonts));
        if (!res.ok())
            dialogs().message(res.reason, QStringLiteral("Print Error"), Dialogs::Icon::Critical);
        return;
    }
    // prepare is handed the database again for the report head, so it runs under the same failure
    // handling as the first read.
    CoreReports::reportFailures([&] {
        const auto p = StockSummary::prepare(m_db, lines, r.company);
        ReportViewer::show(p.layout, p.data);
    });
}

void StockSummaryScreen::toExcel()
{
    const QString file = StockSummary::exportWorkbook(m_db, request());
    // An empty name means nothing was written, and exportWorkbook has already said why.
    if (!file.isEmpty())
        Workbook::openWithDesktop(file);
}

} // namespace cnorda
