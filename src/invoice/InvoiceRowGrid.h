#pragma once

#include "InvoiceLine.h"
#include "InvoiceOpening.h"

#include <QHash>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;

namespace cnorda {

// The columns of an invoice row.
enum class RowCol { Code, Name, Batch, Price, Qty, Bonus, Stax, Disc, Adv, Total };

// The boxes of one visible row.
struct RowBoxes
{
    QLineEdit *code = nullptr, *name = nullptr, *batch = nullptr, *price = nullptr, *qty = nullptr,
              *bonus = nullptr, *stax = nullptr, *disc = nullptr, *adv = nullptr, *total = nullptr;
    QLabel *plus = nullptr;
    QLineEdit *box(RowCol col) const;
};

// The eleven visible rows of the invoice screen over its line array, with
// their column headings. Each box is named after its column and row
// ("Text1_0" is the code box of the top row). The grid only shows; the
// screen decides what goes where.
class InvoiceRowGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRows = 11;

    struct Setup
    {
        bool batchVisible = false;   // a warranty or the batch style is on
        bool batchInTabOrder = true; // not in the batch style
        bool bonusAllowed = false;
    };

    explicit InvoiceRowGrid(QWidget *parent = nullptr);

    // Positions, fonts, locks, visibility and tab order of the rows.
    void setUp(const Setup &setup, const InvoiceColours &colours);
    void setColours(const InvoiceColours &colours);
    const InvoiceColours &colours() const { return m_colours; }

    const RowBoxes &row(int visible) const { return m_rows.at(visible); }
    QLineEdit *box(int visible, RowCol col) const { return m_rows.at(visible).box(col); }
    // True when w is a row box; gives its visible row and column.
    bool locate(const QObject *w, int *visible, RowCol *col) const;
    QList<QLineEdit *> allBoxes() const;

    // Shows a line (or an empty row) in a visible row.
    void showLine(int visible, const InvoiceLine &line);
    void clearRow(int visible);
    void setRowEnabled(int visible, bool enabled);
    // Whether the boxes the user types a line into take typing; the keys
    // of the row still reach the screen either way.
    void setRowTyping(int visible, bool typing);
    void lockBatchBoxes();

    // Colours of the focus scheme.
    void paint(QLineEdit *box, const QColor &back, const QColor &text);
    void paintGrid(QLineEdit *box);

private:
    QFrame *m_frame = nullptr;
    QList<RowBoxes> m_rows;
    QHash<const QObject *, QPair<int, RowCol>> m_where;
    InvoiceColours m_colours;
    Setup m_setup;
};

} // namespace cnorda
