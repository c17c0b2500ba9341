#pragma once

#include <QGroupBox>

class QLineEdit;
class QPushButton;

namespace cnorda {

class InvoiceEntryScreen;

// "Add Item" of the invoice window (FrmAdd, F3): a new item typed into
// seven boxes and added to the item master, with its opening quantity as a
// purchase card of the "General" supplier (ItemAddition).
class AddItemFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit AddItemFrame(InvoiceEntryScreen &screen);
    ~AddItemFrame() override;

    // The boxes in order: code, name, cost, sale price, sales tax, stock,
    // bonus.
    QLineEdit *box(int index) const { return m_boxes.at(index); }
    QPushButton *addButton() const { return m_add; }

    // F3: the frame shown with the focus in the code box.
    void open();
    // "&Add".
    void add();
    // "Clear": the boxes emptied, the focus in the code box, "&Add" enabled.
    void clearBoxes();
    // Esc and "Clo&se": the boxes emptied, the frame hidden, the focus back
    // on the cursor's row.
    void closeFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Box { Code, Name, Cost, SalePrice, SalesTax, Stock, Bonus, BoxCount };
    void enter(int index);
    void focusBox(int index);
    void codeEntered();
    // Leaving the name box for any box but the code while the code box is
    // empty brings the focus back to the name.
    void focusMoved(QWidget *from, QWidget *to);

    InvoiceEntryScreen &m_screen;
    QList<QLineEdit *> m_boxes;
    QPushButton *m_add, *m_clear, *m_close;
};

} // namespace cnorda
