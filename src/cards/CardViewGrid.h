#pragma once

#include "purchase/PurchaseLayout.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QFrame;
class QLineEdit;

namespace cnorda {

// One column of a viewer's grid: its box name, heading and the viewer line
// column it shows.
struct ViewColumn
{
    const char *box;   // "Txt1"
    const char *heading;
    int viewCol;       // ViewCol
    int widthTwips;
};

// The twelve visible rows of a card viewer: one locked box per column and
// row ("Txt1_0" is the code box of the top row) on the frame Frame1, which
// shows between them as grid lines, under a strip of headings. The grid
// only shows; the viewer decides what goes where.
class CardViewGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    explicit CardViewGrid(PurchaseLayout layout, QWidget *parent = nullptr);

    // The columns of a layout, left to right.
    static QList<ViewColumn> columnsOf(PurchaseLayout layout);

    const QList<ViewColumn> &columns() const { return m_columns; }
    QLineEdit *box(int visible, int viewCol) const;
    QLineEdit *codeBox(int visible) const { return box(visible, 0); }
    // True when w is a row box; gives its visible row and viewer column.
    bool locate(const QObject *w, int *visible, int *viewCol) const;

    // Shows the cells of a visible row (16 viewer columns).
    void showRow(int visible, const QStringList &cells);

    void setColours(const QColor &back, const QColor &text, const QColor &line);
    // The row under the cursor: green with blue text; off: the grid colours.
    void highlight(int visible, bool on);
    QFrame *frame() const { return m_frame; }

private:
    void paint(QLineEdit *box, const QColor &back, const QColor &text);

    QList<ViewColumn> m_columns;
    QFrame *m_frame = nullptr;
    QList<QHash<int, QLineEdit *>> m_rows;
    QHash<const QObject *, QPair<int, int>> m_where;
    QColor m_back, m_text;
};

} // namespace cnorda
