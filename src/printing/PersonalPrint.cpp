// The personal (rptPersonal2) and half-page (rptInvHalfP) invoice layouts.
#include "PageDocument.h"
#include "PageLayouts.h"
#include "PageSteps.h"
#include "PersonalLayouts.h"
#include "PrintText.h"

#include "core/Database.h"
#include "core/InvoiceBalance.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/report/ReportError.h"

#include <QLocale>

namespace cnorda::PageLayouts {

namespace {

QString english(const QDate &d, const char *format)
{
    return QLocale(QLocale::English).toString(d, QString::fromLatin1(format));
}

QString contactOf(const Database &db, qint64 accNo)
{
    const QVariant phone =
        Routines::getVal(db, QStringLiteral("Customer"), QStringLiteral("PhNo"), QStringLiteral("AccNo = ?"), {accNo});
    return QStringLiteral("Contact # ") + phone.toString();
}

// The salesman's name and the contact kept in his address column; empty
// for a code that matches none.
void salesman(ReportLayout &l, const Database &db, qint64 sid)
{
    const Rows r = db.rows(QStringLiteral("SELECT Name, Address FROM Saleman WHERE SID = ?"), {sid});
    l.setCaption(QStringLiteral("Label4"), r.isEmpty() ? QString() : r.first().value(0).toString());
    l.setCaption(QStringLiteral("Label5"), r.isEmpty() ? QString() : r.first().value(1).toString());
}

// One line as both layouts print it.
struct PageLine {
    QVariant sn;
    QString name;
    double qty;   // sold (or returned) plus bonus
    double sold;  // without bonus: the discount value's quantity
    double price, disc, net, advTx;
};

// The personal layout: description, quantity, price, serial, discount,
// discount value, advance tax, net, net plus advance tax. The half page
// leaves out the discount value and has the net before the advance tax.
ReportTable pageRows(const QList<PageLine> &lines, bool saved, bool halfPage)
{
    ReportTable t;
    t.columns = QString::fromLatin1(saved ? "ItemName Qty TradePrice Nbr Disc" : "Name Stock STP SN Disc")
                    .split(QLatin1Char(' '));
    t.columns
        += QString::fromLatin1(halfPage ? "Net AdvTx NetAdv" : "DiscVal AdvTx Net NetAdv").split(QLatin1Char(' '));
    for (const PageLine &l : lines) {
        const double discValue = l.price * l.sold * l.disc / 100.0;
        if (halfPage)
            t.rows.append({l.name.toUpper(), l.qty, l.price, l.sn, l.disc, l.net, l.advTx, l.net + l.advTx});
        else
            t.rows.append({l.name.toUpper(), l.qty, l.price, l.sn, l.disc, discValue, l.advTx, l.net,
                           l.net + l.advTx});
    }
    return t;
}

} // namespace

// The quantity printed is sold plus bonus (a return invoice: returned plus
// returned bonus); the discount value is taken without the bonus.
Prepared preparePage(const Database &db, const PrintLayouts::Call &call)
{
    const bool halfPage = call.report.compare(QStringLiteral("rptInvHalfP"), Qt::CaseInsensitive) == 0;
    if (!halfPage && call.report.compare(QStringLiteral("rptPersonal2"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("There is no invoice layout named %1.").arg(call.report));
    Prepared p{halfPage ? PersonalLayouts::rptInvHalfP() : PersonalLayouts::rptPersonal2(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, std::nullopt);

    QList<PageLine> lines;
    double total = 0;
    if (call.fromSaved) {
        PrintLayouts::Call invoice = call;
        invoice.source = 0;
        const PageDocument d = PageDocument::read(db, invoice);
        // The balance takes the invoice's total as its ledger row holds it:
        // the nets and the advance tax, a sale in whole units, a return to
        // the cent and taken off (or nothing, paid back in cash).
        const double saved = d.totals.net + d.totals.advTx;
        total = call.invoice.balanceMove(InvoiceBalance::ledgerTotal(saved, call.invoice.returnInvoice));
        l.setCaption(QStringLiteral("Label22"), english(d.date, "dd-MM-yyyy"));
        l.setFigure(QStringLiteral("Label15"), QString::number(d.number));
        l.setCaption(QStringLiteral("Label24"), d.code);
        l.setCaption(QStringLiteral("Label25"), PageSteps::withCnic(d.name, d.cnic));
        l.setCaption(QStringLiteral("Label26"), d.address);
        l.setCaption(QStringLiteral("Label23"), d.time);
        l.setCaption(QStringLiteral("Label9"), contactOf(db, qint64(Numbers::leadingNumber(d.code))));
        salesman(l, db, d.salesmanCode);
        for (const PageDocument::Line &x : d.lines)
            lines.append({x.sn, x.name, x.qty + x.bonus, x.qty, x.price, x.disc, x.net, x.advTx});
    } else {
        // The invoice as its window holds it now, never an autosave of it.
        const InvoiceToPrint &inv = call.invoice;
        total = call.docTotal;
        l.setCaption(QStringLiteral("Label22"), english(inv.date, "dd-MMM-yyyy"));
        l.setFigure(QStringLiteral("Label15"), QString::number(call.docNo));
        l.setCaption(QStringLiteral("Label24"), inv.accNo);
        l.setCaption(QStringLiteral("Label25"), inv.name);
        l.setCaption(QStringLiteral("Label26"), inv.address);
        l.setCaption(QStringLiteral("Label23"),
                     QLocale(QLocale::English).toString(Clock::now().time(), QStringLiteral("HH:mm")));
        l.setCaption(QStringLiteral("Label9"), contactOf(db, qint64(Numbers::leadingNumber(inv.accNo))));
        salesman(l, db, qint64(Numbers::leadingNumber(inv.salesman.left(4))));
        int sn = 0;
        for (const PrintLine &x : inv.lines)
            lines.append({++sn, x.name, x.qty + x.bonus, x.qty, x.price, x.disc, x.net, x.advTx});
    }

    if (call.showBalance) {
        l.setFigure(QStringLiteral("Label33"), Numbers::fmt2(call.prevBalance));
        l.setFigure(QStringLiteral("Label35"), Numbers::fmt2(call.received));
        l.setFigure(QStringLiteral("Label34"), Numbers::fmt2(call.prevBalance + total));
        l.setFigure(QStringLiteral("Label36"), Numbers::fmt2(call.prevBalance + total - call.received));
    } else {
        for (const char *name : {"Label29", "Label30", "Label31", "Label32", "Label33", "Label34", "Label35",
                                 "Label36", "Line7", "Line8"})
            l.setVisible(QString::fromLatin1(name), false);
    }

    const ReportTable rows = pageRows(lines, call.fromSaved, halfPage);
    l.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::PageLayouts
