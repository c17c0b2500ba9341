/*
 * Lets the user maintain salesman cards on the left and print a salesman's sales on the right.
 * Both halves share the ID and name boxes: the report is for the salesman whose number stands
 * there. m_shown remembers which card the boxes were filled from, and saving depends on it to tell
 * an update from an overwrite. Looking up, picking a list row, saving and clearing each keep it in
 * step with the boxes. Work on the cards goes through SalesmanCards inside CardAction::run().
 */
#include "ui/CardAction.h"
#include "SalesmanControls.h"
#include "CardCode.h"
#include "ui/CardListModel.h"
#include "SalesmanScreen.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include "core/RangeChecks.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
using CardWidgets::box;
using CardWidgets::button;


// Makes an empty combo box with an object name; the constructor fills it later.
QComboBox *choice(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

QGroupBox *SalesmanScreen::filterFrame(QCheckBox *check, const QString &title, QWidget *parent)
{
    auto *frame = new QGroupBox(title, parent);
    // A check box starts unticked and signals only changes, so the frame has to be disabled by
    // hand to match it.
    frame->setEnabled(false);
    // The frame is usable exactly while its box is ticked.
    connect(check, &QCheckBox::toggled, frame, &QWidget::setEnabled);
    return frame;
}

// Builds the controls, connects them and only then loads the starting values. The cards object
// keeps a reference to the database, which must therefore outlive the screen.
SalesmanScreen::SalesmanScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_cards(db)
{
    setObjectName(QStringLiteral("FrmSaleman"));
    setWindowTitle(QStringLiteral("Sale Man"));
    auto *outer = new QHBoxLayout(this);

    // "Sales man Entry"
    auto *entry = new QGroupBox(QStringLiteral("Sales man Entry"), this);
    auto *ev = new QVBoxLayout(entry);
    auto *form = new QFormLayout;
    m_id = box(SalesmanControls::id, entry);
    m_name = box(SalesmanControls::name, entry);
    m_mobile = box(SalesmanControls::mobile, entry);
    form->addRow(QStringLiteral("Salesman ID"), m_id);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Mobile No:"), m_mobile);
    ev->addLayout(form);
    auto *buttons = new QHBoxLayout;
    m_save = button(SalesmanControls::save, QStringLiteral("&Save"), entry);
    m_clear = button(SalesmanControls::clear, QStringLiteral("Clear"), entry);
    auto *del = button(SalesmanControls::remove, QStringLiteral("&Delete"), entry);
    for (QPushButton *b : {m_save, m_clear, del})
        buttons->addWidget(b);
    ev->addLayout(buttons);
    m_list = new QTableView(entry);
    m_list->setObjectName(QLatin1String(SalesmanControls::list));
    // The model is owned by the table view and goes away with it.
    m_model = new CardListModel(m_list);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is for picking only; changes go through the boxes and the Save button.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    ev->addWidget(m_list);
    outer->addWidget(entry, 1);

    // "Sale Record"
    auto *record = new QGroupBox(QStringLiteral("Sale Record"), this);
    auto *rv = new QVBoxLayout(record);
    m_byDate = new QCheckBox(QStringLiteral("Date"), record);
    m_byDate->setObjectName(QLatin1String(SalesmanControls::byDate));
    QGroupBox *dates = filterFrame(m_byDate, QStringLiteral("Date Range"), record);
    auto *df = new QFormLayout(dates);
    m_from = CardWidgets::datePicker(SalesmanControls::from, dates);
    m_to = CardWidgets::datePicker(SalesmanControls::to, dates);
    df->addRow(QStringLiteral("From:"), m_from);
    df->addRow(QStringLiteral("To:"), m_to);

    m_byInvoice = new QCheckBox(QStringLiteral("Invoice"), record);
    m_byInvoice->setObjectName(QStringLiteral("Check2"));
    QGroupBox *invoices = filterFrame(m_byInvoice, QStringLiteral("Invoice Range"), record);
    auto *inf = new QFormLayout(invoices);
    m_fromInv = box(SalesmanControls::fromInv, invoices);
    // With the highest invoice number loaded further down, the range starts out as 1 to the last
    // invoice.
    m_fromInv->setText(QStringLiteral("1"));
    m_toInv = box(SalesmanControls::toInv, invoices);
    inf->addRow(QStringLiteral("From:"), m_fromInv);
    inf->addRow(QStringLiteral("To:"), m_toInv);

    m_byGroup = new QCheckBox(QStringLiteral("Group"), record);
    m_byGroup->setObjectName(QStringLiteral("Check5"));
    QGroupBox *groups = filterFrame(m_byGroup, QStringLiteral("Group Range"), record);
    auto *gf = new QFormLayout(groups);
    m_fromGroup = choice(SalesmanControls::fromGroup, groups);
    m_toGroup = choice("Combo4", groups);
    gf->addRow(QStringLiteral("From:"), m_fromGroup);
    gf->addRow(QStringLiteral("To:"), m_toGroup);

    m_byArea = new QCheckBox(QStringLiteral("Area"), record);
    m_byArea->setObjectName(QStringLiteral("Check3"));
    QGroupBox *area = filterFrame(m_byArea, QStringLiteral("Area"), record);
    m_area = choice("Combo1", area);
    (new QVBoxLayout(area))->addWidget(m_area);

    m_byCompany = new QCheckBox(QStringLiteral("Company"), record);
    m_byCompany->setObjectName(QStringLiteral("Check4"));
    QGroupBox *company = filterFrame(m_byCompany, QStringLiteral("Company"), record);
    m_company = choice("Combo2", company);
    (new QVBoxLayout(company))->addWidget(m_company);

    // The order of the pairs is the order on screen, each check box directly above the frame it
    // enables.
    for (auto [check, frame] : {std::pair<QCheckBox *, QGroupBox *>{m_byDate, dates}, {m_byInvoice, invoices},
                                {m_byGroup, groups}, {m_byArea, area}, {m_byCompany, company}}) {
        rv->addWidget(check);
        rv->addWidget(frame);
    }
    m_report = button("Command4", QStringLiteral("Show &Report"), record);
    rv->addWidget(m_report);
    rv->addStretch();
    outer->addWidget(record, 1);

    auto *close = button("Command3", QStringLiteral("Close"), this);
    outer->addWidget(close, 0, Qt::AlignBottom);

    // The ID and the invoice range get the same number-only handling.
    NumberBox::code(m_id, OnlyNumber);
    NumberBox::code(m_fromInv, OnlyNumber);
    NumberBox::code(m_toInv, OnlyNumber);
    // The lookup runs on Enter, not while typing, so a half-typed number is not searched.
    connect(m_id, &QLineEdit::returnPressed, this, &SalesmanScreen::lookUp);
    // Enter moves from name to mobile to Save, and from the first invoice to the last to the
    // report button. setFocus has two forms, and qOverload<>() picks the one without arguments.
    connect(m_name, &QLineEdit::returnPressed, m_mobile, qOverload<>(&QWidget::setFocus));
    connect(m_mobile, &QLineEdit::returnPressed, m_save, qOverload<>(&QWidget::setFocus));
    connect(m_fromInv, &QLineEdit::returnPressed, m_toInv, qOverload<>(&QWidget::setFocus));
    connect(m_toInv, &QLineEdit::returnPressed, m_report, qOverload<>(&QWidget::setFocus));
    connect(m_list, &QTableView::clicked, this, [this](const QModelIndex &i) { takeListRow(i.row()); });
    connect(m_save, &QPushButton::clicked, this, &SalesmanScreen::save);
    connect(m_clear, &QPushButton::clicked, this, &SalesmanScreen::clear);
    connect(del, &QPushButton::clicked, this, &SalesmanScreen::remove);
    connect(m_report, &QPushButton::clicked, this, &SalesmanScreen::showReport);
    connect(close, &QPushButton::clicked, this, &SalesmanScreen::closeScreen);

    // Opening.
    const QDate today = Clock::today();
    // The date range opens as the current month up to today: on the 17th it runs from the 1st to
    // the 17th.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    CardAction::run([this] {
        // The screen opens ready for a new card, with the next number filled in and m_shown empty.
        m_id->setText(QString::number(m_cards.nextId()));
        m_toInv->setText(QString::number(Routines::maxNo(m_db, QStringLiteral("InvPar"), QStringLiteral("InvNo"))));
    });
    refillList();
    CardAction::run([this] {
        // These entries begin with the code, which the report later cuts from the chosen text.
        m_area->addItems(Routines::comboItems(m_db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"), {},
                                              true, false));
        m_company->addItems(Routines::comboItems(
            m_db, QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Sno"), {}, true, false));
    });
    // Both boxes get A to Z and stand on A at first, so ticking Group without choosing selects
    // group A alone.
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        m_fromGroup->addItem(QString(QChar(c)));
        m_toGroup->addItem(QString(QChar(c)));
    }
}

// Reads the whole list again, so it has to be called after each change to the cards.
void SalesmanScreen::refillList()
{
    CardAction::run([this] { m_model->setTable(m_cards.list()); });
}

// Fills the boxes from the number in the ID box. An unknown or invalid number leaves name and
// mobile blank, ready for a new card.
void SalesmanScreen::lookUp()
{
    m_name->clear();
    m_mobile->clear();
    // Cleared before the search, so a number that is not found, or a failed query, cannot leave
    // the former card marked as shown.
    m_shown.reset();
    if (const std::optional<qint64> id = CardCode::parse(m_id->text())) {
        CardAction::run([&] {
            if (const auto c = m_cards.find(*id)) {
                m_name->setText(c->name);
                m_mobile->setText(c->mobile);
                // Set only when the card was found; saving under this number then updates without
                // a question.
                m_shown = *id;
            }
        });
    }
    m_name->setFocus();
}

// Fills the boxes from the list itself, without a query, so they show the card as it was when the
// list was last read.
void SalesmanScreen::takeListRow(int row)
{
    // Guards against a row outside the table.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_id->setText(m_model->value(row, QStringLiteral("SID")).toString());
    m_name->setText(m_model->value(row, QStringLiteral("Name")).toString());
    m_mobile->setText(m_model->value(row, QStringLiteral("PhoneNo")).toString());
    // Counts as shown, just like a card found by lookUp().
    m_shown = CardCode::parse(m_id->text());
}

// Passes the boxes and m_shown on; the checks, the question and the messages are in
// SalesmanCards::save().
void SalesmanScreen::save()
{
    // Starts as Nothing, so an action that ends early refreshes nothing and keeps the typed text.
    SalesmanCards::SaveOutcome outcome = SalesmanCards::SaveOutcome::Nothing;
    CardAction::run([&] { outcome = m_cards.save(m_id->text(), m_name->text(), m_mobile->text(), m_shown); });
    if (outcome == SalesmanCards::SaveOutcome::Saved) {
        // A new card counts as shown once it is saved, so pressing Save again updates it instead
        // of asking to replace it.
        m_shown = CardCode::parse(m_id->text());
        refillList();
        // Enter or Space can then start the next card.
        m_clear->setFocus();
    }
}

// Prepares the left side for a new card; the report filters stay as they are.
void SalesmanScreen::clear()
{
    CardAction::run([this] { m_id->setText(QString::number(m_cards.nextId())); });
    // Otherwise typing the former card's number again would overwrite that card without asking.
    m_shown.reset();
    m_name->clear();
    m_mobile->clear();
    m_name->setFocus();
}

// Deletes by the number in the ID box, whichever card was shown. The boxes keep their texts, so
// saving straight afterwards inserts the card again.
void SalesmanScreen::remove()
{
    SalesmanCards::DeleteOutcome outcome = SalesmanCards::DeleteOutcome::Invalid;
    CardAction::run([&] { outcome = m_cards.remove(m_id->text()); });
    if (outcome == SalesmanCards::DeleteOutcome::Deleted)
        refillList();
}

// Copies each value even when its frame is off; the flags decide which ones the report uses. The
// name only appears in the heading, while the ID selects the invoices.
SalesmanReport::Filters SalesmanScreen::filters() const
{
    SalesmanReport::Filters f;
    f.salesman = m_id->text();
    f.salesmanName = m_name->text();
    f.byDate = m_byDate->isChecked();
    f.from = m_from->date();
    f.to = m_to->date();
    f.byInvoice = m_byInvoice->isChecked();
    f.fromInvoice = m_fromInv->text();
    f.toInvoice = m_toInv->text();
    f.byCompany = m_byCompany->isChecked();
    // The full text goes along: the report cuts the code from its start and prints all of it in
    // the heading.
    f.company = m_company->currentText();
    f.byArea = m_byArea->isChecked();
    f.area = m_area->currentText();
    f.byGroup = m_byGroup->isChecked();
    f.fromGroup = m_fromGroup->currentText();
    f.toGroup = m_toGroup->currentText();
    return f;
}

void SalesmanScreen::showReport()
{
    const SalesmanReport::Filters f = filters();
    // The date and invoice ranges are checked before anything is queried; a refusal leaves the
    // work table untouched. The group range is not part of this check.
    if (refuse(RangeChecks::report(f.byDate, f.from, f.to, f.byInvoice, QStringLiteral("Inv No"),
                                   QStringLiteral("invoice"), f.fromInvoice, f.toInvoice),
               QStringLiteral("Sale Man")))
        return;
    SalesmanReport::show(m_db, filters());
}

void SalesmanScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
