/*
 * Builds the launcher window of the distribution reports and turns a button press into a request.
 * All panels are made once, their lists are filled from the database, and the panels of the chosen
 * menu item are then placed and shown. Object names tie the parts together: loading, key handling
 * and the reading of inputs find their widgets by them, and a button's name is the key under which
 * its action runs. A press copies all inputs into a DistChoice, so the action works on values and
 * not on widgets.
 */
#include "DistScreen.h"

#include "DistActions.h"
#include "DistControls.h"
#include "DistLoad.h"
#include "DistMenu.h"

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace cnorda {

namespace {

namespace M = DistMenu;
namespace C = DistControls;

QString s(const char *c)
{
    return QString::fromLatin1(c);
}

// The name is the key by which findChild() and choice() reach the widget later. Returning the same
// pointer, with its type kept, lets a widget be created, named and added in one expression.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The rows of a panel: a caption and its control, or a control alone.
class PanelRows
{
public:
    // The grid is installed on the panel, which owns it and takes over the widgets added to it.
    // Make one PanelRows per panel: a widget accepts just one layout.
    explicit PanelRows(QGroupBox *panel) : m_grid(new QGridLayout(panel)) {}
    void add(const QString &caption, QWidget *w)
    {
        // The row number moves on with the second widget, so that the caption and its control
        // share a row.
        m_grid->addWidget(new QLabel(caption), m_row, 0);
        m_grid->addWidget(w, m_row++, 1);
    }
    // Spans both columns, so a lone control is as wide as a caption with its input.
    void add(QWidget *w) { m_grid->addWidget(w, m_row++, 0, 1, 2); }
    void note(const QString &text)
    {
        auto *l = new QLabel(text);
        l->setWordWrap(true);
        add(l);
    }

private:
    QGridLayout *m_grid;
    int m_row = 0;
};

// 32767 is QLineEdit's own default limit, so leaving the argument out changes nothing. The text is
// set before the limit, and setMaxLength() cuts a preset text that is longer.
QLineEdit *box(const char *name, const QString &text = QString(), int maxLength = 32767, bool centred = false)
{
    auto *e = named(new QLineEdit(text), name);
    e->setMaxLength(maxLength);
    if (centred)
        e->setAlignment(Qt::AlignCenter);
    return e;
}

// The wanted index is held within the list: 25 picks the last of 26 entries, and would pick index
// 9 in a list of 10. An empty list is skipped, as it has no valid index; load() fills such lists
// later.
QComboBox *list(const char *name, const QStringList &entries, int selected = 0)
{
    auto *c = named(new QComboBox, name);
    c->addItems(entries);
    if (!entries.isEmpty())
        c->setCurrentIndex(qBound(0, selected, int(entries.size()) - 1));
    return c;
}

QDateEdit *picker(const char *name, const QDate &d, const char *format)
{
    auto *p = named(new QDateEdit(d), name);
    p->setDisplayFormat(QString::fromLatin1(format));
    p->setCalendarPopup(true);
    return p;
}

// True for a key that would type a visible character. Arrows, Tab, Enter and Backspace carry no
// printable text and Ctrl shortcuts are excluded, so these pass the filters that use this test.
bool isTextKey(const QKeyEvent *k)
{
    return !k->text().isEmpty() && k->text().at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
}

// A panel as large as its inputs want and as wide as its caption: a frame's
// size from its inputs alone would cut a caption longer than they are.
void fitPanel(QGroupBox *g)
{
    g->adjustSize();
    // Takes the larger width and the larger height separately: a panel of 180 by 90 with a minimum
    // of 220 by 80 ends as 220 by 90.
    g->resize(g->size().expandedTo(g->minimumSizeHint()));
}

} // namespace

// The order counts. load() finds its widgets by the names build() gives them, and showFor()
// measures the panels after their lists are filled.
DistScreen::DistScreen(const Database &db, const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_db(db), m_item(args.value(QStringLiteral("item")).toString())
{
    setObjectName(QStringLiteral("Dist"));
    setWindowTitle(QStringLiteral("DISTRIBUTION"));
    build();
    load();
    showFor(m_item);
}

// The caption serves as title, object name and map key. The key stays when the title is changed
// later, so look panels up by caption in m_panels and not by title. The window is the parent and
// deletes the panel.
QGroupBox *DistScreen::addPanel(const QString &caption)
{
    auto *g = new QGroupBox(caption, this);
    g->setObjectName(caption);
    m_panels.insert(caption, g);
    return g;
}

// The lambda holds its own copy of the name, so the press is tied to the button's name as it was
// at creation.
QPushButton *DistScreen::button(QGroupBox *panel, const char *name, const QString &caption)
{
    auto *b = named(new QPushButton(caption, panel), name);
    const QString key = b->objectName();
    connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
    return b;
}

// Makes every panel whatever the menu item, because load() and choice() count on all the widgets
// being there. What an item shows is decided later in showFor().
void DistScreen::build()
{
    const QDate today = Clock::today();
    // Periods open on the current month so far: on 17 May 2024 they run from 1 May to 17 May.
    const QDate first(today.year(), today.month(), 1);
    QGroupBox *g;

    g = addPanel(s(M::kAreaWiseRecovery));
    {
        PanelRows r(g);
        r.add(QStringLiteral("Starting Inv No:"), box(C::slipFrom, {}, 6, true));
        r.add(QStringLiteral("Ending Inv No:"), box(C::slipTo, {}, 6, true));
        r.add(new QLabel(QStringLiteral("Area Selection")));
        auto *all = named(new QCheckBox(QStringLiteral("Select All")), C::allAreas);
        r.add(all);
        auto *areas = named(new QListWidget, C::areas);
        r.add(areas);
        // Uses clicked and not toggled, so the list follows the user's click and not a state set
        // by code. The first row is selected only when there is one.
        connect(all, &QCheckBox::clicked, this, [areas](bool on) {
            if (areas->count() > 0)
                areas->setCurrentRow(0);
            for (int i = 0; i < areas->count(); ++i)
                areas->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        });
        // A fixed height binds the minimum and the maximum, so the later fitPanel() call cannot
        // stretch or shrink this panel.
        g->setFixedHeight(px(M::kAreaWiseRecoveryHeight));
    }
    g = addPanel(s(M::kCustomerOfCompany));
    {
        PanelRows r(g);
        // Lists created with no entries here are filled in load(), which finds them by name.
        r.add(QStringLiteral("Comapny Name"), list(C::customerCompany, {}));
        r.add(button(g, C::companyCustomers, QStringLiteral("Show Report")));
    }
    g = addPanel(s(M::kDate));
    {
        PanelRows r(g);
        // These two pickers give the period most handlers read; the Date Wise Sale panel has its
        // own pair under other names, so the two periods are independent.
        r.add(QStringLiteral("Starting Date"), picker(C::from, first, "dd - MMM - yyyy"));
        r.add(QStringLiteral("Ending Date"), picker(C::to, today, "dd - MMM - yyyy"));
    }
    g = addPanel(s(M::kSaleAndRecovery));
    {
        PanelRows r(g);
        r.add(button(g, C::refreshSaleSummary, QStringLiteral("Refresh Sale Summary")));
        r.add(button(g, C::reportSaleSummary, QStringLiteral("Report Sale Summary")));
    }
    g = addPanel(s(M::kDiscountClaim));
    {
        PanelRows r(g);
        r.add(QStringLiteral("%age Exceeding From"), box(C::discountAbove, QStringLiteral("3"), 5));
        r.add(QStringLiteral("%age Below From"), box(C::discountBelow, QStringLiteral("10"), 5));
        r.add(button(g, C::discountClaim, QStringLiteral("Show Report")));
        r.note(QStringLiteral("Gives the exceeding amount total between the given discout ranges in a company in due "
                              "dates"));
    }
    g = addPanel(s(M::kAreaWiseReport));
    {
        PanelRows r(g);
        r.add(QStringLiteral("Area Name"), list(C::todaysArea, {}));
        r.add(button(g, C::areaReport, QStringLiteral("Sow Area Report")));
        r.note(QStringLiteral("Shows The total of todays invoices in the area"));
    }
    g = addPanel(s(M::kSupplierStock));
    {
        PanelRows r(g);
        r.add(QStringLiteral("Supplier Name"), list(C::supplier, {}));
        r.add(button(g, C::supplierStock, QStringLiteral("Report")));
    }
    g = addPanel(s(M::kBonusClaim));
    // The helper may be a temporary, since the grid it creates belongs to the panel and outlives
    // it.
    PanelRows(g).add(button(g, C::bonusClaim, QStringLiteral("Report")));
    g = addPanel(s(M::kCustomerRecovery));
    {
        PanelRows r(g);
        r.add(button(g, C::customerRecovery, QStringLiteral("Show Report")));
        r.add(button(g, C::balanceSummary, QStringLiteral("Balance Summary")));
    }
    g = addPanel(s(M::kCompany));
    PanelRows(g).add(list(C::company, {}));
    g = addPanel(s(M::kInvoicesSummary));
    {
        PanelRows r(g);
        r.add(button(g, C::invoicePosting, QStringLiteral("Show Report")));
        r.add(button(g, C::itemSaleSummary, QStringLiteral("Sale Summary")));
    }
    g = addPanel(s(M::kDateWiseSale));
    {
        PanelRows r(g);
        r.add(QStringLiteral("From Date"), picker(C::saleFrom, first, "dd-MMM-yyyy"));
        r.add(QStringLiteral("To Date"), picker(C::saleTo, today, "dd-MMM-yyyy"));
        r.add(QStringLiteral("Company"), list(C::saleCompany, {}));
        r.add(QStringLiteral("Area"), list(C::saleArea, {}));
        r.add(button(g, C::dateWiseSale, QStringLiteral("Show Report")));
        r.add(button(g, C::customerSaleSummary, QStringLiteral("Summary")));
    }
    g = addPanel(s(M::kStockSale));
    PanelRows(g).add(button(g, C::stockSale, QStringLiteral("Stock Sale Report")));
    g = addPanel(s(M::kUnitWise));
    {
        PanelRows r(g);
        // One letter each, and separate from the lists of the Item Group panel: the unit-wise
        // reports read these boxes, the area-wise report reads those lists.
        r.add(QStringLiteral("From Group"), box(C::groupFrom, QStringLiteral("A"), 1));
        r.add(QStringLiteral("To"), box(C::groupTo, QStringLiteral("Z"), 1));
        r.add(named(new QCheckBox(QStringLiteral("Report in Packing")), C::inPacking));
        r.add(named(new QCheckBox(QStringLiteral("Transacted Only")), C::transactedOnly));
        r.add(button(g, C::stockAndSale, QStringLiteral("Stock and Sale Report")));
        r.add(button(g, C::stockSaleShort, QStringLiteral("Stock Sale (Short)")));
        r.add(button(g, C::stockSaleBonus, QStringLiteral("Stock and Sale Report with Bonus")));
        r.add(button(g, C::withoutClosing, QStringLiteral("Without Closing")));
    }
    g = addPanel(s(M::kAreaCompanySale));
    {
        PanelRows r(g);
        r.add(button(g, C::areaCompanySale, QStringLiteral("Report")));
        r.add(button(g, C::areaCompanyDetail, QStringLiteral("Detailed Report")));
        r.note(QStringLiteral("Shows sale of a company with related dates in various areas."));
    }
    g = addPanel(s(M::kYearlySale));
    {
        PanelRows r(g);
        r.add(QStringLiteral("Year"), list(C::year, {}));
        r.add(button(g, C::yearlySale, QStringLiteral("Show Report")));
        r.note(QStringLiteral("Show print report of the products of a company in an area mothwise in the year"));
    }
    g = addPanel(s(M::kCustomerCompanySale));
    {
        PanelRows r(g);
        r.add(QStringLiteral("Customer Code"), box(C::customerCode, QStringLiteral("4")));
        r.add(QStringLiteral("Name:"), named(new QLabel, C::customerName));
        r.add(button(g, C::customerCompanySale, QStringLiteral("Show Report")));
        r.note(QStringLiteral("Shows sale of a particular customer in a given company"));
    }
    g = addPanel(s(M::kInvoiceNo));
    {
        PanelRows r(g);
        r.add(QStringLiteral("From Inv. #"), box(C::invoiceFrom));
        r.add(QStringLiteral("To Inv. #"), box(C::invoiceTo));
    }
    g = addPanel(s(M::kArea));
    PanelRows(g).add(QStringLiteral("Area Code:"), box(C::areaCode));
    g = addPanel(s(M::kStockInvoiceSummary));
    {
        PanelRows r(g);
        r.add(button(g, C::stockInvoiceSummary, QStringLiteral("Print Report")));
        r.add(button(g, C::continuousInvoices, QStringLiteral("Continuos Invoice")));
    }
    g = addPanel(s(M::kRecoverySlip));
    {
        PanelRows r(g);
        r.add(button(g, C::debtorsWithoutInvoice, QStringLiteral("Print Debiter List")));
        r.note(QStringLiteral("Prints the balance amount of the areas to whome invoice are not issued."));
        r.add(button(g, C::recoverySlip, QStringLiteral("Print Recovery Slip")));
        r.add(button(g, C::shortSlip, QStringLiteral("Short Slip")));
        r.note(QStringLiteral("Prints balance and present total of invoice to whome invoice are issued in the list"));
    }
    g = addPanel(s(M::kAccounts));
    {
        PanelRows r(g);
        r.add(button(g, C::dueAmounts, QStringLiteral("Due Amounts")));
        r.add(button(g, C::debtorList, QStringLiteral("Debiter's List")));
    }
    g = addPanel(s(M::kTpClaim));
    PanelRows(g).add(button(g, C::tradePriceClaim, QStringLiteral("Report")));
    g = addPanel(s(M::kItemGroup));
    {
        PanelRows r(g);
        r.add(QStringLiteral("From:"), list(C::itemGroupFrom, DistLoad::groupLetters(), 0));
        // Index 25 is the twenty-sixth entry, so the two lists start out spanning the letters;
        // with fewer entries list() settles on the last one.
        r.add(QStringLiteral("To:"), list(C::itemGroupTo, DistLoad::groupLetters(), 25));
    }
    g = addPanel(s(M::kSalesman));
    {
        PanelRows r(g);
        r.add(list(C::salesman, {}));
        r.add(button(g, C::salesmanInvoices, QStringLiteral("Report")));
    }

    // Outside the parameter panels.
    g = addPanel(s(M::kPrinterOption));
    {
        PanelRows r(g);
        // Both radio buttons end up with the panel as their parent, which makes them exclude each
        // other.
        r.add(named(new QRadioButton(QStringLiteral("LPT1 (Direct Print) non installed")), C::dotMatrix));
        auto *general = named(new QRadioButton(QStringLiteral("General Port (USB) (installed +Laser Jet Printer)")),
                              C::generalPort);
        // A choice that stands until load() sets the one from the live options, and remains when
        // load() returns early.
        general->setChecked(true);
        r.add(general);
        // Sized here and not just in showFor(), because the column of the other panels is placed
        // from this panel's right edge.
        fitPanel(g);
        g->move(px(M::kPrinterLeft), px(M::kPrinterTop));
    }
    // "Close" under the printer panel, at the left of the panels' column,
    // where no panel stands.
    auto *close = named(new QPushButton(QStringLiteral("Close"), this), C::close);
    close->adjustSize();
    close->move(px(M::kPrinterLeft), px(M::kCloseTop));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // The titles still equal the captions at this point. Hiding is done explicitly because
    // choice() tells shown panels by that flag.
    for (QGroupBox *p : std::as_const(m_panels)) {
        if (p->title() != s(M::kPrinterOption))
            p->hide();
    }
    // Has to follow the creation of all panels, as findChildren() returns what exists at the time.
    // It also returns the editors inside the date pickers; their names match none of the rules in
    // eventFilter().
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->installEventFilter(this);
    // The name follows the code as it is typed, however the box is left.
    auto *code = findChild<QLineEdit *>(QLatin1String(C::customerCode));
    auto *name = findChild<QLabel *>(QLatin1String(C::customerName));
    connect(code, &QLineEdit::textChanged, name,
            [this, name](const QString &text) { name->setText(DistLoad::customerName(m_db, text)); });
    // The filter keeps letters typed on a list from changing its selection.
    for (QComboBox *c : findChildren<QComboBox *>())
        c->installEventFilter(this);
    setMinimumSize(px(M::kPanelLeft) + 480, px(8000));
}

// Fills the widgets once at start-up. The lookups are used without a null test, so each name used
// here must have been given to a widget of that type in build().
void DistScreen::load()
{
    // Step 1 (the scratch columns and TempArSale) is the schema's. Each
    // step below goes on when the one before found nothing.
    const QStringList areas = DistLoad::areasByCode(m_db);
    if (areas.isEmpty())
        return; // no area at all: every list stays empty, the printer choice too
    const bool dot = liveOptions().printerKind == Options::PrinterKind::DotMatrix;
    // Setting one button on switches the other off, so both calls together leave exactly the
    // configured printer chosen.
    findChild<QRadioButton *>(QLatin1String(C::dotMatrix))->setChecked(dot);
    findChild<QRadioButton *>(QLatin1String(C::generalPort))->setChecked(!dot);
    auto *areaList = findChild<QListWidget *>(QLatin1String(C::areas));
    for (const QString &a : areas) {
        // Creating the item with the list as its parent appends it and hands over ownership. The
        // explicit unchecked state is what makes a check box appear.
        auto *it = new QListWidgetItem(a, areaList);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    // One range serves both the invoice panel and the slip panel: with first 1201 and last 1240,
    // the starting boxes get 1201 and the ending boxes 1240. Without a range all four stay blank.
    if (const auto range = DistLoad::todaysInvoices(m_db, Clock::today())) {
        for (const char *n : {C::invoiceFrom, C::slipFrom})
            findChild<QLineEdit *>(s(n))->setText(QString::number(range->first));
        for (const char *n : {C::invoiceTo, C::slipTo})
            findChild<QLineEdit *>(s(n))->setText(QString::number(range->second));
    }
    // Adds the entries and selects the first, or the last when asked. An empty result leaves the
    // list without a selection.
    auto fill = [this](const char *name, const QStringList &entries, bool last = false) {
        auto *c = findChild<QComboBox *>(s(name));
        c->addItems(entries);
        if (!entries.isEmpty())
            c->setCurrentIndex(last ? int(entries.size()) - 1 : 0);
    };
    fill(C::supplier, DistLoad::suppliers(m_db));
    // Read once and used for three lists, so these offer the same companies in the same order.
    const QStringList companies = DistLoad::companies(m_db);
    fill(C::company, companies);
    fill(C::saleCompany, companies);
    fill(C::salesman, DistLoad::salesmen(m_db));
    // The one list that opens on its last entry.
    fill(C::year, DistLoad::years(m_db), true);
    const QStringList byName = DistLoad::areasByName(m_db);
    fill(C::todaysArea, byName);
    fill(C::saleArea, byName);
    fill(C::customerCompany, companies);
}

// Places and shows the panels of one menu item. It hides none of the others, so it relies on
// build() having hidden them.
void DistScreen::showFor(const QString &item)
{
    const DistMenu::Shown shown = DistMenu::shownBy(item);
    QGroupBox *printer = m_panels.value(s(M::kPrinterOption));
    // A hidden widget keeps its geometry, so the column's left edge can be taken from it either
    // way. right() is the last pixel inside: at x 10 and 200 wide it is 209, and the added 1 gives
    // 210, the first free one.
    printer->setVisible(!shown.printerHidden);
    // One column right of the printer panel (wherever it shows or not, so
    // an item's panels stand where the others' do), each panel at the top
    // its item gives it unless the panel above reaches further down: then
    // it stands under that one, so no panel runs under another.
    const int left = std::max(px(M::kPanelLeft), printer->geometry().right() + 1 + kPanelGap);
    // -1 means no panel is placed yet, so the first one goes to its own top with no gap added.
    int below = -1;
    for (const DistMenu::Placement &p : shown.panels) {
        QGroupBox *g = m_panels.value(p.panel);
        // A caption without a panel is passed over and leaves the running bottom edge as it was.
        if (!g)
            continue;
        fitPanel(g);
        // With the panel above ending at 300 and a gap of 10, a wanted top of 250 becomes 310,
        // while a wanted top of 400 is kept. This needs the placements listed from top to bottom.
        const int top = below < 0 ? px(p.top) : std::max(px(p.top), below + kPanelGap);
        g->move(left, top);
        g->show();
        // Read after fitPanel(), so it is the bottom edge of the final size.
        below = top + g->height();
    }
    // Reuses the customer company panel as a plain company choice: new title, no button of its
    // own, and the width of the Date panel. It comes after the loop because fitPanel() sets the
    // sizes there. The height is left alone, so the panels placed below it still fit.
    if (shown.customerBased) {
        QGroupBox *g = m_panels.value(s(M::kCustomerOfCompany));
        g->setTitle(QStringLiteral("Company"));
        g->findChild<QPushButton *>(QLatin1String(C::companyCustomers))->hide();
        g->setFixedWidth(m_panels.value(s(M::kDate))->width());
    }
}

// Gives null for a caption that has no panel.
QGroupBox *DistScreen::panel(const QString &caption) const
{
    return m_panels.value(caption);
}

// A snapshot of the inputs by object name, taken from hidden panels as well. An action that cares
// whether a panel was on screen asks shownPanels. Texts, dates, flags and lists keep their own
// types, so a reader must expect the type of the widget behind the name.
DistChoice DistScreen::choice() const
{
    DistChoice c;
    c.item = m_item;
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it) {
        // isHidden() reports the panel's own state. isVisible() would also be false for a shown
        // panel while the window itself is not on screen.
        if (!it.value()->isHidden())
            c.shownPanels.insert(it.key());
    }
    for (const QLineEdit *e : findChildren<QLineEdit *>()) {
        // Leaves out the line editors Qt puts inside other widgets, such as the one in a date
        // picker, which carry names starting with qt_.
        if (!e->objectName().isEmpty() && !e->objectName().startsWith(QLatin1String("qt_")))
            c.values.insert(e->objectName(), e->text());
    }
    for (const QComboBox *b : findChildren<QComboBox *>())
        c.values.insert(b->objectName(), b->currentText());
    for (const QDateEdit *d : findChildren<QDateEdit *>())
        c.values.insert(d->objectName(), d->date());
    for (const QCheckBox *b : findChildren<QCheckBox *>())
        c.values.insert(b->objectName(), b->isChecked());
    for (const QRadioButton *b : findChildren<QRadioButton *>())
        c.values.insert(b->objectName(), b->isChecked());
    // Gives the texts of the ticked rows, in list order; with none ticked the value is an empty
    // list.
    for (const QListWidget *l : findChildren<QListWidget *>()) {
        QStringList ticked;
        for (int i = 0; i < l->count(); ++i) {
            if (l->item(i)->checkState() == Qt::Checked)
                ticked << l->item(i)->text();
        }
        c.values.insert(l->objectName(), ticked);
    }
    // Added by hand because labels are not collected above: the rest of them are captions, and
    // this one holds a value.
    c.values.insert(QLatin1String(C::customerName), findChild<QLabel *>(QLatin1String(C::customerName))->text());
    return c;
}

// The inputs are read at the moment of the press. The action gets a way to close the window as a
// callback and decides itself whether and when to use it.
void DistScreen::press(const QString &button)
{
    DistActions::run(button, DistRequest{m_db, choice(), this, [this] { close(); }});
}

// Returning true swallows the key, returning false lets the widget handle it as usual. The rule
// for lists comes first and returns, so the rules below it concern line editors.
bool DistScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QString name = watched->objectName();
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    // Returns true even when the target is not found, so a key with a move assigned to it does not
    // reach the editor.
    auto focus = [this](const char *target) {
        if (QWidget *w = findChild<QWidget *>(s(target)))
            w->setFocus();
        return true;
    };
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (qobject_cast<QComboBox *>(watched))
        return isTextKey(k); // chosen with the mouse or the arrow keys only
    const bool digitsOnly = name == QLatin1String(C::slipFrom) || name == QLatin1String(C::invoiceFrom)
                            || name == QLatin1String(C::invoiceTo);
    // Tests typed characters alone, so Backspace, arrows and Ctrl shortcuts still work in the
    // number boxes.
    if (digitsOnly && isTextKey(k) && !k->text().at(0).isDigit())
        return true;
    // Enter walks from the first invoice number to the last and on to the area code. From the
    // customer code it goes to the report button, which gets the focus but is not pressed.
    if (enter) {
        if (name == QLatin1String(C::slipFrom))
            return focus(C::slipTo);
        if (name == QLatin1String(C::invoiceFrom))
            return focus(C::invoiceTo);
        if (name == QLatin1String(C::invoiceTo))
            return focus(C::areaCode);
        if (name == QLatin1String(C::customerCode))
            return focus(C::customerCompanySale);
    }
    // Up walks the same chain back, from the area code to the last invoice number and then to the
    // first.
    if (k->key() == Qt::Key_Up) {
        if (name == QLatin1String(C::invoiceTo))
            return focus(C::invoiceFrom);
        if (name == QLatin1String(C::areaCode))
            return focus(C::invoiceTo);
    }
    return false;
}

} // namespace cnorda
