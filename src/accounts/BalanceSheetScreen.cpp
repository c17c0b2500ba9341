/*
 * Shows assets and liabilities in two read-only grids with their totals and the net beneath.
 * refresh() makes one read of both sides through fill() and hands the result to the two models and
 * three labels; opening the window and clicking "Refresh" both go through it. The net of that read
 * is kept in m_net, which print() passes on to the report.
 */
#include "BalanceSheetScreen.h"
#include "BalanceSheetControls.h"
#include "ui/CardAction.h"
#include "ui/CardListModel.h"
#include "ui/ScreenWindow.h"

#include "core/DbError.h"
#include "ui/CardWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace cnorda {

namespace {
QTableView *sheetGrid(const char *name, CardListModel *model, QWidget *parent)
{
    auto *g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    return g;
}

// A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: 600 gives 40 and 4800 gives
// 320. The multiplication comes first because 96 / 1440 alone is 0 in whole numbers.
int sheetTwips(int t)
{
    return t * 96 / 1440;
}
} // namespace

BalanceSheetScreen::BalanceSheetScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_sheet(db)
{
    using CardWidgets::button;
    setObjectName(QStringLiteral("CRD"));
    setWindowTitle(QStringLiteral("Balance Sheet"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("ASSETS"), this), 0, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("LIABILITIES"), this), 0, 1, Qt::AlignCenter);
    m_assetsModel = new CardListModel(this);
    m_liabilitiesModel = new CardListModel(this);
    m_assets = sheetGrid(BalanceSheetControls::assets, m_assetsModel, this);
    m_liabilities = sheetGrid(BalanceSheetControls::liabilities, m_liabilitiesModel, this);
    grid->addWidget(m_assets, 1, 0);
    grid->addWidget(m_liabilities, 1, 1);
    m_assetsTotal = new QLabel(this);
    m_assetsTotal->setObjectName(QLatin1String(BalanceSheetControls::assetsTotal));
    m_liabilitiesTotal = new QLabel(this);
    m_liabilitiesTotal->setObjectName(QLatin1String(BalanceSheetControls::liabilitiesTotal));
    m_netLabel = new QLabel(this);
    m_netLabel->setObjectName(QLatin1String(BalanceSheetControls::net));
    grid->addWidget(m_assetsTotal, 2, 0);
    grid->addWidget(m_liabilitiesTotal, 2, 1);
    grid->addWidget(m_netLabel, 3, 0, 1, 2, Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    QPushButton *print = button("Command2", QStringLiteral("Print"), this);
    QPushButton *again = button("Command9", QStringLiteral("Refresh"), this);
    QPushButton *close = button("Command1", QStringLiteral("C&lose"), this);
    for (QPushButton *b : {print, again, close})
        buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 2);
    connect(print, &QPushButton::clicked, this, &BalanceSheetScreen::print);
    connect(again, &QPushButton::clicked, this, [this] { CardAction::run([this] { refresh(); }); });
    connect(close, &QPushButton::clicked, this, &BalanceSheetScreen::closeScreen);

    // Opening passes over a failure; "Refresh" can try again.
    try {
        // When fill() throws, no model or label has been touched yet, so the window opens with
        // empty grids and a net of 0.
        refresh();
    } catch (const DbError &) {
    }
}

void BalanceSheetScreen::refresh()
{
    // Both sides are read before anything on the screen changes: a failed read leaves the former
    // rows, totals and m_net in step with each other.
    const BalanceSheet::Sheet s = m_sheet.fill();
    m_assetsModel->setTable(s.assets.rows);
    m_liabilitiesModel->setTable(s.liabilities.rows);
    // The widths follow setTable() because the third column is measured by the rows just put in.
    for (QTableView *g : {m_assets, m_liabilities}) {
        g->setColumnWidth(0, sheetTwips(600));
        g->setColumnWidth(1, sheetTwips(4800));
        // A figure is never cut: the amounts' column takes the widest one.
        g->resizeColumnToContents(2);
        // 1200 twips are 80 pixels, the least width; a column measured at 130 keeps its 130.
        g->setColumnWidth(2, qMax(sheetTwips(1200), g->columnWidth(2)));
    }
    m_assetsTotal->setText(QStringLiteral("Assets : ") + BalanceSheet::figure(s.assets.total));
    m_liabilitiesTotal->setText(QStringLiteral("Liab : ") + BalanceSheet::figure(s.liabilities.total));
    m_net = s.net;
    m_netLabel->setText(QStringLiteral("Net : ") + BalanceSheet::figure(s.net));
}

void BalanceSheetScreen::print()
{
    m_sheet.showPrint(m_net);
}

void BalanceSheetScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
