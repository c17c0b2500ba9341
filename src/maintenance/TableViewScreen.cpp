/*
 * Lays out a query line, a grid and a close button, and runs the typed text through TableQuery
 * into the grid's model. The Show button, the Enter key and the constructor all go through
 * showRows(), so they refuse and report alike.
 */
#include "TableViewScreen.h"
#include "TableViewControls.h"

#include "ScreenParts.h"
#include "TableQuery.h"
#include "platform/Dialogs.h"
#include "ui/ScreenWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

// Only a reference to db is kept, so the database must outlive the screen.
TableViewScreen::TableViewScreen(const Database &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("Table View"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_query = new QLineEdit(QStringLiteral("select * from INFO"), this);
    m_query->setObjectName(QLatin1String(TableViewControls::query));
    auto *showButton = new QPushButton(QStringLiteral("Show"), this);
    showButton->setObjectName(QLatin1String(TableViewControls::show));
    top->addWidget(m_query, 1);
    top->addWidget(showButton);
    v->addLayout(top);
    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QLatin1String(TableViewControls::grid));
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide();
    v->addWidget(m_grid, 1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command2"));
    v->addWidget(close, 0, Qt::AlignRight);
    connect(showButton, &QPushButton::clicked, this, [this] { showRows(); });
    connect(m_query, &QLineEdit::returnPressed, this, [this] { showRows(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Comes last because it reads m_query and fills m_model; a failure here shows its message
    // while the screen is still being constructed.
    showRows();
}

bool TableViewScreen::showRows()
{
    Routines::Grid grid;
    QString error;
    const bool ok = TableQuery::run(m_db, m_query->text(), &grid, &error);
    // Done on failure too: run() then leaves the grid empty, so the previous rows and headings are
    // gone before the message appears.
    fillGridModel(m_model, grid.headers, grid.rows);
    if (!ok)
        dialogs().message(error, QStringLiteral("Table View"), Dialogs::Icon::None);
    return ok;
}

} // namespace cnorda
