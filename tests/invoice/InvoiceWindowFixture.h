#pragma once

// An invoice window without its widgets, for the tests of opening, saving
// and saving again: cleared for a new invoice as a window opens.

#include "core/Database.h"
#include "invoice/InvoiceEditLogic.h"
#include "invoice/InvoiceModel.h"
#include "invoice/InvoiceSaveLogic.h"

namespace cnorda::test {

struct LogicWindow
{
    InvoiceModel model;
    InvoiceSaveLogic save;
    InvoiceEditLogic edit;
    explicit LogicWindow(const Database &db) : save(db, model), edit(db, model)
    {
        save.clear();
        save.startNew();
    }
    // The saved invoice of that number, opened as the number box opens it.
    OpenedInvoice open(qint64 invNo)
    {
        const OpenedInvoice o = edit.open(invNo);
        if (o.hasLines)
            save.setInvNo(invNo);
        return o;
    }
    // Lines committed on a new invoice.
    void sell(const QList<InvoiceLine> &lines)
    {
        for (const InvoiceLine &l : lines)
            model.commitAtCursor(l);
        model.saved = false;
    }
    SaveOutcome saveAs(qint64 acc, bool returnInvoice = false)
    {
        HeaderFacts h;
        h.accNo = QString::number(acc);
        h.name = QStringLiteral("Zain Traders");
        h.address = QStringLiteral("Main Road  Multan");
        h.salesman = QStringLiteral("2      Asif");
        h.returnInvoice = returnInvoice;
        model.accNo = acc;
        return save.save(h);
    }
};

} // namespace cnorda::test
