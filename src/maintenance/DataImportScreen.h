#pragma once

#include "OlderImport.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace cnorda {

class Database;

// The import screen (frmDataImport, "Data Import"): login, the older file,
// the duplicate check, the options and the import. The work is
// OlderImport's.
class DataImportScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DataImportScreen(const Database &db, QWidget *parent = nullptr);

    OlderImport &logic() { return m_logic; }
    void login();
    void browse();
    void check();
    OlderImport::Outcome importData();

private:
    void showState();

    const Database &m_db;
    OlderImport m_logic;
    QLineEdit *m_password = nullptr;
    QWidget *m_importFrame = nullptr;
    QLabel *m_path = nullptr;
    QPushButton *m_check = nullptr;
    QPushButton *m_import = nullptr;
    QGroupBox *m_options = nullptr;
    QCheckBox *m_stock = nullptr, *m_customers = nullptr, *m_suppliers = nullptr;
    QGroupBox *m_duplicates = nullptr;
    QStandardItemModel *m_dupModel = nullptr;
    QTableView *m_dupGrid = nullptr;
};

} // namespace cnorda
