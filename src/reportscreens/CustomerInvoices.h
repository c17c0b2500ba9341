#pragma once

#include "core/Database.h"
#include "platform/RawPrinter.h"

#include <QByteArray>
#include <QDate>

namespace cnorda {

// The sale report's "Customer Invoices": one customer's invoices of a
// period as dot-matrix text on the port.
namespace CustomerInvoices {

struct Request {
    QString customer;   // the customer list's entry ("12      Name")
    QDate from, to;
    QDate today;
    int blankLines = 0; // line feeds after the list
};

// Number, date ("dd-MM-yyyy") and amount ("0.00") of each invoice of the
// customer in the period, by number. Throws DbError.
QList<QStringList> invoices(const Database &db, const Request &r);
// The bytes of the list (empty when there is no invoice).
QByteArray text(const Database &db, const Request &r);

enum class Outcome { Printed, NoInvoice, PortFailed };
struct Result {
    Outcome outcome = Outcome::NoInvoice;
    RawPrintResult port;
};
// Prints on the port; "No Invoice Recoreded for the customer" when the
// customer has none, the port's reason under "Print Error" when it fails.
Result print(const Database &db, const Request &r, const QString &port);

} // namespace CustomerInvoices
} // namespace cnorda
