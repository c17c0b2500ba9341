#pragma once

#include "SmsSettings.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace cnorda {

class Database;

// "API Setting": the SMS gateway settings, the connection check and a test
// message to a number the user types. The logic lives in SmsSettings.
// Registered as frmAPICon.
class SmsSettingsScreen : public QDialog
{
    Q_OBJECT
public:
    explicit SmsSettingsScreen(const Database &db, QWidget *parent = nullptr);

    static constexpr int kMessageMax = 150;

    // The buttons' actions (also reached from tests).
    void check();
    bool save();
    bool sendTest();

private:
    void chooseKind(int kind);
    void showEnabled(int kind);
    void showCheck(bool connected);
    int selectedKind() const;
    SmsSettings::Boxes boxes() const;
    void focusOn(SmsSettings::Field field);

    SmsSettings m_logic;
    QRadioButton *m_block, *m_phone, *m_provider;
    QButtonGroup *m_kinds;
    QLineEdit *m_userName, *m_password, *m_ipAddress;
    QLineEdit *m_brandName, *m_providerPassword, *m_apiText, *m_apiUrl;
    QPushButton *m_check, *m_save, *m_close, *m_sendTest;
    QLabel *m_status;
    QPlainTextEdit *m_message;
    QLineEdit *m_number;
};

} // namespace cnorda
