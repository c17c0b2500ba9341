/*
 * Lays out the customer entry form beside a search list and connects their keys and buttons to
 * m_cards, which reads and writes the customers. card() gathers the boxes into a CustomerCard and
 * showCard() puts one back. m_shown holds the code of the customer the boxes were filled from or
 * last saved as, and save() passes it on so that this customer is updated without a question. The
 * constructor reads nothing from the database: areas, list and first code appear once
 * refillAreas(), refillList() and proposeNextCode() are called.
 */
#include "ui/CardAction.h"
#include "AdditionCardControls.h"
#include "CardCode.h"
#include "ui/CardListModel.h"
#include "CustomerTab.h"
#include "MasterCardPrints.h"
#include "ui/CardWidgets.h"

#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

namespace {
using CardWidgets::box;
using CardWidgets::button;


// The parent matters: Qt makes radio buttons with the same parent widget exclude one another.
QRadioButton *option(const char *name, const QString &caption, QWidget *parent)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are accepted.
bool isEnter(const QKeyEvent *e)
{
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}
} // namespace

// Both this tab and m_cards keep a reference to db, so the database object must outlive the tab.
CustomerTab::CustomerTab(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_cards(db)
{
    auto *outer = new QHBoxLayout(this);
    auto *entry = new QGroupBox(this);
    auto *ev = new QVBoxLayout(entry);
    auto *form = new QFormLayout;
    m_code = box(AdditionCardControls::customerCode, entry);
    m_name = box(AdditionCardControls::customerName, entry);
    m_address = box(AdditionCardControls::address, entry);
    m_mobile = box(AdditionCardControls::mobile, entry, 11);
    m_cnic = box(AdditionCardControls::cnic, entry, 15);
    m_ntn = box(AdditionCardControls::ntn, entry);
    m_licence = box(AdditionCardControls::licence, entry);
    m_type = new QComboBox(entry);
    m_type->setObjectName(QLatin1String(AdditionCardControls::type));
    m_type->setEditable(true);
    // Without NoInsert, Enter in an editable combo would add the typed text to its list.
    m_type->setInsertPolicy(QComboBox::NoInsert);
    m_type->setEditText(QStringLiteral("W"));
    m_filer = new QCheckBox(QStringLiteral("Filer"), entry);
    m_filer->setObjectName(QLatin1String(AdditionCardControls::filer));
    m_area = new QComboBox(entry);
    m_area->setObjectName(QLatin1String(AdditionCardControls::area));
    m_area->setEditable(true);
    m_area->setInsertPolicy(QComboBox::NoInsert);
    // The area is chosen from the list; the text holds what a customer
    // shows, so it stays an editable combo whose typing is refused.
    m_area->lineEdit()->setReadOnly(true);
    form->addRow(QStringLiteral("Customer Code"), m_code);
    form->addRow(QStringLiteral("Customer Name"), m_name);
    form->addRow(QStringLiteral("Address"), m_address);
    form->addRow(QStringLiteral("Mobile  No:"), m_mobile);
    form->addRow(QStringLiteral("CNIC #"), m_cnic);
    form->addRow(QStringLiteral("NTN #"), m_ntn);
    form->addRow(QStringLiteral("Licence No:"), m_licence);
    form->addRow(QStringLiteral("Cust. Type:"), m_type);
    form->addRow(QString(), m_filer);
    form->addRow(QStringLiteral("Area Code and Name"), m_area);
    ev->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_save = button(AdditionCardControls::customerSave, QStringLiteral("Save / Add"), entry);
    auto *del = button("B2", QStringLiteral("Delete"), entry);
    m_clear = button(AdditionCardControls::customerClear, QStringLiteral("Clear"), entry);
    auto *next = button("C5", QStringLiteral(">>"), entry);
    auto *print = button("Command12", QStringLiteral("Print"), entry);
    auto *close = button("Command16", QStringLiteral("Close"), entry);
    for (QPushButton *b : {m_save, del, m_clear, next, print, close})
        buttons->addWidget(b);
    ev->addLayout(buttons);
    ev->addStretch();
    outer->addWidget(entry, 2);

    auto *listFrame = new QGroupBox(QStringLiteral("Search List"), this);
    auto *lv = new QVBoxLayout(listFrame);
    m_search = box(AdditionCardControls::customerSearch, listFrame);
    lv->addWidget(m_search);
    auto *modes = new QHBoxLayout;
    m_byName = option("Option1", QStringLiteral("Name"), listFrame);
    auto *byArea = option("Option2", QStringLiteral("Area"), listFrame);
    m_byName->setChecked(true);
    modes->addWidget(new QLabel(QStringLiteral("Search by"), listFrame));
    modes->addWidget(m_byName);
    modes->addWidget(byArea);
    // Two groups of options: each row its own parent frame.
    auto *orderFrame = new QWidget(listFrame);
    auto *orders = new QHBoxLayout(orderFrame);
    orders->setContentsMargins(0, 0, 0, 0);
    m_orderByName = option("Option3", QStringLiteral("Name"), orderFrame);
    auto *bySerial = option("Option4", QStringLiteral("Serial No"), orderFrame);
    m_orderByName->setChecked(true);
    orders->addWidget(new QLabel(QStringLiteral("Order by"), orderFrame));
    orders->addWidget(m_orderByName);
    orders->addWidget(bySerial);
    modes->addWidget(orderFrame);
    modes->addStretch();
    lv->addLayout(modes);
    m_list = new QTableView(listFrame);
    m_list->setObjectName(QLatin1String(AdditionCardControls::customerList));
    m_model = new CardListModel(m_list);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    lv->addWidget(m_list);
    outer->addWidget(listFrame, 3);

    NumberBox::code(m_code, OnlyDigits);
    NumberBox::code(m_mobile, OnlyDigits);
    NumberBox::code(m_cnic, OnlyNumber);
    // An editable combo and its line edit are separate objects that can both receive key events,
    // so each is watched. lineEdit() is null until setEditable(true) has been called, which is why
    // this comes after the combos are set up.
    for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_address),
                       static_cast<QWidget *>(m_mobile), static_cast<QWidget *>(m_licence),
                       static_cast<QWidget *>(m_filer), static_cast<QWidget *>(m_type->lineEdit()), static_cast<QWidget *>(m_type),
                       static_cast<QWidget *>(m_area->lineEdit()), static_cast<QWidget *>(m_area)})
        w->installEventFilter(this);

    // Enter walks the form from here: code, name, address, mobile, CNIC, NTN, licence, type. From
    // the type on, eventFilter() carries it to the filer box, the area and beyond. setFocus is
    // overloaded, so qOverload<>() picks the form without a focus reason.
    connect(m_code, &QLineEdit::returnPressed, this, &CustomerTab::lookUp);
    connect(m_name, &QLineEdit::returnPressed, m_address, qOverload<>(&QWidget::setFocus));
    connect(m_address, &QLineEdit::returnPressed, m_mobile, qOverload<>(&QWidget::setFocus));
    connect(m_mobile, &QLineEdit::returnPressed, m_cnic, qOverload<>(&QWidget::setFocus));
    connect(m_cnic, &QLineEdit::returnPressed, m_ntn, qOverload<>(&QWidget::setFocus));
    connect(m_ntn, &QLineEdit::returnPressed, m_licence, qOverload<>(&QWidget::setFocus));
    connect(m_licence, &QLineEdit::returnPressed, m_type, qOverload<>(&QWidget::setFocus));
    // setText() fires textChanged again, so this handler runs a second time inside itself. It ends
    // there because the dashed text no longer has a length that takes a dash: "12345" becomes
    // "12345-", and the second pass sees six characters and changes nothing. Any rule added to
    // cnicAfterChange() must likewise settle, or this would recurse without end.
    connect(m_cnic, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QString dashed = CustomerCards::cnicAfterChange(text);
        if (dashed != text) {
            m_cnic->setText(dashed);
            m_cnic->setCursorPosition(int(dashed.size()));
        }
    });
    connect(m_search, &QLineEdit::textChanged, this, &CustomerTab::refillList);
    // clicked comes once, from the button the user pressed, whereas toggled would come from both
    // buttons of the pair and refill the list twice.
    connect(m_byName, &QRadioButton::clicked, this, &CustomerTab::searchModeChosen);
    connect(byArea, &QRadioButton::clicked, this, &CustomerTab::searchModeChosen);
    connect(m_orderByName, &QRadioButton::clicked, this, &CustomerTab::refillList);
    connect(bySerial, &QRadioButton::clicked, this, &CustomerTab::refillList);
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { takeListRow(i.row()); });
    connect(m_save, &QPushButton::clicked, this, &CustomerTab::save);
    connect(del, &QPushButton::clicked, this, &CustomerTab::remove);
    connect(m_clear, &QPushButton::clicked, this, &CustomerTab::clear);
    connect(next, &QPushButton::clicked, this, &CustomerTab::nextCode);
    connect(print, &QPushButton::clicked, this, &CustomerTab::print);
    connect(close, &QPushButton::clicked, this, &CustomerTab::closeRequested);
}

// Handles the key and focus moves that the returnPressed connections don't cover. Returning true
// keeps a key from the widget; everything else goes on to the base class, so the boxes still
// handle their own focus events.
bool CustomerTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_name || watched == m_address)) {
        auto *edit = static_cast<QLineEdit *>(watched);
        // The filter runs before the box has handled the event, and a mouse click that gives focus
        // would then drop the selection. The zero timer selects after both are done. With edit as
        // its context, the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, edit, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut && watched == m_address) {
        // Leaving the address by any means goes on to the mobile number.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup, such as the box's context menu, also
        // takes the focus away, but the user has not left the address then. In the other cases the
        // timer lets the current focus change finish first, so the mobile box gets the focus even
        // if another box was clicked.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, m_mobile, qOverload<>(&QWidget::setFocus));
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Up && watched == m_mobile) {
            m_address->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Up && watched == m_licence) {
            m_mobile->setFocus();
            return true;
        }
        if (isEnter(key)) {
            if (watched == m_filer) {
                m_area->setFocus();
                return true;
            }
            if (watched == m_type || watched == m_type->lineEdit()) {
                // Enter moves on as in the other boxes; the list opens
                // with F4 or Alt+Down.
                m_filer->setFocus();
                return true;
            }
            if (watched == m_area || watched == m_area->lineEdit()) {
                // Goes by tab order, which is the order of creation as long as setTabOrder() is
                // not used here. A widget created between the area combo and the buttons would
                // therefore become the next stop.
                focusNextChild();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The two options exclude each other, so Name being unchecked means Area.
CustomerCards::SearchMode CustomerTab::mode() const
{
    return m_byName->isChecked() ? CustomerCards::SearchMode::Name : CustomerCards::SearchMode::Area;
}

// Index -1 stands for no selection when there are no areas, which leaves the combo's text empty.
void CustomerTab::refillAreas()
{
    CardAction::run([this] {
        m_area->clear();
        m_area->addItems(m_cards.areaItems());
        m_area->setCurrentIndex(m_area->count() > 0 ? 0 : -1);
    });
}

// Runs at each change of the search text as well as from the options. The last argument asks for
// order by code, hence the negated Name option.
void CustomerTab::refillList()
{
    CardAction::run([this] { m_model->setTable(m_cards.list(m_search->text(), mode(), !m_orderByName->isChecked())); });
}

// Searches by name whichever mode is chosen, keeping the search text and the order. save() and
// remove() hand it to m_cards as part of their callbacks.
void CustomerTab::refillByName()
{
    CardAction::run([this] {
        m_model->setTable(
            m_cards.list(m_search->text(), CustomerCards::SearchMode::Name, !m_orderByName->isChecked()));
    });
}

void CustomerTab::proposeNextCode()
{
    CardAction::run([this] { m_code->setText(QString::number(m_cards.nextCode())); });
    // A proposed code belongs to no loaded customer. Were the old m_shown kept, it would still
    // name the customer shown before. The reset stands outside the action, so it does not depend
    // on the code having been read.
    m_shown.reset();
}

void CustomerTab::searchModeChosen()
{
    // clear() would otherwise refill the list through textChanged, and the call below would do it
    // again. That call can't be left out, since clearing an empty box sends no signal at all.
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    m_search->setFocus();
    refillList();
}

CustomerCard CustomerTab::card() const
{
    CustomerCard c;
    c.code = m_code->text();
    c.name = m_name->text();
    c.address = m_address->text();
    c.mobile = m_mobile->text();
    c.licence = m_licence->text();
    c.cnic = m_cnic->text();
    c.ntn = m_ntn->text();
    // For an editable combo this is the text in the edit line, not the chosen entry, so an area
    // written by showCard() is returned even where its spacing differs from the list's.
    c.area = m_area->currentText();
    c.filer = m_filer->isChecked();
    return c;
}

// Fills the boxes only. The caller must set m_shown itself, as lookUp() and takeListRow() do, or
// save() will not know which customer is on the screen.
void CustomerTab::showCard(const CustomerCard &c)
{
    m_code->setText(c.code);
    m_name->setText(c.name);
    m_address->setText(c.address);
    m_mobile->setText(c.mobile);
    m_licence->setText(c.licence);
    m_filer->setChecked(c.filer);
    m_area->setEditText(c.area);
    // This fires the dash handler too; a CNIC already stored in its 15-character form passes
    // through unchanged.
    m_cnic->setText(c.cnic);
    m_ntn->setText(c.ntn);
}

// A code that can't be parsed leaves the boxes and m_shown alone. An unknown code keeps the other
// boxes too but resets m_shown, so that saving counts it as typed rather than loaded. The focus
// goes on to the name in each case.
void CustomerTab::lookUp()
{
    if (const std::optional<qint64> code = CardCode::parse(m_code->text())) {
        CardAction::run([&] {
            if (const auto c = m_cards.lookup(*code)) {
                showCard(*c);
                m_shown = *code;
            } else {
                m_shown.reset();
            }
        });
    }
    m_name->setFocus();
}

// The row may name a customer deleted since the list was filled. fromList() then gives nothing,
// and the boxes and m_shown both stay with the previous customer.
void CustomerTab::takeListRow(int row)
{
    const QVariant code = m_model->value(row, QStringLiteral("AccNo"));
    if (!code.isValid())
        return;
    CardAction::run([&] {
        if (const auto c = m_cards.fromList(code.toLongLong())) {
            showCard(*c);
            m_shown = code.toLongLong();
        }
    });
}

void CustomerTab::save()
{
    CustomerCard c = card();
    // Starts as Declined so that an action that breaks off before the assignment is taken neither
    // for a blank box nor for a saved card.
    CustomerCards::SaveOutcome outcome = CustomerCards::SaveOutcome::Declined;
    const bool ran = CardAction::run([&] { outcome = m_cards.save(c, m_shown, [this] { refillByName(); }); });
    // c is passed by reference and comes back with its blanks filled. After a blank code, name or
    // address the boxes keep what the user typed.
    if (outcome != CustomerCards::SaveOutcome::BlankCode && outcome != CustomerCards::SaveOutcome::BlankName
        && outcome != CustomerCards::SaveOutcome::BlankAddress) {
        // The defaults of blank boxes are shown as they were saved.
        m_mobile->setText(c.mobile);
        m_licence->setText(c.licence);
        m_cnic->setText(c.cnic);
        m_ntn->setText(c.ntn);
    }
    if (!ran)
        return;
    switch (outcome) {
    case CustomerCards::SaveOutcome::BlankCode:
        m_code->setFocus();
        break;
    case CustomerCards::SaveOutcome::BlankName:
        m_name->setFocus();
        break;
    case CustomerCards::SaveOutcome::BlankAddress:
        m_address->setFocus();
        break;
    case CustomerCards::SaveOutcome::Saved:
        // The saved customer now counts as the one shown, so saving again after a correction
        // updates it without asking.
        m_shown = CardCode::parse(c.code);
        m_clear->setFocus();
        break;
    case CustomerCards::SaveOutcome::Declined:
        break;
    }
}

// The callback runs only once the customer is deleted. It refills the list before clear() empties
// the card and proposes the next code; a refused or declined deletion leaves the screen as it was.
void CustomerTab::remove()
{
    CardAction::run([this] {
        m_cards.remove(m_code->text(), [this] {
            refillByName();
            clear();
        });
    });
}

void CustomerTab::clear()
{
    for (QLineEdit *e : {m_name, m_address, m_mobile, m_licence, m_cnic, m_ntn})
        e->clear();
    if (m_area->count() > 0) {
        // showCard() writes the area into the edit line without choosing an entry, so the index
        // and the text are both put back to the first area.
        m_area->setCurrentIndex(0);
        m_area->setEditText(m_area->itemText(0));
    }
    // Replaces the code, which the loop above leaves out, and forgets the shown customer.
    proposeNextCode();
    m_filer->setChecked(false);
    m_code->setFocus();
}

// Changes the code alone. The other boxes keep their texts, so a loaded customer can serve as the
// pattern for a new one.
void CustomerTab::nextCode()
{
    proposeNextCode();
    m_code->setFocus();
}

// The report is given only the database, so the search text, mode and order don't affect it.
void CustomerTab::print()
{
    MasterCardPrints::show([this] { return MasterCardPrints::customers(m_db); });
}

} // namespace cnorda
