/*
 * Runs the small panel on the invoice screen through which a new stock item is entered. The boxes
 * are held in one list whose index is the order of entry; eventFilter() turns keys into moves
 * along it, and enter() decides what Enter does in each box. The code is looked up first, by
 * codeEntered(), and add() hands the texts to ItemAddition, whose outcome tells which box gets the
 * focus back. The panel is built once, then shown by open() and emptied and hidden by
 * closeFrame().
 */
#include "AddItemFrame.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceSaveLogic.h"
#include "ItemAddition.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace cnorda {

AddItemFrame::AddItemFrame(InvoiceEntryScreen &screen)
    : QGroupBox(QStringLiteral("Add Item"), &screen), m_screen(screen)
{
    setObjectName(QStringLiteral("FrmAdd"));
    setAutoFillBackground(true);
    auto *grid = new QGridLayout;
    // The captions stand in the order of the box indexes, as do the object names, Text13 for the
    // first to Text19 for the last. A box added or moved must change in both places.
    const char *captions[] = {"Code", "Name", "COST", "STP", "S.Tax", "Stock", "Bonus"};
    for (int i = 0; i < BoxCount; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), this);
        QLineEdit *b = CardWidgets::box(QStringLiteral("Text%1").arg(13 + i).toLatin1().constData(), this);
        grid->addWidget(caption, 0, i);
        grid->addWidget(b, 1, i);
        m_boxes << b;
    }
    grid->setColumnStretch(Name, 3);
    // Each box as wide as what it holds: a name of 40 characters, codes and
    // figures of 10, at the box's own font.
    for (int i = 0; i < BoxCount; ++i) {
        QLineEdit *b = m_boxes[i];
        const int chars = i == Name ? 40 : 10;
        // W is a wide letter, so three quarters of its width is taken per character: at 12 pixels
        // each, 10 characters give 120 and then 90, before the margins and the 12 extra pixels.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('W'))) * 3 / 4 +
                           b->textMargins().left() + b->textMargins().right() + 12);
    }
    for (int i : {Cost, SalePrice, SalesTax})
        NumberBox::quantity(m_boxes[i], OnlyNumber);
    for (int i : {Stock, Bonus})
        NumberBox::quantity(m_boxes[i], OnlyDigits);
    // After the key filters, so that this sees Enter and the arrows first.
    for (QLineEdit *b : std::as_const(m_boxes))
        b->installEventFilter(this);

    m_add = CardWidgets::button("Command4", QStringLiteral("&Add"), this);
    m_clear = CardWidgets::button("Command8", QStringLiteral("Clear"), this);
    m_close = CardWidgets::button("Command5", QStringLiteral("Clo&se"), this);
    // Of the buttons only this one is filtered, for Esc and the right arrow.
    m_add->installEventFilter(this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_close);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &AddItemFrame::add);
    connect(m_clear, &QPushButton::clicked, this, &AddItemFrame::clearBoxes);
    connect(m_close, &QPushButton::clicked, this, &AddItemFrame::closeFrame);
    // The application's signal names both the widget left and the one entered, and focusMoved()
    // needs the two together.
    connect(qApp, &QApplication::focusChanged, this, &AddItemFrame::focusMoved);
    hide();
}

AddItemFrame::~AddItemFrame()
{
    // The boxes lose the focus while the widget tree goes down, after this
    // frame's members are gone: the focus signal must not reach it then.
    disconnect(qApp, nullptr, this, nullptr);
}

void AddItemFrame::open()
{
    // A closed period's copy takes no new item.
    if (Session::oldData()) {
        InvoiceSaveLogic::refuseOldData();
        return;
    }
    show();
    raise();
    focusBox(Code);
}

void AddItemFrame::focusBox(int index)
{
    // A disabled widget cannot take the focus, so it is enabled first.
    m_boxes[index]->setEnabled(true);
    m_boxes[index]->setFocus(Qt::OtherFocusReason);
    m_boxes[index]->selectAll();
}

void AddItemFrame::clearBoxes()
{
    for (QLineEdit *b : std::as_const(m_boxes))
        b->clear();
    m_add->setEnabled(true);
    focusBox(Code);
}

void AddItemFrame::closeFrame()
{
    for (QLineEdit *b : std::as_const(m_boxes))
        b->clear();
    // Hidden before the focus is handed over: hiding a focused widget makes Qt move the focus by
    // itself, and the call below then has the last word. The state of m_add is left alone here;
    // clearBoxes() or a newly accepted code enables it again.
    hide();
    m_screen.focusCursor(RowCol::Code);
}

// Settles whether the typed code is free. A failed lookup or a code in use leaves the other boxes
// as they were and goes no further; a free code empties them and moves on to the name.
void AddItemFrame::codeEntered()
{
    QLineEdit *code = m_boxes[Code];
    QString name;
    try {
        name = ItemAddition::existingName(m_screen.db(), code->text());
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The item could not be looked up.\n") + e.message(),
                          QString::fromLatin1(ItemAddition::kExistsTitle), Dialogs::Icon::Critical);
        return;
    }
    if (!name.isEmpty()) {
        dialogs().message(ItemAddition::existsText(code->text().trimmed(), name),
                          QString::fromLatin1(ItemAddition::kExistsTitle), Dialogs::Icon::Critical);
        code->setFocus(Qt::OtherFocusReason);
        code->selectAll();
        return;
    }
    // Drops what is left of the previous item, since add() empties the code box alone. Pressing
    // Enter on an unchanged code clears them as well.
    for (int i = Name; i < BoxCount; ++i)
        m_boxes[i]->clear();
    m_add->setEnabled(true);
    focusBox(Name);
}

void AddItemFrame::enter(int index)
{
    QLineEdit *b = m_boxes[index];
    // Enter in an empty box does nothing, so the focus stays until something is typed.
    if (b->text().isEmpty())
        return;
    switch (index) {
    case Code:
        codeEntered();
        return;
    case Bonus:
        // No bonus without stock.
        if (m_boxes[Stock]->text().trimmed().isEmpty() || Numbers::leadingNumber(m_boxes[Stock]->text()) == 0)
            b->setText(QStringLiteral("0"));
        m_add->setFocus(Qt::OtherFocusReason);
        return;
    default:
        // Bonus, the last box, is handled above, so index + 1 stays within the list.
        focusBox(index + 1);
        return;
    }
}

void AddItemFrame::add()
{
    // open() makes the same test, but this one stands directly before the write.
    if (Session::oldData()) {
        InvoiceSaveLogic::refuseOldData();
        return;
    }
    // The texts go in by position, so their order must match the fields of ItemAddition::Input.
    ItemAddition::Input in{m_boxes[Code]->text(),      m_boxes[Name]->text(),     m_boxes[Cost]->text(),
                           m_boxes[SalePrice]->text(), m_boxes[SalesTax]->text(), m_boxes[Stock]->text(),
                           m_boxes[Bonus]->text()};
    ItemAddition::Result r;
    try {
        r = ItemAddition::add(m_screen.db(), in, Clock::today());
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The item could not be added. Nothing of it was stored.\n") + e.message(),
                          QString::fromLatin1(ItemAddition::kAddedTitle), Dialogs::Icon::Critical);
        return;
    }
    using O = ItemAddition::Outcome;
    // Each refusal returns from inside the switch with the boxes untouched and the focus where the
    // correction is due. Just the two added outcomes break out to the common message below.
    switch (r.outcome) {
    case O::EmptyCode:
        dialogs().message(QString::fromLatin1(ItemAddition::kEmptyCodeText),
                          QString::fromLatin1(ItemAddition::kEmptyCodeTitle), Dialogs::Icon::Critical);
        focusBox(Code);
        return;
    case O::CodeExists:
        dialogs().message(ItemAddition::existsText(m_boxes[Code]->text().trimmed(), r.existingName),
                          QString::fromLatin1(ItemAddition::kExistsTitle), Dialogs::Icon::Critical);
        focusBox(Code);
        return;
    case O::NameEmpty: focusBox(Name); return;
    case O::CostZero: focusBox(Cost); return;
    case O::SalePriceZero: focusBox(SalePrice); return;
    case O::SalesTaxEmpty: focusBox(SalesTax); return;
    case O::StockEmpty: focusBox(Stock); return;
    case O::BonusEmpty: focusBox(Bonus); return;
    // The button stays disabled until codeEntered() accepts another code or clearBoxes() runs.
    case O::AddedWithCard:
        // Once only: a second press would find the code and refuse anyway.
        m_add->setEnabled(false);
        break;
    case O::Added:
        break;
    }
    dialogs().message(QString::fromLatin1(ItemAddition::kAddedText), QString::fromLatin1(ItemAddition::kAddedTitle),
                      Dialogs::Icon::Information);
    // The keys go on in the frame, to the code box emptied for the next
    // item (a disabled "&Add" cannot hold them, and Esc must still close).
    m_boxes[Code]->clear();
    m_boxes[Code]->setFocus(Qt::OtherFocusReason);
}

// Brings the focus back to the name box when it is left for another widget of the frame while the
// code is blank. Going to the code box, out of the frame or to another application is let through,
// and so is the move caused by hiding the frame.
void AddItemFrame::focusMoved(QWidget *from, QWidget *to)
{
    if (from != m_boxes[Name] || !to || to == m_boxes[Code] || !isAncestorOf(to) || !isVisible())
        return;
    if (m_boxes[Code]->text().trimmed().isEmpty())
        QTimer::singleShot(0, m_boxes[Name], [b = m_boxes[Name]] { b->setFocus(Qt::OtherFocusReason); });
}

bool AddItemFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The cast pointer is merely compared, not used, so it does no harm that m_add is no line
    // edit; it gives -1.
    const int index = int(m_boxes.indexOf(static_cast<QLineEdit *>(watched)));
    // The code box is left out: focusBox() and codeEntered() select its text themselves.
    if (event->type() == QEvent::FocusIn && index >= Name) {
        QLineEdit *b = m_boxes[index];
        b->selectAll();
        // A click puts the caret after the focus; select once it is done.
        QTimer::singleShot(0, b, [b] {
            // By the time this runs the focus may have moved on, and a box that has lost it should
            // not show a selection.
            if (b->hasFocus())
                b->selectAll();
        });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (watched == m_add) {
        if (key == Qt::Key_Escape) {
            closeFrame();
            return true;
        }
        if (key == Qt::Key_Right) {
            m_clear->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // Other keys go to the button itself, so Space still presses it.
        return false;
    }
    if (index < 0)
        return false;
    switch (key) {
    case Qt::Key_Escape:
        closeFrame();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enter(index);
        // Reported as handled, so that Enter does not travel on to the screen behind the frame.
        return true;
    case Qt::Key_Up:
        // At the first box the key is still swallowed, though nothing moves.
        if (index > Code)
            focusBox(index - 1);
        return true;
    case Qt::Key_Down:
        // Down moves on without the checks of enter(): the code is not looked up and no box is
        // cleared. A code in use then shows up in add(), as CodeExists.
        if (index == Bonus)
            m_add->setFocus(Qt::OtherFocusReason);
        else
            focusBox(index + 1);
        return true;
    default:
        // Everything else passes on to the number filters and the box.
        return false;
    }
}

} // namespace cnorda
