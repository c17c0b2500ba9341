/*
 * Turns Enter in the supplier, item code, company and batch boxes into database lookups and shows
 * their results on the purchase screen. A single match fills the boxes, while several matches open
 * the search grid or a pick list, whose keys come back through the grid and list handlers here.
 * itemEnter() remembers its row in m_lookupBox, and a later pick from the item grid fills that row
 * even though the focus has been elsewhere. Some results also go into the card (old party, row
 * changed, item tax), where later steps of the entry find them.
 */
#include "PurchaseLookupFlow.h"
#include "PurchaseEntry.h"
#include "PurchaseLookups.h"
#include "PurchaseRowGrid.h"
#include "PurchaseSearchGrid.h"

#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Settings.h"
#include "ui/CardAction.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace cnorda {

namespace {

// Item grid columns, in twips: the row number hidden.
const QList<int> kItemWidths{0, 1035, 4000, 2800, 1100, 1100, 1100};
// Column 0 has no width here either, so column 1, which gridEntered() reads as the account number,
// is the first one seen.
const QList<int> kSupplierWidths{0, 700, 3000, 5860, 1260};
// Holds the entry's number beside its text. companyListPicked() reads it back;
// supplierListPicked() parses the text instead.
constexpr int kSnoRole = Qt::UserRole + 1;

void openList(QListWidget *list, const QStringList &entries, const QList<qint64> &numbers)
{
    list->clear();
    for (int i = 0; i < entries.size(); ++i) {
        auto *item = new QListWidgetItem(entries.at(i), list);
        // The two lists run in parallel; value() gives 0 instead of failing when numbers is the
        // shorter one.
        item->setData(kSnoRole, numbers.value(i));
    }
    list->show();
    list->raise();
    // Enter picks the first entry straight away. An empty list has no current item, which both
    // pick handlers allow for.
    list->setCurrentRow(0);
    list->setFocus(Qt::OtherFocusReason);
}

void closeList(QListWidget *list)
{
    // Clearing deletes the items, so callers must take what they need from the current item before
    // closing the list.
    list->clear();
    list->hide();
}

} // namespace

PurchaseLookupFlow::PurchaseLookupFlow(PurchaseEntry &screen)
    : m_screen(screen)
{
}

// --- suppliers ------------------------------------------------------------------------

void PurchaseLookupFlow::showSupplier(const SupplierFacts &s)
{
    m_screen.supplierBox()->setText(QString::number(s.accNo));
    m_screen.supplierLabel()->setText(PurchaseLookups::supplierCaption(s));
    // Panel 7 is also the store for this balance: the Net Balance calculation reads it back from
    // there.
    m_screen.setPanel(7, Numbers::fmt0(PurchaseLookups::shownBalance(s.amt)));
    // The day balance is a query of its own. If it fails, the supplier's name and number stay, and
    // only this label keeps its earlier text.
    CardAction::run([&] {
        m_screen.balanceLabel()->setText(
            Numbers::fmt0(PurchaseLookups::dayBalance(m_screen.db(), s, Clock::today())));
    });
}

void PurchaseLookupFlow::keepOldParty()
{
    PurchaseCard &card = m_screen.card();
    // A reopened card has its old party from the saved header, and typing another supplier must
    // not overwrite it.
    if (!card.editMode)
        card.oldParty = qint64(Numbers::leadingNumber(m_screen.supplierBox()->text()));
}

void PurchaseLookupFlow::supplierEnter()
{
    const QString typed = m_screen.supplierBox()->text();
    PurchaseLookups::SupplierResult r;
    if (!CardAction::run([&] { r = PurchaseLookups::lookupSupplier(m_screen.db(), m_screen.profile(), typed); }))
        return;
    using Kind = PurchaseLookups::SupplierResult::Kind;
    // Empty returns before keepOldParty(), as a failed lookup does above; the other kinds all
    // reach it, even when no supplier was found.
    switch (r.kind) {
    case Kind::Empty:
        return;
    case Kind::One:
        showSupplier(r.supplier);
        m_screen.focusCursor(Cell::Code);
        break;
    case Kind::General:
        m_screen.focusCursor(Cell::Code);
        break;
    case Kind::NotFound:
        break;
    case Kind::Several:
        m_screen.placeFloatingLists();
        if (m_screen.profile().supplierPickByGrid) {
            m_screen.searchGrid()->open(PurchaseSearchGrid::Mode::Suppliers, r.grid, kSupplierWidths, 3);
        } else {
            QList<qint64> numbers;
            for (const SupplierFacts &s : r.matches)
                numbers.append(s.accNo);
            openList(m_screen.supplierList(), PurchaseLookups::supplierListEntries(r.matches), numbers);
        }
        break;
    }
    keepOldParty();
}

void PurchaseLookupFlow::supplierListPicked(bool enter)
{
    QListWidget *list = m_screen.supplierList();
    if (!enter) {
        closeList(list);
        m_screen.focusBox(m_screen.supplierBox());
        keepOldParty();
        return;
    }
    const QListWidgetItem *item = list->currentItem();
    // Read before closeList() deletes the item. With nothing selected the number is 0.
    const qint64 accNo = item ? PurchaseLookups::accNoOfEntry(item->text()) : 0;
    m_screen.supplierBox()->setText(QString::number(accNo));
    closeList(list);
    CardAction::run([&] {
        if (const auto s = PurchaseLookups::supplierByAccNo(m_screen.db(), accNo))
            showSupplier(*s);
    });
    m_screen.focusBox(m_screen.grid()->box(0, Cell::Code));
}

// --- items ------------------------------------------------------------------------------

void PurchaseLookupFlow::applyFill(int visible, const PurchaseRowFill &fill)
{
    PurchaseRowGrid *grid = m_screen.grid();
    // Emptying comes before filling, so a cell named in both lists ends up with its new value.
    // Cells the layout does not have are skipped.
    for (Cell c : fill.emptied)
        if (QLineEdit *b = grid->box(visible, c))
            b->clear();
    QLineEdit *company = grid->box(visible, Cell::Company);
    // Unlike the other cells, Company is used unchecked: a fill may ask for locking or unlocking
    // only in a layout that has this box. When both are asked for, the box ends up locked.
    if (fill.unlockCompany)
        company->setReadOnly(false);
    for (const auto &v : fill.values)
        if (QLineEdit *b = grid->box(visible, v.first))
            b->setText(v.second);
    if (fill.lockCompany)
        company->setReadOnly(true);
    if (fill.companyPanel)
        m_screen.setPanel(4, *fill.companyPanel);
    if (fill.stockPanel)
        m_screen.setPanel(5, *fill.stockPanel);
    if (fill.focus)
        m_screen.focusBox(grid->box(visible, *fill.focus));
}

void PurchaseLookupFlow::itemEnter(int visible)
{
    PurchaseCard &card = m_screen.card();
    const LayoutProfile &profile = m_screen.profile();
    QLineEdit *codeBox = m_screen.grid()->box(visible, Cell::Code);
    PurchaseLookups::ItemResult r;
    if (!CardAction::run([&] {
            r = PurchaseLookups::lookupItem(m_screen.db(), profile.layout, card, codeBox->text());
        }))
        return;
    using Kind = PurchaseLookups::ItemResult::Kind;
    // Saved, Empty and AlreadyChanged return before the row is touched, so what was typed stays.
    // From the other kinds on, the old row contents are cleared.
    switch (r.kind) {
    case Kind::Saved:
        dialogs().message(r.message, r.title, Dialogs::Icon::Information);
        return;
    case Kind::Empty:
        return;
    case Kind::AlreadyChanged:
        dialogs().message(r.message, r.title, Dialogs::Icon::Critical);
        m_screen.focusBox(codeBox);
        return;
    default:
        break;
    }
    // The search grid takes the focus, so its pick needs this to find the row again.
    m_lookupBox = visible;
    if (r.kind == Kind::NewItem)
        m_screen.focusBox(m_screen.grid()->box(visible, Cell::Name), false);
    applyFill(visible, ItemRowFill::emptiedByLookup(profile.layout, card.editMode));

    if (r.kind == Kind::One) {
        // Stays as the caption when the item has no company, the company has no name on file or
        // the query fails.
        QString company = QStringLiteral("No Company");
        if (!r.item.company.isEmpty())
            CardAction::run([&] {
                const std::optional<QString> name = PurchaseLookups::companyPanel(m_screen.db(), r.item.company);
                if (name)
                    company = *name;
            });
        card.rowChanged = true;
        // Kept on the card because the row's boxes do not carry it; commit() hands the card to
        // LineCommitter along with the texts.
        card.itemAdvt = r.item.advt;
        applyFill(visible, ItemRowFill::one(profile.layout, r.item, liveOptions().itemNameStyle,
                                            m_screen.grid()->box(visible, Cell::Batch)
                                                ? m_screen.grid()->box(visible, Cell::Batch)->text()
                                                : QString(),
                                            card.editMode, company));
    } else if (r.kind == Kind::Several) {
        card.rowChanged = true;
        m_screen.placeFloatingLists();
        m_screen.searchGrid()->open(PurchaseSearchGrid::Mode::Items, r.grid, kItemWidths, 4);
    }
}

void PurchaseLookupFlow::gridEntered()
{
    PurchaseSearchGrid *g = m_screen.searchGrid();
    if (g->mode() == PurchaseSearchGrid::Mode::Suppliers) {
        const QString accNo = g->value(1);
        g->close();
        m_screen.supplierBox()->setText(accNo);
        m_screen.focusBox(m_screen.supplierBox());
        // Runs the picked number through the same lookup as a typed one, so caption, balances and
        // old party are set in one place.
        supplierEnter();
        return;
    }
    itemGridEntered();
}

void PurchaseLookupFlow::itemGridEntered()
{
    PurchaseSearchGrid *g = m_screen.searchGrid();
    const QString code = g->value(1);
    const QString company = g->value(3);
    g->close();
    // Nothing usable was picked: the row stays as itemEnter() left it.
    if (code.isEmpty()) {
        m_screen.focusCursor(Cell::Code);
        return;
    }
    const LayoutProfile &profile = m_screen.profile();
    QLineEdit *codeBox = m_screen.grid()->box(m_lookupBox, Cell::Code);
    if (profile.layout == PurchaseLayout::Detailed) {
        // The code goes into the cell and the lookup runs as if Enter were
        // pressed there (it recounts the item first).
        codeBox->setText(code);
        m_screen.focusBox(codeBox);
        itemEnter(m_lookupBox);
        return;
    }
    QList<PurchaseItem> items;
    if (!CardAction::run([&] {
            // The recount must come before the read, or the row would show the stock from before
            // it.
            Recompute::updItemStock(m_screen.db(), code);
            items = PurchaseLookups::itemsByCode(m_screen.db(), code);
        }))
        return;
    // The item may be gone since the grid was filled; the code alone is then put in the cell.
    if (items.isEmpty()) {
        codeBox->setText(code);
        m_screen.focusBox(codeBox);
        return;
    }
    applyFill(m_lookupBox, ItemRowFill::fromGrid(profile.layout, items.first(), liveOptions().itemNameStyle, company));
}

void PurchaseLookupFlow::gridEscaped()
{
    PurchaseSearchGrid *g = m_screen.searchGrid();
    // Esc still carries column 1 into the box, but runs no lookup; the user has to press Enter
    // there for that.
    const QString first = g->value(1);
    const bool suppliers = g->mode() == PurchaseSearchGrid::Mode::Suppliers;
    g->close();
    if (suppliers) {
        m_screen.supplierBox()->setText(first);
        m_screen.focusBox(m_screen.supplierBox());
        return;
    }
    m_screen.cursorBox(Cell::Code)->setText(first);
    m_screen.focusCursor(Cell::Code);
}

// --- companies and batches ---------------------------------------------------------------

void PurchaseLookupFlow::companyEnter(int visible)
{
    PurchaseRowGrid *grid = m_screen.grid();
    QLineEdit *box = grid->box(visible, Cell::Company);
    QLineEdit *batch = grid->box(visible, Cell::Batch);
    const LayoutProfile &profile = m_screen.profile();
    PurchaseLookups::CompanyResult r;
    if (!CardAction::run([&] {
            // Layouts without a Batch cell pass an empty batch.
            r = PurchaseLookups::lookupCompany(m_screen.db(), profile, box->text(), batch ? batch->text() : QString());
        }))
        return;
    using Kind = PurchaseLookups::CompanyResult::Kind;
    switch (r.kind) {
    case Kind::Nothing:
        return;
    // Unlike One, the default company leaves the company panel as it was.
    case Kind::Default:
        box->setText(QString::number(r.company.sno));
        m_screen.focusBox(grid->box(visible, profile.afterCompany()));
        return;
    case Kind::One:
        box->setText(QString::number(r.company.sno));
        m_screen.setPanel(4, r.company.name);
        m_screen.focusBox(grid->box(visible, profile.afterCompany()));
        return;
    case Kind::NotFound:
        dialogs().message(r.message, r.title, Dialogs::Icon::Critical);
        box->setText(QStringLiteral(" "));
        m_screen.focusBox(box);
        return;
    case Kind::Several:
        break;
    }
    QListWidget *list = m_screen.companyList();
    QLineEdit *anchor = grid->box(visible, profile.afterCompany());
    const QPoint at = anchor->mapTo(list->parentWidget(), QPoint(0, anchor->height()));
    // The Short layout puts the list 40 twips below the top of the cost price cell.
    const int top = profile.layout == PurchaseLayout::Short ? at.y() - anchor->height() + 40 / 15 : at.y();
    // For the Short layout, the anchor's height is taken off again and 40 / 15 is whole-number
    // division, giving 2 pixels. With a cell 20 high whose lower edge is at 300, the list starts
    // at 300 - 20 + 2 = 282.
    list->setGeometry(at.x(), top, 300, 160);
    QStringList entries;
    QList<qint64> numbers;
    for (const CompanyFacts &c : r.list) {
        entries.append(PurchaseLookups::companyEntry(c));
        numbers.append(c.sno);
    }
    openList(list, entries, numbers);
}

void PurchaseLookupFlow::companyListPicked()
{
    QListWidget *list = m_screen.companyList();
    const QListWidgetItem *item = list->currentItem();
    // Without a current item, the cell and panel keep their contents and the focus still moves on.
    if (item) {
        // The entry carries its company; the name follows the Tab.
        m_screen.cursorBox(Cell::Company)->setText(QString::number(item->data(kSnoRole).toLongLong()));
        m_screen.setPanel(4, item->text().section(QLatin1Char('\t'), 1).trimmed());
    }
    closeList(list);
    m_screen.focusCursor(m_screen.profile().afterCompany());
}

void PurchaseLookupFlow::batchEnter(int visible)
{
    PurchaseRowGrid *grid = m_screen.grid();
    QLineEdit *batch = grid->box(visible, Cell::Batch);
    if (batch->text().trimmed().isEmpty())
        batch->setText(QStringLiteral("  ")); // a line without a batch
    QLineEdit *company = grid->box(visible, Cell::Company);
    // A locked company is skipped. The focus moves before the query, so a failed or empty expiry
    // lookup does not hold the user in the batch cell.
    m_screen.focusBox(company->isReadOnly() ? grid->box(visible, Cell::Retail) : company);
    const QString code = grid->box(visible, Cell::Code)->text();
    std::optional<QDate> expiry;
    if (!CardAction::run([&] { expiry = PurchaseLookups::batchExpiry(m_screen.db(), code, batch->text()); }))
        return;
    // For a batch with no known expiry, the expiry cell and the picker keep what they had.
    if (!expiry)
        return;
    grid->box(visible, Cell::SalePrice)->setText(PurchaseLookups::expiryMonth(*expiry));
    // The commit sends the picker's date along with the row's texts, so cell and picker must be
    // set to the same expiry.
    if (QDateEdit *picker = m_screen.expiryPicker())
        picker->setDate(*expiry);
}

} // namespace cnorda
