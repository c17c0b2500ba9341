#pragma once

#include <QDialog>

class QLineEdit;

namespace cnorda {

// The screen that changes the administrator password (FrmAdmn).
class AdminPasswordDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AdminPasswordDialog(QWidget *parent = nullptr);
    // "Save Changes"; true when the new password was stored.
    bool saveChanges();

protected:
    // Down and Up move between the three boxes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_old, *m_new, *m_confirm;
};

} // namespace cnorda
