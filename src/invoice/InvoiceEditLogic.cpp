#include "InvoiceEditLogic.h"
#include "InvoiceAutosave.h"
#include "InvoiceModel.h"
#include "InvoiceStamp.h"

#include "core/BackgroundWork.h"
#include "core/Database.h"
#include "core/Session.h"
#include "platform/Workstation.h"
#include "purchase/SaleHandOver.h"

namespace cnorda {

InvoiceEditLogic::InvoiceEditLogic(const Database &db, InvoiceModel &model)
    : m_db(db), m_model(model)
{
}

void InvoiceEditLogic::setBrowseLimit(qint64 next)
{
    m_limit = next;
    m_browse = next;
}

qint64 InvoiceEditLogic::browseUp()
{
    if (m_browse > 0)
        --m_browse;
    return m_browse;
}

qint64 InvoiceEditLogic::browseDown()
{
    if (m_browse < m_limit)
        ++m_browse;
    return m_browse;
}

bool InvoiceEditLogic::hasUnsavedLines() const
{
    return m_model.count() > 0 && !m_model.saved;
}

OpenedInvoice InvoiceEditLogic::open(qint64 invNo)
{
    OpenedInvoice o;
    // Taken before the rows are read: a change made in between then
    // refuses the save rather than slipping under it.
    const QByteArray stamp = InvoiceStamp::of(m_db, invNo);
    const std::optional<StoredHeader> h = InvoiceEditing::header(m_db, invNo);
    if (!h)
        return o;
    o.found = true;
    o.header = *h;
    InvoiceModel &m = m_model;
    m.accNo = h->accNo;
    const std::optional<CustomerFacts> customer = CustomerLookup::byAccNo(m_db, h->accNo);
    o.customerExists = customer.has_value();

    const InvoiceEditing::StoredLines stored = InvoiceEditing::lines(m_db, *h);
    if (stored.lines.isEmpty())
        return o;
    o.hasLines = true;
    o.salesman = InvoiceEditing::salesmanEntry(m_db, h->salesman);
    o.received = InvoiceEditing::received(m_db, invNo);

    m.setLines(stored.lines);
    m.loadedLines = stored.loaded;
    m.loadedCodes.clear();
    m.loadedProfit = 0;
    for (const InvoiceLine &l : stored.lines) {
        if (!m.loadedCodes.contains(l.code, Qt::CaseInsensitive))
            m.loadedCodes << l.code;
        m.loadedProfit += l.profit;
    }
    m.editing = true;
    m.stamp = stamp;
    m.invAccNo = h->accNo;
    m.loadedDate = h->date;
    m.advTerms.editing = true;
    m.advTerms.loadedApplied = h->advApplied;
    m.advTerms.loadedRate = h->advRate;
    m.customerFiler = h->filer;
    m.saved = false;
    m.locked = false;
    m.stored = true;
    m.storedAccNo = h->accNo;
    m.dirty = true;
    if (customer)
        m.setPrevBalance(h->balance);
    if (o.received)
        m.setReceived(*o.received);
    return o;
}

std::optional<int> InvoiceEditLogic::autosaveTick(qint64 accNoInBox)
{
    InvoiceModel &m = m_model;
    if (!m.dirty)
        return std::nullopt;
    const int interval = InvoiceAutosave::intervalMs(m.count());
    // The program's own whole-file work runs beside the screens: the lines
    // are written at the next tick, rather than waiting for its lock here.
    if (BackgroundWork::runningOn(m_db.fileName()))
        return interval;
    // A closed period's copy keeps no unsaved invoice.
    if (!m.saved && !Session::oldData()) {
        const QString tag = Workstation::tag();
        try {
            if (m.count() > 0) {
                InvoiceAutosave::write(m_db, tag, accNoInBox, m.lines());
                InvoiceAutosave::setOwner(m.autosaveKey());
            } else if (InvoiceAutosave::ownedBy(m.autosaveKey())) {
                InvoiceAutosave::remove(m_db, tag);
                InvoiceAutosave::releaseOwner(m.autosaveKey());
            }
        } catch (const DbError &) {
            // The rows are as the last complete tick left them; the mark
            // stays, so the next tick writes the lines again.
            return interval;
        }
    }
    m.dirty = false;
    return interval;
}

RestoredInvoice InvoiceEditLogic::restore()
{
    RestoredInvoice r;
    // Lines the purchase screen handed over join the workstation's own rows
    // now: this window takes them.
    if (!Session::oldData())
        SaleHandOver::takeOver(m_db, Workstation::tag());
    const InvoiceAutosave::Stored stored = InvoiceAutosave::read(m_db, Workstation::tag());
    InvoiceModel &m = m_model;
    if (stored.lines.isEmpty())
        return r;
    r.any = true;
    r.customer = CustomerLookup::byAccNo(m_db, stored.accNo);
    r.accNo = r.customer ? stored.accNo : 1;
    m.setLines(stored.lines);
    m.saved = false;
    m.accNo = r.accNo;
    m.setPrevBalance(r.customer ? r.customer->balance : 0.0);
    InvoiceAutosave::setOwner(m.autosaveKey());
    return r;
}

} // namespace cnorda
