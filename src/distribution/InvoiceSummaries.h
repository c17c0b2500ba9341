#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace cnorda {

class Database;

// The invoice summaries of an invoice-number range: the stock invoice
// summary (item totals per company of the range, dot-matrix text only),
// the posting of invoices and returns and the item sale summary as text.
// The page versions read the report environment's Posting command.
namespace InvoiceSummaries {

// The range and area the "Invoice No" and "Area" panels give.
struct Range {
    qint64 first = 0;
    qint64 last = 0;
    std::optional<qint64> area; // none: every area
};

// The area's name for the territory lines; an area code that names no
// area gives an empty name.
QString areaName(const Database &db, qint64 area);

// The distinct line companies of the invoices of the range, ascending.
QList<qint64> companiesOf(const Database &db, qint64 first, qint64 last);

// The stock invoice summary: a block per company of the range, item lines
// only in the chosen company's block. Empty when the range has no line.
QByteArray stockSummaryText(const Database &db, const Range &range, qint64 company, const QDate &today);

// One posting row: an item's figures over the invoices concerned.
struct Posting {
    QString code, name;
    double qs = 0, bs = 0, qr = 0, br = 0, ns = 0, bns = 0, gross = 0, aver = 0, nets = 0;
};
// The rows of the text versions: the customer's present area, items with
// a positive net quantity, in item-name order.
QList<Posting> postingRows(const Database &db, const Range &range);

// The posting of invoices and returns and the item sale summary as text;
// empty when there is no row.
QByteArray postingText(const Database &db, const Range &range);
QByteArray saleSummaryText(const Database &db, const Range &range);

// The area bounds the Posting command is run with: the area as both ends,
// or every area when none is given.
QPair<qint64, qint64> postingAreas(const Range &range);

} // namespace InvoiceSummaries
} // namespace cnorda
