#pragma once

#include "DataTool.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;

// The database tool's screen (DataChng, "Data base Changes"). The work is
// DataTool's; the screen reads its boxes and shows the result.
class DataChngScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DataChngScreen(const Database &db, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changeFolder();

    const Database &m_db;
    DataTool m_tool;
    QLineEdit *m_statement = nullptr;
    QPushButton *m_execute = nullptr;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_keyCode = nullptr;
    QLineEdit *m_keyAscii = nullptr;
};

} // namespace cnorda
