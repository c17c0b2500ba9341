/*
 * Lets the user filter, edit and print the stock list. The filter boxes feed refresh(), which has
 * the model read the rows and then copies its total to the label. load() must run once to fill the
 * company box and show the first list. Printing goes one of two ways: the dot-matrix listing is
 * made from the rows the model holds, while the page and thermal layouts read theirs with SQL of
 * their own.
 */
#include "StockListPanel.h"
#include "StockChngControls.h"

#include "StockListModel.h"
#include "StockListPrint.h"
#include "StockListView.h"
#include "StockReportLayouts.h"

#include "core/KeyFilters.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/report/ReportError.h"
#include "reports/ReportBinding.h"
#include "ui/KeyFilterInstaller.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// Enter in the "Max Qty" box refreshes the list.
class EnterKey : public QObject
{
public:
    EnterKey(QObject *parent, std::function<void()> onEnter) : QObject(parent), m_onEnter(std::move(onEnter)) {}
    // Both Enter keys, the main one and the keypad's, call the callback, and the event ends here,
    // so no default button is pressed by it. Other events pass on unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEnter;
};

} // namespace

// The database is kept by reference and must outlive the panel.
StockListPanel::StockListPanel(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Company:"), this));
    m_company = new QComboBox(this);
    m_company->setObjectName(QLatin1String(StockChngControls::listCompany));
    m_company->setEditable(false);
    m_company->setMinimumWidth(260);
    top->addWidget(m_company);

    auto *search = new QGroupBox(QStringLiteral("Search by Text"), this);
    auto *searchRow = new QHBoxLayout(search);
    searchRow->addWidget(new QLabel(QStringLiteral("Item Name"), search));
    m_name = new QLineEdit(search);
    m_name->setObjectName(QLatin1String(StockChngControls::listName));
    KeyFilterInstaller::install(m_name, NoSqlChars);
    searchRow->addWidget(m_name);
    searchRow->addWidget(new QLabel(QStringLiteral("Max Qty"), search));
    m_maxQty = new QLineEdit(QStringLiteral("100000"), search);
    m_maxQty->setObjectName(QStringLiteral("Text3"));
    // The box owns the filter object, so the two are destroyed together. Typing alone does not
    // refresh here, but a refresh started by another box reads this text as well.
    m_maxQty->installEventFilter(new EnterKey(m_maxQty, [this] { refresh(); }));
    searchRow->addWidget(m_maxQty);
    top->addWidget(search, 1);

    m_model = new StockListModel(db, this);
    m_view = new StockListView(this);
    m_view->setStockModel(m_model);

    auto *bottom = new QHBoxLayout;
    m_total = new QLabel(QStringLiteral("TOTAL AMOUNT :   0"), this);
    m_total->setObjectName(QLatin1String(StockChngControls::listTotal));
    bottom->addWidget(m_total, 1);
    m_edit = new QPushButton(QStringLiteral("Edit"), this);
    m_edit->setObjectName(QLatin1String(StockChngControls::listEdit));
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QLatin1String(StockChngControls::listPrint));
    for (QPushButton *b : {m_edit, m_print}) {
        b->setAutoDefault(true);
        bottom->addWidget(b);
    }

    auto *column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(m_view, 1);
    column->addLayout(bottom);

    // activated comes only from a choice by the user, so filling the box in load() does not start
    // a query for each change.
    connect(m_company, &QComboBox::activated, this, [this](int) { refresh(); });
    // The list is read again at each change of the text, not only at Enter.
    connect(m_name, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(m_edit, &QPushButton::clicked, this, [this] {
        // With no current row the code is empty, and no signal is sent.
        const QString code = m_model->codeAt(m_view->currentIndex().row());
        if (!code.isEmpty())
            emit editItem(code);
    });
    connect(m_print, &QPushButton::clicked, this, &StockListPanel::print);
}

void StockListPanel::load()
{
    m_company->clear();
    try {
        QStringList items = Routines::comboItems(
            m_db, QStringLiteral("SELECT Name, Sno FROM Company ORDER BY Name"), {}, true, true);
        // The box needs at least one entry to select. A single space is trimmed away when the
        // filter is built, so it lists all companies.
        if (items.isEmpty())
            items << QStringLiteral(" ");
        m_company->addItems(items);
    } catch (const DbError &e) {
        // Even without the company names the list can still be used, unfiltered by company.
        m_company->addItem(QStringLiteral(" "));
        ItemNotice::error(e.message(), QStringLiteral("Stock List")).show();
    }
    m_company->setCurrentIndex(0);
    // Called directly because setCurrentIndex() does not emit activated.
    refresh();
}

StockListFilter StockListPanel::filter() const
{
    return {m_company->currentText(), m_name->text(), m_maxQty->text()};
}

void StockListPanel::refresh()
{
    m_model->refresh(filter());
    // Must follow the model's refresh, which sets the total; after a failed reading the label
    // shows 0.00.
    m_total->setText(StockList::totalLabel(m_model->total()));
}

QString StockListPanel::totalText() const
{
    return m_total->text();
}

void StockListPanel::focusFirst()
{
    m_company->setFocus();
}

void StockListPanel::print()
{
    // The settings are read at each press, so a changed printer choice takes effect without
    // reopening the screen.
    switch (StockListPrint::pathFor(Settings::live().options)) {
    case StockListPrint::Path::DotMatrix:
        printDotMatrix();
        return;
    case StockListPrint::Path::Thermal:
        printLayout(true);
        return;
    case StockListPrint::Path::Page:
        printLayout(false);
        return;
    }
}

void StockListPanel::printLayout(bool thermal)
{
    try {
        ReportLayout layout = thermal ? StockReportLayouts::stockRepTh() : StockReportLayouts::stockRep();
        // The heading is put into the layout before showRpt() uses it.
        ReportBinding::setRptHead(layout, m_db);
        ReportBinding::showRpt(layout, m_db, thermal ? StockListPrint::thermalSql() : StockListPrint::pageSql());
    } catch (const ReportError &e) {
        (e.code() == ReportError::PageFit ? StockListPrint::pageWidthNotice()
                                          : StockListPrint::otherNotice(e.text(), e.code()))
            .show();
    } catch (const DbError &e) {
        StockListPrint::otherNotice(e.message(), 0).show();
    }
}

bool StockListPanel::printDotMatrix()
{
    // The filter the rows were read with, not filter(), which reads the boxes: a "Max Qty" typed
    // without Enter is not yet in the list. Taking both from the model makes the heading match the
    // rows printed.
    const StockListFilter f = m_model->filter();
    // A blank filter prints as "All Companies"; an entry such as "Acme      12" prints as "Acme".
    const QString company = f.company.trimmed().isEmpty() ? QStringLiteral("All Companies")
                                                          : StockList::companyName(f.company);
    const SharedValues &shared = Settings::live().shared;
    const QByteArray bytes = StockListPrint::dotMatrix(m_model->listRows(), company, Clock::today(), shared.blankLines);
    // The finished bytes go straight to the port named in the settings, without a report layout or
    // a preview.
    const RawPrintResult result = RawPrinter::print(StockListPrint::portName(shared.lptPort), bytes);
    if (result.ok())
        return true;
    // The user is told here, so a caller that gets false need not report it again.
    StockListPrint::portFailureNotice(result).show();
    return false;
}

} // namespace cnorda
