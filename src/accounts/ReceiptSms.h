#pragma once

#include "VoucherSaver.h"

#include "core/Database.h"

#include <QDate>
#include <QString>
#include <functional>

namespace cnorda {

struct SharedValues;

// The receipt message a customer voucher sends to each of its customers
// once the voucher is saved. The figures come from the saved rows after the
// recount, so they are right for a reopened voucher too.
class ReceiptSms
{
public:
    struct Figures {
        QString name;
        double prevBalance = 0;
        double received = 0;
        double newBalance = 0;
    };

    // The seven lines: "Dear :" and the name, the date, the previous
    // balance, the amount paid, the new balance, a blank and " Thanks".
    static QString text(const Figures &f, const QDate &date);

    // Messages are on when the kind is not 0 and the first gateway setting
    // is not blank.
    static bool enabled(const SharedValues &s);

    // Sends one message per saved row that is new or changed (in line order) to the customer's cell
    // number when the messages are on and the number is one of 11
    // characters beginning "03". A failed message shows its own notice and
    // changes nothing. Returns the number of messages handed to the sender.
    static int sendForVoucher(const Database &db, const VoucherSaver::Result &saved, const QDate &date);

    // The sender of one message (the gateway; tests put a double here).
    using Sender = std::function<bool(qint64 accNo, const QString &phone, const QString &text)>;
    static void setSender(Sender sender);
    static void resetSender();
};

} // namespace cnorda
