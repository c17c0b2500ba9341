/*
 * Holds the steps that the page layouts share, each writing to labels by their stored names. The
 * layout functions call heading first and title after it, and pass a PageDocument that has been
 * read to header. The call's source and isReturn decide between sale, return and purchase forms,
 * while the live settings decide on the business heading and the warranty.
 */
#include "PageSteps.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "reports/ReportBinding.h"

#include <QLocale>

namespace cnorda::PageSteps {

namespace {

// An empty cell still takes its place in the list, so it leaves an extra space in the joined text.
QString joined(const Database &db, std::initializer_list<InfoCell> cells)
{
    QStringList parts;
    for (const InfoCell &c : cells)
        parts << Info::text(db, c.nbr, c.col);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void heading(ReportLayout &l, const Database &db, std::optional<int> raisedTitleTop)
{
    if (Settings::live().options.printSalePointName) {
        ReportBinding::setRptHead(l, db);
        return;
    }
    // Without a business heading the title moves up to the given top; an empty optional leaves it
    // where the design has it, as does a layout with no Label18.
    if (raisedTitleTop) {
        ReportItem *t = l.item(QStringLiteral("Label18"));
        if (t)
            t->y = *raisedTitleTop;
    }
}

void title(ReportLayout &l, const PrintLayouts::Call &call)
{
    QString t;
    if (call.source > 2)
        t = call.isReturn ? QStringLiteral("PURCHASE RETURN") : QStringLiteral("PURCHASE CARD");
    else if (call.isReturn)
        t = QStringLiteral("RETURN INVOICE");
    // For a plain sale t is still empty here, and the caption of the design stays.
    if (!t.isEmpty())
        l.setCaption(QStringLiteral("Label18"), t);
}

// The long text joins three lines and the note with spaces; the closing text is looked up by its
// number alone. Settings are read at each call, so a changed option takes effect at the next
// print.
std::optional<Warranty> warranty(const Database &db)
{
    namespace C = InfoCells;
    switch (Settings::live().options.warranty) {
    case Options::Warranty::Warranty1:
        return Warranty{joined(db, {C::Warranty1Line1, C::Warranty1Line2, C::Warranty1Line3, C::Warranty1Note}),
                        Info::text(db, C::Warranty1Text.nbr)};
    case Options::Warranty::Warranty2:
        return Warranty{joined(db, {C::Warranty2Line1, C::Warranty2Line2, C::Warranty2Line3, C::Warranty2Note}),
                        Info::text(db, C::Warranty2Text.nbr)};
    case Options::Warranty::None:
        break;
    }
    return std::nullopt;
}

// With Warranty 2 chosen the memo gets no warranty at all, and the note is left out of the long
// text.
std::optional<Warranty> memoWarranty(const Database &db)
{
    namespace C = InfoCells;
    if (Settings::live().options.warranty != Options::Warranty::Warranty1)
        return std::nullopt;
    return Warranty{joined(db, {C::Warranty1Line1, C::Warranty1Line2, C::Warranty1Line3}),
                    Info::text(db, C::Warranty1Text.nbr)};
}

void header(ReportLayout &l, const PageDocument &d, const PrintLayouts::Call &call)
{
    // Fields a card does not use are overwritten with a space, so that the captions of the design
    // do not show in them.
    const QString blank = QStringLiteral(" ");
    if (d.isInvoice()) {
        l.setCaption(QStringLiteral("Label24"), d.code);
        l.setCaption(QStringLiteral("Label25"), withCnic(d.name, d.cnic));
        l.setCaption(QStringLiteral("Label26"), d.address);
        l.setFigure(QStringLiteral("Label6"), QString::number(d.number));
        l.setCaption(QStringLiteral("Label22"), dateText(d.date));
        l.setCaption(QStringLiteral("Label23"), d.time);
        l.setCaption(QStringLiteral("Label28"), call.asker.salesman);
        return;
    }
    // Cards: the supplier, no address and no salesman.
    const bool unsaved = d.kind == PageDocument::Kind::UnsavedCard;
    l.setCaption(QStringLiteral("Label2"), QStringLiteral("Code:"));
    l.setCaption(QStringLiteral("Label24"), d.code);
    l.setCaption(QStringLiteral("Label25"), d.name);
    l.setCaption(QStringLiteral("Label5"), blank);
    l.setCaption(QStringLiteral("Label26"), blank);
    l.setCaption(QStringLiteral("Label1"), QStringLiteral("Card:"));
    l.setFigure(QStringLiteral("Label6"), QString::number(d.number));
    l.setCaption(QStringLiteral("Label22"), dateText(d.date));
    // An unsaved card gets a space in place of its time, and Label7 is blanked along with it.
    if (unsaved) {
        l.setCaption(QStringLiteral("Label7"), blank);
        l.setCaption(QStringLiteral("Label23"), blank);
    } else {
        l.setCaption(QStringLiteral("Label23"), d.time);
    }
    l.setCaption(QStringLiteral("Label17"), blank);
    l.setCaption(QStringLiteral("Label28"), blank);
}

void balance(ReportLayout &l, const PrintLayouts::Call &call, bool grandRow)
{
    // These are hidden together when the balance is not shown. A control added to the block has to
    // be listed here too, or it would remain on prints without a balance.
    QStringList controls = {QStringLiteral("Label36"), QStringLiteral("Label37"), QStringLiteral("Label38"),
                            QStringLiteral("Label39"), QStringLiteral("Label40"), QStringLiteral("Label41"),
                            QStringLiteral("Line2")};
    if (grandRow)
        controls << QStringLiteral("Label21") << QStringLiteral("Label42");
    if (!call.showBalance) {
        for (const QString &c : controls)
            l.setVisible(c, false);
        return;
    }
    // With a previous balance of 1000, a document total of 250 and 300 received, Label38 shows
    // 1000 + 250 - 300 = 950, and the grand row shows 1250, before the payment.
    l.setFigure(QStringLiteral("Label36"), Numbers::fmt2(call.prevBalance));
    l.setFigure(QStringLiteral("Label37"), Numbers::fmt2(call.received));
    l.setFigure(QStringLiteral("Label38"), Numbers::fmt2(call.prevBalance + call.docTotal - call.received));
    if (grandRow) {
        l.setCaption(QStringLiteral("Label21"), QStringLiteral("Grand Total :"));
        l.setFigure(QStringLiteral("Label42"), Numbers::fmt2(call.prevBalance + call.docTotal));
    }
}

// In the whole-unit form the .00 is fixed text, put behind whatever fmt0 returns; it says nothing
// about the cents of the value.
QString whole(double value, bool toCent)
{
    return toCent ? Numbers::fmt2(value) : Numbers::fmt0(value) + QStringLiteral(".00");
}

bool saleReturn(const PrintLayouts::Call &call)
{
    return call.isReturn && call.source <= 2;
}

// The English locale is named outright so that the month names do not follow the computer's
// language.
QString dateText(const QDate &d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("dd- MMM - yyyy"));
}

// The suffix is added even for an empty CNIC, which then reads (CNIC:) behind the name.
QString withCnic(const QString &text, const QString &cnic)
{
    return text + QStringLiteral(",   (CNIC:") + cnic + QStringLiteral(")");
}

} // namespace cnorda::PageSteps
