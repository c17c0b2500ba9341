#pragma once

#include <QWidget>

class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cnorda {

class Database;

// The table view (frmTable, "Table View"): a typed query that only reads
// fills the grid; it shows the settings table when it opens.
class TableViewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TableViewScreen(const Database &db, QWidget *parent = nullptr);

    // "Show": false when the query was refused or failed (its text shown).
    bool showRows();
    QStandardItemModel *model() const { return m_model; }

private:
    const Database &m_db;
    QLineEdit *m_query = nullptr;
    QStandardItemModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
};

} // namespace cnorda
