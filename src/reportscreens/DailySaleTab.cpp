/*
 * Runs one of six invoice searches and shows its figures, its sale rows and its return rows.
 * setUpMode brings the widgets and m_mode into step for a mode; find then reads m_mode, the entry
 * and the month box, so the mode has to be set before the search runs. A search leaves its sale
 * query in m_sale, from which print makes the list. The event filter adds the keyboard handling of
 * the entry, and startUp supplies the month list and the upper bound for stepping through
 * invoices.
 */
#include "DailySaleTab.h"
#include "DailyPrints.h"
#include "ScreenParts.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "reports/CoreReports.h"
#include "ui/Calculator.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

using DailyReport::Mode;

namespace {

// The fixed texts and the entry rule of one search mode. The status text is only a starting value:
// find replaces it when the search brings a status of its own.
struct ModeSetUp {
    const char *caption;
    const char *prompt;
    bool dayEntry;  // the entry shows today and is locked
    const char *status;
    const char *printCaption;
};

// The rows stand in the order of the Mode values, which count from 1: setUpMode reads
// kModes[int(mode) - 1], and the constructor makes button i from row i and gives it Mode(i + 1). A
// row moved here without the same change in Mode would pair a caption with another search.
const ModeSetUp kModes[] = {
    {"Item &Sale", "Enter Item Code", false, "Status : ", "Print"},
    {"Customer &Wise Invoices Total", "Enter Customer Code", false, "Status : ", "Print"},
    {"&Date Wise Invoices", "Enter Date", true, "Status : ", "Print"},
    {"&Todays Total", "Today's Details", true, "Status : ", "Print"},
    {"&Month wise ", "Total of this month", true, "Status : Total Invoices Sum of this month", "Report"},
    {"&Invoice View", "Enter invoice Number", false, "Status : ", "Print"},
};

// Sale grid widths (twips; -1 keeps the width) and alignments per mode.
QList<int> saleWidths(Mode m)
{
    switch (m) {
    case Mode::ItemSale: return {700, 2000, 2000, -1, 700, 1000, 700, 1500};
    case Mode::CustomerWise: return {2000, 1500, 2500, 2500};
    case Mode::DateWise: return {2500, 1500, 2000, 2500, 2000};
    case Mode::TodaysTotal: return {2500, 1500, 2000, 2500};
    case Mode::MonthWise: return {2000, 2500, 1000, 1500, 1500, 1500};
    case Mode::InvoiceView: return {1200, 3000, 1200, 1200, -1, 1200, 1200};
    }
    return {};
}

// The drawn widths, each widened to its caption and to the rows shown (a
// long date such as "18-December-2026" whole); -1 leaves a column to its
// contents alone.
void widths(QTableView *v, QList<int> twips)
{
    // A grid that has not been given rows yet has no model and so no columns to size.
    if (!v->model())
        return;
    // Brings the list to the number of columns: four widths for a grid of six columns get two more
    // entries of -1, and surplus widths are cut off. An empty list becomes -1 throughout.
    twips.resize(v->model()->columnCount(), -1);
    // An entry of -1 becomes 1 twip, a width so small that the caption and the rows decide the
    // column.
    for (int &t : twips)
        t = qMax(t, 1);
    ScreenParts::setWidths(v, twips);
}

} // namespace

DailySaleTab::DailySaleTab(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *criteria = new QGroupBox(QStringLiteral("Search Criteria"), this);
    criteria->setObjectName(QStringLiteral("Frame1"));
    auto *cg = new QGridLayout(criteria);
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(kModes[i].caption), criteria);
        b->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        cg->addWidget(b, i / 2, i % 2);
        m_options << b;
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseMode(Mode(i + 1)); });
    }
    // setChecked does not emit clicked, so marking the option starts no search while the widgets
    // below are still to be made.
    m_options[3]->setChecked(true);
    m_prompt = ScreenParts::label("Label1", QStringLiteral("Enter Customer Code"), criteria);
    m_entry = CardWidgets::box("Text1", criteria, 21);
    m_entry->setAlignment(Qt::AlignCenter);
    QFont bold = m_entry->font();
    bold.setBold(true);
    m_entry->setFont(bold);
    m_entry->setText(QStringLiteral("1"));
    NumberBox::code(m_entry, OnlyDateChars);
    m_entry->installEventFilter(this);
    m_picker = new QDateEdit(criteria);
    m_picker->setObjectName(QStringLiteral("DTP"));
    m_picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    // The date is set before dateChanged is connected further down, so it starts no search here.
    m_picker->setDate(Clock::today());
    m_picker->hide();
    m_picker->installEventFilter(this);
    m_month = new QComboBox(criteria);
    m_month->setObjectName(QStringLiteral("Combo3"));
    m_month->setEditable(true);
    // A starting text that startUp replaces with the current month.
    m_month->setEditText(QStringLiteral("November , 2004"));
    m_month->setEnabled(false);
    auto *findButton = CardWidgets::button("Command1", QStringLiteral("&Find"), criteria);
    cg->addWidget(m_prompt, 3, 0, 1, 2);
    cg->addWidget(m_entry, 4, 0);
    cg->addWidget(m_picker, 4, 1);
    cg->addWidget(m_month, 5, 0);
    cg->addWidget(findButton, 5, 1);
    top->addWidget(criteria);

    auto *figures = new QGroupBox(this);
    auto *fg = new QGridLayout(figures);
    auto *total = ScreenParts::label("Label3_0", QStringLiteral("Total :"), figures);
    total->setStyleSheet(QStringLiteral("background: #00a000; color: white; font-weight: bold"));
    fg->addWidget(total, 0, 0, 1, 2);
    const char *sales[] = {"Sale  :          0.00", "Ret Sale  :          0.00", "Net Sale  :          0.00"};
    const char *profits[] = {"Profit :          0.00", "Ret Profit :          0.00", "Net Profit :          0.00"};
    // Label3_0 is the "Total :" heading, so the sale labels are numbered from 1 (Label3_1 to
    // Label3_3) while the profit labels run from Label4_0 to Label4_2. find fills both lists by
    // index: gross, return, net.
    for (int i = 0; i < 3; ++i) {
        m_saleLabels << ScreenParts::label(QStringLiteral("Label3_%1").arg(i + 1).toLatin1().constData(),
                                           QString::fromLatin1(sales[i]), figures);
        m_profitLabels << ScreenParts::label(QStringLiteral("Label4_%1").arg(i).toLatin1().constData(),
                                             QString::fromLatin1(profits[i]), figures);
        fg->addWidget(m_saleLabels.last(), i + 1, 0);
        fg->addWidget(m_profitLabels.last(), i + 1, 1);
    }
    top->addWidget(figures);
    outer->addLayout(top);

    m_status = ScreenParts::label("Label2", QStringLiteral("Status :"), this);
    outer->addWidget(m_status);
    m_saleGrid = ScreenParts::grid("DG", this);
    // The stretches 3 here and 2 for the return box share the spare height, three fifths to the
    // sales and two fifths to the returns.
    outer->addWidget(m_saleGrid, 3);
    auto *ret = new QGroupBox(QStringLiteral("Return"), this);
    auto *rl = new QVBoxLayout(ret);
    m_returnGrid = ScreenParts::grid("DGRET", ret);
    rl->addWidget(m_returnGrid);
    outer->addWidget(ret, 2);

    auto *buttons = new QHBoxLayout;
    auto *calc = CardWidgets::button("Command3", QStringLiteral("&Calculator"), this);
    m_print = CardWidgets::button("Command5", QStringLiteral("Print"), this);
    auto *exitButton = CardWidgets::button("Command7", QStringLiteral("&Exit"), this);
    buttons->addStretch();
    buttons->addWidget(calc);
    buttons->addWidget(m_print);
    buttons->addWidget(exitButton);
    outer->addLayout(buttons);

    connect(findButton, &QPushButton::clicked, this, &DailySaleTab::find);
    connect(calc, &QPushButton::clicked, this, [] { Calculator::start(); });
    connect(m_print, &QPushButton::clicked, this, &DailySaleTab::print);
    connect(exitButton, &QPushButton::clicked, this, &DailySaleTab::exitRequested);
    // find never reads the picker, only the entry, so the chosen day has to be written there as
    // text before the search.
    connect(m_picker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_entry->setText(DailyReport::dayText(d));
        find();
    });
    // activated is emitted for a choice by the user only, so filling the box in startUp runs no
    // search.
    connect(m_month, &QComboBox::activated, this, [this] { find(); });
}

QString DailySaleTab::status() const
{
    return m_status->text();
}

void DailySaleTab::setEntry(const QString &text, bool locked)
{
    m_entry->setText(text);
    // Read-only stops typing but not setText, so the picker can still put its day into a locked
    // entry.
    m_entry->setReadOnly(locked);
}

void DailySaleTab::setUpMode(Mode mode)
{
    const ModeSetUp &s = kModes[int(mode) - 1];
    m_prompt->setText(QString::fromLatin1(s.prompt));
    const QDate today = Clock::today();
    if (s.dayEntry) {
        // Without the blocker a changed date would emit dateChanged and run find while m_mode
        // still holds the previous mode. Both callers search once themselves after the set-up.
        const QSignalBlocker block(m_picker);
        m_picker->setDate(today);
    }
    // The day modes show today and lock the entry; the others start from "1" and let the user
    // type.
    setEntry(s.dayEntry ? DailyReport::dayText(today) : QStringLiteral("1"), s.dayEntry);
    m_mode = mode;
    m_picker->setVisible(mode == Mode::DateWise);
    m_month->setEnabled(mode == Mode::MonthWise);
    m_status->setText(QString::fromLatin1(s.status));
}

// Follows a click on an option. The search runs once the mode is set up, and then the focus goes
// to where the next input is expected: the picker for a date, the entry for a code or an invoice
// number. The two remaining day modes leave the focus where it is.
void DailySaleTab::chooseMode(Mode mode)
{
    m_options[int(mode) - 1]->setChecked(true);
    setUpMode(mode);
    find();
    if (mode == Mode::DateWise)
        m_picker->setFocus();
    else if (!kModes[int(mode) - 1].dayEntry)
        m_entry->setFocus();
    // startUp disables the button, so it is enabled here once a mode has been chosen.
    m_print->setEnabled(true);
    m_print->setText(QString::fromLatin1(kModes[int(mode) - 1].printCaption));
}

void DailySaleTab::showToday()
{
    setUpMode(Mode::DateWise);
    find();
    m_print->setEnabled(true);
    // setUpMode does not touch this caption, so "Report" from an earlier month search is put back
    // to "Print" here.
    m_print->setText(QStringLiteral("Print"));
}

void DailySaleTab::find()
{
    // find is called from signals and from the event filter, so failures end here in a message and
    // do not travel into Qt's event handling.
    try {
        const DailyReport::Result r = DailyReport::run(m_db, {m_mode, m_entry->text(), m_month->currentText()});
        m_figures = r.figures;
        m_sale = r.sale;
        // Without a status in the result, the text from setUpMode stays.
        if (r.status)
            m_status->setText(*r.status);
        m_profitLabels[0]->setText(m_figures.grossProfitText());
        m_profitLabels[1]->setText(m_figures.retProfitText());
        m_profitLabels[2]->setText(m_figures.netProfitText());
        m_saleLabels[0]->setText(m_figures.grossSaleText());
        m_saleLabels[1]->setText(m_figures.retSaleText());
        m_saleLabels[2]->setText(m_figures.netSaleText());
        ScreenParts::show(m_saleGrid, ScreenQuery::run(m_db, r.sale));
        ScreenParts::show(m_returnGrid, ScreenQuery::run(m_db, r.returns));
        // The widths follow the rows, because the number of columns is known only from the model
        // that was just shown.
        widths(m_saleGrid, saleWidths(m_mode));
        // Only the item search has drawn widths for returns; the empty list leaves the columns of
        // the other modes to their captions and contents.
        widths(m_returnGrid, m_mode == Mode::ItemSale ? QList<int>{700, -1, -1, 1000, -1, 1000, 1200} : QList<int>{});
    } catch (const std::exception &e) {
        dialogs().message(QStringLiteral("The search could not be run.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Daily Report"), Dialogs::Icon::Critical);
    }
}

void DailySaleTab::startUp()
{
    m_month->setEnabled(false);
    m_month->clear();
    const QDate today = Clock::today();
    m_month->addItems(DailyReport::monthEntries(m_db));
    // Comes after addItems, because filling an empty box selects its first entry and puts that
    // text in the edit field. The box is editable, so the current month can be shown even if it is
    // not in the list.
    m_month->setEditText(DailyReport::monthText(today.year(), today.month()));
    m_mode = Mode::TodaysTotal;
    m_status->setText(QStringLiteral("Status :"));
    m_print->setEnabled(false);
    // The upper bound for the Down key in eventFilter. It is read only here, so it stays the same
    // for the life of the tab.
    m_highest = DailyReport::highestInvoice(m_db);
}

void DailySaleTab::print()
{
    // The month mode opens a report for the month in the box; the other modes print a list from
    // the query kept by the last search, under the status text now shown.
    if (m_mode == Mode::MonthWise) {
        CoreReports::reportFailures([this] { DailyPrints::showMonthly(m_db, m_month->currentText()); });
        return;
    }
    DailyPrints::printList(m_db, m_mode, status(), m_sale, Settings::live().shared.printLineHeight);
}

bool DailySaleTab::eventFilter(QObject *watched, QEvent *event)
{
    // The entry turns green while the picker has the focus, since the picked day is shown there;
    // the empty style sheet takes the colour away again. Returning false lets the picker handle
    // the event as usual.
    if (watched == m_picker) {
        if (event->type() == QEvent::FocusIn)
            m_entry->setStyleSheet(QStringLiteral("background: #00ff00"));
        else if (event->type() == QEvent::FocusOut)
            m_entry->setStyleSheet(QString());
        return false;
    }
    if (watched != m_entry)
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Queued, so that the text is selected after the line edit has dealt with the focus event
        // itself, which could otherwise change the selection again.
        QMetaObject::invokeMethod(m_entry, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        find();
        m_entry->selectAll();
        m_entry->setFocus();
        // The key is used up here, so the line edit does not handle it a second time.
        return true;
    }
    if (m_mode == Mode::InvoiceView) {
        qint64 n = DailyReport::entryNumber(m_entry->text());
        // Up and Down step the number within 1 and m_highest: with a highest invoice of 120, Down
        // at 119 shows 120 and then stays there, and Up stays at 1.
        if (k->key() == Qt::Key_Up && n > 1)
            m_entry->setText(QString::number(--n));
        else if (k->key() == Qt::Key_Down && n < m_highest)
            m_entry->setText(QString::number(++n));
        find();
        m_entry->setFocus();
    }
    return false;
}

} // namespace cnorda
