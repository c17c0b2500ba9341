/*
 * Lets the user maintain the bank list and enter, change, delete and print the ledger entries of a
 * chosen bank. m_bank, the tab and the number box say which entry a command concerns. m_forecast
 * tells a new entry from a chosen one, and m_previous keeps the amount from before an edit, by
 * which BankLedger finds the cash book row. Choosing a bank or a tab refills the grid through
 * showBankEntries(); loadEntry() and entryRowToEdit() fill the boxes; save() and remove() pass
 * them to BankLedger and read the entries again.
 */
#include "BankStatementScreen.h"
#include "BankGridModel.h"
#include "BankStatementControls.h"
#include "core/RangeChecks.h"
#include "ui/CardAction.h"
#include "ui/CardListModel.h"
#include "ui/ScreenWindow.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {
QDateEdit *bankDate(const char *name, const QString &format, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    // Fixes the month names of a pattern such as dd-MMM-yyyy to English, whatever the system
    // language.
    d->setLocale(QLocale(QLocale::English));
    d->setDisplayFormat(format);
    d->setCalendarPopup(true);
    return d;
}

// Fifteen twips make a pixel at 96 dots per inch: 600 gives 40, and 3200 gives 213 with the
// remainder dropped.
int bankTwips(int t)
{
    return t * 96 / 1440;
}
} // namespace

BankStatementScreen::BankStatementScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_ledger(db)
{
    using CardWidgets::box;
    using CardWidgets::button;
    setObjectName(QStringLiteral("BankSt"));
    setWindowTitle(QStringLiteral("Bank Statement"));
    auto *outer = new QHBoxLayout(this);

    // The banks.
    auto *banks = new QGroupBox(this);
    auto *bv = new QVBoxLayout(banks);
    bv->addWidget(new QLabel(QStringLiteral("Bank Name"), banks));
    m_banks = new QComboBox(banks);
    m_banks->setObjectName(QLatin1String(BankStatementControls::banks));
    bv->addWidget(m_banks);
    bv->addWidget(new QLabel(QStringLiteral("Current Balance"), banks));
    m_balance = new QLabel(banks);
    m_balance->setObjectName(QStringLiteral("Label4"));
    m_balance->setStyleSheet(QStringLiteral("font: bold 14pt Arial;"));
    bv->addWidget(m_balance);
    bv->addWidget(new QLabel(QStringLiteral("Add / Remove Bank"), banks));
    m_bankModel = new BankGridModel(m_db, this);
    m_bankGrid = new QTableView(banks);
    m_bankGrid->setObjectName(QLatin1String(BankStatementControls::bankGrid));
    m_bankGrid->setModel(m_bankModel);
    m_bankGrid->setToolTip(QStringLiteral("Bank List: Insert adds a bank, Delete removes the chosen one"));
    // Insert and Delete on the grid are handled in eventFilter(), not by the view.
    m_bankGrid->installEventFilter(this);
    m_bankGrid->setColumnWidth(0, bankTwips(600));
    m_bankGrid->setColumnWidth(1, bankTwips(1500));
    bv->addWidget(m_bankGrid, 1);
    QPushButton *refresh = button("Command4", QStringLiteral("Refresh"), banks);
    bv->addWidget(refresh);
    outer->addWidget(banks);

    // The ledger.
    auto *ledger = new QVBoxLayout;
    m_header = new QLabel(this);
    m_header->setObjectName(QLatin1String(BankStatementControls::header));
    m_header->setStyleSheet(QStringLiteral("background: green; color: white; font: bold 14pt Arial;"));
    ledger->addWidget(m_header);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("SST"));
    // The tabs must be added in the order of BankLedger::Tab, because tab() turns the index
    // straight into that type.
    m_tabs->addTab(QStringLiteral("&Deposites"));
    m_tabs->addTab(QStringLiteral("&With drawal"));
    m_tabs->addTab(QStringLiteral("&Summary"));
    ledger->addWidget(m_tabs);

    m_entry = new QFrame(this);
    m_entry->setObjectName(QStringLiteral("Frame2"));
    auto *eg = new QGridLayout(m_entry);
    eg->addWidget(new QLabel(QStringLiteral("S.No       Date                        Details                     "
                                            "                                   Amount"),
                             m_entry),
                  0, 0, 1, 4);
    m_number = box("Text1", m_entry);
    // The box starts locked with the forecast in it. A double click unlocks it, and so does a save
    // refused for an empty number.
    m_number->setReadOnly(true);
    m_date = bankDate("DT3", QStringLiteral("dd-MMM-yyyy"), m_entry);
    m_details = box(BankStatementControls::details, m_entry);
    m_amount = box(BankStatementControls::amount, m_entry);
    m_amount->setAlignment(Qt::AlignRight);
    eg->addWidget(m_number, 1, 0);
    eg->addWidget(m_date, 1, 1);
    eg->addWidget(m_details, 1, 2);
    eg->addWidget(m_amount, 1, 3);
    eg->setColumnStretch(2, 3);
    m_save = button("Command2", QStringLiteral("&Save"), m_entry);
    QPushButton *del = button("Command5", QStringLiteral("Delete"), m_entry);
    m_dated = new QLabel(m_entry);
    m_dated->setObjectName(QStringLiteral("Label7"));
    eg->addWidget(m_save, 2, 0);
    eg->addWidget(del, 2, 1);
    eg->addWidget(m_dated, 2, 3);
    ledger->addWidget(m_entry);

    m_entriesModel = new CardListModel(this);
    m_entries = new QTableView(this);
    m_entries->setObjectName(QStringLiteral("DGDep"));
    m_entries->setModel(m_entriesModel);
    m_entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_entries->setSelectionMode(QAbstractItemView::SingleSelection);
    ledger->addWidget(m_entries, 1);

    m_summary = new QListWidget(this);
    m_summary->setObjectName(QStringLiteral("List1"));
    m_total = new QLabel(QStringLiteral("TOTAL BALANCE :   000"), this);
    m_total->setObjectName(QStringLiteral("Label2"));
    ledger->addWidget(m_summary, 1);
    ledger->addWidget(m_total);

    auto *search = new QGroupBox(QStringLiteral("Search"), this);
    auto *sh = new QHBoxLayout(search);
    m_from = bankDate("DT1", QStringLiteral("dd-MM-yyyy"), search);
    m_to = bankDate("DT2", QStringLiteral("dd-MM-yyyy"), search);
    QPushButton *print = button("Command3", QStringLiteral("&Print Statement"), search);
    QPushButton *cancel = button("Command1", QStringLiteral("Cancel"), search);
    sh->addWidget(new QLabel(QStringLiteral("From:"), search));
    sh->addWidget(m_from);
    sh->addWidget(new QLabel(QStringLiteral("To:"), search));
    sh->addWidget(m_to);
    sh->addWidget(print);
    sh->addWidget(cancel);
    ledger->addWidget(search);
    outer->addLayout(ledger, 1);

    NumberBox::code(m_number, OnlyDigits);
    NumberBox::amount(m_amount, OnlyDigits);
    // The filter gives these three boxes their arrow keys. The Save button has none, so the arrows
    // lead to it but not back.
    for (QLineEdit *e : {m_number, m_details, m_amount})
        e->installEventFilter(this);
    connect(m_number, &QLineEdit::returnPressed, this, &BankStatementScreen::loadEntry);
    // textEdited is sent for typing but not for setText(), so the number that nextEntryNo() writes
    // does not clear the flag.
    connect(m_number, &QLineEdit::textEdited, this, [this] { m_forecast = false; });
    connect(m_details, &QLineEdit::returnPressed, m_amount, qOverload<>(&QWidget::setFocus));
    connect(m_amount, &QLineEdit::returnPressed, this, &BankStatementScreen::amountEntered);
    connect(m_entries, &QTableView::clicked, this, [this](const QModelIndex &i) { entryRowToEdit(i.row()); });
    // activated is sent for a choice by the user, not when the program sets the index, so
    // refilling the list in loadBanks() does not call chooseBank().
    connect(m_banks, qOverload<int>(&QComboBox::activated), this, &BankStatementScreen::chooseBank);
    // Connected after the tabs were added, so the signal of the first tab has already passed; the
    // opening code below calls tabChanged() itself to set what is visible.
    connect(m_tabs, &QTabBar::currentChanged, this, &BankStatementScreen::tabChanged);
    connect(refresh, &QPushButton::clicked, this, &BankStatementScreen::loadBanks);
    connect(m_save, &QPushButton::clicked, this, &BankStatementScreen::save);
    connect(del, &QPushButton::clicked, this, &BankStatementScreen::remove);
    connect(print, &QPushButton::clicked, this, &BankStatementScreen::printStatement);
    connect(cancel, &QPushButton::clicked, this, &BankStatementScreen::closeScreen);

    // Opening.
    tabChanged();
    loadBanks();
    const QDate today = Clock::today();
    // From 90 days back through today, which is 91 days with both ends counted.
    m_from->setDate(today.addDays(-90));
    m_to->setDate(today);
    m_date->setDate(today);
}

BankLedger::Tab BankStatementScreen::tab() const
{
    // QTabBar reports -1 when no tab is current; the bounds turn that into Deposits and keep the
    // cast within the three values.
    return BankLedger::Tab(qBound(0, m_tabs->currentIndex(), 2));
}

void BankStatementScreen::nextEntryNo()
{
    CardAction::run([this] { m_number->setText(QString::number(m_ledger.nextEntryNo())); });
    // With the flag set, save() takes a fresh number inside its transaction and uses the one shown
    // only to see that the box is not empty.
    m_forecast = true;
}

// Reads the bank grid, the forecast number and the bank list again, then shows the first bank.
// "Refresh" runs this too, so it returns to the first bank whichever was chosen before.
void BankStatementScreen::loadBanks()
{
    CardAction::run([this] { m_bankModel->select(); });
    m_dated->setText(QStringLiteral("Dated : ")
                     + QLocale(QLocale::English).toString(Clock::today(), QStringLiteral("MMM dd, yyyy")));
    nextEntryNo();
    QStringList items;
    CardAction::run([&] { items = m_ledger.bankItems(); });
    m_banks->clear();
    // A bank number of 0 stands for no bank, so the placeholder is listed when the first item
    // yields none.
    if (items.isEmpty() || BankLedger::bankOfItem(items.first()) == 0) {
        m_banks->addItem(QStringLiteral("Bank Not Found"));
    } else {
        m_banks->addItems(items);
        m_bank = BankLedger::bankOfItem(items.first());
    }
    // Setting the index here does not send activated, so the entries and the heading are brought
    // up to date by the lines that follow.
    m_banks->setCurrentIndex(0);
    showBankEntries();
    m_header->setText(m_banks->currentText());
}

void BankStatementScreen::chooseBank(int index)
{
    const QString item = m_banks->itemText(index);
    // Only an item with a bank number changes m_bank; 0 means that the item names no bank.
    if (const qint64 bank = BankLedger::bankOfItem(item))
        m_bank = bank;
    m_header->setText(item);
    showBankEntries();
    m_details->setFocus();
}

void BankStatementScreen::showBankEntries()
{
    CardAction::run([this] {
        // The entries grid is hidden on the summary, so there only the balance is read.
        if (tab() != BankLedger::Tab::Summary) {
            m_entriesModel->setTable(m_ledger.entries(m_bank, tab()));
            // In twips, one width for each of the five columns that entries() selects: number,
            // date, amount, detail and balance.
            const int widths[] = {600, 1300, 1100, 3200, 800};
            for (int c = 0; c < 5; ++c)
                m_entries->setColumnWidth(c, bankTwips(widths[c]));
        }
        // Up to 15 significant digits without trailing zeros: 1250.50 is shown as 1250.5 and 1000
        // as 1000.
        m_balance->setText(QString::number(m_ledger.balance(m_bank), 'g', 15));
    });
}

void BankStatementScreen::tabChanged()
{
    const bool summary = tab() == BankLedger::Tab::Summary;
    // The entry tabs and the summary share one layout, so their widgets are shown and hidden in
    // turn and none is rebuilt.
    m_entry->setVisible(!summary);
    m_header->setVisible(!summary);
    m_entries->setVisible(!summary);
    m_summary->setVisible(summary);
    m_total->setVisible(summary);
    if (summary) {
        // The summary is read again whenever its tab is opened, so it takes in entries saved on
        // the other tabs in the meantime.
        CardAction::run([this] {
            const BankLedger::Summary s = m_ledger.summary();
            m_summary->clear();
            m_summary->addItems(s.lines);
            m_total->setText(s.total);
        });
    }
    showBankEntries();
}

void BankStatementScreen::loadEntry()
{
    CardAction::run([this] {
        // load() shows its own notice when the number does not fit the bank and tab, so the boxes
        // are simply left alone in that case.
        if (const auto e = m_ledger.load(m_number->text().toLongLong(), m_bank, tab())) {
            m_number->setText(QString::number(e->nbr));
            m_details->setText(e->detail);
            m_amount->setText(QString::number(e->amount, 'g', 15));
            m_forecast = false;
            m_details->setFocus();
        }
    });
    // Taken after the box has been filled: following a successful load this is the stored amount,
    // which a later save or deletion needs to find the cash book row.
    m_previous = m_amount->text().toDouble();
}

void BankStatementScreen::entryRowToEdit(int row)
{
    if (row < 0 || row >= m_entriesModel->rowCount())
        return;
    m_number->setText(m_entriesModel->value(row, QStringLiteral("No")).toString());
    // Reads back the text that BankLedger::entries() wrote, so the pattern must equal the one used
    // there; any other gives an invalid date.
    m_date->setDate(QLocale(QLocale::English).toDate(m_entriesModel->value(row, QStringLiteral("Dated")).toString(),
                                                     QStringLiteral("dd - MMM - yyyy")));
    m_details->setText(m_entriesModel->value(row, QStringLiteral("Detail")).toString());
    // The heading of this column is Deposit or WithDrawal depending on the tab, so the amount is
    // taken by position.
    const QVariant amount = m_entriesModel->table().rows.at(row).value(2);
    m_amount->setText(amount.toString());
    m_previous = amount.toDouble();
    // setText() does not send textEdited, so the flag has to be cleared here; left set, save()
    // would add a second entry instead of changing this one.
    m_forecast = false;
}

void BankStatementScreen::amountEntered()
{
    bool ok = true;
    CardAction::run([&] { ok = m_ledger.amountAccepted(tab(), m_amount->text(), m_bank); });
    // After a refusal the focus stays in the amount box so that the figure can be corrected.
    if (ok)
        m_save->setFocus();
}

void BankStatementScreen::save()
{
    BankLedger::Input in;
    in.tab = tab();
    in.number = m_number->text();
    in.forecast = m_forecast;
    in.date = m_date->date();
    in.details = m_details->text();
    in.amount = m_amount->text();
    in.bank = m_bank;
    in.header = m_header->text();
    // Matters for an edit only, where it finds the cash book row; a new entry does not use it.
    in.previousAmount = m_previous;
    // Starts as Nothing, so without an outcome from save() the boxes keep what was typed.
    BankLedger::SaveOutcome o;
    CardAction::run([&] { o = m_ledger.save(in); });
    switch (o.result) {
    case BankLedger::Result::Nothing: return;
    case BankLedger::Result::Refused:
        // The number box may be locked, so it is unlocked before it gets the focus. A refusal
        // clears no box, and the user can go on from what was typed.
        if (o.focus == BankLedger::Focus::Number) {
            m_number->setReadOnly(false);
            m_number->setFocus();
        } else if (o.focus == BankLedger::Focus::Details) {
            m_details->setFocus();
        } else if (o.focus == BankLedger::Focus::Amount) {
            m_amount->setFocus();
        }
        return;
    case BankLedger::Result::Saved:
    case BankLedger::Result::Failed:
        break;
    }
    // Reached after Saved and Failed alike. The boxes are emptied and a new forecast is fetched,
    // which sets m_forecast again, so the next save starts a new entry.
    m_details->clear();
    m_amount->clear();
    nextEntryNo();
    m_details->setFocus();
    if (o.result == BankLedger::Result::Saved)
        showBankEntries();
}

void BankStatementScreen::remove()
{
    bool done = false;
    CardAction::run([&] {
        // m_previous has to belong to the entry in the number box, since it picks the cash book
        // row that is deleted along with it.
        done = m_ledger.remove(tab(), m_number->text(), m_bank, m_header->text(), m_previous);
    });
    Q_UNUSED(done);
    showBankEntries();
}

void BankStatementScreen::printStatement()
{
    // The dates are checked first, so a range that is refused never reaches the report.
    if (refuse(RangeChecks::dates(m_from->date(), m_to->date()), QStringLiteral("Date")))
        return;
    m_ledger.showStatement(m_bank, m_header->text(), m_from->date(), m_to->date());
}

// Handles the double click on the number box, Insert and Delete in the bank grid and the arrows
// between the entry boxes. Returning true keeps the event from the widget itself; whatever is not
// handled goes to the base class.
bool BankStatementScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_number) {
        // A double click locks or unlocks the number box.
        m_number->setReadOnly(!m_number->isReadOnly());
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_bankGrid) {
            // When appendRow() returns false the key is not consumed and ends at the base class.
            if (key == Qt::Key_Insert && m_bankModel->appendRow()) {
                // The new row is looked for at the end of the model, and its first column is
                // opened at once so that the bank can be typed in.
                m_bankGrid->setCurrentIndex(m_bankModel->index(m_bankModel->rowCount() - 1, 0));
                m_bankGrid->edit(m_bankGrid->currentIndex());
                return true;
            }
            if (key == Qt::Key_Delete && m_bankGrid->currentIndex().isValid()) {
                CardAction::run([this] { m_bankModel->removeRows(m_bankGrid->currentIndex().row(), 1); });
                return true;
            }
        }
        // Arrows move between the entry boxes.
        QWidget *to = nullptr;
        // The chain runs from number to details, amount and Save; the date box is not part of it.
        // The arrows are taken wherever the text cursor stands in the box. Left in the number box
        // has no target and moves the text cursor as usual.
        if (watched == m_number && key == Qt::Key_Right)
            to = m_details;
        else if (watched == m_details && key == Qt::Key_Right)
            to = m_amount;
        else if (watched == m_details && key == Qt::Key_Left)
            to = m_number;
        else if (watched == m_amount && key == Qt::Key_Right)
            to = m_save;
        else if (watched == m_amount && key == Qt::Key_Left)
            to = m_details;
        if (to) {
            to->setFocus();
            // A box gets its text selected, ready to be typed over. For Save the cast gives null,
            // so only the focus moves.
            if (auto *e = qobject_cast<QLineEdit *>(to))
                e->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BankStatementScreen::closeScreen()
{
    closeScreenWindow(this);
}

} // namespace cnorda
