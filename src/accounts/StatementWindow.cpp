/*
 * Finds one account and shows its statement, for customers or suppliers according to the Kind
 * fixed at construction. Enter in the account box runs search: a single match fills the box and
 * the name, several open the list below, and a choice there fills the same two fields. showReport
 * then reads the box, the name and the dates and has the report built and shown. The keyboard path
 * runs through eventFilter, which watches the box and the list and moves the focus between them.
 */
#include "StatementWindow.h"
#include "StatementControls.h"
#include "AccountStatements.h"
#include "ui/CardListModel.h"
#include "LedgerFigures.h"
#include "LedgerPrints.h"
#include "LedgerSearch.h"

#include "core/DbError.h"
#include "platform/Clock.h"
#include "ui/CardWidgets.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

namespace {

// A twip is 1/1440 inch, so 15 make a pixel at 96 dots per inch. The division drops the remainder:
// 3500 twips give 233 pixels.
constexpr int statementPx(int twips) { return twips / 15; }

QLabel *statementLabel(int index, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("Label1_%1").arg(index));
    return l;
}

QDateEdit *statementPicker(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setLocale(QLocale(QLocale::English));
    d->setDisplayFormat(QStringLiteral("dd - MM - yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

// The database is kept by reference and must outlive the window.
StatementWindow::StatementWindow(const Database &db, Kind kind, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_db(db), m_kind(kind)
{
    const bool customer = kind == Kind::Customer;
    setObjectName(customer ? QStringLiteral("AccStatment") : QStringLiteral("frmPartyDet"));
    setWindowTitle(customer ? QStringLiteral("Customet Statement") : QStringLiteral("Supplier Detal Report"));
    setModal(false);
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    m_account = CardWidgets::box(StatementControls::account, this, 7);
    m_account->setAlignment(Qt::AlignCenter);
    m_account->installEventFilter(this);
    m_name = new QLabel(this);
    m_name->setObjectName(QLatin1String(StatementControls::name));
    m_name->setMinimumWidth(statementPx(3500));
    m_from = statementPicker(StatementControls::from, this);
    m_to = statementPicker(StatementControls::to, this);
    g->addWidget(statementLabel(0, customer ? QStringLiteral("Account Number :") : QStringLiteral("Code Number :"), this),
                 0, 0);
    g->addWidget(m_account, 0, 1);
    g->addWidget(statementLabel(1, customer ? QStringLiteral("Customer Name:") : QStringLiteral("Supplier Name:"), this),
                 1, 0);
    g->addWidget(m_name, 1, 1, 1, 3);
    g->addWidget(statementLabel(2, QStringLiteral("From"), this), 2, 0);
    g->addWidget(m_from, 2, 1);
    g->addWidget(statementLabel(3, QStringLiteral("To"), this), 2, 2);
    g->addWidget(m_to, 2, 3);
    v->addLayout(g);

    m_list = new QTableView(this);
    m_list->setObjectName(QLatin1String(StatementControls::list));
    m_model = new CardListModel(m_list);
    m_list->setModel(m_model);
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumHeight(statementPx(2400));
    m_list->installEventFilter(this);
    m_list->hide();
    v->addWidget(m_list);

    auto *buttons = new QHBoxLayout;
    m_show = CardWidgets::button(StatementControls::show, QStringLiteral("Show Report"), this);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("&Close"), this);
    buttons->addWidget(m_show);
    buttons->addWidget(closeButton);
    v->addLayout(buttons);
    connect(m_show, &QPushButton::clicked, this, &StatementWindow::showReport);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    // Opening: the two months up to today.
    const QDate today = Clock::today();
    // addMonths falls back to the last day of a shorter month, so opening on 30 April starts the
    // range at the end of February.
    m_from->setDate(today.addMonths(-2));
    m_to->setDate(today);
    m_account->setFocus();
}

// No match leaves the box, the name and the list as they were. The text may be a number or the
// beginning of a name, and a single match replaces it with the account number, which is what
// showReport needs.
void StatementWindow::search()
{
    ReportTable found;
    try {
        found = m_kind == Kind::Customer ? LedgerSearch::customers(m_db, m_account->text())
                                         : LedgerSearch::suppliers(m_db, m_account->text());
    } catch (const DbError &) {
        // Passed over as a search that finds nothing: no message, no change.
        return;
    }
    if (found.rows.size() == 1) {
        m_account->setText(found.rows[0].value(0).toString());
        m_name->setText(found.rows[0].value(1).toString());
        m_show->setFocus();
    } else if (found.rows.size() > 1) {
        m_model->setTable(found);
        m_list->setColumnWidth(0, statementPx(500));
        m_list->setColumnWidth(1, statementPx(2500));
        if (m_kind == Kind::Supplier)
            m_list->setColumnWidth(2, statementPx(2500));
        m_list->show();
        // The first row is made current so that a second Enter picks it at once. The list needs
        // the focus too, as eventFilter handles Enter and Escape there only for key presses the
        // list receives.
        m_list->setCurrentIndex(m_model->index(0, 0));
        m_list->setFocus();
    }
}

// Emptying the model as well means the found rows are gone afterwards; read what is needed from
// them before calling this.
void StatementWindow::hideList()
{
    m_list->hide();
    m_model->setTable(ReportTable());
}

void StatementWindow::showReport()
{
    const qint64 account = LedgerFigures::accountOf(m_account->text());
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    const QString name = m_name->text();
    // The report is built inside this call, by a lambda that refers to the local values above, so
    // it has to run before showReport returns. The To date counts for customers only; a supplier
    // statement runs up to today.
    const bool shown = LedgerPrints::show([&] {
        return m_kind == Kind::Customer
            ? AccountStatements::customerStatement(m_db, account, name, from, to).report
            : AccountStatements::supplierStatement(m_db, account, name, from, Clock::today()).report;
    });
    // The customer statement closes whatever came of it; a supplier
    // statement that could not be shown leaves the window for another try.
    if (shown || m_kind == Kind::Customer)
        close();
}

bool StatementWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting the whole text lets the next typing replace the old account. Returning false still
    // passes the event on, so the box takes the focus as usual.
    if (watched == m_account && event->type() == QEvent::FocusIn) {
        m_account->selectAll();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == m_account && enter) {
        search();
        // True ends the key press here; otherwise QDialog could take Enter as a click on its
        // default button.
        return true;
    }
    if (watched == m_list && enter) {
        // Falls back to the first row when no cell is current.
        const int row = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0;
        m_account->setText(m_model->table().rows.value(row).value(0).toString());
        m_name->setText(m_model->table().rows.value(row).value(1).toString());
        // Comes after both texts are read, because it clears the table they come from. The focus
        // then returns to the box, not to the report button, so a further Enter searches by the
        // number just filled in.
        hideList();
        m_account->setFocus();
        return true;
    }
    if (watched == m_list && key == Qt::Key_Escape) {
        hideList();
        m_show->setFocus();
        // Escape must be consumed here, since QDialog would otherwise close the whole window
        // instead of just the list.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace cnorda
