#pragma once

#include <QFrame>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

// The header of the invoice screen: customer, previous balance, tax
// identity, salesman, invoice number, date and clock. Its widgets carry the
// names the rest of the invoice screen and the tests know them by.
class InvoiceHeader : public QFrame
{
    Q_OBJECT
public:
    explicit InvoiceHeader(QWidget *parent = nullptr);

    // Colours a shape ("F" filer, "A" advance tax) with a stored colour value.
    static void setShapeColour(QLabel *shape, qint64 colourValue);
    void setBackColour(const QColor &back);

    QLineEdit *accNo = nullptr;      // Text8
    QLineEdit *name = nullptr;       // Text10
    QLabel *address = nullptr;       // Label4_1
    QLabel *phone = nullptr;         // Label5
    QCheckBox *returnInvoice = nullptr; // Check2
    QPushButton *ledger = nullptr;   // "R"
    QLabel *prevCaption = nullptr;   // Label26
    QLabel *prevBalance = nullptr;   // Label27
    QCheckBox *tracking = nullptr;   // Check1
    QLabel *track = nullptr;         // Label31
    QComboBox *salesman = nullptr;   // Combo1
    QLabel *status = nullptr;        // Label40
    QLabel *invNoCaption = nullptr;  // Label16
    QLineEdit *invNo = nullptr;      // Text9
    QLabel *date = nullptr;          // Label14
    QDateEdit *datePicker = nullptr; // DTP
    QLabel *clock = nullptr;         // Label15
    QLineEdit *cnic = nullptr;       // Text20
    QLineEdit *ntn = nullptr;        // Text21
    QLabel *shapeFiler = nullptr;    // "F"
    QLabel *shapeAdvTax = nullptr;   // "A"

signals:
    void accNoCaptionClicked();
    void profitGateClicked();   // the "Name" or "Address" caption
    void dateDoubleClicked();
    void headerClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_accCaption = nullptr, *m_nameCaption = nullptr, *m_addressCaption = nullptr;
    QList<QWidget *> m_backed;
};

} // namespace cnorda
