/*
 * Answers the report buttons of the distribution launcher. A handler reads the inputs held in its
 * DistRequest, gets the rows, writes the captions of a layout and shows it, or hands plain text to
 * DistText. The unit-wise, area-wise and yearly handlers run a build step first and open the
 * layout's command or query after it, an order that has to stay. Report commands live in one
 * shared environment, so they are closed and opened afresh for a request. Failures caught on the
 * way end in message boxes. Nothing here runs from a button until registerActions() has tied the
 * handlers to the button names.
 */
#include "DistReports.h"

#include "AreaSaleReport.h"
#include "BusyPointer.h"
#include "DistControls.h"
#include "DistLayouts.h"
#include "DistMenu.h"
#include "DistScratch.h"
#include "DistText.h"
#include "PartyReports.h"
#include "UnitSaleText.h"
#include "YearSaleReport.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "accounts/AccountLayouts.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "platform/widgets/ReportOutput.h"
#include "printing/PrintText.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

namespace cnorda::DistReports {

namespace C = DistControls;

namespace {

// A fixed English locale keeps the month names the same whatever language the workstation uses.
// With "dd-MMM-yyyy", 5 March 2024 gives 05-Mar-2024.
QString english(const QDate &d, const char *format)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(d, QString::fromLatin1(format));
}

void critical(const QString &text, const QString &title)
{
    dialogs().message(text, title, Dialogs::Icon::Critical);
}

// The code is bound as a parameter and matched on Sno. A result that holds no value turns into an
// empty string, so a caption built from it just ends after its label.
QString companyName(const Database &db, qint64 code)
{
    return Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"), QStringLiteral("Sno = ?"), {code})
        .toString();
}

using Busy = BusyPointer;

// A failure of a Legal landscape report.
void reportLegal(const std::exception &e)
{
    // Callers catch std::exception, so the kind of failure is found by casting here. Only the
    // page-fit refusal gets the Legal text; another ReportError falls through to the last branch
    // and shows its own what() text.
    if (const auto *re = dynamic_cast<const ReportError *>(&e); re && re->code() == ReportError::PageFit)
        critical(QString::fromLatin1(kLegalText), QString::fromLatin1(kLegalTitle));
    else if (const auto *de = dynamic_cast<const DbError *>(&e))
        critical(de->message(), QStringLiteral("Print Error"));
    else
        critical(QString::fromUtf8(e.what()), QStringLiteral("Print Error"));
}

// Differs from reportLegal() in that a page-fit refusal gets no special text: whatever is not a
// database error goes on to ReportFailure.
void reportOther(const std::exception &e)
{
    if (const auto *de = dynamic_cast<const DbError *>(&e))
        critical(de->message(), QStringLiteral("Print Error"));
    else
        ReportFailure::report(e);
}

// The command object is shared by name and may still be open from an earlier report. Closing it
// first makes open() run with the new values. The returned reference is that shared object, so use
// it before the same name is reopened.
ReportCommand &reopened(const Database &db, const QString &name, const QVariantList &values = {})
{
    ReportCommand &c = ReportEnvironment::shared().command(name);
    if (c.isOpen())
        c.close();
    c.open(db, values);
    return c;
}

// Tests the text of the company list, not the code taken from it, so blanks alone count as no
// company. It tells the user itself; a caller just returns on false.
bool needCompany(const DistRequest &r)
{
    if (!r.choice.text(QLatin1String(C::company)).trimmed().isEmpty())
        return true;
    critical(QStringLiteral("Give company code please"), QStringLiteral("Company"));
    return false;
}

// Common end of the layout reports of unitWise(). The lines must come from the build made for this
// same request, since the command opened here is matched to them by item code. The layout is a
// copy, so captions set here stay with this call. The landscape flag does two things: it offers
// direct printing and picks the Legal page message on failure.
void showUnitLayout(const DistRequest &r, ReportLayout layout, const QString &command,
                    const QList<UnitSaleTable::Line> &lines, bool landscape)
{
    const qint64 company = r.choice.code(QLatin1String(C::company));
    try {
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label13"), QStringLiteral("Company : ") + companyName(r.db, company));
        layout.setCaption(QStringLiteral("Label14"), QStringLiteral("From Date : ")
                                                         + english(r.choice.from(), "dd - MMM - yyyy")
                                                         + QStringLiteral("   To Date : ")
                                                         + english(r.choice.to(), "dd - MMM - yyyy"));
        // Opening comes after the build so that the command reads fresh rows. The result is a
        // separate copy with the computed columns replaced; the command's own data stays as it
        // was.
        const ReportData data = unitValuesFromLines(reopened(r.db, command).data(), lines);
        // The report is shown whether the answer is yes or no. If direct printing throws, control
        // goes to the catch block and nothing is shown.
        if (landscape && dialogs().question(QStringLiteral("Do you want to print?"), QStringLiteral("Print"), false))
            ReportOutput::printDirect(layout, data, QString(), Clock::today());
        ReportBinding::showRead(layout, data);
    } catch (const std::exception &e) {
        landscape ? reportLegal(e) : reportOther(e);
    }
}

} // namespace

// Works on a copy and matches rows to lines by upper-cased item code, so "ab1" meets "AB1". A row
// without a line keeps the values the command gave it.
ReportData unitValuesFromLines(const ReportData &data, const QList<UnitSaleTable::Line> &lines)
{
    // Holds pointers into the caller's list, which must stay unchanged while the hash is in use.
    // When two lines share a code the later one wins, as insert() replaces the earlier entry.
    QHash<QString, const UnitSaleTable::Line *> byCode;
    for (const UnitSaleTable::Line &l : lines)
        byCode.insert(l.code.toUpper(), &l);
    ReportData out = data;
    for (ReportGroup &g : out.groups) {
        ReportTable &t = g.children;
        // Columns are looked up anew for each group because every group carries its own table. A
        // negative index means the layout's command has no such column, and that figure is
        // skipped, so one function serves commands with different columns.
        const int code = t.column(QStringLiteral("itemcode"));
        const int tot = t.column(QStringLiteral("Tot")), netval = t.column(QStringLiteral("Netval"));
        const int clval = t.column(QStringLiteral("Clval")), retval = t.column(QStringLiteral("RetVal"));
        for (QVariantList &row : t.rows) {
            // value() takes an index out of range and gives an empty variant, so a table without
            // an itemcode column looks up the empty code instead of reading past the row.
            const UnitSaleTable::Line *l = byCode.value(row.value(code).toString().toUpper());
            if (!l)
                continue;
            // Worked from numbers, not from the row's text: an opening of 120 and 30 received give
            // 150. Writing by index needs rows as wide as the column list.
            if (tot >= 0)
                row[tot] = l->opening + l->received;
            if (netval >= 0)
                row[netval] = l->netValue();
            if (clval >= 0)
                row[clval] = l->tp * l->closing;
            if (retval >= 0)
                row[retval] = l->tp * l->returned;
        }
    }
    return out;
}

// One build serves all four buttons. The button decides whether bonus is kept apart in the build,
// and afterwards which layout and command show the lines.
void unitWise(const DistRequest &r, UnitButton button)
{
    if (!needCompany(r))
        return;
    const DistChoice &c = r.choice;
    UnitSaleTable::Request q;
    q.company = c.code(QLatin1String(C::company));
    q.fromGroup = c.text(QLatin1String(C::groupFrom));
    q.toGroup = c.text(QLatin1String(C::groupTo));
    q.from = c.from();
    q.to = c.to();
    q.transactedOnly = c.ticked(QLatin1String(C::transactedOnly));
    q.packing = c.ticked(QLatin1String(C::inPacking));
    // Has to be set before the build, as it is part of the request; the other three buttons leave
    // it false.
    q.bonusApart = button == UnitButton::WithBonus;
    QList<UnitSaleTable::Line> lines;
    try {
        // Scoped to the try block, so it is destroyed when the build ends or throws, before a
        // message box or the print question opens.
        Busy busy;
        lines = UnitSaleTable::build(r.db, q);
    } catch (const DbError &e) {
        critical(e.message(), QStringLiteral("Print Error"));
        return;
    }
    switch (button) {
    case UnitButton::StockAndSale:
        // This is the one unit-wise button that looks at the printer choice; the other three show
        // a layout either way. The text path checks for no lines itself, so that an empty list
        // ends in a message and nothing is sent.
        if (c.dotMatrix()) {
            if (lines.isEmpty()) {
                critical(QStringLiteral("Record does not exists"), QStringLiteral("No Record"));
                return;
            }
            const SharedValues &shared = Settings::live().shared;
            // The first value is the whole company entry as it stands in the list, not the number
            // used for the build.
            UnitSaleText::Input in{c.text(QLatin1String(C::company)), q.from, q.to, Clock::today(), shared.feedLines};
            DistText::send(UnitSaleText::bytes(r.db, lines, in));
        } else if (q.packing) {
            // Packing changes the layout and the command together: GRPGP goes with packing, GrpG
            // without it. They must be switched as a pair.
            showUnitLayout(r, DistLayouts::grpRepPk(), QStringLiteral("GRPGP"), lines, false);
        } else {
            // The one call with the landscape flag, hence the one unit-wise layout that offers
            // direct printing and answers a page-fit refusal with the Legal text.
            showUnitLayout(r, DistLayouts::grpRepX(), QStringLiteral("GrpG"), lines, true);
        }
        return;
    case UnitButton::Short:
        if (q.packing)
            showUnitLayout(r, DistLayouts::groupSaleP(), QStringLiteral("GRPGP"), lines, false);
        else
            showUnitLayout(r, DistLayouts::groupSale(), QStringLiteral("GrpG"), lines, false);
        return;
    case UnitButton::WithBonus:
        // The packing tick does not change the layout or command of this button or the next; it
        // has only gone into the build request.
        showUnitLayout(r, DistLayouts::grpInvent(), QStringLiteral("GrpG"), lines, false);
        return;
    case UnitButton::WithoutClosing:
        showUnitLayout(r, DistLayouts::grpRep(), QStringLiteral("GrpG"), lines, false);
        return;
    }
}

// Builds the pivot first and then runs the layout's query. The totals on the page come from the
// pivot, not from that query, so both must belong to the same build.
void areaReport(const DistRequest &r)
{
    if (!needCompany(r))
        return;
    const DistChoice &c = r.choice;
    const qint64 company = c.code(QLatin1String(C::company));
    const QString fromGroup = c.text(QLatin1String(C::itemGroupFrom)), toGroup = c.text(QLatin1String(C::itemGroupTo));
    try {
        // Declared outside the inner block because the captions need it after the busy pointer has
        // gone.
        AreaSaleReport::Pivot p;
        {
            Busy busy;
            p = AreaSaleReport::build(r.db, company, fromGroup, toGroup, c.from(), c.to());
        }
        ReportLayout layout = DistLayouts::areaSale();
        ReportBinding::setRptHead(layout, r.db);
        // The number is put in before the name, so a percent marker inside a company name is not
        // taken for a placeholder. Code 7 named Alpha gives "Company Code : 7----Alpha".
        layout.setCaption(QStringLiteral("Label3"), QStringLiteral("Company Code : %1----%2")
                                                        .arg(company)
                                                        .arg(companyName(r.db, company)));
        layout.setCaption(QStringLiteral("Label4"),
                          QStringLiteral("From : ") + english(c.from(), "dd-MMM-yyyy") + QStringLiteral("   To : ")
                              + english(c.to(), "dd-MMM-yyyy") + QStringLiteral("      From Group : ") + fromGroup
                              + QStringLiteral("   To Group : ") + toGroup);
        layout.setCaption(QStringLiteral("Label2"), p.areaTotals);
        layout.setFigure(QStringLiteral("Label6"), Numbers::fmt2(p.grandValue));
        ReportBinding::showRpt(layout, r.db, AreaSaleReport::layoutSql());
    } catch (const std::exception &e) {
        reportLegal(e);
    }
}

// Two separate ways to the detail: text from AreaSaleReport for the dot-matrix choice, or a layout
// fed by the AreaWise command. Each catches its own failures.
void areaDetailed(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    const qint64 company = c.code(QLatin1String(C::company));
    if (c.dotMatrix()) {
        QByteArray bytes;
        try {
            bytes = AreaSaleReport::detailText(r.db, company, {companyName(r.db, company), c.from(), c.to()});
        } catch (const DbError &e) {
            critical(e.message(), QStringLiteral("Print Error"));
            return;
        }
        // No bytes means there was nothing to list, so the user is told and nothing goes to the
        // printer.
        if (bytes.isEmpty()) {
            critical(QStringLiteral("No record found"), QStringLiteral("No Record"));
            return;
        }
        DistText::send(bytes);
        return;
    }
    try {
        ReportLayout layout = DistLayouts::rptAreawise();
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label11"), QStringLiteral("Company Name: ") + c.text(QLatin1String(C::company)));
        // The Date panel's period, as the port print takes it.
        ReportBinding::showCommand(layout, reopened(r.db, QStringLiteral("AreaWise"), {company, c.from(), c.to()}));
    } catch (const std::exception &e) {
        reportOther(e);
    }
}

// Builds the year's rows, shows them and then closes the launcher, which stays open when anything
// fails.
void yearlySale(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    const qint64 company = c.code(QLatin1String(C::company));
    bool ok = false;
    // An empty or non-numeric year sets ok to false and the current year is used: "2023" stays
    // 2023, while a blank becomes the year of today's date.
    int year = c.text(QLatin1String(C::year)).trimmed().toInt(&ok);
    if (!ok)
        year = Clock::today().year();
    const QString areaText = c.text(QLatin1String(C::areaCode)).trimmed();
    // -1 stands for no area given. Typed input is held at 0 or above so that it cannot turn into
    // that mark: blank gives -1, "12" gives 12, "x" gives 0 and "-5" gives 0.
    const qint64 area = areaText.isEmpty() ? -1 : qMax<qint64>(0, areaText.toLongLong());
    try {
        {
            // The build sits in its own block so the busy pointer is gone before the report window
            // opens.
            Busy busy;
            YearSaleReport::build(r.db, company, year, area);
        }
        ReportLayout layout = DistLayouts::rptYearSale();
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label23"), YearSaleReport::headerText(r.db, company, year, area));
        ReportBinding::showRpt(layout, r.db, YearSaleReport::layoutSql());
    } catch (const std::exception &e) {
        reportOther(e);
        return;
    }
    // Reached after a shown report only, as the catch block returns. The callback is optional, so
    // it is tested before the call.
    if (r.close)
        r.close();
}

// One button, two reports, told apart by whether the Date panel is shown for the menu item.
// Without dates it runs the stock position command of the screen registry; with them it shows the
// supplier's sale for the period.
void supplierReport(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    const QString entry = c.text(QLatin1String(C::supplier));
    const qint64 supplier = c.code(QLatin1String(C::supplier));
    if (!c.shown(QString::fromLatin1(DistMenu::kDate))) {
        const QString key = QString::fromLatin1(kSupplierStockCommand);
        ScreenRegistry &reg = ScreenRegistry::instance();
        // The registry is asked first, so a missing command gives an information box and no
        // attempt to run it.
        if (!reg.hasCommand(key)) {
            dialogs().message(QStringLiteral("The supplier stock position report is not available in this version."),
                              QString::fromLatin1(DistActions::kNotAvailableTitle), Dialogs::Icon::Information);
            return;
        }
        // The argument names are a contract with the command registered under this key. The
        // launcher's window is the parent, or none when the request carries no screen.
        reg.runCommand(key, r.screen ? r.screen->window() : nullptr,
                       {{QStringLiteral("supplier"), supplier}, {QStringLiteral("supplierEntry"), entry}});
        return;
    }
    try {
        ReportLayout layout = DistLayouts::rptSupSal();
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label1"), QStringLiteral("Supplier : ") + entry);
        layout.setCaption(QStringLiteral("Label2"), QStringLiteral("From : ") + c.from().toString(QStringLiteral("dd-MM-yyyy"))
                                                        + QStringLiteral("   To : ")
                                                        + c.to().toString(QStringLiteral("dd-MM-yyyy")));
        // The statement and its bind values both come from PartyReports, since the order of the
        // values must follow the placeholders.
        ReportBinding::showRpt(layout, r.db, PartyReports::supplierSaleSql(),
                               PartyReports::supplierSaleBinds(supplier, c.from(), c.to()));
    } catch (const std::exception &e) {
        reportOther(e);
    }
}

// Queries once, uses the result to detect an empty list and then feeds the same table to the
// layout, so the footer figures and the printed rows cannot differ.
void companyCustomers(const DistRequest &r)
{
    const QString entry = r.choice.text(QLatin1String(C::customerCompany));
    try {
        const ReportTable t = ReportBinding::query(r.db, PartyReports::companyCustomersSql(),
                                                   {r.choice.code(QLatin1String(C::customerCompany))});
        if (t.rows.isEmpty()) {
            critical(QStringLiteral("No record Found."), QStringLiteral("No Record"));
            return;
        }
        ReportLayout layout = AccountLayouts::custRep();
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label9"), QStringLiteral("Company : ") + entry);
        // Detail fields are tied to columns by position, so reordering the SELECT list changes
        // what each field prints.
        layout.bindDetailByPosition(t.columns);
        double balances = 0;
        // The balance is the fifth column, index 4. Balances of 100.50, 200 and -50 add up to
        // 250.50.
        for (int i = 0; i < t.rows.size(); ++i)
            balances += Numbers::toDouble(t.rows[i].value(4));
        // The footer items are turned into labels that carry figures worked out here. They are
        // found by position in the band; when the layout has no such item, that figure is left
        // out.
        if (ReportItem *count = layout.itemAt(BandKind::ReportFooter, 1)) {
            count->kind = ItemKind::Label;
            count->caption = QStringLiteral("Total Customers      :          %1").arg(t.rows.size());
            count->figure = true;
        }
        if (ReportItem *sum = layout.itemAt(BandKind::ReportFooter, 2)) {
            sum->kind = ItemKind::Label;
            sum->caption = Numbers::fmt2(balances);
            sum->figure = true;
        }
        ReportBinding::showRead(layout, ReportData::flat(t));
    } catch (const std::exception &e) {
        reportOther(e);
    }
}

// Prints text whatever the printer option says and takes nothing from the launcher's inputs. The
// blank-line setting is read at each press, so a change takes effect at once.
void dueAmounts(const DistRequest &r)
{
    QByteArray bytes;
    try {
        bytes = PartyReports::dueAmountsText(r.db, Settings::live().shared.blankLines);
    } catch (const DbError &e) {
        critical(e.message(), QStringLiteral("Print Error"));
        return;
    }
    if (bytes.isEmpty()) {
        critical(QStringLiteral("Record deoes not Exist"), QStringLiteral("List"));
        return;
    }
    DistText::send(bytes);
}

// The dates go to the command as ISO text, year first, in the order company, start, end.
void stockSale(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    try {
        ReportLayout layout = DistLayouts::stockSale();
        ReportBinding::setRptHead(layout, r.db);
        // The command leaves out its second day: the day after the Ending
        // Date, so the period includes its last day.
        ReportCommand &cmd = reopened(r.db, QStringLiteral("StockSale"),
                                      {c.code(QLatin1String(C::company)), c.from().toString(Qt::ISODate),
                                       c.to().addDays(1).toString(Qt::ISODate)});
        ReportBinding::showCommand(layout, cmd);
    } catch (const std::exception &e) {
        reportOther(e);
    }
}

// The keys are the object names of the launcher's buttons, as a press is looked up by that name. A
// button renamed on one side alone would no longer find its handler.
void registerActions()
{
    using B = UnitButton;
    // The four unit-wise buttons need a lambda to fix the second argument; the handlers below
    // already take just the request.
    DistActions::add(QLatin1String(C::stockAndSale), [](const DistRequest &r) { unitWise(r, B::StockAndSale); });
    DistActions::add(QLatin1String(C::stockSaleShort), [](const DistRequest &r) { unitWise(r, B::Short); });
    DistActions::add(QLatin1String(C::stockSaleBonus), [](const DistRequest &r) { unitWise(r, B::WithBonus); });
    DistActions::add(QLatin1String(C::withoutClosing), [](const DistRequest &r) { unitWise(r, B::WithoutClosing); });
    DistActions::add(QLatin1String(C::areaCompanySale), areaReport);
    DistActions::add(QLatin1String(C::areaCompanyDetail), areaDetailed);
    DistActions::add(QLatin1String(C::yearlySale), yearlySale);
    DistActions::add(QLatin1String(C::supplierStock), supplierReport);
    DistActions::add(QLatin1String(C::companyCustomers), companyCustomers);
    DistActions::add(QLatin1String(C::dueAmounts), dueAmounts);
    DistActions::add(QLatin1String(C::stockSale), stockSale);
}

} // namespace cnorda::DistReports
