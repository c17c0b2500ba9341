/*
 * Offers six balance conditions as radio buttons and shows the supplier balance report for the one
 * chosen. The position of a button in m_options is also its BalanceFilter value, so the
 * constructor's order decides what filter() returns. report() reads the choice afresh on each
 * click and leaves the screen open whatever comes of it.
 */
#include "SupplierAccountReportsScreen.h"
#include "SupplierAccountReportsControls.h"
#include "LedgerPrints.h"

#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cnorda {

SupplierAccountReportsScreen::SupplierAccountReportsScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmSuppAccRep"));
    setWindowTitle(QStringLiteral("Supplier Account Reports"));
    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *v = new QVBoxLayout(frame);
    auto *title = new QLabel(QStringLiteral("Balance Status"), frame);
    title->setObjectName(QStringLiteral("Label1"));
    v->addWidget(title);
    // In the order of AccountStatements::BalanceFilter.
    const char *captions[] = {"All", "Greater than zero", "Less than zero", "Zero Only", "Non Negative",
                              "Non Positive"};
    // The captions, the object names and the enum are matched by index alone: a new choice has to
    // go in at the same place in all three, and the bound 6 must follow. Sharing the frame as
    // parent makes the buttons exclude one another.
    for (int i = 0; i < 6; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(captions[i]), frame);
        b->setObjectName(QLatin1String(SupplierAccountReportsControls::balance[i]));
        v->addWidget(b);
        m_options << b;
    }
    // The screen opens on "Greater than zero", not on "All".
    m_options[1]->setChecked(true);
    auto *buttons = new QHBoxLayout;
    auto *reportButton = CardWidgets::button(SupplierAccountReportsControls::report, QStringLiteral("Report"), frame);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("Close"), frame);
    buttons->addWidget(reportButton);
    buttons->addWidget(closeButton);
    v->addLayout(buttons);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(frame);
    row->addStretch();
    outer->addLayout(row);
    outer->addStretch();
    connect(reportButton, &QPushButton::clicked, this, &SupplierAccountReportsScreen::report);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

AccountStatements::BalanceFilter SupplierAccountReportsScreen::filter() const
{
    // The index is cast straight to the enum, so checking the third button gives value 2. With no
    // button checked the result is All.
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options[i]->isChecked())
            return AccountStatements::BalanceFilter(i);
    return AccountStatements::BalanceFilter::All;
}

void SupplierAccountReportsScreen::report()
{
    const AccountStatements::BalanceFilter f = filter();
    LedgerPrints::show([&] { return AccountStatements::supplierBalances(m_db, f); });
}

void SupplierAccountReportsScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A maximised child of the main window.
    if (!m_maximised) {
        // The flag is set before the call, so a show event raised by maximising does not maximise
        // again. Later shows keep whatever size the window then has.
        m_maximised = true;
        maximiseScreenWindow(this);
    }
}

} // namespace cnorda
