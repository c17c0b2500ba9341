#pragma once

#include <QDialog>

class QLineEdit;

namespace cnorda {

class ScreenHost;

// The administrator-password gate (Check): asks the administrator password
// and, when it is right, closes the gate's list of screens and acts on the
// route key the opener gave.
class GateDialog : public QDialog
{
    Q_OBJECT
public:
    GateDialog(ScreenHost &host, const QString &routeKey, const QString &caption, QWidget *parent = nullptr);

    QString routeKey() const { return m_key; }
    QString caption() const { return m_caption; }
    // "&Ok": checks the password and acts; false when refused (the gate
    // stays open).
    bool tryOk();

    // Opens the gate modally; true when the password was right.
    static bool ask(ScreenHost &host, const QString &routeKey, const QString &caption, QWidget *parent = nullptr);
    // What happens after the right password (public for the tests).
    static void act(ScreenHost &host, const QString &routeKey, const QString &caption);

private:
    ScreenHost &m_host;
    QString m_key, m_caption;
    QLineEdit *m_password;
};

} // namespace cnorda
