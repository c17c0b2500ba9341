/*
 * Builds the voucher window for customers or suppliers and hands keys, clicks and buttons on to
 * m_entry, which holds the voucher's state. An action that needs the typed text first copies the
 * widgets into m_entry.boxes with toBoxes, lets m_entry work inside CardAction::run, and writes
 * the boxes back with fromBoxes. Without the first step the last one would overwrite fresh typing
 * with older text. Actions that can change the lines end with refreshLines, which rereads the
 * grid, the totals and the state of Save. The salesman lists exist for some kinds only, so their
 * pointers are tested before use.
 */
#include "VoucherScreen.h"
#include "VoucherControls.h"
#include "ui/CardAction.h"
#include "ui/CardListModel.h"
#include "LedgerPrints.h"
#include "VoucherReports.h"
#include "ui/ScreenWindow.h"

#include "core/RangeChecks.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace cnorda {

namespace {
using CardWidgets::box;
using CardWidgets::button;

// Widths are kept in twips as the screen was drawn; 15 twips a pixel.
int pixels(int twips) { return twips / 15; }

// The model is handed back through the reference but belongs to the view, so it goes when the view
// goes. Rows are picked whole and one at a time, and cells cannot be edited in place: changes go
// through the boxes.
QTableView *lineGrid(const char *name, CardListModel *&model, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    model = new CardListModel(v);
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    return v;
}

// A width of 0 hides the column, and a later call with another width brings it back. 510 twips
// become 34 pixels. The list is matched to the columns by position.
void setWidths(QTableView *v, const QList<int> &twips)
{
    for (int c = 0; c < twips.size(); ++c) {
        if (twips[c] == 0)
            v->setColumnHidden(c, true);
        else {
            v->setColumnHidden(c, false);
            v->setColumnWidth(c, pixels(twips[c]));
        }
    }
}


// Whole amounts lose their decimals: 1250.0 gives "1250" and 1250.5 gives "1250.5". The limit of
// 1e15 keeps the cast to qint64 well within range. Fifteen digits hide the binary remainder of a
// sum, so 0.1 + 0.2 shows as 0.3.
QString totalText(double v)
{
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}
} // namespace

// Both tabs are built before anything is loaded, because the steps after them write into the
// widgets the tabs create. The workstation's tag ties m_entry to its own working lines.
VoucherScreen::VoucherScreen(const Database &db, const VoucherKind &kind, QWidget *parent)
    : QWidget(parent), m_db(db), m_entry(db, kind, Workstation::tag())
{
    setObjectName(kind.screen);
    setWindowTitle(kind.caption);
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(entryTab(), QStringLiteral("Account Entry"));
    m_tabs->addTab(reportsTab(), QStringLiteral("Reports"));
    outer->addWidget(m_tabs);

    // Opening: the customers' empty cell numbers repaired, a clear voucher,
    // the salesman lists.
    CardAction::run([this] { m_entry.open(); });
    // The lists are filled before fromBoxes runs, since that looks for the voucher's salesman
    // among these items and appends one it does not find.
    if (m_salesman) {
        CardAction::run([this] {
            m_salesman->addItems(m_entry.salesmanItems(false));
            m_reportSalesman->addItems(m_entry.salesmanItems(true));
        });
    }
    // The report range starts as the current month up to today: opened on 14 May, it reads 1 May
    // to 14 May. Clear sets the same range again.
    const QDate today = Clock::today();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    fromBoxes();
    refreshLines();
}

// Creates the entry widgets, then joins them to the event filter, the tab order and the actions.
// The boxes have to exist before those later steps, which use the member pointers.
QWidget *VoucherScreen::entryTab()
{
    const VoucherKind &k = m_entry.kind();
    auto *tab = new QWidget(m_tabs);
    auto *v = new QVBoxLayout(tab);

    // The column captions stand each over its own box: one grid holds both
    // rows, so they line up at any width.
    auto *row = new QGridLayout;
    row->setVerticalSpacing(0);
    auto *captions = new QWidget(tab);
    captions->setObjectName(QStringLiteral("Label1"));
    if (!k.customer)
        captions->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c04000; }"));
    m_lineNo = box(VoucherControls::lineNo, tab);
    m_entryNo = box(VoucherControls::entryNo, tab);
    m_code = box(VoucherControls::code, tab);
    m_name = box(VoucherControls::name, tab);
    m_prev = box(VoucherControls::previous, tab);
    m_details = box(VoucherControls::details, tab);
    m_due = box(VoucherControls::due, tab);
    m_paid = box(VoucherControls::paid, tab);
    m_balance = box(VoucherControls::balance, tab);
    // Shown, not typed: the keyboard walks past them.
    for (QLineEdit *locked : {m_lineNo, m_entryNo, m_name, m_prev, m_balance}) {
        locked->setReadOnly(true);
        locked->setFocusPolicy(Qt::ClickFocus);
    }
    m_balance->setStyleSheet(QStringLiteral("color: white; background: #000080;"));
    if (k.customer) {
        m_salesman = new QComboBox(tab);
        m_salesman->setObjectName(QLatin1String(VoucherControls::salesman));
    }
    struct Column { const char *caption; QWidget *box; int stretch; };
    // A column's place in this list is its place in the grid, for the caption and the box alike.
    // Adding the salesman therefore moves the later columns along together; without one, the name
    // and the details get the larger stretch.
    QList<Column> columns{{"S.No", m_lineNo, 1}, {"Entry#", m_entryNo, 1},
                          {k.customer ? "AccNo" : "Sup Acc", m_code, 1},
                          {"Name", m_name, k.customer ? 3 : 5}};
    if (k.customer)
        columns.append({"S.Man", m_salesman, 3});
    columns += QList<Column>{{"Prev Bal", m_prev, 1}, {"Details", m_details, k.customer ? 4 : 6},
                             {"Amt Due", m_due, 1}, {k.customer ? "Amt Rec" : "Amt Paid", m_paid, 1},
                             {"New Balance", m_balance, 1}};
    for (int c = 0; c < columns.size(); ++c) {
        auto *label = new QLabel(QString::fromLatin1(columns[c].caption), captions);
        row->addWidget(label, 0, c);
        row->addWidget(columns[c].box, 1, c);
        row->setColumnStretch(c, columns[c].stretch);
    }
    v->addLayout(row);

    // The search grid lies over the lines' grid while it is shown.
    auto *grids = new QGridLayout;
    m_lines = lineGrid(VoucherControls::lines, m_linesModel, tab);
    m_pick = lineGrid(VoucherControls::pick, m_pickModel, tab);
    // The search grid shares its cell with the lines and stays hidden until a lookup asks for a
    // choice; apply then shows it on top.
    m_pick->hide();
    grids->addWidget(m_lines, 0, 0);
    grids->addWidget(m_pick, 0, 0, Qt::AlignTop);
    v->addLayout(grids, 1);

    auto *totals = new QHBoxLayout;
    auto *total = new QLabel(QStringLiteral("Total"), tab);
    total->setObjectName(QStringLiteral("Label2"));
    m_totalDue = new QLabel(tab);
    m_totalDue->setObjectName(QLatin1String(VoucherControls::totalDue));
    m_totalPaid = new QLabel(tab);
    m_totalPaid->setObjectName(QLatin1String(VoucherControls::totalPaid));
    if (!k.customer) {
        for (QLabel *l : {total, m_totalDue, m_totalPaid})
            l->setStyleSheet(QStringLiteral("color: white; background: #c04000;"));
    }
    totals->addStretch();
    totals->addWidget(total);
    totals->addWidget(m_totalDue);
    totals->addWidget(m_totalPaid);
    v->addLayout(totals);

    auto *buttons = new QHBoxLayout;
    m_save = button(VoucherControls::save, QStringLiteral("Save"), tab);
    auto *clearButton = button(VoucherControls::clear, QStringLiteral("Clear"), tab);
    auto *entryButton = button("Command6", QStringLiteral("Entry Report"), tab);
    auto *accountButton =
        button(VoucherControls::accountReport, k.customer ? QStringLiteral("Customer Report") : QStringLiteral("Supplier Report"), tab);
    auto *closeButton = button("Command2", QStringLiteral("Close"), tab);
    for (QPushButton *b : {m_save, clearButton, entryButton, accountButton, closeButton})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *load = new QLabel(QStringLiteral("Load Entry #"), tab);
    load->setObjectName(QStringLiteral("Label5"));
    m_loadNo = box(VoucherControls::loadNo, tab);
    auto *prevButton = button(VoucherControls::previousEntry, QStringLiteral("Prev <<"), tab);
    auto *nextButton = button("Command4", QStringLiteral(">> Next"), tab);
    buttons->addWidget(load);
    buttons->addWidget(m_loadNo);
    buttons->addWidget(prevButton);
    buttons->addWidget(nextButton);
    v->addLayout(buttons);

    for (QLineEdit *money : {m_due, m_paid})
        NumberBox::amount(money, OnlyDigits);
    NumberBox::code(m_loadNo, OnlyDigits);
    // A widget that enterKey or leftOf deals with has to be watched here, because eventFilter
    // receives the keys of watched widgets only. The salesman list is added separately since it
    // may be null.
    for (QWidget *w : std::initializer_list<QWidget *>{m_code, m_prev, m_details, m_due, m_paid, m_loadNo, m_pick})
        w->installEventFilter(this);
    if (m_salesman)
        m_salesman->installEventFilter(this);
    // Only the balance is written back. Calling fromBoxes here would set the text of the amount
    // being typed and throw its cursor to the end.
    auto recompute = [this] {
        toBoxes();
        m_entry.amountsChanged();
        m_balance->setText(m_entry.boxes.balance);
    };
    // Tab leaves the grids for the next control instead of walking their
    // cells; the order runs through the typed boxes to "Save" first.
    m_lines->setTabKeyNavigation(false);
    m_pick->setTabKeyNavigation(false);
    QList<QWidget *> order{m_code};
    if (m_salesman)
        order << m_salesman;
    order << m_details << m_due << m_paid << m_save << clearButton << entryButton << accountButton << closeButton
          << m_loadNo << prevButton << nextButton << m_lines;
    // A call puts one widget directly behind the other, so the pairs are linked from front to back
    // to form one chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The textEdited signal comes from the user's typing and not from setText, so filling the
    // boxes in fromBoxes does not start a recalculation.
    connect(m_due, &QLineEdit::textEdited, this, recompute);
    connect(m_paid, &QLineEdit::textEdited, this, recompute);
    connect(m_lines, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { editRow(i.row()); });
    connect(m_save, &QPushButton::clicked, this, &VoucherScreen::save);
    connect(clearButton, &QPushButton::clicked, this, &VoucherScreen::clear);
    connect(entryButton, &QPushButton::clicked, this, &VoucherScreen::entryReport);
    connect(accountButton, &QPushButton::clicked, this, &VoucherScreen::accountReport);
    connect(closeButton, &QPushButton::clicked, this, &VoucherScreen::closeScreen);
    connect(prevButton, &QPushButton::clicked, this, &VoucherScreen::previous);
    connect(nextButton, &QPushButton::clicked, this, &VoucherScreen::next);
    return tab;
}

QWidget *VoucherScreen::reportsTab()
{
    auto *tab = new QWidget(m_tabs);
    auto *v = new QVBoxLayout(tab);
    auto *form = new QFormLayout;
    // Without a salesman list m_reportSalesman is not created here, and periodReport then passes
    // an empty item, which means no salesman filter.
    if (m_entry.kind().salesman) {
        m_reportSalesman = new QComboBox(tab);
        m_reportSalesman->setObjectName(QLatin1String(VoucherControls::reportSalesman));
        // Watched so that printable keys are swallowed here too, as in the entry tab's list.
        m_reportSalesman->installEventFilter(this);
        form->addRow(QStringLiteral("Salesman:"), m_reportSalesman);
    }
    m_from = CardWidgets::datePicker("DT1", tab);
    m_to = CardWidgets::datePicker("Dt2", tab);
    form->addRow(QStringLiteral("From :"), m_from);
    form->addRow(QStringLiteral("To:"), m_to);
    v->addLayout(form);
    auto *buttons = new QHBoxLayout;
    auto *report = button("Command7", QStringLiteral("Report"), tab);
    auto *closeButton = button("Command8", QStringLiteral("Close"), tab);
    buttons->addWidget(report);
    buttons->addWidget(closeButton);
    buttons->addStretch();
    v->addLayout(buttons);
    v->addStretch();
    connect(report, &QPushButton::clicked, this, &VoucherScreen::periodReport);
    connect(closeButton, &QPushButton::clicked, this, &VoucherScreen::closeScreen);
    return tab;
}

// A window can be shown many times; the flag keeps the maximising and the jump to the code box to
// the first time, so a later show leaves the focus where the user had it.
void VoucherScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The screen opens maximised inside the main window.
    if (!m_maximised) {
        m_maximised = true;
        maximiseScreenWindow(this);
        m_code->setFocus();
    }
}

// --- boxes -------------------------------------------------------------------

void VoucherScreen::toBoxes()
{
    // The locked boxes are copied as well as the typed ones, so that what m_entry holds matches
    // the screen completely before it works on it.
    VoucherBoxes &b = m_entry.boxes;
    b.lineNo = m_lineNo->text();
    b.entry = m_entryNo->text();
    b.code = m_code->text();
    b.name = m_name->text();
    b.salesman = m_salesman ? m_salesman->currentText() : QString();
    b.prev = m_prev->text();
    b.details = m_details->text();
    b.due = m_due->text();
    b.paid = m_paid->text();
    b.balance = m_balance->text();
    b.loadNo = m_loadNo->text();
}

// Writes the state of m_entry over the widgets, including text typed since the last toBoxes. The
// report dates are not part of the boxes and stay untouched.
void VoucherScreen::fromBoxes()
{
    const VoucherBoxes &b = m_entry.boxes;
    m_lineNo->setText(b.lineNo);
    m_entryNo->setText(b.entry);
    m_code->setText(b.code);
    m_name->setText(b.name);
    // A blank salesman leaves the list on its present choice. Otherwise the item is sought by its
    // code and not by its full text, so an entry whose name is now written differently is still
    // found.
    if (m_salesman && !b.salesman.trimmed().isEmpty() && b.salesman != m_salesman->currentText()) {
        const qint64 code = VoucherEntry::salesmanOf(b.salesman).first;
        int found = -1;
        for (int i = 0; i < m_salesman->count() && found < 0; ++i)
            if (VoucherEntry::salesmanOf(m_salesman->itemText(i)).first == code)
                found = i;
        if (found < 0) {
            // A salesman no longer in the list stays shown for the line.
            m_salesman->addItem(b.salesman);
            found = m_salesman->count() - 1;
        }
        m_salesman->setCurrentIndex(found);
    }
    m_prev->setText(b.prev);
    m_details->setText(b.details);
    m_due->setText(b.due);
    m_paid->setText(b.paid);
    m_balance->setText(b.balance);
    m_loadNo->setText(b.loadNo);
}

void VoucherScreen::refreshLines()
{
    // The grid and both totals are read again from the working lines, not adjusted by the last
    // change, so they agree with what is stored.
    CardAction::run([this] {
        const VoucherLines &lines = m_entry.lines();
        m_linesModel->setTable(lines.grid());
        m_totalDue->setText(totalText(lines.totalDue()));
        m_totalPaid->setText(totalText(lines.totalPaid()));
    });
    // The widths follow the column order of VoucherLines::grid: eleven for customers, nine for
    // suppliers, who have no SID and SName. The 0 in second place hides Entry. A column added to
    // the grid needs its width added at the same position.
    if (m_entry.kind().customer)
        setWidths(m_lines, {510, 0, 650, 2260, 450, 2000, 900, 3000, 900, 900, 950});
    else
        setWidths(m_lines, {510, 0, 650, 3260, 900, 4450, 900, 900, 950});
    // Asked anew after the lines are read, because whether the voucher can be saved is decided by
    // m_entry and may have changed with the action.
    m_save->setEnabled(m_entry.saveEnabled());
}

// Carries out the focus that m_entry asked for. Callers run it after fromBoxes, so the box already
// holds its new text when it is entered.
void VoucherScreen::apply(VoucherFocus focus)
{
    switch (focus) {
    case VoucherFocus::Stay: break;
    case VoucherFocus::Code: m_code->setFocus(); break;
    // A voucher without a salesman list goes straight on to the details.
    case VoucherFocus::Salesman: (m_salesman ? static_cast<QWidget *>(m_salesman) : m_details)->setFocus(); break;
    case VoucherFocus::Details: m_details->setFocus(); break;
    case VoucherFocus::Due: m_due->setFocus(); break;
    // The grid is shown and raised above the lines before it gets the focus, so that Enter and
    // Escape reach it at once.
    case VoucherFocus::Pick: m_pick->show(); m_pick->raise(); m_pick->setFocus(); break;
    }
}

// --- key map -----------------------------------------------------------------

QWidget *VoucherScreen::leftOf(QWidget *w) const
{
    // The way back runs paid, due, details, salesman, code for customers, and paid, due, details,
    // previous balance, code for suppliers. The previous balance is read-only but can still be
    // given the focus. A null result means that Left keeps its usual meaning, as in the code box.
    QWidget *salesmanOrCode = m_salesman ? static_cast<QWidget *>(m_salesman) : m_code;
    if (w == m_salesman)
        return m_code;
    if (w == m_prev)
        return salesmanOrCode;
    if (w == m_details)
        return m_salesman ? static_cast<QWidget *>(m_salesman) : m_prev;
    if (w == m_due)
        return m_details;
    if (w == m_paid)
        return m_due;
    return nullptr;
}

// Enter walks the line from left to right: the code is looked up, the salesman, details and due
// pass the focus on, and the paid box adds the line. Returning true consumes the key; false leaves
// it to the widget, as for the previous balance.
bool VoucherScreen::enterKey(QWidget *w)
{
    if (w == m_code)
        lookup();
    else if (w == m_salesman || w == m_details)
        (w == m_salesman ? m_details : m_due)->setFocus();
    else if (w == m_due)
        m_paid->setFocus();
    else if (w == m_paid)
        addLine();
    else if (w == m_loadNo)
        loadTyped();
    else if (w == m_pick)
        pickRow();
    else
        return false;
    return true;
}

// Returning true stops the event here, false lets the widget have it. Focus changes are only
// observed and always passed on.
bool VoucherScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop: a mouse click gives the focus first and then
        // places the cursor, which would undo a selection made at once. With the box as the
        // timer's context, nothing runs if the box is destroyed in between.
        if (auto *edit = qobject_cast<QLineEdit *>(watched); edit && edit != m_prev)
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return enterKey(w);
    // Escape gives up the search without choosing and returns to the code, so another one can be
    // typed.
    if (w == m_pick && key->key() == Qt::Key_Escape) {
        closePick();
        m_code->setFocus();
        return true;
    }
    // Where leftOf names a box, Left goes there wherever the cursor stands in the text; elsewhere
    // the key moves the cursor as usual.
    if (key->key() == Qt::Key_Left) {
        if (QWidget *to = leftOf(w)) {
            to->setFocus();
            return true;
        }
        return false;
    }
    // The salesman lists are chosen with the arrow keys or the mouse only.
    if ((w == m_salesman || w == m_reportSalesman) && !key->text().isEmpty() && key->text().at(0).isPrint())
        return true;
    return false;
}

// --- actions -----------------------------------------------------------------

void VoucherScreen::lookup()
{
    // The typed code reaches m_entry through the boxes. The result then either names the next box
    // or carries a table of accounts to choose from.
    toBoxes();
    VoucherEntry::Lookup l;
    CardAction::run([&] { l = m_entry.lookup(); });
    fromBoxes();
    // The table, its widths and the selected first row are ready before apply shows the grid, so
    // Enter can take the first account straight away. The leading width of 0 hides the first
    // column.
    if (l.focus == VoucherFocus::Pick) {
        m_pickModel->setTable(l.pick);
        if (m_entry.kind().customer)
            setWidths(m_pick, {0, 700, 2120, 2415, 1500, 1000});
        else
            setWidths(m_pick, {0, 700, 3120, 2500, 1000});
        m_pick->selectRow(0);
    }
    apply(l.focus);
}

void VoucherScreen::pickRow()
{
    // With no current row the first one is taken; the check below then covers an empty table,
    // where even row 0 does not exist.
    const int row = m_pick->currentIndex().isValid() ? m_pick->currentIndex().row() : 0;
    if (row >= m_pickModel->rowCount())
        return;
    // This is a reference into the model, so the cells have to be read before closePick replaces
    // the table.
    const ReportTable &t = m_pickModel->table();
    toBoxes();
    VoucherFocus focus = VoucherFocus::Stay;
    CardAction::run([&] {
        // Columns 1 and 2 give the account number and the name. The last value sits in column 5
        // for customers and 4 for suppliers, so a change to the lookup's columns has to be
        // followed here.
        focus = m_entry.pick(t.rows[row].value(1).toLongLong(), t.rows[row].value(2).toString(),
                             t.rows[row].value(m_entry.kind().customer ? 5 : 4));
    });
    // Stay means that no account was taken over: the list remains open and the boxes keep their
    // text.
    if (focus == VoucherFocus::Stay)
        return;
    fromBoxes();
    closePick();
    apply(focus);
}

// Emptying the table as well as hiding the grid leaves no old accounts behind for pickRow to find.
void VoucherScreen::closePick()
{
    m_pickModel->setTable(ReportTable());
    m_pick->hide();
}

// The focus starts as Stay, so if the action ends without giving one, the user remains in the box
// where Enter was pressed.
void VoucherScreen::addLine()
{
    toBoxes();
    VoucherFocus focus = VoucherFocus::Stay;
    CardAction::run([&] { focus = m_entry.addLine(); });
    fromBoxes();
    refreshLines();
    apply(focus);
}

void VoucherScreen::editRow(int row)
{
    if (row < 0 || row >= m_linesModel->rowCount())
        return;
    // The line is identified by its number, not by its grid row, because the grid runs newest
    // first. Looking the column up by name works for both kinds.
    const qint64 sno = m_linesModel->value(row, QStringLiteral("SNO")).toLongLong();
    toBoxes();
    bool found = false;
    CardAction::run([&] { found = m_entry.editLine(sno); });
    // If the line was not found the boxes are left alone, so half-typed input is not lost.
    if (!found)
        return;
    fromBoxes();
    m_code->setFocus();
}

// The voucher number travels in the boxes too, so toBoxes has to come before the load. Afterwards
// both the boxes and the grid are redrawn from m_entry.
void VoucherScreen::loadTyped()
{
    toBoxes();
    CardAction::run([this] { m_entry.loadTyped(); });
    fromBoxes();
    refreshLines();
}

void VoucherScreen::previous()
{
    toBoxes();
    CardAction::run([this] { m_entry.previous(); });
    fromBoxes();
    refreshLines();
}

void VoucherScreen::next()
{
    toBoxes();
    CardAction::run([this] { m_entry.next(); });
    fromBoxes();
    refreshLines();
}

// The boxes and the lines are redrawn whatever the outcome, so the screen shows the state m_entry
// is in after the attempt.
void VoucherScreen::save()
{
    toBoxes();
    CardAction::run([this] { m_entry.save(); });
    fromBoxes();
    refreshLines();
}

void VoucherScreen::clear()
{
    // Here toBoxes is left out on purpose of the clearing: the typed text is to be dropped, and
    // fromBoxes replaces it with the boxes m_entry holds after clearAll.
    CardAction::run([this] { m_entry.clearAll(); });
    const QDate today = Clock::today();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    closePick();
    fromBoxes();
    refreshLines();
    m_code->setFocus();
}

// The report reads the stored working lines by their tag, so a line still being typed and not yet
// added does not appear. It is built inside show, which reports a failure.
void VoucherScreen::entryReport()
{
    LedgerPrints::show([this] { return VoucherReports::entryReport(m_db, m_entry.kind(), m_entry.lines().tag()); });
}

void VoucherScreen::accountReport()
{
    // The report belongs to the account of the current grid row, not to the code typed above; with
    // no current row nothing happens.
    const QModelIndex current = m_lines->currentIndex();
    if (!current.isValid())
        return;
    const qint64 acc = m_linesModel->value(current.row(), QStringLiteral("AccNo")).toLongLong();
    const QString name = m_linesModel->value(current.row(), QStringLiteral("CName")).toString();
    LedgerPrints::show([&] {
        return VoucherReports::accountReport(m_db, m_entry.kind(), acc, name, liveOptions());
    });
}

void VoucherScreen::periodReport()
{
    // A refused date range ends here, before a query is run.
    if (refuse(RangeChecks::dates(m_from->date(), m_to->date()), QStringLiteral("Date")))
        return;
    const QString salesman = m_reportSalesman ? m_reportSalesman->currentText() : QString();
    LedgerPrints::show([&] {
        return VoucherReports::periodReport(m_db, m_entry.kind(), m_from->date(), m_to->date(), salesman);
    });
}

void VoucherScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
