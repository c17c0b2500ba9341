/*
 * Rebuilds a table model from scratch, one read-only item per value, with numbers and dates turned
 * into text.
 */
#include "GridFill.h"

#include <QStandardItemModel>

namespace cnorda {

void fillGridModel(QStandardItemModel *model, const QStringList &headers, const QList<QVariantList> &rows)
{
    model->clear();
    model->setColumnCount(int(headers.size()));
    model->setHorizontalHeaderLabels(headers);
    for (const QVariantList &row : rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : row) {
            auto *item = new QStandardItem(v.toString());
            item->setEditable(false);
            items.append(item);
        }
        // The model owns the items from here on, so nothing in this function deletes them.
        model->appendRow(items);
    }
}

} // namespace cnorda
