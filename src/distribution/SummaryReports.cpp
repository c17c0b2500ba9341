/*
 * Runs the summary, claim and listing reports that a screen asks for. registerActions ties each
 * handler to the name of a control. A handler reads its choices from the request, takes a layout
 * from SummaryLayouts, fills the named labels, adds the business heading with setRptHead and shows
 * the result, either over a named report command or over an SQL statement with its values. The
 * commands are shared through ReportEnvironment, so one left open by an earlier run is closed
 * before it is opened again. The posting can also go out as plain text, and the stock summary does
 * so every time.
 */
#include "SummaryReports.h"

#include "ClaimReports.h"
#include "DistControls.h"
#include "DistLoad.h"
#include "DistText.h"
#include "InvoiceSummaries.h"
#include "SaleListings.h"
#include "SummaryLayouts.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"

#include <QLineEdit>
#include <QLocale>
#include <QWidget>

namespace cnorda::SummaryReports {

namespace C = DistControls;

namespace {

// The locale is fixed so that month names such as Mar come out in English whatever the system
// language. It is built once, at the first call.
QString english(const QDate &d, const char *format)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(d, QString::fromLatin1(format));
}

QString t(const char *s)
{
    return QString::fromLatin1(s);
}

// Database errors carry a message of their own, shown here under "Print Error"; other exceptions
// go to the common report failure handling. Called from the catch blocks, so a report that fails
// ends with a message and does not throw further.
void failed(const std::exception &e)
{
    if (const auto *de = dynamic_cast<const DbError *>(&e))
        dialogs().message(de->message(), QStringLiteral("Print Error"), Dialogs::Icon::Critical);
    else
        ReportFailure::report(e);
}

// Does nothing when the request has no screen or the screen has no such control, so the handlers
// can call it without checking first.
void focus(const DistRequest &r, const char *control)
{
    if (!r.screen)
        return;
    if (QWidget *w = r.screen->findChild<QWidget *>(t(control)))
        w->setFocus();
}

// The numeric value of a box: its leading number, 0 when none.
qint64 valueOf(const DistRequest &r, const char *control)
{
    return Routines::codeOfItem(r.choice.text(t(control)).trimmed());
}

// The invoice range boxes hold numbers an invoice can carry; the first that
// does not is said and takes the focus.
bool rangeFits(const DistRequest &r)
{
    // Each box is tested alone before the two are tested as a pair, so that a bad number is
    // reported for the box it stands in. When refuse returns true the handler must stop.
    for (const char *box : {C::invoiceFrom, C::invoiceTo}) {
        if (refuse(RangeChecks::number(QStringLiteral("Inv No"), QStringLiteral("invoice"), r.choice.text(t(box))),
                   QStringLiteral("Invoice Range"))) {
            focus(r, box);
            return false;
        }
    }
    // Reached only when both numbers are acceptable by themselves. A fault of the pair belongs to
    // neither box, so the focus goes to the first.
    if (refuse(RangeChecks::numbers(QStringLiteral("Inv No"), QStringLiteral("invoice"), r.choice.text(t(C::invoiceFrom)),
                                    r.choice.text(t(C::invoiceTo))),
               QStringLiteral("Invoice Range"))) {
        focus(r, C::invoiceFrom);
        return false;
    }
    return true;
}

InvoiceSummaries::Range rangeOf(const DistRequest &r)
{
    InvoiceSummaries::Range range;
    range.first = valueOf(r, C::invoiceFrom);
    range.last = valueOf(r, C::invoiceTo);
    // All spaces are taken out, inner ones too, so a box holding only blanks counts as empty. The
    // area then stays unset, which is not the same as area 0.
    const QString area = r.choice.text(QLatin1String(C::areaCode)).remove(u' ');
    if (!area.isEmpty())
        range.area = Routines::codeOfItem(area);
    return range;
}

QString companyName(const Database &db, qint64 code)
{
    return Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"), QStringLiteral("Sno = ?"), {code})
        .toString();
}

// A named command is shared by all reports, so it may still be open with the values of the last
// run. It is closed first and opened with the new ones, which must be in the order of its
// parameters. The reference is to that shared command: opening the same name again changes what an
// earlier caller holds.
ReportCommand &reopened(const Database &db, const QString &name, const QVariantList &values)
{
    ReportCommand &c = ReportEnvironment::shared().command(name);
    if (c.isOpen())
        c.close();
    c.open(db, values);
    return c;
}

// The form does not depend on the system's settings: 5 March 2024 gives 2024-03-05. An invalid
// date gives an empty string.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// The posting in text, or a page layout over the Posting command.
void posting(const DistRequest &r, bool saleSummary)
{
    // The range is checked before either output is chosen, so the text and the page layout accept
    // the same invoice numbers.
    if (!rangeFits(r))
        return;
    const InvoiceSummaries::Range range = rangeOf(r);
    if (r.choice.dotMatrix()) {
        // Only the building of the text is inside the try. Nothing is sent until the whole text
        // exists, so an error halfway cannot leave part of a report on paper.
        QByteArray bytes;
        try {
            bytes = saleSummary ? InvoiceSummaries::saleSummaryText(r.db, range)
                                : InvoiceSummaries::postingText(r.db, range);
        } catch (const std::exception &e) {
            failed(e);
            return;
        }
        // An empty text means that the range held no records.
        if (bytes.isEmpty()) {
            dialogs().message(QStringLiteral("No Record Found"), QStringLiteral("Record ?"), Dialogs::Icon::Critical);
            return;
        }
        DistText::send(bytes);
        return;
    }
    // Only the page layout asks here for filled boxes, and it does so without a message, just by
    // moving the focus. The text output above goes on with whatever rangeFits let through, a blank
    // box reading as 0.
    if (r.choice.text(QLatin1String(C::invoiceFrom)).trimmed().isEmpty())
        return focus(r, C::invoiceFrom);
    if (r.choice.text(QLatin1String(C::invoiceTo)).trimmed().isEmpty())
        return focus(r, C::invoiceTo);
    try {
        ReportLayout layout = saleSummary ? SummaryLayouts::rptSSum() : SummaryLayouts::posting();
        // The area name needs a code, so an unset area is looked up as 0. The query does not use
        // that 0: it takes its bounds from postingAreas.
        layout.setCaption(QStringLiteral("Label11"),
                          QStringLiteral("Territory Name : ") + InvoiceSummaries::areaName(r.db, range.area.value_or(0)));
        layout.setCaption(QStringLiteral("Label15"),
                          QStringLiteral("Starting Inv.# : %1   Ending Inv. # : %2").arg(range.first).arg(range.last));
        layout.setCaption(QStringLiteral("Label16"),
                          QStringLiteral("Date : ") + Clock::today().toString(QStringLiteral("dd / MM / yyyy")));
        ReportBinding::setRptHead(layout, r.db);
        // The command takes a low and a high area and not an optional one, so the single choice is
        // turned into a pair of bounds. The values go in as first invoice, last invoice, low area,
        // high area.
        const auto [low, high] = InvoiceSummaries::postingAreas(range);
        ReportBinding::showCommand(layout, reopened(r.db, QStringLiteral("Posting"), {range.first, range.last, low, high}));
    } catch (const std::exception &e) {
        failed(e);
    }
}

// Gives, for example, "From : 05-Mar-2024     To : 31-Mar-2024". Both claim reports that run from
// SQL use it for Label13.
QString fromTo(const QDate &from, const QDate &to)
{
    return QStringLiteral("From : ") + english(from, "dd-MMM-yyyy") + QStringLiteral("     To : ")
        + english(to, "dd-MMM-yyyy");
}

// The listing panel's company and area, the whole leading numbers.
qint64 codeIn(const DistRequest &r, const char *control)
{
    return r.choice.code(t(control));
}

} // namespace

// This report exists only as text, so the choice between text and page layout is not consulted.
void stockInvoiceSummary(const DistRequest &r)
{
    if (!rangeFits(r))
        return;
    QByteArray bytes;
    try {
        bytes = InvoiceSummaries::stockSummaryText(r.db, rangeOf(r), codeIn(r, C::company), Clock::today());
    } catch (const std::exception &e) {
        failed(e);
        return;
    }
    // An empty result is a warning here, and the focus returns to the first invoice box so that
    // another range can be typed.
    if (bytes.isEmpty()) {
        dialogs().message(QStringLiteral("No record found"), QStringLiteral("No record"), Dialogs::Icon::Warning);
        focus(r, C::invoiceFrom);
        return;
    }
    DistText::send(bytes);
}

void continuousInvoices(const DistRequest &r)
{
    if (!rangeFits(r))
        return;
    const qint64 first = valueOf(r, C::invoiceFrom), last = valueOf(r, C::invoiceTo);
    // A bound that is blank or has no leading number reads as 0, and the report then ends without
    // a message. The filter below therefore always gets two real bounds.
    if (first == 0 || last == 0)
        return;
    try {
        ReportLayout layout = SummaryLayouts::rptInvDet();
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("staritng Inv # %1   Ending Inv # %2").arg(first).arg(last));
        ReportBinding::setRptHead(layout, r.db);
        // Run afresh with the range as its filter, so the list holds every
        // invoice saved until now.
        ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("InvDetails"));
        // The command is closed before the filter is set and opened after it, so the new filter
        // applies to this run. It takes conditions and no values, which is why reopened is not
        // used.
        if (c.isOpen())
            c.close();
        // Both ends are included: 100 to 105 lists invoices 100, 105 and those between. The field
        // name must be the one the command's rows carry.
        c.setFilter({{QStringLiteral("Invno"), RowCondition::Op::GreaterOrEqual, first},
                     {QStringLiteral("Invno"), RowCondition::Op::LessOrEqual, last}});
        c.open(r.db);
        ReportBinding::showCommand(layout, c);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void postingOfInvoices(const DistRequest &r)
{
    posting(r, false);
}

void itemSaleSummary(const DistRequest &r)
{
    posting(r, true);
}

void discountClaim(const DistRequest &r)
{
    // An empty bound reads 0, and the box shows it.
    auto bound = [&r](const char *control) {
        // The text is not trimmed, so only a truly empty box is replaced. Without a screen the 0
        // is still used for the report, but there is no box to show it in.
        QString text = r.choice.text(t(control));
        if (text.isEmpty()) {
            text = QStringLiteral("0");
            if (auto *box = r.screen ? r.screen->findChild<QLineEdit *>(t(control)) : nullptr)
                box->setText(text);
        }
        return text;
    };
    // The same texts go into the heading and, as numbers, into the query, so the limits printed
    // are the ones typed. With both boxes empty the heading reads from 0 % to below 0 %.
    const QString d1 = bound(C::discountAbove), d2 = bound(C::discountBelow);
    const qint64 company = codeIn(r, C::company);
    const QDate from = r.choice.from(), to = r.choice.to();
    try {
        ReportLayout layout = SummaryLayouts::claimRep();
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Company Name : ") + companyName(r.db, company));
        layout.setCaption(QStringLiteral("Label15"), QStringLiteral("Discount Exceeding from : ") + d1
                                                         + QStringLiteral(" % and below than : ") + d2
                                                         + QStringLiteral(" %"));
        layout.setCaption(QStringLiteral("Label16"), QStringLiteral("From Date : ") + from.toString(QStringLiteral("dd - MM - yyyy"))
                                                         + QStringLiteral("    To Date : ")
                                                         + to.toString(QStringLiteral("dd - MM - yyyy")));
        ReportBinding::setRptHead(layout, r.db);
        // The values go by position: the lower discount limit comes first, then the dates and the
        // company, and the upper limit comes last. Swapping the two limits would raise no error,
        // since both are plain numbers.
        const ReportCommand &c = reopened(r.db, QStringLiteral("ClmComp"),
                                          {Numbers::toDouble(d1), iso(from), iso(to), company, Numbers::toDouble(d2)});
        ReportBinding::showCommand(layout, c);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void bonusClaim(const DistRequest &r)
{
    const qint64 company = codeIn(r, C::company);
    // One list of values serves the rows and both totals, so all three statements cover the same
    // company and dates. A change to the parameters of one statement has to be made in the others
    // too.
    const QVariantList binds = ClaimReports::binds(company, r.choice.from(), r.choice.to());
    try {
        ReportLayout layout = SummaryLayouts::rptBon();
        layout.setCaption(QStringLiteral("Label12"), QStringLiteral("Company : ") + companyName(r.db, company));
        layout.setCaption(QStringLiteral("Label13"), fromTo(r.choice.from(), r.choice.to()));
        // The layout does not add up these columns itself. The totals come from two statements of
        // their own: the net bonus as a plain number, the value through fmt2.
        layout.setFigure(QStringLiteral("Label9"),
                          QString::number(Routines::sumOf(r.db, ClaimReports::bonusTotalSql(), binds)));
        layout.setFigure(QStringLiteral("Label16"),
                          Numbers::fmt2(Routines::sumOf(r.db, ClaimReports::bonusValueSql(), binds)));
        ReportBinding::setRptHead(layout, r.db);
        ReportBinding::showRpt(layout, r.db, ClaimReports::bonusSql(), binds);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void tradePriceClaim(const DistRequest &r)
{
    const qint64 company = codeIn(r, C::company);
    const QVariantList binds = ClaimReports::binds(company, r.choice.from(), r.choice.to());
    try {
        ReportLayout layout = SummaryLayouts::rptTPS();
        layout.setCaption(QStringLiteral("Label12"), QStringLiteral("Company : ") + companyName(r.db, company));
        layout.setCaption(QStringLiteral("Label13"), fromTo(r.choice.from(), r.choice.to()));
        // The total arrives already formatted as text, so it goes into the label as it is and
        // replaces the 0.00 placed there by the layout.
        layout.setFigure(QStringLiteral("Label10"), Routines::sumOfFmt(r.db, ClaimReports::tradePriceTotalSql(), binds));
        ReportBinding::setRptHead(layout, r.db);
        ReportBinding::showRpt(layout, r.db, ClaimReports::tradePriceSql(), binds);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void customerCompanySale(const DistRequest &r)
{
    // A blank customer code moves the focus to its box and ends quietly. The test comes before any
    // database work.
    if (r.choice.text(QLatin1String(C::customerCode)).trimmed().isEmpty())
        return focus(r, C::customerCode);
    const qint64 company = codeIn(r, C::company);
    const QDate from = r.choice.from(), to = r.choice.to();
    try {
        ReportLayout layout = SummaryLayouts::rptComcust();
        // The name of the customer the report is for, read from its code:
        // the label beside the box may not have caught up with the typing.
        const QString name = DistLoad::customerName(r.db, QString::number(valueOf(r, C::customerCode)));
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Customer Name : ") + name);
        layout.setCaption(QStringLiteral("Label15"), QStringLiteral("From Date : ") + from.toString(QStringLiteral("dd-MM-yyyy"))
                                                         + QStringLiteral("   To date : ")
                                                         + to.toString(QStringLiteral("dd-MM-yyyy")));
        layout.setCaption(QStringLiteral("Label16"), QStringLiteral("Reporting Date : ")
                                                         + Clock::today().toString(QStringLiteral("dd / MM / yyyy")));
        ReportBinding::setRptHead(layout, r.db);
        // The company is given twice because values are matched to parameters by position and the
        // command takes it in two places. Dropping one would leave the last parameter without a
        // value.
        const ReportCommand &c = reopened(r.db, QStringLiteral("ComCust"),
                                          {iso(from), iso(to), valueOf(r, C::customerCode), company, company});
        ReportBinding::showCommand(layout, c);
    } catch (const std::exception &e) {
        failed(e);
    }
}

void dateWiseSale(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    // The sale listings read the dates of their own two boxes, where the claim reports use the
    // general from() and to() of the choice.
    const QDate from = c.date(QLatin1String(C::saleFrom)), to = c.date(QLatin1String(C::saleTo));
    try {
        ReportLayout layout = SummaryLayouts::rptDateSale();
        // The heading prints the area and company as they stand in their boxes, while the query
        // below uses only the codes at their start.
        layout.setCaption(QStringLiteral("Label9"), QStringLiteral("From : ") + from.toString(QStringLiteral("dd/MM/yyyy"))
                                                        + QStringLiteral("  To: ") + to.toString(QStringLiteral("dd/MM/yyyy"))
                                                        + QStringLiteral(",  Area : ") + c.text(QLatin1String(C::saleArea))
                                                        + QStringLiteral(",   Company : ") + c.text(QLatin1String(C::saleCompany)));
        ReportBinding::setRptHead(layout, r.db);
        // areaBinds takes the company before the area, the reverse of the order in the heading.
        // Both are whole numbers, so the compiler would not notice them being exchanged.
        ReportBinding::showRpt(layout, r.db, SaleListings::dateSaleSql(),
                               SaleListings::areaBinds(codeIn(r, C::saleCompany), codeIn(r, C::saleArea), from, to));
    } catch (const std::exception &e) {
        failed(e);
    }
}

void customerSaleSummary(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    const QDate from = c.date(QLatin1String(C::saleFrom)), to = c.date(QLatin1String(C::saleTo));
    try {
        ReportLayout layout = SummaryLayouts::rptCustSaleSumm();
        layout.setCaption(QStringLiteral("Label1"), QStringLiteral("From : ") + from.toString(QStringLiteral("dd/MM/yyyy"))
                                                        + QStringLiteral("  To: ") + to.toString(QStringLiteral("dd/MM/yyyy")));
        layout.setCaption(QStringLiteral("Label2"), QStringLiteral("Company : ") + c.text(QLatin1String(C::saleCompany)));
        layout.setCaption(QStringLiteral("Label3"), QStringLiteral("Area : ") + c.text(QLatin1String(C::saleArea)));
        ReportBinding::setRptHead(layout, r.db);
        // The values are made just as in dateWiseSale, so for the same choices both reports cover
        // the same company, area and dates.
        ReportBinding::showRpt(layout, r.db, SaleListings::customerSummarySql(),
                               SaleListings::areaBinds(codeIn(r, C::saleCompany), codeIn(r, C::saleArea), from, to));
    } catch (const std::exception &e) {
        failed(e);
    }
}

void salesmanInvoices(const DistRequest &r)
{
    // The entry holds the code and the name together: salesmanName takes the part for the heading
    // and salesmanCode the part for the query.
    const QString entry = r.choice.text(QLatin1String(C::salesman));
    const QDate from = r.choice.from(), to = r.choice.to();
    try {
        ReportLayout layout = SummaryLayouts::rptSalesmanInv();
        layout.setCaption(QStringLiteral("Label2"), QStringLiteral("Salesman : ") + SaleListings::salesmanName(entry)
                                                        + QStringLiteral(", From Date # : ") + english(from, "dd-MMM-yyyy")
                                                        + QStringLiteral(" To : ") + english(to, "dd-MMM-yyyy"));
        ReportBinding::setRptHead(layout, r.db);
        ReportBinding::showRpt(layout, r.db, SaleListings::salesmanSql(),
                               SaleListings::salesmanBinds(SaleListings::salesmanCode(entry), from, to));
    } catch (const std::exception &e) {
        failed(e);
    }
}

void areaInvoices(const DistRequest &r)
{
    try {
        // The command is opened before the layout is built, so a database error ends the report
        // before any of the layout work. The area's code is its only value; no date is passed from
        // here.
        const ReportCommand &c = reopened(r.db, QStringLiteral("TodyCust"), {codeIn(r, C::todaysArea)});
        ReportLayout layout = SummaryLayouts::todayCust();
        layout.setCaption(QStringLiteral("Label7"), QStringLiteral("AREA NAME : ") + r.choice.text(QLatin1String(C::todaysArea)));
        ReportBinding::setRptHead(layout, r.db);
        ReportBinding::showCommand(layout, c);
    } catch (const std::exception &e) {
        failed(e);
    }
}

// Must run before the screen's controls are used, since an action is found by the name given here.
// A new report needs its handler, with the same signature, and an entry in this list.
void registerActions()
{
    DistActions::add(QLatin1String(C::stockInvoiceSummary), stockInvoiceSummary);
    DistActions::add(QLatin1String(C::continuousInvoices), continuousInvoices);
    DistActions::add(QLatin1String(C::invoicePosting), postingOfInvoices);
    DistActions::add(QLatin1String(C::itemSaleSummary), itemSaleSummary);
    DistActions::add(QLatin1String(C::discountClaim), discountClaim);
    DistActions::add(QLatin1String(C::bonusClaim), bonusClaim);
    DistActions::add(QLatin1String(C::tradePriceClaim), tradePriceClaim);
    DistActions::add(QLatin1String(C::customerCompanySale), customerCompanySale);
    DistActions::add(QLatin1String(C::dateWiseSale), dateWiseSale);
    DistActions::add(QLatin1String(C::customerSaleSummary), customerSaleSummary);
    DistActions::add(QLatin1String(C::salesmanInvoices), salesmanInvoices);
    DistActions::add(QLatin1String(C::areaReport), areaInvoices);
}

} // namespace cnorda::SummaryReports
