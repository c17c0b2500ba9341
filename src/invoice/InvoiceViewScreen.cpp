/*
 * Builds the invoice view window, fills it from m_view and turns keys, clicks and buttons into
 * calls on m_view, m_returns and the print and export helpers. Actions such as stepUp or rowDown
 * change m_view first and then call redraw, which copies its state into the widgets, so no widget
 * text is worked out here. Keys in the row and number boxes come in through eventFilter, which
 * hands them to rowKey or numberKey. The same filter keeps m_rowHasFocus, which redraw and
 * applyColours read to decide whether the focus row is painted green. The build methods run once,
 * from the constructor, and the header has to be built before the totals.
 */
#include "InvoiceViewScreen.h"
#include "InvoiceViewControls.h"
#include "ContinuousPrinting.h"
#include "InvoiceRowGrid.h"
#include "InvoiceScreens.h"
#include "InvoiceViewExport.h"
#include "InvoiceViewPrinting.h"
#include "PanelBar.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "platform/Dialogs.h"
#include "ui/ScreenWindow.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// The focused row: green behind blue text.
const QColor kViewFocusBack(0, 255, 0);
const QColor kViewFocusText(0, 0, 255);

QLabel *viewLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The boxes of a row that show the focus (the advance-tax box keeps its
// own colours).
const RowCol kViewPaintedCols[] = {RowCol::Code, RowCol::Name, RowCol::Price, RowCol::Qty,
                                   RowCol::Bonus, RowCol::Stax, RowCol::Disc, RowCol::Total};

} // namespace

// The lambda runs each time the registry makes the screen, so Database::shared() is asked for then
// and not at registration. The arguments of the route are ignored.
void registerInvoiceViewScreen()
{
    ScreenRegistry::instance().add(QStringLiteral("frmInvVw1"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new InvoiceViewScreen(Database::shared(), parent);
    });
}

// m_returns is built on m_view, so m_view must stay declared before it in the class. The widgets
// exist before m_view.open() runs, and since that read is guarded, a DbError there shows a message
// and still leaves a complete window for redraw to fill.
InvoiceViewScreen::InvoiceViewScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_view(db), m_returns(db, m_view)
{
    setObjectName(QStringLiteral("frmInvVw1"));
    setWindowTitle(QStringLiteral("Invoice Details"));
    buildUi();
    applyColours();
    guarded([this] { m_view.open(); });
    m_from->setText(QString::number(m_view.todayFrom()));
    m_to->setText(QString::number(m_view.todayTo()));
    redraw();

    // A colour chosen from the "&Color" menu: the backgrounds reach the open
    // view at once, the grid's text and lines only while it is the active
    // window.
    connect(&ScreenColours::live(), &ScreenColours::changed, this,
            [this](ScreenColours::Screen screen, ScreenColours::Part part, qint64 value) {
                using P = ScreenColours::Part;
                if (screen != ScreenColours::Screen::InvoiceView
                    || ((part == P::GridText || part == P::GridLine) && !isActiveScreen(this)))
                    return;
                // The chained condition yields the member itself, not a copy, so the assignment
                // lands in the chosen colour; a part that is neither Back, GridBack nor GridText
                // goes to gridLine. While m_colours.back is valid, applyColours does not read the
                // stored colours again, so the value set here is the one painted.
                const QColor c = InvoiceOpening::colorOf(value);
                (part == P::Back       ? m_colours.back
                 : part == P::GridBack ? m_colours.gridBack
                 : part == P::GridText ? m_colours.gridText
                                       : m_colours.gridLine) = c;
                applyColours();
            });
}

InvoiceViewScreen::~InvoiceViewScreen()
{
    // The boxes send focus events while the widget tree goes down.
    for (QLineEdit *b : m_grid->allBoxes())
        b->removeEventFilter(this);
    m_number->removeEventFilter(this);
}

// The order of the steps matters: buildTotals installs event filters on m_date and m_time, which
// buildHeader creates, and setTabOrder at the end needs both m_number and the grid. Widgets made
// with this as parent move under the main panel when its layout takes them.
void InvoiceViewScreen::buildUi()
{
    setAutoFillBackground(true);
    auto *heading = viewLabel(QStringLiteral("Heading"), QStringLiteral("SALE INVOICE VIEW"), this);
    heading->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));
    auto *sub = viewLabel(QStringLiteral("SubHeading"), QStringLiteral("View Inv."), this);

    m_grid = new InvoiceRowGrid(this);
    InvoiceRowGrid::Setup setup;
    setup.batchVisible = false;
    setup.bonusAllowed = true;
    m_grid->setUp(setup, m_colours);
    // Every row box is locked; only the code boxes take the cursor, and only
    // the top one is a tab stop.
    for (QLineEdit *b : m_grid->allBoxes()) {
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        // The filter sits on all boxes, not just the code boxes, because a click on a price or
        // quantity box must also lead back to the focus row.
        b->installEventFilter(this);
    }
    for (int i = 0; i < InvoiceView::kRows; ++i)
        m_grid->row(i).code->setFocusPolicy(i == 0 ? Qt::StrongFocus : Qt::ClickFocus);

    // A click on the bar arrives by its signal, while clicks on the captions in m_toggles come
    // through eventFilter. Once hidden, the bar cannot be clicked, so the captions are what brings
    // it back.
    m_sb1 = new PanelBar(QStringLiteral("SB1"), {3000, 3000}, this);
    m_toggles << m_sb1;
    connect(m_sb1, &PanelBar::clicked, this, &InvoiceViewScreen::toggleStatusBar);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QLatin1String(InvoiceViewControls::progress));
    m_progress->hide();

    auto *main = new QWidget(this);
    main->setObjectName(QLatin1String(InvoiceViewControls::mainPanel));
    main->setAutoFillBackground(true);
    m_backed << main;
    auto *inner = new QVBoxLayout(main);
    // Close rows: the whole frame stands on a screen 768 pixels high.
    inner->setSpacing(2);
    inner->setContentsMargins(6, 2, 6, 2);
    inner->addWidget(heading, 0, Qt::AlignHCenter);
    inner->addWidget(sub, 0, Qt::AlignHCenter);
    inner->addWidget(buildHeader());
    inner->addWidget(m_grid, 0, Qt::AlignHCenter);
    inner->addWidget(buildTotals());
    inner->addWidget(buildButtons());
    inner->addWidget(m_progress);
    inner->addWidget(m_sb1);

    // The main frame stands in the middle of the window.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(main);
    row->addStretch(1);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 2, 4, 2);
    lay->addLayout(row);
    lay->addStretch(1);

    // The number box comes first in the tab order, then the top row.
    setTabOrder(m_number, m_grid->row(0).code);
}

QWidget *InvoiceViewScreen::buildHeader()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    m_number = new QLineEdit(w);
    m_number->setObjectName(QLatin1String(InvoiceViewControls::number));
    NumberBox::code(m_number, OnlyDateChars);
    m_number->installEventFilter(this);
    // What is typed stays in the box when the view redraws.
    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) { m_view.setNumberBox(text); });
    m_accNo = new QLineEdit(w);
    m_accNo->setObjectName(QLatin1String(InvoiceViewControls::accNo));
    m_accNo->setReadOnly(true);
    // Read-only and left out of the tab order, but a click can still put the cursor in it, for
    // instance to copy the number.
    m_accNo->setFocusPolicy(Qt::ClickFocus);
    m_name = viewLabel(QLatin1String(InvoiceViewControls::name), QString(), w);
    m_address = viewLabel(QStringLiteral("Label4_1"), QString(), w);
    m_salesman = viewLabel(QLatin1String(InvoiceViewControls::salesman), QString(), w);
    m_date = viewLabel(QStringLiteral("Label8"), QString(), w);
    m_time = viewLabel(QStringLiteral("Label7"), QString(), w);
    m_numberLabel = viewLabel(QLatin1String(InvoiceViewControls::invNo), QString(), w);
    m_showReturns = new QCheckBox(QStringLiteral("Show Return Invoice"), w);
    m_showReturns->setObjectName(QLatin1String(InvoiceViewControls::showReturns));
    m_showReturns->setAutoFillBackground(true);
    // A button fills with its button colour; the check box takes the back colour.
    m_showReturns->setBackgroundRole(QPalette::Window);
    m_backed << m_showReturns;
    // clicked is emitted for the user's action and not for setChecked, so redraw can set the box
    // from m_view without calling showReturnsToggled again.
    connect(m_showReturns, &QCheckBox::clicked, this, &InvoiceViewScreen::showReturnsToggled);
    // These two join the toggles here, but their clicks are seen only after buildTotals has
    // installed the event filter on them.
    m_toggles << m_date << m_time;
    for (QLabel *l : {m_name, m_address, m_salesman, m_numberLabel})
        l->setMinimumWidth(120);

    g->addWidget(new QLabel(QStringLiteral("A/c #"), w), 0, 0);
    g->addWidget(m_accNo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Name"), w), 0, 2);
    g->addWidget(m_name, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Inv #"), w), 0, 4);
    g->addWidget(m_numberLabel, 0, 5);
    g->addWidget(m_number, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Address"), w), 1, 2);
    g->addWidget(m_address, 1, 3);
    g->addWidget(m_date, 1, 4);
    g->addWidget(m_time, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Sale Man"), w), 2, 2);
    g->addWidget(m_salesman, 2, 3);
    g->addWidget(m_showReturns, 2, 6);
    return w;
}

QWidget *InvoiceViewScreen::buildTotals()
{
    auto *w = new QWidget(this);
    auto *g = new QGridLayout(w);
    m_count = viewLabel(QLatin1String(InvoiceViewControls::count), QString(), w);
    m_total = viewLabel(QLatin1String(InvoiceViewControls::total), QString(), w);
    m_advTax = viewLabel(QStringLiteral("Label17"), QString(), w);
    m_grandTotal = viewLabel(QStringLiteral("Label10"), QString(), w);
    m_received = viewLabel(QLatin1String(InvoiceViewControls::received), QStringLiteral("0.00"), w);
    g->addWidget(new QLabel(QStringLiteral("Items"), w), 0, 0);
    g->addWidget(m_count, 0, 1);
    const QPair<const char *, QLabel *> totals[] = {
        {"TOTAL:", m_total}, {"Adv.Tax:", m_advTax}, {"G.TOTAL:", m_grandTotal}, {"Received:", m_received}};
    int r = 0;
    for (const auto &t : totals) {
        g->addWidget(new QLabel(QString::fromLatin1(t.first), w), r, 4);
        g->addWidget(t.second, r, 5);
        ++r;
    }
    // The key legend; its captions show or hide the status bar.
    const QPair<const char *, const char *> legend[] = {
        {"Ctrl+i", "Invoice"}, {"R", "Return"}, {"F9", "Return Whole Invoice"}, {"F4", " Print"}};
    // r starts again at 0 because the legend stands beside the totals, in columns 2 and 3 of the
    // same rows. It also numbers the captions: F9 is the third entry, so it stands in row 2 and
    // its caption gets 2 in its object name.
    r = 0;
    for (const auto &l : legend) {
        g->addWidget(new QLabel(QString::fromLatin1(l.first), w), r, 2);
        auto *caption =
            viewLabel(QString::fromLatin1(InvoiceViewControls::legend).arg(r), QString::fromLatin1(l.second), w);
        caption->installEventFilter(this);
        m_toggles << caption;
        g->addWidget(caption, r, 3);
        ++r;
    }
    m_date->installEventFilter(this);
    m_time->installEventFilter(this);
    return w;
}

QWidget *InvoiceViewScreen::buildButtons()
{
    auto *w = new QWidget(this);
    auto *h = new QHBoxLayout(w);
    const auto button = [w, h](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromLatin1(text), w);
        b->setObjectName(QString::fromLatin1(name));
        h->addWidget(b);
        return b;
    };
    namespace C = InvoiceViewControls;
    connect(button(C::print, "&Print Invoice"), &QPushButton::clicked, this, &InvoiceViewScreen::printInvoice);
    connect(button(C::edit, "Edit Invoice"), &QPushButton::clicked, this, &InvoiceViewScreen::editInvoice);
    connect(button(C::toExcel, "To Excell"), &QPushButton::clicked, this, &InvoiceViewScreen::toExcel);
    connect(button("Command2", "&Close"), &QPushButton::clicked, this, [this] {
        // The parent is looked up at the click, since the screen may be put into a workspace
        // window after it was built. Inside one, the frame is closed so that no empty frame stays
        // behind; otherwise the screen closes itself.
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
        (frame ? frame : static_cast<QWidget *>(this))->close();
    });

    m_printFrame = new QFrame(w);
    m_printFrame->setObjectName(QLatin1String(InvoiceViewControls::printFrame));
    m_printFrame->setFrameShape(QFrame::Box);
    m_printFrame->setAutoFillBackground(true);
    m_backed << m_printFrame;
    auto *f = new QHBoxLayout(m_printFrame);
    f->addWidget(new QLabel(QStringLiteral("Continuous Printing  From Inv #"), m_printFrame));
    m_from = new QLineEdit(m_printFrame);
    m_from->setObjectName(QLatin1String(InvoiceViewControls::from));
    f->addWidget(m_from);
    f->addWidget(new QLabel(QStringLiteral("To:"), m_printFrame));
    m_to = new QLineEdit(m_printFrame);
    m_to->setObjectName(QLatin1String(InvoiceViewControls::to));
    f->addWidget(m_to);
    m_report = new QPushButton(QStringLiteral("Report"), m_printFrame);
    m_report->setObjectName(QLatin1String(InvoiceViewControls::report));
    f->addWidget(m_report);
    // The filter gives both boxes their Enter key, which moves from m_from to m_to and on to the
    // Report button, and selects their text when they take the focus.
    for (QLineEdit *b : {m_from, m_to}) {
        NumberBox::code(b, OnlyDigits);
        b->installEventFilter(this);
    }
    connect(m_report, &QPushButton::clicked, this, &InvoiceViewScreen::continuousPrint);
    h->addWidget(m_printFrame);
    return w;
}

void InvoiceViewScreen::applyArgs(const QVariantMap &)
{
}

void InvoiceViewScreen::applyColours()
{
    // An invalid back colour stands for "not read yet", so the stored colours are read on the
    // first call and later calls paint from m_colours. The live colour change in the constructor
    // relies on this.
    if (!m_colours.back.isValid()) {
        const ColourSet set = ScreenColours::live().read(m_db, ScreenColours::Screen::InvoiceView);
        m_colours.back = InvoiceOpening::colorOf(set.back);
        m_colours.gridBack = InvoiceOpening::colorOf(set.gridBack);
        m_colours.gridText = InvoiceOpening::colorOf(set.gridText);
        m_colours.gridLine = InvoiceOpening::colorOf(set.gridLine);
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, m_colours.back);
    setPalette(p);
    // These widgets fill their own background, so each gets the back colour in its own palette.
    // Only the Window role is replaced; the other roles stay as they were.
    for (QWidget *w : std::as_const(m_backed)) {
        QPalette wp = w->palette();
        wp.setColor(QPalette::Window, m_colours.back);
        w->setPalette(wp);
    }
    // The grid is coloured first, because the advance-tax boxes and the focus row are exceptions
    // laid over its colours afterwards.
    m_grid->setColours(m_colours);
    // The advance-tax boxes keep their own colours.
    for (int i = 0; i < InvoiceView::kRows; ++i)
        m_grid->row(i).adv->setPalette(QApplication::palette(m_grid->row(i).adv));
    if (m_rowHasFocus)
        paintRow(m_view.focusRow(), true);
}

void InvoiceViewScreen::paintRow(int visible, bool focused)
{
    for (RowCol c : kViewPaintedCols) {
        QLineEdit *b = m_grid->box(visible, c);
        if (focused)
            m_grid->paint(b, kViewFocusBack, kViewFocusText);
        else
            m_grid->paintGrid(b);
    }
}

void InvoiceViewScreen::redraw()
{
    m_numberLabel->setText(m_view.numberLabel());
    // setText clears the selection and moves the cursor to the end, so a box that already holds
    // the right text is left alone. It does not emit textEdited either, so this write does not go
    // back into m_view.
    if (m_number->text() != m_view.numberBox())
        m_number->setText(m_view.numberBox());
    m_accNo->setText(m_view.accNoText());
    m_name->setText(m_view.nameText());
    m_address->setText(m_view.addressText());
    m_salesman->setText(m_view.salesmanText().trimmed().isEmpty() ? QString() : m_view.salesmanText());
    m_date->setText(m_view.dateText());
    m_time->setText(m_view.timeText());
    m_showReturns->setChecked(m_view.showReturns());
    for (int i = 0; i < InvoiceView::kRows; ++i) {
        const ViewLine *l = m_view.lineOnRow(i);
        if (l)
            m_grid->showLine(i, InvoiceView::invoiceLine(*l));
        else
            m_grid->clearRow(i);
        // Rows are counted from 0, so with three lines visible rows 0 to 2 are enabled and the
        // rest are disabled.
        m_grid->setRowEnabled(i, i < m_view.visibleCount());
        // Painted on every redraw, because the focus row can move, or the shown line can change,
        // without the cursor leaving the rows. If the cursor is elsewhere, all rows get the plain
        // grid colours.
        paintRow(i, m_rowHasFocus && i == m_view.focusRow());
    }
    m_count->setText(m_view.itemCountText());
    m_total->setText(m_view.totalText());
    m_advTax->setText(m_view.advTaxText());
    m_grandTotal->setText(m_view.grandTotalText());
    m_sb1->setText(1, m_view.profitPanel());
    // The second panel follows the same rule as the focus events in eventFilter: the line's
    // figures while a row has the cursor, the bare caption otherwise.
    m_sb1->setText(2, m_rowHasFocus ? m_view.linePanel() : QStringLiteral("This Item : "));
}

void InvoiceViewScreen::focusRow()
{
    // With no lines there is no row to stand on, so the cursor stays where it is.
    if (m_view.visibleCount() == 0)
        return;
    m_grid->row(m_view.focusRow()).code->setFocus(Qt::OtherFocusReason);
}

// Only DbError is caught; any other exception passes through to the caller. After a failed read
// the caller carries on, so what it does next, usually a redraw, works with whatever state m_view
// was left in.
void InvoiceViewScreen::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The invoice could not be read.\n") + e.message(),
                          QStringLiteral("Invoice Details"), Dialogs::Icon::Critical);
    }
}

// The focus is set from the event loop, once the show has been dealt with. With m_number as the
// timer's context, the call is dropped if the box is gone by then.
void InvoiceViewScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Not once the view is hidden again (Esc right after it opened): a
    // hidden view taking the keys would come back over the next window. Nor
    // when the view is shown again behind another window: the workspace
    // shows a child window afresh each time it restores it from maximised
    // for a window opened over it, which keeps the keys.
    QTimer::singleShot(0, m_number, [this] {
        if (isVisible() && mayTakeKeys(this))
            m_number->setFocus(Qt::OtherFocusReason);
    });
}

// --- actions -----------------------------------------------------------------

void InvoiceViewScreen::enterNumber()
{
    const QString typed = m_number->text().trimmed();
    // A refused number does not reach m_view.enterNumber, so the invoice on show stays. The redraw
    // below leaves the typed text in place, because m_view was given it at each edit.
    if (!refuse(RangeChecks::number(QStringLiteral("Inv No"), QStringLiteral("invoice"), typed),
                QStringLiteral("Invoice View"))) {
        guarded([this] { m_view.enterNumber(m_number->text()); });
        // An empty number label after the read means no invoice is shown. That is reported only if
        // a number was typed; Enter in an empty box gives no such message.
        if (!typed.isEmpty() && m_view.numberLabel().isEmpty())
            sayNoInvoice(typed);
    }
    redraw();
    // With the whole text selected, the next number typed replaces this one.
    m_number->selectAll();
    m_number->setFocus(Qt::OtherFocusReason);
}

void InvoiceViewScreen::stepUp()
{
    guarded([this] { m_view.up(); });
    redraw();
}

void InvoiceViewScreen::stepDown()
{
    guarded([this] { m_view.down(); });
    redraw();
}

// redraw comes before focusRow because focus events cannot be relied on here: if the focus row
// keeps its place, its box already has the cursor, setFocus does nothing, and only redraw updates
// the line and the panel. rowUp works the same way.
void InvoiceViewScreen::rowDown()
{
    m_view.rowDown();
    redraw();
    focusRow();
}

void InvoiceViewScreen::rowUp()
{
    m_view.rowUp();
    redraw();
    focusRow();
}

void InvoiceViewScreen::returnItem()
{
    m_returns.returnItem();
    redraw();
    focusRow();
}

// F9 is taken from the number box, so unlike returnItem this does not move the cursor to a row.
void InvoiceViewScreen::returnWhole()
{
    m_returns.returnWhole();
    redraw();
}

void InvoiceViewScreen::sayNoInvoice(const QString &number)
{
    dialogs().message(QStringLiteral("There is no saved invoice number %1.").arg(number), QStringLiteral("Invoice View"),
                      Dialogs::Icon::Information);
}

void InvoiceViewScreen::printInvoice()
{
    // Nothing shown prints nothing: the message names the number asked for.
    if (m_view.numberLabel().isEmpty()) {
        const QString typed = m_number->text().trimmed();
        sayNoInvoice(typed.isEmpty() ? QStringLiteral("0") : typed);
        return;
    }
    InvoiceViewPrinting::print(m_view.printJob(true));
}

void InvoiceViewScreen::editInvoice()
{
    // The number comes from the label of the invoice on show, not from the number box. With 1250
    // on show and 1300 typed but not entered, 1250 is opened.
    openInvoiceForEditing(qint64(Numbers::leadingNumber(m_numberLabel->text())), ScreenHost::of(this));
}

void InvoiceViewScreen::toExcel()
{
    m_progress->setValue(0);
    m_progress->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the bar and the wait cursor appear before the export occupies the thread.
    QApplication::processEvents();
    const auto progress = [this](int done, int total) {
        // The maximum is set before the value, because QProgressBar ignores a value outside its
        // range. At 120 of 250 lines, the default maximum of 100 would leave the bar where it was.
        m_progress->setMaximum(total);
        m_progress->setValue(done);
    };
    // Stays empty only when the export ended in a DbError, whose text is then in readError.
    // guarded is not used here, since it would show its message while the bar and the wait cursor
    // are still up.
    std::optional<InvoiceViewExport::Written> written;
    QString readError;
    try {
        written = InvoiceViewExport::write(m_db, m_view, InvoiceViewExport::path(), progress);
    } catch (const DbError &e) {
        readError = e.message();
    }
    // The closing message waits for the user: the bar and the cursor go first.
    m_progress->hide();
    m_progress->setValue(0);
    // Override cursors are stacked in the application, so this one call must match the one
    // setOverrideCursor above.
    QApplication::restoreOverrideCursor();
    if (written)
        InvoiceViewExport::tell(*written);
    else
        dialogs().message(QStringLiteral("The invoice could not be read.\n") + readError,
                          QString::fromLatin1(InvoiceViewExport::kFailureTitle), Dialogs::Icon::Critical);
}

void InvoiceViewScreen::continuousPrint()
{
    ContinuousPrinting::Result r;
    guarded([&] { r = ContinuousPrinting::run(m_db, m_view, m_from->text(), m_to->text()); });
    // The run was given m_view itself, so the widgets are filled again from whatever it shows now,
    // also after a failed read.
    redraw();
    // These outcomes concern the typed range, so the cursor goes back to the first box for another
    // try.
    if (r.outcome == ContinuousPrinting::Outcome::ToBelowFrom || r.outcome == ContinuousPrinting::Outcome::FromMissing
        || r.outcome == ContinuousPrinting::Outcome::OutOfRange)
        m_from->setFocus(Qt::OtherFocusReason);
}

void InvoiceViewScreen::showReturnsToggled(bool on)
{
    guarded([&] { m_view.setShowReturns(on); });
    // The check box is set again from m_view here, so if the switch failed it shows the state the
    // view really has, not the one clicked.
    redraw();
    m_number->setFocus(Qt::OtherFocusReason);
    if (!on)
        m_number->selectAll();
}

void InvoiceViewScreen::toggleStatusBar()
{
    m_sb1->setVisible(!m_sb1->isVisible());
}

void InvoiceViewScreen::hideView()
{
    // Hidden, not closed: the view keeps what it shows for the next opening.
    // The window it was opened over takes the keys back.
    hideScreenWindow(this);
}

void InvoiceViewScreen::closeScreens()
{
    const QStringList screens{QStringLiteral("FrmAdd"), QStringLiteral("frmSplash"), QStringLiteral("frmInvVw1"),
                              QStringLiteral("StockChng")};
    // The list includes this screen's own key, so the host may close this window as well; the
    // method returns at once and uses no member afterwards. Without a host, only this screen is
    // closed.
    if (ScreenHost *host = ScreenHost::of(this)) {
        host->closeScreens(screens);
        return;
    }
    close();
}

// --- keys, clicks and focus --------------------------------------------------

bool InvoiceViewScreen::rowKey(int visible, QKeyEvent *k)
{
    // The row the key came from is not needed: the actions work on the focus row held by m_view,
    // and eventFilter sends the cursor back there if it lands on another row.
    Q_UNUSED(visible);
    if (k->modifiers() & Qt::ControlModifier)
        return false; // Ctrl+F4 and the other window keys belong to the main window
    // True ends the key here; false lets the box and then its parents handle it. R works only from
    // the rows, while F9 and Esc work only from the number box.
    switch (k->key()) {
    case Qt::Key_Down: rowDown(); return true;
    case Qt::Key_Up: rowUp(); return true;
    case Qt::Key_R: returnItem(); return true;
    case Qt::Key_F4: printInvoice(); return true;
    case Qt::Key_F1: closeScreens(); return true;
    default: return false;
    }
}

bool InvoiceViewScreen::numberKey(QKeyEvent *k)
{
    if (k->modifiers() & Qt::ControlModifier)
        return false;
    // Up and Down step through the invoices here, whereas in rowKey they move between the lines of
    // one invoice.
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: enterNumber(); return true;
    case Qt::Key_Up: stepUp(); return true;
    case Qt::Key_Down: stepDown(); return true;
    case Qt::Key_Escape: hideView(); return true;
    case Qt::Key_F4: printInvoice(); return true;
    case Qt::Key_F1: closeScreens(); return true;
    case Qt::Key_F9: returnWhole(); return true;
    default: return false;
    }
}

bool InvoiceViewScreen::eventFilter(QObject *watched, QEvent *event)
{
    int visible = 0;
    RowCol col = RowCol::Code;
    // m_grid is tested because the filter could be called before the grid exists. visible and col
    // are meaningful only when rowBox is true.
    const bool rowBox = m_grid && m_grid->locate(watched, &visible, &col);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        if (rowBox && col == RowCol::Code)
            return rowKey(visible, k);
        if (watched == m_number)
            return numberKey(k);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (watched == m_from && enter) {
            m_to->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (watched == m_to && enter) {
            m_report->setFocus(Qt::TabFocusReason);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (rowBox) {
            // A click anywhere in the rows puts the cursor back on its row.
            focusRow();
            return true;
        }
        // The cast pointer is only compared with the list, not used. After the toggle the click
        // still goes on to the caption.
        if (m_toggles.contains(static_cast<QWidget *>(watched)))
            toggleStatusBar();
        break;
    case QEvent::FocusIn:
        if (rowBox && col == RowCol::Code) {
            // A code box off the focus row got the cursor, for example by Tab, which enters at row
            // 0 while the focus row is 4. The row is not painted, and the cursor moves to row 4
            // from the event loop, so that the focus does not change again in the middle of this
            // focus event.
            if (visible != m_view.focusRow()) {
                QTimer::singleShot(0, this, [this] { focusRow(); });
                break;
            }
            m_rowHasFocus = true;
            paintRow(visible, true);
            m_sb1->setText(2, m_view.linePanel());
        } else if (watched == m_from || watched == m_to) {
            auto *box = static_cast<QLineEdit *>(watched);
            // Selected from the event loop, because the mouse press that gave the focus would
            // otherwise place the cursor afterwards and clear the selection.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        break;
    case QEvent::FocusOut:
        // This also comes when another window becomes active, so the green row and the line's
        // figures go then too and return with the focus.
        if (rowBox && col == RowCol::Code) {
            m_rowHasFocus = false;
            paintRow(visible, false);
            m_sb1->setText(2, QStringLiteral("This Item : "));
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
