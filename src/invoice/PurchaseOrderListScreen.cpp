/*
 * Builds the purchase order window: heading boxes and the editable list on the left, a company's
 * stock items on the right. The right grid is filled by showItems(), and a double-click there goes
 * through addItemAt() to PurchaseOrderList::add(). The left grid shows OrderListModel, and adding,
 * clearing and printing end in loadOrderList(), which rereads the table and then sets the two
 * figures. Quantity edits take a shorter way: the model stores them and its signal updates just
 * the amount.
 */
#include "PurchaseOrderListScreen.h"
#include "OrderListModel.h"
#include "PurchaseOrderList.h"
#include "PurchaseOrderListControls.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

// OrderListModel keeps db by reference, so the database object has to outlive this window. The
// widgets and both models have Qt parents and go with it.
PurchaseOrderListScreen::PurchaseOrderListScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmList"));
    setWindowTitle(QStringLiteral("Purchase Order "));

    auto *main = new QWidget(this);
    main->setObjectName(QStringLiteral("Frame1"));
    auto *left = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Purchase Order"), main);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    title->setFont(f);
    left->addWidget(title);
    left->addWidget(new QLabel(QStringLiteral("Type List Header Below"), main));
    left->addWidget(new QLabel(QStringLiteral("To:"), main));
    const char *presets[] = {"Company Name", "Address of the company", "Phone No"};
    for (int i = 0; i < 3; ++i) {
        // The boxes are named Text1 to Text3 and start with sample wording; print() passes on
        // whatever they hold, the samples included.
        m_head[i] = CardWidgets::box(QStringLiteral("Text%1").arg(i + 1).toLatin1().constData(), main);
        m_head[i]->setText(QString::fromLatin1(presets[i]));
        left->addWidget(m_head[i]);
    }
    m_model = new OrderListModel(db, this);
    m_mso = new QTableView(main);
    m_mso->setObjectName(QStringLiteral("MSO"));
    m_mso->setModel(m_model);
    // These triggers cover the whole grid, but OrderListModel::flags() makes just the Qty column
    // editable, so typing elsewhere opens no editor.
    m_mso->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    // Widths are in twips at 15 to the pixel: 1000 gives 66 and 2800 gives 186. The columns after
    // Qty keep their default width.
    const int widths[] = {1000, 2800, 1000, 1000};
    for (int c = 0; c < 4; ++c)
        m_mso->setColumnWidth(c, widths[c] / 15);
    left->addWidget(m_mso, 1);
    m_count = new QLabel(main);
    m_count->setObjectName(QLatin1String(PurchaseOrderListControls::count));
    m_amount = new QLabel(main);
    m_amount->setObjectName(QLatin1String(PurchaseOrderListControls::amount));
    auto *figures = new QHBoxLayout;
    figures->addWidget(m_count);
    figures->addStretch(1);
    figures->addWidget(m_amount);
    left->addLayout(figures);
    auto *buttons = new QHBoxLayout;
    auto *print = CardWidgets::button("Command7", QStringLiteral("Print "), main);
    auto *refresh = CardWidgets::button("Command2", QStringLiteral("Refresh"), main);
    auto *clear = CardWidgets::button(PurchaseOrderListControls::clear, QStringLiteral("Clear Table"), main);
    auto *cancel = CardWidgets::button("Command8", QStringLiteral("&Cancel"), main);
    auto *close = CardWidgets::button("Command10", QStringLiteral("&Close"), main);
    for (QPushButton *b : {print, refresh, clear, cancel, close})
        buttons->addWidget(b);
    left->addLayout(buttons);

    auto *companies = new QGroupBox(QStringLiteral("Company List"), main);
    companies->setObjectName(QStringLiteral("Frame2"));
    auto *right = new QVBoxLayout(companies);
    m_combo = new QComboBox(companies);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    right->addWidget(m_combo);
    m_items = new QStandardItemModel(this);
    m_fxg = new QTableView(companies);
    m_fxg->setObjectName(QStringLiteral("FXG"));
    m_fxg->setModel(m_items);
    m_fxg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fxg->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fxg->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fxg->verticalHeader()->hide();
    QFont bold = m_fxg->horizontalHeader()->font();
    bold.setBold(true);
    m_fxg->horizontalHeader()->setFont(bold);
    right->addWidget(m_fxg, 1);

    auto *row = new QHBoxLayout(main);
    row->addLayout(left, 3);
    row->addWidget(companies, 2);
    auto *outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(main, 8);
    outer->addStretch(1);

    // A changed quantity alters the amount but not the number of rows, so the count label is left
    // alone and the grid is not reloaded.
    connect(m_model, &OrderListModel::quantityStored, this, [this] {
        m_amount->setText(PurchaseOrderList::amountText(m_model->list()));
    });
    // The activated signal comes from a choice by the user, not from addItems() selecting the
    // first entry below, so the opening view of company 1 stays until someone chooses.
    connect(m_combo, &QComboBox::activated, this, &PurchaseOrderListScreen::companyChosen);
    connect(m_fxg, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { addItemAt(i.row()); });
    connect(print, &QPushButton::clicked, this, &PurchaseOrderListScreen::print);
    connect(refresh, &QPushButton::clicked, this, &PurchaseOrderListScreen::loadOrderList);
    connect(clear, &QPushButton::clicked, this, &PurchaseOrderListScreen::clearTable);
    connect(cancel, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });

    // Opening: every step carries on past a failure.
    showItems(1, false);
    try {
        m_combo->addItems(PurchaseOrderList::companyEntries(m_db));
    } catch (const DbError &) {
        // The box stays empty; the list below still opens.
    }
    loadOrderList();
}

QLineEdit *PurchaseOrderListScreen::headerBox(int index) const
{
    // The index must be 0, 1 or 2, for company, address and phone.
    return m_head[index];
}

void PurchaseOrderListScreen::showItems(qint64 company, bool withBonus)
{
    // The query runs before the model is cleared, so a failed read returns with the previous items
    // still on show.
    Routines::Grid g;
    try {
        g = PurchaseOrderList::companyItems(m_db, company, withBonus);
    } catch (const DbError &) {
        return;
    }
    // clear() also drops the header labels and columns, which is why labels and widths are set
    // again on each fill.
    m_items->clear();
    // The grid's numbering column is left out.
    m_items->setHorizontalHeaderLabels(g.headers.mid(1));
    for (const QVariantList &r : std::as_const(g.rows)) {
        QList<QStandardItem *> cells;
        // Starting at 1 skips the numbering column, as mid(1) did for the headers. The code thus
        // lands in item column 0 and the name in column 1, where addItemAt() looks for them.
        for (int c = 1; c < r.size(); ++c) {
            auto *cell = new QStandardItem(r.at(c).toString());
            cell->setTextAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            cells << cell;
        }
        m_items->appendRow(cells);
    }
    const int widths[] = {1000, 3000, 600};
    for (int c = 0; c < 3; ++c)
        m_fxg->setColumnWidth(c, widths[c] / 15);
}

void PurchaseOrderListScreen::loadOrderList()
{
    try {
        m_model->reload();
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The order list could not be read.\n") + e.message(),
                          QStringLiteral("Purchase Order"), Dialogs::Icon::Critical);
        return;
    }
    // The figures come from the model after a good reload; after a failed one the old rows and old
    // figures stay together.
    m_count->setText(PurchaseOrderList::countText(m_model->list()));
    m_amount->setText(PurchaseOrderList::amountText(m_model->list()));
}

void PurchaseOrderListScreen::companyChosen()
{
    // The opening fill shows plain stock, while a chosen company shows stock plus bonus, so the
    // last header changes from Stock to QTY.
    showItems(PurchaseOrderList::companyOf(m_combo->currentText()), true);
}

void PurchaseOrderListScreen::addItemAt(int row)
{
    if (row < 0 || row >= m_items->rowCount())
        return;
    // Starting from NoCode means that a failed add, already told in the catch, does not show the
    // duplicate message as well.
    PurchaseOrderList::Added added = PurchaseOrderList::Added::NoCode;
    try {
        added = PurchaseOrderList::add(m_db, m_items->item(row, 0)->text(), m_items->item(row, 1)->text());
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The item could not be added to the order list.\n") + e.message(),
                          QStringLiteral("Purchase Order"), Dialogs::Icon::Critical);
    }
    if (added == PurchaseOrderList::Added::AlreadyThere)
        dialogs().message(QStringLiteral("This Item is already added to the list"), QStringLiteral("Added Already"),
                          Dialogs::Icon::Information);
    // This runs after a duplicate or a failure too, so the grid also picks up rows that were added
    // elsewhere, as through OrderListEntry.
    loadOrderList();
}

void PurchaseOrderListScreen::clearTable()
{
    if (!dialogs().question(QString::fromLatin1(PurchaseOrderList::kClearQuestion),
                            QString::fromLatin1(PurchaseOrderList::kClearTitle), false))
        return;
    try {
        PurchaseOrderList::clear(m_db);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The order list could not be cleared.\n") + e.message(),
                          QStringLiteral("Purchase Order"), Dialogs::Icon::Critical);
    }
    loadOrderList();
}

void PurchaseOrderListScreen::print()
{
    // The braces fill Heading by position, so the boxes must stay in the order company, address,
    // phone.
    PurchaseOrderList::print(m_db, Settings::live().options,
                             {m_head[0]->text(), m_head[1]->text(), m_head[2]->text()}, Clock::today());
    // The print stored the numbers and costs: the grid shows them.
    loadOrderList();
}

} // namespace cnorda
