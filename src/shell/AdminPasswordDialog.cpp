/*
 * Changes the administrator password through three masked boxes and a save button. Enter walks
 * from the old password to the new one, its confirmation and then the button, while eventFilter
 * adds the arrow keys. saveChanges runs its checks in order and stores the new password only after
 * all have passed, showing a message for each outcome.
 */
#include "AdminPasswordDialog.h"
#include "core/DbError.h"
#include "core/Passwords.h"

#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

AdminPasswordDialog::AdminPasswordDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmAdmn"));
    setWindowTitle(QStringLiteral("Administrator Password"));
    auto *form = new QFormLayout;
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(20);
        e->setAlignment(Qt::AlignCenter);
        return e;
    };
    // The three pointers have no initial value in the class, so they are set here, before the
    // event filter that reads them is installed.
    m_old = box("Text1");
    m_new = box("Text2");
    m_confirm = box("Text3");
    form->addRow(QStringLiteral("Old Password"), m_old);
    form->addRow(QStringLiteral("New Password"), m_new);
    form->addRow(QStringLiteral("Confirm Password"), m_confirm);
    auto *save = new QPushButton(QStringLiteral("Save Changes"), this);
    save->setObjectName(QStringLiteral("Command1"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command2"));
    // Enter in a box moves on to the next one; only Enter on a button
    // presses it: no button is the dialog's default.
    for (QPushButton *b : {save, close}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    for (QLineEdit *b : {m_old, m_new, m_confirm})
        b->installEventFilter(this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);
    connect(m_old, &QLineEdit::returnPressed, m_new, qOverload<>(&QWidget::setFocus));
    connect(m_new, &QLineEdit::returnPressed, m_confirm, qOverload<>(&QWidget::setFocus));
    connect(m_confirm, &QLineEdit::returnPressed, save, qOverload<>(&QWidget::setFocus));
    // After a successful save focus goes to Close, so the next Enter can end the dialog; after a
    // failed check it stays in the box saveChanges chose.
    connect(save, &QPushButton::clicked, this, [this, close] {
        if (saveChanges())
            close->setFocus();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

bool AdminPasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QList<QLineEdit *> boxes{m_old, m_new, m_confirm};
        // An object that is not a line edit casts to null, which is not in the list, so at becomes
        // -1 and the key is left alone.
        const qsizetype at = boxes.indexOf(qobject_cast<QLineEdit *>(watched));
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (at >= 0 && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            // Down in the first box goes from 0 to 1; Up there gives -1 and moves nothing.
            const qsizetype to = key == Qt::Key_Down ? at + 1 : at - 1;
            if (to >= 0 && to < boxes.size())
                boxes.at(to)->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // The key is used up even at either end, so the box itself does not get it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool AdminPasswordDialog::saveChanges()
{
    if (!Passwords::adminMatches(m_old->text())) {
        dialogs().message(QStringLiteral("Old Password incorrect"), QStringLiteral("Invalid Password"),
                          Dialogs::Icon::Critical);
        m_old->setFocus();
        return false;
    }
    // The comparison is exact, including case and spaces. Two empty boxes match here and are
    // caught by the next check.
    if (m_new->text() != m_confirm->text()) {
        dialogs().message(QStringLiteral("Confirm Password does not match the new password"),
                          QStringLiteral("Invalid Password"), Dialogs::Icon::Critical);
        m_new->setFocus();
        return false;
    }
    // An empty administrator password would open every lock to anybody.
    if (m_new->text().isEmpty()) {
        dialogs().message(QStringLiteral("The new password cannot be empty"), QStringLiteral("Invalid Password"),
                          Dialogs::Icon::Critical);
        m_new->setFocus();
        return false;
    }
    // A failed write leaves the three boxes as typed, so the save can be tried again.
    try {
        Passwords::setAdminPassword(m_new->text());
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The password could not be saved.\n%1").arg(e.message()),
                          QStringLiteral("Invalid Password"), Dialogs::Icon::Critical);
        return false;
    }
    dialogs().message(QStringLiteral("Password Changed"), QCoreApplication::applicationName(),
                      Dialogs::Icon::Information);
    return true;
}

} // namespace cnorda
