/*
 * Shows lookup results in a read-only table laid over the parent widget and reports the user's
 * choice through signals. open fills the table, places it and gives it the focus; the event filter
 * and the double click then emit entered, or escaped for Esc. Neither signal closes the picker:
 * the receiver reads value first and then calls close, which empties the model.
 */
#include "LabelPicker.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

LabelPicker::LabelPicker(QWidget *parent)
    : QFrame(parent), m_view(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("Frame3"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_view->setObjectName(QStringLiteral("MSG"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    QFont bold = m_view->horizontalHeader()->font();
    bold.setBold(true);
    m_view->horizontalHeader()->setFont(bold);
    // The table holds the focus while the picker is open, so its keys reach this frame only
    // through the filter.
    m_view->installEventFilter(this);
    connect(m_view, &QTableView::doubleClicked, this, [this] {
        if (currentRow() >= 0)
            emit entered();
    });
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(m_view);
    // An explicit hide keeps the frame hidden when its parent is shown, until open is called.
    hide();
}

void LabelPicker::open(const Routines::Grid &grid, const QList<int> &widthsTwips)
{
    // Clearing removes the headers and columns too, so the headers are set again here and the
    // widths after the rows are in.
    m_model->clear();
    m_model->setHorizontalHeaderLabels(grid.headers);
    for (const QVariantList &row : grid.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : row)
            items.append(new QStandardItem(v.toString()));
        m_model->appendRow(items);
    }
    // 15 twips make one pixel at 96 dots per inch, so 500 becomes 33. Surplus widths or columns
    // are passed over.
    for (int c = 0; c < widthsTwips.size() && c < m_model->columnCount(); ++c)
        m_view->setColumnWidth(c, widthsTwips.at(c) / 15);
    // The size is taken once, at opening; a later resize of the parent is not followed.
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    show();
    raise();
    // With an empty grid this does nothing, and currentRow stays -1.
    setCurrentRow(0);
    m_view->setFocus();
}

void LabelPicker::close()
{
    m_view->clearFocus();
    m_model->clear();
    hide();
}

int LabelPicker::rowCount() const
{
    return m_model->rowCount();
}

int LabelPicker::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

void LabelPicker::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, 1));
    m_view->selectRow(row);
}

QString LabelPicker::value(int column) const
{
    const int r = currentRow();
    return r < 0 ? QString() : m_model->index(r, column).data().toString();
}

bool LabelPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (currentRow() >= 0)
                emit entered();
            // Enter is consumed even when no row is current, so it does not go on to the table's
            // own key handling.
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit escaped();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
