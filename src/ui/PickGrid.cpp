/*
 * Shows lookup rows in a table laid over a screen and reports the user's choice by signals,
 * leaving the closing to the screen. The constructor builds everything once and hidden; open fills
 * the model, sets the mode and takes the focus, and close empties it all again. The current row of
 * the view is the only record of the choice: value and showDetails both read it, so a screen must
 * fetch its values before it calls close.
 */
#include "PickGrid.h"
#include "PickGridControls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

void PickGrid::setUpList(QTableView *view, QAbstractItemModel *model, QObject *keyFilter)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->installEventFilter(keyFilter);
}

PickGrid::PickGrid(const Style &style, QWidget *parent)
    : QFrame(parent), m_style(style), m_view(new QTableView(this)), m_model(new QStandardItemModel(this))
{
    setObjectName(QString::fromLatin1(style.frameName));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_view->setObjectName(QString::fromLatin1(style.viewName));
    setUpList(m_view, m_model, this);
    if (style.boldHeader) {
        QFont bold = m_view->horizontalHeader()->font();
        bold.setBold(true);
        m_view->horizontalHeader()->setFont(bold);
    }
    if (style.doubleClickEnters) {
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            // The row is tested as for Enter, but enterWithoutRow has no say here.
            if (currentRow() >= 0)
                emit entered();
        });
    }

    auto *lay = new QVBoxLayout(this);
    if (style.margin >= 0)
        lay->setContentsMargins(style.margin, style.margin, style.margin, style.margin);
    lay->addWidget(m_view, 1);
    if (style.details) {
        auto make = [this](const char *name) {
            auto *b = new QLineEdit(this);
            b->setObjectName(QString::fromLatin1(name));
            b->setReadOnly(true);
            b->setFocusPolicy(Qt::NoFocus);
            return b;
        };
        m_code = make(PickGridControls::code);
        m_name = make(PickGridControls::name);
        m_price = make(PickGridControls::price);
        m_qty = make(PickGridControls::quantity);
        auto *details = new QHBoxLayout;
        const QList<QLineEdit *> boxes{m_code, m_name, m_price, m_qty};
        // A stretch list shorter than four is allowed: value(i) gives 0 past its end.
        for (int i = 0; i < boxes.size(); ++i)
            details->addWidget(boxes.at(i), style.detailStretch.value(i));
        lay->addLayout(details);
        // This must follow setUpList, because setModel gives the view a new selection model and
        // the connection belongs to that one.
        connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showDetails(); });
    }
    hide();
}

void PickGrid::open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips, int leftAlignedUpTo)
{
    m_model->clear();
    m_model->setHorizontalHeaderLabels(grid.headers);
    for (const QVariantList &row : grid.rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < row.size(); ++c) {
            auto *it = new QStandardItem(row.at(c).toString());
            // The limit itself is included: with leftAlignedUpTo 2, columns 0, 1 and 2 take the
            // style's alignment and column 3 is the first on the right. A limit of -1 puts all
            // cells on the right.
            it->setTextAlignment(c <= leftAlignedUpTo ? m_style.leftCells : Qt::AlignRight | Qt::AlignVCenter);
            items.append(it);
        }
        m_model->appendRow(items);
    }
    // Done after the rows are in, since the column count comes from the headers and rows just
    // loaded. Widths turn into pixels at 15 to one, so 1500 gives 100; surplus widths are ignored.
    for (int c = 0; c < widthsTwips.size() && c < m_model->columnCount(); ++c) {
        m_view->setColumnHidden(c, widthsTwips.at(c) == 0);
        m_view->setColumnWidth(c, widthsTwips.at(c) / 15);
    }
    if (m_price) {
        QFont detailFont = m_price->font();
        detailFont.setPointSize(mode == Mode::Items ? m_style.itemPricePoints : 14);
        m_price->setFont(detailFont);
        m_price->setAlignment(mode == Mode::Items ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The mode has to be set before a row becomes current, because that change runs showDetails,
    // which picks its columns by the mode.
    m_mode = mode;
    show();
    raise();
    setCurrentRow(0);
    m_view->setFocus();
    // With no rows setCurrentRow returns early and no row change is signalled, so this call is
    // what blanks the boxes.
    showDetails();
}

void PickGrid::close()
{
    // Without the focus before it hides, so that the focus does not wander
    // to the next box in the chain: the caller puts it where it belongs.
    if (!m_style.keepFocusOnClose)
        m_view->clearFocus();
    m_mode = Mode::None;
    m_model->clear();
    // Resetting the model signals no change of row, so the boxes are emptied by hand.
    if (m_style.details) {
        for (QLineEdit *b : {m_code, m_name, m_price, m_qty})
            b->clear();
    }
    hide();
}

int PickGrid::rowCount() const
{
    return m_model->rowCount();
}

int PickGrid::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

// A row out of range is ignored and the highlight stays put, which is why open can ask for row 0
// of an empty list.
void PickGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_view->setCurrentIndex(m_model->index(row, 1));
    m_view->selectRow(row);
}

QString PickGrid::value(int column) const
{
    const int r = currentRow();
    return r < 0 ? QString() : m_model->index(r, column).data().toString();
}

// Without a current row value returns empty strings and the boxes go blank. An item list reads
// columns 5 and 6 for the last two boxes; a party list with partyPriceColumn 4 reads 4 and 5.
void PickGrid::showDetails()
{
    if (!m_style.details)
        return;
    // Parties: number, name and two more columns of the style (city or
    // address, balance); items: code, name, sale price, quantity.
    const int price = m_mode == Mode::Items ? 5 : m_style.partyPriceColumn;
    m_code->setText(value(1));
    m_name->setText(value(2));
    m_price->setText(value(price));
    m_qty->setText(value(price + 1));
}

bool PickGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_style.enterWithoutRow || currentRow() >= 0)
                emit entered();
            // Enter is consumed even when no signal went out, so the table and the widgets around
            // it do not act on it.
            return true;
        }
        if (key == Qt::Key_Escape) {
            emit escaped();
            return true;
        }
    } else if (watched == m_view && event->type() == QEvent::FocusIn) {
        showDetails();
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
