/*
 * Lays the stock items out three to a report line, stores the lines as table rows and opens the
 * report over them. prepare runs the whole path: lines reads and groups, write replaces the
 * workstation's rows, and the shared command then reads the table. Rows are keyed by workstation,
 * so a new run discards that workstation's earlier ones.
 */
#include "CompanyStock.h"
#include "StockLayouts.h"

#include "core/StockText.h"
#include "platform/Workstation.h"
#include "reports/General1Table.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"

namespace cnorda::CompanyStock {

QList<Line> lines(const Database &db, std::optional<qint64> company)
{
    // The inner join leaves out items whose company is not on file, and companies without items
    // get no line.
    QString sql = QStringLiteral("SELECT c.SNo, c.Name, s.Itemcode, s.ItemName, s.Stock FROM Stock s "
                                 "INNER JOIN Company c ON c.SNo = s.Cmp ");
    QVariantList binds;
    if (company) {
        sql += QStringLiteral("WHERE c.SNo = ? ");
        binds << *company;
    }
    // Grouping compares a row with the last line alone, so a company's rows must arrive together.
    sql += QStringLiteral("ORDER BY c.SNo, s.ItemName");
    QList<Line> out;
    for (const Row &r : db.rows(sql, binds)) {
        const QString number = r.value(0).toString();
        // A line is started for the first row, for another company, or when the last line holds
        // three items: seven items give lines of 3, 3 and 1.
        if (out.isEmpty() || out.last().company != number || out.last().codes.size() == 3)
            out.append(Line{number, r.value(1).toString(), {}, {}, {}});
        Line &l = out.last();
        l.codes << r.value(2).toString();
        l.names << r.value(3).toString();
        l.quantities << StockText::plain(r.value(4));
    }
    return out;
}

void write(const Database &db, const QList<Line> &lines, const QString &workstation)
{
    General1Table::prepare(db);
    db.exec(QStringLiteral("DELETE FROM General1 WHERE CompN = ?"), {workstation});
    // After SNO, A1 and A2 the columns go in threes of code, name and quantity: B2, C2, B1, then
    // D2, E2, C1, then F2, G2, D1. The values bound below must keep this order.
    Statement insert(db, QStringLiteral("INSERT INTO General1 (SNO, A1, A2, B2, C2, B1, D2, E2, C1, F2, G2, D1, CompN) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    int sno = 0;
    for (const Line &l : lines) {
        QVariantList v{++sno, l.company, l.companyName};
        for (int k = 0; k < 3; ++k) {
            // Slots past the line's last item are bound as null, so every row still fills all 13
            // parameters.
            const bool has = k < l.codes.size();
            v << (has ? QVariant(l.codes.at(k)) : QVariant()) << (has ? QVariant(l.names.at(k)) : QVariant())
              << (has ? QVariant(l.quantities.at(k)) : QVariant());
        }
        v << workstation;
        insert.run(v);
    }
}

CoreReports::Prepared prepare(const Database &db, std::optional<qint64> company)
{
    write(db, lines(db, company), Workstation::tag());
    ReportCommand &c = ReportEnvironment::shared().command(QStringLiteral("CompGr"));
    // The command is shared and may still be open from an earlier run; it is closed and opened
    // again after write so that it reads the new rows.
    if (c.isOpen())
        c.close();
    c.open(db);
    CoreReports::Prepared p{StockLayouts::rptCompStock3C(), c.data()};
    ReportBinding::setRptHead(p.layout, db);
    return p;
}

} // namespace cnorda::CompanyStock
