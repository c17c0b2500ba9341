// The thermal receipts: a saved invoice in three styles (rptInvTherm1,
// rptInvTherm2, rptInvThermShort), the invoice not saved yet
// (rptInvThermUS) and purchase cards and returns (rptPurchTherm1).
#include "PageDocument.h"
#include "PageLayouts.h"
#include "PageSteps.h"
#include "PrintText.h"
#include "ThermalLayouts.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/report/ReportError.h"
#include "reports/ReportBinding.h"

namespace cnorda::PageLayouts {

namespace {

using Routine = PrintLayouts::Routine;

QString thermalName(const char *name)
{
    return QString::fromLatin1(name);
}

// Business heading when the option is ticked; otherwise the three lines
// are not printed and their space stays.
void thermalHeading(ReportLayout &l, const Database &db)
{
    if (Settings::live().options.printSalePointName) {
        ReportBinding::setRptHead(l, db);
        return;
    }
    for (const char *name : {"Lbcomp", "lbadd", "LbTel"})
        l.setVisible(thermalName(name), false);
}

// The sums of a receipt's footer, each taken over all its lines; a sum
// over no values (lines saved without advance tax) counts as 0.
struct ReceiptSums {
    double discount = 0;  // price x quantity x discount / 100
    double saleValue = 0; // price x quantity
    double advTx = 0;
    double net = 0;
};

// The counted quantity replaces %1 in both price sums: Ret for a return, Qty less Ret for an
// invoice. With price 50, Qty 10, Ret 2 and Disc 5 an invoice counts 8 units, giving a sale value
// of 400 and a discount of 20. AdvTx and Net are added as stored.
ReceiptSums savedSums(const Database &db, qint64 invNo, bool ret)
{
    const QString q = ret ? QStringLiteral("COALESCE(Ret, 0)") : QStringLiteral("(COALESCE(Qty, 0) - COALESCE(Ret, 0))");
    const QString sql = QStringLiteral(
        "SELECT COALESCE(SUM(COALESCE(TradePrice, 0) * %1 * COALESCE(Disc, 0) / 100.0), 0), "
        "COALESCE(SUM(COALESCE(TradePrice, 0) * %1), 0), COALESCE(SUM(AdvTx), 0), COALESCE(SUM(Net), 0) "
        "FROM Invoice WHERE InvNo = ?");
    const Rows r = db.rows(sql.arg(q), {invNo});
    ReceiptSums s;
    if (r.isEmpty())
        return s;
    s.discount = Numbers::toDouble(r.first().value(0));
    s.saleValue = Numbers::toDouble(r.first().value(1));
    s.advTx = Numbers::toDouble(r.first().value(2));
    s.net = Numbers::toDouble(r.first().value(3));
    return s;
}

void invoiceFooter(ReportLayout &l, const ReceiptSums &s, bool isReturn)
{
    using PageSteps::whole;
    // Label8 is looked up first because a layout may lack it; the other three labels are set
    // without a check, so a layout that comes here needs them.
    if (l.item(thermalName("Label8")))
        l.setFigure(thermalName("Label8"), Numbers::fmt0(s.discount));
    l.setFigure(thermalName("Label9"), Numbers::fmt0(s.saleValue));
    l.setFigure(thermalName("Label46"), whole(s.advTx, isReturn));
    l.setFigure(thermalName("Label47"), whole(s.net + s.advTx, isReturn));
}

// Without the balance the note block stands where the balance would
// start, right below "G. Total:", never over the totals.
void raiseNote(ReportLayout &l)
{
    ReportBand &rf = l.band(BandKind::ReportFooter);
    // With LbWH at 900 and Label30 at 300 the shift is 600: the three note items rise by 600,
    // keeping their distances, and the band loses the same height. The items are used without a
    // null check, so the layout must have all four.
    const int shift = l.item(thermalName("LbWH"))->y - l.item(thermalName("Label30"))->y;
    for (const char *name : {"LbWH", "Line1", "LbWR"})
        l.item(thermalName(name))->y -= shift;
    rf.height -= shift;
}

void showBalance(ReportLayout &l, const PrintLayouts::Call &call)
{
    if (!call.showBalance) {
        raiseNote(l);
        return;
    }
    l.setFigure(thermalName("Label29"), Numbers::fmt2(call.prevBalance));
    l.setFigure(thermalName("Label34"), Numbers::fmt2(call.received));
    // Uses the figures of the call, not the receipt's own sums: a previous balance of 1000, a
    // document of 500 and 300 received leave 1200.
    l.setFigure(thermalName("Label36"), Numbers::fmt2(call.prevBalance + call.docTotal - call.received));
    for (const char *name : {"Label29", "Label30", "Label33", "Label34", "Label35", "Label36", "Line2", "Line3"})
        l.setVisible(thermalName(name), true);
}

// The receipt ends right after its last printed item.
void fitFooter(ReportLayout &l)
{
    // Must run after the steps that hide or move footer items, since it measures what is visible
    // at that moment. It can shorten the band but not lengthen it: with the lowest visible edge at
    // 500, a band of 2000 becomes 572 and one of 540 stays 540.
    ReportBand &rf = l.band(BandKind::ReportFooter);
    int bottom = 0;
    for (const ReportItem &i : rf.items)
        if (i.visible)
            bottom = qMax(bottom, i.y + qMax(i.height, 0));
    rf.height = qMin(rf.height, bottom + 72);
}

// Name in capitals, price, quantity, net and discount, with the columns
// the layout sums named Qty and Net.
ReportTable receiptRows(const QList<PageDocument::Line> &lines, bool discountText)
{
    ReportTable t;
    t.columns = {thermalName("ItemName"), thermalName("TradePrice"), thermalName("Qty"), thermalName("Net"),
                 thermalName("Disc")};
    for (const PageDocument::Line &l : lines) {
        QVariant disc = l.disc;
        // As text, a discount above 0 gets a percent sign and any other prints as one blank;
        // otherwise the bare number goes through, 0 included.
        if (discountText)
            disc = l.disc > 0 ? PrintText::plain(l.disc) + QLatin1Char('%') : QStringLiteral(" ");
        t.rows.append({l.name.toUpper(), l.price, l.qty, l.net, disc});
    }
    return t;
}

void bindReceipt(Prepared &p, const ReportTable &rows)
{
    // The order of the columns ties the table to the detail items, so it must match the layout's.
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
}

} // namespace

// Settles the layout first and binds the lines last. Thermal1 ignores the report name in the call;
// otherwise it must be rptInvThermShort or rptInvTherm2, in any letter case, or a ReportError is
// thrown before the database is read.
Prepared prepareThermal(const Database &db, const PrintLayouts::Call &call)
{
    const bool first = call.routine == Routine::Thermal1;
    const bool brief = !first && call.report.compare(thermalName("rptInvThermShort"), Qt::CaseInsensitive) == 0;
    if (!first && !brief && call.report.compare(thermalName("rptInvTherm2"), Qt::CaseInsensitive) != 0)
        throw ReportError(QStringLiteral("There is no receipt layout named %1.").arg(call.report));
    Prepared p{first ? ThermalLayouts::rptInvTherm1()
                     : brief ? ThermalLayouts::rptInvThermShort() : ThermalLayouts::rptInvTherm2(),
               {}, {}};
    ReportLayout &l = p.layout;

    // A return invoice (a negative number) prints what was returned,
    // under its own title.
    const bool ret = call.docNo < 0;
    // The number keeps its sign here, so a return's lines are looked up under the negative number.
    const ReceiptSums sums = savedSums(db, call.docNo, ret);
    thermalHeading(l, db);
    // The copy asks for the saved document and takes the return flag from the sign of the number,
    // not from the caller. The balance step below still gets the call as it came in.
    PrintLayouts::Call invoice = call;
    invoice.source = 0;
    invoice.fromSaved = true;
    invoice.isReturn = ret;
    const PageDocument d = PageDocument::read(db, invoice);
    if (ret)
        l.setCaption(thermalName("Label3"), QStringLiteral("RETURN INVOICE"));
    l.setCaption(thermalName("Label7"), d.code + QStringLiteral("/ ") + d.name);
    l.setFigure(thermalName("Label14"), QString::number(d.number));
    l.setCaption(thermalName("Label15"), PageSteps::dateText(d.date));
    l.setCaption(thermalName("Label25"), PageSteps::withCnic(d.address, d.cnic));
    if (!first)
        l.setCaption(thermalName("Label16"), d.time);

    // The note is the warranty text, an empty line and the closing. Without a warranty its items
    // have to be hidden before the footer is fitted, so that they no longer count toward its
    // height.
    if (const auto w = PageSteps::warranty(db)) {
        l.setCaption(thermalName("LbWR"), w->text + QStringLiteral("\n\n") + w->closing);
    } else {
        for (const char *name : {"LbWR", "LbWH", "Line1"})
            l.setVisible(thermalName(name), false);
    }
    invoiceFooter(l, sums, ret);
    showBalance(l, call);
    fitFooter(l);
    bindReceipt(p, receiptRows(d.lines, !first));
    return p;
}

// Builds the receipt from the lines held in the call and reads only the customer, and the heading
// if wanted, through the database. The balance, warranty note and footer fitting of the saved
// receipts are left out.
Prepared prepareLastInvTherm(const Database &db, const PrintLayouts::Call &call)
{
    Prepared p{ThermalLayouts::rptInvThermUS(), {}, {}};
    ReportLayout &l = p.layout;
    // The invoice as its window holds it now, never an autosave of it.
    QList<PageDocument::Line> lines;
    ReceiptSums sums;
    for (const PrintLine &x : call.invoice.lines) {
        PageDocument::Line line;
        line.name = x.name;
        line.price = x.price;
        line.qty = x.qty; // sold, without the bonus
        line.net = x.net;
        line.disc = x.disc;
        lines.append(line);
        // Same formulas as for a saved invoice, but with the full quantity: price 120, 3 units and
        // 10 percent give a discount of 36 and a sale value of 360.
        sums.discount += x.price * x.qty * x.disc / 100.0;
        sums.saleValue += x.price * x.qty;
        sums.advTx += x.advTx;
        sums.net += x.net;
    }

    const Rows c = db.rows(QStringLiteral("SELECT Name, Address, CNIC FROM Customer WHERE AccNo = ?"),
                           {call.customerCode});
    if (c.isEmpty())
        throw ReportError(QStringLiteral("There is no customer number %1.").arg(call.customerCode));
    const QString account = QString::number(call.customerCode);
    l.setCaption(thermalName("Label7"), account + QStringLiteral("/ ") + c.first().value(0).toString());
    l.setFigure(thermalName("Label14"), QString::number(call.docNo));
    l.setCaption(thermalName("Label15"), PageSteps::dateText(Clock::today()));
    l.setCaption(thermalName("Label25"),
                 PageSteps::withCnic(c.first().value(1).toString(), c.first().value(2).toString()));
    invoiceFooter(l, sums, call.invoice.returnInvoice);
    thermalHeading(l, db);
    bindReceipt(p, receiptRows(lines, false));
    return p;
}

Prepared prepareCardTherm(const Database &db, const PrintLayouts::Call &call)
{
    Prepared p{ThermalLayouts::rptPurchTherm1(), {}, {}};
    ReportLayout &l = p.layout;
    thermalHeading(l, db);
    if (call.isReturn)
        l.setCaption(thermalName("Label3"), QStringLiteral("PURCH. RETURN"));

    PrintLayouts::Call card = call;
    card.source = qMax(3, call.source);
    const PageDocument d = PageDocument::read(db, card);
    // A card not saved yet prints the supplier, number and lines its
    // screen shows, dated today.
    const bool unsaved = d.kind == PageDocument::Kind::UnsavedCard;
    // The lookup uses the number at the start of the code; an address that comes back null prints
    // as nothing.
    const QVariant address = Routines::getVal(db, thermalName("Topay"), thermalName("Address"),
                                              thermalName("AccNo = ?"), {qint64(Numbers::leadingNumber(d.code))});
    l.setCaption(thermalName("Label7"), d.code + QStringLiteral("/") + d.name);
    l.setCaption(thermalName("Label25"), address.toString());
    l.setFigure(thermalName("Label14"), QString::number(d.number));
    l.setCaption(thermalName("Label15"), PageSteps::dateText(d.date));

    ReportTable t;
    t.columns = {thermalName("ItemName"), thermalName("TP"), thermalName("Qty"), thermalName("Disc"),
                 thermalName("Net"), thermalName("AdvTx"), thermalName("NetAdv")};
    for (int i = 0; i < d.lines.size(); ++i) {
        const PageDocument::Line &x = d.lines.at(i);
        // For an unsaved card the price comes from the screen's line at the same index, so
        // cardLines must run parallel to the document's lines and be no shorter.
        const double tp = unsaved ? call.asker.cardLines.at(i).tp : x.price;
        // Quantity includes the bonus and the last column adds the tax: 10 with 2 free print as
        // 12, a net of 500 with 5 advance tax as 505.
        t.rows.append({x.name.toUpper(), tp, x.qty + x.bonus, x.disc, x.net, x.advTx, x.net + x.advTx});
    }
    bindReceipt(p, t);
    return p;
}

} // namespace cnorda::PageLayouts
