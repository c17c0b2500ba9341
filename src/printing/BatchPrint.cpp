// The batch-expiry layout (rptInvExp) and the monogram layout (rptInvDist).
#include "BatchLayouts.h"
#include "FamilyLayouts.h"
#include "MonoPictures.h"
#include "PageDocument.h"
#include "PageLayouts.h"
#include "PageSteps.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "platform/report/ReportFormat.h"

#include <QLocale>

namespace cnorda::PageLayouts {

namespace {

using Kind = PageDocument::Kind;

// An expiry as a date for the "MMM-yy" column: saved rows hold ISO dates,
// an unsaved card's screen the month as "MMM-yyyy". Anything else prints
// as it is; nothing prints nothing.
QVariant expiryValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    QDate d = ReportFormat::toDate(t);
    if (!d.isValid())
        d = QLocale(QLocale::English).toDate(t, QStringLiteral("MMM-yyyy"));
    return d.isValid() ? QVariant(d) : QVariant(t);
}

// An unsaved card prints its cost price (the batch-expiry screen keeps no
// sale price), so the discount value is taken on it too.
struct CardCost {
    QList<double> prices;
    double discValue = 0;
};

CardCost unsavedCardCost(const PrintLayouts::Call &call)
{
    CardCost c;
    double disc = 0;
    for (const CardLineToPrint &l : call.asker.cardLines) {
        c.prices << l.tp;
        disc += l.tp * l.stock * l.disc / 100.0;
    }
    c.discValue = Numbers::roundHalfAway(disc, 2);
    return c;
}

// Column names written as one text, separated by blanks.
QStringList batchColumns(const char *names)
{
    return QString::fromLatin1(names).split(QLatin1Char(' '));
}

// rptInvExp: serial, name in capitals, quantity, bonus, batch, expiry,
// price, sales tax, discount, advance tax, net, under the source's own
// column names.
ReportTable batchRows(const PageDocument &d, const CardCost &cost)
{
    ReportTable t;
    switch (d.kind) {
    case Kind::Sale:
        t.columns = batchColumns("Nbr ItemName Qty Bonus Batch Expiry TradePrice Stax Disc AdvTx Net");
        break;
    case Kind::Return:
        t.columns = batchColumns("Nbr ItemName Ret BonRet Batch Expiry TradePrice Stax Disc AdvTx Net");
        break;
    case Kind::Card:
    case Kind::PurchaseReturn:
        t.columns = batchColumns("Sno ItemName Stock Bonus Batch Exp_Date TP Stax Disc AdvTx Total");
        break;
    case Kind::UnsavedCard:
        t.columns = batchColumns("SN Name Stock Bon Batch Exp_Date TP Stax Disc AdvTx Net");
        break;
    }
    for (int i = 0; i < d.lines.size(); ++i) {
        const PageDocument::Line &l = d.lines.at(i);
        const double price = d.kind == Kind::UnsavedCard ? cost.prices.value(i) : l.price;
        t.rows.append({l.sn, l.name.toUpper(), l.qty, l.bonus, l.batch, expiryValue(l.expiry), price, l.stax, l.disc,
                       l.advTx, l.net});
    }
    return t;
}

// rptInvDist: serial, quantity, bonus, name in capitals, batch, price,
// sales tax, discount as a fraction, net, discount value, advance tax and
// net plus advance tax (the layout sums the last two itself).
ReportTable monogramRows(const PageDocument &d)
{
    ReportTable t;
    t.columns = batchColumns(d.kind == Kind::Return
                                 ? "Nbr Ret BonRet ItemName Batch TradePrice Stax Disc Net DiscVal AdvTx NetAdv"
                                 : "Nbr Qty Bonus ItemName Batch TradePrice Stax Disc Net DiscVal AdvTx NetAdv");
    for (const PageDocument::Line &l : d.lines)
        t.rows.append({l.sn, l.qty, l.bonus, l.name.toUpper(), l.batch, l.price, l.stax, l.disc / 100.0, l.net,
                       l.price * l.disc / 100.0 * l.qty, l.advTx, l.net + l.advTx});
    return t;
}

// A picture that is not there leaves its frame empty.
void setPicture(ReportLayout &l, const char *item, const char *file)
{
    ReportItem *frame = l.item(QString::fromLatin1(item));
    frame->picture = MonoPictures::trusted(QString::fromLatin1(file));
    frame->visible = !frame->picture.isEmpty();
}

} // namespace

Prepared prepareBatch(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    Prepared p{BatchLayouts::rptInvExp(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, FamilyLayouts::kRaisedTitleTop);
    // The title of every page layout: a return is never printed as a sale
    // or as a card.
    PageSteps::title(l, call);
    const PageDocument d = PageDocument::read(db, call);
    const auto w = d.isInvoice() ? PageSteps::warranty(db) : std::nullopt;
    if (w) {
        l.setCaption(QStringLiteral("Label32"), w->text);
        l.setCaption(QStringLiteral("Label34"), w->closing);
    } else {
        l.band(BandKind::PageFooter).visible = false;
    }
    PageSteps::header(l, d, call);

    const CardCost cost = d.kind == Kind::UnsavedCard ? unsavedCardCost(call) : CardCost{};
    const PageDocument::Totals &t = d.totals;
    const double discValue = d.kind == Kind::UnsavedCard ? cost.discValue : t.discValue;
    l.setFigure(QStringLiteral("Label35"), whole(t.salesTax, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(discValue, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label43"), whole(t.advTx, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label44"), whole(t.net + t.advTx, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label20"), QStringLiteral("Units : ") + Numbers::fmt0(t.units));
    PageSteps::balance(l, call, false);

    const ReportTable rows = batchRows(d, cost);
    l.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

Prepared prepareMonogram(const Database &db, const PrintLayouts::Call &call)
{
    using PageSteps::whole;
    namespace C = InfoCells;
    Prepared p{BatchLayouts::rptInvDist(), {}, {}};
    ReportLayout &l = p.layout;
    PageSteps::heading(l, db, FamilyLayouts::kRaisedTitleTop);
    setPicture(l, "ImgMono", MonoPictures::kMonogram);
    PageSteps::title(l, call);

    const Options::Warranty chosen = Settings::live().options.warranty;
    if (chosen != Options::Warranty::None)
        setPicture(l, "ImgSign", MonoPictures::kSignature);
    else
        l.setVisible(QStringLiteral("ImgSign"), false);
    // The note line always prints: the closing row of the warranty chosen,
    // that of "Warranty 1" when none is.
    l.setCaption(QStringLiteral("Label34"), Info::text(db, chosen == Options::Warranty::Warranty2 ? C::Warranty2Text.nbr
                                                                                     : C::Warranty1Text.nbr));
    if (const auto w = PageSteps::warranty(db)) {
        l.setCaption(QStringLiteral("Label32"), w->text);
    } else {
        for (const char *name : {"Label29", "Label32", "Label33", "ImgSign", "Line3"})
            l.setVisible(QString::fromLatin1(name), false);
    }

    const PageDocument d = PageDocument::read(db, call);
    PageSteps::header(l, d, call);
    // A return's sales tax and discount value are taken on the returned
    // quantity, as its lines show it.
    const PageDocument::Totals &t = d.totals;
    l.setFigure(QStringLiteral("Label35"), whole(t.salesTax, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label30"), whole(t.discValue, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label31"), whole(t.net, PageSteps::saleReturn(call)));
    l.setFigure(QStringLiteral("Label19"), QStringLiteral("Items : ") + QString::number(t.items));
    PageSteps::balance(l, call, true);

    const ReportTable rows = monogramRows(d);
    l.bindDetailByPosition(rows.columns);
    p.data = ReportData::flat(rows);
    return p;
}

} // namespace cnorda::PageLayouts
