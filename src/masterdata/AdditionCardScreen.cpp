#include "AdditionCardScreen.h"
#include "AdditionCardControls.h"
#include "CustomerTab.h"
#include "SimpleCardTab.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

AdditionCardScreen::AdditionCardScreen(const Database &db, int tab, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmAdd"));
    setWindowTitle(QStringLiteral("Addition Card"));
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QLatin1String(AdditionCardControls::tabs));
    m_company = new SimpleCardTab(db, SimpleCards::Kind::Company, m_tabs);
    m_supplier = new SimpleCardTab(db, SimpleCards::Kind::Supplier, m_tabs);
    m_area = new SimpleCardTab(db, SimpleCards::Kind::Area, m_tabs);
    m_customer = new CustomerTab(db, m_tabs);
    m_tabs->addTab(m_company, QStringLiteral("&1--Company"));
    m_tabs->addTab(m_supplier, QStringLiteral("&2--Supplier"));
    m_tabs->addTab(m_area, QStringLiteral("&3--Area"));
    m_tabs->addTab(m_customer, QStringLiteral("&4--Customer"));
    outer->addWidget(m_tabs);

    for (SimpleCardTab *t : {m_company, m_supplier, m_area})
        connect(t, &SimpleCardTab::closeRequested, this, &AdditionCardScreen::closeScreen);
    connect(m_customer, &CustomerTab::closeRequested, this, &AdditionCardScreen::closeScreen);
    connect(m_area, &SimpleCardTab::rowsChanged, m_customer, &CustomerTab::refillAreas);
    connect(m_company, &SimpleCardTab::suppliersReplaced, m_supplier, &SimpleCardTab::refillAll);

    // Each opening step passes over a failure of its own (the steps show it
    // and the next one runs).
    m_customer->refillByName();
    m_customer->refillAreas();
    m_company->refillAll();
    m_company->proposeNextCode();
    m_area->refillAll();
    m_area->proposeNextCode();
    m_supplier->refillAll();
    m_supplier->proposeNextCode();
    m_customer->proposeNextCode();

    m_tabs->setCurrentIndex(qBound(0, tab, 3));
    // The first box of the tab shown takes the keys, so nothing typed is lost.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { focusFirstBox(m_tabs->currentWidget()); });
}

void AdditionCardScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only while it is the window the user is in: the workspace shows a
    // child window afresh when it restores it for a window opened over it.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && mayTakeKeys(this)
            && !m_tabs->currentWidget()->isAncestorOf(QApplication::focusWidget()))
            focusFirstBox(m_tabs->currentWidget());
    });
}

void AdditionCardScreen::applyArgs(const QVariantMap &args)
{
    if (args.contains(QStringLiteral("tab")))
        m_tabs->setCurrentIndex(qBound(0, args.value(QStringLiteral("tab")).toInt(), 3));
}

void AdditionCardScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
