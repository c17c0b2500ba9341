#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

// The totals, the receipt box, "New Bal", the key legend and the buttons of
// the invoice screen.
class InvoiceTotals : public QFrame
{
    Q_OBJECT
public:
    explicit InvoiceTotals(QWidget *parent = nullptr);

    void setBackColour(const QColor &back);

    QLabel *total = nullptr;     // Label12
    QLabel *advTax = nullptr;    // Label6
    QLabel *grandTotal = nullptr; // Label7
    QLineEdit *received = nullptr; // Text11
    QLabel *newBalance = nullptr; // Label24
    QLabel *windowsLegend = nullptr; // the F1 legend

    QPushButton *clear = nullptr;
    QPushButton *save = nullptr;
    QPushButton *savePrint = nullptr;
    QPushButton *loadUnsaved = nullptr;
    QPushButton *exit = nullptr;
    QPushButton *loadCard = nullptr;

signals:
    // A click on "TOTAL:", "Adv.Tax:", "G.TOTAL:", "Received:" or "New Bal".
    void captionClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_captions;
};

} // namespace cnorda
