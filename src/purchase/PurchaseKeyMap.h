#pragma once

#include "PurchaseLayout.h"

#include <QObject>

class QKeyEvent;

namespace cnorda {

class PurchaseEntry;

// The key map of the purchase entry screen: every key of the row cells, the
// supplier box, the card-number box, the payments box and the pick lists,
// and the focus and click rules of the row cells. It decides which action a
// key stands for; the screen carries the actions out.
class PurchaseKeyMap : public QObject
{
    Q_OBJECT
public:
    explicit PurchaseKeyMap(PurchaseEntry &screen);

    // Watches the boxes (after their key filters, so the map sees each key
    // first).
    void install();
    // The cell that took a decimal point this visit may take one again.
    void clearDecimalPoint() { m_dotBox = nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool cellKey(int visible, Cell cell, QKeyEvent *k);
    bool codeKey(int visible, QKeyEvent *k);
    bool enterKey(int visible, Cell cell);
    bool supplierKey(QKeyEvent *k);
    bool cardNumberKey(QKeyEvent *k);
    bool paymentsKey(QKeyEvent *k);
    bool oneDecimalPoint(QObject *box, Cell cell, QKeyEvent *k);

    PurchaseEntry &m_screen;
    QObject *m_dotBox = nullptr; // the cell whose decimal point was typed this visit
};

} // namespace cnorda
