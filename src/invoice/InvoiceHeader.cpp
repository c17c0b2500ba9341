/*
 * Builds the header panel of the invoice screen and turns mouse clicks on some of its labels into
 * signals. The constructor creates the widgets as children, names them and lays them out on a
 * grid; other classes then read and write them directly through the public pointers. Labels have
 * no click signal of their own, so the captions and the date are watched by an event filter that
 * emits one for them. Colours are applied through palettes, which is why the widgets to be painted
 * are collected in a list at the end of construction.
 */
#include "InvoiceHeader.h"
#include "InvoiceEntryControls.h"
#include "InvoiceOpening.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cnorda {

namespace {
// Sets the object name and hands back the same pointer with its own type, so a widget can be
// created, named and assigned in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

// The order matters in two places: the group boxes must exist before the widgets placed inside
// them, and m_backed is filled last because it copies the pointers as they are at that moment.
InvoiceHeader::InvoiceHeader(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frm3"));
    setAutoFillBackground(true);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);

    m_accCaption = named(new QLabel(QStringLiteral("Acc No"), this), "LabelAccNo");
    m_nameCaption = named(new QLabel(QStringLiteral("Name"), this), "LabelName");
    m_addressCaption = named(new QLabel(QStringLiteral("Address"), this), "LabelAddress");
    for (QLabel *l : {m_accCaption, m_nameCaption, m_addressCaption})
        l->installEventFilter(this);

    accNo = named(new QLineEdit(this), InvoiceEntryControls::accNo);
    accNo->setMaximumWidth(90);
    name = named(new QLineEdit(this), "Text10");
    address = named(new QLabel(this), InvoiceEntryControls::address);
    phone = named(new QLabel(this), InvoiceEntryControls::phone);
    returnInvoice = named(new QCheckBox(QStringLiteral("Return Invoice (F7)"), this), "Check2");
    // With no focus policy the check box is reached neither by Tab nor by a click, so it is worked
    // by mouse or from code. The ledger button and the tracking box follow the same rule.
    returnInvoice->setFocusPolicy(Qt::NoFocus);
    ledger = named(new QPushButton(QStringLiteral("R"), this), "cmdLedger");
    ledger->setFocusPolicy(Qt::NoFocus);
    ledger->setMaximumWidth(28);
    prevCaption = named(new QLabel(QStringLiteral("Prev Balance :"), this), InvoiceEntryControls::prevCaption);
    prevBalance = named(new QLabel(this), InvoiceEntryControls::prevBalance);

    auto *reference = named(new QGroupBox(QStringLiteral("Previous Reference"), this), "Frame5");
    auto *refLay = new QVBoxLayout(reference);
    tracking = named(new QCheckBox(QStringLiteral("Use Tracking Sale"), reference), "Check1");
    tracking->setFocusPolicy(Qt::NoFocus);
    track = named(new QLabel(QStringLiteral("Track   :  0 ( 0 )"), reference), "Label31");
    refLay->addWidget(tracking);
    refLay->addWidget(track);

    auto *salesFrame = named(new QGroupBox(QStringLiteral("Salesman ()"), this), "Frame4");
    auto *salesLay = new QVBoxLayout(salesFrame);
    salesman = named(new QComboBox(salesFrame), "Combo1");
    salesman->setEditable(false);
    salesLay->addWidget(salesman);

    status = named(new QLabel(QStringLiteral("Status"), this), InvoiceEntryControls::status);
    invNoCaption = named(new QLabel(this), InvoiceEntryControls::invNo);
    invNo = named(new QLineEdit(this), "Text9");
    invNo->setMaximumWidth(80);
    date = named(new QLabel(this), InvoiceEntryControls::date);
    date->installEventFilter(this);
    datePicker = named(new QDateEdit(this), "DTP");
    datePicker->setDisplayFormat(QStringLiteral("dd - MM - yyyy"));
    datePicker->setCalendarPopup(true);
    // The picker shares cell 1,8 of the grid with the date label, so it starts hidden and the
    // label shows in that place.
    datePicker->hide();
    clock = named(new QLabel(this), "Label15");

    auto *idFrame = named(new QGroupBox(QStringLiteral("CNIC / NTN"), this), "Frame2");
    auto *idLay = new QHBoxLayout(idFrame);
    cnic = named(new QLineEdit(idFrame), "Text20");
    ntn = named(new QLineEdit(idFrame), "Text21");
    cnic->setReadOnly(true);
    ntn->setReadOnly(true);
    // Read-only with click focus: the numbers can be selected and copied with the mouse, while Tab
    // passes over both boxes.
    cnic->setFocusPolicy(Qt::ClickFocus);
    ntn->setFocusPolicy(Qt::ClickFocus);
    idLay->addWidget(cnic);
    idLay->addWidget(ntn);
    shapeFiler = named(new QLabel(QStringLiteral("F"), this), "ShapeF");
    shapeAdvTax = named(new QLabel(QStringLiteral("A"), this), "ShapeA");
    for (QLabel *s : {shapeFiler, shapeAdvTax}) {
        s->setAlignment(Qt::AlignCenter);
        s->setFixedSize(22, 22);
        // A label does not fill its background by itself; without this the colour given by
        // setShapeColour would not show.
        s->setAutoFillBackground(true);
    }

    grid->addWidget(m_accCaption, 0, 0);
    grid->addWidget(accNo, 0, 1);
    grid->addWidget(m_nameCaption, 0, 2);
    grid->addWidget(name, 0, 3, 1, 3);
    grid->addWidget(returnInvoice, 0, 6);
    grid->addWidget(ledger, 0, 7);
    grid->addWidget(invNoCaption, 0, 8);
    grid->addWidget(invNo, 0, 9);
    grid->addWidget(m_addressCaption, 1, 0);
    grid->addWidget(address, 1, 1, 1, 3);
    grid->addWidget(phone, 1, 4);
    grid->addWidget(prevCaption, 1, 5);
    grid->addWidget(prevBalance, 1, 6);
    grid->addWidget(status, 1, 7);
    grid->addWidget(date, 1, 8);
    grid->addWidget(datePicker, 1, 8);
    grid->addWidget(clock, 1, 9);
    grid->addWidget(reference, 2, 0, 1, 4);
    grid->addWidget(salesFrame, 2, 4, 1, 2);
    grid->addWidget(idFrame, 2, 6, 1, 2);
    grid->addWidget(shapeFiler, 2, 8);
    grid->addWidget(shapeAdvTax, 2, 9);

    // The widgets that setBackColour paints. The name box is the one line edit among them and
    // needs a different palette role there.
    m_backed = {this, reference, salesFrame, idFrame, returnInvoice, tracking, name};
}

// Changes just the Window role in a copy of the shape's palette, so the letter keeps its own
// colour.
void InvoiceHeader::setShapeColour(QLabel *shape, qint64 colourValue)
{
    QPalette p = shape->palette();
    p.setColor(QPalette::Window, InvoiceOpening::colorOf(colourValue));
    shape->setPalette(p);
}

void InvoiceHeader::setBackColour(const QColor &back)
{
    for (QWidget *w : std::as_const(m_backed)) {
        QPalette p = w->palette();
        // A line edit draws its field with the Base role, the other widgets their background with
        // Window; setting Window on the name box would leave its field unchanged.
        p.setColor(qobject_cast<QLineEdit *>(w) ? QPalette::Base : QPalette::Window, back);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }
}

// Captions answer to the release of a mouse button, the date to a double click. The event is not
// consumed here, so the label still receives it afterwards.
bool InvoiceHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_accCaption)
            emit accNoCaptionClicked();
        else if (watched == m_nameCaption || watched == m_addressCaption)
            emit profitGateClicked();
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == date) {
        emit dateDoubleClicked();
    }
    return QFrame::eventFilter(watched, event);
}

// Also runs for a press on a plain label, because labels ignore the press and Qt passes it to the
// parent. A click on a caption therefore emits headerClicked on the press and the caption's own
// signal on the release.
void InvoiceHeader::mousePressEvent(QMouseEvent *event)
{
    emit headerClicked();
    // The base class ignores the press, so it travels on to the parent widget after the signal has
    // been handled.
    QFrame::mousePressEvent(event);
}

} // namespace cnorda
