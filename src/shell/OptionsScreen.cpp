/*
 * Shows the stored program options on three tabs and writes changes straight into the shared live
 * options, so a choice is in effect before it is saved. Loading fills the live options and then
 * the controls, with m_loading silencing the change handlers; afterwards a change goes the other
 * way, from control to handler to live options, and sets m_dirty except for the advance tax boxes.
 * Saving writes the live options out and clears that flag, which a one-second timer shows as the
 * colour around the Save button. The controls must exist before loading. The port targets bypass
 * all this and are stored per computer.
 */
#include "OptionsScreen.h"
#include "OptionsControls.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "reports/PrinterQueuePanel.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/ScreenWindow.h"

#include "platform/Dialogs.h"
#include "platform/RawPrinter.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// Fetched anew at each use, so every handler writes to the shared object itself and not to a copy
// held by the screen.
Options &live() { return Settings::live().options; }

// The box gets its vertical layout here because check() and group() add their widgets through
// parent->layout(), and other code casts that layout to QVBoxLayout to add whole rows. A parent
// without a layout would be a null dereference there.
QGroupBox *frame(const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    new QVBoxLayout(g);
    return g;
}

// Value stored for each button of a group, in button order.
const int kNameStyle[] = {1, 2, 3};
// The position is the button id and the entry is what gets stored, so the order must match the
// buttons in buildMainTab(). The third button, "No Warranty", has id 2 and stores 0; on loading,
// indexOf() turns the 0 back into id 2.
const int kWarranty[] = {1, 2, 0};
const int kPurchase[] = {0, 1, 2};
const int kPayment[] = {1, 2, 3};
const int kKind[] = {0, 1, 2};
const int kPort[] = {1, 2, 3};
const int kThermal[] = {1, 2, 3};

// The reverse of the tables above: from a stored value to the id of its button. With kPayment, the
// value 3 gives id 2.
template <size_t N>
int indexOf(const int (&values)[N], int value)
{
    for (size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    // No button has the id -1, so select() then leaves the group as it is.
    return -1;
}

// Checks the button with this id. An id without a button, such as the -1 for an unknown stored
// value, is ignored: a fresh group then shows no choice, and the live option keeps its value until
// the user picks one.
void select(QButtonGroup *g, int id)
{
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}

double rate(const QLineEdit *box)
{
    bool ok = false;
    const double v = box->text().trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

// Creating the screen also replaces the shared live options with the stored ones, through load(),
// so it affects more than this window.
OptionsScreen::OptionsScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QLatin1String(OptionsControls::screen));
    setWindowTitle(QStringLiteral("Options"));
    // build() comes first because load() sets the controls through the member pointers that
    // build() fills in.
    build();
    load();
    // The Save frame is repainted by polling: a change just sets m_dirty, and the colour follows
    // within about a second.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &OptionsScreen::paintSaveFrame);
    m_timer->start(1000);
}

// Makes a check box bound to one bool of Options. The member pointer serves both directions: the
// handler writes through it, and showControls() reads through it from m_checks, so a new option of
// this kind needs just one more call. The parent must already have a layout.
QCheckBox *OptionsScreen::check(const char *name, const QString &caption, bool Options::*field, QWidget *parent)
{
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    parent->layout()->addWidget(c);
    m_checks.append({c, field});
    connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
        if (m_loading)
            return;
        live().*field = on;
        markDirty();
    });
    return c;
}

// Makes one exclusive set of radio buttons and calls onChoose with the id of the chosen one. Ids
// count from 0 in list order and are what the value tables and select() rely on, so reordering the
// list changes what each button stores.
QButtonGroup *OptionsScreen::group(const QList<QPair<const char *, QString>> &buttons, QWidget *parent,
                                   const std::function<void(int)> &onChoose)
{
    auto *g = new QButtonGroup(parent);
    int nextId = 0;
    for (const auto &b : buttons) {
        auto *r = new QRadioButton(b.second, parent);
        r->setObjectName(QString::fromLatin1(b.first));
        parent->layout()->addWidget(r);
        g->addButton(r, nextId++);
    }
    // A change of choice fires this twice, once for the button going off and once for the one
    // going on; the test of "on" lets onChoose run once. The function is captured by value because
    // the reference passed in does not outlive the call to group().
    connect(g, &QButtonGroup::idToggled, this, [this, onChoose](int id, bool on) {
        if (!on || m_loading)
            return;
        onChoose(id);
        markDirty();
    });
    return g;
}

void OptionsScreen::build()
{
    auto *outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildMainTab(), QStringLiteral("Main"));
    m_tabs->addTab(buildPrintingTab(), QStringLiteral("Printing"));
    m_tabs->addTab(buildGeneralTab(), QStringLiteral("General"));
    // The tabs scroll on a small screen; "Save" and "Close" stay in view
    // below them. A focused box is scrolled into view as the keys move.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("optScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the tabs and becomes their parent.
    scroll->setWidget(m_tabs);
    outer->addWidget(scroll, 1);
    // The scroll area is the context object of this connection, so it ends with the area and the
    // captured pointer cannot dangle. Focus moving to a widget outside the tabs, or to none, is
    // ignored.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget *, QWidget *now) {
        if (now && scroll->widget()->isAncestorOf(now))
            scroll->ensureWidgetVisible(now);
    });

    auto *bottom = new QHBoxLayout;
    m_saveFrame = new QFrame(this);
    m_saveFrame->setObjectName(QStringLiteral("FrameSave"));
    // Without this the frame would not paint its own background, and the colour set in
    // paintSaveFrame() would not show.
    m_saveFrame->setAutoFillBackground(true);
    auto *sf = new QHBoxLayout(m_saveFrame);
    auto *saveButton = new QPushButton(QStringLiteral("Save"), m_saveFrame);
    saveButton->setObjectName(QLatin1String(OptionsControls::save));
    sf->addWidget(saveButton);
    auto *closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QLatin1String(OptionsControls::close));
    bottom->addStretch();
    bottom->addWidget(m_saveFrame);
    bottom->addWidget(closeButton);
    outer->addLayout(bottom);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, [this] {
        // The screen stays loaded: hiding keeps serving nothing but itself,
        // the live options stay in the settings object. The window it was
        // opened over takes the keys back, maximised as it was.
        hideScreenWindow(this);
    });
}

QWidget *OptionsScreen::buildMainTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    auto *checks = frame(QString(), tab);
    check("Check3", QStringLiteral("Allow double Entries in Invoice"), &Options::allowDoubleEntries, checks);
    check("Check4", QStringLiteral("Allow Bonus in Invoice"), &Options::allowBonus, checks);
    check("Check5", QStringLiteral("Run Data Check and Backup Data in First Start"), &Options::runDataCheck, checks);
    check("Check6", QStringLiteral("Print Sale point Name as Heading on Invoice Print"), &Options::printSalePointName, checks);
    check("Check7", QStringLiteral("Show Daily Profit on the Screen of Invoice"), &Options::showDailyProfit, checks);
    check("Check8", QStringLiteral("Allow Sale of Stock in Negative"), &Options::allowNegativeStock, checks);
    check("Check9", QStringLiteral("Print Previous Balance on Invoice Print"), &Options::printPreviousBalance, checks);
    check("Check10", QStringLiteral("Print Discount in Amount in some specific invoices Print"),
          &Options::printDiscountAmount, checks);
    grid->addWidget(checks, 0, 0, 2, 1);

    auto *names = frame(QStringLiteral("Item Name Text Style"), tab);
    m_nameStyle = group({{"Option16", QStringLiteral("Initial capital")},
                         {"Option23", QStringLiteral("Proper Case")},
                         {"Option24", QStringLiteral("ALL CAPITAL")}},
                        names, [](int id) { live().itemNameStyle = Options::ItemNameStyle(kNameStyle[id]); });
    grid->addWidget(names, 0, 1);
    auto *warranty = frame(QStringLiteral("Warranty"), tab);
    m_warranty = group({{"Option25", QStringLiteral("Warranty 1")},
                        {"Option26", QStringLiteral("Warranty 2")},
                        {"Option27", QStringLiteral("No Warranty")}},
                       warranty, [](int id) { live().warranty = Options::Warranty(kWarranty[id]); });
    grid->addWidget(warranty, 1, 1);
    auto *purchase = frame(QStringLiteral("Stock Purchase Form Style"), tab);
    m_purchase = group({{"Option28", QStringLiteral("Detailed Form")},
                        {"Option29", QStringLiteral("Short Form")},
                        {"Option33", QStringLiteral("Batch Expiry Style")}},
                       purchase, [](int id) { live().purchaseLayout = Options::PurchaseLayout(kPurchase[id]); });
    grid->addWidget(purchase, 2, 0);
    auto *payment = frame(QStringLiteral("Accounts of Invoice Sale"), tab);
    m_payment = group({{"Option34", QStringLiteral("Always on Credit")},
                       {OptionsControls::alwaysCash, QStringLiteral("Always on Cash")},
                       {"Option36", QStringLiteral("Recovery on Permission")}},
                      payment, [](int id) { live().paymentMode = Options::PaymentMode(kPayment[id]); });
    grid->addWidget(payment, 2, 1);
    return tab;
}

QWidget *OptionsScreen::buildPrintingTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    auto *kind = frame(QStringLiteral("Select Printing Distination"), tab);
    // The live kind is set before the frames are updated, as updatePrinterFrames() reads it from
    // there. While loading, this handler is skipped and showControls() makes that call itself.
    m_kind = group({{"Option1", QStringLiteral("Dot Matrix Printer")},
                    {"Option2", QStringLiteral("Laser Printer")},
                    {OptionsControls::thermal, QStringLiteral("Thermal Printer")}},
                   kind, [this](int id) {
                       live().printerKind = Options::PrinterKind(kKind[id]);
                       updatePrinterFrames();
                   });
    grid->addWidget(kind, 0, 0);

    auto *port = frame(QStringLiteral("Port Selection"), tab);
    m_portFrame = port;
    m_port = group({{"Option4", QStringLiteral("LPT1")}, {"Option5", QStringLiteral("LPT3")}, {"Option6", QStringLiteral("USB")}},
                   port, [](int id) { live().port = kPort[id]; });
    grid->addWidget(port, 1, 0);
    auto *location = frame(QStringLiteral("Printer Location"), tab);
    m_locationFrame = location;
    // The second button has id 1 and means remote; showControls() maps the bool back to 1 or 0 in
    // the same way.
    m_location = group({{"OpPL", QStringLiteral("Print To Local")}, {"OpPl2", QStringLiteral("Print To Remote ")}},
                       location, [](int id) { live().printRemote = id == 1; });
    grid->addWidget(location, 2, 0);

    auto *misc = frame(QString(), tab);
    m_direct = new QCheckBox(QStringLiteral("Print Invoice Directly without showing on screen"), misc);
    m_direct->setObjectName(QStringLiteral("Check11"));
    misc->layout()->addWidget(m_direct);
    connect(m_direct, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        live().printDirectly = on;
        markDirty();
    });
    grid->addWidget(misc, 3, 0);

    m_dotFrame = frame(QStringLiteral("Dot Matrix Printer"), tab);
    // No table is needed here: the id itself is stored, and it equals the digit at the start of
    // each caption. The object names do not follow that count: "Option17" is the sixth button, so
    // its id and style are 5.
    m_dot = group({{"Option7", QStringLiteral("0  Small Size Font ")},
                   {"Option8", QStringLiteral("1    Half Paper Invoice (Small Fonts)")},
                   {"Option9", QStringLiteral("2    Large Size with horizontal Lines-----------")},
                   {"Option10", QStringLiteral("3  Smal Fonts Stylish")},
                   {"Option11", QStringLiteral("4   Printed Cash memo Style")},
                   {"Option17", QStringLiteral("5    Large size Font")},
                   {"Option18", QStringLiteral("6   USB+Net Work Printer")}},
                  m_dotFrame, [](int id) { live().dotStyle = id; });
    m_bold = new QCheckBox(QStringLiteral("Bold Fonts"), m_dotFrame);
    m_bold->setObjectName(QStringLiteral("Check2"));
    m_dotFrame->layout()->addWidget(m_bold);
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) {
        if (m_loading)
            return;
        live().boldFonts = on;
        markDirty();
    });
    // Adds a captioned spin box to the dot-matrix frame, bound to one int of Options. The range
    // clamps what is shown: a stored 60 appears as 50, while the live value stays 60 until the
    // user steps the box, because the handler does nothing during loading.
    auto spin = [this](const char *name, const QString &caption, int Options::*field) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(caption, m_dotFrame));
        auto *s = new QSpinBox(m_dotFrame);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(0, 50);
        s->findChild<QLineEdit *>()->setReadOnly(true); // stepped by its arrows only
        row->addWidget(s);
        static_cast<QVBoxLayout *>(m_dotFrame->layout())->addLayout(row);
        connect(s, &QSpinBox::valueChanged, this, [this, field](int v) {
            if (m_loading)
                return;
            live().*field = v;
            markDirty();
        });
        return s;
    };
    m_blank = spin(OptionsControls::blankLines, QStringLiteral("Blank line space after invoice"), &Options::blankLines);
    m_feed = spin("Text1", QStringLiteral("Reverse Paper Feed"), &Options::feedLines);
    grid->addWidget(m_dotFrame, 0, 1, 4, 1);

    m_laserFrame = frame(QStringLiteral("Laser or any Printer"), tab);
    // The stored laser style is a code and not the button id. Settings converts it in both
    // directions, here on a choice and in showControls() on loading, and the two conversions have
    // to stay in step with the order of this list.
    m_laser = group({{"Option12", QStringLiteral("1- General Simple Style")},
                     {"Option13", QStringLiteral("2- Company wise item groups")},
                     {"Option14", QStringLiteral("3- Batch Expiry Distribution")},
                     {"Option15", QStringLiteral("4- Batch Expiry with Monogram")},
                     {"Option19", QStringLiteral("5- Official Memo")},
                     {"Option20", QStringLiteral("6- Personal")},
                     {"Option21", QStringLiteral("7- Half Paper (8 x 5.5 inches)")},
                     {"Option22", QStringLiteral("8- Full Page Short")}},
                    m_laserFrame, [](int id) { live().laserStyle = Settings::laserCodeOfChoice(id); });
    grid->addWidget(m_laserFrame, 0, 1, 4, 1);

    m_thermalFrame = frame(QStringLiteral("Thermal Printer"), tab);
    m_thermal = group({{"Option30", QStringLiteral("1  Thermal Print 1")},
                       {"Option31", QStringLiteral("2 Thermal Print 2")},
                       {"Option32", QStringLiteral("3 Thermal Print 3")}},
                      m_thermalFrame, [](int id) { live().thermalStyle = kThermal[id]; });
    // The dot-matrix, laser and thermal frames share one grid cell, so updatePrinterFrames() must
    // keep no more than one of them visible or they would overlap.
    grid->addWidget(m_thermalFrame, 0, 1, 4, 1);
    // "Installed Printers", "Printer in Queue" and their buttons, and this
    // computer's ports, in a third column: below the others the tab would
    // not fit a screen 768 pixels high.
    grid->addWidget(new PrinterQueuePanel(m_db, tab), 0, 2, 3, 1);
    grid->addWidget(buildPortTargets(tab), 3, 2);
    return tab;
}

// Where this computer's dot-matrix ports print. Kept per computer (each
// workstation has its own printers) and in effect as soon as it is typed.
QWidget *OptionsScreen::buildPortTargets(QWidget *tab)
{
    auto *box = frame(QStringLiteral("Dot Matrix Ports of this Computer"), tab);
    for (const QString &port : {QStringLiteral("LPT1"), QStringLiteral("LPT3")}) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(port, box));
        auto *edit = new QLineEdit(RawPrinter::configuredTarget(port), box);
        edit->setObjectName(QStringLiteral("PortTarget") + port);
        edit->setPlaceholderText(QStringLiteral("/dev/usb/lp0, cups:QUEUE or a file"));
        edit->setToolTip(QStringLiteral("A printer device, a print queue written cups:NAME, or a file the print "
                                        "is added to. CNORDA_PORT_%1 overrides it.").arg(port));
        row->addWidget(edit);
        static_cast<QVBoxLayout *>(box->layout())->addLayout(row);
        // Fires on Enter and when the box loses focus, so merely tabbing through must not write:
        // text equal to the configured target, spaces aside, is skipped. The write does not wait
        // for Save and leaves m_dirty alone. If it fails, the typed text stays in the box.
        connect(edit, &QLineEdit::editingFinished, this, [edit, port] {
            if (edit->text().trimmed() == RawPrinter::configuredTarget(port))
                return;
            QString why;
            if (!RawPrinter::setConfiguredTarget(port, edit->text(), &why))
                dialogs().message(QStringLiteral("The port setting of this computer could not be written.\n%1").arg(why),
                                  QStringLiteral("Options"), Dialogs::Icon::Warning);
        });
    }
    return box;
}

QWidget *OptionsScreen::buildGeneralTab()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *adv = frame(QStringLiteral("Advance Tax"), tab);
    m_advTax = new QCheckBox(QStringLiteral("Apply Adv Tax"), adv);
    m_advTax->setObjectName(QStringLiteral("Check1"));
    adv->layout()->addWidget(m_advTax);
    auto rateBox = [adv](const char *name, const QString &caption) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(caption, adv));
        auto *e = new QLineEdit(adv);
        e->setObjectName(QString::fromLatin1(name));
        // Four characters are enough for a rate such as 12.5 or 0.25.
        e->setMaxLength(4);
        NumberBox::quantity(e, OnlyNumber);
        row->addWidget(e);
        row->addWidget(new QLabel(QStringLiteral("(%)"), adv));
        static_cast<QVBoxLayout *>(adv->layout())->addLayout(row);
        return e;
    };
    m_filer = rateBox("Text3", QStringLiteral("Filer:"));
    m_nonFiler = rateBox("Text4", QStringLiteral("Non Filer:"));
    v->addWidget(adv);
    v->addStretch();
    // These three are live at once too, but do not mark the screen unsaved.
    connect(m_advTax, &QCheckBox::toggled, this, [this](bool on) { if (!m_loading) live().advTaxOn = on; });
    connect(m_filer, &QLineEdit::textChanged, this, [this] { if (!m_loading) live().advRateFiler = rate(m_filer); });
    connect(m_nonFiler, &QLineEdit::textChanged, this, [this] { if (!m_loading) live().advRateNonFiler = rate(m_nonFiler); });
    return tab;
}

// Replaces the live options with the stored ones and then shows them, so changes that were live
// but not saved are lost.
void OptionsScreen::load()
{
    live() = Settings::loadOptions(m_db);
    // The dot-matrix style in use follows the stored style while the screen
    // loads; the start-up then takes this computer's own ("LSP.sys").
    showControls();
    m_dirty = false;
}

// Copies the live options into the controls. Setting a control fires its change signal, so
// m_loading must be true throughout: otherwise the handlers would write back into the object being
// read and mark the screen unsaved.
void OptionsScreen::showControls()
{
    m_loading = true;
    const Options &o = live();
    for (const auto &c : m_checks)
        c.first->setChecked(o.*(c.second));
    select(m_nameStyle, indexOf(kNameStyle, int(o.itemNameStyle)));
    select(m_warranty, indexOf(kWarranty, int(o.warranty)));
    select(m_purchase, indexOf(kPurchase, int(o.purchaseLayout)));
    select(m_payment, indexOf(kPayment, int(o.paymentMode)));
    select(m_kind, indexOf(kKind, int(o.printerKind)));
    select(m_port, indexOf(kPort, o.port));
    select(m_location, o.printRemote ? 1 : 0);
    select(m_dot, o.dotStyle);
    select(m_laser, Settings::laserChoiceOfCode(o.laserStyle));
    select(m_thermal, indexOf(kThermal, o.thermalStyle));
    m_direct->setChecked(o.printDirectly);
    m_bold->setChecked(o.boldFonts);
    m_blank->setValue(o.blankLines);
    m_feed->setValue(o.feedLines);
    m_advTax->setChecked(o.advTaxOn);
    // Format 'g' drops trailing zeros, so a rate of 2.5 shows as "2.5" and 5 as "5", short enough
    // for the four-character box.
    m_filer->setText(QString::number(o.advRateFiler, 'g', 10));
    m_nonFiler->setText(QString::number(o.advRateNonFiler, 'g', 10));
    updatePrinterFrames();
    m_loading = false;
}

// Shows the style frame of the live printer kind and hides the other two. The port and location
// frames stay visible but are enabled for a dot-matrix printer alone.
void OptionsScreen::updatePrinterFrames()
{
    const auto kind = live().printerKind;
    const bool dot = kind == Options::PrinterKind::DotMatrix;
    m_dotFrame->setVisible(dot);
    m_laserFrame->setVisible(kind == Options::PrinterKind::Laser);
    m_thermalFrame->setVisible(kind == Options::PrinterKind::Thermal);
    m_portFrame->setEnabled(dot);
    m_locationFrame->setEnabled(dot);
}

// Writes the live options to the database. A DbError is reported, returns false and leaves m_dirty
// set, so the frame stays red. A false result from saveOptions() concerns just this computer's
// print location: it brings a warning, but the save still counts as done.
bool OptionsScreen::save()
{
    Settings &s = Settings::live();
    try {
        QString why;
        if (!Settings::saveOptions(m_db, s.options, &why))
            dialogs().message(QStringLiteral("The print location of this computer could not be written.\n%1").arg(why),
                              QStringLiteral("Options"), Dialogs::Icon::Warning);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The options could not be saved.\n%1").arg(e.message()),
                          QStringLiteral("Options"), Dialogs::Icon::Critical);
        return false;
    }
    // The style written is the one in use from now until the next start.
    s.shared.dotStyle = s.options.dotStyle;
    m_dirty = false;
    // Painted at once so that the red goes away on saving without waiting for the timer.
    paintSaveFrame();
    return true;
}

// Sets the flag alone; the timer brings the colour.
void OptionsScreen::markDirty()
{
    m_dirty = true;
}

// The neutral colour is taken from the screen's palette at each call, so it follows a change of
// theme at the next repaint.
QColor OptionsScreen::saveFrameColor() const
{
    return m_dirty ? QColor(Qt::red) : palette().color(QPalette::Button);
}

void OptionsScreen::paintSaveFrame()
{
    // A copy of the frame's palette is changed and set back, so its other colours are kept.
    QPalette p = m_saveFrame->palette();
    p.setColor(QPalette::Window, saveFrameColor());
    m_saveFrame->setPalette(p);
}

} // namespace cnorda
