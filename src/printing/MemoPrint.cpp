// The official memo (rptInv3).
#include "MemoLayouts.h"
#include "PageDocument.h"
#include "PageLayouts.h"
#include "PageSteps.h"

#include "core/Numbers.h"

namespace cnorda::PageLayouts {

namespace {

// The memo's lines, numbered 1, 2, 3 ... in memory, so that two memos
// printed at once never share rows. A sale leaves out the lines returned in
// full and prints what remains of the others (quantity and bonus less the
// returns, beside their lowered net); a return invoice prints every line
// with its returned quantities.
ReportTable memoRows(const PageDocument &d)
{
    ReportTable t;
    t.columns = {QStringLiteral("SN"),  QStringLiteral("Stock"), QStringLiteral("Name"), QStringLiteral("STP"),
                 QStringLiteral("Disc"), QStringLiteral("Net"),  QStringLiteral("AdvTx")};
    const bool sale = d.kind == PageDocument::Kind::Sale;
    int sn = 0;
    for (const PageDocument::Line &l : d.lines) {
        const double qty = sale ? l.sold - l.ret : l.ret;
        if (sale && qty <= 0)
            continue;
        t.rows.append({++sn, qty, l.name.toUpper(), l.price, l.disc / 100.0, l.net, l.advTx});
    }
    return t;
}

} // namespace

Prepared prepareMemo(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    Prepared p{MemoLayouts::rptInv3(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, std::nullopt);
    PageSteps::title(l, call);
    if (const auto w = PageSteps::memoWarranty(db)) {
        l.setCaption(QStringLiteral("Label32"), w->text);
        l.setCaption(QStringLiteral("Label34"), w->closing);
    } else {
        for (const char *name : {"Label29", "Label32", "Label33", "Label34"})
            l.setVisible(QString::fromLatin1(name), false);
    }

    const PageDocument d = PageDocument::read(db, call);
    const ReportTable rows = memoRows(d);

    l.setCaption(QStringLiteral("Label24"), PageSteps::withCnic(d.code, d.cnic));
    l.setCaption(QStringLiteral("Label25"), d.name);
    l.setCaption(QStringLiteral("Label26"), d.address);
    l.setFigure(QStringLiteral("Label6"), QString::number(d.number));
    l.setCaption(QStringLiteral("Label22"), PageSteps::dateText(d.date));
    l.setCaption(QStringLiteral("Label23"), d.time);
    l.setCaption(QStringLiteral("Label28"), call.asker.salesman);

    // Money over every line of the invoice; items and units over the
    // lines printed.
    const PageDocument::Totals &t = d.totals;
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label27"), Numbers::fmt2(t.advTx));
    l.setFigure(QStringLiteral("Label43"), whole(t.advTx, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label44"), whole(t.net + t.advTx, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(t.discValue, PageSteps::saleReturn(call)));
    double units = 0;
    for (const QVariantList &r : rows.rows)
        units += r.at(1).toDouble();
    l.setFigure(QStringLiteral("Label19"), QStringLiteral("Units :") + QString::number(units));
    l.setFigure(QStringLiteral("Label35"), QStringLiteral("Items : ") + Numbers::fmt0(rows.rows.size()));
    PageSteps::balance(l, call, false);

    l.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::PageLayouts
