#pragma once

#include "maintenance/DataSetting.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;

// The data setting tool's screen (DataSet, "Data Setting"): the password
// box, the sixteen option boxes and "Proceed the Request". The boxes'
// chains and the run are DataSetting's; the screen shows its state.
class DataSetScreen : public QWidget
{
    Q_OBJECT
public:
    explicit DataSetScreen(const Database &db, QWidget *parent = nullptr);

    const DataSetting &logic() const { return m_logic; }
    // Enter in the password box.
    bool checkPassword();
    // "Proceed the Request".
    DataSetting::Outcome proceed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showState();

    const Database &m_db;
    DataSetting m_logic;
    QLineEdit *m_password = nullptr;
    QGroupBox *m_options = nullptr;
    QCheckBox *m_boxes[DataSetting::kBoxes + 1] = {};
    QPushButton *m_proceed = nullptr;
};

} // namespace cnorda
