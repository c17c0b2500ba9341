/*
 * Builds the widgets of one card tab and turns button presses, Enter keys and list clicks into
 * calls on m_cards, which does the database work and asks the questions. The kind given to the
 * constructor decides the variant: an address box for suppliers, order buttons and the ">>>>"
 * button for companies. Database calls go through CardAction::run, and after a save or delete the
 * outcome decides where the focus goes and whether rowsChanged is emitted. The constructor loads
 * no rows and proposes no code, so refillAll and proposeNextCode have to be called before the tab
 * shows data.
 */
#include "ui/CardAction.h"
#include "AdditionCardControls.h"
#include "CardCode.h"
#include "ui/CardListModel.h"
#include "MasterCardPrints.h"
#include "SimpleCardTab.h"
#include "SupplierReplacement.h"
#include "ui/CardWidgets.h"

#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
using CardWidgets::box;
using CardWidgets::button;
// Object names and captions for one kind of tab. A null address means the tab has no address box,
// and the constructor tests exactly that.
struct Names {
    const char *code, *codeCaption, *name, *nameCaption, *address, *addressCaption;
    const char *save, *del, *clear, *next, *print, *close;
    const char *search, *searchCaption, *grid;
    int nameMax, addressMax;
};

// The tables are function statics, so the returned reference stays valid after the call.
const Names &namesOf(SimpleCards::Kind kind)
{
    namespace C = AdditionCardControls;
    // Values are matched to the fields by position, so a string added or dropped shifts those
    // after it. Here "cCommand2" lands in del, "cCommand3" in clear, "cCommand5" in next and
    // "Command9" in print.
    static const Names company{C::companyCode, "Company Code", C::companyName, "Company Name", nullptr, nullptr,
                               C::companySave, "cCommand2", "cCommand3", "cCommand5", "Command9", C::companyClose,
                               "cText4", "Search  Text", "cMSC", 0, 0};
    static const Names supplier{C::supplierCode, "Supplier Code", C::supplierName, "Supplier Name",
                                C::supplierAddress, "Address",
                                "Command6", "Command7", "Command8", "Command5", "Command10", "Command14",
                                C::supplierSearch, "Search  by Name:", C::supplierList, 60, 100};
    static const Names area{C::areaCode, "Area Code", C::areaName, "Area Name", nullptr, nullptr,
                            C::areaSave, "Command3", C::areaClear, "Command1", "Command11", "Command15",
                            "Text14", "Search  by Name:", C::areaList, 0, 0};
    switch (kind) {
    case SimpleCards::Kind::Company:
        return company;
    case SimpleCards::Kind::Supplier:
        return supplier;
    case SimpleCards::Kind::Area:
        break;
    }
    return area;
}


} // namespace

SimpleCardTab::SimpleCardTab(const Database &db, SimpleCards::Kind kind, QWidget *parent)
    : QWidget(parent), m_db(db), m_cards(db, kind)
{
    const Names &n = namesOf(kind);
    auto *outer = new QHBoxLayout(this);

    auto *entry = new QGroupBox(this);
    auto *ev = new QVBoxLayout(entry);
    auto *form = new QFormLayout;
    m_code = box(n.code, entry);
    m_name = box(n.name, entry, n.nameMax);
    form->addRow(QString::fromLatin1(n.codeCaption), m_code);
    form->addRow(QString::fromLatin1(n.nameCaption), m_name);
    // For companies and areas m_address stays null, so code that touches it has to test it first.
    if (n.address) {
        m_address = box(n.address, entry, n.addressMax);
        form->addRow(QString::fromLatin1(n.addressCaption), m_address);
    }
    ev->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_save = button(n.save, QStringLiteral("Add / Save"), entry);
    auto *del = button(n.del, QStringLiteral("Delete"), entry);
    m_clear = button(n.clear, QStringLiteral("Clear"), entry);
    auto *next = button(n.next, QStringLiteral(">>"), entry);
    auto *print = button(n.print, QStringLiteral("Print"), entry);
    auto *close = button(n.close, QStringLiteral("Close"), entry);
    for (QPushButton *b : {m_save, del, m_clear, next, print})
        buttons->addWidget(b);
    // Stays null except on the company tab; the connect at the end of the constructor relies on
    // that. Close is added after it, so it remains the last button in the row.
    QPushButton *replace = nullptr;
    if (kind == SimpleCards::Kind::Company) {
        replace = button("Command13", QStringLiteral(">>>>"), entry);
        buttons->addWidget(replace);
    }
    buttons->addWidget(close);
    ev->addLayout(buttons);
    ev->addStretch();
    outer->addWidget(entry, 2);

    auto *listFrame = new QGroupBox(QStringLiteral("Search List"), this);
    auto *lv = new QVBoxLayout(listFrame);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QString::fromLatin1(n.searchCaption), listFrame));
    m_search = box(n.search, listFrame);
    searchRow->addWidget(m_search);
    lv->addLayout(searchRow);
    if (kind == SimpleCards::Kind::Company) {
        auto *orderRow = new QHBoxLayout;
        // Both radio buttons share listFrame as parent, which makes them exclusive. Name is ticked
        // before the signals are connected, so a new company tab starts in name order without
        // running a query.
        m_byName = new QRadioButton(QStringLiteral("Name"), listFrame);
        m_byName->setObjectName(QStringLiteral("cOption1"));
        m_byName->setChecked(true);
        auto *bySerial = new QRadioButton(QStringLiteral("Serial"), listFrame);
        bySerial->setObjectName(QStringLiteral("cOption2"));
        orderRow->addWidget(m_byName);
        orderRow->addWidget(bySerial);
        orderRow->addStretch();
        lv->addLayout(orderRow);
        connect(m_byName, &QRadioButton::clicked, this, &SimpleCardTab::refillSearch);
        connect(bySerial, &QRadioButton::clicked, this, &SimpleCardTab::refillSearch);
    }
    m_list = new QTableView(listFrame);
    m_list->setObjectName(QString::fromLatin1(n.grid));
    m_model = new CardListModel(m_list);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    lv->addWidget(m_list);
    outer->addWidget(listFrame, 3);

    NumberBox::code(m_code, OnlyDigits);
    connect(m_code, &QLineEdit::returnPressed, this, &SimpleCardTab::lookUp);
    // Enter walks through the entry boxes: code, name, address where there is one, then the save
    // button.
    connect(m_name, &QLineEdit::returnPressed, this, [this] {
        if (m_address)
            m_address->setFocus();
        else
            m_save->setFocus();
    });
    if (m_address)
        connect(m_address, &QLineEdit::returnPressed, m_save, qOverload<>(&QWidget::setFocus));
    connect(m_search, &QLineEdit::textChanged, this, &SimpleCardTab::refillSearch);
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex &i) { takeListRow(i.row()); });
    connect(m_save, &QPushButton::clicked, this, &SimpleCardTab::addSave);
    connect(del, &QPushButton::clicked, this, &SimpleCardTab::remove);
    connect(m_clear, &QPushButton::clicked, this, &SimpleCardTab::clear);
    connect(next, &QPushButton::clicked, this, &SimpleCardTab::nextCode);
    connect(print, &QPushButton::clicked, this, &SimpleCardTab::print);
    connect(close, &QPushButton::clicked, this, &SimpleCardTab::closeRequested);
    if (replace)
        connect(replace, &QPushButton::clicked, this, &SimpleCardTab::replaceSuppliers);
}

// Suppliers and areas have no order buttons, so m_byName is null there and the answer is false,
// which means code order.
bool SimpleCardTab::byName() const
{
    return m_byName && m_byName->isChecked();
}

// Passes an empty search but leaves m_search alone. With "ab" in the box the list shows all rows
// until the text is edited or an order button is clicked.
void SimpleCardTab::refillAll()
{
    CardAction::run([this] { m_model->setTable(m_cards.list(QString(), byName())); });
}

void SimpleCardTab::refillSearch()
{
    CardAction::run([this] { m_model->setTable(m_cards.list(m_search->text(), byName())); });
}

// The number is read, not reserved, so another workstation may be offered the same one; addSave
// meets that case with its question.
void SimpleCardTab::proposeNextCode()
{
    CardAction::run([this] { m_code->setText(QString::number(m_cards.nextCode())); });
}

// Enter in the code box. For a known code the boxes are filled from the row; for an unknown one
// they keep their text, so a new card can be typed under it. The focus moves on to the name in
// either case.
void SimpleCardTab::lookUp()
{
    if (const std::optional<qint64> code = CardCode::parse(m_code->text())) {
        CardAction::run([&] {
            if (const auto card = m_cards.find(*code)) {
                m_code->setText(QString::number(card->code));
                m_name->setText(card->name);
                if (m_address)
                    m_address->setText(card->address);
            }
        });
    }
    m_name->setFocus();
}

// Reads the list columns by position: code, name, address. This must match the column order of
// listSql in SimpleCards. A missing column gives an empty text, since QList::value returns a
// default for an index out of range.
void SimpleCardTab::fill(const QList<QVariant> &values)
{
    m_code->setText(values.value(0).toString());
    m_name->setText(values.value(1).toString());
    if (m_address)
        m_address->setText(values.value(2).toString());
}

void SimpleCardTab::takeListRow(int row)
{
    // Guards against a row number that does not fit the table the model holds at this moment.
    if (row < 0 || row >= m_model->table().rows.size())
        return;
    fill(m_model->table().rows.at(row));
    if (m_cards.kind() == SimpleCards::Kind::Company)
        m_code->setFocus();
    else
        m_name->setFocus();
}

void SimpleCardTab::addSave()
{
    // This value stands until addSave returns one. When run reports failure the method leaves
    // early, so the boxes, the list and the focus stay as they were and the user can try again.
    SimpleCards::SaveOutcome outcome = SimpleCards::SaveOutcome::Declined;
    if (!CardAction::run([&] {
            outcome = m_cards.addSave(m_code->text(), m_name->text(), m_address ? m_address->text() : QString());
        }))
        return;
    switch (outcome) {
    case SimpleCards::SaveOutcome::BlankCode:
        m_code->setFocus();
        break;
    case SimpleCards::SaveOutcome::BlankName:
        m_name->setFocus();
        break;
    // m_address needs no test here: this outcome arises only when hasAddress() is true, which is
    // the supplier kind, and that tab has the box.
    case SimpleCards::SaveOutcome::BlankAddress:
        m_address->setFocus();
        break;
    case SimpleCards::SaveOutcome::Added:
    case SimpleCards::SaveOutcome::Updated:
        // The list is refilled without the search text, so the saved row shows up even if its name
        // does not match the search.
        refillAll();
        emit rowsChanged();
        m_clear->setFocus();
        break;
    case SimpleCards::SaveOutcome::Declined:
        break;
    }
}

void SimpleCardTab::remove()
{
    // Nothing is the starting value so that a delete that ends early neither clears the boxes nor
    // emits rowsChanged. The refill is handed in as a callback because it has to happen before the
    // "Record Deleted" message.
    SimpleCards::DeleteOutcome outcome = SimpleCards::DeleteOutcome::Nothing;
    CardAction::run([&] { outcome = m_cards.remove(m_code->text(), [this] { refillAll(); }); });
    if (outcome == SimpleCards::DeleteOutcome::Deleted) {
        emit rowsChanged();
        clear();
    }
}

// The code box is emptied before the proposal, so if the next code cannot be read it stays blank
// instead of showing the old card's code. Suppliers continue at the name, the other kinds at the
// proposed code.
void SimpleCardTab::clear()
{
    m_name->clear();
    if (m_address)
        m_address->clear();
    m_code->clear();
    proposeNextCode();
    if (m_cards.kind() == SimpleCards::Kind::Supplier)
        m_name->setFocus();
    else
        m_code->setFocus();
}

// Unlike clear, this leaves the focus and a supplier's address alone. An area also keeps its name,
// which can then be saved under the new code.
void SimpleCardTab::nextCode()
{
    proposeNextCode();
    if (m_cards.kind() != SimpleCards::Kind::Area)
        m_name->clear();
}

// The prints receive only the database, so the search text and the chosen list order have no
// effect on them.
void SimpleCardTab::print()
{
    switch (m_cards.kind()) {
    case SimpleCards::Kind::Company:
        MasterCardPrints::show([this] { return MasterCardPrints::companies(m_db); });
        break;
    case SimpleCards::Kind::Supplier:
        MasterCardPrints::show([this] { return MasterCardPrints::suppliers(m_db); });
        break;
    case SimpleCards::Kind::Area:
        MasterCardPrints::show([this] { return MasterCardPrints::areas(m_db); });
        break;
    }
}

// The signal is emitted from the callback, so listeners hear of a replacement only if askAndRun
// calls it.
void SimpleCardTab::replaceSuppliers()
{
    CardAction::run([this] { SupplierReplacement::askAndRun(m_db, [this] { emit suppliersReplaced(); }); });
}

} // namespace cnorda
