/*
 * Builds a panel of three stacked parts: the key legend, a grid of five caption and value pairs,
 * and a row of buttons. It computes no amounts; the value labels, the receipt box and the buttons
 * are public members for the owner to fill and connect. The one signal comes from the five
 * captions, whose mouse releases pass through this frame's event filter.
 */
#include "InvoiceTotals.h"
#include "InvoiceEntryControls.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cnorda {

namespace {

// With a null name the label keeps an empty object name, as the legend texts and the captions do.
// The parent owns the label.
QLabel *label(QWidget *parent, const QString &text, const char *name)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, const char *name)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A click leaves the keyboard focus in the box that had it.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

InvoiceTotals::InvoiceTotals(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("frmMn"));
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);

    // Key legend.
    auto *legend = new QHBoxLayout;
    const char *keys[][2] = {{"F12", "New"},     {"F4", "Save and Print"}, {"F9", "Delete Row"},
                             {"F5", "Save"},     {"F8", "Print Only"}};
    for (const auto &k : keys) {
        legend->addWidget(label(this, QString::fromLatin1(k[0]), nullptr));
        legend->addWidget(label(this, QString::fromLatin1(k[1]), nullptr));
        legend->addSpacing(12);
    }
    legend->addWidget(label(this, QStringLiteral("F1"), nullptr));
    // Starts empty and is filled from outside through the public member.
    windowsLegend = label(this, QString(), "LabelF1");
    legend->addWidget(windowsLegend);
    legend->addStretch(1);
    outer->addLayout(legend);

    // Totals.
    const QString receiptTip = QStringLiteral("Press the HOME key and enter the amount received");
    const QString balanceTip = QStringLiteral("You will get the amount you have to pay");
    auto *grid = new QGridLayout;
    const char *caps[] = {"TOTAL:", "Adv.Tax:", "G.TOTAL:", "Received:", "New Bal"};
    total = label(this, QStringLiteral("0.00"), InvoiceEntryControls::total);
    advTax = label(this, QStringLiteral("0.00"), InvoiceEntryControls::advTax);
    grandTotal = label(this, QStringLiteral("0.00"), InvoiceEntryControls::grandTotal);
    received = new QLineEdit(this);
    received->setObjectName(QStringLiteral("Text11"));
    // A word, not a number: code that reads this box as an amount must expect it.
    received->setText(QStringLiteral("Recovery"));
    // Tab passes this box by; a click or a setFocus call gets into it.
    received->setFocusPolicy(Qt::ClickFocus);
    newBalance = label(this, QStringLiteral("0"), InvoiceEntryControls::newBalance);
    QWidget *values[] = {total, advTax, grandTotal, received, newBalance};
    QFont big(QStringLiteral("Arial"), 12, QFont::Bold);
    // Caption i and value i share a pair of columns, 2i and 2i + 1, so "G.TOTAL:" (i = 2) sits in
    // column 4 and its amount in column 5. Both arrays must keep the same order and length as the
    // loop's 5.
    for (int i = 0; i < 5; ++i) {
        QLabel *c = label(this, QString::fromLatin1(caps[i]), nullptr);
        c->setToolTip(i == 4 ? balanceTip : receiptTip);
        // QLabel has no clicked signal, so the frame watches the caption's events itself.
        c->installEventFilter(this);
        m_captions.append(c);
        values[i]->setFont(big);
        if (i == 4)
            values[i]->setToolTip(balanceTip);
        grid->addWidget(c, 0, 2 * i);
        grid->addWidget(values[i], 0, 2 * i + 1);
    }
    outer->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    clear = button(this, QStringLiteral("Clear"), "cmdClear");
    save = button(this, QStringLiteral("&Save Invoice"), "cmdSave");
    savePrint = button(this, QStringLiteral("Save and Print"), InvoiceEntryControls::savePrint);
    loadUnsaved = button(this, QStringLiteral("&Load Unsaved Inv"), "cmdLoadUnsaved");
    exit = button(this, QStringLiteral("&Exit"), "cmdExit");
    loadCard = button(this, QStringLiteral("Load Card"), InvoiceEntryControls::loadCard);
    for (QPushButton *b : {clear, save, savePrint, loadUnsaved, exit, loadCard})
        buttons->addWidget(b);
    buttons->addStretch(1);
    outer->addLayout(buttons);
}

// The frame paints its Window colour because autoFillBackground is on; a line edit paints its
// field from Base, so the receipt box needs that role set separately.
void InvoiceTotals::setBackColour(const QColor &back)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    setPalette(p);
    QPalette r = received->palette();
    r.setColor(QPalette::Base, back);
    received->setPalette(r);
}

// The cast pointer is compared with the stored captions and not dereferenced, so other watched
// objects do no harm here. The event goes on to the base class either way and is not swallowed.
bool InvoiceTotals::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_captions.contains(static_cast<QLabel *>(watched)))
        emit captionClicked();
    return QFrame::eventFilter(watched, event);
}

} // namespace cnorda
