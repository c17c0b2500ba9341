/*
 * Builds the purchase entry screen and joins its widgets to the card, the cursor window, the flows
 * and the replaceable actions object. Keys, buttons and focus changes arrive here, CardRules is
 * asked where a command has conditions, and the work then goes to m_actions or to a flow, which
 * writes back through the screen's own methods. m_card holds the committed lines, while the boxes
 * may hold a row not yet committed. m_window translates between the visible rows and the card's
 * rows, so cursor moves change it first and redraw or focus afterwards.
 */
#include "PurchaseEntry.h"
#include "PurchaseEntryControls.h"
#include "CardNumbering.h"
#include "PurchaseCellRules.h"
#include "PurchaseKeyMap.h"
#include "PurchaseLineFlow.h"
#include "PurchaseLookupFlow.h"
#include "PurchaseLookups.h"
#include "PurchaseOpening.h"
#include "PurchaseRowGrid.h"
#include "PurchaseSearchGrid.h"
#include "SaleHandOver.h"
#include "ui/ScreenWindow.h"

#include "core/Colours.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/KeyFilters.h"
#include "core/ScreenColours.h"
#include "core/Settings.h"
#include "ui/CardAction.h"
#include "core/StockText.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

namespace {

QColor colour(qint64 v)
{
    return PurchaseOpening::colorOf(v);
}

const QColor kCyan(0, 255, 255);
const QColor kLightGreen(128, 255, 128);

QLabel *label(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void setTextColour(QWidget *w, const QColor &c)
{
    // Starting from the widget's own palette keeps its other colours, including a background set
    // by paintColours.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

} // namespace

PurchaseEntry::PurchaseEntry(const Database &db, PurchaseLayout layout, QWidget *parent)
    : QWidget(parent), m_db(db), m_profile(LayoutProfile::of(layout)), m_window(m_card),
      m_actions(std::make_unique<PurchaseActions>())
{
    setObjectName(m_profile.formName);
    setWindowTitle(QStringLiteral("Stock Entry  Form"));
    // Both flows must exist before buildUi, since the boxes made there report focus changes to
    // m_lines through boxFocusOut. openScreen comes last because it fills those widgets.
    m_lookups = std::make_unique<PurchaseLookupFlow>(*this);
    m_lines = std::make_unique<PurchaseLineFlow>(*this);
    buildUi();
    openScreen();
    // A colour chosen from the "&Color" menu reaches the active "Detailed
    // Form" at once, the grid's back and text colours the active "Short
    // Form" too; the other screens take it when they next open.
    connect(&ScreenColours::live(), &ScreenColours::changed, this,
            [this](ScreenColours::Screen screen, ScreenColours::Part part, qint64 value) {
                using P = ScreenColours::Part;
                const bool rowBoxes = part == P::GridBack || part == P::GridText;
                const bool layoutTakesIt = m_profile.layout == PurchaseLayout::Detailed
                                        || (rowBoxes && m_profile.layout == PurchaseLayout::Short);
                if (screen != ScreenColours::Screen::Purchase || !layoutTakesIt || !isActiveScreen(this))
                    return;
                // Begins with the colours in use, so one part is replaced and the others stay. A
                // part that is neither back, grid back nor grid text is taken as the grid line
                // colour.
                PurchaseColours c = m_grid->colours();
                const QColor colour = PurchaseOpening::colorOf(value);
                (part == P::Back       ? c.back
                 : part == P::GridBack ? c.gridBack
                 : part == P::GridText ? c.gridText
                                       : c.gridLine) = colour;
                paintColours(c);
            });
}

PurchaseEntry::~PurchaseEntry()
{
    // The boxes send focus events while the widget tree goes down; the key
    // map, whose handlers reach the flows, goes first.
    delete m_keys;
    // clearDecimalPoint tests this pointer, so a late call during the teardown finds nothing to
    // do.
    m_keys = nullptr;
}

void PurchaseEntry::setActions(std::unique_ptr<PurchaseActions> actions)
{
    // A null argument brings back the standard actions, so m_actions can be used elsewhere without
    // a test.
    m_actions = actions ? std::move(actions) : std::make_unique<PurchaseActions>();
}

// Creates the widgets, the key handling, the connections and both timers, but loads no data and
// starts no timer; openScreen does that. The object names are more than labels:
// PurchaseActions::payment, for one, finds the balance caption by its name.
void PurchaseEntry::buildUi()
{
    setAutoFillBackground(true);
    m_main = new QFrame(this);
    m_main->setObjectName(QStringLiteral("frmMn"));
    m_main->setAutoFillBackground(true);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addStretch(1);
    outer->addWidget(m_main); // centred on the screen
    outer->addStretch(1);

    // Head: supplier, title, tax status, card number.
    m_label11 = label("Label11", m_profile.supplierCodeCaption, m_main);
    m_text1 = CardWidgets::box("Text1", m_main);
    m_ledger = CardWidgets::button(PurchaseEntryControls::ledger, QStringLiteral("R"), m_main);
    auto *label12 = label("Label12", QStringLiteral("Name:"), m_main);
    m_label13 = label(PurchaseEntryControls::supplierName, m_profile.supplierNameCaption, m_main);
    m_check1 = new QCheckBox(m_profile.returnCaption, m_main);
    m_check1->setObjectName(QLatin1String(PurchaseEntryControls::returnTick));
    m_check1->setAutoFillBackground(true);
    m_title = label("lblTitle", QStringLiteral("STOCK ADDITION FORM"), m_main);
    QFont tf = m_title->font();
    tf.setPointSize(16);
    tf.setBold(true);
    m_title->setFont(tf);
    m_frame6 = new QGroupBox(m_main);
    m_frame6->setObjectName(QStringLiteral("Frame6"));
    // The three buttons share Frame6 as parent, so Qt unchecks the others when one is checked.
    // taxStatus and holdTaxStatus rely on that.
    m_noAdvTx = new QRadioButton(QStringLiteral("No AdvTx"), m_frame6);
    m_noAdvTx->setObjectName(QStringLiteral("Option3"));
    m_filer = new QRadioButton(QStringLiteral("Filer"), m_frame6);
    m_filer->setObjectName(QLatin1String(PurchaseEntryControls::filer));
    m_nonFiler = new QRadioButton(QStringLiteral("Non Filer"), m_frame6);
    m_nonFiler->setObjectName(QLatin1String(PurchaseEntryControls::nonFiler));
    m_noAdvTx->setChecked(true);
    auto *taxLay = new QHBoxLayout(m_frame6);
    taxLay->addWidget(m_noAdvTx);
    taxLay->addWidget(m_filer);
    taxLay->addWidget(m_nonFiler);
    m_label10 = label(PurchaseEntryControls::cardNumber, QStringLiteral("Card # : "), m_main);
    m_label20 = label(PurchaseEntryControls::saved, QStringLiteral("Saved"), m_main);
    m_text3 = CardWidgets::box("Text3", m_main);
    m_text3->setText(QStringLiteral("End"));
    const bool batchExpiry = m_profile.layout == PurchaseLayout::BatchExpiry;
    m_date = new QDateEdit(m_main);
    // In the Batch Expiry layout the name "DTP" belongs to the expiry picker made further down, so
    // the card's date takes another name there.
    m_date->setObjectName(batchExpiry ? QStringLiteral("DTP2") : QStringLiteral("DTP"));
    m_date->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    m_date->setReadOnly(true); // shown only: the card's date is set by the card
    m_date->setFocusPolicy(Qt::NoFocus);

    auto *head = new QGridLayout;
    head->addWidget(m_label11, 0, 0);
    head->addWidget(m_text1, 0, 1);
    head->addWidget(m_ledger, 0, 2);
    head->addWidget(label12, 1, 0);
    head->addWidget(m_label13, 1, 1, 1, 3);
    head->addWidget(m_check1, 2, 0, 1, 2);
    head->addWidget(m_title, 0, 4, 2, 1, Qt::AlignCenter);
    head->addWidget(m_frame6, 0, 5, 1, 2);
    head->addWidget(m_label10, 1, 5);
    head->addWidget(m_label20, 1, 6);
    head->addWidget(m_text3, 2, 5);
    head->addWidget(m_date, 2, 6);
    head->setColumnStretch(4, 1);

    // The rows.
    m_grid = new PurchaseRowGrid(m_profile, m_main);

    // Foot: line count, legends, totals, buttons, status bar.
    m_label4 = label(PurchaseEntryControls::items, QStringLiteral("Items: 0"), m_main);
    auto *legends = new QGridLayout;
    const char *keys[][2] = {{"F9", "Delete Row"}, {"F12", "New"}, {"Esc", "Close Search"},
                             {"F4", "Save / Print"}, {"F5", "Save"}, {"F10", "Undo Changes in a row"}};
    // Suffixes of the object names, which skip 5: the sixth legend is Lb1_6 and Lb2_6.
    const int legendIndex[] = {0, 1, 2, 3, 4, 6};
    for (int i = 0; i < 6; ++i) {
        auto *k = new QLabel(QString::fromLatin1(keys[i][0]), m_main);
        k->setObjectName(QStringLiteral("Lb1_%1").arg(legendIndex[i]));
        auto *t = new QLabel(QString::fromLatin1(keys[i][1]), m_main);
        t->setObjectName(QStringLiteral("Lb2_%1").arg(legendIndex[i]));
        // Three pairs to a row, each pair taking two columns: i = 4 puts the key in row 1, column
        // 2 and its text in column 3.
        legends->addWidget(k, i / 3, (i % 3) * 2);
        legends->addWidget(t, i / 3, (i % 3) * 2 + 1);
    }
    auto *totals = new QGridLayout;
    const bool shortForm = m_profile.layout == PurchaseLayout::Short;
    totals->addWidget(label(shortForm ? "Label22" : (batchExpiry ? "Label21" : "Label3"), QStringLiteral("TOTAL:"), m_main), 0, 0);
    m_label6 = label(PurchaseEntryControls::total, QStringLiteral("0.00"), m_main);
    totals->addWidget(m_label6, 0, 1);
    totals->addWidget(label("Label9", QStringLiteral("Advance Tax:"), m_main), 1, 0);
    m_label16 = label(PurchaseEntryControls::advanceTax, QStringLiteral("0.00"), m_main);
    totals->addWidget(m_label16, 1, 1);
    totals->addWidget(label("Label18", QStringLiteral("G. TOTAL:"), m_main), 2, 0);
    m_label17 = label(PurchaseEntryControls::grandTotal, QStringLiteral("0.00"), m_main);
    totals->addWidget(m_label17, 2, 1);
    totals->addWidget(label("Label15", QStringLiteral("Paid:"), m_main), 3, 0);
    m_text2 = CardWidgets::box("Text2", m_main);
    m_text2->setText(QStringLiteral("Payments"));
    totals->addWidget(m_text2, 3, 1);
    const char *netCaption = shortForm ? "Label66" : PurchaseEntryControls::netBalanceCaption;
    totals->addWidget(label(netCaption, QStringLiteral("Net Balance"), m_main), 4, 0);
    m_label5 = label(PurchaseEntryControls::netBalance, QStringLiteral("0"), m_main);
    totals->addWidget(m_label5, 4, 1);
    // Empty until the supplier lookup gives the day's balance.
    m_label8 = label(PurchaseEntryControls::balance, QString(), m_main);
    totals->addWidget(m_label8, 5, 1);

    m_save = CardWidgets::button("CmdSave", QStringLiteral("&Save To Data Base"), m_main);
    m_clear = CardWidgets::button("Command5", QStringLiteral("Clear"), m_main);
    m_restore = CardWidgets::button("CmdRestore", QStringLiteral("&Restore Last Unsaved"), m_main);
    m_print = CardWidgets::button("Command2", QStringLiteral("&Print"), m_main);
    m_saleInv = CardWidgets::button(PurchaseEntryControls::saleInvoice, QStringLiteral("Sale Inv"), m_main);
    m_close = CardWidgets::button(PurchaseEntryControls::close, QStringLiteral("&Close"), m_main);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_save, m_clear, m_restore, m_print, m_saleInv, m_close})
        buttons->addWidget(b);

    auto *bar = new QFrame(m_main);
    bar->setObjectName(QStringLiteral("SB1"));
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *barLay = new QHBoxLayout(bar);
    barLay->setContentsMargins(2, 0, 2, 0);
    const char *captions[] = {"Last Code", "0", "Company", "", "", "Prev. Balance", ""};
    // Panels are numbered from 1 in the names and in panel() and setPanel(), but from 0 in
    // m_panels. Index 3 is therefore panel 4, which shows the company and gets twice the stretch.
    for (int i = 0; i < 7; ++i) {
        auto *p = new QLabel(QString::fromLatin1(captions[i]), bar);
        p->setObjectName(QStringLiteral("SB1_%1").arg(i + 1));
        p->setFrameShape(QFrame::Panel);
        p->setFrameShadow(QFrame::Sunken);
        barLay->addWidget(p, i == 3 ? 2 : 1);
        m_panels.append(p);
    }

    auto *foot = new QGridLayout;
    foot->addWidget(m_label4, 0, 0);
    foot->addLayout(legends, 1, 0);
    foot->addLayout(totals, 0, 1, 2, 1);
    foot->setColumnStretch(0, 1);

    auto *lay = new QVBoxLayout(m_main);
    lay->setContentsMargins(6, 6, 6, 6);
    lay->addLayout(head);
    lay->addWidget(m_grid, 0, Qt::AlignLeft);
    lay->addLayout(foot);
    lay->addLayout(buttons);
    lay->addStretch(1);
    lay->addWidget(bar);

    // Floating over the rows: the search grid, the pick lists, the expiry picker.
    PickGrid::Style searchStyle;
    searchStyle.frameName = "Frame7";
    searchStyle.viewName = "MSF";
    searchStyle.detailStretch = {0, 2, 0, 0};
    searchStyle.margin = 2;
    searchStyle.partyPriceColumn = 3;
    searchStyle.leftCells = Qt::AlignLeft | Qt::AlignBottom;
    searchStyle.enterWithoutRow = true;
    searchStyle.keepFocusOnClose = true;
    // The search grid and the two lists are children of m_main but belong to no layout, so they
    // can lie over the rows. placeFloatingLists positions the search grid and List2.
    m_search = new PickGrid(searchStyle, m_main);
    m_list1 = new QListWidget(m_main);
    m_list1->setObjectName(QStringLiteral("List1"));
    m_list1->hide();
    m_list2 = new QListWidget(m_main);
    m_list2->setObjectName(QStringLiteral("List2"));
    m_list2->hide();
    if (batchExpiry) {
        m_expiryPicker = new QDateEdit(m_main);
        m_expiryPicker->setObjectName(QStringLiteral("DTP"));
        m_expiryPicker->setDisplayFormat(QStringLiteral("MMM-yyyy"));
        m_expiryPicker->hide();
    }

    // Key filters first: the key map installed after them sees each key first.
    for (int v = 0; v < PurchaseRowGrid::kRows; ++v)
        for (const ColumnSpec &c : m_profile.columns)
            if (const std::optional<KeyFilter> f = PurchaseCellRules::filterOf(m_profile.layout, c.cell)) {
                // Code, name and batch are free text with some characters barred; the remaining
                // filtered boxes are set up as number boxes.
                const bool text = c.cell == Cell::Code || c.cell == Cell::Name || c.cell == Cell::Batch;
                if (text)
                    KeyFilterInstaller::install(m_grid->box(v, c.cell), *f);
                else
                    NumberBox::quantity(m_grid->box(v, c.cell), *f);
            }
    // The amount really paid: digits and the point, to the cent.
    NumberBox::amount(m_text2, OnlyNumber);
    m_keys = new PurchaseKeyMap(*this);
    m_keys->install();

    connect(m_save, &QPushButton::clicked, this, &PurchaseEntry::saveCard);
    // The button is shown in each layout, but a click does something only where the profile says
    // so.
    connect(m_clear, &QPushButton::clicked, this, [this] {
        if (m_profile.clearActs)
            newCard();
    });
    connect(m_restore, &QPushButton::clicked, this, &PurchaseEntry::restoreLast);
    connect(m_print, &QPushButton::clicked, this, &PurchaseEntry::printCard);
    connect(m_saleInv, &QPushButton::clicked, this, &PurchaseEntry::saleInvoice);
    connect(m_close, &QPushButton::clicked, this, &PurchaseEntry::closeScreen);
    connect(m_ledger, &QPushButton::clicked, this, &PurchaseEntry::ledgerReport);
    // clicked is sent for the user's own clicks and not for setChecked, so newCard can untick the
    // box without starting another forecast.
    connect(m_check1, &QCheckBox::clicked, this, &PurchaseEntry::returnClicked);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(10000);
    // The lambda goes through the member at each tick, so actions exchanged by setActions are used
    // from the next tick on.
    connect(m_timer1, &QTimer::timeout, this, [this] { m_actions->autosave(*this); });
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setInterval(1000);
    connect(m_timer2, &QTimer::timeout, this, &PurchaseEntry::tick);
}

void PurchaseEntry::openScreen()
{
    const QDate today = Clock::today();
    if (m_profile.stampsExpiryDates)
        CardAction::run([&] { PurchaseOpening::stampExpiryDates(m_db, today); });
    m_card.clear();
    m_window.reset();
    // Read after the card was cleared, because clear() leaves the costing switch to its caller.
    m_card.avgCostOn = Settings::readAverageCost(m_db);
    m_date->setDate(today);
    applyColours();
    CardAction::run([&] { setPanel(2, PurchaseOpening::itemCodeHint(m_db)); });

    // The profile's answer is kept in m_bonusAllowed, which then governs the tab order, which
    // boxes are open and how they are painted, so that these agree with one another.
    m_bonusAllowed = m_profile.bonusAllowed(liveOptions().allowBonus);
    m_grid->applyTabOrder(m_bonusAllowed);
    // An empty card has its entry row at the top, so the first row is the one to open.
    for (int v = 0; v < PurchaseRowGrid::kRows; ++v)
        m_grid->setRowOpen(v, v == 0, m_bonusAllowed);

    if (m_profile.restoreNeedsAutosaveRows) {
        // Starts as false, so the button is enabled only when the read has really found autosaved
        // rows.
        bool rows = false;
        CardAction::run([&] { rows = PurchaseOpening::hasAutosaveRows(m_db, Workstation::tag()); });
        m_restore->setEnabled(rows);
    }
    forecastCardNo(false);
    m_timer1->start();
    m_timer2->start();
}

void PurchaseEntry::applyColours()
{
    paintColours(PurchaseOpening::colours(m_db));
}

void PurchaseEntry::paintColours(const PurchaseColours &c)
{
    // These three paint their own background, which is why each needs the colour. The return tick
    // would otherwise stand out from the frame.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_main),
                       static_cast<QWidget *>(m_check1)}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c.back);
        w->setPalette(p);
    }
    // The grid keeps the whole set, and a later colour change or a click on the title reads it
    // back from there.
    m_grid->setColours(c);
}

// Puts the next number for a card or a return into the card and the label. It is a forecast for a
// new card and must not run over a reopened one, whose cardNo is its real number.
void PurchaseEntry::forecastCardNo(bool isReturn)
{
    CardAction::run([&] { m_card.cardNo = CardNumbering::next(m_db, isReturn); });
    m_label10->setText(QStringLiteral("Card # : ") + QString::number(m_card.cardNo));
}

// Counts from 1; a number outside the bar gives an empty text here and is ignored by setPanel.
QString PurchaseEntry::panel(int n) const
{
    return n >= 1 && n <= m_panels.size() ? m_panels.at(n - 1)->text() : QString();
}

void PurchaseEntry::setPanel(int n, const QString &text)
{
    if (n >= 1 && n <= m_panels.size())
        m_panels.at(n - 1)->setText(text);
}

void PurchaseEntry::showRefusal(const Refusal &r)
{
    dialogs().message(r.text, r.title, r.icon);
}

// Runs once a second, so the buttons follow the card's first line by up to a second.
void PurchaseEntry::tick()
{
    // Timer2: Save and Print once the card has a line; a new card disables
    // them again.
    if (m_card.isEmpty())
        return;
    m_save->setEnabled(true);
    m_print->setEnabled(true);
    // Where Restore depends on autosaved rows, it goes off as soon as the card in progress has a
    // line.
    if (m_profile.restoreNeedsAutosaveRows)
        m_restore->setEnabled(false);
}

void PurchaseEntry::setSavedCaption()
{
    m_label20->setText(m_profile.savedCaption);
    setTextColour(m_label20, colour(Colour::Green));
}

void PurchaseEntry::setNotSavedCaption()
{
    m_label20->setText(m_profile.notSavedCaption);
    setTextColour(m_label20, QColor(Qt::yellow));
}

void PurchaseEntry::clearDecimalPoint()
{
    if (m_keys)
        m_keys->clearDecimalPoint();
}

TaxStatus PurchaseEntry::taxStatus() const
{
    if (m_filer->isChecked())
        return TaxStatus::Filer;
    if (m_nonFiler->isChecked())
        return TaxStatus::NonFiler;
    return TaxStatus::NoAdvTx;
}

// Checks the button for the status and then locks the choice. newCard unlocks it, and so does
// undoRow in layouts that clear the advance-tax flag, unless a saved card is being edited.
void PurchaseEntry::holdTaxStatus(TaxStatus status)
{
    QRadioButton *b = status == TaxStatus::Filer ? m_filer : status == TaxStatus::NonFiler ? m_nonFiler : m_noAdvTx;
    b->setChecked(true);
    m_frame6->setEnabled(false);
}

// --- the activation -----------------------------------------------------------

void PurchaseEntry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_activationHooked)
        return;
    // The event comes again at each later show. The flag keeps the signal from being connected
    // twice and the supplier box from taking the focus again.
    m_activationHooked = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            // Reacts to the step from inactive to active, so maximising an active window does not
            // repeat the clock check.
            if (!(was & Qt::WindowActive) && (now & Qt::WindowActive))
                activated();
        });
    }
    m_text1->setFocus();
}

void PurchaseEntry::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Serves the screen when it is a top-level window. Inside an MDI area isWindow() is false and
    // the sub-window's signal does this job, so the check is not made twice.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        activated();
}

void PurchaseEntry::activated()
{
    // Only the message: the clock is the system's to set.
    if (PurchaseOpening::clockLooksWrong(Clock::today()))
        dialogs().message(QString::fromLatin1(PurchaseOpening::kClockText),
                          QString::fromLatin1(PurchaseOpening::kClockTitle), Dialogs::Icon::Critical);
}

// --- rows ----------------------------------------------------------------------------

QLineEdit *PurchaseEntry::cursorBox(Cell cell) const
{
    // Addressed by visible row. After a scroll the same box shows another card line, so the
    // pointer stands for a place on the screen and not for a line.
    return m_grid->box(m_window.curBox(), cell);
}

// A null box is ignored. Without select the caret and any text stay as they are, which homeKey
// uses for the payments box.
void PurchaseEntry::focusBox(QLineEdit *box, bool select)
{
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (select)
        box->selectAll();
}

void PurchaseEntry::focusCursor(Cell cell, bool select)
{
    focusBox(cursorBox(cell), select);
}

// Writes the stored texts over all visible rows, so anything typed but not committed is lost. Rows
// beyond the last line come back blank from the card.
void PurchaseEntry::redrawRows()
{
    for (int v = 0; v < PurchaseRowGrid::kRows; ++v) {
        const int row = m_window.cardRowAt(v);
        m_grid->showLine(v, m_card.row(row));
        m_grid->setRowOpen(v, m_window.isOpen(v), m_bonusAllowed);
    }
}

void PurchaseEntry::undoRow()
{
    m_card.rowChanged = false;
    // The stored texts replace what was typed. On the entry row the card's cells are blank, so
    // undoing there empties the row.
    m_grid->showLine(m_window.curBox(), m_card.row(m_window.curRow()));
    m_grid->setRowOpen(m_window.curBox(), true, m_bonusAllowed);
    if (m_profile.undoClearsAdvt) {
        m_card.itemAdvt = false;
        // A reopened card's status stays held.
        m_frame6->setEnabled(!m_card.editMode);
    }
}

void PurchaseEntry::showItemInfo(int row)
{
    // Information only: a lookup that fails leaves the panels as they were,
    // without a message.
    try {
        // Code and company are taken from the stored line, not from the boxes, so text still being
        // typed does not affect the lookup.
        const PurchaseLookups::ItemInfo info = PurchaseLookups::itemInfo(
            m_db, m_profile, m_card.cell(row, CardCol::Code), m_card.cell(row, CardCol::Company));
        setPanel(5, info.stock);
        // When the lookup gives no company, panel 4 keeps its previous text although panel 5 has
        // changed.
        if (info.company)
            setPanel(4, *info.company);
    } catch (const DbError &) {
    }
}

void PurchaseEntry::highlightLine(int visible, bool on)
{
    for (Cell c : m_profile.highlighted) {
        QLineEdit *b = m_grid->box(visible, c);
        if (on)
            m_grid->paint(b, kLightGreen, Qt::blue);
        else
            m_grid->paintGrid(b);
    }
}

// --- cursor moves and focus ------------------------------------------------------------

void PurchaseEntry::moveDown(Cell cell)
{
    // The entry row is the lowest row the cursor can reach.
    if (m_window.onEntryRow())
        return;
    // Must come before the move: undoRow works on the row under the cursor, and after down() that
    // would be the next line.
    if (m_card.rowChanged)
        undoRow();
    // A step within the visible rows changes no texts; only a scroll puts different card lines
    // into the boxes.
    if (m_window.down() == GridWindow::Move::Scroll)
        redrawRows();
    // The window has already moved, so boxFocusIn sees the cursor's own row and does not send the
    // focus back.
    focusCursor(cell);
    showItemInfo(m_window.curRow());
    // The quantity box needs this here, because boxFocusIn highlights a line for the Code box
    // alone.
    if (cell == Cell::Qty && !m_window.onEntryRow())
        highlightLine(m_window.curBox(), true);
}

void PurchaseEntry::moveUp(Cell cell)
{
    // From the first line, Up in the Code box leaves the grid for the supplier box; in the other
    // boxes nothing happens.
    if (m_window.curRow() <= 0) {
        if (cell == Cell::Code)
            focusBox(m_text1);
        return;
    }
    // As in moveDown, the row is restored while the cursor still stands on it.
    if (m_card.rowChanged)
        undoRow();
    if (m_window.up() == GridWindow::Move::Scroll)
        redrawRows();
    focusCursor(cell);
    showItemInfo(m_window.curRow());
    if (cell == Cell::Qty && !m_window.onEntryRow())
        highlightLine(m_window.curBox(), true);
}

void PurchaseEntry::leftKey(Cell cell)
{
    const Cell to = m_profile.leftOf(cell, liveOptions().allowBonus);
    // leftOf gives back the same cell when there is nothing to go to, and the focus then stays.
    if (to != cell)
        focusCursor(to);
}

void PurchaseEntry::clickOtherRow(Cell cell)
{
    // The bonus boxes are closed when no bonus is allowed, so the click is turned to the Code box.
    if (cell == Cell::Bonus && !m_bonusAllowed)
        cell = Cell::Code;
    focusCursor(cell);
}

void PurchaseEntry::boxFocusIn(int visible, Cell cell)
{
    // Focusing the cursor's row brings a second focus-in with visible equal to curBox, so the
    // redirection ends after one step.
    if (visible != m_window.curBox()) {
        // The focus stays on the cursor's row.
        clickOtherRow(cell);
        return;
    }
    QLineEdit *box = m_grid->box(visible, cell);
    // The display cells, and the bonus box when it is closed, keep the grid's colours and their
    // text is not selected.
    const bool painted = cell != Cell::Net && cell != Cell::AdvTax && (cell != Cell::Bonus || m_bonusAllowed);
    if (painted) {
        m_grid->paint(box, m_profile.whiteFocus.contains(cell) ? QColor(Qt::white) : kCyan, Qt::blue);
        // The name keeps its caret, so it can be corrected in place; in the other painted boxes,
        // typing replaces the selected text.
        if (cell != Cell::Name) {
            box->selectAll();
            // A click puts the caret after the focus; select once it is done.
            QTimer::singleShot(0, box, [box] {
                // The focus may have moved on before the event loop gets here, and a box that was
                // left must not be selected.
                if (box->hasFocus())
                    box->selectAll();
            });
        }
    }
    if (cell == Cell::Code) {
        if (!m_window.onEntryRow())
            highlightLine(visible, true);
        m_window.applyFullRule();
    }
}

// The visible row is passed in because the cursor may already be elsewhere: moveDown and moveUp
// change m_window before the focus moves, so curBox would name the new row.
void PurchaseEntry::boxFocusOut(int visible, Cell cell)
{
    m_grid->paintGrid(m_grid->box(visible, cell));
    // The counterpart of the highlight given in boxFocusIn for Code and in the cursor moves for
    // the quantity.
    if (cell == Cell::Code || cell == Cell::Qty)
        highlightLine(visible, false);
    m_lines->cellLeave(visible, cell);
}

void PurchaseEntry::titleClicked()
{
    if (!m_profile.titleClickHidesDiscount)
        return;
    // The discount values stay; they are drawn in the back colour.
    const PurchaseColours &c = m_grid->colours();
    // No flag is kept: the text colour of the discount box in visible row 10 tells whether the
    // column is shown. The grid therefore needs at least 11 rows.
    const bool shown = m_grid->box(10, Cell::Disc)->palette().color(QPalette::Text) != c.gridBack;
    for (int v = 0; v < PurchaseRowGrid::kRows; ++v) {
        QLineEdit *b = m_grid->box(v, Cell::Disc);
        // The base colour is passed back unchanged, so only the text changes between hidden and
        // shown.
        m_grid->paint(b, b->palette().color(QPalette::Base), shown ? c.gridBack : c.gridText);
    }
}

// --- new card and the keys --------------------------------------------------------------

bool PurchaseEntry::newCard()
{
    // No question means the card can go without asking. On a No nothing has been changed yet, and
    // false tells restoreLast to leave the card as it is.
    if (const std::optional<Question> q = CardRules::refresh(m_card))
        if (!dialogs().question(q->text, q->title, q->defaultYes))
            return false;
    m_card.clear();
    // clear() does not reset the costing switch, so the setting is read again and a change made
    // since the last card takes effect.
    m_card.avgCostOn = Settings::readAverageCost(m_db);
    m_date->setDate(Clock::today());
    // The next supplier's status is chosen afresh, after a committed line
    // or a reopened card alike.
    m_frame6->setEnabled(true);
    m_check1->setEnabled(true);
    if (m_profile.layout == PurchaseLayout::BatchExpiry)
        m_check1->setChecked(false);
    for (int v = 0; v < PurchaseRowGrid::kRows; ++v) {
        m_grid->clearRow(v);
        m_grid->setRowOpen(v, v == 0, m_bonusAllowed);
    }
    // After the card is emptied, so that the cursor starts again at the top, on the row opened
    // just above.
    m_window.reset();
    // Starting a running QTimer restarts its interval, so the next autosave comes a full ten
    // seconds after the new card.
    m_timer1->start();
    setSavedCaption();
    if (m_profile.refreshSetsPrevBalanceCaption)
        setPanel(6, QStringLiteral("Prev.Balance"));
    setPanel(7, QStringLiteral("0"));
    for (QLabel *l : {m_label6, m_label16, m_label17})
        l->setText(QStringLiteral("0.00"));
    m_label13->setText(m_profile.supplierNameAfterNew);
    m_text1->clear();
    m_label4->setText(QStringLiteral("Items : 0"));
    m_label5->setText(QStringLiteral("0"));
    // Save and Print stay off until tick finds a first line on the card.
    m_save->setEnabled(false);
    m_print->setEnabled(false);
    if (m_profile.refreshResetsPayments)
        m_text2->setText(QStringLiteral("0"));
    // The forecast of a card; the Short layout keeps its return tick.
    forecastCardNo(false);
    if (m_profile.refreshUnticksReturn)
        m_check1->setChecked(false);
    if (m_profile.refreshFocusesSupplier)
        focusBox(m_text1);
    return true;
}

void PurchaseEntry::newCardFromCode()
{
    newCard();
    // In the Detailed and Short layouts the supplier box takes the focus,
    // also when the user kept the card.
    if (m_profile.layout != PurchaseLayout::BatchExpiry)
        focusBox(m_text1);
}

void PurchaseEntry::homeKey()
{
    if (const std::optional<Refusal> r = CardRules::home(m_card)) {
        showRefusal(*r);
        return;
    }
    // The box may hold a caption such as "Payments" instead of an amount. That is cleared for
    // typing, while a number already entered is kept.
    if (!StockText::isNumber(m_text2->text()))
        m_text2->clear();
    focusBox(m_text2, false);
}

void PurchaseEntry::endInCode()
{
    if (const std::optional<Refusal> r = CardRules::endInCode(m_profile, m_card))
        showRefusal(*r);
    else
        focusBox(m_text3);
}

void PurchaseEntry::endInSupplier()
{
    if (const std::optional<Refusal> r = CardRules::endInSupplier(m_card))
        showRefusal(*r);
    else
        focusBox(m_text3);
}

void PurchaseEntry::endInPayments()
{
    if (const std::optional<Refusal> r = CardRules::endInPayments(m_profile, m_card)) {
        showRefusal(*r);
        return;
    }
    // The reverse of homeKey: when the box is left without a number, its caption returns. The
    // Short layout keeps the box as it is.
    if (m_profile.layout != PurchaseLayout::Short && !StockText::isNumber(m_text2->text()))
        m_text2->setText(QStringLiteral("Payments"));
    focusBox(m_text3);
}

// The conditions are checked here, so the action behind it may assume that there is a line to
// delete under the cursor.
void PurchaseEntry::deleteKey()
{
    if (const std::optional<Refusal> r = CardRules::deleteLine(m_card, m_window))
        showRefusal(*r);
    else
        m_actions->deleteLine(*this);
}

void PurchaseEntry::saveKey()
{
    const Question q = CardRules::save();
    if (dialogs().question(q.text, q.title, q.defaultYes))
        saveCard();
}

void PurchaseEntry::savePrintKey()
{
    const Question q = CardRules::saveAndPrint();
    if (!dialogs().question(q.text, q.title, q.defaultYes))
        return;
    // Only a stored card is printed: a refused or failed save must not
    // print the screen's card as if it were saved.
    saveCard();
    if (m_card.cardSaved)
        printCard();
}

void PurchaseEntry::tickReturn()
{
    if (m_profile.f7TicksReturn && m_check1->isEnabled())
        m_check1->setChecked(true);
}

void PurchaseEntry::reopenKey()
{
    reopenNumber(m_text3->text(), m_check1->isChecked());
}

// The number is written into the box as though it had been typed, so both ways of reopening pass
// the same check. The return flag is handed on directly and does not come from the tick.
void PurchaseEntry::reopenCard(qint64 number, bool isReturn)
{
    m_text3->setText(QString::number(number));
    reopenNumber(m_text3->text(), isReturn);
}

void PurchaseEntry::reopenNumber(const QString &number, bool isReturn)
{
    // A refusal stops before the action is called, so the card on the screen stays whole. The
    // number box goes back to "End" and the cursor to the lines.
    if (const std::optional<Refusal> r = CardRules::reopen(m_card)) {
        showRefusal(*r);
        m_text3->setText(QStringLiteral("End"));
        focusCursor(Cell::Code);
        return;
    }
    m_actions->reopen(*this, number, isReturn);
}

// Without a card argument the screen stays as openScreen left it. A missing return argument reads
// as false and so means an ordinary card.
void PurchaseEntry::applyArgs(const QVariantMap &args)
{
    const QVariant card = args.value(QString::fromLatin1(kArgCard));
    if (card.isValid())
        reopenCard(card.toLongLong(), args.value(QString::fromLatin1(kArgReturn)).toBool());
}

void PurchaseEntry::paymentKey()
{
    // For a saved card that is refused, the focus stays where it was after the message.
    if (const std::optional<Refusal> r = CardRules::payment(m_card)) {
        showRefusal(*r);
        // An unsaved card goes back to its lines.
        if (!m_card.cardSaved)
            focusCursor(Cell::Code);
    } else
        m_actions->payment(*this);
}

void PurchaseEntry::cellEnter(Cell cell)
{
    m_actions->cellEnter(*this, cell);
}

void PurchaseEntry::returnClicked()
{
    // Cards and returns are forecast separately, so the tick can change the number, but only where
    // the rule allows the forecast to be replaced.
    if (CardRules::returnClickForecasts(m_profile, m_card))
        forecastCardNo(m_check1->isChecked());
}

// --- buttons ---------------------------------------------------------------------------

void PurchaseEntry::closeScreen()
{
    // The question is put before anything is closed, so a No leaves the screen and its card
    // untouched.
    if (const std::optional<Question> q = CardRules::close(m_card))
        if (!dialogs().question(q->text, q->title, q->defaultYes))
            return;
    closeScreenWindow(this);
}

void PurchaseEntry::printCard()
{
    PurchasePrinting::print(printJob());
}

void PurchaseEntry::saveCard()
{
    m_actions->save(*this);
}

void PurchaseEntry::restoreLast()
{
    // The restore writes onto an empty card, so it goes ahead only if newCard really cleared the
    // old one.
    if (newCard())
        m_actions->restore(*this);
}

void PurchaseEntry::saleInvoice()
{
    // The profile is asked first, so where the button has no function a click gives no message
    // either. The return and the card's own rule come next, in that order.
    if (!m_profile.saleInvActs)
        return;
    if (m_check1->isChecked()) {
        dialogs().message(QString::fromLatin1(SaleHandOver::kReturnText),
                          QString::fromLatin1(SaleHandOver::kReturnTitle), Dialogs::Icon::Critical);
        return;
    }
    if (const std::optional<Refusal> r = CardRules::saleInvoice(m_card))
        showRefusal(*r);
    else
        m_actions->saleInvoice(*this);
}

void PurchaseEntry::ledgerReport()
{
    // Only a blank box is stopped here; whether the text names a supplier is decided by the
    // action.
    if (!m_text1->text().trimmed().isEmpty())
        m_actions->ledgerReport(*this, m_text1->text());
}

void PurchaseEntry::placeFloatingLists()
{
    const int w = qMin(800, m_main->width()), h = 320;
    // Twips become pixels at 15 to the pixel, the ratio at 96 dpi. A position of zero or less
    // means centred: with m_main 1000 wide, w is 800 and left is 100.
    const int left = m_profile.searchLeftTwips > 0 ? m_profile.searchLeftTwips / 15 : (m_main->width() - w) / 2;
    m_search->setGeometry(left, m_profile.searchTopTwips / 15, w, h);
    // The list is a child of m_main while the supplier box may move with the layout, so the point
    // below the box is translated into m_main's coordinates.
    const QPoint under = m_text1->mapTo(m_main, QPoint(0, m_text1->height()));
    m_list2->setGeometry(under.x(), under.y(), 360, 180);
}

// Collects the values from both the card and the widgets into one job, so printing needs no access
// to the screen. The lines are the committed ones; a row still being typed is not included.
PurchasePrintJob PurchaseEntry::printJob() const
{
    PurchasePrintJob j;
    j.layout = m_profile.layout;
    j.cardNo = m_card.cardNo;
    j.saved = m_card.cardSaved;
    j.editMode = m_card.editMode;
    j.isReturn = m_check1->isChecked();
    j.supplierCode = m_text1->text();
    j.supplierName = m_label13->text();
    j.date = m_date->date();
    j.lines = m_card.lines();
    j.itemsTotal = m_card.itemsTotal();
    j.advTaxTotal = m_card.advTaxTotal();
    return j;
}

} // namespace cnorda
