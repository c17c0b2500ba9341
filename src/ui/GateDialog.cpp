/*
 * Asks for the administrator password and, once it is right, carries out what a route key stands
 * for. ask() runs the dialog modally; Ok leads to tryOk(), which either refuses with a message or
 * calls the static act(), and the dialog is accepted only after act() has returned. Gate turns the
 * key and caption into an action, the ScreenHost does the work on screens, and act() itself writes
 * the lock and profit settings to the shared database when there is one.
 */
#include "GateDialog.h"
#include "GateControls.h"
#include "Routes.h"
#include "ScreenHost.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Locks.h"
#include "core/Passwords.h"
#include "core/Settings.h"

#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

// The host is kept by reference and must outlive the dialog. The caption is more than a label:
// act() hands it to Gate::actionFor() along with the key, since a key such as CRD2 leads to
// different targets by caption.
GateDialog::GateDialog(ScreenHost &host, const QString &routeKey, const QString &caption, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(host), m_key(routeKey), m_caption(caption)
{
    setObjectName(QStringLiteral("Check"));
    setWindowTitle(QStringLiteral("Enter  Password "));
    setModal(true);
    auto *v = new QVBoxLayout(this);
    auto *label3 = new QLabel(caption, this);
    label3->setObjectName(QStringLiteral("Label3"));
    v->addWidget(label3);
    v->addWidget(new QLabel(QStringLiteral("Enter  Password "), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QLatin1String(GateControls::password));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(20);
    v->addWidget(m_password);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QLatin1String(GateControls::ok));
    // As the default button it is also pressed by Enter in the password box.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    v->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (tryOk())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool GateDialog::tryOk()
{
    // With no administrator password set, a lock would open for anybody:
    // the password has to be chosen first.
    const QString stored = Database::hasShared() ? Info::text(Database::shared(), InfoCells::AdminPassword)
                                                 : Settings::live().shared.adminPwd;
    if (stored.isEmpty()) {
        dialogs().message(QStringLiteral("No administrator password is set. Set it first under Open, Administrator."),
                          QStringLiteral("Sorry!"), Dialogs::Icon::Critical);
        return false;
    }
    if (!Passwords::adminMatches(m_password->text())) {
        dialogs().message(QStringLiteral("Password invalid. Can not open"), QStringLiteral("Sorry!"),
                          Dialogs::Icon::Critical);
        // The refused text is left selected, so the next key typed replaces it.
        m_password->selectAll();
        m_password->setFocus();
        return false;
    }
    act(m_host, m_key, m_caption);
    return true;
}

void GateDialog::act(ScreenHost &host, const QString &routeKey, const QString &caption)
{
    // Runs before the action is looked up, so the listed screens close even for a key that leads
    // to Nothing.
    host.closeScreens(Gate::screensClosed());
    const GateAction a = Gate::actionFor(routeKey, caption);
    switch (a.kind) {
    case GateAction::Kind::Nothing:
        break;
    case GateAction::Kind::Open:
        // This has to come before openTarget(); afterwards the active child could be the screen
        // just opened.
        if (a.closeActiveFirst)
            host.closeActiveChild();
        host.openTarget(a.target);
        break;
    case GateAction::Kind::Unlock:
        if (Database::hasShared()) {
            try {
                Locks::setLocked(Database::shared(), a.section, false);
            } catch (const DbError &e) {
                // The lock stays on; the menu's marks below show it.
                dialogs().message(QStringLiteral("The lock could not be switched off.\n") + e.message(),
                                  QStringLiteral("Database Error"), Dialogs::Icon::Critical);
            }
        }
        // Reached after a failed write as well, and when there is no shared database.
        host.refreshLocks();
        break;
    case GateAction::Kind::ShowProfit:
        if (Database::hasShared()) {
            try {
                Info::set(Database::shared(), InfoCells::ShowDailyProfit, QStringLiteral("1"));
            } catch (const DbError &e) {
                // The panels still show for this run; the next start reads the cell again.
                dialogs().message(QStringLiteral("The profit panels could not be kept on for the next start.\n")
                                      + e.message(),
                                  QStringLiteral("Database Error"), Dialogs::Icon::Critical);
            }
        }
        // Set even if the write above failed, and before the panels are shown, so that code
        // reading the option at that point finds it on.
        Settings::live().options.showDailyProfit = true;
        host.showProfitPanels();
        break;
    case GateAction::Kind::YearReport:
        host.showYearReport();
        break;
    }
}

// True tells only that the password was right: act() reports a failed database write in a message
// and returns nothing.
bool GateDialog::ask(ScreenHost &host, const QString &routeKey, const QString &caption, QWidget *parent)
{
    GateDialog gate(host, routeKey, caption, parent);
    return gate.exec() == QDialog::Accepted;
}

} // namespace cnorda
