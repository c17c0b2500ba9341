/*
 * Carries out the sale summary, recovery slip, debtor list and customer recovery slip buttons.
 * registerActions ties each control name to a function taking a DistRequest, which checks the
 * choices on the screen, turns them into a query request, and hands the result to a page report, a
 * dot matrix text or a drawn page. The queries themselves lie in SaleSummaryReport, RecoverySlips
 * and CustomerSlips. The slip and debtor functions and showPrs run their queries and output inside
 * a try block whose errors end in failed, so the user sees a message and the launcher goes on.
 * Shared report commands are closed before they are opened again.
 */
#include "RecoveryActions.h"

#include "CustomerSlips.h"
#include "DistActions.h"
#include "DistControls.h"
#include "BusyPointer.h"
#include "DistScratch.h"
#include "DistText.h"
#include "RecoveryLayouts.h"
#include "RecoverySlips.h"
#include "SaleSummaryReport.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/report/ReportError.h"
#include "printing/PageOutput.h"
#include "reports/ReportBinding.h"
#include "reports/ReportCommand.h"
#include "reports/ReportEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>

namespace cnorda::RecoveryActions {

namespace C = DistControls;

namespace {

const QString kPrintError = QStringLiteral("Print Error");

void critical(const QString &text, const QString &title)
{
    dialogs().message(text, title, Dialogs::Icon::Critical);
}

// A plain message box with the program's title.
void plain(const QString &text)
{
    dialogs().message(text, QCoreApplication::applicationName(), Dialogs::Icon::None);
}

// A DbError carries its own message and gets the "Print Error" box; any other exception is left to
// ReportFailure, which knows the report errors. The handlers below catch std::exception by
// reference, so the cast here still sees the real type.
void failed(const std::exception &e)
{
    if (const auto *de = dynamic_cast<const DbError *>(&e))
        critical(de->message(), kPrintError);
    else
        ReportFailure::report(e);
}

using Busy = BusyPointer;

// The locale is fixed to US English so that the month name does not follow the desktop's language:
// 5 March 2024 with "dd-MMM-yyyy" gives "05-Mar-2024" everywhere.
QString english(const QDate &d, const char *format)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(d, QString::fromLatin1(format));
}

// ---- sale summary ----

void refreshSaleSummary(const DistRequest &r)
{
    int lines = 0;
    try {
        // The busy pointer lives only inside the try block, so it is gone before failed or the "No
        // record" box comes up, on success and on an exception alike.
        Busy busy;
        lines = SaleSummaryReport::refresh(r.db, r.choice.from(), r.choice.to());
    } catch (const std::exception &e) {
        failed(e);
        return;
    }
    if (lines == 0)
        critical(QStringLiteral("No record exists"), QStringLiteral("No record"));
}

// The rows come from the layout's SQL, while the footer figures are worked out apart by
// SaleSummaryReport::figures and written into the layout as captions. Both sets must speak of the
// same period for the footer to agree with the rows.
void reportSaleSummary(const DistRequest &r)
{
    const DistChoice &c = r.choice;
    try {
        const SaleSummaryReport::Figures f = SaleSummaryReport::figures(r.db, c.from(), c.to());
        ReportLayout layout = RecoveryLayouts::rptSalSum();
        layout.setCaption(QStringLiteral("Label1"), QStringLiteral("From Date : ") + c.from().toString(QStringLiteral("dd/MM/yyyy"))
                                                        + QStringLiteral("   To : ")
                                                        + c.to().toString(QStringLiteral("dd/MM/yyyy")));
        layout.setCaption(QStringLiteral("Label14"),
                          QStringLiteral("Reporting Date: ") + Clock::today().toString(QStringLiteral("dd-MM-yyyy")));
        // The order is that of the money columns in rptSalSum: the first value goes to Label15
        // under "Total Bill", the seventh to Label21 under "Balance Tot". Moving a column there
        // means moving its value here.
        const double totals[] = {f.totalBill, f.recovery, f.balance, f.discount, f.prevRec, f.profit, f.balanceTot};
        for (int i = 0; i < 7; ++i)
            layout.setFigure(QStringLiteral("Label%1").arg(15 + i), Numbers::fmt2(totals[i]));
        // The summary block has an order of its own, Label33 to Label40: here the balance comes
        // before the recovery, the other way round from the totals above. The captions stand in
        // rptSalSum and must keep step with this list.
        const double block[] = {f.totalBill, f.balance, f.recovery, f.prevRec, f.income(), f.expenses, f.returnSale, f.net()};
        for (int i = 0; i < 8; ++i)
            layout.setFigure(QStringLiteral("Label%1").arg(33 + i), Numbers::fmt2(block[i]));
        ReportBinding::setRptHead(layout, r.db);
        ReportBinding::showRpt(layout, r.db, SaleSummaryReport::layoutSql());
    } catch (const std::exception &e) {
        failed(e);
    }
}

// ---- recovery slips and debtor lists ----

bool areasChosen(const RecoverySlips::Request &q)
{
    if (!q.areas.isEmpty())
        return true;
    dialogs().message(QStringLiteral("No Area is selected"), QStringLiteral("Area"), Dialogs::Icon::Information);
    return false;
}

// Gathers what the slips and debtor lists share: the ticked areas and the two invoice numbers as
// text, then the date and the trailing blank lines, which RecoverySlips::request does not set.
// Callers must still check areasChosen, since the areas may be empty.
RecoverySlips::Request slipRequest(const DistRequest &r)
{
    RecoverySlips::Request q = RecoverySlips::request(r.choice.rows(QLatin1String(C::areas)),
                                                      r.choice.text(QLatin1String(C::slipFrom)),
                                                      r.choice.text(QLatin1String(C::slipTo)));
    q.today = Clock::today();
    q.blankLines = Settings::live().shared.blankLines;
    return q;
}

enum class SlipKind { Full, Short };

// Both kinds use the same lines and the same page layout; the kind matters only for the dot matrix
// text, where the full slip shows credit and recovery and the short one the previous balance.
void recoverySlip(const DistRequest &r, SlipKind kind)
{
    const RecoverySlips::Request q = slipRequest(r);
    if (!areasChosen(q))
        return;
    try {
        const RecoverySlips::Slip s = RecoverySlips::slip(r.db, q);
        // The test is on the invoices found in the range, not on the lines left over. When every
        // customer found has settled his account the slip still comes out, with its heading and no
        // rows.
        if (s.invoices == 0) {
            plain(QStringLiteral("No record Found"));
            return;
        }
        // The text slip is built straight from the lines in memory, so this way returns before the
        // scratch table is filled.
        if (r.choice.dotMatrix()) {
            DistText::send(kind == SlipKind::Full ? RecoverySlips::slipText(r.db, q, s)
                                                  : RecoverySlips::shortSlipText(r.db, q, s));
            return;
        }
        // Both slips print each customer's balances once on the page too,
        // so a printed total is the sum of the rows above it.
        RecoverySlips::fillPageSlip(r.db, s);
        // The page slip reads its rows from the table that fillPageSlip has just filled, so the
        // filling has to come before the command is opened.
        ReportLayout layout = RecoveryLayouts::rptRecovery();
        layout.setCaption(QStringLiteral("Label2"),
                          QStringLiteral("From Inv No: %1      To Inv No : %2").arg(q.firstInv).arg(q.lastInv));
        layout.setCaption(QStringLiteral("Label3"),
                          QStringLiteral("Reporting Date : ") + english(q.today, "dd-MMM-yyyy"));
        ReportBinding::setRptHead(layout, r.db);
        // The command is one shared object kept by name and may still be open from an earlier
        // slip. It is closed first so that open runs the query afresh over the new rows.
        ReportCommand &cmd = ReportEnvironment::shared().command(QStringLiteral("RecoverySlip"));
        if (cmd.isOpen())
            cmd.close();
        cmd.open(r.db);
        ReportBinding::showCommand(layout, cmd);
    } catch (const std::exception &e) {
        failed(e);
    }
}

enum class DebtorKind { WithoutInvoices, All };

// One query serves three outputs: dot matrix text for either kind, a page drawn line by line for
// the debtors without invoices, and the rptDeb1 layout for the full list.
void debtorList(const DistRequest &r, DebtorKind kind)
{
    const RecoverySlips::Request q = slipRequest(r);
    if (!areasChosen(q))
        return;
    try {
        const QList<RecoverySlips::Debtor> list =
            RecoverySlips::debtors(r.db, q, kind == DebtorKind::WithoutInvoices);
        if (list.isEmpty()) {
            plain(QStringLiteral("No Record Found"));
            return;
        }
        if (r.choice.dotMatrix()) {
            DistText::send(RecoverySlips::debtorText(r.db, q, list));
            return;
        }
        if (kind == DebtorKind::WithoutInvoices) {
            // A print that does not succeed comes back as a result with a reason rather than as an
            // exception, so it is reported here and not in the handler below.
            const PageOutput::Result out = PageOutput::print(ReportPage().paper, [&](TextSink &sink) {
                RecoverySlips::drawDebtors(sink, r.db, q, list);
            });
            if (!out.ok)
                critical(out.reason, kPrintError);
            return;
        }
        ReportLayout layout = RecoveryLayouts::rptDeb1();
        ReportBinding::setRptHead(layout, r.db);
        layout.setCaption(QStringLiteral("Label2"), QStringLiteral("AREAS SELECTED : ") + q.areasText);
        layout.setFigure(QStringLiteral("Label9"), Numbers::fmt2(RecoverySlips::debtorTotal(list)));
        ReportTable t;
        t.columns = QStringList{QStringLiteral("AccNo"), QStringLiteral("Name"), QStringLiteral("Address"),
                                QStringLiteral("Balance"), QStringLiteral("PhNo")};
        // The values are appended in the order of t.columns, balance before telephone. The page
        // list is sorted by name, while the text and the drawn page keep the account order of the
        // query.
        for (const RecoverySlips::Debtor &d : RecoverySlips::byName(list))
            t.rows.append({d.accNo, d.name, d.address, d.balance, d.phone});
        // Detail boxes are matched to columns by their place in the list, not by name. rptDeb1
        // puts its boxes in this same order; changing one side alone would print a value in
        // another's box.
        layout.bindDetailByPosition(t.columns);
        ReportBinding::show(layout, ReportData::flat(t));
    } catch (const std::exception &e) {
        failed(e);
    }
}

// ---- customer recovery slip ----

// Both range boxes must hold an invoice number; the focus goes to the first
// empty one, or to one whose number no invoice can carry (said first).
bool rangeGiven(const DistRequest &r)
{
    for (const char *box : {C::invoiceFrom, C::invoiceTo}) {
        const QString name = QString::fromLatin1(box);
        const QString text = r.choice.text(name);
        const std::optional<QString> tooLarge =
            RangeChecks::number(QStringLiteral("Inv No"), QStringLiteral("invoice"), text);
        // A box passes only when it has text and its number is not too large; the loop then goes
        // on to the second box. Otherwise the function ends here, so at most one message and one
        // focus change come from a single press.
        if (!text.trimmed().isEmpty() && !tooLarge)
            continue;
        if (tooLarge)
            critical(*tooLarge, QStringLiteral("Invoice Range"));
        // A request may come without a screen, in which case the check still refuses but there is
        // no box to focus.
        if (r.screen) {
            if (auto *edit = r.screen->findChild<QLineEdit *>(name))
                edit->setFocus();
        }
        return false;
    }
    // Runs only after both boxes have passed singly, so this compares two usable numbers. A
    // refused pair sends the focus to the first box.
    if (const auto backwards = RangeChecks::numbers(QStringLiteral("Inv No"), QStringLiteral("invoice"),
                                                    r.choice.text(QLatin1String(C::invoiceFrom)),
                                                    r.choice.text(QLatin1String(C::invoiceTo)))) {
        critical(*backwards, QStringLiteral("Invoice Range"));
        if (r.screen)
            if (auto *edit = r.screen->findChild<QLineEdit *>(QLatin1String(C::invoiceFrom)))
                edit->setFocus();
        return false;
    }
    return true;
}

// Unlike the slips above, this takes one typed area code instead of a list of ticked ones, and the
// area may be absent.
CustomerSlips::Request customerRequest(const DistRequest &r)
{
    CustomerSlips::Request q = CustomerSlips::request(r.choice.text(QLatin1String(C::invoiceFrom)),
                                                      r.choice.text(QLatin1String(C::invoiceTo)),
                                                      r.choice.text(QLatin1String(C::areaCode)));
    q.today = Clock::today();
    q.blankLines = Settings::live().shared.blankLines;
    return q;
}

void showPrs(const DistRequest &r)
{
    if (!rangeGiven(r))
        return;
    const CustomerSlips::Request q = customerRequest(r);
    try {
        ReportLayout layout = RecoveryLayouts::prs();
        // With no area chosen the name is looked up for code 0, so the caption line is set either
        // way.
        layout.setCaption(QStringLiteral("Label11"),
                          QStringLiteral("Territory Name : ") + CustomerSlips::areaName(r.db, q.area.value_or(0)));
        layout.setCaption(QStringLiteral("Label15"), QStringLiteral("Starting Inv.# : %1   Ending Inv. # : %2")
                                                         .arg(q.firstInv)
                                                         .arg(q.lastInv));
        layout.setCaption(QStringLiteral("Label16"),
                          QStringLiteral("Date : ") + q.today.toString(QStringLiteral("dd / MM / yyyy")));
        ReportBinding::setRptHead(layout, r.db);
        ReportCommand &cmd = ReportEnvironment::shared().command(QStringLiteral("PRS"));
        if (cmd.isOpen())
            cmd.close();
        // An area code narrows the rows to those whose Terr equals it. The filter is set between
        // close and open, and the two invoice numbers are bound at open, first before last.
        if (q.area)
            cmd.setFilter({RowCondition{QStringLiteral("Terr"), RowCondition::Op::Equal, *q.area}});
        cmd.open(r.db, {q.firstInv, q.lastInv});
        ReportBinding::showCommand(layout, cmd);
    } catch (const std::exception &e) {
        failed(e);
    }
}

// The text is built first and sent last, so neither an error nor a refusal sends anything to the
// printer. The two refusals have separate messages: no invoice in the range, or invoices whose
// customers owe nothing.
void balanceSummary(const DistRequest &r)
{
    if (!rangeGiven(r))
        return;
    CustomerSlips::BalanceText out;
    try {
        out = CustomerSlips::balanceSummary(r.db, customerRequest(r));
    } catch (const std::exception &e) {
        failed(e);
        return;
    }
    using R = CustomerSlips::BalanceText::Refusal;
    if (out.refusal == R::NoInvoice)
        plain(QStringLiteral("No record Found"));
    else if (out.refusal == R::NobodyOwes)
        critical(QStringLiteral("No record found"), QStringLiteral("No record"));
    else
        DistText::send(out.bytes);
}

} // namespace

// Lambdas fix the kind where two buttons share one function; the others already have the signature
// DistActions wants. The captured kinds are constants, so no state is kept between presses.
void registerActions()
{
    DistActions::add(QLatin1String(C::refreshSaleSummary), refreshSaleSummary);
    DistActions::add(QLatin1String(C::reportSaleSummary), reportSaleSummary);
    DistActions::add(QLatin1String(C::recoverySlip), [](const DistRequest &r) { recoverySlip(r, SlipKind::Full); });
    DistActions::add(QLatin1String(C::shortSlip), [](const DistRequest &r) { recoverySlip(r, SlipKind::Short); });
    DistActions::add(QLatin1String(C::debtorsWithoutInvoice), [](const DistRequest &r) { debtorList(r, DebtorKind::WithoutInvoices); });
    DistActions::add(QLatin1String(C::debtorList), [](const DistRequest &r) { debtorList(r, DebtorKind::All); });
    DistActions::add(QLatin1String(C::customerRecovery), showPrs);
    DistActions::add(QLatin1String(C::balanceSummary), balanceSummary);
}

} // namespace cnorda::RecoveryActions
