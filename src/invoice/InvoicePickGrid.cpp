/*
 * Shows a floating list of customers or items and reports the user's choice through the signals
 * entered and escaped. open fills the model, sets the mode and takes the focus; moving through the
 * rows then refreshes the detail boxes, and close empties everything again. The mode decides which
 * columns the detail boxes read, so it has to be set before a row is made current. Neither key
 * closes the list here: that is left to the receiver of the signal.
 */
#include "InvoicePickGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

// The key filter is any object whose eventFilter handles the keys of the view; this class passes
// itself.
void InvoicePickGrid::setUpList(QTableView *view, QAbstractItemModel *model, QObject *keyFilter)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->installEventFilter(keyFilter);
}

InvoicePickGrid::InvoicePickGrid(QWidget *parent)
    : QFrame(parent), m_view(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("Frame9"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_view->setObjectName(QStringLiteral("MSF2"));
    // setModel gives the view a new selection model, so this must come before the connect to
    // selectionModel() below.
    setUpList(m_view, m_model, this);

    auto make = [this](const char *name) {
        auto *b = new QLineEdit(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setReadOnly(true);
        // The detail boxes only display, so they never take the focus away from the list.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_code = make("TxtCd");
    m_name = make("txtName");
    m_price = make("txtSTP");
    m_qty = make("txtQty");
    auto *details = new QHBoxLayout;
    details->addWidget(m_code, 1);
    details->addWidget(m_name, 4);
    details->addWidget(m_price, 2);
    details->addWidget(m_qty, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_view, 1);
    lay->addLayout(details);

    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });
    hide();
}

void InvoicePickGrid::open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips,
                           int leftAlignedUpTo)
{
    // clear also drops the headers and columns of the previous mode, which is why the labels are
    // set anew on each opening.
    m_model->clear();
    m_model->setHorizontalHeaderLabels(grid.headers);
    for (const QVariantList &row : grid.rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < row.size(); ++c) {
            auto *it = new QStandardItem(row.at(c).toString());
            it->setTextAlignment(c <= leftAlignedUpTo ? Qt::AlignLeft | Qt::AlignVCenter
                                                      : Qt::AlignRight | Qt::AlignVCenter);
            items.append(it);
        }
        m_model->appendRow(items);
    }
    // Widths arrive in twips, 15 to a pixel: 1500 gives 100 pixels, and 0 hides the column.
    // Surplus widths or columns are ignored.
    for (int c = 0; c < widthsTwips.size() && c < m_model->columnCount(); ++c) {
        m_view->setColumnHidden(c, widthsTwips.at(c) == 0);
        m_view->setColumnWidth(c, widthsTwips.at(c) / 15);
    }
    QFont detailFont = m_price->font();
    detailFont.setPointSize(mode == Mode::Items ? 20 : 14);
    m_price->setFont(detailFont);
    m_price->setAlignment(mode == Mode::Items ? Qt::AlignRight : Qt::AlignLeft);
    // Set before setCurrentRow, because the row change runs showDetails, which picks its columns
    // by the mode.
    m_mode = mode;
    show();
    raise();
    setCurrentRow(0);
    m_view->setFocus();
    // With an empty list no row becomes current and no signal comes, so the boxes are refreshed
    // here in any case.
    showDetails();
}

void InvoicePickGrid::close()
{
    // Without the focus before it hides, so that the focus does not wander
    // to the next box in the chain: the caller puts it where it belongs.
    m_view->clearFocus();
    m_mode = Mode::None;
    m_model->clear();
    m_code->clear();
    m_name->clear();
    m_price->clear();
    m_qty->clear();
    hide();
}

int InvoicePickGrid::rowCount() const
{
    return m_model->rowCount();
}

int InvoicePickGrid::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

// A row outside the list is ignored, so open can ask for row 0 even when the list is empty.
void InvoicePickGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, 1));
    m_view->selectRow(row);
}

// Gives an empty string when no row is current, and also for a column the model does not have,
// since an invalid index holds no data.
QString InvoicePickGrid::value(int column) const
{
    const int r = currentRow();
    if (r < 0)
        return {};
    return m_model->index(r, column).data().toString();
}

void InvoicePickGrid::showDetails()
{
    // Customers: number, name, city, balance; items: code, name, sale
    // price, quantity.
    const bool items = m_mode == Mode::Items;
    m_code->setText(value(1));
    m_name->setText(value(2));
    m_price->setText(value(items ? 5 : 4));
    m_qty->setText(value(items ? 6 : 5));
}

bool InvoicePickGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter is consumed even without a current row, but entered is sent only when there is
            // a row to take.
            if (currentRow() >= 0)
                emit entered();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            emit escaped();
            return true;
        }
    } else if (watched == m_view && event->type() == QEvent::FocusIn) {
        showDetails();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
