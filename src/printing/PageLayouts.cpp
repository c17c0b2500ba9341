/*
 * Fills, shows and reports the page layouts of invoices and purchase cards. A print function hands
 * run a lambda that builds a Prepared value; run passes its layout, rows and request to
 * LayoutPresenter and sends an exception to ReportFailure. The prepare functions defined here
 * follow one path: take a new layout, set heading and title, read the PageDocument, fill warranty,
 * header, totals and balance, and last bind the rows. Each has its own row builder, because detail
 * fields are bound to columns by position.
 */
#include "PageLayouts.h"

#include "FamilyLayouts.h"
#include "PageDocument.h"
#include "PageSteps.h"

#include "core/Numbers.h"
#include "platform/report/ReportError.h"

#include <functional>

namespace cnorda::PageLayouts {

namespace {

using Kind = PageDocument::Kind;
using Routine = PrintLayouts::Routine;

// The source's own column names, in the order the family layouts bind:
// serial, quantity, bonus, name, batch, price, sales tax, discount, net.
struct FamilyNames {
    const char *sn, *qty, *bonus, *name, *price, *net;
};

// Gives the captions that change with the kind of document; the batch, tax and discount captions
// are the same for each kind and stand in the row builders. Sale and Return differ only in
// quantity and bonus: Qty and Bonus against Ret and BonRet.
FamilyNames namesOf(Kind k)
{
    switch (k) {
    case Kind::Sale: return {"Nbr", "Qty", "Bonus", "ItemName", "TradePrice", "Net"};
    case Kind::Return: return {"Nbr", "Ret", "BonRet", "ItemName", "TradePrice", "Net"};
    case Kind::Card:
    case Kind::PurchaseReturn: return {"Sno", "Stock", "Bonus", "ItemName", "TP", "Total"};
    case Kind::UnsavedCard: return {"SN", "Stock", "Bon", "Name", "STP", "Net"};
    }
    // Reached only by a value outside the cases; the pointers are then null and s() turns them
    // into empty strings.
    return {};
}

QString s(const char *text)
{
    return QString::fromLatin1(text);
}

// Money taken off the whole line, with disc as a percentage: price 50, disc 10 and qty 4 give 50 *
// 10 / 100 * 4 = 20. Bonus units do not count.
double discValue(const PageDocument::Line &l)
{
    return l.price * l.disc / 100.0 * l.qty;
}

// rptInv2: serial, quantity, bonus, name in capitals, batch, price, sales
// tax, discount, advance tax, net.
ReportTable generalRows(const PageDocument &d)
{
    const FamilyNames n = namesOf(d.kind);
    ReportTable t;
    // Captions and row values are parallel lists: a value belongs to the caption at the same
    // position, and the layout's fields are bound in that order. A column added or moved in one
    // list must change in the other too. The discount stays a percentage here, so 10 is passed as
    // 10.
    t.columns = {s(n.sn), s(n.qty), s(n.bonus), s(n.name), QStringLiteral("Batch"), s(n.price),
                 QStringLiteral("Stax"), QStringLiteral("Disc"), QStringLiteral("AdvTx"), s(n.net)};
    for (const PageDocument::Line &l : d.lines)
        t.rows.append({l.sn, l.qty, l.bonus, l.name.toUpper(), l.batch, l.price, l.stax, l.disc, l.advTx, l.net});
    return t;
}

// rptInvShort: twelve columns, the discount as a fraction, the discount
// value, and GTTL (advance tax plus net) for the report's own grand total.
ReportTable shortRows(const PageDocument &d)
{
    const FamilyNames n = namesOf(d.kind);
    ReportTable t;
    t.columns = {s(n.sn),           s(n.qty),           s(n.bonus),           s(n.name),
                 QStringLiteral("Batch"), s(n.price),   QStringLiteral("Stax"), QStringLiteral("Disc"),
                 s(n.net),          QStringLiteral("DiscVal"), QStringLiteral("AdvTx"), QStringLiteral("GTTL")};
    // A discount of 10 reaches the layout as 0.1, while discValue still works from the percentage
    // in the line. With advTx 5 and net 180, GTTL is 185.
    for (const PageDocument::Line &l : d.lines)
        t.rows.append({l.sn, l.qty, l.bonus, l.name.toUpper(), l.batch, l.price, l.stax, l.disc / 100.0, l.net,
                       discValue(l), l.advTx, l.advTx + l.net});
    return t;
}

// rptInv: serial, quantity, bonus, name, batch, price, sales tax, discount
// as a fraction, net, discount value, advance tax.
ReportTable cardRows(const PageDocument &d)
{
    const FamilyNames n = namesOf(d.kind);
    ReportTable t;
    // The same order as the first eleven columns of shortRows. GTTL is left out because
    // prepareCard writes the sum of net and advance tax as a figure.
    t.columns = {s(n.sn),     s(n.qty),     s(n.bonus),     s(n.name), QStringLiteral("Batch"), s(n.price),
                 QStringLiteral("Stax"), QStringLiteral("Disc"), s(n.net), QStringLiteral("DiscVal"),
                 QStringLiteral("AdvTx")};
    for (const PageDocument::Line &l : d.lines)
        t.rows.append({l.sn, l.qty, l.bonus, l.name.toUpper(), l.batch, l.price, l.stax, l.disc / 100.0, l.net,
                       discValue(l), l.advTx});
    return t;
}

// Takes captions and data from the same table, so the binding and the rows cannot disagree about
// the order of columns.
void bind(Prepared &p, const ReportTable &rows)
{
    p.layout.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
}

void setWarranty(ReportLayout &l, const PageSteps::Warranty &w)
{
    l.setCaption(QStringLiteral("Label32"), w.text);
    l.setCaption(QStringLiteral("Label34"), w.closing);
}

// Hides the labels one by one rather than the band, so whatever else the report footer holds still
// prints.
void hideWarranty(ReportLayout &l)
{
    for (const char *name : {"Label29", "Label32", "Label33", "Label34"})
        l.setVisible(s(name), false);
}

// Warranty of the short and card layouts, in their report footer: invoices
// only.
void footerWarranty(ReportLayout &l, const Database &db, const PageDocument &d)
{
    // For a card the warranty option is not looked up at all; w stays empty and the labels are
    // hidden as for an invoice without a warranty.
    const auto w = d.isInvoice() ? PageSteps::warranty(db) : std::nullopt;
    if (w)
        setWarranty(l, *w);
    else
        hideWarranty(l);
}

// Preparing and presenting stand in the same try block, so a failed read and a failed print are
// reported in the same way. The lambda is called before run returns, which is why the callers may
// capture their arguments by reference.
void run(const std::function<Prepared()> &prepare)
{
    try {
        const Prepared p = prepare();
        LayoutPresenter::present(p.layout, p.data, p.request);
    } catch (const std::exception &e) {
        ReportFailure::report(e);
    }
}

} // namespace

Prepared prepareGeneral(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    Prepared p{FamilyLayouts::rptInv2(), {}, {}};
    // An alias into p: the steps below change the layout that is returned.
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, FamilyLayouts::kRaisedTitleTop);
    PageSteps::title(l, call);
    // Read before the warranty step, since the kind of document decides whether a warranty may be
    // printed.
    const PageDocument d = PageDocument::read(db, call);
    // The warranty stands at the foot of every page; with none (or on a
    // card) the page footer is left out.
    const auto w = d.isInvoice() ? PageSteps::warranty(db) : std::nullopt;
    if (w)
        setWarranty(l, *w);
    else
        l.band(BandKind::PageFooter).visible = false;
    PageSteps::header(l, d, call);
    const PageDocument::Totals &t = d.totals;
    l.setFigure(QStringLiteral("Label19"), Numbers::fmt0(t.units));
    // A purchase return has isReturn set too, but its source is above 2, so saleReturn is false
    // and its totals are printed in whole units.
    l.setFigure(QStringLiteral("Label10"), whole(t.salesTax, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(t.discValue, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label43"), whole(t.advTx, PageSteps::saleReturn(call)));
    // Added first and formatted afterwards: with net 100.6 and advance tax 2.6 it is 103.2 that
    // gets formatted, so in whole units this figure can differ from the sum of the two printed
    // ones.
    l.setFigure(QStringLiteral("Label44"), whole(t.net + t.advTx, PageSteps::saleReturn(call)));
    PageSteps::balance(l, call, false);
    bind(p, generalRows(d));
    return p;
}

Prepared prepareShort(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    Prepared p{FamilyLayouts::rptInvShort(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, FamilyLayouts::kRaisedTitleTop);
    PageSteps::title(l, call);
    const PageDocument d = PageDocument::read(db, call);
    footerWarranty(l, db, d);
    PageSteps::header(l, d, call);
    // The advance tax and the grand total are the report's own sums.
    const PageDocument::Totals &t = d.totals;
    // This layout counts the items, where the general one shows the units.
    l.setFigure(QStringLiteral("Label35"), QStringLiteral("Items : %1").arg(t.items));
    l.setFigure(QStringLiteral("Label10"), whole(t.salesTax, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(t.discValue, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    PageSteps::balance(l, call, true);
    bind(p, shortRows(d));
    return p;
}

// Fills rptInv, the layout for cards. Unlike prepareShort it sets the advance tax and its sum with
// the net as figures, in Label46 and Label47.
Prepared prepareCard(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    Prepared p{FamilyLayouts::rptInv(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, FamilyLayouts::kRaisedTitleTop);
    PageSteps::title(l, call);
    const PageDocument d = PageDocument::read(db, call);
    // Its callers print cards only: never a warranty.
    hideWarranty(l);
    PageSteps::header(l, d, call);
    const PageDocument::Totals &t = d.totals;
    l.setFigure(QStringLiteral("Label35"), QStringLiteral("Items : %1").arg(t.items));
    l.setFigure(QStringLiteral("Label10"), whole(t.salesTax, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(t.discValue, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label46"), whole(t.advTx, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label47"), whole(t.net + t.advTx, PageSteps::saleReturn(call)));
    PageSteps::balance(l, call, true);
    bind(p, cardRows(d));
    return p;
}

void printInvGeneral(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareGeneral(db, call); });
}

void printInvShort(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareShort(db, call); });
}

void printCard(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareCard(db, call); });
}

void printInvMemo(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareMemo(db, call); });
}

void printInvCompGroups(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareCompGroups(db, call); });
}

void printInvBatch(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareBatch(db, call); });
}

void printInvMonogram(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareMonogram(db, call); });
}

void printInvPage(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return preparePage(db, call); });
}

// Works on a copy because the caller's call is const. The routine is overwritten, so
// prepareThermal sees Thermal1 whatever value the caller left in the field.
void printInvTherm1(const Database &db, const PrintLayouts::Call &call)
{
    PrintLayouts::Call c = call;
    c.routine = Routine::Thermal1;
    run([&] { return prepareThermal(db, c); });
}

void printInvThermRpt(const Database &db, const PrintLayouts::Call &call)
{
    // The copy keeps call.report, which names the layout to use for ThermalReport.
    PrintLayouts::Call c = call;
    c.routine = Routine::ThermalReport;
    run([&] { return prepareThermal(db, c); });
}

void printLastInvTherm(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareLastInvTherm(db, call); });
}

void printCardTherm(const Database &db, const PrintLayouts::Call &call)
{
    run([&] { return prepareCardTherm(db, call); });
}

// Fields not set here keep the defaults of PrintLayouts::Call. Sources 3 and 4 make PageSteps
// treat the document as a purchase, since title and saleReturn draw the line above 2.
PrintLayouts::Call cardPrint(qint64 crd, int source, bool saved, bool isReturn, const AskingScreen &screen,
                             bool fromShortForm)
{
    PrintLayouts::Call c;
    c.docNo = crd;
    c.source = source;
    c.fromSaved = saved;
    c.isReturn = isReturn;
    c.fromShortForm = fromShortForm;
    c.asker = screen;
    return c;
}

// Has to run before an invoice print asks the dispatch for one of these routines.
void install()
{
    // One line per page or thermal layout the invoice print reaches; the
    // card prints call theirs (printInvBatch, printCardTherm, ...) directly.
    PrintLayouts::setLayout(Routine::General, printInvGeneral);
    PrintLayouts::setLayout(Routine::Short, printInvShort);
    PrintLayouts::setLayout(Routine::Memo, printInvMemo);
    PrintLayouts::setLayout(Routine::CompanyGroups, printInvCompGroups);
    PrintLayouts::setLayout(Routine::BatchExpiry, printInvBatch);
    PrintLayouts::setLayout(Routine::Monogram, printInvMonogram);
    PrintLayouts::setLayout(Routine::Page, printInvPage);
    PrintLayouts::setLayout(Routine::Thermal1, printInvTherm1);
    PrintLayouts::setLayout(Routine::ThermalReport, printInvThermRpt);
    PrintLayouts::setLayout(Routine::UnsavedThermal, printLastInvTherm);
}

} // namespace cnorda::PageLayouts
