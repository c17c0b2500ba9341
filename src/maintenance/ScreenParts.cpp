/*
 * Builds widgets and model contents for the screens; the pieces keep no state between calls, and a
 * caller passes in the model or parent to work on.
 */
#include "ScreenParts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>

namespace cnorda {

void fillGridModel(QStandardItemModel *model, const QStringList &headers, const QList<QVariantList> &rows)
{
    // Clearing also drops the old headings and columns, so the column count and labels must be set
    // after it.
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
        model->appendRow(items);
    }
}

QPushButton *namedButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

void centreAcross(QWidget *screen, QWidget *panel)
{
    auto *outer = new QHBoxLayout(screen);
    outer->addStretch(1);
    // Stretches of 1, 2 and 1 give the panel about half the width: some 400 of 800 pixels.
    outer->addWidget(panel, 2);
    outer->addStretch(1);
}

} // namespace cnorda
