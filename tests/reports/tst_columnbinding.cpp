// A report box finds its column by name without regard to case: every
// layout names each control once, every statement and command gives each
// column once, and every box of a layout bound to its statement finds
// exactly one column. Names that differ only in case are refused where a
// layout is bound, with a message naming both.

#include "distribution/ClaimReports.h"
#include "distribution/DistScratch.h"
#include "distribution/PartyReports.h"
#include "distribution/SaleListings.h"
#include "distribution/SaleSummaryReport.h"
#include "distribution/YearSaleReport.h"
#include "platform/report/ReportError.h"
#include "reports/ReportBinding.h"
#include "reports/ReportCommand.h"
#include "reports/ReportEnvironment.h"
#include "support/LayoutCatalogue.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Serves as both ends of each date range bound here. The tests compare names of columns and
// controls, not rows, so no data has to fall on this day.
const QDate kDay(2024, 3, 5);

// What a layout is shown over: a command of the report environment, or a
// statement bound to the detail boxes by position.
struct Source {
    // Decides the route: when it is not empty the test opens this command, and sql and binds are
    // left empty and unused.
    QString command;
    // Held as a function, not as text, so the data rows only store it and the statement is built
    // when the test row runs.
    std::function<QString()> sql;
    QVariantList binds;
};

// Compares with case, so a data row must spell the name as the catalogue does ("prs", not "PRS").
// An unknown name gives a default layout instead of a failure.
ReportLayout layoutNamed(const QString &name)
{
    for (const NamedLayout &n : everyNamedLayout())
        if (name == QLatin1String(n.name))
            return n.make();
    return {};
}

// Counts on past the first hit, because the caller must tell one match from two. With columns
// Tradeprice and TradePrice, the field "TRADEPRICE" gives 2; a field no column bears gives 0.
int matches(const QStringList &columns, const QString &field)
{
    int n = 0;
    for (const QString &c : columns)
        n += c.compare(field, Qt::CaseInsensitive) == 0 ? 1 : 0;
    return n;
}

// Turns a refusal into its text and a normal return into a fixed phrase, so one QCOMPARE can check
// either outcome. Only ReportError is caught; an exception of an unrelated type goes on to the
// caller.
QString message(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ReportError &e) {
        return e.text();
    }
    return QStringLiteral("(nothing refused)");
}

} // namespace

// Lets QTest carry a Source in a data column. The macro specialises a Qt template, so it has to
// stand outside the namespaces.
Q_DECLARE_METATYPE(Source)

class TstColumnBinding : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyLayoutNamesEachControlOnce_data();
    void everyLayoutNamesEachControlOnce();
    void everyCommandGivesEachColumnOnce_data();
    void everyCommandGivesEachColumnOnce();
    void everyDetailBoxFindsOneColumn_data();
    void everyDetailBoxFindsOneColumn();
    void namesDifferingOnlyInCaseRefused_data();
    void namesDifferingOnlyInCaseRefused();

private:
    std::unique_ptr<TestDb> m_t;
};

// Runs before each data row, not just once per test function, so each row gets a new database. The
// _data functions run earlier still, when m_t holds nothing, and so must not touch it.
void TstColumnBinding::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The yearly sale is read from this connection's own scratch table.
    DistScratch::ensure(m_t->db(), QStringLiteral("YearSale"));
}

void TstColumnBinding::cleanup()
{
    // The shared environment outlives the test, and everyDetailBoxFindsOneColumn() leaves its
    // command open. The commands are closed while the database they were opened on still exists.
    ReportEnvironment::shared().closeAll();
    m_t.reset();
}

void TstColumnBinding::everyLayoutNamesEachControlOnce_data()
{
    QTest::addColumn<QString>("layout");
    for (const NamedLayout &n : everyNamedLayout())
        QTest::newRow(n.name) << QString::fromLatin1(n.name);
}

void TstColumnBinding::everyLayoutNamesEachControlOnce()
{
    QFETCH(QString, layout);
    const ReportLayout l = layoutNamed(layout);
    // Shows that the lookup found the layout asked for and did not fall through to the default
    // one. Case is ignored because the layout's own name may be spelt otherwise than its catalogue
    // name.
    QCOMPARE(l.name.compare(layout, Qt::CaseInsensitive), 0);
    QCOMPARE(message([&] { ReportBinding::requireDistinctControls(l); }), QString("(nothing refused)"));
}

void TstColumnBinding::everyCommandGivesEachColumnOnce_data()
{
    QTest::addColumn<QString>("command");
    // The rows come from the environment itself, so a command added there is tested without a
    // change here.
    for (const QString &name : ReportEnvironment::shared().names())
        QTest::newRow(qPrintable(name)) << name;
}

// Opened on an empty book: the columns are the statement's own either way.
void TstColumnBinding::everyCommandGivesEachColumnOnce()
{
    QFETCH(QString, command);
    ReportCommand &c = ReportEnvironment::shared().command(command);
    QVariantList values;
    // One value for each parameter, so the count agrees with the statement whatever the command.
    // Zero will do, since no matching rows are needed.
    for (int i = 0; i < c.parameters().size(); ++i)
        values << QVariant(0);
    QCOMPARE(message([&] { c.open(m_t->db(), values); }), QString("(nothing refused)"));
    QVERIFY(c.isOpen());
    // Without this a command that yielded no columns at all would pass, having nothing to repeat.
    QVERIFY(!c.rows().columns.isEmpty());
    c.close();
}

void TstColumnBinding::everyDetailBoxFindsOneColumn_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Source>("source");
    // Makes a source with the command route chosen: the statement function stays empty and must
    // not be called.
    const auto command = [](const char *name) { return Source{QString::fromLatin1(name), {}, {}}; };
    const QVariantList claim = ClaimReports::binds(1, kDay, kDay);
    const QVariantList area = SaleListings::areaBinds(1, 10, kDay, kDay);
    QTest::newRow("CompStock") << "CompStock" << command("CompStock");
    QTest::newRow("YearReport") << "YearReport" << command("YearRep");
    QTest::newRow("Monthly") << "Monthly" << command("Monthly");
    // Several layouts may share one command. They are tested apart because the boxes, and so the
    // names looked for, belong to the layout.
    for (const char *l : {"GRPRepX", "GRPRep", "GroupSale", "GrpInvent"})
        QTest::newRow(l) << l << command("GrpG");
    for (const char *l : {"GRPRepPk", "GroupSaleP"})
        QTest::newRow(l) << l << command("GRPGP");
    QTest::newRow("TodayCust") << "TodayCust" << command("TodyCust");
    QTest::newRow("ClaimRep") << "ClaimRep" << command("ClmComp");
    QTest::newRow("StockSale") << "StockSale" << command("StockSale");
    QTest::newRow("PRS") << "prs" << command("PRS");
    QTest::newRow("Posting") << "Posting" << command("Posting");
    QTest::newRow("rptSSum") << "rptSSum" << command("Posting");
    QTest::newRow("rptComcust") << "rptComcust" << command("ComCust");
    QTest::newRow("rptInvDet") << "rptInvDet" << command("InvDetails");
    QTest::newRow("rptAreawise") << "rptAreawise" << command("AreaWise");
    QTest::newRow("rptRecovery") << "rptRecovery" << command("RecoverySlip");
    // The statement functions are passed without being called; the binds are made here, in the
    // order their statement takes them.
    QTest::newRow("rptTPS") << "rptTPS" << Source{{}, ClaimReports::tradePriceSql, claim};
    QTest::newRow("rptBon") << "rptBon" << Source{{}, ClaimReports::bonusSql, claim};
    QTest::newRow("rptDateSale") << "rptDateSale" << Source{{}, SaleListings::dateSaleSql, area};
    QTest::newRow("rptCustSaleSumm") << "rptCustSaleSumm" << Source{{}, SaleListings::customerSummarySql, area};
    QTest::newRow("rptSalesmanInv") << "rptSalesmanInv"
                                    << Source{{}, SaleListings::salesmanSql, SaleListings::salesmanBinds(3, kDay, kDay)};
    QTest::newRow("rptYearSale") << "rptYearSale" << Source{{}, YearSaleReport::layoutSql, {}};
    QTest::newRow("rptSupSal") << "rptSupSal"
                               << Source{{}, PartyReports::supplierSaleSql, PartyReports::supplierSaleBinds(7, kDay, kDay)};
    QTest::newRow("rptSalSum") << "rptSalSum" << Source{{}, SaleSummaryReport::layoutSql, {}};
}

// Each text box of the detail finds exactly one column of its rows: with
// two, the box would read whichever comes first.
void TstColumnBinding::everyDetailBoxFindsOneColumn()
{
    QFETCH(QString, layout);
    QFETCH(Source, source);
    ReportLayout l = layoutNamed(layout);
    QStringList columns;
    if (!source.command.isEmpty()) {
        ReportCommand &c = ReportEnvironment::shared().command(source.command);
        QVariantList values;
        for (int i = 0; i < c.parameters().size(); ++i)
            values << QVariant(0);
        c.open(m_t->db(), values);
        const ReportData d = c.data();
        // In a grouped command the detail band is filled from the child rows, so the boxes are
        // checked against the child columns. Parent columns would be the wrong list.
        columns = c.isGrouped() ? c.children(-1).columns : d.rows.columns;
    } else {
        // Binding comes before the loop below, which reads the fields of this same layout object.
        // The query after it runs the statement again just to learn its column names.
        QCOMPARE(message([&] { ReportBinding::bindRows(l, m_t->db(), source.sql(), source.binds); }),
                 QString("(nothing refused)"));
        columns = ReportBinding::query(m_t->db(), source.sql(), source.binds).columns;
    }
    // Guards the source itself: an empty list here means the statement or command gave nothing to
    // bind to.
    QVERIFY(!columns.isEmpty());
    for (const ReportItem *box : l.textBoxes(BandKind::Detail)) {
        // A box without a field asks for no column, so there is nothing to count.
        if (box->field.isEmpty())
            continue;
        QVERIFY2(matches(columns, box->field) == 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(box->field, columns.join(QLatin1Char(' ')))));
    }
}

// The kind picks the route in the test, the text is a statement or a control name according to the
// kind, and the refusal is the whole message expected.
void TstColumnBinding::namesDifferingOnlyInCaseRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    // The message keeps both spellings in the order the statement gives them, so the comparison
    // fails if either is folded to one case.
    QTest::newRow("a statement") << "statement" << "SELECT 10.0 AS Tradeprice, 9.0 AS TradePrice"
                                 << "The statement gives two columns named Tradeprice and TradePrice: a box binds "
                                    "to one column only";
    // Names equal in case as well are refused by the same rule, with the one name printed twice.
    QTest::newRow("the same name twice") << "statement" << "SELECT 1 AS InvNo, 2 AS InvNo"
                                         << "The statement gives two columns named InvNo and InvNo: a box binds to "
                                            "one column only";
    QTest::newRow("a command") << "command" << "SELECT '2024-03-05' AS dat, '2024-03-05' AS Dat"
                               << "The command Twice gives two columns named dat and Dat: a box binds to one "
                                  "column only";
    // The fault lies in the child statement alone. The message therefore names command and child
    // together, as Twice.Lines.
    QTest::newRow("a command's child rows")
        << "child" << "SELECT 1 AS k, 2 AS Net, 3 AS NET"
        << "The command Twice.Lines gives two columns named Net and NET: a box binds to one column only";
    QTest::newRow("a layout") << "layout" << "LABEL12"
                              << "The report rptTPS has two controls named Label12 and LABEL12: a name reaches one "
                                 "control only";
    QTest::newRow("a layout shown over rows") << "shown" << "label10"
                                              << "The report rptTPS has two controls named Label10 and label10: a "
                                                 "name reaches one control only";
}

void TstColumnBinding::namesDifferingOnlyInCaseRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    const Database &db = m_t->db();
    // Filled by one branch below and called at the end inside message(). What it captures by
    // reference, such as text, db and l, lives until the function returns.
    std::function<void()> run;
    ReportLayout l = SummaryLayouts::rptTPS();
    if (kind == "statement") {
        run = [&] { ReportBinding::query(db, text); };
    } else if (kind == "command" || kind == "child") {
        ReportCommandSpec s;
        s.name = QStringLiteral("Twice");
        // For the child case the parent statement is a valid one with a single column, so a
        // refusal can come only from the child rows.
        s.sql = kind == "command" ? text : QStringLiteral("SELECT 1 AS k");
        if (kind == "child") {
            s.childName = QStringLiteral("Lines");
            s.childSql = text;
            s.parentKeys = {QStringLiteral("k")};
            s.childKeys = {QStringLiteral("k")};
        }
        // Shared, because the branch ends before run is called: the copy held by the closure keeps
        // the command alive until then.
        auto c = std::make_shared<ReportCommand>(s);
        run = [c, &db] { c->open(db); };
    } else if (kind == "layout") {
        // A second heading label whose name differs only in case: setting
        // Label12's caption would reach the first one only.
        l.band(BandKind::ReportHeader).add(ReportItem::label(text, QString(), 0, 0, 100));
        run = [&] {
            ReportBinding::bindRows(l, db, ClaimReports::tradePriceSql(), ClaimReports::binds(1, kDay, kDay));
        };
    } else {
        // The label is added before show() is called, and the data is empty: the name check must
        // refuse the layout even when there are no rows to print.
        l.band(BandKind::ReportFooter).add(ReportItem::label(text, QString(), 0, 0, 100));
        run = [&] { ReportBinding::show(l, ReportData()); };
    }
    QCOMPARE(message(run), refusal);
}

CNORDA_TEST_MAIN(TstColumnBinding)
#include "tst_columnbinding.moc"
