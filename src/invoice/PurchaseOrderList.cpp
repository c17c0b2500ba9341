/*
 * Keeps the PerOrder table and prints it. add(), setQty() and clear() change the rows, load()
 * joins them with Stock to price them at today's cost, and number() writes the same pricing back
 * for the print. print() ties the last steps together: number() must commit SNO, Perpr and Net
 * before prepare() binds them, since the layouts read those stored columns. load(), number() and
 * prepare() all sort by ItemName, then Itemcode, so grid, numbering and paper agree.
 */
#include "PurchaseOrderList.h"
#include "OrderListLayouts.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/WriteTransaction.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportBinding.h"

#include <QLocale>
#include <QRegularExpression>

namespace cnorda::PurchaseOrderList {

Added add(const Database &db, const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    if (c.isEmpty())
        return Added::NoCode;
    WriteTransaction tx(db);
    // The trimmed code serves both the look-up and the insert, so stray blanks around a code do
    // not make it a second item.
    if (db.scalar(QStringLiteral("SELECT 1 FROM PerOrder WHERE Itemcode = ?"), {c}).isValid())
        return Added::AlreadyThere;
    db.exec(QStringLiteral("INSERT INTO PerOrder (Itemcode, ItemName, Qty, Per) VALUES (?, ?, ?, 0)"),
            {c, name, kStartQty});
    tx.commit();
    return Added::Added;
}

List load(const Database &db)
{
    List list;
    // The LEFT JOIN keeps a listed item whose Stock row is gone; its joined cost is then NULL and
    // counts as 0. Column 4 is the cost stored by the last print, column 7 the one in Stock now.
    const Rows rows = db.rows(QStringLiteral(
        "SELECT o.Itemcode, o.ItemName, o.Qty, o.Per, o.Perpr, o.Net, o.SNO, s.Perpr "
        "FROM PerOrder o LEFT JOIN Stock s ON s.Itemcode = o.Itemcode ORDER BY o.ItemName, o.Itemcode"));
    for (const Row &r : rows) {
        OrderRow row;
        row.code = r.at(0).toString();
        row.name = r.at(1).toString();
        row.qty = Numbers::toDouble(r.at(2));
        row.per = r.at(3);
        row.perpr = r.at(4);
        row.net = r.at(5);
        row.sno = r.at(6);
        row.costNow = Numbers::toDouble(r.at(7));
        list.amount += row.costNow * row.qty;
        list.rows << row;
    }
    return list;
}

QString countText(const List &list)
{
    return QStringLiteral("Total : ") + QString::number(list.rows.size());
}

QString amountText(const List &list)
{
    return QStringLiteral("Amount : ") + Numbers::fmt2(list.amount);
}

bool setQty(const Database &db, const QString &code, const QString &typed)
{
    // One to nine digits cannot overflow toLongLong(). "12.5" and "-3" fail the pattern, "007" is
    // stored as 7, and "0" matches but is turned away by the test for a positive value.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,9}$"));
    const QString t = typed.trimmed();
    if (!whole.match(t).hasMatch() || t.toLongLong() <= 0)
        return false;
    return db.execCount(QStringLiteral("UPDATE PerOrder SET Qty = ? WHERE Itemcode = ?"), {t.toLongLong(), code}) > 0;
}

void clear(const Database &db)
{
    db.exec(QStringLiteral("DELETE FROM PerOrder"));
}

Routines::Grid companyItems(const Database &db, qint64 company, bool withBonus)
{
    // COALESCE counts a NULL as 0, since the sum would otherwise be NULL: a stock of 5 with no
    // bonus stored gives 5.
    const QString sql = withBonus
        ? QStringLiteral("SELECT Itemcode AS Code, ItemName AS Name, COALESCE(Stock, 0) + COALESCE(Bonus, 0) AS QTY "
                         "FROM Stock WHERE Cmp = ? ORDER BY ItemName")
        : QStringLiteral("SELECT Itemcode AS Code, ItemName AS Name, Stock FROM Stock WHERE Cmp = ? ORDER BY ItemName");
    return Routines::fillGrid(db, sql, {company});
}

QStringList companyEntries(const Database &db)
{
    QStringList out;
    for (const Row &r : db.rows(QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Name")))
        out << r.at(0).toString() + QString(8, QLatin1Char(' ')) + r.at(1).toString();
    return out;
}

qint64 companyOf(const QString &entry)
{
    // Reads back what companyEntries() wrote: for company 12 the first seven characters are the
    // two digits and five blanks. The eight blanks keep the name out of this part whatever the
    // length of the code.
    return qint64(Numbers::leadingNumber(entry.left(7)));
}

int number(const Database &db)
{
    WriteTransaction tx(db);
    const Rows rows = db.rows(QStringLiteral(
        "SELECT o.Itemcode, o.Qty, s.Perpr FROM PerOrder o LEFT JOIN Stock s ON s.Itemcode = o.Itemcode "
        "ORDER BY o.ItemName, o.Itemcode"));
    Statement store(db, QStringLiteral("UPDATE PerOrder SET SNO = ?, Perpr = ?, Net = ? WHERE Itemcode = ?"));
    int sno = 0;
    for (const Row &r : rows) {
        const double cost = Numbers::toDouble(r.at(2));
        // With a cost of 4.5 and a quantity of 10, the second row gets SNO 2, Perpr 4.5 and Net
        // 45.
        store.run({++sno, cost, cost * Numbers::toDouble(r.at(1)), r.at(0)});
    }
    tx.commit();
    return sno;
}

bool thermal(const Options &o)
{
    return o.printerKind == Options::PrinterKind::Thermal && o.thermalStyle >= 1 && o.thermalStyle <= 3;
}

CoreReports::Prepared prepare(const Database &db, bool thermalLayout, const Heading &heading, const QDate &today)
{
    CoreReports::Prepared p{thermalLayout ? OrderListLayouts::rptListTh() : OrderListLayouts::rptList(), {}};
    p.layout.setCaption(QStringLiteral("Label9"), heading.company);
    p.layout.setCaption(QStringLiteral("Label10"), heading.address);
    p.layout.setCaption(QStringLiteral("Label11"), heading.phone);
    p.layout.setCaption(QStringLiteral("Label12"), QStringLiteral("Reporting Date : ")
                                                       + QLocale(QLocale::English).toString(today, QStringLiteral("dd / MM / yyyy")));
    ReportBinding::setRptHead(p.layout, db);
    // Each SELECT lists its columns in the order in which the chosen layout adds its detail boxes;
    // change both together.
    p.data = ReportBinding::bindRows(
        p.layout, db,
        thermalLayout ? QStringLiteral("SELECT ItemName, Perpr, Qty, Net FROM PerOrder ORDER BY ItemName, Itemcode")
                      : QStringLiteral("SELECT SNO, ItemName, Qty, Net, Perpr FROM PerOrder ORDER BY ItemName, Itemcode"));
    return p;
}

bool print(const Database &db, const Options &options, const Heading &heading, const QDate &today)
{
    bool shown = false;
    CoreReports::reportFailures([&] {
        // An empty list or a failure leaves shown at false. Numbers committed here stay in the
        // table even if the report then cannot be built.
        if (number(db) == 0)
            return;
        const CoreReports::Prepared p = prepare(db, thermal(options), heading, today);
        ReportViewer::show(p.layout, p.data);
        shown = true;
    });
    return shown;
}

} // namespace cnorda::PurchaseOrderList
