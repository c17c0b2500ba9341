/*
 * Builds and sends the receipt messages of a saved voucher. sendForVoucher reads each changed row
 * back from the database, works out the balance before the payment, formats the text and passes it
 * to one replaceable sender shared by the whole program. It must run after the voucher is saved,
 * since it finds the rows by the account and row numbers in the save result.
 */
#include "ReceiptSms.h"

#include "core/Numbers.h"
#include "core/Settings.h"
#include "sms/Sms.h"

#include <QLocale>

namespace cnorda {

namespace {
ReceiptSms::Sender &receiptSender()
{
    static ReceiptSms::Sender s = &Sms::sendSmsTo;
    return s;
}

// The amounts go into the message as wholeUnits numbers.
QString wholeUnits(double v)
{
    // Each amount is rounded on its own, so the printed figures can differ by one from an exact
    // sum: 10.6 less 5.4 is 5.2, which prints as 11, 5 and 5.
    return Numbers::fmt0(Numbers::roundHalfEven(v));
}
} // namespace

// The replacement stays in force for later vouchers until resetSender. An empty function is
// accepted and makes sendForVoucher return 0.
void ReceiptSms::setSender(Sender s)
{
    receiptSender() = std::move(s);
}

void ReceiptSms::resetSender()
{
    receiptSender() = &Sms::sendSmsTo;
}

QString ReceiptSms::text(const Figures &f, const QDate &date)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Dear :") + f.name + crlf
        + QStringLiteral(" Dated :") + QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy")) + crlf
        + QStringLiteral(" Prev Balace: ") + wholeUnits(f.prevBalance) + QStringLiteral(",") + crlf
        + QStringLiteral(" You Paid : ") + wholeUnits(f.received) + QStringLiteral(",") + crlf
        + QStringLiteral(" Net Balance: ") + wholeUnits(f.newBalance) + crlf
        + QStringLiteral(" ") + crlf
        + QStringLiteral(" Thanks");
}

bool ReceiptSms::enabled(const SharedValues &s)
{
    return s.smsKind != 0 && !s.smsS1.trimmed().isEmpty();
}

int ReceiptSms::sendForVoucher(const Database &db, const VoucherSaver::Result &saved, const QDate &date)
{
    if (!enabled(Settings::live().shared) || !receiptSender())
        return 0;
    int sent = 0;
    for (const VoucherSaver::Saved &row : saved.rows) {
        // A receipt saved again unchanged was told already.
        if (!row.changed)
            continue;
        // The inner join drops a row whose account has no customer, and the loop then passes over
        // it.
        const Rows r = db.rows(QStringLiteral("SELECT c.Name, c.CellNo, a.Bal, a.Credit, a.Debit "
                                              "FROM AccDet a JOIN Customer c ON c.AccNo = a.AccNo "
                                              "WHERE a.AccNo = ? AND a.NBR = ?"),
                               {row.accNo, row.rowNumber});
        if (r.isEmpty())
            continue;
        const QString phone = r.first().value(1).toString();
        if (!Sms::numberFits(phone))
            continue;
        Figures f;
        f.name = r.first().value(0).toString();
        const double bal = Numbers::toDouble(r.first().value(2));
        const double due = Numbers::toDouble(r.first().value(3));
        f.received = Numbers::toDouble(r.first().value(4));
        f.newBalance = bal;
        // Undoes this row's effect on the balance, where Credit raises it and Debit lowers it.
        // With Bal 700, Credit 200 and Debit 300 the previous balance is 700 - 200 + 300 = 800.
        f.prevBalance = bal - due + f.received;
        // The sender's result is ignored, so the count includes messages that failed to go out.
        receiptSender()(row.accNo, phone, text(f, date));
        ++sent;
    }
    return sent;
}

} // namespace cnorda
