/*
 * Lays out three tabs for entering expenses, searching them and maintaining their heads, and
 * passes the work to ExpenseBook and ExpenseHeadModel. m_loaded ties the entry form to a stored
 * row: editCurrent and a successful save set it, clearAll empties it, and save hands it on to
 * choose between rewriting and adding. Database calls mostly run through CardAction::run, and the
 * grids are refilled from the book after a change. Code that switches tabs uses fixed indexes, so
 * the order of the addTab calls matters.
 */
#include "ExpensesScreen.h"
#include "ExpenseHeadModel.h"
#include "ExpensesControls.h"
#include "ui/CardAction.h"
#include "ui/CardListModel.h"
#include "ui/ScreenWindow.h"

#include "core/RangeChecks.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// Cells cannot be edited in these grids, which leaves the double click on an entry free to load it
// into the form.
QTableView *expenseGrid(const char *name, QAbstractItemModel *model, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// A twip is 1/1440 inch, taken here at 96 pixels to the inch: 800 gives 53 and 3500 gives 233,
// rounded down. Multiplying first matters, since 96 / 1440 alone is 0 in whole numbers.
int expenseTwips(int t)
{
    return t * 96 / 1440;
}
} // namespace

ExpensesScreen::ExpensesScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_book(db)
{
    using CardWidgets::box;
    using CardWidgets::button;
    setObjectName(QStringLiteral("frmExpenses"));
    setWindowTitle(QStringLiteral("Expenses Details"));
    auto *outer = new QVBoxLayout(this);
    auto *section = new QLabel(QStringLiteral("Expense Section"), this);
    section->setAlignment(Qt::AlignCenter);
    outer->addWidget(section);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SST"));
    outer->addWidget(m_tabs, 1);

    // "Add Expenses"
    auto *add = new QWidget(m_tabs);
    auto *ah = new QHBoxLayout(add);
    auto *frame = new QGroupBox(add);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *form = new QFormLayout(frame);
    m_sno = box(ExpensesControls::sno, frame);
    // Read only because remove takes the number of the expense to delete from this box.
    m_sno->setReadOnly(true);
    m_date = CardWidgets::datePicker("DTP", frame);
    m_head = new QComboBox(frame);
    m_head->setObjectName(QLatin1String(ExpensesControls::head));
    m_details = new QPlainTextEdit(frame);
    m_details->setObjectName(QLatin1String(ExpensesControls::details));
    // Tab moves on to the amount instead of putting a tab character into the details.
    m_details->setTabChangesFocus(true);
    m_amount = box(ExpensesControls::amount, frame);
    form->addRow(QStringLiteral("SNO."), m_sno);
    form->addRow(QStringLiteral("Date:"), m_date);
    form->addRow(QStringLiteral("Exp. Head:"), m_head);
    form->addRow(QStringLiteral("Details:"), m_details);
    form->addRow(QStringLiteral("Amount:"), m_amount);
    auto *buttons = new QHBoxLayout;
    QPushButton *save = button("Command1", QStringLiteral("&Save"), frame);
    m_clear = button("Command2", QStringLiteral("&Clear"), frame);
    QPushButton *edit = button("Command5", QStringLiteral("&Edit"), frame);
    QPushButton *del = button("Command3", QStringLiteral("&Delete"), frame);
    QPushButton *print = button("Command8", QStringLiteral("&Print"), frame);
    for (QPushButton *b : {save, m_clear, edit, del, print})
        buttons->addWidget(b);
    form->addRow(buttons);
    ah->addWidget(frame);
    auto *listSide = new QVBoxLayout;
    auto *fromRow = new QHBoxLayout;
    m_fromDate = CardWidgets::datePicker("DTS", add);
    fromRow->addWidget(new QLabel(QStringLiteral("From Date:"), add));
    fromRow->addWidget(m_fromDate);
    fromRow->addWidget(new QLabel(QStringLiteral("Double Click the Entry to edit or Delete."), add), 1);
    listSide->addLayout(fromRow);
    m_entriesModel = new CardListModel(this);
    m_entries = expenseGrid(ExpensesControls::entries, m_entriesModel, add);
    listSide->addWidget(m_entries, 1);
    m_entriesTotal = new QLabel(add);
    m_entriesTotal->setObjectName(QLatin1String(ExpensesControls::entriesTotal));
    listSide->addWidget(m_entriesTotal, 0, Qt::AlignRight);
    ah->addLayout(listSide, 1);
    m_tabs->addTab(add, QStringLiteral("Add Expenses"));

    // "Search and Report"
    auto *search = new QWidget(m_tabs);
    auto *sv = new QVBoxLayout(search);
    auto *crit = new QGroupBox(QStringLiteral("Criteria"), search);
    crit->setObjectName(QStringLiteral("Frame2"));
    auto *cg = new QFormLayout(crit);
    m_byDate = new QCheckBox(QStringLiteral("Date"), crit);
    m_byDate->setObjectName(QStringLiteral("Check1"));
    m_critFrom = CardWidgets::datePicker("DT1", crit);
    m_critTo = CardWidgets::datePicker("DT2", crit);
    m_byHead = new QCheckBox(QStringLiteral("Head"), crit);
    m_byHead->setObjectName(QStringLiteral("Check2"));
    m_critHead = new QComboBox(crit);
    m_critHead->setObjectName(QStringLiteral("Combo1"));
    cg->addRow(m_byDate);
    cg->addRow(QStringLiteral("From:"), m_critFrom);
    cg->addRow(QStringLiteral("To:"), m_critTo);
    cg->addRow(m_byHead, m_critHead);
    auto *cb = new QHBoxLayout;
    QPushButton *showList = button("Command6", QStringLiteral("Show &List"), crit);
    QPushButton *report = button("Command7", QStringLiteral("Report"), crit);
    cb->addWidget(showList);
    cb->addWidget(report);
    cg->addRow(cb);
    sv->addWidget(crit);
    m_resultModel = new CardListModel(this);
    m_result = expenseGrid("MSS", m_resultModel, search);
    sv->addWidget(m_result, 1);
    m_resultTotal = new QLabel(search);
    m_resultTotal->setObjectName(QStringLiteral("Label4"));
    sv->addWidget(m_resultTotal, 0, Qt::AlignRight);
    m_tabs->addTab(search, QStringLiteral("Search and Report"));
    for (QWidget *w : {static_cast<QWidget *>(m_critFrom), static_cast<QWidget *>(m_critTo)}) {
        // The date boxes start disabled to match the unticked check box, since toggled fires only
        // on a later change.
        w->setEnabled(false);
        connect(m_byDate, &QCheckBox::toggled, w, &QWidget::setEnabled);
    }
    m_critHead->setEnabled(false);
    connect(m_byHead, &QCheckBox::toggled, m_critHead, &QWidget::setEnabled);

    // "Expense Head"
    auto *heads = new QWidget(m_tabs);
    auto *hv = new QVBoxLayout(heads);
    m_headModel = new ExpenseHeadModel(m_db, this);
    m_heads = new QTableView(heads);
    m_heads->setObjectName(QStringLiteral("DGEx"));
    m_heads->setModel(m_headModel);
    m_heads->setColumnWidth(0, expenseTwips(800));
    m_heads->setColumnWidth(1, expenseTwips(3500));
    // Insert and Delete pressed in the heads grid reach eventFilter through this.
    m_heads->installEventFilter(this);
    hv->addWidget(new QLabel(QStringLiteral("Insert adds a head; Delete removes the chosen one."), heads));
    hv->addWidget(m_heads, 1);
    m_tabs->addTab(heads, QStringLiteral("Expense Head"));

    QPushButton *close = button("Command4", QStringLiteral("Close"), this);
    outer->addWidget(close, 0, Qt::AlignRight);

    NumberBox::amount(m_amount, OnlyDigits);
    KeyFilterInstaller::installEnterTab(m_amount);
    connect(save, &QPushButton::clicked, this, &ExpensesScreen::save);
    connect(m_clear, &QPushButton::clicked, this, &ExpensesScreen::clearAll);
    connect(edit, &QPushButton::clicked, this, &ExpensesScreen::editCurrent);
    connect(m_entries, &QTableView::doubleClicked, this, &ExpensesScreen::editCurrent);
    connect(del, &QPushButton::clicked, this, &ExpensesScreen::remove);
    // Print opens the search tab, where the criteria are chosen and the report is started.
    connect(print, &QPushButton::clicked, this, [this] { m_tabs->setCurrentIndex(1); });
    connect(showList, &QPushButton::clicked, this, &ExpensesScreen::showList);
    connect(report, &QPushButton::clicked, this, &ExpensesScreen::showReport);
    connect(close, &QPushButton::clicked, this, &ExpensesScreen::closeScreen);
    // Heads added on the heads tab can be chosen at once.
    connect(m_tabs, &QTabWidget::currentChanged, this, &ExpensesScreen::fillHeadLists);

    // Opening.
    clearAll();
    const QDate today = Clock::today();
    m_fromDate->setDate(today);
    // Called directly because setting the date has no effect on the list yet: the signal is
    // connected on the next line. Connecting it earlier could fill the list twice on opening.
    fillEntries();
    connect(m_fromDate, &QDateEdit::dateChanged, this, &ExpensesScreen::fillEntries);
    m_date->setDate(today);
    // The search period starts as the current month so far: on 17 May it runs from 1 May to 17
    // May.
    m_critFrom->setDate(QDate(today.year(), today.month(), 1));
    m_critTo->setDate(today);
    // The tabs were added before currentChanged was connected, so the lists need this first
    // filling.
    fillHeadLists();
}

// Reads both head lists again on opening and at each change of tab, so that they follow what was
// added, renamed or deleted in the heads grid.
void ExpensesScreen::fillHeadLists()
{
    CardAction::run([this] {
        m_critHead->clear();
        m_critHead->addItems(m_book.criteriaHeadItems());
        m_head->clear();
        m_head->addItems(m_book.headItems());
    });
}

void ExpensesScreen::fillEntries()
{
    CardAction::run([this] {
        const ExpenseBook::Entries e = m_book.from(m_fromDate->date());
        m_entriesModel->setTable(e.rows);
        m_entriesTotal->setText(e.total);
        // One width in twips for each of the six columns ExpenseBook::from selects, in the same
        // order. A change to that SELECT needs a change here.
        const int widths[] = {800, 1200, 800, 1500, 3000, 1000};
        for (int c = 0; c < 6; ++c)
            m_entries->setColumnWidth(c, expenseTwips(widths[c]));
    });
}

void ExpensesScreen::clearAll()
{
    // Forgetting the loaded row makes the next save add a new expense instead of rewriting the old
    // one. Date and head are left as they are, ready for a further entry.
    m_loaded.reset();
    m_details->clear();
    m_amount->clear();
    CardAction::run([this] { m_sno->setText(QString::number(m_book.nextSno())); });
}

void ExpensesScreen::save()
{
    ExpenseBook::SaveResult r;
    const ExpenseBook::Input in{m_date->date(), m_head->currentText(), m_details->toPlainText(), m_amount->text()};
    // When the save fails with an error the form and m_loaded stay as they were, so the user can
    // try again.
    if (!CardAction::run([&] { r = m_book.save(in, m_loaded); }))
        return;
    switch (r.focus) {
    // Index 2 is the heads tab, where a missing head can be added. Coming back from it refills the
    // head list.
    case ExpenseBook::Focus::HeadTab: m_tabs->setCurrentIndex(2); return;
    case ExpenseBook::Focus::Details: m_details->setFocus(); return;
    case ExpenseBook::Focus::Amount: m_amount->setFocus(); return;
    case ExpenseBook::Focus::None: break;
    }
    if (r.saved) {
        // The saved expense becomes the loaded one, so pressing Save again rewrites it and does
        // not store a second copy. The number is shown again because the one taken by the save can
        // differ from the forecast.
        m_loaded = r.sno;
        m_sno->setText(QString::number(r.sno));
        fillEntries();
        // Clear is the step that starts another expense, so the focus goes there.
        m_clear->setFocus();
    }
}

void ExpensesScreen::editCurrent()
{
    // Without a current cell the first row is taken. The row count is tested before any value is
    // read, so an empty list leaves the form unchanged.
    const int row = m_entries->currentIndex().isValid() ? m_entries->currentIndex().row() : 0;
    if (m_entriesModel->rowCount() < 1)
        return;
    const qint64 sno = m_entriesModel->value(row, QStringLiteral("SNO")).toLongLong();
    m_sno->setText(QString::number(sno));
    m_date->setDate(m_entriesModel->value(row, QStringLiteral("Dated")).toDate());
    const qint64 head = m_entriesModel->value(row, QStringLiteral("HD")).toLongLong();
    // The head is found by its code and not by its text, because the name stored with an expense
    // can differ from the present name of the head.
    for (int i = 0; i < m_head->count(); ++i) {
        if (Routines::codeOfItem(m_head->itemText(i)) == head) {
            m_head->setCurrentIndex(i);
            break;
        }
    }
    m_details->setPlainText(m_entriesModel->value(row, QStringLiteral("Details")).toString());
    m_amount->setText(m_entriesModel->value(row, QStringLiteral("Amount")).toString());
    // From here on Save rewrites this expense until clearAll resets the form.
    m_loaded = sno;
}

void ExpensesScreen::remove()
{
    bool removed = false;
    // The box holds either a stored number or the forecast for a new entry; the book does nothing
    // and returns false if no such row exists.
    CardAction::run([&] { removed = m_book.remove(m_sno->text().toLongLong()); });
    if (removed) {
        // The form still shows the deleted expense, so it is emptied and given a new forecast
        // number before the list is read again.
        clearAll();
        fillEntries();
    }
}

// Dates and head are copied even while their boxes are disabled; byDate and byHead decide whether
// the book uses them.
ExpenseBook::Criteria ExpensesScreen::criteria() const
{
    ExpenseBook::Criteria c;
    c.byDate = m_byDate->isChecked();
    c.from = m_critFrom->date();
    c.to = m_critTo->date();
    c.byHead = m_byHead->isChecked();
    c.head = m_critHead->currentText();
    return c;
}

bool ExpensesScreen::datesRefused() const
{
    const ExpenseBook::Criteria c = criteria();
    // With the date box unticked the range is not looked at, so leftover dates cannot block a
    // search by head.
    return c.byDate && refuse(RangeChecks::dates(c.from, c.to), QStringLiteral("Date"));
}

void ExpensesScreen::showList()
{
    if (datesRefused())
        return;
    CardAction::run([this] {
        const ExpenseBook::Entries e = m_book.list(criteria());
        m_resultModel->setTable(e.rows);
        m_resultTotal->setText(e.total);
        // Six widths in twips, in the column order of ExpenseBook::list.
        const int widths[] = {600, 1200, 600, 1500, 2000, 1200};
        for (int c = 0; c < 6; ++c)
            m_result->setColumnWidth(c, expenseTwips(widths[c]));
    });
}

void ExpensesScreen::showReport()
{
    if (datesRefused())
        return;
    // The criteria come from the controls and not from the result grid, so the report works
    // without Show List having been pressed and follows the choices as they stand now.
    m_book.showReport(criteria());
}

// Handles two keys for the heads grid and returns true for them, so the table does not process
// them as well. Everything else goes on to the base class.
bool ExpensesScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_heads && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            m_headModel->appendRow();
            // The new row is the last one; its code cell is made current and opened, so the user
            // can type the code at once.
            m_heads->setCurrentIndex(m_headModel->index(m_headModel->rowCount() - 1, 0));
            m_heads->edit(m_heads->currentIndex());
            return true;
        }
        // Without a current cell there is no row to delete and the key is passed on. The question
        // and the check for use are made inside removeRows.
        if (key == Qt::Key_Delete && m_heads->currentIndex().isValid()) {
            m_headModel->removeRows(m_heads->currentIndex().row(), 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ExpensesScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
