#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace cnorda {

class Database;

// The printer queue of the options screen's "Printing" tab: the installed
// printers (List1), the queue grid (MSDP) and the buttons "Add >>"
// (Command4), "<< Remove" (Command5) and "Set Selected as Default"
// (Command6). The grid's current row is the queue printer the buttons act on.
class PrinterQueuePanel : public QWidget
{
    Q_OBJECT
public:
    explicit PrinterQueuePanel(const Database &db, QWidget *parent = nullptr);

    // opt.FillPrinterList and opt.LoadPrinterQueue.
    void fillPrinterList();
    void loadPrinterQueue();

    void addSelected();
    void removeCurrent();
    void setCurrentAsDefault();

    QListWidget *printerList() const { return m_list; }
    QTableView *queueGrid() const { return m_grid; }

signals:
    // The queue's current printer changed (its name, for the caption).
    void currentPrinterChanged(const QString &name);

private:
    int currentSno() const;

    const Database &m_db;
    QListWidget *m_list;
    QTableView *m_grid;
    QStandardItemModel *m_model;
};

} // namespace cnorda
