/*
 * Builds the exports screen and turns its buttons into commands. The constructor lays out the
 * controls and then fills them with their starting values. Every button, and the Esc key, ends in
 * press(), which tells commands apart by the button's object name, so the names given in build()
 * are part of the logic. press() takes one copy of the selection, handles the screen's own
 * commands first, checks the period where it matters, and then shows a list or passes the button
 * name on to PrincipalExports::run(). An event filter saves the distributor code and keeps typed
 * characters out of the lists.
 */
#include "ExportsScreen.h"
#include "ExportsControls.h"

#include "DistLoad.h"
#include "ExportLists.h"
#include "PrincipalExports.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/RangeChecks.h"
#include "masterdata/MasterCardLayouts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// Names a widget and hands back the same pointer in its own type, so that creating, naming and
// storing it fit in one expression.
template <class W>
W *exportNamed(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The default start of the period: on 17 May 2024 it gives 1 May 2024.
QDate exportMonthStart()
{
    const QDate t = Clock::today();
    return QDate(t.year(), t.month(), 1);
}

} // namespace

// build() must come before open(), which fills the controls through the member pointers that
// build() sets. The database is kept by reference and so has to outlive the screen.
ExportsScreen::ExportsScreen(const Database &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmDist2"));
    setWindowTitle(QStringLiteral("Company Reports"));
    build();
    open();
}

// The object name is copied into the click handler as the command key. A button made here
// therefore needs a name that press() or PrincipalExports::run() knows; the caption plays no part
// and can be changed freely.
QPushButton *ExportsScreen::button(QWidget *frame, const char *name, const QString &caption)
{
    auto *b = exportNamed(new QPushButton(caption, frame), name);
    const QString key = b->objectName();
    connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
    return b;
}

void ExportsScreen::build()
{
    auto *outer = new QHBoxLayout(this);
    auto *body = exportNamed(new QWidget(this), "Frame1");
    outer->addStretch();
    outer->addWidget(body);
    outer->addStretch();
    auto *col = new QVBoxLayout(body);
    // Close rows: the eight frames and Close stand on a screen 768 pixels high.
    col->setSpacing(4);
    col->setContentsMargins(4, 2, 4, 2);

    auto *panel = exportNamed(new QGroupBox(QStringLiteral("Report Selection Criteria"), body), "Frame2");
    auto *g = new QGridLayout(panel);
    // These controls are created without a parent; adding them to the panel's grid below gives
    // them to the panel, which then deletes them with itself.
    m_from = exportNamed(new QDateEdit, ExportsControls::from);
    m_to = exportNamed(new QDateEdit, "Dt2");
    for (QDateEdit *d : {m_from, m_to}) {
        d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        d->setCalendarPopup(true);
    }
    m_company = exportNamed(new QComboBox, ExportsControls::company);
    m_groupFrom = exportNamed(new QComboBox, ExportsControls::groupFrom);
    m_groupTo = exportNamed(new QComboBox, "Combo3");
    // The filter is set on the three lists and, below, on the code box. eventFilter() treats every
    // watched object other than the code box as a list, so a further control given this filter
    // would lose its typed characters.
    for (QComboBox *c : {m_company, m_groupFrom, m_groupTo})
        c->installEventFilter(this);
    // The text "115" lasts only until open() puts the stored code in its place.
    m_code = exportNamed(new QLineEdit(QStringLiteral("115")), ExportsControls::code);
    m_code->installEventFilter(this);
    g->addWidget(new QLabel(QStringLiteral("Date")), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("From")), 0, 1);
    g->addWidget(m_from, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("To")), 0, 3);
    g->addWidget(m_to, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Company")), 1, 0);
    g->addWidget(m_company, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("From")), 2, 1);
    g->addWidget(m_groupFrom, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("To")), 2, 3);
    g->addWidget(m_groupTo, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("DSR Code")), 3, 0);
    g->addWidget(m_code, 3, 1, 1, 2);
    g->addWidget(button(panel, ExportsControls::clear, QStringLiteral("Clear")), 3, 4);
    col->addWidget(panel);

    // Makes one titled row of buttons from pairs of object name and caption, and adds it to the
    // column at once, so the order of the calls is the order on the screen.
    auto frame = [&](const char *name, const QString &caption,
                     const QList<std::pair<const char *, const char *>> &buttons) {
        auto *f = exportNamed(new QGroupBox(caption, body), name);
        auto *row = new QHBoxLayout(f);
        row->setContentsMargins(6, 2, 6, 4);
        for (const auto &[b, text] : buttons)
            row->addWidget(button(f, b, QString::fromLatin1(text)));
        col->addWidget(f);
        return f;
    };
    namespace E = ExportsControls;
    frame("Frame3", QStringLiteral("General Reports"),
          {{"Command1", "&Customer List"}, {"Command2", "&Product List "}, {"Command3", "&Sale Invoice"}});
    frame("Frame4", QStringLiteral("DSR"),
          {{E::dsrCustomers, " DSRCust.txt"},
           {E::dsrProducts, "DSRProd.txt"},
           {E::dsrTransactions, "DSRTran.txt"},
           {E::dsrStock, "DSRStock.txt"}});
    frame("Frame5", QStringLiteral("DSR Principal"),
          {{E::ownCustomers, "Cust"},
           {E::ownProducts, "Prod"},
           {E::ownTransactions, "Tran"},
           {E::ownStock, "Stock"},
           {E::ownBatches, "Batch"},
           {E::openFolder, "Open Folder"}});
    frame("Frame6", QStringLiteral("SAS"), {{E::sasInvoices, "Invoice"}, {E::sasCustomers, "Customer"}});
    frame("Frame7", QStringLiteral("SAS"),
          {{E::sasCustFile, "Cust.txt"}, {E::sasInvFile, "Inv.txt"}, {E::sasProdFile, "Prod.txt"}});
    frame("Frame8", QStringLiteral("SAS-JM"),
          {{E::jmCustomers, "Cust.txt"}, {E::jmInvoices, "Inv.txt"}, {E::jmStock, "Prod.txt"}});
    frame("Frame9", QStringLiteral("SAS-Fresh"), {{E::freshInvoices, "Inv.txt"}, {E::freshCustomers, "Cust.txt"}});
    auto *close = button(body, "Command5", QStringLiteral("Close"));
    col->addWidget(close, 0, Qt::AlignRight);
    col->addStretch();

    // "DSRProd.txt" is the screen's cancel button: Esc runs that export.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc acts only while the focus is on this screen or a control inside it. It goes through
    // press(), so it meets the same period check as a click on the button.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { press(QStringLiteral("Command7")); });
}

// Brings the screen to its starting state. clear() runs first, while the lists may still be empty,
// so the list positions are set again once they are filled; the dates it sets stay.
void ExportsScreen::open()
{
    clear();
    m_company->clear();
    // The single space is the "no company" entry: trimmed it is empty, so hasCompany() is false
    // until another entry is picked.
    m_company->addItem(QStringLiteral(" "));
    try {
        // When the companies cannot be read the screen still opens, with the blank entry alone,
        // and the lists that need a company stop at companyChosen().
        m_company->addItems(DistLoad::companies(m_db));
    } catch (const DbError &) {
    }
    m_company->setCurrentIndex(0);
    m_groupFrom->clear();
    m_groupTo->clear();
    m_groupFrom->addItems(DistLoad::groupLetters());
    m_groupTo->addItems(DistLoad::groupLetters());
    m_groupFrom->setCurrentIndex(0);
    m_groupTo->setCurrentIndex(m_groupTo->count() - 1);
    PrincipalExports::prepareFolders();
    // Setting the text from here causes no focus change, so loading the code does not write it
    // back through storeCode().
    m_code->setText(PrincipalExports::storedCode(m_db));
    PrincipalExports::restampAreas(m_db);
}

// Puts the choices back to no company, the full group range and the current month up to today. The
// distributor code is left as it is. An empty company list gets index -1, which is no selection.
void ExportsScreen::clear()
{
    m_company->setCurrentIndex(m_company->count() > 0 ? 0 : -1);
    m_groupFrom->setCurrentIndex(0);
    m_groupTo->setCurrentIndex(m_groupTo->count() - 1);
    m_from->setDate(exportMonthStart());
    m_to->setDate(Clock::today());
}

// Copies the controls as they stand, untrimmed; hasCompany(), company() and code() do their own
// trimming.
ExportSelection ExportsScreen::selection() const
{
    ExportSelection s;
    s.from = m_from->date();
    s.to = m_to->date();
    s.companyEntry = m_company->currentText();
    s.groupFrom = m_groupFrom->currentText();
    s.groupTo = m_groupTo->currentText();
    s.codeText = m_code->text();
    return s;
}

void ExportsScreen::storeCode()
{
    PrincipalExports::storeCode(m_db, m_code->text());
}

// Returns false only after the message has been shown and the focus moved to the company list, so
// a caller just stops. Used for the product and sale lists; the export files report a missing
// company through the outcome of run().
bool ExportsScreen::companyChosen()
{
    if (selection().hasCompany())
        return true;
    dialogs().message(QString::fromLatin1(PrincipalExports::kNoCompanyText),
                      QString::fromLatin1(PrincipalExports::kNoCompanyTitle), Dialogs::Icon::Critical);
    m_company->setFocus();
    return false;
}

void ExportsScreen::press(const QString &button)
{
    if (button == QLatin1String("Command5")) {
        close();
        return;
    }
    if (button == QLatin1String(ExportsControls::clear)) {
        clear();
        return;
    }
    // Taken once, so that the checks, the query and the caption of a command all work from the
    // same values.
    const ExportSelection sel = selection();
    // Handled ahead of the period check, as Close and Clear are, so dates that would be refused do
    // not block it.
    if (button == QLatin1String(ExportsControls::openFolder)) {
        PrincipalExports::openFolder(PrincipalExports::principalDsrFolder(sel.code()));
        return;
    }
    // The sale list and the exports read the period; the customer and
    // product lists do not.
    const bool period = button != QLatin1String("Command1") && button != QLatin1String("Command2");
    // For the customer and product lists period is false and refuse() is not called at all. When
    // refuse() returns true the command ends here, before anything is read or written.
    if (period && refuse(RangeChecks::dates(sel.from, sel.to), QStringLiteral("Date")))
        return;
    if (button == QLatin1String("Command1")) {
        ExportLists::show(m_db, MasterCardLayouts::rptCust(), ExportLists::customers());
        return;
    }
    if (button == QLatin1String("Command2")) {
        if (companyChosen())
            ExportLists::show(m_db, ExportLists::rptStocklist(), ExportLists::products(sel),
                              ExportLists::productCaption(sel));
        return;
    }
    if (button == QLatin1String("Command3")) {
        if (companyChosen())
            ExportLists::show(m_db, ExportLists::rptSaleDist(), ExportLists::saleLines(sel),
                              ExportLists::saleCaption(sel));
        return;
    }
    // Any name not handled above lands here, so a new export button needs no branch in this
    // method, only one that run() understands.
    if (PrincipalExports::run(m_db, button, sel) == PrincipalExports::Outcome::NoCompany)
        m_company->setFocus();
}

bool ExportsScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the box saves the code, changed or not. The event is not consumed: it goes on to the
    // return below, so the box still does its own focus handling.
    if (watched == m_code && event->type() == QEvent::FocusOut)
        storeCode();
    if (event->type() == QEvent::KeyPress && watched != m_code) {
        // The lists take no typed characters: arrows and the like still move.
        const auto *k = static_cast<QKeyEvent *>(event);
        // Returning true swallows the key. Typing "M" therefore does not jump to a company
        // starting with M, and Space is stopped as well, being printable. Enter and Esc carry
        // control characters as their text and pass through.
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
