#pragma once

#include "core/Routines.h"

#include <QFrame>

class QAbstractItemModel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cnorda {

// The floating pick grid the entry screens lay over their rows when a typed
// code or name has several matches: parties (customers or suppliers) or
// items, one whole row at a time, read-only. Enter takes the highlighted row
// (signal entered), Esc leaves (signal escaped); the screen decides what
// either does. Under the grid, when the style asks for them, four read-only
// boxes (TxtCd, txtName, txtSTP, txtQty) show the highlighted row.
class PickGrid : public QFrame
{
    Q_OBJECT
public:
    // What the grid lists. The screens name the party list after theirs.
    enum class Mode { None = 0, Parties = 1, Items = 2, Customers = Parties, Suppliers = Parties };

    // How one screen's grid looks and answers.
    struct Style
    {
        const char *frameName = "";     // objectName of the frame
        const char *viewName = "";      // objectName of the grid
        bool details = true;            // the four boxes under the grid
        QList<int> detailStretch;       // stretch of the four boxes, left to right
        int margin = -1;                // the frame's margins; -1 leaves the style's
        int partyPriceColumn = 4;       // parties: the third and fourth boxes show this column and the next
        int itemPricePoints = 14;       // point size of the third box on an item list (14 on a party list)
        Qt::Alignment leftCells = Qt::AlignLeft | Qt::AlignVCenter; // cells of the columns read left to right
        bool boldHeader = false;
        bool doubleClickEnters = false; // a double click takes the row as Enter does
        bool enterWithoutRow = false;   // Enter on an empty grid still says entered
        bool keepFocusOnClose = false;  // closing lets the focus go on to the next box in the chain
    };

    explicit PickGrid(const Style &style, QWidget *parent = nullptr);

    // A pick list over its model: whole rows, one at a time, read-only, no
    // row headers; its keys go to the owner's event filter.
    static void setUpList(QTableView *view, QAbstractItemModel *model, QObject *keyFilter);

    // Fills the grid (a column of width 0 hidden; column 0 holds the row
    // numbers), shows it with the first row highlighted and gives it the
    // focus. Columns up to leftAlignedUpTo read left to right, the others
    // right-aligned.
    void open(Mode mode, const Routines::Grid &grid, const QList<int> &widthsTwips, int leftAlignedUpTo);
    // Empties and hides the grid.
    void close();
    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_mode != Mode::None; }

    int rowCount() const;
    int currentRow() const;
    void setCurrentRow(int row);
    // A value of the highlighted row by grid column (0 is the row number);
    // empty when the grid has no row.
    QString value(int column) const;

    QTableView *view() const { return m_view; }

signals:
    void entered();
    void escaped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDetails();

    Style m_style;
    Mode m_mode = Mode::None;
    QTableView *m_view;
    QStandardItemModel *m_model;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_price = nullptr, *m_qty = nullptr;
};

} // namespace cnorda
