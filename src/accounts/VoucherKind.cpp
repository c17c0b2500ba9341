/*
 * Builds the two fixed descriptions, customer and supplier, that the voucher code reads its table
 * names, column names and refusal texts from. Each is filled once by its make function and then
 * shared by reference. The names go straight into SQL text, so they must match the database
 * schema.
 */
#include "VoucherKind.h"

namespace cnorda {

namespace {
constexpr auto kInfoIcon = Dialogs::Icon::Information;
constexpr auto kErrorIcon = Dialogs::Icon::Critical;

VoucherKind makeCustomers()
{
    VoucherKind k;
    k.customer = true;
    k.screen = QStringLiteral("frmCRDN");
    k.caption = QStringLiteral("Customer Acc");
    k.workTable = QStringLiteral("TempAcc");
    k.ledger = QStringLiteral("AccDet");
    k.rowNumber = QStringLiteral("NBR");
    k.sourceNumber = QStringLiteral("Invno");
    k.master = QStringLiteral("Customer");
    k.balance = QStringLiteral("BALANCE");
    // This names a column of the work table, while the two column names after it belong to the
    // ledger.
    k.paidColumn = QStringLiteral("Rec");
    k.chargeColumn = QStringLiteral("Credit");
    k.paymentColumn = QStringLiteral("Debit");
    // Accounts 1 to 3 are the counter sales: never on a voucher.
    k.lowestAccount = 4;
    k.salesman = true;
    k.noCode = {QStringLiteral("Enter a customer code please."), QStringLiteral("Customer"), kErrorIcon};
    k.invalid = {QStringLiteral("Enter a valid customer please."), QStringLiteral("Customer"), kErrorIcon};
    k.duplicate = {QStringLiteral("This customer is already entered. Plz edit the record."),
                   QStringLiteral("Duplicate"), kInfoIcon};
    // Both refusals are the same for customers, so the choice made in VoucherEntry::pick() shows
    // no difference here.
    k.duplicatePicked = k.duplicate;
    k.missingAccount = QStringLiteral("Customer account %1 no longer exists. The voucher is not saved.");
    return k;
}

VoucherKind makeSuppliers()
{
    VoucherKind k;
    k.customer = false;
    k.screen = QStringLiteral("frmCRDNSup");
    k.caption = QStringLiteral("Supplier Acc");
    k.workTable = QStringLiteral("TempSupp");
    k.ledger = QStringLiteral("PartyDet");
    k.rowNumber = QStringLiteral("SNO");
    // In this ledger NBR is the source number; in the customer ledger the same name is the row
    // number. The two must not be swapped when a query is copied from one side to the other.
    k.sourceNumber = QStringLiteral("NBR");
    k.master = QStringLiteral("Topay");
    k.balance = QStringLiteral("AMT");
    k.paidColumn = QStringLiteral("Paid");
    k.chargeColumn = QStringLiteral("Debit");
    k.paymentColumn = QStringLiteral("Credit");
    // Any supplier takes vouchers, the "General" supplier 0 too.
    k.salesman = false;
    k.noCode = {QStringLiteral("Enter a Supplier code please."), QStringLiteral("Supplier"), kErrorIcon};
    k.invalid = {QStringLiteral("Enter a valid Supplier please."), QStringLiteral("Supplier"), kErrorIcon};
    k.duplicate = {QStringLiteral("This Supplier is already entered. Plz edit the record."),
                   QStringLiteral("Duplicate"), kInfoIcon};
    k.duplicatePicked = {QStringLiteral("This Suppier is already entered. Plz edit the record."),
                         QStringLiteral("Duplicate"), kInfoIcon};
    k.missingAccount = QStringLiteral("Supplier account %1 no longer exists. The voucher is not saved.");
    return k;
}
} // namespace

const VoucherKind &VoucherKind::customers()
{
    // Built at the first call and kept until the program ends. That lifetime matters because
    // VoucherEntry and VoucherLines hold a reference and no copy.
    static const VoucherKind k = makeCustomers();
    return k;
}

const VoucherKind &VoucherKind::suppliers()
{
    static const VoucherKind k = makeSuppliers();
    return k;
}

QString VoucherKind::voucherRows(const QString &alias) const
{
    // The alias is needed in joins, where a bare column name could be ambiguous. For customers
    // with alias "a" the result is "a.Loc = 0 AND COALESCE(a.Invno, 0) = 0 AND COALESCE(a.CurrAmt,
    // 0) = 0". COALESCE lets an empty column count as 0, and there is no question mark in it, so
    // the caller's bound values keep their positions.
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("%1Loc = 0 AND COALESCE(%1%2, 0) = 0 AND COALESCE(%1CurrAmt, 0) = 0").arg(p, sourceNumber);
}

} // namespace cnorda
