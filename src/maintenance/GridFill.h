#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QStandardItemModel;

namespace cnorda {

// Puts a grid's heading and rows into a table model (the maintenance
// screens' grids).
void fillGridModel(QStandardItemModel *model, const QStringList &headers, const QList<QVariantList> &rows);

} // namespace cnorda
