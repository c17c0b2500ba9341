#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace cnorda {

// "Quantity Changes": a new quantity for a line already entered (F2).
class QuantityChangeFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit QuantityChangeFrame(QWidget *parent = nullptr);

    // Shows the line's code, name, array index and quantity (selected).
    void open(const QString &code, const QString &name, int index, const QString &qty);
    int lineIndex() const { return m_index; }
    QString code() const;
    QLineEdit *quantityBox() const { return m_qty; }

signals:
    // Enter in the quantity box.
    void entered(const QString &qty);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_code, *m_name, *m_index_;
    QLineEdit *m_qty;
    int m_index = -1;
};

} // namespace cnorda
