/*
 * Shows a BatchPick as a table and turns keys and focus changes into the picked and closed
 * signals. open() keeps its own copy of the pick and fills the model from it; row changes in the
 * view flow back into that copy, and Enter reads the batch from there, not from the table.
 * m_closing marks a close under way, so that the focus loss it causes is not handled as the user
 * leaving the grid.
 */
#include "BatchPickGrid.h"

#include "invoice/InvoiceLine.h"
#include "ui/PickGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

BatchPickGrid::BatchPickGrid(QWidget *parent)
    : QFrame(parent), m_view(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FrameMSF"));
    setFrameShape(QFrame::Box);
    m_view->setObjectName(QStringLiteral("MSF"));
    PickGrid::setUpList(m_view, m_model, this);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->addWidget(m_view);
    // Connected after setUpList because a view has no selection model until it has a model.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) { m_pick.setCurrent(cur.row()); });
    hide();
}

void BatchPickGrid::open(const BatchPick &pick)
{
    m_pick = pick;
    m_model->clear();
    m_model->setHorizontalHeaderLabels({QStringLiteral("Itemcode"), QStringLiteral("Batch"), QStringLiteral("Qty"),
                                        QStringLiteral("BSNO")});
    for (const BatchStock &b : pick.batches()) {
        m_model->appendRow({new QStandardItem(pick.code()), new QStandardItem(b.batch),
                            new QStandardItem(LineMath::plain(b.qty)),
                            new QStandardItem(QString::number(b.bsno))});
    }
    show();
    raise();
    if (m_pick.current() >= 0)
        m_view->selectRow(m_pick.current());
    m_view->setFocus();
}

void BatchPickGrid::close()
{
    m_closing = true;
    m_view->clearFocus();
    m_model->clear();
    hide();
    m_closing = false;
}

bool BatchPickGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Only a real batch can be taken; an empty list takes nothing.
            if (const auto batch = m_pick.take()) {
                // Set before the signal: a receiver that moves the focus would otherwise run the
                // FocusOut branch and emit closed for a batch that was taken. close() resets the
                // flag.
                m_closing = true;
                emit picked(*batch);
                close();
            }
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            m_closing = true;
            emit closed();
            close();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible() && !m_closing
               && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // A mere switch of the active window does not get here, so the list is still open when the
        // user comes back.
        close();
        emit closed();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
