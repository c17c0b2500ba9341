/*
 * Builds the one value a layout prints from. The info rows come in a single query, the customer's
 * address and city and the salesman's name in separate lookups, and the rest from the invoice, the
 * live settings and the clock. Amounts are turned into text here, some kept in several forms
 * because the layouts print one form and measure another to align it.
 */
#include "DotInvoice.h"

#include "PrintText.h"

#include "core/BusinessInfo.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/Clock.h"

#include <QLocale>

namespace cnorda {

namespace {

// The header rows a print reads, in one statement.
QHash<int, QString> headerRows(const Database &db)
{
    namespace C = InfoCells;
    const QList<int> nbrs = {C::BusinessName.nbr,   C::OwnerName.nbr,      C::BusinessAddress.nbr,
                             C::ContactNumber.nbr,  C::Warranty1Line1.nbr, C::Warranty1Line2.nbr,
                             C::Warranty1Line3.nbr, C::Warranty1Text.nbr,  C::Warranty1Note.nbr,
                             C::Warranty2Line1.nbr, C::Warranty2Line2.nbr, C::Warranty2Line3.nbr,
                             C::Warranty2Note.nbr,  C::Warranty2Text.nbr};
    // One mark is added for each number bound, so the marks and binds agree in count: three
    // numbers give "?, ?, ?". A cell added to the list above needs no change here.
    QString marks;
    QVariantList binds;
    for (int n : nbrs) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds << n;
    }
    // A number with no row in info gets no entry, and value() then returns an empty string, so a
    // heading or warranty line not filled in prints as empty text.
    QHash<int, QString> out;
    const Rows rows = db.rows(QStringLiteral("SELECT nbr, Vallu0 FROM info WHERE nbr IN (%1) ORDER BY nbr").arg(marks), binds);
    for (const Row &r : rows)
        out.insert(r.value(0).toInt(), r.value(1).toString());
    return out;
}

} // namespace

DotInvoice DotInvoice::read(const Database &db, const InvoiceToPrint &inv, const QList<StagedRow> &rows)
{
    namespace C = InfoCells;
    const Options &o = Settings::live().options;
    const SharedValues &s = Settings::live().shared;
    DotInvoice d;
    d.rows = rows;

    const QHash<int, QString> h = headerRows(db);
    // The heading the main menu screen shows, so that what is seen prints.
    d.bizName = BusinessInfo::headingOf(h.value(C::BusinessName.nbr));
    d.bizAddress = h.value(C::BusinessAddress.nbr);
    d.bizPhone = h.value(C::ContactNumber.nbr);
    const bool second = o.warranty == Options::Warranty::Warranty2;
    // The last two cells stand in opposite order in the two lists. warrantyCore prints index 4
    // with the first three lines and index 3 further down, so changing the order here moves text
    // on the paper. Any choice but Warranty2, None included, loads the first warranty's lines.
    const QList<InfoCell> lines = second
        ? QList<InfoCell>{C::Warranty2Line1, C::Warranty2Line2, C::Warranty2Line3, C::Warranty2Note, C::Warranty2Text}
        : QList<InfoCell>{C::Warranty1Line1, C::Warranty1Line2, C::Warranty1Line3, C::Warranty1Text, C::Warranty1Note};
    for (int i = 0; i < 5; ++i)
        d.w[i] = h.value(lines.at(i).nbr);

    d.custCode = inv.accNo;
    // The number read from the typed code finds the customer row, and styles 5 and 6 also compare
    // it with 3 before printing a balance.
    d.custCodeValue = qint64(Numbers::leadingNumber(inv.accNo));
    const Rows customer = db.rows(QStringLiteral("SELECT Address, City FROM Customer WHERE AccNo = ?"),
                                  {d.custCodeValue});
    // An unknown customer is no error: address and city stay empty and the print goes on.
    if (!customer.isEmpty()) {
        d.custAddress = customer.first().value(0).toString().trimmed();
        d.custCity = customer.first().value(1).toString().trimmed();
    }
    d.custName = inv.name.trimmed();
    d.custNameTyped = inv.name;
    d.addressCaption = inv.address;
    d.invNo = inv.invNo;
    d.invNoText = QString::number(inv.invNo);
    d.invNoCaption = QStringLiteral("Inv # :") + d.invNoText;
    d.dateText = inv.date.toString(QStringLiteral("dd-MM-yyyy"));
    // The date is the invoice's but the time is that of this print. The English locale keeps the
    // AM/PM mark the same on every system: 14:05:09 gives "02:05:09 PM".
    d.timeText = QLocale(QLocale::English).toString(Clock::now().time(), QStringLiteral("hh:mm:ss AP"));
    // The salesman's number must stand within the first four characters of the trimmed field,
    // since nothing after them is read.
    const qint64 sid = qint64(Numbers::leadingNumber(inv.salesman.trimmed().left(4)));
    d.salesmanName = Routines::getVal(db, QStringLiteral("Saleman"), QStringLiteral("Name"), QStringLiteral("SID = ?"), {sid})
                         .toString()
                         .toUpper();

    const double total = Numbers::leadingNumber(inv.grandTotal);
    d.prevBalance = inv.prevBalance;
    d.received = inv.received;
    d.totalCaption = inv.grandTotal;
    d.totalText = PrintText::fmt2(total);
    // The totals and the balance as the ledger holds them: a sale's total
    // in whole units, a return's and every balance to the cent ("2603.05"),
    // so that the paper adds up. The digits before the point place them.
    d.totalWhole = PrintText::fmt2(InvoiceBalance::ledgerTotal(total, inv.returnInvoice));
    // With a balance move of 500, a previous balance of 200 and 300 received, this gives 400.00.
    d.netBalWhole = PrintText::fmt2(inv.balanceMove(total) + inv.prevBalance - inv.received);
    // Dropping three characters removes the point and two decimals: "1250.00" leaves "1250".
    // Layouts measure this text but print netBalWhole.
    d.netBalDigits = d.netBalWhole.left(d.netBalWhole.size() - 3);
    d.prevText = PrintText::fmt2(inv.prevBalance);
    d.recvText = PrintText::fmt2(inv.received);

    d.heading = o.printSalePointName;
    d.previousBalance = o.printPreviousBalance;
    d.discountPercent = o.printDiscountAmount;
    d.warranty = o.warranty != Options::Warranty::None;
    d.bold = Info::text(db, C::BoldPrint).trimmed() == QLatin1String("1");
    d.feedLines = s.feedLines;
    d.blankLines = s.blankLines;
    // Ten lines give 9 and an empty invoice gives -1; pageHeightTwips counts on this being one
    // less than the lines.
    d.invCount = int(inv.lines.size()) - 1;
    d.returnInvoice = inv.returnInvoice;
    return d;
}

} // namespace cnorda
