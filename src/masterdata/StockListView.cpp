/*
 * Sets up the stock grid and steers its keyboard and mouse handling. The editing state lives in
 * the model; the view only switches it, reads it back to choose the background and to decide
 * whether Delete removes a row. Enter reaches moveNext by two routes: keyPressEvent when no editor
 * is open, and closeEditor when a typed cell has been submitted.
 */
#include "StockListView.h"

#include "StockList.h"
#include "StockListModel.h"

#include "core/KeyFilters.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace cnorda {

namespace {

// Cell editors of the figures take a number (the sign and the point where
// a figure has one) within the books' limit; the company its code; the
// others refuse the characters a code box refuses.
class StockCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (!editor)
            return editor;
        // Tested before isNumeric, so the company column gets the code rule whatever isNumeric
        // says of it.
        if (index.column() == StockList::Cmp)
            NumberBox::code(editor, OnlyDigits);
        else if (StockList::isNumeric(index.column()))
            NumberBox::quantity(editor, OnlySigned);
        else
            KeyFilterInstaller::install(editor, NoSqlChars);
        return editor;
    }
};

} // namespace

StockListView::StockListView(QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("DG2"));
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new StockCellDelegate(this));
    // Double click is left out of the triggers because mouseDoubleClickEvent uses it to switch
    // editing.
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(18);
    paintBackground();
}

void StockListView::setStockModel(StockListModel *model)
{
    m_model = model;
    // The model must be set before the loop: a resize mode can be given only to a section that
    // exists.
    setModel(model);
    // Each column as wide as its heading and its widest cell, so that no
    // heading or figure is cut; the name takes what is left.
    for (int c = 0; c < StockList::FieldCount; ++c)
        horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // Has to follow the loop, which would otherwise set the name column back to ResizeToContents.
    horizontalHeader()->setSectionResizeMode(StockList::Name, QHeaderView::Stretch);
}

void StockListView::setEditingOn(bool on)
{
    if (m_model)
        m_model->setEditing(on);
    paintBackground();
}

void StockListView::paintBackground()
{
    QPalette p = palette();
    p.setColor(QPalette::Base, StockListModel::background(m_model && m_model->editing()));
    setPalette(p);
}

void StockListView::moveNext()
{
    const QModelIndex at = currentIndex();
    if (!m_model || !at.isValid())
        return;
    int row = at.row();
    int column = at.column() + 1;
    // Past the last column the cursor wraps to column 0 of the next row; on the last cell of the
    // last row it stays where it is.
    if (column >= m_model->columnCount()) {
        if (row + 1 >= m_model->rowCount())
            return;
        column = 0;
        ++row;
    }
    setCurrentIndex(m_model->index(row, column));
}

void StockListView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveNext();
        return;
    case Qt::Key_Delete:
        if (m_model && m_model->editing() && currentIndex().isValid()) {
            m_model->removeRow(currentIndex().row());
            return;
        }
        // With editing off or no current cell, Delete gets the grid's ordinary key handling.
        break;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void StockListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    setEditingOn(!(m_model && m_model->editing()));
}

void StockListView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The base class closes the editor and submits first, so the cursor moves only afterwards.
    // Enter closes with SubmitModelCache; Tab and Escape bring other hints and do not reach
    // moveNext.
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveNext();
}

} // namespace cnorda
