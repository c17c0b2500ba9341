#pragma once

#include "PurchaseLayout.h"
#include "PurchaseOpening.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QFrame;
class QLineEdit;

namespace cnorda {

// The twelve visible rows of the purchase entry screen, one box per column
// of the layout ("Txt1_0" is the code box of the top row), with the heading
// strip Label7 (one caption per column, "Label7_Txt8" above the sale price)
// and Label1 above the last column. The grid only shows; the screen
// decides what goes where.
class PurchaseRowGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    PurchaseRowGrid(const LayoutProfile &profile, QWidget *parent = nullptr);

    const LayoutProfile &profile() const { return m_profile; }
    QLineEdit *box(int visible, Cell cell) const;
    // True when w is a row box; gives its visible row and cell.
    bool locate(const QObject *w, int *visible, Cell *cell) const;
    QList<QLineEdit *> allBoxes() const;

    // Shows a card line (17 cells; an empty list empties the row).
    void showLine(int visible, const QStringList &cells);
    void clearRow(int visible);
    // An open row takes typing in the layout's open cells (the bonus cell by
    // the option) and has them in the tab order; a locked row takes neither.
    void setRowOpen(int visible, bool open, bool bonusAllowed);
    // The tab order of the layout over all rows.
    void applyTabOrder(bool bonusAllowed);

    void setColours(const PurchaseColours &colours);
    const PurchaseColours &colours() const { return m_colours; }
    void paint(QLineEdit *box, const QColor &back, const QColor &text);
    // Back to the grid colours (the advance-tax cells keep their own back).
    void paintGrid(QLineEdit *box);

    QFrame *frame() const { return m_frame; }

private:
    const LayoutProfile &m_profile;
    QFrame *m_frame = nullptr;
    QList<QHash<Cell, QLineEdit *>> m_rows;
    QHash<const QObject *, QPair<int, Cell>> m_where;
    PurchaseColours m_colours;
};

} // namespace cnorda
