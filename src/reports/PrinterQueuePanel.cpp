#include "PrinterQueuePanel.h"
#include "PrinterQueueControls.h"
#include "PrinterQueue.h"
#include "core/Settings.h"

#include "platform/Dialogs.h"
#include "platform/widgets/Printers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// Twips to pixels at the screen's usual 15 twips a pixel.
int px(int twips) { return twips / 15; }

// A statement of the queue that failed (the database stayed locked, the file
// went away): the user is told, and the queue keeps what was committed.
void showDbError(const DbError &e)
{
    dialogs().message(e.message(), QStringLiteral("Printer in Queue"), Dialogs::Icon::Critical);
}
} // namespace

PrinterQueuePanel::PrinterQueuePanel(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_list(new QListWidget(this)), m_grid(new QTableView(this)),
      m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("PrinterQueuePanel"));
    m_list->setObjectName(QLatin1String(PrinterQueueControls::installed));
    m_grid->setObjectName(QLatin1String(PrinterQueueControls::queue));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();

    auto *installed = new QGroupBox(QStringLiteral("Installed Printers"), this);
    auto *il = new QVBoxLayout(installed);
    il->addWidget(m_list);

    auto *add = new QPushButton(QStringLiteral("Add >>"), this);
    add->setObjectName(QLatin1String(PrinterQueueControls::add));
    auto *remove = new QPushButton(QStringLiteral("<< Remove"), this);
    remove->setObjectName(QLatin1String(PrinterQueueControls::remove));
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();

    auto *queue = new QGroupBox(QStringLiteral("Printer in Queue"), this);
    auto *ql = new QVBoxLayout(queue);
    ql->addWidget(m_grid);
    auto *setDefault = new QPushButton(QStringLiteral("Set Selected as Default"), this);
    setDefault->setObjectName(QLatin1String(PrinterQueueControls::setDefault));
    ql->addWidget(setDefault);

    auto *row = new QHBoxLayout(this);
    row->addWidget(installed, 1);
    row->addLayout(middle);
    row->addWidget(queue, 1);

    connect(add, &QPushButton::clicked, this, &PrinterQueuePanel::addSelected);
    connect(remove, &QPushButton::clicked, this, &PrinterQueuePanel::removeCurrent);
    connect(setDefault, &QPushButton::clicked, this, &PrinterQueuePanel::setCurrentAsDefault);

    fillPrinterList();
    loadPrinterQueue();
}

void PrinterQueuePanel::fillPrinterList()
{
    m_list->clear();
    for (const QString &name : Printers::installed())
        if (!name.trimmed().isEmpty())
            m_list->addItem(name);
}

void PrinterQueuePanel::loadPrinterQueue()
{
    Routines::Grid g;
    try {
        g = PrinterQueue(m_db).grid();
    } catch (const DbError &e) {
        showDbError(e);
    }
    m_model->clear();
    m_model->setHorizontalHeaderLabels(g.headers);
    for (const QVariantList &r : g.rows) {
        QList<QStandardItem *> items;
        for (const QVariant &v : r)
            items.append(new QStandardItem(v.toString()));
        m_model->appendRow(items);
    }
    // The row number column is hidden; SNO 700, PrinterName 3000, Def 700 twips.
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnWidth(1, px(700));
    m_grid->setColumnWidth(2, px(3000));
    m_grid->setColumnWidth(3, px(700));
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 1));
}

int PrinterQueuePanel::currentSno() const
{
    const QModelIndex cur = m_grid->currentIndex();
    if (!cur.isValid())
        return -1;
    return m_model->item(cur.row(), 1)->text().toInt();
}

void PrinterQueuePanel::addSelected()
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item)
        return;
    try {
        if (!PrinterQueue(m_db).add(item->text()))
            return;
    } catch (const DbError &e) {
        showDbError(e);
    }
    loadPrinterQueue();
}

void PrinterQueuePanel::removeCurrent()
{
    const int sno = currentSno();
    if (sno < 0)
        return;
    try {
        PrinterQueue(m_db).remove(sno);
    } catch (const DbError &e) {
        showDbError(e);
    }
    loadPrinterQueue();
    emit currentPrinterChanged(Settings::live().shared.queuePrinterName);
}

void PrinterQueuePanel::setCurrentAsDefault()
{
    const int sno = currentSno();
    if (sno < 0)
        return;
    try {
        PrinterQueue(m_db).setDefault(sno);
    } catch (const DbError &e) {
        showDbError(e);
    }
    const int row = m_grid->currentIndex().row();
    loadPrinterQueue();
    m_grid->setCurrentIndex(m_model->index(row, 1));
    emit currentPrinterChanged(Settings::live().shared.queuePrinterName);
}

} // namespace cnorda
