#pragma once

#include "BatchPick.h"

#include <QFrame>

class QStandardItemModel;
class QTableView;

namespace cnorda {

// The batch pick grid of a line (Esc in a batch box): the item's batches
// with units left; Enter takes the highlighted batch, Esc or leaving the
// grid closes it.
class BatchPickGrid : public QFrame
{
    Q_OBJECT
public:
    explicit BatchPickGrid(QWidget *parent = nullptr);

    void open(const BatchPick &pick);
    void close();
    const BatchPick &pick() const { return m_pick; }
    QTableView *view() const { return m_view; }

signals:
    void picked(const QString &batch);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BatchPick m_pick;
    QTableView *m_view;
    QStandardItemModel *m_model;
    bool m_closing = false;
};

} // namespace cnorda
