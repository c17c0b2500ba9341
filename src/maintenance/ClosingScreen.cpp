/*
 * Lays out the closing screen and hands its work to the closing logic and the old data switch.
 * Closing data needs an accepted password first: login() enables the button and closeData() runs
 * the closing. showFigures() fills the report, the period list and several button states from the
 * database, and runs at the start, after a finished closing and after a return to the current
 * data. Connecting to an old period closes the screen instead.
 */
#include "ClosingScreen.h"
#include "ClosingControls.h"

#include "OldDataSwitch.h"
#include "ScreenParts.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

ClosingScreen::ClosingScreen(Database &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("Clos"));
    setWindowTitle(QStringLiteral("Closing"));
    auto *v = new QVBoxLayout(this);

    // The C locale keeps the month name in English whatever the computer's language.
    auto *banner = new QLabel(QLocale::c().toString(Clock::today(), QStringLiteral("MMMM  dd,  yyyy ")), this);
    banner->setObjectName(QStringLiteral("lblDate"));
    banner->setAlignment(Qt::AlignCenter);
    v->addWidget(banner);

    auto *pw = new QHBoxLayout;
    pw->addWidget(new QLabel(QStringLiteral("Enter Admin PassWord"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QLatin1String(ClosingControls::password));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(15);
    pw->addWidget(m_password);
    v->addLayout(pw);

    auto *report = new QGroupBox(QStringLiteral("Closing Report"), this);
    auto *rg = new QGridLayout(report);
    // The labels are children of the report box and get their object names here, which is how they
    // can be looked up; their texts come later from showFigures().
    const auto label = [report](const char *name) {
        auto *l = new QLabel(report);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_sale = label("lblSale");
    m_profit = label("lblProfit");
    m_days = label("lblDays");
    m_items = label(ClosingControls::items);
    m_customers = label("lblCustomers");
    m_liabilities = label(ClosingControls::liabilities);
    m_invoices = label(ClosingControls::invoices);
    rg->addWidget(m_sale, 0, 0);
    rg->addWidget(m_profit, 0, 1);
    rg->addWidget(m_days, 1, 0, 1, 2);
    rg->addWidget(m_items, 2, 0);
    rg->addWidget(m_customers, 2, 1);
    rg->addWidget(m_liabilities, 3, 0);
    rg->addWidget(m_invoices, 3, 1);
    v->addWidget(report);

    m_zero = new QCheckBox(QStringLiteral("Make Stock quantity zero"), this);
    m_zero->setObjectName(QStringLiteral("Check1"));
    m_zero->setStyleSheet(QStringLiteral("color: red;"));
    v->addWidget(m_zero);

    auto *buttons = new QHBoxLayout;
    m_close = namedButton(ClosingControls::close, QStringLiteral("Close Data"), this);
    m_current = namedButton("Command3", QStringLiteral("Connect Current Data"), this);
    m_setZero = namedButton(ClosingControls::setZero, QStringLiteral("Set quantity to zero"), this);
    auto *exit = namedButton("Command2", QStringLiteral("Exit"), this);
    for (QPushButton *b : {m_close, m_current, m_setZero, exit})
        buttons->addWidget(b);
    v->addLayout(buttons);

    auto *old = new QGroupBox(QStringLiteral("Connect to old closing"), this);
    auto *oh = new QHBoxLayout(old);
    m_periods = new QComboBox(old);
    m_periods->setObjectName(QStringLiteral("Combo1"));
    m_connect = namedButton(ClosingControls::connectOld, QStringLiteral("Connect to closing"), old);
    oh->addWidget(m_periods, 1);
    oh->addWidget(m_connect);
    v->addWidget(old);

    // Stays off until login() accepts the password; showFigures() does not touch this button.
    m_close->setEnabled(false);
    connect(m_password, &QLineEdit::returnPressed, this, [this] { login(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeData(); });
    connect(m_setZero, &QPushButton::clicked, this, [this] { setQuantityToZero(); });
    connect(m_connect, &QPushButton::clicked, this, [this] { connectToClosing(); });
    connect(m_current, &QPushButton::clicked, this, [this] { connectCurrentData(); });
    connect(exit, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Runs last because it writes to labels, buttons and the period box that must already exist.
    showFigures();
}

void ClosingScreen::showFigures()
{
    const PeriodClosing::Figures f = PeriodClosing::figures(m_db);
    // Follows the figures on each refresh, so a caller that wants another state has to set it
    // after showFigures().
    m_setZero->setEnabled(f.canZero);
    m_sale->setText(QStringLiteral("Total Sale : ") + Numbers::fmt0(f.sale));
    m_profit->setText(QStringLiteral("Total Profit : ") + Numbers::fmt0(f.profit));
    m_days->setText(QStringLiteral("Days Since Last Closing  : %1").arg(f.days));
    m_items->setText(QStringLiteral("Total Items : %1").arg(f.items));
    m_customers->setText(QStringLiteral("Total Customers : %1").arg(f.customers));
    m_liabilities->setText(QStringLiteral("Liabilities : ") + f.liabilities);
    m_invoices->setText(QStringLiteral("Total Invoices : %1").arg(f.saleInvoices));
    // The list is refilled on each refresh; without clearing it, the periods would appear twice
    // after a closing.
    m_periods->clear();
    m_periods->addItems(f.periods);
    // With no closed period there is nothing to connect to.
    m_connect->setEnabled(!f.periods.isEmpty());
    // No closing runs on a closed period's copy.
    m_password->setEnabled(!Session::oldData());
}

void ClosingScreen::login()
{
    const bool ok = m_logic.login(m_db, m_password->text());
    // A refused password also switches off a button that an earlier login had enabled.
    m_close->setEnabled(ok);
    if (ok) {
        m_close->setFocus();
    } else {
        m_password->setFocus();
        // With the text selected, the next attempt replaces the refused one.
        m_password->selectAll();
    }
}

// The box for zero quantities is read at the moment of closing. Any outcome other than Done leaves
// the figures and buttons as they were, and the outcome is returned for a caller to examine; the
// button's click ignores it.
PeriodClosing::Outcome ClosingScreen::closeData()
{
    const PeriodClosing::Outcome out = m_logic.close(m_db, m_zero->isChecked());
    if (out.kind == PeriodClosing::Outcome::Done) {
        // A second closing waits for the next opening (and its 10 days).
        showFigures();
        m_close->setEnabled(false);
        // Has to come after showFigures(), which sets this button from canZero and would otherwise
        // override it.
        m_setZero->setEnabled(true);
    }
    return out;
}

void ClosingScreen::setQuantityToZero()
{
    PeriodClosing::setQuantityToZero(m_db);
}

void ClosingScreen::connectToClosing()
{
    // Off while the switch runs, so a second click cannot start another one. After a success it
    // stays off, because the screen is about to close.
    m_connect->setEnabled(false);
    if (OldDataSwitch::connectToClosing(m_db, m_periods->currentText(), ScreenHost::of(this))) {
        // The closing waits for the event loop, so the window is not closed from within its own
        // button's click. With this as the context, the call is dropped if the screen is destroyed
        // first.
        QTimer::singleShot(0, this, [this] { closeScreenWindow(this); });
        return;
    }
    // The switch did not happen, so the button returns to the rule of showFigures(): on only when
    // there are periods to choose.
    m_connect->setEnabled(m_periods->count() > 0);
}

void ClosingScreen::connectCurrentData()
{
    if (OldDataSwitch::connectCurrentData(m_db, ScreenHost::of(this))) {
        // The report still shows the earlier figures until it is read again. The same call sets
        // the password box anew from Session::oldData().
        showFigures();
        // Nothing in this screen enables the button again, so it works once for each opening of
        // the screen; a failed switch leaves it on for another try.
        m_current->setEnabled(false);
    }
}

} // namespace cnorda
