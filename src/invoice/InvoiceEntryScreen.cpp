/*
 * Builds and runs the sale invoice window: it lays out the header, the rows, the totals and the
 * floating pick frames, and links their signals to what happens next. The figures live in m_model.
 * The line, customer, save and edit flows do the work, and this class moves the cursor, redraws
 * the rows and shows the totals from the model. The constructor makes the flows first, then the
 * widgets, then calls openWindow, which fills them from the database and the settings. Open
 * windows share one list, through which they refresh each other's legends.
 */
#include "InvoiceEntryScreen.h"
#include "AddItemFrame.h"
#include "BatchPickGrid.h"
#include "CardListFrame.h"
#include "InvoiceCustomerFlow.h"
#include "InvoiceEditFlow.h"
#include "InvoiceHeader.h"
#include "InvoiceKeyMap.h"
#include "InvoiceLineFlow.h"
#include "InvoicePanels.h"
#include "InvoicePickGrid.h"
#include "InvoiceSaveFlow.h"
#include "InvoiceTotals.h"
#include "InvoiceWindows.h"
#include "OrderListEntry.h"
#include "PanelBar.h"
#include "QuantityChangeFrame.h"
#include "ui/GateKeys.h"

#include "maintenance/StartOfDay.h"
#include "maintenance/DataCheckBar.h"
#include "accounts/InvoiceLedgerPrint.h"

#include "core/Colours.h"
#include "core/Database.h"
#include "core/Numbers.h"
#include "core/ScreenColours.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/GateDialog.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

namespace {


// The list holds plain pointers and owns nothing: the constructor adds a window and the destructor
// takes it out, so an entry is valid as long as it is in the list. It is created at the first
// call.
QList<InvoiceEntryScreen *> &windows()
{
    static QList<InvoiceEntryScreen *> list;
    return list;
}

QColor colour(qint64 v)
{
    return InvoiceOpening::colorOf(v);
}

} // namespace

// The order matters: buildUi connects signals to the flows and hands this window to the key map
// and the frames, and openWindow already uses m_save and m_edit for the invoice number, so the
// flows must exist before both.
InvoiceEntryScreen::InvoiceEntryScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmInv1"));
    setWindowTitle(QStringLiteral("INVOICE 1st"));
    // Listed before openWindow runs, so that its loop over the open windows sets this window's
    // legend too.
    windows().append(this);
    m_lines = std::make_unique<InvoiceLineFlow>(*this);
    m_customer = std::make_unique<InvoiceCustomerFlow>(*this);
    m_save = std::make_unique<InvoiceSaveFlow>(*this);
    m_edit = std::make_unique<InvoiceEditFlow>(*this);
    buildUi();
    openWindow();
    // A colour chosen from the "&Color" menu: the background reaches every
    // open invoice window at once, the grid colours the active one only.
    connect(&ScreenColours::live(), &ScreenColours::changed, this,
            [this](ScreenColours::Screen screen, ScreenColours::Part part, qint64 value) {
                using P = ScreenColours::Part;
                // With two invoice windows open, a new background passes this test in both, while
                // a new grid text colour passes it only in the active one. A colour for another
                // screen stops here.
                if (screen != ScreenColours::Screen::Invoice || (part != P::Back && !isActiveScreen(this)))
                    return;
                // The chain ends in gridLine, so a part that is none of the three tested is stored
                // as the line colour. A new part needs its own branch.
                const QColor c = InvoiceOpening::colorOf(value);
                (part == P::Back       ? m_colours.back
                 : part == P::GridBack ? m_colours.gridBack
                 : part == P::GridText ? m_colours.gridText
                                       : m_colours.gridLine) = c;
                // A background change leaves the grid alone; a grid part repaints it as well.
                paintColours(part != P::Back);
            });
}

InvoiceEntryScreen::~InvoiceEntryScreen()
{
    // The boxes send focus events while the widget tree goes down; the key
    // map and the floating frames, whose handlers reach the flows, go first.
    delete m_keys;
    delete m_pick;
    delete m_batchGrid;
    delete m_qtyFrame;
    delete m_cardList;
    delete m_addItem;
    // Out of the list before the loop below, which would otherwise call refreshLegends on a window
    // that is being destroyed. The count of open windows is also reported down first, so the
    // others redraw after it.
    windows().removeAll(this);
    InvoiceWindows::closed();
    for (InvoiceEntryScreen *w : std::as_const(windows()))
        w->refreshLegends();
}

QList<InvoiceEntryScreen *> InvoiceEntryScreen::openWindows()
{
    return windows();
}

// Makes the widgets and wires them, but reads no data: openWindow does that afterwards. Widgets
// created with this window as parent are deleted with it by Qt, apart from those the destructor
// deletes early.
void InvoiceEntryScreen::buildUi()
{
    setAutoFillBackground(true);
    m_header = new InvoiceHeader(this);
    m_grid = new InvoiceRowGrid(this);
    m_totals = new InvoiceTotals(this);
    m_sbg1 = new PanelBar(QStringLiteral("SBG1"),
                          {500, 1100, 500, 900, 900, 100, 700, 900, 500, 900, 600, 900, 500, 900, 800, 1200}, this);
    m_sbm1 = new PanelBar(QStringLiteral("SBM1"), {1800, 2000, 1500}, this);
    // Seven pairs of a wide and a narrow panel, 1000 and 650, so SBExp has 14 panels.
    QList<int> batchWidths;
    for (int i = 0; i < 7; ++i)
        batchWidths << 1000 << 650;
    m_sbExp = new PanelBar(QStringLiteral("SBExp"), batchWidths, this);
    // These panels hold fixed captions. The figures belong to other panels of the same bar, which
    // openWindow and showTotals fill.
    const struct { int panel; const char *caption; } captions[] = {
        {ItemBarPanel::QtyCaption, "Qty"},           {ItemBarPanel::CostCaption, "CST"},
        {ItemBarPanel::RetailCaption, "Retail"},     {ItemBarPanel::LineProfitCaption, "Item"},
        {ItemBarPanel::InvoiceProfitCaption, "InvP"}, {ItemBarPanel::DayProfitCaption, "TD"},
        {ItemBarPanel::GrandTotalCaption, "G.Total"}};
    for (const auto &c : captions)
        m_sbg1->setText(c.panel, QString::fromLatin1(c.caption));

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m_header);
    lay->addWidget(m_grid, 0, Qt::AlignHCenter);
    lay->addWidget(m_totals);
    lay->addWidget(m_sbg1);
    lay->addWidget(m_sbm1);
    lay->addWidget(m_sbExp);
    lay->addStretch(1);

    // Floating frames over the rows.
    PickGrid::Style pickStyle;
    pickStyle.frameName = "Frame9";
    pickStyle.viewName = "MSF2";
    pickStyle.detailStretch = {1, 4, 2, 1};
    pickStyle.itemPricePoints = 20;
    m_pick = new PickGrid(pickStyle, this);
    // The frames are placed by hand and stay out of the layout, so they lie over the rows and do
    // not push them down when shown.
    m_pick->setGeometry(20, 120, 880, 300);
    m_batchGrid = new BatchPickGrid(this);
    m_batchGrid->setGeometry(240, 160, 320, 160);
    m_qtyFrame = new QuantityChangeFrame(this);
    m_qtyFrame->setGeometry(240, 180, 340, 90);
    m_cardList = new CardListFrame(*this);
    m_cardList->setGeometry(300, 110, 380, 320);
    m_addItem = new AddItemFrame(*this);
    m_addItem->setGeometry(120, 140, 760, 120);

    // Key filters first: the key map installed after them sees each key first.
    for (int v = 0; v < InvoiceRowGrid::kRows; ++v) {
        const RowBoxes &r = m_grid->row(v);
        KeyFilterInstaller::install(r.code, NoSqlCharsNoBrackets);
        NumberBox::quantity(r.price, OnlyQtyChars);
        NumberBox::quantity(r.qty, OnlyDigits);
        NumberBox::quantity(r.bonus, OnlyDigits);
        NumberBox::quantity(r.disc, OnlyNumber);
        KeyFilterInstaller::install(r.total, [](char16_t k) { return k == KeyBackspace ? k : char16_t(0); });
    }
    KeyFilterInstaller::install(m_header->accNo, NoSqlChars);
    NumberBox::amount(m_totals->received, OnlyDigits);
    NumberBox::code(m_header->invNo, OnlyDigits);
    m_keys = new InvoiceKeyMap(*this);
    m_keys->install();

    // One pick grid serves both customers and items. Its mode at the moment of the key decides
    // which flow gets the answer, so the mode must still be the one the list was opened with.
    connect(m_pick, &InvoicePickGrid::entered, this, [this] {
        if (m_pick->mode() == InvoicePickGrid::Mode::Customers)
            m_customer->pickEntered();
        else
            m_lines->pickEntered();
    });
    connect(m_pick, &InvoicePickGrid::escaped, this, [this] {
        if (m_pick->mode() == InvoicePickGrid::Mode::Customers)
            m_customer->pickEscaped();
        else
            m_lines->pickEscaped();
    });
    connect(m_batchGrid, &BatchPickGrid::picked, this, [this](const QString &b) { m_lines->batchPicked(b); });
    connect(m_batchGrid, &BatchPickGrid::closed, this, [this] { m_lines->batchGridClosed(); });
    connect(m_qtyFrame, &QuantityChangeFrame::entered, this, [this](const QString &q) { m_lines->quantityChanged(q); });
    // The LineProfit panel stands for the whole group here: if it is visible the click hides the
    // group, otherwise it shows it. toggleProfitPanels instead flips each panel by itself.
    connect(m_sbg1, &PanelBar::clicked, this, [this] {
        if (m_sbg1->isPanelVisible(ItemBarPanel::LineProfit))
            hideProfitPanels();
        else
            showProfitPanels();
    });
    connect(m_totals, &InvoiceTotals::captionClicked, this, &InvoiceEntryScreen::showProfitPanels);
    connect(m_header, &InvoiceHeader::accNoCaptionClicked, this, &InvoiceEntryScreen::hideProfitPanels);
    connect(m_header, &InvoiceHeader::profitGateClicked, this, &InvoiceEntryScreen::askProfitGate);
    connect(m_header, &InvoiceHeader::headerClicked, m_header->datePicker, &QWidget::hide);
    // The picker opens only while no saved invoice is being edited, so a double click cannot
    // change the date of one.
    connect(m_header, &InvoiceHeader::dateDoubleClicked, this, [this] {
        if (!m_model.editing)
            m_header->datePicker->show();
    });
    // A chosen date goes to the model and to the label together, and the picker closes itself.
    // Code that sets the picker's date without wanting this must block its signals, as openWindow
    // does.
    connect(m_header->datePicker, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        m_model.date = d;
        m_header->date->setText(d.toString(QStringLiteral("dd - MM - yyyy")));
        m_header->datePicker->hide();
    });
    connect(m_header->tracking, &QCheckBox::clicked, this,
            [this](bool on) { InvoiceOpening::setTrackingSale(m_db, on); });
    // textEdited comes from typing and not from setText, so writing the dashed text back does not
    // call this handler again. The caret then goes to the end, behind a dash just put in.
    connect(m_header->cnic, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString dashed = CustomerLookup::cnicAfterEdit(t);
        if (dashed != t) {
            m_header->cnic->setText(dashed);
            m_header->cnic->end(false);
        }
    });
    connect(m_header->ledger, &QPushButton::clicked, this, &InvoiceEntryScreen::ledgerReport);
    // Ticked by F7 or by the mouse: a saved invoice keeps how it was
    // settled; an unsaved one shows the balance the return or the sale
    // would leave.
    connect(m_header->returnInvoice, &QCheckBox::toggled, this, [this](bool on) {
        if (m_model.savedInvoiceShown())
            return;
        m_model.settlement = on ? InvoiceModel::Settlement::ReturnToAccount : InvoiceModel::Settlement::Sale;
        showTotals();
    });
    connect(m_totals->clear, &QPushButton::clicked, this, [this] { newInvoiceKey(false); });
    // For accounts 1 to 3 the cursor goes back to the code box after saveKey returns, whether the
    // invoice was saved or the user declined.
    connect(m_totals->save, &QPushButton::clicked, this, [this] {
        saveKey(false);
        if (m_model.accNo >= 1 && m_model.accNo <= 3)
            focusCursor(RowCol::Code);
    });
    connect(m_totals->savePrint, &QPushButton::clicked, this, [this] { savePrintKey(false); });
    connect(m_totals->loadUnsaved, &QPushButton::clicked, this, &InvoiceEntryScreen::loadUnsaved);
    connect(m_totals->exit, &QPushButton::clicked, this, &InvoiceEntryScreen::exitScreen);
    connect(m_totals->loadCard, &QPushButton::clicked, this, &InvoiceEntryScreen::loadCard);
    // Bound to textEdited, so only typing by the user counts as an edit of the amount; text set by
    // the program does not reach receivedEdited.
    connect(m_totals->received, &QLineEdit::textEdited, this, [this] { m_save->receivedEdited(); });

    // Made here but not started: openWindow starts it at its end, and stopClock and startClock
    // pause and resume it.
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &InvoiceEntryScreen::tick);
}

// Brings a freshly built window to an empty new invoice: model, date, salesmen, colours, the day's
// jobs, the next number, the grid set-up, and last the clock and the autosave. It runs once, from
// the constructor, before the window is shown.
void InvoiceEntryScreen::openWindow()
{
    const Options &o = liveOptions();
    // Cash-book rows with nothing in and nothing out go.
    try {
        Startup::deleteEmptyCashRows(m_db);
    } catch (const DbError &) {
        // Safe to skip: rows with nothing in and nothing out change no
        // balance, and the next opening or start-up deletes them.
    }
    const QDate today = Clock::today();
    m_sbm1->setText(CountBarPanel::CounterSale, QStringLiteral("C.Sale : ") + Numbers::fmt0(InvoiceOpening::counterSaleToday(m_db, today)));

    m_model.clear();
    // Set after the clear, so that the clear cannot undo it.
    m_model.date = today;
    setStatus(QStringLiteral("Status"), colour(Colour::SilverGrey));

    // Counted as open before the legends are redrawn, so they are written with this window
    // included.
    InvoiceWindows::opened();
    for (InvoiceEntryScreen *w : std::as_const(windows()))
        w->refreshLegends();

    m_header->date->setText(today.toString(QStringLiteral("dd - MM - yyyy")));
    // Blocked so that the dateChanged handler from buildUi does not run: the label already shows
    // today and the model already holds it.
    m_header->datePicker->blockSignals(true);
    m_header->datePicker->setDate(today);
    m_header->datePicker->blockSignals(false);
    // Shows the time at once; otherwise the clock would stay blank until a second after the timer
    // starts.
    tick();
    m_sbg1->setText(ItemBarPanel::InvoiceProfit, QStringLiteral("0"));
    m_sbg1->setText(ItemBarPanel::LineProfit, QStringLiteral("0"));

    m_header->salesman->addItems(InvoiceOpening::salesmen(m_db));
    m_header->salesman->setCurrentIndex(0);

    // Either the panels 9 to 14 are switched on, or the profit group is hidden together with the
    // date picker.
    if (o.showDailyProfit) {
        for (int p = 9; p <= 14; ++p)
            m_sbg1->setPanelVisible(p, true);
    } else {
        hideProfitPanels();
    }
    applyColours();

    m_sbg1->setText(ItemBarPanel::DayProfit, Numbers::fmt0(runStartOfDayJobs()));

    // The next free number goes to three places: the save logic, which invoiceNo() reads, the
    // header's caption and box, and the edit flow as its limit for browsing. They must start out
    // equal.
    const qint64 invNo = InvoiceOpening::nextInvoiceNo(m_db);
    setInvoiceNo(invNo);
    m_header->invNoCaption->setText(QStringLiteral("Inv # :") + QString::number(invNo));
    m_header->invNo->setText(QString::number(invNo));
    m_edit->logic().setBrowseLimit(invNo);

    const bool batchStyle = o.purchaseLayout == Options::PurchaseLayout::BatchExpiry;
    InvoiceRowGrid::Setup setup;
    // The batch column shows in the batch and expiry layout, or when a warranty is in use. In the
    // batch and expiry layout it is left out of the tab order, which matches tabInRow: that one
    // stops at Batch only outside this layout and with a warranty.
    setup.batchVisible = batchStyle || o.warranty != Options::Warranty::None;
    setup.batchInTabOrder = !batchStyle;
    setup.bonusAllowed = o.allowBonus;
    m_grid->setUp(setup, m_colours);
    m_sbExp->setVisible(batchStyle);
    m_header->prevCaption->hide();
    m_header->prevBalance->hide();
    // Drawn after setUp, which decides the columns, and from the cleared model, so the rows come
    // up empty with the first one open for typing.
    redrawRows();
    showTotals();

    // Read at every opening from the stored settings, so that a rate saved
    // on another workstation counts at once.
    m_model.advTerms = InvoiceOpening::advanceTaxTerms(m_db);
    applyAdvanceTax();
    m_header->tracking->setChecked(InvoiceOpening::trackingSale(m_db));
    m_clock->start();
    m_edit->startAutosave();
}

double InvoiceEntryScreen::runStartOfDayJobs()
{
    // The first opening of an invoice window on a new day, on any
    // workstation, runs the day's jobs (database check, daily copy, month
    // row); every opening brings the day's profit up to date. The main menu
    // screen says "Copying Data Base. Please Wait ....." while the copy runs.
    const auto copying = [](bool shown) {
        for (ScreenHost *host : ScreenHost::all())
            host->showCopyingNotice(shown);
    };
    // The check and the copy read the whole file: they run beside the
    // screens, which go on painting, with the check's bar over the main
    // window (this one is not shown yet).
    QWidget *over = window();
    // Takes the first host that is also a widget. Without one the bar stays over this widget's own
    // window.
    for (ScreenHost *host : ScreenHost::all()) {
        if (auto *w = dynamic_cast<QWidget *>(host)) {
            over = w;
            break;
        }
    }
    // Declared before the jobs and alive until this method returns, because longJobs carries its
    // progress object into the run.
    DataCheckBar bar(over);
    DayLongJobs longJobs;
    longJobs.beside = true;
    longJobs.checkProgress = bar.progress();
    const StartOfDayResult r = StartOfDay::runIfFirstOpeningToday(m_db, copying, longJobs);
    // Takes the notice down once the jobs return, also when they had nothing to do.
    copying(false);
    return r.dayProfit;
}

void InvoiceEntryScreen::applyColours()
{
    m_colours = InvoiceOpening::colours(m_db);
    paintColours(true);
}

// Applies m_colours as it stands, so the caller must update it first. The header and the totals
// get the background by calls of their own; the grid is repainted only when asked.
void InvoiceEntryScreen::paintColours(bool grid)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, m_colours.back);
    setPalette(p);
    m_header->setBackColour(m_colours.back);
    m_totals->setBackColour(m_colours.back);
    if (grid)
        m_grid->setColours(m_colours);
}

void InvoiceEntryScreen::refreshLegends()
{
    m_totals->windowsLegend->setText(InvoiceWindows::legend());
}

void InvoiceEntryScreen::tick()
{
    m_header->clock->setText(Clock::now().time().toString(QStringLiteral("hh:mm:ss")));
}

void InvoiceEntryScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window can be shown many times, for example after being minimised. The flag lets the
    // connections be made once; made again, each activation would run activated() several times.
    // They wait for the first show because the constructor runs before a host can put the widget
    // in its subwindow.
    if (m_activationHooked)
        return;
    m_activationHooked = true;
    if (ScreenHost *host = ScreenHost::of(this))
        connect(host->notifier(), &ScreenHostNotifier::profitPanelsShown, this, &InvoiceEntryScreen::showProfitPanels);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates was, Qt::WindowStates now) {
            // Reacts only to the step from inactive to active. Maximising a window that is active
            // before and after also changes its state, but does not count as an activation.
            if (!(was & Qt::WindowActive) && (now & Qt::WindowActive))
                activated();
        });
    }
    m_header->accNo->setFocus();
}

void InvoiceEntryScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Covers a window that stands alone. Inside a subwindow isWindow() is false, so the hook from
    // showEvent does the job and activated() is not run twice.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        activated();
}

void InvoiceEntryScreen::closeEvent(QCloseEvent *event)
{
    // The save flow decides. When it says no, the ignored event keeps the window open and the
    // invoice as it is.
    if (!m_save->mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void InvoiceEntryScreen::applyArgs(const QVariantMap &args)
{
    // The main window handles "reopen" itself before it brings the window
    // to the front; nothing else is meant for this screen.
    for (auto it = args.cbegin(); it != args.cend(); ++it) {
        if (it.key() != QLatin1String("reopen"))
            qWarning("frmInv1: argument \"%s\" is not used by the invoice screen", qPrintable(it.key()));
    }
}

qint64 InvoiceEntryScreen::invoiceNo() const
{
    // The number is kept in the save logic alone; this getter and setInvoiceNo both go there, so
    // no second copy can drift from it.
    return m_save->logic().invNo();
}

void InvoiceEntryScreen::setInvoiceNo(qint64 invNo)
{
    m_save->logic().setInvNo(invNo);
}

void InvoiceEntryScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // A click that no child widget takes brings the typing back to the code box of the cursor's
    // row.
    focusCursor(RowCol::Code);
}

void InvoiceEntryScreen::activated()
{
    if (InvoiceOpening::clockLooksWrong(Clock::today()))
        dialogs().message(QStringLiteral("Please Correct the Date and time"), QStringLiteral("Date Time"),
                          Dialogs::Icon::Critical);
    // Read again because the setting is stored in the database and another window may have changed
    // it. setChecked does not send clicked, so this does not write the value back.
    m_header->tracking->setChecked(InvoiceOpening::trackingSale(m_db));
}

// --- helpers -----------------------------------------------------------------

QLineEdit *InvoiceEntryScreen::cursorBox(RowCol col) const
{
    // screenRow() is the cursor's row on the screen and row() its line in the model. Once the grid
    // has scrolled the two differ, so boxes are found by the first and lines by the second.
    return m_grid->box(m_model.screenRow(), col);
}

void InvoiceEntryScreen::focusCursor(RowCol col, bool select)
{
    QLineEdit *box = cursorBox(col);
    box->setFocus(Qt::OtherFocusReason);
    if (select)
        box->selectAll();
}

TypedRow InvoiceEntryScreen::typedRow() const
{
    const RowBoxes &r = m_grid->row(m_model.screenRow());
    // The values are matched to TypedRow by position, so this order must follow the order of its
    // fields.
    return {r.code->text(), r.name->text(), r.batch->text(), r.price->text(),
            r.qty->text(),  r.bonus->text(), r.stax->text(), r.disc->text()};
}

LineEntry::Context InvoiceEntryScreen::entryContext() const
{
    LineEntry::Context c;
    c.options = liveOptions();
    c.returnInvoice = m_header->returnInvoice->isChecked();
    c.today = Clock::today();
    c.freed = m_model.freed;
    return c;
}

void InvoiceEntryScreen::redrawRows()
{
    for (int v = 0; v < InvoiceRowGrid::kRows; ++v) {
        const int a = m_model.arrayRowAt(v);
        m_grid->showLine(v, m_model.line(a));
        // Rows up to and including count() are open. With 3 lines, array rows 0 to 2 hold them,
        // row 3 is the entry row, and row 4 onwards is disabled.
        m_grid->setRowEnabled(v, a <= m_model.count());
        m_grid->setRowTyping(v, !m_model.locked);
    }
}

void InvoiceEntryScreen::showRowsAsSaved()
{
    // A saved invoice commits no further line: its rows take no typing,
    // and the row after its last line shows nothing, whatever was left in
    // it before the save.
    for (int v = 0; v < InvoiceRowGrid::kRows; ++v) {
        const InvoiceLine &l = m_model.line(m_model.arrayRowAt(v));
        // Rows with a line keep what they show; only the empty ones are wiped.
        if (l.isEmpty())
            m_grid->clearRow(v);
        m_grid->setRowTyping(v, !m_model.locked);
    }
}

// Draws the model's line over whatever the row shows. The model is not touched, so this is how
// uncommitted typing is thrown away.
void InvoiceEntryScreen::restoreRow(int visible, int arrayRow)
{
    m_grid->showLine(visible, m_model.line(arrayRow));
}

void InvoiceEntryScreen::showTotals()
{
    m_totals->total->setText(Numbers::fmt2(m_model.total()));
    m_totals->advTax->setText(Numbers::fmt2(m_model.advTax()));
    m_totals->grandTotal->setText(Numbers::fmt2(m_model.grandTotal()));
    m_sbg1->setText(ItemBarPanel::InvoiceProfit, Numbers::fmt0(m_model.profit()));
    m_sbg1->setText(ItemBarPanel::BalanceWithInvoice, Numbers::fmt0(m_model.balanceWithInvoice()));
    // The Received box is read into the model here, before newBalance() is asked for, so the new
    // balance counts the amount now in the box. Callers that save rely on this step too.
    m_model.setReceived(Numbers::leadingNumber(m_totals->received->text()));
    m_totals->newBalance->setText(Numbers::fmt0(m_model.newBalance()));
}

void InvoiceEntryScreen::setStatus(const QString &text, const QColor &colour)
{
    m_header->status->setText(text);
    QPalette p = m_header->status->palette();
    p.setColor(QPalette::WindowText, colour);
    m_header->status->setPalette(p);
}

void InvoiceEntryScreen::setStatusNotSaved()
{
    setStatus(QStringLiteral("Not Saved"), Qt::red);
}

void InvoiceEntryScreen::applyAdvanceTax()
{
    // Shows only whether the advance tax is on. The tax amounts appear through showTotals.
    InvoiceHeader::setShapeColour(m_header->shapeAdvTax, m_model.advTerms.advTaxOn ? Colour::Green : Colour::PaleBlue);
}

void InvoiceEntryScreen::paintAccepted(QLineEdit *box)
{
    m_grid->paint(box, colour(Colour::LightOrange), Qt::black);
}

// --- cursor moves and focus ----------------------------------------------------

void InvoiceEntryScreen::moveDown(RowCol col)
{
    // The entry row is the last place to go: below it there is no line.
    if (!m_model.onCommittedLine())
        return;
    // Remembered before the flag is cleared, as it is needed again at the end. The typing must be
    // undone before down(), because afterwards screenRow() and row() point at the next line.
    const bool wasPending = m_model.pending;
    if (wasPending) {
        restoreRow(m_model.screenRow(), m_model.row());
        m_model.pending = false;
    }
    // Without a scroll the rows on the screen are still right and only the focus moves.
    if (m_model.down() == InvoiceModel::Move::Scroll)
        redrawRows();
    if (col == RowCol::Code)
        m_model.applyMoveScrollRules();
    focusCursor(col);
    // If typing was just thrown away the row information is not refreshed; otherwise it follows
    // the cursor, but only in the code column.
    if (col == RowCol::Code && !wasPending)
        m_lines->showRowInfo(m_model.row());
}

void InvoiceEntryScreen::moveUp(RowCol col)
{
    // From the first line, Up in the code column leaves the rows for the customer's name; in the
    // other columns it does nothing.
    if (m_model.row() <= 0) {
        if (col == RowCol::Code)
            m_header->name->setFocus();
        return;
    }
    const bool wasPending = m_model.pending;
    if (wasPending) {
        restoreRow(m_model.screenRow(), m_model.row());
        m_model.pending = false;
    }
    if (m_model.up() == InvoiceModel::Move::Scroll)
        redrawRows();
    if (col == RowCol::Code)
        m_model.applyMoveScrollRules();
    focusCursor(col);
    if (col == RowCol::Code && !wasPending)
        m_lines->showRowInfo(m_model.row());
}

void InvoiceEntryScreen::toFirstLine()
{
    // No restoreRow is needed here, since redrawRows below draws each visible row from the model
    // again.
    m_model.pending = false;
    m_model.toFirstLine();
    redrawRows();
    focusCursor(RowCol::Code);
    m_lines->showRowInfo(m_model.row());
}

void InvoiceEntryScreen::toEntryRow()
{
    // Restored by hand, because the rows are redrawn only when the move scrolls.
    if (m_model.pending) {
        restoreRow(m_model.screenRow(), m_model.row());
        m_model.pending = false;
    }
    if (m_model.toEntryRow() == InvoiceModel::Move::Scroll)
        redrawRows();
    focusCursor(RowCol::Code);
    m_lines->showRowInfo(m_model.row());
}

// The cursor does not follow the click: the focus returns to the cursor's own row, in the clicked
// column. A click on Bonus goes to Code when bonus is not allowed.
void InvoiceEntryScreen::clickOtherRow(RowCol col)
{
    if (col == RowCol::Bonus && !liveOptions().allowBonus)
        col = RowCol::Code;
    focusCursor(col);
}

void InvoiceEntryScreen::tabInRow(RowCol col, bool backwards)
{
    const Options &o = liveOptions();
    const bool batchStyle = o.purchaseLayout == Options::PurchaseLayout::BatchExpiry;
    QList<RowCol> order{RowCol::Code, RowCol::Name};
    if (!batchStyle && o.warranty != Options::Warranty::None)
        order << RowCol::Batch;
    order << RowCol::Price << RowCol::Qty;
    if (o.allowBonus)
        order << RowCol::Bonus;
    order << RowCol::Disc;
    const int at = int(order.indexOf(col));
    const int n = int(order.size());
    // Adding n - 1 steps back without going below zero. With the five columns Code, Name, Price,
    // Qty and Disc, back from Code gives (0 + 4) % 5 = 4, Disc, and forward from Disc gives (4 +
    // 1) % 5 = 0, Code. A column outside the order goes to Code.
    const int next = at < 0 ? 0 : (at + (backwards ? n - 1 : 1)) % n;
    focusCursor(order.at(next));
}

void InvoiceEntryScreen::boxFocusIn(int visible, RowCol col)
{
    if (visible != m_model.screenRow())
        return; // only the cursor's row takes part in the focus scheme
    if (col == RowCol::Code)
        m_model.setScrollMode();
    QLineEdit *box = m_grid->box(visible, col);
    const bool bonus = col == RowCol::Bonus && liveOptions().allowBonus;
    const bool painted = col == RowCol::Code || col == RowCol::Name || col == RowCol::Price || col == RowCol::Qty
        || col == RowCol::Disc || bonus;
    if (painted) {
        m_grid->paint(box, Qt::white, Qt::blue);
        box->selectAll();
        // A click puts the caret after the focus; select once it is done.
        QTimer::singleShot(0, box, [box] {
            // The focus may have moved on by the time this runs. The box is also the timer's
            // context, so Qt drops the call if the box is deleted first.
            if (box->hasFocus())
                box->selectAll();
        });
    } else if (col == RowCol::Batch) {
        box->selectAll();
        // An empty batch box opens for typing when it gets the focus, unless the invoice is
        // locked; one with text keeps its state.
        if (box->text().isEmpty() && !m_model.locked)
            box->setReadOnly(false);
    }
    // On a committed line Name, Qty and Disc turn light green to mark it, except the box with the
    // focus, which keeps its own paint. boxFocusOut takes the marking off.
    if (m_model.onCommittedLine()
        && (col == RowCol::Code || col == RowCol::Price || col == RowCol::Qty || bonus || col == RowCol::Disc)) {
        for (RowCol other : {RowCol::Name, RowCol::Qty, RowCol::Disc}) {
            if (other != col)
                m_grid->paint(m_grid->box(visible, other), colour(Colour::LightGreen), Qt::blue);
        }
    }
}

void InvoiceEntryScreen::boxFocusOut(int visible, RowCol col)
{
    // Works on the row being left and does not compare it with the cursor's row: moveDown and
    // moveUp move the cursor in the model before the focus, so the two may already differ.
    QLineEdit *box = m_grid->box(visible, col);
    m_grid->paintGrid(box);
    for (RowCol other : {RowCol::Name, RowCol::Qty, RowCol::Disc})
        m_grid->paintGrid(m_grid->box(visible, other));
    // A row without an item stays empty: only an item's price and quantity
    // are shaped as figures when the box is left.
    if (m_grid->box(visible, RowCol::Name)->text().isEmpty()) {
        // A code typed without an item being found for it is removed. With an item, an empty
        // quantity becomes 0 and a price such as 12.5 becomes 12.50.
        if (col == RowCol::Code)
            box->clear();
    } else if (col == RowCol::Qty && box->text().isEmpty()) {
        box->setText(QStringLiteral("0"));
    } else if (col == RowCol::Price) {
        box->setText(Numbers::fmt2(Numbers::leadingNumber(box->text())));
    }
}

void InvoiceEntryScreen::restoreCursorRow()
{
    restoreRow(m_model.screenRow(), m_model.row());
    m_model.pending = false;
}

// --- keys ------------------------------------------------------------------------

void InvoiceEntryScreen::escapeInCode()
{
    m_model.skipDoubleCheck = true;
    // isVisibleTo asks whether the column is shown within the grid, whatever the state of the
    // window itself.
    if (cursorBox(RowCol::Batch)->isVisibleTo(m_grid))
        cursorBox(RowCol::Batch)->setReadOnly(false);
}

void InvoiceEntryScreen::openBatchPick()
{
    // Only opens the list for the typed code. The choice comes back through the picked and closed
    // signals connected in buildUi.
    m_batchGrid->open(BatchPick::load(m_db, cursorBox(RowCol::Code)->text()));
}

void InvoiceEntryScreen::homeInCode()
{
    if (m_model.saved)
        goRecovery();
    else
        dialogs().message(QStringLiteral("Fisrt save the invoice, please"), QStringLiteral("Invoice NOT saved"),
                          Dialogs::Icon::Information);
}

void InvoiceEntryScreen::toInvoiceNumber()
{
    m_header->invNo->setFocus();
    m_header->invNo->selectAll();
}

void InvoiceEntryScreen::minimiseWindow()
{
    // Inside the main window it is the subwindow around this widget that must be minimised; a
    // window standing alone does it itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
    if (ScreenHost *host = ScreenHost::of(this))
        host->hideMainMenu();
}

void InvoiceEntryScreen::maximiseWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMaximized();
    else
        showMaximized();
}

bool InvoiceEntryScreen::profitPanelsShown() const
{
    return m_sbg1->isPanelVisible(ItemBarPanel::LineProfit);
}

void InvoiceEntryScreen::toggleProfitPanels()
{
    for (int p : ItemBarPanel::ProfitGroup)
        m_sbg1->setPanelVisible(p, !m_sbg1->isPanelVisible(p));
}

void InvoiceEntryScreen::showProfitPanels()
{
    for (int p : ItemBarPanel::ProfitGroup)
        m_sbg1->setPanelVisible(p, true);
}

void InvoiceEntryScreen::hideProfitPanels()
{
    for (int p : ItemBarPanel::ProfitGroup)
        m_sbg1->setPanelVisible(p, false);
    // The date picker goes with the profit panels, so a click on the account caption closes it
    // too.
    m_header->datePicker->hide();
}

void InvoiceEntryScreen::askProfitGate()
{
    // Shows no panel itself: showProfitPanels is tied to the host's profitPanelsShown signal in
    // showEvent. Without a host nothing is asked.
    if (ScreenHost *host = ScreenHost::of(this))
        GateDialog::ask(*host, QString::fromLatin1(GateKey::ShowProfit), QStringLiteral("Show Profit"), this);
}

void InvoiceEntryScreen::addToOrderList()
{
    OrderListEntry::add(m_db, cursorBox(RowCol::Code)->text(), cursorBox(RowCol::Name)->text());
}

void InvoiceEntryScreen::openNewWindow()
{
    // Asked before the new window is made, because its constructor already counts it as open and
    // runs the whole opening.
    if (!InvoiceWindows::canOpenAnother()) {
        dialogs().message(InvoiceWindows::refusal(), QString::fromLatin1(InvoiceWindows::kRefusalTitle),
                          Dialogs::Icon::Critical);
        return;
    }
    auto *w = new InvoiceEntryScreen(m_db);
    if (ScreenHost *host = ScreenHost::of(this)) {
        host->showScreen(w, ShowMode::Show);
    } else {
        // With no host to keep it, the window must delete itself on closing; only its destructor
        // takes it off the list and the count.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
}

void InvoiceEntryScreen::saveKey(bool fromDiscount)
{
    // The button needs lines that are not yet saved. From the discount box only a saved invoice is
    // refused, and the question is asked only when there are unsaved lines.
    const bool unsaved = m_model.count() > 0 && !m_model.saved;
    if (fromDiscount && m_model.saved) {
        dialogs().message(QStringLiteral("Already Saved. Can not save again"), QStringLiteral("Already Saved"),
                          Dialogs::Icon::Critical);
        return;
    }
    if (!fromDiscount && !unsaved) {
        dialogs().message(QStringLiteral("Invoice already Saved. Can not save again"), QStringLiteral("Already Saved"),
                          Dialogs::Icon::Critical);
        return;
    }
    // The customer must be settled before the user is asked; a false here ends the save with
    // nothing written by this method.
    if (!m_customer->settle())
        return;
    if (unsaved && !dialogs().question(QStringLiteral("Do you want to save the List?"), QStringLiteral("NOT Saved")))
        return;
    // Worked out afresh from the lines, then shown, which also brings the Received box into the
    // model, so the save works with the figures on the screen.
    m_model.recomputeTotals();
    showTotals();
    // Set on each path, since a value left from an earlier Save and Print would otherwise print
    // this invoice as well.
    m_model.printAfterSave = false;
    saveInvoice();
}

void InvoiceEntryScreen::savePrintKey(bool fromDiscount)
{
    if (!fromDiscount) {
        // Compared as shown, with two decimals, so a total that rounds to 0.00 counts as nothing
        // to print.
        if (Numbers::fmt2(m_model.total()) == QLatin1String("0.00"))
            return;
        // From the button a saved invoice is printed again without a new save; from the discount
        // box it is refused with a message.
        if (m_model.saved) {
            printInvoice();
            return;
        }
    } else if (m_model.saved) {
        dialogs().message(QStringLiteral("Already Saved. Can not save again"), QStringLiteral("Already Saved"),
                          Dialogs::Icon::Critical);
        return;
    }
    if (!m_customer->settle())
        return;
    if (m_model.count() > 0
        && !dialogs().question(QStringLiteral("Do you want to save and print the List?"), QStringLiteral("NOT Saved")))
        return;
    m_model.recomputeTotals();
    showTotals();
    m_model.printAfterSave = true;
    saveInvoice();
}

void InvoiceEntryScreen::newInvoiceKey(bool fromDiscount)
{
    // Asks only when lines would be lost; an empty or saved invoice is replaced at once.
    if (m_model.count() > 0 && !m_model.saved
        && !dialogs().question(QStringLiteral("This List is NOT saved!. Do You want to Refresh?"),
                               QStringLiteral("NOT Saved!"), false))
        return;
    if (!fromDiscount)
        m_grid->paintGrid(cursorBox(RowCol::Code));
    newInv();
    m_header->accNo->setFocus();
}

void InvoiceEntryScreen::toggleReturn()
{
    QCheckBox *box = m_header->returnInvoice;
    // setChecked sends toggled, so the settlement and the totals have already changed when the
    // message below appears. Switching the return off ends quietly and leaves the focus where it
    // is.
    box->setChecked(!box->isChecked());
    if (!box->isChecked())
        return;
    dialogs().message(QStringLiteral("Invoice will be returned"), QStringLiteral("Return Stock"),
                      Dialogs::Icon::Information);
    focusCursor(RowCol::Code);
}

// --- actions of the save flow -------------------------------------------

QString InvoiceEntryScreen::notAvailableText(const QString &function)
{
    return InvoiceSaveLogic::notAvailableText(function);
}

// These forward to the flow or frame that does the work, so buttons and keys need to know only
// this window.
void InvoiceEntryScreen::saveInvoice() { m_save->save(); }
void InvoiceEntryScreen::printInvoice() { m_save->print(); }
void InvoiceEntryScreen::printOnly() { m_save->printOnly(); }
void InvoiceEntryScreen::goRecovery() { m_save->goRecovery(); }
void InvoiceEntryScreen::newInv() { m_save->newInv(); }
void InvoiceEntryScreen::exitScreen() { m_save->exitScreen(); }
void InvoiceEntryScreen::stopClock() { m_clock->stop(); }
void InvoiceEntryScreen::startClock() { m_clock->start(); }
void InvoiceEntryScreen::addItem() { m_addItem->open(); }
void InvoiceEntryScreen::deleteLine() { m_lines->deleteLine(); }
void InvoiceEntryScreen::loadUnsaved() { m_edit->loadUnsaved(); }
void InvoiceEntryScreen::loadCard() { m_cardList->open(); }
void InvoiceEntryScreen::ledgerReport()
{
    // Takes the account and the name from the boxes as they stand, not from the model.
    InvoiceLedgerPrint::show(m_db, m_header->accNo->text(), m_header->name->text(), Settings::live().options);
}
void InvoiceEntryScreen::openSavedInvoice() { m_edit->numberEnter(); }

} // namespace cnorda
