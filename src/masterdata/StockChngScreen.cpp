/*
 * Builds the stock card window: three tabs whose panels share one database, and a close button
 * under them. Control passes between the tabs here: an edit request from the list panel arrives as
 * a signal and is answered on the card, and a tab change calls focusFirst() of the panel shown.
 * The list and the code changes are loaded once, at the end of construction.
 */
#include "StockChngScreen.h"
#include "StockChngControls.h"

#include "CodeChangePanel.h"
#include "ItemCardPanel.h"
#include "StockListPanel.h"
#include "ui/ScreenWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cnorda {

StockChngScreen::StockChngScreen(const Database &db, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StockChng"));
    setWindowTitle(QStringLiteral("Stock CARD"));

    auto *title = new QLabel(QStringLiteral("STOCK CARD"), this);
    title->setObjectName(QStringLiteral("LblTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    title->setFont(f);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QLatin1String(StockChngControls::tabs));
    m_card = new ItemCardPanel(db, m_tabs);
    m_list = new StockListPanel(db, m_tabs);
    m_codes = new CodeChangePanel(db, m_tabs);
    // tabChosen() tests these positions by number (card 0, list 1, codes 2), so a new order here
    // needs the same change there.
    m_tabs->addTab(m_card, QStringLiteral("ITE&M CHANGE"));
    m_tabs->addTab(m_list, QStringLiteral("ST&OCK LIST"));
    m_tabs->addTab(m_codes, QStringLiteral("Co&de Changes"));

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("Command2"));
    m_close->setAutoDefault(true);

    // The main frame stays centred horizontally whatever the window's width.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("FrmMain"));
    frame->setMaximumWidth(1000);
    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(title);
    inner->addWidget(m_tabs, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    inner->addLayout(buttons);
    auto *outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 100);
    outer->addStretch(1);

    // Connected after the tabs are added, so the currentChanged of the first addTab() is not
    // handled; the constructor sets the first focus itself.
    connect(m_tabs, &QTabWidget::currentChanged, this, &StockChngScreen::tabChosen);
    connect(m_close, &QPushButton::clicked, this, &StockChngScreen::closeScreen);
    connect(m_list, &StockListPanel::editItem, this, &StockChngScreen::editOnCard);

    m_list->load();
    m_codes->load();
    m_card->focusFirst();
}

void StockChngScreen::editOnCard(const QString &itemCode)
{
    // Coming from another tab, this runs tabChosen() and so the card's focusFirst() before
    // findCode() starts.
    m_tabs->setCurrentWidget(m_card);
    m_card->findCode(itemCode);
}

void StockChngScreen::tabChosen(int index)
{
    if (index == 0)
        m_card->focusFirst();
    else if (index == 1)
        m_list->focusFirst();
    else if (index == 2)
        m_codes->focusFirst();
}

void StockChngScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
