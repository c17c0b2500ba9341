// Every total the distribution launcher prints is the sum of the rows it
// prints above it: on the dot-matrix port each figure of a total line
// against the figures of the rows in the same column, on the page each
// footer figure against the detail figures drawn in its column (the rows
// of its group for a group footer). Over the range book, in every printer
// option and over ranges with and without return invoices.

#include "DistFixture.h"
#include "RangeBook.h"

#include "distribution/DistControls.h"
#include "distribution/DistReports.h"
#include "distribution/RecoveryActions.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::DistControls;

namespace {

const QDate kFirst(2024, 10, 1), kLast(2024, 11, 30);

struct Range {
    int first, last;
};

QVariantMap panels(bool port, Range r)
{
    return {{C::dotMatrix, port},
            {C::generalPort, !port},
            {C::company, "1      Alpha Pharma"},
            {C::from, kFirst},
            {C::to, kLast},
            {C::groupFrom, ""},
            {C::groupTo, ""},
            {C::salesman, "3      Aslam"},
            {C::saleFrom, kFirst},
            {C::saleTo, kLast},
            {C::saleArea, "10   Town"},
            {C::saleCompany, "1      Alpha Pharma"},
            {C::customerCode, "21"},
            {C::customerName, "Big Buyer"},
            {C::customerCompany, "1      Alpha Pharma"},
            {C::todaysArea, "10   Town"},
            {C::year, "2024"},
            {C::areas, QStringList{"10   TOWN", "104   HILLS"}},
            {C::slipFrom, QString::number(r.first)},
            {C::slipTo, QString::number(r.last)},
            {C::invoiceFrom, QString::number(r.first)},
            {C::invoiceTo, QString::number(r.last)},
            {C::areaCode, ""},
            {C::itemGroupFrom, "A"},
            {C::itemGroupTo, "Z"},
            {C::discountAbove, "3"},
            {C::discountBelow, "15"}};
}

const QRegularExpression kFigure(QStringLiteral("^-?\\d+(\\.\\d+)?$"));

// A figure as the cents it stands for.
qint64 cents(const QString &text)
{
    return qRound64(text.toDouble() * 100);
}

// What a check found: how many totals it could set against rows, and the
// totals that are not the sum of their rows.
struct Outcome {
    int checked = 0;
    QStringList wrong;
};

// The printed lines with the control codes taken out, so that the columns
// are the ones on paper.
QStringList paperLines(QByteArray bytes)
{
    bytes.replace("\x1bj\x1e", "");
    QStringList out;
    for (const QByteArray &raw : bytes.split('\n')) {
        QString line = QString::fromLatin1(raw);
        line.remove(QRegularExpression(QStringLiteral("[\\x00-\\x1f]")));
        out << line;
    }
    return out;
}

bool isRule(const QString &line)
{
    const QString t = line.trimmed();
    return t.size() >= 20 && (t.count(u'-') == t.size() || t.count(u'=') == t.size());
}

// The figures of a line with the column of their last character (1-based).
QList<QPair<int, QString>> figuresOf(const QString &line)
{
    QList<QPair<int, QString>> out;
    static const QRegularExpression token(QStringLiteral("\\S+"));
    for (auto it = token.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (kFigure.match(m.captured()).hasMatch())
            out.append({int(m.capturedEnd()), m.captured()});
    }
    return out;
}

// Each figure of each total line against the figures of the rows above it
// ending in its column (or one column beside it, where a slip's total
// stands one column off its rows): a grand total over every row, another
// total over the rows since the total before it.
Outcome checkText(const QByteArray &bytes, const QStringList &captions, const QList<int> &valueColumns)
{
    Outcome o;
    const QStringList lines = paperLines(bytes);
    int start = 0;
    while (start < lines.size() && !isRule(lines[start]))
        ++start;
    int since = start;
    for (int t = start; t < lines.size(); ++t) {
        const QString trimmed = lines[t].trimmed();
        bool total = false;
        for (const QString &c : captions)
            total = total || trimmed.startsWith(c);
        if (!total)
            continue;
        const bool grand = trimmed.startsWith(QStringLiteral("Grand"));
        QList<QPair<int, QString>> rows;
        for (int r = grand ? start : since; r < t; ++r) {
            if (isRule(lines[r]) || lines[r].contains(QStringLiteral("Total")))
                continue;
            rows += figuresOf(lines[r]);
        }
        for (const auto &[end, figure] : figuresOf(lines[t])) {
            if (valueColumns.contains(end))
                continue;
            for (int off : {0, -1, 1}) {
                qint64 sum = 0;
                int n = 0;
                for (const auto &[e, f] : std::as_const(rows))
                    if (e == end + off) {
                        sum += cents(f);
                        ++n;
                    }
                if (n == 0)
                    continue;
                ++o.checked;
                if (sum != cents(figure))
                    o.wrong << QStringLiteral("%1: %2, rows add to %3").arg(trimmed, figure).arg(double(sum) / 100, 0, 'f', 2);
                break;
            }
        }
        since = t + 1;
    }
    return o;
}

// Each footer figure against the detail figures drawn with the same right
// edge: the group's rows for a group footer, every row for the report
// footer. A blank detail box counts 0.
Outcome checkPage(const RenderedReport &r, const QStringList &valueTotals)
{
    Outcome o;
    QList<DrawnItem> all, group;
    BandKind previous = BandKind::ReportHeader;
    for (const QList<DrawnItem> &page : r.pages) {
        for (const DrawnItem &d : page) {
            if (d.kind != DrawnItem::Kind::Text)
                continue;
            if (d.band == BandKind::GroupHeader && previous != BandKind::GroupHeader)
                group.clear();
            previous = d.band;
            if (d.band == BandKind::Detail) {
                all << d;
                group << d;
                continue;
            }
            const bool footer = d.band == BandKind::GroupFooter || d.band == BandKind::ReportFooter;
            if (!footer || !kFigure.match(d.text).hasMatch() || d.name.startsWith(QStringLiteral("Count"))
                || valueTotals.contains(d.name))
                continue;
            qint64 sum = 0;
            int n = 0;
            bool figures = true;
            for (const DrawnItem &row : d.band == BandKind::GroupFooter ? group : all) {
                if (row.rect.right() != d.rect.right())
                    continue;
                ++n;
                if (row.text.trimmed().isEmpty())
                    continue;
                figures = figures && kFigure.match(row.text).hasMatch();
                sum += cents(row.text);
            }
            if (n == 0 || !figures)
                continue;
            ++o.checked;
            if (sum != cents(d.text))
                o.wrong << QStringLiteral("%1 = %2, rows add to %3").arg(d.name, d.text).arg(double(sum) / 100, 0, 'f', 2);
        }
    }
    return o;
}

} // namespace

Q_DECLARE_METATYPE(Range)

class TstPrintedTotals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void portTotalsAddTheirRows_data();
    void portTotalsAddTheirRows();
    void pageTotalsAddTheirRows_data();
    void pageTotalsAddTheirRows();

private:
    std::unique_ptr<TestDb> m_t;
    QString m_port;
};

void TstPrintedTotals::initTestCase()
{
    DistReports::registerActions();
    RecoveryActions::registerActions();
    SummaryReports::registerActions();
}

void TstPrintedTotals::init()
{
    Clock::setFixed(QDateTime(kLast, QTime(18, 0)));
    QVERIFY2(openPrintedBook(m_t, m_port, rangeBook), qPrintable(m_t->error()));
}

void TstPrintedTotals::cleanup()
{
    closePrintedBook(m_t);
    Clock::reset();
}

namespace {

// The ranges every list of a range is printed over: returns and sales,
// sales only, returns only.
const QList<QPair<const char *, Range>> kRanges = {
    {"-6 to 106", {-6, 106}}, {"101 to 106", {101, 106}}, {"-6 to 103", {-6, 103}}};

} // namespace

void TstPrintedTotals::portTotalsAddTheirRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Range>("range");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("valueColumns");
    const QList<QPair<const char *, QStringList>> ranged = {
        {C::recoverySlip, {"Total:"}},
        {C::shortSlip, {"Total:"}},
        {C::balanceSummary, {"Total:"}},
        {C::stockInvoiceSummary, {"Company Wise Total", "Grand  Total"}},
        {C::invoicePosting, {"TOTAL ITEMS"}},
        {C::itemSaleSummary, {"TOTAL ITEMS"}},
    };
    for (const auto &[button, captions] : ranged)
        for (const auto &[name, range] : kRanges)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(button, name))) << QString(button) << range
                                                                                   << captions << QList<int>();
    QTest::newRow(C::debtorList) << QString(C::debtorList) << Range{-6, 106} << QStringList{"Total Balance :"}
                                 << QList<int>();
    QTest::newRow(C::areaCompanyDetail) << QString(C::areaCompanyDetail) << Range{-6, 106}
                                        << QStringList{"Area Total :", "Grand Total :"} << QList<int>();
    // The unit-wise total line puts the net sale value (TP x net units) at
    // column 117, where the rows print the net units: its rows print no
    // value to add.
    QTest::newRow(C::stockAndSale) << QString(C::stockAndSale) << Range{-6, 106}
                                   << QStringList{"Group Total", "Grand Total"} << QList<int>{117};
    // Small Shop alone has no invoice from -6 to 103.
    QTest::newRow("Command3, -6 to 103") << QString(C::debtorsWithoutInvoice) << Range{-6, 103}
                                         << QStringList{"Total Balance :"} << QList<int>();
}

void TstPrintedTotals::portTotalsAddTheirRows()
{
    QFETCH(QString, button);
    QFETCH(Range, range);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, valueColumns);
    ScriptedDialogs dialogs; // "Do you want to print?" answered No
    QFile::remove(m_port);
    DistActions::run(button, requestWith(m_t->db(), panels(true, range)));
    QFile f(m_port);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(dialogs.shown().isEmpty() ? QString() : dialogs.last().text));
    const QByteArray bytes = f.readAll();
    const Outcome o = checkText(bytes, captions, valueColumns);
    QVERIFY2(o.checked > 0, bytes.constData());
    QVERIFY2(o.wrong.isEmpty(), qPrintable(o.wrong.join(QLatin1Char('\n'))));
}

void TstPrintedTotals::pageTotalsAddTheirRows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Range>("range");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("valueTotals");
    const QList<QPair<const char *, const char *>> ranged = {
        {C::recoverySlip, "rptRecovery"}, {C::shortSlip, "rptRecovery"},     {C::invoicePosting, "Posting"},
        {C::itemSaleSummary, "rptSSum"},  {C::continuousInvoices, "rptInvDet"}, {C::customerRecovery, "PRS"},
    };
    for (const auto &[button, layout] : ranged)
        for (const auto &[name, range] : kRanges)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(button, name))) << QString(button) << range
                                                                                   << QString(layout) << QStringList();
    const QList<QPair<const char *, const char *>> dated = {
        {C::debtorList, "rptDeb1"},
        {C::customerCompanySale, "rptComcust"},
        {C::discountClaim, "ClaimRep"},
        {C::bonusClaim, "rptBon"},
        {C::tradePriceClaim, "rptTPS"},
        {C::dateWiseSale, "rptDateSale"},
        {C::customerSaleSummary, "rptCustSaleSumm"},
        {C::salesmanInvoices, "rptSalesmanInv"},
        {C::areaReport, "TodayCust"},
        {C::stockSale, "StockSale"},
        {C::areaCompanyDetail, "rptAreawise"},
        {C::areaCompanySale, "AreaSale"},
        {C::stockSaleShort, "GroupSale"},
        {C::reportSaleSummary, "rptSalSum"},
        {C::companyCustomers, "CustRep"},
    };
    for (const auto &[button, layout] : dated)
        QTest::newRow(button) << QString(button) << Range{-6, 106} << QString(layout) << QStringList();
    // The unit-wise layouts total the returned units' value (and, without
    // the closing columns, the closing value) under the quantity columns
    // Ret and Nets, where the rows print units: no printed value to add.
    const QStringList retVal{"GroupRetVal", "ReportRetVal"};
    QTest::newRow(C::stockAndSale) << QString(C::stockAndSale) << Range{-6, 106} << "GRPRepX" << retVal;
    QTest::newRow(C::stockSaleBonus) << QString(C::stockSaleBonus) << Range{-6, 106} << "GrpInvent" << retVal;
    QTest::newRow(C::withoutClosing) << QString(C::withoutClosing) << Range{-6, 106} << "GRPRep"
                                     << retVal + QStringList{"ReportClval"};
}

void TstPrintedTotals::pageTotalsAddTheirRows()
{
    QFETCH(QString, button);
    QFETCH(Range, range);
    QFETCH(QString, layout);
    QFETCH(QStringList, valueTotals);
    ScriptedDialogs dialogs;
    const QVariantMap values = panels(false, range);
    if (button == QLatin1String(C::reportSaleSummary))
        DistActions::run(C::refreshSaleSummary, requestWith(m_t->db(), values));
    DistActions::run(button, requestWith(m_t->db(), values));
    QVERIFY2(ReportViewer::isShown(layout), qPrintable(dialogs.shown().isEmpty() ? QString() : dialogs.last().text));
    const RenderedReport r = ReportViewer::shown(layout);
    const Outcome o = checkPage(r, valueTotals);
    QVERIFY2(o.checked > 0, qPrintable(r.dump().join(QLatin1Char('\n'))));
    QVERIFY2(o.wrong.isEmpty(), qPrintable(o.wrong.join(QLatin1Char('\n'))));
}

CNORDA_TEST_MAIN(TstPrintedTotals)
#include "tst_printedtotals.moc"
