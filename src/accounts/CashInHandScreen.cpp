/*
 * Builds the cash screen in its constructor and passes the work to CashBook, keeping no figures of
 * its own beyond what the controls show. The three radio buttons hold the chosen period; period()
 * reads them afresh for the grid and for the reports. Opening takes the snapshot first, then sets
 * the dates, then fills the grid, because the list query needs the snapshot table and reads the
 * date boxes. After that, a click on a period or a posted correction refills the grid.
 */
#include "CashInHandScreen.h"
#include "CashInHandControls.h"
#include "FormPrint.h"
#include "ui/CardAction.h"
#include "ui/CardListModel.h"
#include "ui/ScreenWindow.h"

#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// Converts twips to pixels at 96 per inch, with 1440 twips to the inch. Multiplying first matters
// in integer arithmetic, since 96 / 1440 alone is 0; 5200 gives 346, the fraction being dropped.
int cashTwips(int t)
{
    return t * 96 / 1440;
}
} // namespace

CashInHandScreen::CashInHandScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_book(db)
{
    using CardWidgets::button;
    setObjectName(QStringLiteral("CashnHand"));
    setWindowTitle(QStringLiteral("Cash Transactions"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("Cash Transactions"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);
    title->setStyleSheet(QStringLiteral("background: #0000ff; color: #00ff00; font: bold 14pt Arial;"));
    outer->addWidget(title);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QLatin1String(CashInHandControls::tabs));
    outer->addWidget(m_tabs, 1);

    // "&Summary"
    auto *summary = new QWidget(m_tabs);
    auto *sv = new QVBoxLayout(summary);
    auto *duration = new QGroupBox(QStringLiteral("Duration"), summary);
    auto *dg = new QGridLayout(duration);
    const char *captions[] = {"&Today", "This &Month", "Date &wise"};
    // The index decides the meaning: period() takes button 1 as the month, button 2 as the range
    // and anything else as today, so captions and that method must keep the same order.
    for (int i = 0; i < 3; ++i) {
        m_periods[i] = new QRadioButton(QString::fromLatin1(captions[i]), duration);
        m_periods[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        dg->addWidget(m_periods[i], i, 0);
        connect(m_periods[i], &QRadioButton::clicked, this, &CashInHandScreen::periodClicked);
    }
    // setChecked() does not emit clicked, so periodClicked() does not run here, where the date
    // boxes and the grid do not exist yet.
    m_periods[0]->setChecked(true);
    m_fromCap = new QLabel(QStringLiteral("From"), duration);
    m_toCap = new QLabel(QStringLiteral("To"), duration);
    // Looping over the addresses of the members lets one body create and set up both boxes.
    for (QDateEdit **d : {&m_from, &m_to}) {
        *d = new QDateEdit(duration);
        (*d)->setLocale(QLocale(QLocale::English));
        (*d)->setDisplayFormat(QStringLiteral("dd - MMM - yyyy"));
        (*d)->setCalendarPopup(true);
    }
    m_from->setObjectName(QLatin1String(CashInHandControls::from));
    m_to->setObjectName(QStringLiteral("DTP2"));
    dg->addWidget(m_fromCap, 3, 0);
    dg->addWidget(m_from, 3, 1);
    dg->addWidget(m_toCap, 4, 0);
    dg->addWidget(m_to, 4, 1);
    sv->addWidget(duration);
    auto *reports = new QGroupBox(QStringLiteral("Reports"), summary);
    auto *rv = new QVBoxLayout(reports);
    const std::pair<const char *, CashBook::Report> buttons[] = {{"Cash Income", CashBook::Report::Income},
                                                                 {"Cash Payments", CashBook::Report::Payments},
                                                                 {"Expences", CashBook::Report::Expenses},
                                                                 {"All", CashBook::Report::All}};
    int n = 0;
    // The array is gone once the constructor returns, so each handler keeps its own copy of the
    // report kind. The counter names the buttons Command1 to Command4 in array order.
    for (const auto &[caption, which] : buttons) {
        QPushButton *b = button("", QString::fromLatin1(caption), reports);
        b->setObjectName(QStringLiteral("Command%1").arg(++n));
        rv->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, which = which] { showReport(which); });
    }
    QPushButton *form = button("CmdPrintForm", QStringLiteral("Print Form"), reports);
    rv->addWidget(form);
    connect(form, &QPushButton::clicked, this, &CashInHandScreen::printForm);
    sv->addWidget(reports);
    QPushButton *close1 = button("CmdClose1", QStringLiteral("Close"), summary);
    sv->addWidget(close1, 0, Qt::AlignRight);
    sv->addStretch();
    m_tabs->addTab(summary, QStringLiteral("&Summary"));

    // "&Details"
    auto *details = new QWidget(m_tabs);
    auto *dv = new QVBoxLayout(details);
    auto *figures = new QGridLayout;
    m_opening = new QLabel(details);
    m_opening->setObjectName(QLatin1String(CashInHandControls::opening));
    m_closing = new QLabel(details);
    m_closing->setObjectName(QLatin1String(CashInHandControls::closing));
    m_amount = CardWidgets::box(CashInHandControls::amount, details);
    // Starting at 0 means that Save on an untouched box posts nothing, because correct() turns 0
    // away.
    m_amount->setText(QStringLiteral("0"));
    m_amount->setAlignment(Qt::AlignCenter);
    QPushButton *save = button("CmdSave", QStringLiteral("Save"), details);
    figures->addWidget(new QLabel(QStringLiteral("Today Opening Balance :"), details), 0, 0);
    figures->addWidget(m_opening, 0, 1);
    figures->addWidget(new QLabel(QStringLiteral("Today Closing Balance :"), details), 1, 0);
    figures->addWidget(m_closing, 1, 1);
    figures->addWidget(new QLabel(QStringLiteral("Correct Todays Opening Balance :"), details), 2, 0);
    figures->addWidget(m_amount, 2, 1);
    figures->addWidget(save, 2, 2);
    dv->addLayout(figures);
    m_grid = new QTableView(details);
    m_grid->setObjectName(QLatin1String(CashInHandControls::grid));
    m_model = new CardListModel(m_grid);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    dv->addWidget(m_grid, 1);
    QPushButton *close2 = button("CmdClose2", QStringLiteral("Close"), details);
    dv->addWidget(close2, 0, Qt::AlignRight);
    m_tabs->addTab(details, QStringLiteral("&Details"));

    NumberBox::amount(m_amount, OnlyDateChars);
    // Enter only moves the focus to Save, so posting takes a second, deliberate key press.
    // qOverload picks the setFocus() without arguments.
    connect(m_amount, &QLineEdit::returnPressed, save, qOverload<>(&QWidget::setFocus));
    connect(save, &QPushButton::clicked, this, &CashInHandScreen::saveCorrection);
    connect(close1, &QPushButton::clicked, this, &CashInHandScreen::closeScreen);
    connect(close2, &QPushButton::clicked, this, &CashInHandScreen::closeScreen);

    // Opening: the copy, the balances, the dates and today's list.
    CardAction::run([this] {
        // The snapshot has to exist before periodClicked() below runs the first list query on it.
        const CashBook::Balances b = m_book.open();
        m_opening->setText(Numbers::fmt2(b.opening));
        m_closing->setText(Numbers::fmt2(b.closing));
    });
    const QDate today = Clock::today();
    // The range starts out as eight days, since both the day a week ago and today are included.
    m_from->setDate(today.addDays(-7));
    m_to->setDate(today);
    // Called by hand because checking the first button emitted no click; it hides the date boxes
    // and loads today's movements.
    periodClicked();
    m_tabs->setCurrentIndex(1);
}

// Today is the fallback, so the result is defined even if no button is checked.
CashBook::Period CashInHandScreen::period() const
{
    if (m_periods[1]->isChecked())
        return CashBook::Period::ThisMonth;
    if (m_periods[2]->isChecked())
        return CashBook::Period::Range;
    return CashBook::Period::Today;
}

// The date boxes show only for the range, the one period that uses them. Changing a date does not
// refill the grid by itself; clicking the range button again does, as clicked also comes from a
// button that is already checked.
void CashInHandScreen::periodClicked()
{
    const bool range = period() == CashBook::Period::Range;
    // The casts give the list a single element type, which labels and date boxes would not have
    // otherwise.
    for (QWidget *w : {static_cast<QWidget *>(m_fromCap), static_cast<QWidget *>(m_toCap),
                       static_cast<QWidget *>(m_from), static_cast<QWidget *>(m_to)})
        w->setVisible(range);
    showCashList();
}

void CashInHandScreen::showCashList()
{
    CardAction::run([this] {
        m_model->setTable(m_book.list(period(), m_from->date(), m_to->date()));
        // Column 1 is Details, the second column of CashBook::list().
        m_grid->setColumnWidth(1, cashTwips(5200));
    });
}

void CashInHandScreen::saveCorrection()
{
    // Stays false for an amount of 0 and when correct() throws before returning, so the grid is
    // read again only after a completed posting.
    bool posted = false;
    CardAction::run([&] { posted = m_book.correct(Numbers::leadingNumber(m_amount->text())); });
    if (posted)
        showCashList();
}

void CashInHandScreen::showReport(CashBook::Report which)
{
    // The dates are checked only for the range: for today and this month CashBook ignores them,
    // and a reversed pair left in the hidden boxes must not block the report.
    if (period() == CashBook::Period::Range
        && refuse(RangeChecks::dates(m_from->date(), m_to->date()), QStringLiteral("Date")))
        return;
    m_book.showReport(which, period(), m_from->date(), m_to->date());
}

void CashInHandScreen::printForm()
{
    // Printing the form does not go through CashBook::showReport(), so its report errors are
    // caught here rather than escaping from a button's handler into Qt's event loop.
    try {
        FormPrint::print(this);
    } catch (const ReportError &e) {
        ReportFailure::report(e);
    }
}

void CashInHandScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
