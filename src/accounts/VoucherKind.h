#pragma once

#include "platform/Dialogs.h"

#include <QString>
#include <optional>

namespace cnorda {

// A refusal of the voucher screens: its text, title and icon.
struct VoucherNotice {
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::Critical;
};

// What tells the customer voucher from its supplier twin: the tables, the
// ledger columns each side goes to and the texts of the refusals. Every
// table and column name here is a constant of the program.
//
// The customer voucher charges the amount due to Credit and the amount
// received to Debit; the supplier voucher mirrors the sides (due to Debit,
// paid to Credit), which is what each ledger's running balance expects.
struct VoucherKind {
    bool customer = true;
    QString screen;        // object name of the screen
    QString caption;       // window caption
    QString workTable;     // this workstation's working lines
    QString ledger;        // the ledger the save writes
    QString rowNumber;     // the ledger row's number within its account
    QString sourceNumber;  // invoice or card number a posted row carries
    QString master;        // the accounts
    QString balance;       // the account's running balance
    QString paidColumn;    // working-line column of the amount paid
    QString chargeColumn;  // ledger column of the amount due
    QString paymentColumn; // ledger column of the amount paid
    std::optional<qint64> lowestAccount; // no account below it takes a voucher
    bool salesman = false;

    VoucherNotice noCode, invalid, duplicate, duplicatePicked;
    // Names the account of a line that no longer exists (%1).
    QString missingAccount;

    static const VoucherKind &customers();
    static const VoucherKind &suppliers();

    // The ledger rows typed in a voucher: source 0, no invoice or card, no
    // posted total. Older installations may hold invoice rows with source 0;
    // they carry an invoice number or a total and are never touched.
    QString voucherRows(const QString &alias = QString()) const;
};

} // namespace cnorda
