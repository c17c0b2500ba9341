/*
 * Builds the tab where an item or company code is renamed, and leads the user through it by the
 * keyboard. In each row Enter on the previous code looks it up and fills in the name, Enter on the
 * new code checks it and opens Save, and Save does the rename through m_change. eventFilter()
 * turns the keys of the six boxes into those calls, and closes a row's Save again when its
 * previous code gets the focus. The counts and the grid are filled separately, by load().
 */
#include "CodeChangePanel.h"
#include "StockChngControls.h"

#include "StockCounts.h"

#include "core/KeyFilters.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

CodeChangePanel::CodeChangePanel(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_change(db)
{
    auto *frame = new QGroupBox(QStringLiteral("Code Changes"), this);
    auto *grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Previous Code"), frame), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New Code"), frame), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Name"), frame), 0, 3);

    grid->addWidget(new QLabel(QStringLiteral("Item Code Changes"), frame), 1, 0);
    m_prevItem = lineBox(StockChngControls::prevItem);
    m_newItem = lineBox(StockChngControls::newItem);
    m_itemName = lineBox(StockChngControls::itemName);
    m_saveItem = new QPushButton(QStringLiteral("Save &1"), frame);
    m_saveItem->setObjectName(QLatin1String(StockChngControls::saveItem));
    grid->addWidget(m_prevItem, 1, 1);
    grid->addWidget(m_newItem, 1, 2);
    grid->addWidget(m_itemName, 1, 3);
    grid->addWidget(m_saveItem, 1, 4);

    grid->addWidget(new QLabel(QStringLiteral("Company Code"), frame), 2, 0);
    m_prevCompany = lineBox(StockChngControls::prevCompany);
    m_newCompany = lineBox(StockChngControls::newCompany);
    m_companyName = lineBox(StockChngControls::companyName);
    m_saveCompany = new QPushButton(QStringLiteral("Save &2"), frame);
    m_saveCompany->setObjectName(QLatin1String(StockChngControls::saveCompany));
    grid->addWidget(m_prevCompany, 2, 1);
    grid->addWidget(m_newCompany, 2, 2);
    grid->addWidget(m_companyName, 2, 3);
    grid->addWidget(m_saveCompany, 2, 4);
    grid->setColumnStretch(3, 1);

    // The item's name is shown, not edited; the company's name goes with
    // the new code. A new item code must be reachable from the code boxes
    // elsewhere, and company codes are numbers of at most four digits.
    m_itemName->setReadOnly(true);
    KeyFilterInstaller::install(m_newItem, NoSqlChars);
    NumberBox::code(m_prevCompany, OnlyDigits);
    NumberBox::code(m_newCompany, OnlyDigits);
    m_newCompany->setMaxLength(4);

    for (QPushButton *b : {m_saveItem, m_saveCompany}) {
        // With autoDefault, Enter presses the button once it has the focus, so Enter can take the
        // user from the name box to Save and then save.
        b->setAutoDefault(true);
        b->setEnabled(false);
    }
    connect(m_saveItem, &QPushButton::clicked, this, &CodeChangePanel::saveItem);
    connect(m_saveCompany, &QPushButton::clicked, this, &CodeChangePanel::saveCompany);

    auto *counts = new QGroupBox(QStringLiteral("Item Search"), this);
    auto *countColumn = new QVBoxLayout(counts);
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(counts);
        label->setObjectName(QString::fromLatin1(StockChngControls::count).arg(i));
        m_counts.append(label);
        countColumn->addWidget(label);
    }
    m_gridModel = new QStandardItemModel(this);
    m_grid = new QTableView(counts);
    m_grid->setObjectName(QStringLiteral("MSCS"));
    m_grid->setModel(m_gridModel);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    countColumn->addWidget(m_grid, 1);

    auto *column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addWidget(counts, 1);
}

// Every box made here sends its events through eventFilter(), on which the Enter and arrow
// handling rests. The grid layout later moves the box from the panel into the frame.
QLineEdit *CodeChangePanel::lineBox(const char *name)
{
    auto *b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    b->installEventFilter(this);
    return b;
}

void CodeChangePanel::load()
{
    try {
        const QStringList lines = StockCounts::read(m_db).lines();
        for (int i = 0; i < m_counts.size(); ++i)
            m_counts[i]->setText(lines.value(i));
        const Routines::Grid g = StockCounts::companyItems(m_db);
        // clear() drops the headers along with the rows, so the labels are set again after it.
        m_gridModel->clear();
        m_gridModel->setHorizontalHeaderLabels(g.headers);
        for (const QVariantList &row : g.rows) {
            QList<QStandardItem *> items;
            for (const QVariant &v : row)
                items.append(new QStandardItem(v.toString()));
            m_gridModel->appendRow(items);
        }
        const int widths[] = {600, 600, 3500, 1000};
        // Whole-number division gives 40, 40, 233 and 66 pixels. The column count guards against a
        // narrower result, and columns past the fourth keep their width.
        for (int c = 0; c < 4 && c < m_gridModel->columnCount(); ++c)
            m_grid->setColumnWidth(c, widths[c] / 15);
    } catch (const DbError &e) {
        // When only the second read fails, the counts already filled in stay; the error is shown
        // and goes no further.
        ItemNotice::error(e.message(), QStringLiteral("Code Changes")).show();
    }
}

void CodeChangePanel::focusFirst()
{
    m_prevItem->setFocus();
}

void CodeChangePanel::refocus(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
}

void CodeChangePanel::previousItemEntered()
{
    const ItemCodeChange::Check c = m_change.checkPreviousItem(m_prevItem->text());
    if (c.ok) {
        m_itemName->setText(c.name);
        m_newItem->setFocus();
        return;
    }
    c.notice.show();
    refocus(m_prevItem);
}

void CodeChangePanel::newItemEntered()
{
    if (m_newItem->text().trimmed().isEmpty())
        return;
    const ItemCodeChange::Check c = m_change.checkNewItem(m_newItem->text());
    if (c.ok) {
        m_saveItem->setEnabled(true);
        m_itemName->setFocus();
        return;
    }
    c.notice.show();
    // Save may still be open from an earlier code that passed, so a refused one has to close it.
    m_saveItem->setEnabled(false);
    refocus(m_newItem);
}

void CodeChangePanel::saveItem()
{
    // The codes are passed as they stand in the boxes now. Going back to the previous code
    // afterwards also closes Save, through the FocusIn branch of eventFilter().
    const ItemCodeChange::Check c = m_change.renameItem(m_prevItem->text(), m_newItem->text());
    c.notice.show();
    if (c.focus == ItemCodeChange::Box::Previous)
        refocus(m_prevItem);
    else if (c.focus == ItemCodeChange::Box::New)
        refocus(m_newItem);
}

void CodeChangePanel::previousCompanyEntered()
{
    const ItemCodeChange::Check c = m_change.checkPreviousCompany(m_prevCompany->text());
    if (c.ok) {
        m_companyName->setText(c.name);
        m_newCompany->setFocus();
        return;
    }
    c.notice.show();
    refocus(m_prevCompany);
}

void CodeChangePanel::newCompanyEntered()
{
    if (m_newCompany->text().trimmed().isEmpty())
        return;
    const ItemCodeChange::Check c = m_change.checkNewCompany(m_newCompany->text());
    if (!c.ok) {
        c.notice.show();
        m_saveCompany->setEnabled(false);
        refocus(m_newCompany);
        return;
    }
    // For a company a passed check is not enough: Save opens only when the question is answered
    // yes.
    if (dialogs().question(ItemCodeChange::companyQuestion(), QString(), true)) {
        m_saveCompany->setEnabled(true);
        m_companyName->setFocus();
    }
}

void CodeChangePanel::saveCompany()
{
    const ItemCodeChange::Check c =
        m_change.renameCompany(m_prevCompany->text(), m_newCompany->text(), m_companyName->text().trimmed());
    if (!c.ok) {
        c.notice.show();
        if (c.focus == ItemCodeChange::Box::Previous)
            m_prevCompany->setFocus();
        else if (c.focus == ItemCodeChange::Box::New)
            m_newCompany->setFocus();
        return;
    }
    // Disabling a button that holds the focus sends the focus elsewhere, so the focus is set after
    // both buttons are closed.
    m_saveItem->setEnabled(false);
    m_saveCompany->setEnabled(false);
    m_prevCompany->setFocus();
}

bool CodeChangePanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QLineEdit *>(watched);
    if (!b)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Selected only once control is back in the event loop: a mouse click that gives the focus
        // still places the cursor after this event, which would undo a selection made here.
        QTimer::singleShot(0, b, &QLineEdit::selectAll);
        // Coming back to the previous code starts the row over, so Save waits until the new code
        // has been checked again.
        if (b == m_prevItem)
            m_saveItem->setEnabled(false);
        else if (b == m_prevCompany)
            m_saveCompany->setEnabled(false);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);

    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool itemRow = b == m_prevItem || b == m_newItem || b == m_itemName;
    // One array serves both rows. In m_newCompany, for example, at is 1, so Right goes to
    // m_companyName and Left to m_prevCompany.
    QLineEdit *row[] = {itemRow ? m_prevItem : m_prevCompany, itemRow ? m_newItem : m_newCompany,
                        itemRow ? m_itemName : m_companyName};
    QPushButton *button = itemRow ? m_saveItem : m_saveCompany;
    const int at = b == row[0] ? 0 : b == row[1] ? 1 : 2;

    // Enter on a code box runs its check; only the two name boxes reach the last branch. The key
    // is swallowed in each case, so it does not travel on to the parent widgets.
    if (enter) {
        if (b == m_prevItem)
            previousItemEntered();
        else if (b == m_newItem)
            newItemEntered();
        else if (b == m_prevCompany)
            previousCompanyEntered();
        else if (b == m_newCompany)
            newCompanyEntered();
        else if (button->isEnabled())
            button->setFocus();
        return true;
    }
    // The arrows move between the boxes instead of within the text, and run no checks, so they
    // never open Save. In the name box Right stays put while Save is disabled.
    if (key == Qt::Key_Right) {
        if (at < 2)
            row[at + 1]->setFocus();
        else if (button->isEnabled())
            button->setFocus();
        return true;
    }
    if (key == Qt::Key_Left) {
        if (at > 0)
            row[at - 1]->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
