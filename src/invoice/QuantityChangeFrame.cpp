/*
 * Shows one entered line's code, name and index above a quantity box, and reports the text typed
 * there. open() fills the labels, reveals the hidden frame and moves the focus into the box, whose
 * key and focus events then pass through eventFilter(). Enter emits entered(); the focus leaving
 * the box hides the frame.
 */
#include "QuantityChangeFrame.h"

#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace cnorda {

QuantityChangeFrame::QuantityChangeFrame(QWidget *parent)
    : QGroupBox(QStringLiteral("Quantity Changes"), parent)
{
    setObjectName(QStringLiteral("Frame6"));
    setAutoFillBackground(true);
    m_code = new QLabel(this);
    m_code->setObjectName(QStringLiteral("Label36"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("Label37"));
    m_index_ = new QLabel(this);
    m_index_->setObjectName(QStringLiteral("Label38"));
    m_qty = new QLineEdit(this);
    m_qty->setObjectName(QStringLiteral("TextQ"));
    NumberBox::quantity(m_qty, OnlyDigits);
    // Key and focus events go to the box itself, so the frame sees them only through this filter.
    m_qty->installEventFilter(this);
    auto *lay = new QGridLayout(this);
    lay->addWidget(m_code, 0, 0);
    lay->addWidget(m_name, 0, 1);
    lay->addWidget(m_index_, 0, 2);
    lay->addWidget(m_qty, 1, 0, 1, 3);
    hide();
}

void QuantityChangeFrame::open(const QString &code, const QString &name, int index, const QString &qty)
{
    m_index = index;
    m_code->setText(code);
    m_name->setText(name);
    m_index_->setText(QString::number(index));
    m_qty->setText(qty);
    show();
    raise();
    m_qty->setFocus();
    m_qty->selectAll();
}

QString QuantityChangeFrame::code() const
{
    return m_code->text();
}

bool QuantityChangeFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_qty) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The text goes out as typed and the frame stays visible. The index and code given
                // to open() are still held for the receiver.
                emit entered(m_qty->text());
                // Enter stops here, so neither the box nor a parent widget acts on it again.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
            // A message box over the window takes the focus for a moment only.
            hide();
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace cnorda
