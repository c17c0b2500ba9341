/*
 * Shows a search result as a read-only table and mirrors the highlighted row in four boxes below
 * it. open() fills and shows the frame, and close() empties and hides it; in between, the caller
 * reads the highlighted row through value(). Enter and Escape are only reported as signals, so
 * what a choice or a cancel does is up to the listener.
 */
#include "PurchaseSearchGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

PurchaseSearchGrid::PurchaseSearchGrid(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_model = new QStandardItemModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("MSF"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->installEventFilter(this);

    auto side = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        // A click on a box must not take the focus from the table, because Enter and Escape are
        // caught only there.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_code = side("TxtCd");
    m_name = side("txtName");
    m_price = side("txtSTP");
    m_qty = side("txtQty");
    QFont big = m_price->font();
    big.setPointSize(14);
    m_price->setFont(big);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(m_view, 1);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_code);
    boxes->addWidget(m_name, 2);
    boxes->addWidget(m_price);
    boxes->addWidget(m_qty);
    lay->addLayout(boxes);

    // The selection model is the one setModel() created for m_model. open() and close() clear that
    // model but never replace it, so this one connection lasts; a later setModel() would need a
    // new one.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showSideBoxes(); });
    hide();
}

void PurchaseSearchGrid::open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips)
{
    // The mode is set before any row is highlighted, since showSideBoxes() picks its columns by
    // it.
    m_mode = mode;
    m_model->clear();
    m_model->setHorizontalHeaderLabels(grid.headers);
    for (const QVariantList &row : grid.rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < row.size(); ++c) {
            auto *item = new QStandardItem(row.at(c).toString());
            // Columns 1 to 3 (4 for items) read left to right.
            item->setTextAlignment(c >= 1 && c <= (mode == Mode::Items ? 4 : 3)
                                       ? Qt::AlignLeft | Qt::AlignBottom
                                       : Qt::AlignRight | Qt::AlignVCenter);
            items.append(item);
        }
        m_model->appendRow(items);
    }
    // Widths come in twips, 15 to the pixel: 1500 gives 100 pixels. A width of 0 hides the column,
    // yet value() can still read it. Surplus widths are ignored.
    for (int c = 0; c < widthsTwips.size() && c < m_model->columnCount(); ++c) {
        m_view->setColumnWidth(c, widthsTwips.at(c) / 15);
        m_view->setColumnHidden(c, widthsTwips.at(c) == 0);
    }
    m_price->setAlignment(mode == Mode::Suppliers ? Qt::AlignLeft : Qt::AlignRight);
    show();
    raise();
    m_view->setFocus(Qt::OtherFocusReason);
    setCurrentRow(0);
    // With an empty result setCurrentRow() returns early and no row change is signalled, so this
    // call clears what an earlier search left in the boxes.
    showSideBoxes();
}

void PurchaseSearchGrid::close()
{
    m_model->clear();
    m_mode = Mode::None;
    for (QLineEdit *b : {m_code, m_name, m_price, m_qty})
        b->clear();
    hide();
}

int PurchaseSearchGrid::rowCount() const
{
    return m_model->rowCount();
}

// Gives -1 when no row is highlighted, which value() and showSideBoxes() test for.
int PurchaseSearchGrid::currentRow() const
{
    return m_view->currentIndex().row();
}

// A row out of range leaves the highlight where it is. Whole rows are selected, so column 1 only
// decides which cell is current.
void PurchaseSearchGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, 1));
}

// Returns an empty text without a highlighted row, and also for a column the model does not have,
// so a narrower result just leaves a side box empty.
QString PurchaseSearchGrid::value(int column) const
{
    const int row = currentRow();
    if (row < 0)
        return QString();
    return m_model->index(row, column).data().toString();
}

void PurchaseSearchGrid::showSideBoxes()
{
    for (QLineEdit *b : {m_code, m_name, m_price, m_qty})
        b->clear();
    if (currentRow() < 0)
        return;
    // Suppliers show account, name, address and balance; items code, name,
    // sale price and quantity.
    const bool suppliers = m_mode == Mode::Suppliers;
    m_code->setText(value(1));
    m_name->setText(value(2));
    m_price->setText(value(suppliers ? 3 : 5));
    m_qty->setText(value(suppliers ? 4 : 6));
}

// Returning true keeps Enter and Escape from the table's own handling; other keys, such as the
// arrows, go on to it and move the highlight.
bool PurchaseSearchGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            emit entered();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            emit escaped();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
