/*
 * Runs the ledger window: a code is looked up, then grids and figures for it are filled for a date
 * range. The main tab decides which kind of account a code means, and each kind has its own inner
 * tabs whose index selects both the grid and the query. A search with one hit fills in the name at
 * once, while several hits go through the popup and come back by signal. Filling always starts
 * from the current contents of the code and date boxes, so every path that changes them ends in
 * one of the fill methods or waits for Find.
 */
#include "LedgerScreen.h"
#include "LedgerControls.h"
#include "ui/CardListModel.h"
#include "LedgerPopup.h"
#include "LedgerPrints.h"

#include "core/DbError.h"
#include "core/KeyFilters.h"
#include "core/RangeChecks.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/ScreenWindow.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// Integer division drops the remainder, so 1260 twips become 84 pixels and 615 become 41.
constexpr int ledgerPx(int twips) { return twips / 15; }

const char *const kOpeningCaption = "OPENING STOCK   :";
const char *const kPurchaseCaption = "TOTAL PURCHASE :";

QLabel *ledgerLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}


QTabWidget *ledgerTabs(const char *name, QWidget *parent)
{
    auto *t = new QTabWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

// A page of an inner tab: its grid and, where it has one, its button.
QWidget *ledgerPage(QTableView *view, QPushButton *button = nullptr)
{
    // Made without a parent because the tab widget takes it over when the page is added. Putting
    // the grid and button into its layout moves them from the outer tab to this page.
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    v->addWidget(view, 1);
    if (button) {
        auto *h = new QHBoxLayout;
        h->addWidget(button);
        h->addStretch();
        v->addLayout(h);
    }
    return page;
}

} // namespace

// Builds the widgets first, then sets the dates, then connects the signals. The handlers use the
// tabs, grids and popup freely, so none may fire before all of these exist.
LedgerScreen::LedgerScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db), m_figures(db)
{
    setObjectName(QStringLiteral("LGR"));
    setWindowTitle(QStringLiteral("Ledger"));
    auto *outer = new QVBoxLayout(this);

    auto *basic = new QGroupBox(QStringLiteral("Basic Information"), this);
    basic->setObjectName(QStringLiteral("Frame2"));
    auto *g = new QGridLayout(basic);
    m_code = CardWidgets::box(LedgerControls::code, basic, 20);
    m_code->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: #004040; }"
                                         "QLineEdit:focus { background: #008080; }"));
    KeyFilterInstaller::install(m_code, NoSqlChars);
    // The filter gives Enter its meaning in this box and in the two date boxes; see eventFilter().
    m_code->installEventFilter(this);
    m_name = ledgerLabel(LedgerControls::name, QString(), basic);
    m_name->setMinimumWidth(ledgerPx(4500));
    m_from = CardWidgets::datePicker(LedgerControls::from, basic);
    m_to = CardWidgets::datePicker(LedgerControls::to, basic);
    m_from->installEventFilter(this);
    m_to->installEventFilter(this);
    m_find = CardWidgets::button(LedgerControls::find, QStringLiteral("&Find"), basic);
    // Stays off until a search or a pick has settled on one account.
    m_find->setEnabled(false);
    g->addWidget(ledgerLabel("Label1", QStringLiteral("Code"), basic), 0, 0);
    g->addWidget(m_code, 0, 1);
    g->addWidget(ledgerLabel("Label5", QStringLiteral("Name:"), basic), 0, 2);
    g->addWidget(m_name, 0, 3, 1, 3);
    g->addWidget(ledgerLabel("Label3", QStringLiteral("From:"), basic), 1, 0);
    g->addWidget(m_from, 1, 1);
    g->addWidget(ledgerLabel("Label4", QStringLiteral("To :"), basic), 1, 2);
    g->addWidget(m_to, 1, 3);
    g->addWidget(m_find, 1, 4);
    auto *exit = CardWidgets::button("Command2", QStringLiteral("&Exit"), basic);
    g->addWidget(exit, 1, 5);
    g->setColumnStretch(6, 1);
    outer->addWidget(basic);

    m_main = ledgerTabs(LedgerControls::tabs, this);
    m_main->addTab(buildItemTab(), QStringLiteral("&Item Ledger"));
    m_main->addTab(buildCustomerTab(), QStringLiteral(" &Customer Ledger"));
    m_main->addTab(buildSupplierTab(), QStringLiteral("Supplier Leager"));
    outer->addWidget(m_main, 1);

    // A child of the screen rather than of the group box, so that it can lie over the tabs below.
    m_popup = new LedgerPopup(this);

    // Opening: the current month up to today.
    const QDate today = Clock::today();
    // Both dates are set before dateChanged is connected, so opening the screen triggers no
    // listing.
    m_to->setDate(today);
    m_from->setDate(QDate(today.year(), today.month(), 1));

    connect(m_find, &QPushButton::clicked, this, &LedgerScreen::find);
    connect(exit, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // A change of either date finds again, picked or not.
    connect(m_from, &QDateEdit::dateChanged, this, &LedgerScreen::listAgain);
    connect(m_to, &QDateEdit::dateChanged, this, &LedgerScreen::listAgain);
    // Checked when editing ends, not at each change, because a date being typed may pass through a
    // backwards range on its way to a good one.
    connect(m_to, &QDateEdit::editingFinished, this, &LedgerScreen::saysBackwards);
    connect(m_main, &QTabWidget::currentChanged, this, &LedgerScreen::mainTabChanged);
    connect(m_itemTabs, &QTabWidget::currentChanged, this, [this](int t) { fillItemTab(t); });
    connect(m_customerTabs, &QTabWidget::currentChanged, this, [this](int t) { fillCustomerTab(t); });
    connect(m_supplierTabs, &QTabWidget::currentChanged, this, [this](int t) { fillSupplierTab(t); });
    connect(m_popup, &LedgerPopup::taken, this, &LedgerScreen::picked);
    // The typed text stays in the code box, ready to be changed and searched again.
    connect(m_popup, &LedgerPopup::escaped, this, [this] { m_code->setFocus(); });
}

// The order of the addTab calls is part of the logic: the page index picks the entry in
// m_itemGrids and is cast to the ItemTab value for the query. Inserting a page means changing the
// arrays and fillItemTab() as well.
QWidget *LedgerScreen::buildItemTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    m_itemTabs = ledgerTabs(LedgerControls::itemTabs, tab);
    // The list gives the drawn column widths in twips, left to right; showTable() may widen them.
    m_itemGrids[0] = grid(LedgerControls::itemSales, {600, 1260, 690, 5370, 810, 630, 630, 660}, tab);
    m_itemGrids[1] = grid("MSP", {600, 1260, 690, 5370, 810, 630, 630}, tab);
    m_itemGrids[2] = grid(LedgerControls::itemReturns, {600, 1260, 690, 5370, 810, 630, 630, 660}, tab);
    auto *report = CardWidgets::button("Command5", QStringLiteral("Report"), tab);
    connect(report, &QPushButton::clicked, this, &LedgerScreen::itemReport);
    m_itemTabs->addTab(ledgerPage(m_itemGrids[0].view, report), QStringLiteral("&1-Sale"));
    m_itemTabs->addTab(ledgerPage(m_itemGrids[1].view), QStringLiteral("&2-Purchase"));
    m_itemTabs->addTab(ledgerPage(m_itemGrids[2].view), QStringLiteral("&3-Return"));
    auto *net = new QWidget;
    auto *nv = new QVBoxLayout(net);
    m_netPanel = buildNetPosition(net);
    nv->addWidget(m_netPanel, 0, Qt::AlignCenter);
    nv->addStretch();
    m_itemTabs->addTab(net, QStringLiteral("&4-Net Position"));
    v->addWidget(m_itemTabs, 1);

    m_totals = new QFrame(tab);
    m_totals->setObjectName(QLatin1String(LedgerControls::totals));
    m_totals->setFrameShape(QFrame::Box);
    auto *h = new QHBoxLayout(m_totals);
    m_total = ledgerLabel(LedgerControls::total, QStringLiteral("Total :         0"), m_totals);
    m_profit = ledgerLabel(LedgerControls::profit, QString(), m_totals);
    h->addWidget(m_total);
    h->addStretch();
    h->addWidget(m_profit);
    v->addWidget(m_totals);
    return tab;
}

QFrame *LedgerScreen::buildNetPosition(QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(LedgerControls::netPosition));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { background: #004040; } "
                                    "QFrame#%1 QLabel { color: white; font-size: 14pt; font-weight: bold; }")
                         .arg(QLatin1String(LedgerControls::netPosition)));
    f->setMinimumWidth(ledgerPx(7000));
    auto *g = new QGridLayout(f);
    m_title = ledgerLabel(LedgerControls::netTitle, QStringLiteral("Item Name"), f);
    g->addWidget(m_title, 0, 0, 1, 2, Qt::AlignCenter);
    // These two captions are kept as members because later code sets their text again; the other
    // four never change and are made in the list below.
    m_openingCaption = ledgerLabel("Label8", QString::fromLatin1(kOpeningCaption), f);
    m_purchaseCaption = ledgerLabel("Lab8", QString::fromLatin1(kPurchaseCaption), f);
    m_opening = ledgerLabel(LedgerControls::opening, QStringLiteral("0"), f);
    m_purchase = ledgerLabel(LedgerControls::purchase, QStringLiteral("0"), f);
    m_sale = ledgerLabel(LedgerControls::sale, QStringLiteral("0"), f);
    m_returned = ledgerLabel(LedgerControls::returned, QStringLiteral("0"), f);
    m_purchaseReturn = ledgerLabel(LedgerControls::purchaseReturn, QStringLiteral("0"), f);
    m_net = ledgerLabel(LedgerControls::net, QStringLiteral("0"), f);
    const QList<QPair<QLabel *, QLabel *>> rows{
        {m_openingCaption, m_opening},
        {m_purchaseCaption, m_purchase},
        {ledgerLabel("Lab9", QStringLiteral("TOTAL SALE          :"), f), m_sale},
        {ledgerLabel("Lab10", QStringLiteral("TOTAL RETURN     :"), f), m_returned},
        {ledgerLabel("Lab11", QStringLiteral("PURCH. RETURN"), f), m_purchaseReturn},
        {ledgerLabel("Lab12", QStringLiteral("NET POSITION       :"), f), m_net}};
    // Row 0 holds the title, so the six figures take rows 1 to 6 in the order of the list.
    int r = 1;
    for (const auto &[caption, figure] : rows) {
        g->addWidget(caption, r, 0);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(figure, r++, 1);
    }
    // Stays hidden until fillItemTab() first shows the net position page.
    f->hide();
    return f;
}

// As on the item tab, page order and array index must agree, since fillCustomerTab() uses one
// number for both. Only the account ledger page carries a report button.
QWidget *LedgerScreen::buildCustomerTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    m_customerTabs = ledgerTabs(LedgerControls::customerTabs, tab);
    m_customerGrids[0] = grid(LedgerControls::customerSales, {570, 1125, 615, 6000, 1095, 1230}, tab);
    m_customerGrids[1] = grid("MScR", {570, 1230, 5505, 6000, 735, 765, 1140}, tab);
    m_customerGrids[2] = grid(LedgerControls::customerLedger, {615, 1500, 4815, 945, 880, 880, 1020}, tab);
    auto *report = CardWidgets::button(LedgerControls::customerReport, QStringLiteral("Report"), tab);
    connect(report, &QPushButton::clicked, this, &LedgerScreen::customerReport);
    m_customerTabs->addTab(ledgerPage(m_customerGrids[0].view), QStringLiteral("&5-Sale"));
    m_customerTabs->addTab(ledgerPage(m_customerGrids[1].view), QStringLiteral("&6-Return"));
    m_customerTabs->addTab(ledgerPage(m_customerGrids[2].view, report), QStringLiteral("&7-Account Ledger"));
    v->addWidget(m_customerTabs);
    return tab;
}

QWidget *LedgerScreen::buildSupplierTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    m_supplierTabs = ledgerTabs("SSTP", tab);
    // Purchases and purchase returns are drawn with the same eight columns, so they share one
    // width list.
    const QList<int> cards{585, 1200, 855, 975, 4365, 750, 750, 1215};
    m_supplierGrids[0] = grid("MSSP", cards, tab);
    m_supplierGrids[1] = grid("MSSR", cards, tab);
    m_supplierGrids[2] = grid("MSSL", {615, 1500, 4815, 945, 880, 880, 1020}, tab);
    m_supplierTabs->addTab(ledgerPage(m_supplierGrids[0].view), QStringLiteral("&Purchase"));
    m_supplierTabs->addTab(ledgerPage(m_supplierGrids[1].view), QStringLiteral("Purch Return"));
    m_supplierTabs->addTab(ledgerPage(m_supplierGrids[2].view), QStringLiteral("Ledger"));
    v->addWidget(m_supplierTabs);
    return tab;
}

LedgerScreen::LedgerGridView LedgerScreen::grid(const char *name, QList<int> widths, QWidget *parent)
{
    LedgerGridView g;
    g.view = new QTableView(parent);
    g.view->setObjectName(QString::fromLatin1(name));
    // The view is the model's parent, so the two are destroyed together and the struct can be
    // copied as a plain set of pointers.
    g.model = new CardListModel(g.view);
    g.view->setModel(g.model);
    // The first column numbers the rows, as the grid's own header would.
    g.view->verticalHeader()->hide();
    g.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    g.widths = std::move(widths);
    return g;
}

// Loads the rows first, because the width of the contents can only be measured once they are in
// the model. The loop stops at the shorter of the two lists, so a table with fewer columns than
// drawn widths is no problem.
void LedgerScreen::showTable(LedgerGridView &g, const ReportTable &table)
{
    g.model->setTable(table);
    // The drawn widths, widened where a column's content or caption needs
    // more at the font in use (a date is never cut).
    for (int c = 0; c < g.widths.size() && c < table.columns.size(); ++c) {
        const int drawn = ledgerPx(g.widths.at(c));
        int needed = 0;
        // A drawn width of 0 skips the measuring and keeps the column invisible. Otherwise the
        // larger value wins: 600 twips are 40 pixels, and contents needing 52 make the column 52.
        if (drawn > 0) {
            g.view->resizeColumnToContents(c);
            needed = g.view->columnWidth(c);
        }
        g.view->setColumnWidth(c, std::max(drawn, needed));
    }
}

// The cast works only while the main tabs are added in the order of the enum: items, customers,
// suppliers.
LedgerKind LedgerScreen::kind() const
{
    return LedgerKind(m_main->currentIndex());
}

QTabWidget *LedgerScreen::inner(LedgerKind k) const
{
    switch (k) {
    case LedgerKind::Items:
        return m_itemTabs;
    case LedgerKind::Customers:
        return m_customerTabs;
    case LedgerKind::Suppliers:
        return m_supplierTabs;
    }
    // Reached only for a value outside the enum, such as the -1 of a tab widget without a page;
    // callers thus get a usable pointer in every case.
    return m_itemTabs;
}

// Looks the typed text up among accounts of the current kind and ends in one of three ways: one
// hit is accepted, no hit clears the name, several open the popup. Nothing is listed yet; that
// waits for Find or a date change.
void LedgerScreen::search()
{
    const QString text = m_code->text();
    if (text.isEmpty())
        return;
    QList<LedgerMatch> found;
    try {
        found = LedgerSearch::find(m_db, kind(), text);
    } catch (const DbError &) {
        // The search carries on past a failed statement: nothing changes.
        return;
    }
    if (found.size() == 1) {
        m_code->setText(found.first().code);
        const QString name = found.first().name.mid(1);
        m_name->setText(name);
        m_title->setText(name);
        m_find->setEnabled(true);
        m_find->setFocus();
    } else if (found.isEmpty()) {
        // Selected so that the next key typed replaces the failed code; with Find off, a button
        // press cannot list it.
        m_code->selectAll();
        m_code->setFocus();
        m_name->clear();
        m_title->clear();
        m_find->setEnabled(false);
    } else {
        // The popup is placed in screen coordinates, so the point 2 pixels under the code box has
        // to be mapped out of the group box first. The name and Find stay as they were until a row
        // is taken.
        m_popup->moveTo(m_code->mapTo(this, QPoint(0, m_code->height() + 2)));
        m_popup->open(LedgerSearch::caption(kind()), std::move(found));
    }
}

// The popup has already closed when this runs, so the focus set on Find is not taken back by its
// rows.
void LedgerScreen::picked(const QString &code, const QString &name)
{
    m_code->setText(code);
    m_name->setText(name);
    m_title->setText(name);
    m_find->setEnabled(true);
    m_find->setFocus();
}

// Returns true for a backwards range every time but shows the message once per pair of dates. A
// good range clears the memory, so returning to the same bad pair later is reported again.
bool LedgerScreen::saysBackwards()
{
    const std::optional<QString> backwards = RangeChecks::dates(m_from->date(), m_to->date());
    if (!backwards) {
        m_refusedDates = {};
        return false;
    }
    const QPair<QDate, QDate> pair(m_from->date(), m_to->date());
    if (pair != m_refusedDates) {
        // Remembered before the message appears: the dialog takes the focus from the date box,
        // which can end its editing and call this method again, and the nested call must stay
        // silent.
        m_refusedDates = pair;
        refuse(backwards, QStringLiteral("Date"));
    }
    return true;
}

void LedgerScreen::find()
{
    if (!saysBackwards())
        listAgain();
}

// Goes back to the first inner page and fills it. A code box with nothing but blanks leaves
// everything as it is. The date range is not checked here; find() does that beforehand.
void LedgerScreen::listAgain()
{
    if (m_code->text().trimmed().isEmpty())
        return;
    QTabWidget *tabs = inner(kind());
    {
        // Without the blocker, a jump from another page would emit currentChanged and fill page 0
        // once there and again below. The direct call is still needed, because no signal comes
        // when page 0 is already current.
        const QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(0);
    }
    fillInner(kind(), 0);
}

// Starts the newly chosen kind afresh, since a code of one kind means nothing in another. The code
// is cleared before the fill, so the visible grid is queried with an empty code and no longer
// shows the last account's rows.
void LedgerScreen::mainTabChanged()
{
    m_netPanel->hide();
    m_popup->hide();
    m_code->clear();
    m_name->clear();
    m_find->setEnabled(false);
    const bool items = kind() == LedgerKind::Items;
    if (items)
        m_title->setText(QStringLiteral("Item Name"));
    m_code->setFocus();
    fillInner(kind(), inner(kind())->currentIndex());
    if (items)
        m_openingCaption->setText(QString::fromLatin1(kOpeningCaption));
    // Hidden from the first switch on, for as long as the screen is open.
    m_totals->hide();
    // Runs after the fill, so these four labels read 0 whatever the fill wrote into them.
    for (QLabel *l : {m_purchase, m_sale, m_returned, m_purchaseReturn})
        l->setText(QStringLiteral("0"));
}

void LedgerScreen::fillInner(LedgerKind k, int tab)
{
    switch (k) {
    case LedgerKind::Items:
        fillItemTab(tab);
        break;
    case LedgerKind::Customers:
        fillCustomerTab(tab);
        break;
    case LedgerKind::Suppliers:
        fillSupplierTab(tab);
        break;
    }
}

// Pages 0 to 2 fill a grid and the totals for the date range; the net position page fills six
// labels and takes no dates. Any open popup is closed first, as its matches no longer belong to
// what is shown.
void LedgerScreen::fillItemTab(int tab)
{
    m_popup->hide();
    const QString code = m_code->text();
    using Tab = LedgerFigures::ItemTab;
    // A failed statement leaves the grid or figure as it was.
    try {
        if (tab == int(Tab::NetPosition)) {
            m_netPanel->show();
            m_purchaseCaption->setText(QString::fromLatin1(kPurchaseCaption));
            // All figures are fetched in one call before the first label changes, so a failing
            // query cannot leave a mixture of old and new numbers.
            const LedgerFigures::NetPosition n = m_figures.netPosition(code);
            m_opening->setText(LedgerFigures::plain(n.opening));
            m_purchase->setText(LedgerFigures::plain(n.purchase));
            m_sale->setText(LedgerFigures::plain(n.sale));
            m_returned->setText(LedgerFigures::plain(n.returned));
            m_purchaseReturn->setText(LedgerFigures::plain(n.purchaseReturn));
            m_net->setText(LedgerFigures::plain(n.net));
            return;
        }
        if (tab < 0 || tab > 2)
            return;
        // The query is an argument and so runs before showTable() is entered; if it throws, the
        // model has not been touched.
        showTable(m_itemGrids[tab], m_figures.itemGrid(Tab(tab), code, m_from->date(), m_to->date()));
        const LedgerFigures::ItemTotals t = m_figures.itemTotals(Tab(tab), code, m_from->date(), m_to->date());
        m_profit->setText(t.profit);
        m_total->setText(t.total);
    } catch (const DbError &) {
        // Safe to pass over: the screen only reads, and what it showed stays.
    }
}

void LedgerScreen::fillCustomerTab(int tab)
{
    // The index is checked because it goes straight into the grid array; a tab widget reports -1
    // when it has no current page.
    if (tab < 0 || tab > 2)
        return;
    try {
        showTable(m_customerGrids[tab], m_figures.customerGrid(LedgerFigures::CustomerTab(tab), m_code->text(),
                                                          m_from->date(), m_to->date()));
    } catch (const DbError &) {
        // Unlike the item and supplier tabs, a failure here is told to the user; the grid keeps
        // its former rows.
        dialogs().message(QStringLiteral("Your Sale - Return gives 0"), QStringLiteral("Wait"),
                          Dialogs::Icon::Information);
    }
}

// Works like the customer fill, with one index for grid and query, but passes over a failure in
// silence.
void LedgerScreen::fillSupplierTab(int tab)
{
    if (tab < 0 || tab > 2)
        return;
    // A failed statement leaves the grid as it was.
    try {
        showTable(m_supplierGrids[tab], m_figures.supplierGrid(LedgerFigures::SupplierTab(tab), m_code->text(),
                                                          m_from->date(), m_to->date()));
    } catch (const DbError &) {
        // Safe to pass over: the screen only reads, and what it showed stays.
    }
}

void LedgerScreen::itemReport()
{
    // Asks directly instead of through saysBackwards(), so each press of the button gives the
    // message again and no report is prepared for a backwards range.
    if (refuse(RangeChecks::dates(m_from->date(), m_to->date()), QStringLiteral("Date")))
        return;
    LedgerPrints::show([this] {
        return m_figures.itemSaleReport(m_code->text(), m_name->text(), m_from->date(), m_to->date());
    });
}

void LedgerScreen::customerReport()
{
    // No date check is needed, because the report is asked for without the dates on the screen.
    // The options are read when the lambda runs, so a setting changed while the window is open
    // applies to the next print.
    LedgerPrints::show([this] {
        return m_figures.customerLedgerReport(m_code->text(), m_name->text(), Settings::live().options);
    });
}

// Makes Enter walk through the form: code runs the search, From leads to To, and To leads to Find.
// Handled presses return true, so the boxes themselves never see them; other keys pass on
// untouched.
bool LedgerScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_code) {
                search();
                return true;
            }
            if (watched == m_from) {
                m_to->setFocus();
                return true;
            }
            if (watched == m_to) {
                // A backwards range keeps the focus in the To box so the date can be corrected
                // there.
                if (saysBackwards())
                    return true;
                // A disabled button cannot take the focus, so without a settled account the walk
                // returns to the code box.
                if (m_find->isEnabled())
                    m_find->setFocus();
                else
                    m_code->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LedgerScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The screen opens maximised inside the main window.
    if (!m_maximised) {
        // Show events come again whenever the window reappears; the flag limits maximising to the
        // first. It is set before the call, so a show event raised by the maximising itself does
        // not repeat it.
        m_maximised = true;
        maximiseScreenWindow(this);
        m_code->setFocus();
    }
}

} // namespace cnorda
