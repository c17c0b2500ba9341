#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QPushButton;
class QStandardItemModel;
class QWidget;

namespace cnorda {

// Small pieces the maintenance screens share.

// Puts a grid's heading and rows into a table model.
void fillGridModel(QStandardItemModel *model, const QStringList &headers, const QList<QVariantList> &rows);
// A button with its control name.
QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent);
// Lays the screen out as its panel centred across it.
void centreAcross(QWidget *screen, QWidget *panel);

} // namespace cnorda
