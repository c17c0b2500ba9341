/*
 * Turns what is typed into the customer box into a customer, and keeps the header fields, the
 * model's account, balance and filer flag, and the totals in step with it. Enter, leaving the box
 * and a save all end in the same lookup: one match is applied, several open the pick grid, and
 * none leaves the fields empty. The text last looked up is remembered so that an unchanged box is
 * not searched twice. A stored invoice is caught before a lookup and keeps its own account.
 */
#include "InvoiceCustomerFlow.h"
#include "InvoiceEntryScreen.h"
#include "InvoiceEditLogic.h"
#include "InvoiceHeader.h"
#include "InvoiceLine.h"
#include "InvoicePickGrid.h"
#include "InvoiceRowGrid.h"
#include "LineEntry.h"

#include "core/Colours.h"
#include "core/DbError.h"
#include "core/Numbers.h"

#include <QLabel>
#include <QLineEdit>

namespace cnorda {


InvoiceCustomerFlow::InvoiceCustomerFlow(InvoiceEntryScreen &screen)
    : m_screen(screen)
{
}

// An empty box does nothing here; the counter sale is filled in when the box is left or a save
// settles it.
void InvoiceCustomerFlow::enter()
{
    if (keepSavedCustomer())
        return;
    if (!m_screen.header()->accNo->text().trimmed().isEmpty())
        lookup();
}

bool InvoiceCustomerFlow::keepSavedCustomer()
{
    const InvoiceModel &m = m_screen.model();
    if (!m.savedInvoiceShown())
        return false;
    // Both the box and the remembered text take the stored account, so whatever was typed over it
    // is dropped.
    m_looked = QString::number(m.storedAccNo);
    m_screen.header()->accNo->setText(m_looked);
    return true;
}

// Leaves the account box, the remembered text and the model's account alone, because callers set
// those themselves before or after. The previous balance and filer flag are reset in the model
// too, so that totals shown next do not use the last customer's values.
void InvoiceCustomerFlow::clearCustomerFields()
{
    InvoiceHeader *h = m_screen.header();
    InvoiceModel &m = m_screen.model();
    m_name.clear();
    m_address.clear();
    m_city.clear();
    h->name->clear();
    h->address->clear();
    h->phone->clear();
    h->prevCaption->hide();
    h->prevBalance->clear();
    h->prevBalance->hide();
    h->cnic->clear();
    h->ntn->clear();
    m.setPrevBalance(0);
    m.customerFiler = false;
    InvoiceHeader::setShapeColour(h->shapeFiler, Colour::PaleBlue);
}

void InvoiceCustomerFlow::showTotals()
{
    // The lines already entered follow the customer's advance-tax status
    // before the totals are shown again.
    try {
        // Has to run before the totals are shown, since it can change the tax of the lines they
        // add up.
        LineEntry::rerateAdvanceTax(m_screen.db(), m_screen.model());
    } catch (const DbError &) {
        // The items could not be read: the lines keep their tax; the save
        // stores them as shown.
    }
    m_screen.showTotals();
    // The committed lines in view show their tax; the entry row keeps what
    // is being typed.
    const InvoiceModel &m = m_screen.model();
    // A visible row v shows array row arrayRowAt(v). With 3 committed lines, array rows 0 to 2 are
    // redrawn and row 3, the entry row, is skipped.
    for (int v = 0; v < InvoiceModel::kVisibleRows; ++v) {
        if (m.arrayRowAt(v) < m.count())
            m_screen.grid()->showLine(v, m.line(m.arrayRowAt(v)));
    }
}

bool InvoiceCustomerFlow::settle()
{
    if (keepSavedCustomer())
        return true;
    const QString typed = m_screen.header()->accNo->text().trimmed();
    // Leaving fills an empty box, so an empty one was never left: the
    // counter sale it stands for is taken now.
    if (typed.isEmpty()) {
        counterSaleDefaults();
        return true;
    }
    // Already looked up, so the fields belong to this text and a save can go on.
    if (typed == m_looked)
        return true;
    lookup();
    // Several matches leave the grid open, and the save has to wait for the choice.
    return !m_screen.pickGrid()->isOpen();
}

void InvoiceCustomerFlow::lookup()
{
    if (keepSavedCustomer())
        return;
    InvoiceHeader *h = m_screen.header();
    const QString typed = h->accNo->text().trimmed();
    // Set before the search, so leaving the box does not repeat it for the same text, even when
    // nothing matched.
    m_looked = typed;
    clearCustomerFields();
    const QList<CustomerFacts> found = CustomerLookup::find(m_screen.db(), typed);
    if (found.size() == 1) {
        apply(found.first());
    } else {
        // No customer yet: the totals lose the previous balance.
        showTotals();
        if (found.size() > 1)
            m_screen.pickGrid()->open(InvoicePickGrid::Mode::Customers, CustomerLookup::pickList(m_screen.db(), typed),
                                      {0, 700, 3000, 4000, 1860, 1260}, 4);
    }
    // Comes last because apply() replaces a typed name by the account number; read earlier, the
    // box could still hold the name.
    setAccNoFromBox();
}

// Does not go through keepSavedCustomer(), as it is itself the step that shows an opened invoice's
// account. Setting the remembered text keeps leave() from searching for the number again.
void InvoiceCustomerFlow::takeAccount(qint64 accNo)
{
    InvoiceHeader *h = m_screen.header();
    h->accNo->setText(QString::number(accNo));
    m_looked = h->accNo->text();
    clearCustomerFields();
    if (const auto c = CustomerLookup::byAccNo(m_screen.db(), accNo))
        apply(*c);
    else
        showTotals();
    setAccNoFromBox();
}

void InvoiceCustomerFlow::showRestored(const RestoredInvoice &r)
{
    InvoiceHeader *h = m_screen.header();
    // Clearing also sets the model's previous balance to 0, so the customer's balance has to be
    // set after it. The totals are not shown here; loadUnsaved() does that once the rows are
    // redrawn.
    clearCustomerFields();
    h->accNo->setText(QString::number(r.accNo));
    m_looked = h->accNo->text();
    if (r.customer) {
        const CustomerFacts &c = *r.customer;
        m_name = c.name;
        m_address = c.address;
        m_city = c.invoiceCity();
        h->name->setText(c.name);
        h->name->setReadOnly(!CustomerLookup::isCounterSale(c.accNo));
        h->address->setText(c.addressLine());
        m_screen.model().setPrevBalance(c.balance);
        const double prev = m_screen.model().prevBalance();
        h->prevCaption->setText(QStringLiteral("Prev Balance:"));
        h->prevCaption->show();
        h->prevBalance->setText(Numbers::fmt0(prev));
        h->prevBalance->show();
    } else {
        m_name = QStringLiteral("COUNTER SALE");
        m_city = QStringLiteral("XYZ");
        h->name->setText(m_name);
        h->name->setReadOnly(false);
        h->address->setText(QStringLiteral("XYZ"));
    }
}

void InvoiceCustomerFlow::setAccNoFromBox()
{
    // While a stored invoice is being edited, the model keeps the account it was opened with,
    // whatever the box holds.
    if (!m_screen.model().editing)
        m_screen.model().accNo = qint64(Numbers::leadingNumber(m_screen.header()->accNo->text()));
}

void InvoiceCustomerFlow::apply(const CustomerFacts &c)
{
    InvoiceHeader *h = m_screen.header();
    InvoiceModel &m = m_screen.model();
    m_name = c.name;
    m_address = c.address;
    m_city = c.invoiceCity();
    h->phone->setText(c.phone);
    m.setPrevBalance(c.balance);
    const double prev = m.prevBalance();
    h->prevCaption->show();
    h->prevBalance->show();
    h->prevBalance->setText(Numbers::fmt0(prev));
    // The typed text, perhaps a name prefix, gives way to the account number. The remembered text
    // follows it, otherwise leaving the box would see a difference and look up again.
    h->accNo->setText(QString::number(c.accNo));
    m_looked = h->accNo->text();
    h->name->setText(c.name);
    h->name->setReadOnly(!CustomerLookup::isCounterSale(c.accNo));
    h->address->setText(c.addressLine());
    // Must be set before showTotals() below, which re-rates the lines for this customer.
    m.customerFiler = c.filer;
    h->cnic->setText(c.cnicShown());
    h->ntn->setText(c.ntnShown());
    InvoiceHeader::setShapeColour(h->shapeFiler, c.filer ? Colour::Green : Colour::LightOrange);
    // The counter sale shows the neutral colour of an empty header, whatever its filer flag says.
    if (CustomerLookup::isCounterSale(c.accNo))
        InvoiceHeader::setShapeColour(h->shapeFiler, Colour::PaleBlue);
    showTotals();
    m_screen.focusCursor(RowCol::Code);
}

void InvoiceCustomerFlow::focusIn()
{
    InvoiceHeader *h = m_screen.header();
    QPalette p = h->accNo->palette();
    p.setColor(QPalette::Base, Qt::cyan);
    p.setColor(QPalette::Text, Qt::blue);
    h->accNo->setPalette(p);
    h->accNo->selectAll();
}

void InvoiceCustomerFlow::leave()
{
    InvoiceHeader *h = m_screen.header();
    QPalette p = h->accNo->palette();
    p.setColor(QPalette::Base, m_screen.grid()->colours().back);
    p.setColor(QPalette::Text, m_screen.grid()->colours().gridText);
    h->accNo->setPalette(p);
    if (m_screen.pickGrid()->isOpen())
        return; // the grid took the focus; it decides
    if (keepSavedCustomer())
        return;
    const QString typed = h->accNo->text().trimmed();
    if (typed.isEmpty()) {
        counterSaleDefaults();
        return;
    }
    // A lookup may open the pick grid, hence the second check for it below: the fields are left
    // alone until a customer is chosen.
    if (typed != m_looked)
        lookup();
    if (m_screen.pickGrid()->isOpen())
        return;
    // A missing name or address is read again by account number alone. If there is no such
    // account, both boxes are emptied and the kept name, address and city stay as they are.
    if (h->name->text().isEmpty() || h->address->text().isEmpty()) {
        const auto c = CustomerLookup::byAccNo(m_screen.db(), qint64(Numbers::leadingNumber(typed)));
        h->name->setText(c ? c->name : QString());
        h->address->setText(c ? c->addressLine() : QString());
        if (c) {
            m_name = c->name;
            m_address = c->address;
            m_city = c->invoiceCity();
        }
    }
}

void InvoiceCustomerFlow::counterSaleDefaults()
{
    InvoiceHeader *h = m_screen.header();
    clearCustomerFields();
    // Account 1 stands for the counter sale. The box is filled before setAccNoFromBox() reads it,
    // and the name stays open for typing.
    h->accNo->setText(QStringLiteral("1"));
    m_looked = h->accNo->text();
    m_name = QString::fromLatin1(CustomerLookup::kCounterSaleName);
    m_address.clear();
    m_city = QStringLiteral("XYZ");
    h->name->setText(m_name);
    h->name->setReadOnly(false);
    h->address->setText(QString::fromLatin1(CustomerLookup::kCounterSaleAddress));
    setAccNoFromBox();
    showTotals();
}

void InvoiceCustomerFlow::pickEntered()
{
    InvoicePickGrid *pick = m_screen.pickGrid();
    const QString acc = pick->value(1);
    pick->close();
    m_screen.header()->accNo->setText(acc);
    // The chosen account goes through the ordinary lookup. Should that open the grid again, the
    // focus stays with it instead of moving to the code column.
    lookup();
    if (!pick->isOpen())
        m_screen.focusCursor(RowCol::Code);
}

// Nothing is looked up yet, and the remembered text stays the old one. If "al" was typed and
// account 57 highlighted, the box now holds 57, which differs from "al", so leaving it looks up
// 57.
void InvoiceCustomerFlow::pickEscaped()
{
    InvoicePickGrid *pick = m_screen.pickGrid();
    const QString acc = pick->value(1);
    pick->close();
    m_screen.header()->accNo->setText(acc);
    m_screen.header()->accNo->setFocus();
}

void InvoiceCustomerFlow::clear()
{
    InvoiceHeader *h = m_screen.header();
    clearCustomerFields();
    // Without this, typing the previous invoice's account again would count as already looked up
    // and leave the header empty.
    m_looked.clear();
    h->accNo->clear();
    // A saved invoice locked its customer; the new one takes any.
    h->accNo->setReadOnly(false);
    h->name->setReadOnly(false);
}

} // namespace cnorda
