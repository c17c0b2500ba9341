#include "Reprint.h"

#include "EscpSink.h"
#include "PrintText.h"
#include "RemoteQueue.h"
#include "ReprintStyles.h"

#include "core/Database.h"
#include "core/InvoiceBalance.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Workstation.h"

#include <QDate>

namespace cnorda::Reprint {

namespace {

using Routine = PrintLayouts::Routine;

enum LaserChoice { General, CompanyGroups, BatchExpiry, Monogram, Memo, Personal, HalfPage, Short };

// The common arguments of a call from the view: the saved invoice by its
// number, nothing of a balance, the view's salesman.
PrintLayouts::Call viewCall(const ViewInvoiceToPrint &view, Routine routine)
{
    PrintLayouts::Call c;
    c.routine = routine;
    c.docNo = view.invNo;
    c.fromSaved = true;
    c.source = 2;
    c.isReturn = view.returnInvoice;
    c.customerCode = qint64(Numbers::leadingNumber(view.accNo));
    c.asker.salesman = view.salesman;
    c.invoice.invNo = view.invNo;
    c.invoice.saved = true;
    c.invoice.accNo = view.accNo;
    c.invoice.name = view.name;
    c.invoice.address = view.address;
    c.invoice.salesman = view.salesman;
    c.invoice.grandTotal = view.total;
    c.invoice.returnInvoice = view.returnInvoice;
    c.invoice.date = QDate::fromString(view.date, QStringLiteral("dd-MM-yyyy"));
    c.invoice.lines = view.lines;
    return c;
}

} // namespace

QString viewDate(const QString &label)
{
    const QDate d = QDate::fromString(label.trimmed(), QStringLiteral("dd-MM-yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : label;
}

double received(const Database &db, qint64 invNo)
{
    return Routines::getVal(db, QStringLiteral("AccDet"), QStringLiteral("Debit"), QStringLiteral("Invno = ?"), {invNo})
        .toDouble();
}

std::optional<PrintLayouts::Call> layoutCall(const Database &db, const ViewInvoiceToPrint &view)
{
    const Options &o = Settings::live().options;
    if (o.printerKind == Options::PrinterKind::Thermal) {
        // The receipts take no balance and no return flag.
        PrintLayouts::Call c = viewCall(view, Routine::ThermalReport);
        c.isReturn = false;
        switch (o.thermalStyle) {
        case 1:
            c.routine = Routine::Thermal1;
            return c;
        case 2:
            c.report = QStringLiteral("rptInvTherm2");
            return c;
        case 3:
            c.report = QStringLiteral("rptInvThermShort");
            return c;
        default:
            return std::nullopt;
        }
    }
    if (o.printerKind != Options::PrinterKind::Laser)
        return std::nullopt;
    switch (Settings::laserChoiceOfCode(o.laserStyle)) {
    case Monogram:
        return viewCall(view, Routine::Monogram);
    case Personal:
    case HalfPage: {
        // Continuous printing shows the balance block: a previous balance of
        // 0.00 and the amount received on the invoice.
        PrintLayouts::Call c = viewCall(view, Routine::Page);
        c.report = Settings::laserChoiceOfCode(o.laserStyle) == Personal ? QStringLiteral("rptPersonal2")
                                                                        : QStringLiteral("rptInvHalfP");
        c.showBalance = !view.singlePrint;
        if (view.returnInvoice) {
            // A return takes nothing in: its ledger row, when it was adjusted
            // in the account, is its credit; paid back in cash it has none.
            c.invoice.refunded =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM AccDet WHERE Invno = ?"), {view.invNo}).toInt() == 0;
        } else {
            c.received = received(db, view.invNo);
        }
        return c;
    }
    case BatchExpiry:
        return viewCall(view, Routine::BatchExpiry);
    case Memo:
        return viewCall(view, Routine::Memo);
    case CompanyGroups: {
        // A return invoice prints on the general layout.
        if (view.returnInvoice)
            return viewCall(view, Routine::General);
        PrintLayouts::Call c = viewCall(view, Routine::CompanyGroups);
        c.printTwice = !view.singlePrint;
        c.source = 1;
        c.isReturn = false;
        return c;
    }
    case Short:
        return viewCall(view, Routine::Short);
    case General:
        return viewCall(view, Routine::General);
    default:
        return std::nullopt;
    }
}

DotInvoice dotInvoice(const Database &db, const ViewInvoiceToPrint &view, const QList<StagedRow> &rows)
{
    // The business header, the warranty lines and the options as every dot
    // print reads them; the customer's values are the view's labels.
    InvoiceToPrint inv;
    inv.invNo = view.invNo;
    inv.accNo = view.accNo;
    inv.name = view.name;
    inv.lines = view.lines;
    inv.returnInvoice = view.returnInvoice;
    DotInvoice d = DotInvoice::read(db, inv, rows);
    d.custCode = view.accNo;
    d.custCodeValue = qint64(Numbers::leadingNumber(view.accNo));
    d.custName = view.name;
    d.custNameTyped = view.name;
    d.addressCaption = view.address;
    d.custAddress.clear();
    d.custCity.clear();
    d.dateText = viewDate(view.date);
    d.salesmanName = view.salesman;
    d.invNoText = view.numberText;
    d.invNoCaption = view.numberText;
    // The view's total leaves the advance tax out; the print shows the
    // charge, as the first print and the ledger do.
    double advTax = 0, lines = 0;
    for (const PrintLine &l : view.lines) {
        advTax += l.advTx;
        lines += l.net;
    }
    // The total as its ledger row holds it: a sale's in whole units, a
    // return's to the cent (the view shows whole units).
    const bool fromLines = advTax != 0 || view.returnInvoice;
    const double total = fromLines ? InvoiceBalance::ledgerTotal(lines + advTax, view.returnInvoice)
                                   : Numbers::leadingNumber(view.total);
    d.totalCaption = fromLines ? PrintText::fmt2(total) : view.total;
    d.totalText = PrintText::fmt2(total);
    d.totalWhole = PrintText::fmt2(InvoiceBalance::ledgerTotal(total, view.returnInvoice));
    d.previousBalance = false;
    d.prevBalance = 0;
    d.received = 0;
    return d;
}

QByteArray styleBytes(int style, const DotInvoice &d, bool singlePrint)
{
    EscpSink sink;
    TextPrinter p(sink);
    ReprintStyles::print(style, p, d, singlePrint);
    return sink.bytes();
}

Result printDotMatrix(const Database &db, const ViewInvoiceToPrint &view)
{
    Result r;
    if (view.invNo == 0 || view.lines.isEmpty())
        return r;
    const Options &o = Settings::live().options;
    if (o.printRemote) {
        // The view shows saved invoices only; the queue checks the number.
        if (RemoteQueue::ask(db, view.invNo, true) == RemoteQueue::Asked::Queued)
            r.outcome = Outcome::Queued;
        return r;
    }

    const SharedValues &shared = Settings::live().shared;
    const int style = shared.dotStyle;
    const bool warranty = o.warranty != Options::Warranty::None;
    DotInvoice d;
    try {
        const QList<StagedRow> rows =
            PrintStaging::stage(db, Workstation::tag(), view.lines, ReprintStyles::nameCut(style, warranty));
        d = dotInvoice(db, view, rows);
    } catch (const DbError &e) {
        InvoicePrint::stagingRefused(e.message());
        r.outcome = Outcome::Failed;
        return r;
    }
    if (style < 0 || style > 6)
        return r; // the rows stay staged; no layout of that number

    r.outcome = InvoicePrint::sendDot(
        style, ReprintStyles::pageHeightTwips(d), [&d](TextPrinter &p) { ReprintStyles::style6(p, d); },
        [&] { return styleBytes(style, d, view.singlePrint); }, "Invoice reprint failed:");
    return r;
}

Result prnt(const Database &db, const ViewInvoiceToPrint &view)
{
    if (Settings::live().options.printerKind == Options::PrinterKind::DotMatrix)
        return printDotMatrix(db, view);
    Result r;
    r.call = layoutCall(db, view);
    if (!r.call)
        return r;
    if (PrintLayouts::run(db, *r.call)) {
        r.outcome = Outcome::LayoutCalled;
        return r;
    }
    dialogs().message(InvoicePrint::notAvailableText(QStringLiteral("Printing this layout from the invoice view")),
                      QString::fromLatin1(InvoicePrint::kNotAvailableTitle), Dialogs::Icon::Information);
    r.outcome = Outcome::NotAvailable;
    return r;
}

} // namespace cnorda::Reprint
