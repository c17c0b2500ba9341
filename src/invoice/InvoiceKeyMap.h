#pragma once

#include "InvoiceRowGrid.h"

#include <QObject>

class QKeyEvent;

namespace cnorda {

class InvoiceEntryScreen;

// The key map of the invoice screen: every key of the row boxes, the
// customer box and the customer name box, and the focus and click rules of
// the row boxes. It decides which action a key stands for; the screen
// carries the actions out.
class InvoiceKeyMap : public QObject
{
    Q_OBJECT
public:
    explicit InvoiceKeyMap(InvoiceEntryScreen &screen);

    // Watches the boxes (after their key filters, so the map sees each key
    // first).
    void install();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool rowKey(RowCol col, QKeyEvent *k);
    bool customerKey(QKeyEvent *k);
    bool customerNameKey(QKeyEvent *k);
    // The invoice-number box (Text9).
    bool numberKey(QKeyEvent *k);
    bool leftKey(RowCol col);
    bool enterKey(RowCol col);
    bool oneDecimalPoint(QObject *box, QKeyEvent *k);
    // True when the widget that has the focus now is one of this window's.
    bool focusStaysInWindow() const;
    // What leaving a box does (the customer box, a row box, the received box).
    void leaveBox(QObject *box);

    InvoiceEntryScreen &m_screen;
    QObject *m_dotBox = nullptr; // the box whose decimal point was typed this visit
    QObject *m_leftOpen = nullptr; // the box that had the focus when the window lost it
};

} // namespace cnorda
