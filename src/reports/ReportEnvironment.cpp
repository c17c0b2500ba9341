#include "ReportEnvironment.h"
#include "SaleFigures.h"
#include "core/Numbers.h"

#include "platform/report/ReportFormat.h"

#include <QDate>
#include <QLocale>

namespace cnorda {

namespace {

// Monthly shows the date with the month's full English name and the sums
// as figures to the cent.
void finishMonthly(ReportTable &t)
{
    const int date = t.column(QStringLiteral("Date:"));
    const int profit = t.column(QStringLiteral("Profit"));
    const int total = t.column(QStringLiteral("Total"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (QVariantList &row : t.rows) {
        const QDate d = ReportFormat::toDate(row.value(date));
        if (d.isValid())
            row[date] = english.toString(d, QStringLiteral("dd-MMMM-yyyy"));
        row[profit] = ReportFormat::figure(Numbers::toDouble(row.value(profit)), 2);
        row[total] = ReportFormat::figure(Numbers::toDouble(row.value(total)), 2);
    }
}

// A command's day parameters also as bounds on the stored date text, after
// the parameters: the first day itself and the day after the last, so the
// date index finds the period's invoices (a stored date may carry a time;
// the bounds hold every date the command's own date() test keeps). A value
// that is no day bounds nothing below and keeps everything out above, as
// the command's own test does with an empty day.
std::function<QVariantList(const QVariantList &)> withDayBounds(int first, int last)
{
    return [first, last](const QVariantList &v) {
        const auto day = [&](int i) { return QDate::fromString(v.value(i).toString().left(10), Qt::ISODate); };
        const QDate from = day(first), to = day(last);
        QVariantList out = v;
        out << (from.isValid() ? from.toString(Qt::ISODate) : QStringLiteral(""))
            << (to.isValid() ? to.addDays(1).toString(Qt::ISODate) : QStringLiteral(""));
        return out;
    };
}

const char *const kGroupChildColumns =
    "Itemcode AS itemcode, UPPER(itemName) AS ItemName, Grop, TP, OpVal, OpBal AS opbal, RecS, RecVal, "
    "SaleU AS saleU, Ret, Nets";

} // namespace

QList<ReportCommandSpec> ReportEnvironment::specs()
{
    QList<ReportCommandSpec> all;
    auto add = [&](ReportCommandSpec s) { all.append(std::move(s)); };
    const QString net = QStringLiteral("COALESCE(i.Net, 0)");
    // Return invoices (numbered below 0) store their lines' amounts
    // positive: in a sum of sales they count taken back.
    const QString invoiceSign = QStringLiteral("(CASE WHEN p.InvNo < 0 THEN -1 ELSE 1 END)");
    const QString sold = SaleFigures::netQty();
    const QString discValue = QStringLiteral("COALESCE(i.TradePrice, 0) * COALESCE(i.Qty, 0) * COALESCE(i.Disc, 0) / 100.0");

    {
        ReportCommandSpec s;
        s.name = QStringLiteral("CompStock");
        s.parameters = {QStringLiteral("cp")};
        s.sql = QStringLiteral(
            "SELECT s.*, (COALESCE(s.Perpr, 0) + COALESCE(s.Stax, 0)) * (COALESCE(s.Stock, 0) + COALESCE(s.Bonus, 0)) AS Total "
            "FROM Stock s WHERE s.Cmp = ?");
        s.binds = {0};
        s.orderBy = QStringLiteral("ItemName");
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("YearRep");
        s.sql = QStringLiteral("SELECT DISTINCT Yr FROM YearRep");
        s.orderBy = QStringLiteral("Yr");
        s.childName = QStringLiteral("SubYear");
        s.childSql = QStringLiteral(
            "SELECT Yr, Mont, COALESCE(Sale, 0) + COALESCE(Csale, 0) AS Sal, "
            "COALESCE(Profit, 0) + COALESCE(Cprofit, 0) AS Prof, Exp, "
            "COALESCE(Profit, 0) + COALESCE(Cprofit, 0) - COALESCE(Exp, 0) AS NETP, Assets, Liab, "
            "COALESCE(Assets, 0) - COALESCE(Liab, 0) AS NetAss FROM YearRep");
        s.childOrderBy = QStringLiteral("Yr, Mont");
        s.parentKeys = {QStringLiteral("Yr")};
        s.childKeys = {QStringLiteral("Yr")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("CustArea");
        s.sql = QStringLiteral("SELECT DISTINCT City FROM Customer");
        s.orderBy = QStringLiteral("City");
        s.childName = QStringLiteral("Detail");
        s.childSql = QStringLiteral("SELECT * FROM Customer");
        s.childOrderBy = QStringLiteral("AccNo");
        s.parentKeys = {QStringLiteral("City")};
        s.childKeys = {QStringLiteral("City")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("Monthly");
        s.parameters = {QStringLiteral("Mont"), QStringLiteral("Yr")};
        s.sql = QStringLiteral(
            "SELECT p.Dat AS [Date:], p.Name AS Name, p.InvNo AS [Inv No], "
            "SUM(COALESCE(i.Profit, 0) * %1) AS Profit, SUM(COALESCE(i.Net, 0) * %1) AS Total "
            "FROM InvPar p LEFT JOIN Invoice i ON i.InvNo = p.InvNo "
            "WHERE p.Dat >= ? AND p.Dat < ? GROUP BY p.Name, p.InvNo, p.Dat")
                    .arg(invoiceSign);
        // The month as its day range, so the date index finds the month's
        // invoices (a date may carry a time).
        s.derive = [](const QVariantList &v) {
            const QDate first(v.value(1).toInt(), v.value(0).toInt(), 1);
            if (!first.isValid())
                return QVariantList{QString(), QString()};
            return QVariantList{first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)};
        };
        s.binds = {0, 1};
        s.orderBy = QStringLiteral("[Inv No]");
        s.finish = finishMonthly;
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("GrpG");
        s.sql = QStringLiteral("SELECT DISTINCT Grop FROM GRP");
        s.orderBy = QStringLiteral("Grop");
        s.childName = QStringLiteral("GRPDet");
        s.childSql = QStringLiteral(
            "SELECT %1, COALESCE(CAST(Nets AS REAL), 0) * COALESCE(TP, 0) AS Netval, CBal, "
            "COALESCE(CAST(CBal AS REAL), 0) * COALESCE(TP, 0) AS Clval, PrRet, "
            "COALESCE(CAST(OpBal AS REAL), 0) + COALESCE(CAST(RecS AS REAL), 0) AS Tot, "
            "COALESCE(CAST(Ret AS REAL), 0) * COALESCE(TP, 0) AS RetVal, BonRet FROM GRP")
                          .arg(QLatin1String(kGroupChildColumns));
        s.childOrderBy = QStringLiteral("ItemName");
        s.parentKeys = {QStringLiteral("Grop")};
        s.childKeys = {QStringLiteral("Grop")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("GRPGP");
        s.sql = QStringLiteral("SELECT DISTINCT Grop FROM GRP");
        s.orderBy = QStringLiteral("Grop");
        s.childName = QStringLiteral("GRPDetP");
        s.childSql = QStringLiteral("SELECT %1, NSalVal AS NSalval, CBal, BalVal AS Balval FROM GRP")
                          .arg(QLatin1String(kGroupChildColumns));
        s.childOrderBy = QStringLiteral("ItemName");
        s.parentKeys = {QStringLiteral("Grop")};
        s.childKeys = {QStringLiteral("Grop")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("TodyCust");
        s.parameters = {QStringLiteral("Terr")};
        s.sql = QStringLiteral("SELECT DISTINCT City, AccNo FROM Customer WHERE Terr = ?");
        s.binds = {0};
        s.orderBy = QStringLiteral("City, AccNo");
        s.childName = QStringLiteral("CustDet");
        s.childSql = QStringLiteral(
            "SELECT p.AccNo AS AccNo, p.City AS City, p.Name AS Name, p.InvNo AS InvNo, "
            "COALESCE(SUM(%1 * CASE WHEN p.InvNo < 0 THEN -1 ELSE 1 END), 0) AS SM "
            "FROM InvPar p LEFT JOIN Invoice i ON i.InvNo = p.InvNo "
            "WHERE p.AccNo IN (SELECT AccNo FROM Customer WHERE Terr = ?) GROUP BY p.InvNo")
                          .arg(net);
        s.childBinds = {0};
        s.childOrderBy = QStringLiteral("InvNo");
        s.parentKeys = {QStringLiteral("AccNo")};
        s.childKeys = {QStringLiteral("AccNo")};
        add(s);
    }
    {
        // Both parts keep every line: two equal lines of one invoice are two
        // claims, not one. The period's invoices are read first, by the date
        // index, in the written join order: a company's items hold lines of
        // every year, a short period few invoices.
        ReportCommandSpec s;
        s.name = QStringLiteral("ClmComp");
        s.parameters = {QStringLiteral("d1"), QStringLiteral("dt1"), QStringLiteral("dt2"), QStringLiteral("cp"),
                        QStringLiteral("d2")};
        const QString allowed = QStringLiteral("(COALESCE(i.TradePrice, 0) - COALESCE(i.TradePrice, 0) * ? / 100.0)");
        const QString part = QStringLiteral(
            "SELECT %1 AS SortPart, p.Dat AS SortDay, i.InvNo AS InvNo, i.Itemcode AS ItemCode, i.ItemName AS ItemName, "
            "%2 AS Qty, i.Disc AS Disc, i.Disc - ? AS Ext, "
            "COALESCE(p.Name, '') || '   ' || COALESCE(p.%3, '') AS Expr1008, p.City AS City, p.Dat AS Dat, "
            "%4 AS Tot, i.TradePrice AS TP, i.Nbr AS SortLine "
            "FROM InvPar p CROSS JOIN Invoice i CROSS JOIN Stock s "
            "WHERE i.InvNo = p.InvNo AND s.Itemcode = i.Itemcode AND %5 AND p.Dat >= ? AND p.Dat < ? "
            "AND date(p.Dat) BETWEEN ? AND ? AND s.Cmp = ? AND i.Disc > ? AND i.Disc < ?");
        const QString sale = part.arg(QStringLiteral("0"), sold, QStringLiteral("City"),
                                      allowed + QStringLiteral(" * ") + sold + QStringLiteral(" - ") + net,
                                      QStringLiteral("i.InvNo > 0 AND ") + sold + QStringLiteral(" > 0"));
        const QString ret = part.arg(QStringLiteral("1"), sold, QStringLiteral("Address"),
                                     QStringLiteral("-1 * (") + allowed + QStringLiteral(" * COALESCE(i.Ret, 0) - ")
                                         + net + QStringLiteral(")"),
                                     QStringLiteral("i.InvNo < 0"));
        s.sql = sale + QStringLiteral(" UNION ALL ") + ret;
        // Placeholders per part: Ext d1, Tot d1, the dates' bounds, dates,
        // company, d1 < Disc < d2.
        const QList<int> partBinds = {0, 0, 5, 6, 1, 2, 3, 0, 4};
        s.binds = partBinds + partBinds;
        s.derive = withDayBounds(1, 2);
        // By position: the compound's ORDER BY takes only result columns.
        // The date sorts under a name of its own: the layout's box reads
        // Dat, and a second column named "dat" would be the same name to
        // it. An invoice's lines come in their order on the invoice.
        s.orderBy = QStringLiteral("1, 2, 3, 14");
        s.hidden = {QStringLiteral("SortPart"), QStringLiteral("SortDay"), QStringLiteral("SortLine")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("StockSale");
        // The period's invoices first, by the date index, in the written join
        // order (as the discount claim).
        s.parameters = {QStringLiteral("cp"), QStringLiteral("dt1"), QStringLiteral("dt2")};
        s.sql = QStringLiteral(
            "SELECT s.ItemName AS ITEMNAME, s.Itemcode AS Itemcode, SUM(COALESCE(i.Qty, 0)) AS Qs, "
            "SUM(COALESCE(i.Bonus, 0)) AS BS, SUM(COALESCE(i.Ret, 0)) + SUM(COALESCE(i.BonRet, 0)) AS StkR, "
            "SUM(%1) AS NetSm, s.Stock AS Stock, s.Bonus AS Bonus, SUM(COALESCE(i.Per, 0)) AS DiscT "
            "FROM InvPar p CROSS JOIN Invoice i CROSS JOIN Stock s "
            "WHERE i.InvNo = p.InvNo AND s.Itemcode = i.Itemcode AND s.Cmp = ? AND p.Dat >= ? AND p.Dat < ? "
            "AND date(p.Dat) >= ? AND date(p.Dat) < ? GROUP BY s.Itemcode")
                    .arg(SaleFigures::signedNet());
        s.binds = {0, 3, 4, 1, 2};
        s.derive = withDayBounds(1, 2);
        s.orderBy = QStringLiteral("ITEMNAME");
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("PRS");
        s.parameters = {QStringLiteral("Inv1"), QStringLiteral("inv2")};
        // A return invoice's total counts negative. The customer's balance
        // stands once, on the customer's last invoice of the range, so
        // that "Total Bal" adds each customer once, as the rows show it.
        s.sql = QStringLiteral(
            "SELECT p.InvNo AS InvNo, SUM(%1) AS Net, c.Terr AS Terr, p.AccNo AS AccNo, p.Name AS Name, "
            "COALESCE(c.BALANCE, 0) - SUM(%1) + COALESCE(k.Amount, 0) AS PrevBal, COALESCE(k.Amount, 0) AS Rec, "
            "SUM(%1) - COALESCE(k.Amount, 0) AS bal, "
            "CASE WHEN p.InvNo = (SELECT MAX(q.InvNo) FROM InvPar q WHERE q.AccNo = p.AccNo AND q.InvNo BETWEEN ? AND ?) "
            "THEN c.BALANCE ELSE 0 END AS Balance "
            "FROM InvPar p LEFT JOIN (SELECT InvNo, SUM(COALESCE(Amount, 0)) AS Amount FROM Cash GROUP BY InvNo) k "
            "ON k.InvNo = p.InvNo "
            "LEFT JOIN Invoice i ON i.InvNo = p.InvNo LEFT JOIN Customer c ON c.AccNo = p.AccNo "
            "WHERE p.InvNo BETWEEN ? AND ? GROUP BY p.InvNo")
                    .arg(SaleFigures::signedNet());
        s.binds = {0, 1, 0, 1};
        s.orderBy = QStringLiteral("InvNo");
        add(s);
    }
    {
        // Return invoices count taken back and every value follows the
        // net quantity, so the rows add up to what the range sold.
        ReportCommandSpec s;
        s.name = QStringLiteral("Posting");
        s.parameters = {QStringLiteral("Inv1"), QStringLiteral("Inv2"), QStringLiteral("AR1"), QStringLiteral("Ar2")};
        s.sql = QStringLiteral(
            "SELECT i.Itemcode AS ItemCode, i.ItemName AS ItemName, %1, SUM(%2) / SUM(%3) AS Aver, SUM(%2) AS NetS "
            "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo "
            "WHERE i.InvNo BETWEEN ? AND ? AND p.Terr BETWEEN ? AND ? "
            "GROUP BY i.Itemcode, i.ItemName HAVING SUM(%3) > 0")
                    .arg(SaleFigures::postingSums(), SaleFigures::signedNet(), SaleFigures::netQty());
        s.binds = {0, 1, 2, 3};
        s.orderBy = QStringLiteral("ItemName");
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("ComCust");
        s.parameters = {QStringLiteral("dt1"), QStringLiteral("dt2"), QStringLiteral("ac"), QStringLiteral("cmp1"),
                        QStringLiteral("Cmp2")};
        s.sql = QStringLiteral(
            "SELECT i.Itemcode AS ItemCode, i.ItemName AS ItemName, %1, SUM(%2) AS Disc, SUM(%3) AS NetS "
            "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo JOIN Stock s ON s.Itemcode = i.Itemcode "
            "WHERE p.AccNo = ? AND date(p.Dat) BETWEEN ? AND ? AND s.Cmp BETWEEN ? AND ? "
            "GROUP BY i.Itemcode, i.ItemName")
                    .arg(SaleFigures::postingSums(), SaleFigures::discValue(), SaleFigures::signedNet());
        s.binds = {2, 0, 1, 3, 4};
        s.orderBy = QStringLiteral("ItemName");
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("InvDetails");
        s.sql = QStringLiteral("SELECT InvNo AS Invno, AccNo, Name, Dat, Address FROM InvPar");
        s.orderBy = QStringLiteral("Invno");
        s.childName = QStringLiteral("InvDetRep");
        // A return invoice's lines list their amounts negative, so the
        // invoice, its total and the grand total take the return back.
        const QString sign = SaleFigures::invoiceSign();
        s.childSql = QStringLiteral(
            "SELECT i.InvNo AS InvNo, i.Nbr AS Nbr, i.Itemcode AS Itemcode, i.ItemName AS ItemName, i.Qty AS Qty, "
            "i.Bonus AS Bonus, i.TradePrice AS TradePrice, i.Disc AS Disc, i.Disc1 AS Disc1, i.Net * %1 AS Net, "
            "i.Profit * %1 AS Profit, i.Per AS Per, i.Stax AS Stax, i.Retail AS Retail, i.Cmp AS Cmp, "
            "i.Batch AS Batch, i.Expiry AS Expiry, i.Ret AS Ret, i.BonRet AS BonRet, i.AdvTx * %1 AS AdvTx, "
            "(COALESCE(i.Net, 0) + COALESCE(i.AdvTx, 0)) * %1 AS GTTL FROM Invoice i")
                          .arg(sign);
        s.childOrderBy = QStringLiteral("InvNo, Nbr");
        s.parentKeys = {QStringLiteral("Invno")};
        s.childKeys = {QStringLiteral("InvNo")};
        add(s);
    }
    {
        ReportCommandSpec s;
        // The launcher's period, both days included, as its day range (a
        // date may carry a time).
        s.name = QStringLiteral("AreaWise");
        s.parameters = {QStringLiteral("cp"), QStringLiteral("dt1"), QStringLiteral("dt2")};
        s.sql = QStringLiteral(
            "SELECT DISTINCT Cmp AS cmp, Terr, Area FROM AreawiseSale WHERE Cmp = ? AND Dat >= ? AND Dat < ?");
        s.derive = [](const QVariantList &v) {
            const QDate from = ReportFormat::toDate(v.value(1)), to = ReportFormat::toDate(v.value(2));
            if (!from.isValid() || !to.isValid())
                return QVariantList{v.value(0), QString(), QString()};
            return QVariantList{v.value(0), from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
        };
        s.binds = {0, 1, 2};
        s.orderBy = QStringLiteral("Terr");
        s.childName = QStringLiteral("AreaDet");
        s.childSql = QStringLiteral(
            "SELECT Itemcode AS itemcode, Itemname, Terr, STP, Cmp AS cmp, SUM(Sal) AS GSal, SUM(Ret) AS Ret, "
            "SUM(Tot) AS Tot, SUM(NetTot) AS Net FROM AreawiseSale WHERE Cmp = ? AND Dat >= ? AND Dat < ? "
            "GROUP BY Itemcode, Itemname, Terr, STP, Cmp");
        s.childBinds = {0, 1, 2};
        s.childOrderBy = QStringLiteral("Itemname");
        s.parentKeys = {QStringLiteral("cmp"), QStringLiteral("Terr")};
        s.childKeys = {QStringLiteral("cmp"), QStringLiteral("Terr")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("Cmp");
        s.parameters = {QStringLiteral("InvNo")};
        s.sql = QStringLiteral(
            "SELECT i.Cmp AS cmp, c.Name AS Name, i.InvNo AS Invno FROM Invoice i "
            "LEFT JOIN Company c ON c.Sno = i.Cmp WHERE i.InvNo = ? GROUP BY i.Cmp");
        s.binds = {0};
        s.orderBy = QStringLiteral("cmp");
        s.childName = QStringLiteral("Inv");
        s.childSql = QStringLiteral(
            "SELECT i.*, COALESCE(i.TradePrice, 0) * COALESCE(i.Qty, 0) AS Gross, %1 AS DisT "
            "FROM Invoice i WHERE i.InvNo = ?")
                         .arg(discValue);
        s.childBinds = {0};
        s.childOrderBy = QStringLiteral("Nbr");
        s.parentKeys = {QStringLiteral("cmp"), QStringLiteral("Invno")};
        s.childKeys = {QStringLiteral("Cmp"), QStringLiteral("InvNo")};
        add(s);
    }
    {
        // A row whose area code has no area keeps its place under an
        // empty area name rather than dropping out of the slip.
        ReportCommandSpec s;
        s.name = QStringLiteral("RecoverySlip");
        s.sql = QStringLiteral(
            "SELECT DISTINCT s.Profit AS Profit, UPPER(t.Area) AS Area FROM SaleSummary s "
            "LEFT JOIN Terr t ON t.SNO = s.Profit");
        s.orderBy = QStringLiteral("Profit");
        s.childName = QStringLiteral("AreaDetails");
        // Rows are written in slip order with SNO rising.
        s.childSql = QStringLiteral("SELECT * FROM SaleSummary");
        s.childOrderBy = QStringLiteral("SNO");
        s.parentKeys = {QStringLiteral("Profit")};
        s.childKeys = {QStringLiteral("Profit")};
        add(s);
    }
    {
        ReportCommandSpec s;
        s.name = QStringLiteral("CompGr");
        s.sql = QStringLiteral(
            "SELECT A1, A2, MIN(SNO) AS SortRow FROM General1 WHERE CompN = ? GROUP BY A1, A2");
        s.binds = {ReportCommandSpec::Workstation};
        s.orderBy = QStringLiteral("SortRow");
        s.hidden = {QStringLiteral("SortRow")};
        s.childName = QStringLiteral("Items");
        s.childSql = QStringLiteral(
            "SELECT A1, B2, D2, F2, C2, E2, G2, B1, C1, D1, SNO AS SortRow FROM General1 WHERE CompN = ?");
        s.childBinds = {ReportCommandSpec::Workstation};
        s.childOrderBy = QStringLiteral("SortRow");
        s.childHidden = {QStringLiteral("SortRow")};
        s.parentKeys = {QStringLiteral("A1")};
        s.childKeys = {QStringLiteral("A1")};
        add(s);
    }
    return all;
}

ReportEnvironment::ReportEnvironment()
{
    for (ReportCommandSpec &s : specs()) {
        const QString key = s.name.toLower();
        m_commands[key] = std::make_unique<ReportCommand>(std::move(s));
    }
}

ReportEnvironment &ReportEnvironment::shared()
{
    static ReportEnvironment env;
    return env;
}

ReportCommand &ReportEnvironment::command(const QString &name)
{
    const QString parent = name.section(QLatin1Char('.'), 0, 0).toLower();
    const auto it = m_commands.find(parent);
    if (it == m_commands.end())
        throw DbError(QStringLiteral("The report environment has no command %1").arg(name));
    return *it->second;
}

bool ReportEnvironment::has(const QString &name) const
{
    return m_commands.count(name.section(QLatin1Char('.'), 0, 0).toLower()) > 0;
}

QStringList ReportEnvironment::names() const
{
    QStringList out;
    for (const auto &[key, cmd] : m_commands)
        out << cmd->name();
    return out;
}

ReportCommand &ReportEnvironment::run(const QString &name, const QVariantList &values)
{
    ReportCommand &c = command(name);
    if (c.isOpen())
        c.close();
    c.open(Database::shared(), values);
    return c;
}

ReportCommand &ReportEnvironment::rerun(const QString &name)
{
    ReportCommand &c = command(name);
    c.requery(Database::shared());
    return c;
}

void ReportEnvironment::closeAll()
{
    for (auto &[key, cmd] : m_commands)
        cmd->close();
}

} // namespace cnorda
