// The area recovery slips and debtor lists: which invoices and customers
// they list, their dot-matrix text byte for byte, the page slip's rows and
// drawing, the drawn debtor list, and the page slip kept to its own
// workstation.

#include "DistFixture.h"
#include "SummaryFixture.h"

#include "distribution/DistControls.h"
#include "distribution/DistActions.h"
#include "distribution/RecoveryActions.h"
#include "distribution/RecoveryLayouts.h"
#include "distribution/RecoverySlips.h"
#include "distribution/SaleSummaryReport.h"
#include "platform/report/ReportRenderer.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/PageOutput.h"
#include "reports/ReportEnvironment.h"
#include "support/TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace cnorda;
namespace C = cnorda::DistControls;
using namespace cnorda::test;

namespace {

// Goes through RecoverySlips::request so that the areas and numbers are parsed by the code under
// test, then overrides two fields. Areas 1 and 2 are the default; area 3 is left out of it, which
// some checks rely on.
RecoverySlips::Request slipRequest(qint64 first, qint64 last, const QStringList &areas = {"1   NORTH", "2   SOUTH"})
{
    RecoverySlips::Request r = RecoverySlips::request(areas, QString::number(first), QString::number(last));
    // A fixed day, because init() here does not set the clock: the texts print the date, as in
    // "Dated : 06/03/2024", and would otherwise change from day to day.
    r.today = QDate(2024, 3, 6);
    r.blankLines = 2;
    return r;
}

} // namespace

// QtTest calls init() and cleanup() around each test function and around each of its data rows, so
// each row starts from new books in m_t. Rows that a test inserts, such as a return invoice,
// cannot leak into the next one.
class TstRecoverySlips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_t.reset(); }
    void request();
    void noAreaChosen_data();
    void noAreaChosen();
    void positionsCountSkippedInvoices();
    void texts_data();
    void texts();
    void debtors_data();
    void debtors();
    void pageSlipRows_data();
    void pageSlipRows();
    void pageSlipDrawnByArea();
    void pageSlipKeepsOtherWorkstationsSummary();
    void drawnDebtorList();
    void debtorListOnThePaper();
    void slipBalancesFromTheLedger_data();
    void slipBalancesFromTheLedger();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstRecoverySlips::init()
{
    m_t = std::make_unique<TestDb>();
    // A failed check in init() makes QtTest skip the test function, so no test runs on a database
    // that did not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    slipBooks(m_t->db());
}

// The area code is the whole leading number of the entry, one digit or five, and the entries
// themselves are joined with a comma and two blanks for the heading. Invoice numbers are read with
// the blanks around them dropped (" 201 " gives 201), and text that is no number gives 0.
void TstRecoverySlips::request()
{
    const RecoverySlips::Request r = RecoverySlips::request({"1   NORTH", "12345   FAR AWAY"}, " 201 ", "x");
    QCOMPARE(r.areas, QList<qint64>({1, 12345}));
    QCOMPARE(r.areasText, QString("1   NORTH,  12345   FAR AWAY"));
    QCOMPARE(r.firstInv, 201);
    QCOMPARE(r.lastInv, 0);
}

void TstRecoverySlips::noAreaChosen_data()
{
    QTest::addColumn<QString>("button");
    for (const char *b : {C::recoverySlip, C::shortSlip, C::debtorsWithoutInvoice, C::debtorList})
        QTest::newRow(b) << QString(b);
}

// The invoice range is filled in properly, so the empty area list is the only reason left for a
// refusal. Exactly one message must come up from each of the four buttons.
void TstRecoverySlips::noAreaChosen()
{
    QFETCH(QString, button);
    // The button is looked up by its name in DistActions::run, so the actions have to be
    // registered first.
    RecoveryActions::registerActions();
    ScriptedDialogs dialogs;
    DistChoice c;
    c.values.insert(C::areas, QStringList());
    c.values.insert(C::slipFrom, "201");
    c.values.insert(C::slipTo, "205");
    DistActions::run(button, DistRequest{m_t->db(), c, nullptr, {}});
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("No Area is selected"));
    QCOMPARE(dialogs.last().title, QString("Area"));
    QVERIFY(dialogs.last().icon == Dialogs::Icon::Information);
}

// Invoices 201 to 205 are all counted, but the second, 202, gets no line. The others keep the
// place they had before it was skipped, hence 1, 3, 4, 5 and not 1 to 4. These positions become
// the SNO of the page slip.
void TstRecoverySlips::positionsCountSkippedInvoices()
{
    const RecoverySlips::Slip s = RecoverySlips::slip(m_t->db(), slipRequest(201, 205));
    QCOMPARE(s.invoices, 5);
    QList<int> positions;
    for (const RecoverySlips::SlipLine &l : s.lines)
        positions << l.position;
    QCOMPARE(positions, QList<int>({1, 3, 4, 5}));
    QCOMPARE(s.lines.first().area, 2);
    QCOMPARE(s.lines.first().credit, 150.0);
    // An area not chosen lists nothing.
    QCOMPARE(RecoverySlips::slip(m_t->db(), slipRequest(206, 206)).invoices, 0);
}

void TstRecoverySlips::texts_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("recovery slip") << "recovery-slip.prn";
    QTest::newRow("short slip") << "short-slip.prn";
    QTest::newRow("debtor list") << "debtor-list.prn";
}

// The golden file's name also picks the text to build. A name that matches neither comparison
// falls through to the full recovery slip, so a new data row for another text needs a branch of
// its own.
void TstRecoverySlips::texts()
{
    QFETCH(QString, file);
    const Database &db = m_t->db();
    const RecoverySlips::Request r = slipRequest(201, 205);
    QByteArray bytes;
    // The false asks for every debtor of the areas, whether or not he has an invoice in the range.
    // Both slips, by contrast, are built from the same Slip value.
    if (file == "debtor-list.prn")
        bytes = RecoverySlips::debtorText(db, r, RecoverySlips::debtors(db, r, false));
    else if (file == "short-slip.prn")
        bytes = RecoverySlips::shortSlipText(db, r, RecoverySlips::slip(db, r));
    else
        bytes = RecoverySlips::slipText(db, r, RecoverySlips::slip(db, r));
    QVERIFY(sameAsGolden(bytes, "distribution", file));
}

void TstRecoverySlips::debtors_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<bool>("withoutInvoices");
    QTest::addColumn<QList<qint64>>("accounts");
    QTest::addColumn<QList<double>>("balances");
    const QStringList two{"1   NORTH", "2   SOUTH"};
    // The balance of 1.40 passes the limit of 1 and is then listed as the whole figure 1. Account
    // 22 stands at 951 here but at 750.00 on the slips over the same books, so the two figures
    // must not be expected to agree.
    QTest::newRow("all debtors: 1.40 in, exactly 1 out")
        << qint64(201) << qint64(205) << two << false << QList<qint64>{20, 22, 24} << QList<double>{1, 951, 300};
    // Account 24 stays because its invoices, 204 and 205, lie beyond 203; account 22 goes because
    // of 201 and 203.
    QTest::newRow("without an invoice in the range")
        << qint64(201) << qint64(203) << two << true << QList<qint64>{24} << QList<double>{300};
    // With no invoices to exclude by, the result must equal the full list above. The drawn list
    // tests use this same range to get all three debtors.
    QTest::newRow("a range without invoices excludes nobody")
        << qint64(300) << qint64(310) << two << true << QList<qint64>{20, 22, 24} << QList<double>{1, 951, 300};
    QTest::newRow("invoices of any area exclude")
        << qint64(206) << qint64(206) << QStringList{"3   EAST"} << true << QList<qint64>{} << QList<double>{};
}

// Accounts and balances are gathered in the order they are returned, so the comparison checks the
// order of the list as well as its contents.
void TstRecoverySlips::debtors()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(QStringList, areas);
    QFETCH(bool, withoutInvoices);
    QFETCH(QList<qint64>, accounts);
    QFETCH(QList<double>, balances);
    QList<qint64> gotAccounts;
    QList<double> gotBalances;
    for (const RecoverySlips::Debtor &d :
         RecoverySlips::debtors(m_t->db(), slipRequest(first, last, areas), withoutInvoices)) {
        gotAccounts << d.accNo;
        gotBalances << d.balance;
    }
    QCOMPARE(gotAccounts, accounts);
    QCOMPARE(gotBalances, balances);
}

void TstRecoverySlips::pageSlipRows_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<Rows>("rows");
    // SNO, Profit (area), AccNo, InvNo, Rec, PrevB, TotB: both slips keep
    // each customer's balances on the customer's last row only. South
    // Mart's latest row is 203: 750.00, before it 750.00 - 200.00.
    QTest::newRow("balances on the last row") << qint64(201) << qint64(205)
        << Rows{{1, 2.0, 22, 201, 400.0, 0.0, 0.0}, {3, 2.0, 22, 203, 200.0, 550.0, 750.0},
                {4, 1.0, 24, 204, 250.0, 0.0, 0.0}, {5, 1.0, 24, 205, 100.0, 200.0, 300.0}};
    // A return invoice -7 of 150.00 saved after 203 (ledger row 3, Debit
    // 150): it sorts first but is South Mart's latest document, so the
    // balance on South Mart's last row is 600.00, before it 750.00; its
    // own amount counts negative.
    QTest::newRow("a return saved last") << qint64(-7) << qint64(205)
        << Rows{{1, 2.0, 22, -7, -150.0, 0.0, 0.0}, {3, 2.0, 22, 201, 400.0, 0.0, 0.0},
                {5, 2.0, 22, 203, 200.0, 750.0, 600.0}, {6, 1.0, 24, 204, 250.0, 0.0, 0.0},
                {7, 1.0, 24, 205, 100.0, 200.0, 300.0}};
}

// Fills the SaleSummary table from a slip and reads it back by SNO. The table is the one the sale
// summary uses, so slip figures sit under its column names, the area under Profit for one.
void TstRecoverySlips::pageSlipRows()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(Rows, rows);
    const Database &db = m_t->db();
    // The return is stored for both data rows. In the first it lies outside 201 to 205, and the
    // expected 750.00 shows that a later ledger entry for an invoice outside the range leaves the
    // slip's balance alone.
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (-7, 22, 'South Mart', 2, '2024-03-06')");
    db.exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, CurrAmt, Debit, Credit, Bal, Loc) "
            "VALUES (3, 22, '2024-03-06', -7, 0, 150, 0, 600, 1)");
    RecoverySlips::fillPageSlip(db, RecoverySlips::slip(db, slipRequest(first, last)));
    QCOMPARE(db.rows("SELECT SNO, Profit, AccNo, InvNo, Rec, PrevB, TotB FROM SaleSummary ORDER BY SNO"), rows);
}

// The page groups the slip by area, so area 1 with SNO 4 and 5 is drawn ahead of area 2 with SNO 1
// and 3; the numbers stay those of the slip and are not counted anew.
void TstRecoverySlips::pageSlipDrawnByArea()
{
    const Database &db = m_t->db();
    RecoverySlips::fillPageSlip(db, RecoverySlips::slip(db, slipRequest(201, 205)));
    ReportCommand &cmd = ReportEnvironment::shared().command("RecoverySlip");
    // The command is shared by the whole process and may still be open from an earlier report. It
    // is closed so that open() starts afresh on this test's database and the rows just filled in.
    if (cmd.isOpen())
        cmd.close();
    cmd.open(db);
    const RenderedReport r = ReportRenderer::render(RecoveryLayouts::rptRecovery(), cmd.data(), QDate(2024, 3, 6));
    QStringList got;
    for (const DrawnItem &d : r.pages.first()) {
        if (d.kind != DrawnItem::Kind::Text)
            continue;
        if (d.name == "GroupArea" || d.name == "SNO" || d.name == "PrevB" || d.name == "TotB" || d.name == "GroupTotB"
            || d.name == "ReportTotB")
            got << d.name + "=" + d.text;
    }
    // The totals show why a balance stands on the customer's last row only: South Mart adds 0.00
    // and 750.00 to 750.00, where the balance on both rows would give 1500.00. The report total is
    // 300.00 + 750.00.
    QCOMPARE(got, QStringList({"GroupArea=NORTH", "SNO=4", "PrevB=0.00", "TotB=0.00", "SNO=5", "PrevB=200.00",
                               "TotB=300.00", "GroupTotB=300.00", "GroupArea=SOUTH", "SNO=1", "PrevB=0.00",
                               "TotB=0.00", "SNO=3", "PrevB=550.00", "TotB=750.00", "GroupTotB=750.00",
                               "ReportTotB=1050.00"}));
    // The shared command outlives the test, so it is closed before cleanup() drops the database it
    // was opened on.
    cmd.close();
}

// Two connections to the same books stand for two workstations. Each must see its own SaleSummary:
// filling the page slip on one may not replace the summary the other has just worked out.
void TstRecoverySlips::pageSlipKeepsOtherWorkstationsSummary()
{
    const Database &a = m_t->db();
    // Held in the test itself, so the second connection closes when the test returns, before
    // cleanup() drops the TestDb it came from.
    const std::unique_ptr<Database> b = m_t->openSecond();
    QVERIFY(b);
    // The six rows also give the last comparison its worth: if this summary were empty, it would
    // look unchanged whatever the slip did.
    QCOMPARE(SaleSummaryReport::refresh(a, kMarch1, kMarch31), 6);
    const Rows before = a.rows("SELECT * FROM SaleSummary ORDER BY SNO");
    RecoverySlips::fillPageSlip(*b, RecoverySlips::slip(*b, slipRequest(201, 205)));
    QCOMPARE(b->scalar("SELECT COUNT(*) FROM SaleSummary").toInt(), 4);
    QCOMPARE(a.rows("SELECT * FROM SaleSummary ORDER BY SNO"), before);
}

void TstRecoverySlips::drawnDebtorList()
{
    const Database &db = m_t->db();
    const RecoverySlips::Request r = slipRequest(300, 310);
    const QList<RecoverySlips::Debtor> list = RecoverySlips::debtors(db, r, true);
    const QString pdf = m_t->home() + "/debtors.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    const PageOutput::Result out =
        PageOutput::print(ReportPage().paper, [&](TextSink &sink) { RecoverySlips::drawDebtors(sink, db, r, list); });
    // Reset ahead of the first check, because a failed QVERIFY2 returns at once and later prints
    // would then still go to this file.
    PageOutput::setPdfFileForTesting(QString());
    QVERIFY2(out.ok, qPrintable(out.reason));
    QStringList got;
    for (const PagePainterSink::Run &run : out.runs) {
        QCOMPARE(run.family, QString("DejaVu Serif"));
        // Weight, size and text are folded into one string, such as "B 12 D E B I T E R 'S  L I S
        // T", so one list comparison covers all three. Blank lines are runs as well, which puts
        // the spacing under test.
        got << QStringLiteral("%1 %2 %3").arg(run.bold ? "B" : "R").arg(run.pointSize).arg(run.text);
    }
    const QString rule(135, '-');
    // The gaps are fixed runs of blanks after each field, not padding to a width: names of
    // different length are all followed by 24 blanks. The closing total is 1.00 + 951.00 + 300.00
    // = 1252.00.
    const QString blanks24(24, ' '), blanks50(50, ' ');
    const QStringList want = {
        "B 12 VELLORAN TRADERS", "B 12  ", "R 9 12 Mall Road, Lahore", "R 9 042-111-222", "R 9 ", "R 9 ",
        "B 12 D E B I T E R 'S  L I S T", "B 12 Dated : 06/03/2024", "B 12 AREAS SELECTED : 1   NORTH,  2   SOUTH",
        "B 12 " + rule,
        "B 12 S#        C.CODE        CUSTOMER NAME" + blanks24 + "ADDRESS" + blanks50 + "BALANCE" + QString(11, ' ')
            + "RECOVERY" + QString(13, ' ') + "REMARKS",
        "B 12 " + rule,
        "B 12 1        20        ABID STORES" + blanks24 + "Shop 4, Main Bazar Okara" + blanks50 + "1.00"
            + QString(11, ' ') + "|" + QString(12, ' ') + "|",
        "B 12 " + rule,
        "B 12 2        22        SOUTH MART" + blanks24 + "Plot 17, Industrial Estate Phase  Multan" + blanks50
            + "951.00" + QString(11, ' ') + "|" + QString(12, ' ') + "|",
        "B 12 " + rule,
        "B 12 3        24        CHAUDHRY MEDICAL STORE A" + blanks24 + "GT Road Gujrat" + blanks50 + "300.00"
            + QString(11, ' ') + "|" + QString(12, ' ') + "|",
        "B 12 " + rule, "B 12 Total Balance :       1252.00", "B 12 ", "B 12 "};
    QCOMPARE(got, want);
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// The page debtor list is narrowed to the page: every debtor's balance and
// the RECOVERY and REMARKS columns lie on the A4 paper, read back from the
// PDF's text.
void TstRecoverySlips::debtorListOnThePaper()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    const Database &db = m_t->db();
    const RecoverySlips::Request r = slipRequest(300, 310);
    const QList<RecoverySlips::Debtor> list = RecoverySlips::debtors(db, r, true);
    const QString pdf = m_t->home() + "/debtors-fit.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    const PageOutput::Result out =
        PageOutput::print(ReportPage().paper, [&](TextSink &sink) { RecoverySlips::drawDebtors(sink, db, r, list); });
    PageOutput::setPdfFileForTesting(QString());
    QVERIFY2(out.ok, qPrintable(out.reason));
    QProcess p;
    // With -bbox pdftotext writes a page element with its width and a word element with its box
    // for each word; the last "-" sends this to standard output.
    p.start("pdftotext", {"-bbox", pdf, "-"});
    QVERIFY(p.waitForFinished(20000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Two alternatives share one pattern: a page tag fills group 1, a word fills groups 2 to 4
    // with its left edge, right edge and text. The page tag comes before its words, so the width
    // is known when they are tested against it. Only the sides are checked, not top and bottom.
    const QRegularExpression word(R"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re");
    double pageWidth = 0;
    QStringList words, outside;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            pageWidth = m.captured(1).toDouble();
            continue;
        }
        words << m.captured(4);
        if (m.captured(2).toDouble() < 0 || m.captured(3).toDouble() > pageWidth)
            outside << m.captured(4);
    }
    // A4 is about 595 points wide. The check also fails when no page tag was found, as the width
    // is then still 0.
    QVERIFY(pageWidth > 590 && pageWidth < 600);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
    // The letters stand on the columns of the list, so a reader of the PDF
    // may see a gap after a narrow point: the words are read joined. Each
    // debtor's RECOVERY and REMARKS boxes are two bars.
    const QString joined = words.join(QString());
    // Entries such as "Okara1.00" join the end of an address to the balance, which shows that the
    // balance follows directly on its own debtor's address.
    for (const char *w : {"BALANCE", "RECOVERY", "REMARKS", "Okara1.00", "Multan951.00", "Gujrat300.00",
                          "TotalBalance:1252.00"})
        QVERIFY2(joined.contains(QLatin1String(w)), w);
    QCOMPARE(joined.count(QLatin1Char('|')), 6);
}

// Area 7: customer 33 settled his account on a later invoice of the range
// (invoice 2 of 270.00 on credit, invoice 7 of 80.00 with 350.00 received);
// 34 paid more than his invoice (in credit by 50.00); 35 owes: 200.00
// before, invoice 4 of 500.00 with 100.00 received, then a return -5 of
// 150.50 taken off his account.
void TstRecoverySlips::slipBalancesFromTheLedger_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("port"); // the dot-matrix port, else the page
    QTest::addColumn<qint64>("first");
    QTest::addColumn<QStringList>("printed"); // amounts on the paper
    QTest::addColumn<QString>("total");
    const QList<std::tuple<const char *, const char *, bool>> options = {
        {"recovery slip, port", C::recoverySlip, true},
        {"short slip, port", C::shortSlip, true},
        {"recovery slip, page", C::recoverySlip, false},
        {"short slip, page", C::shortSlip, false}};
    // Only the first invoice number differs between the two cases of an option. 200.00 + 500.00 -
    // 100.00 gives 600.00, and the return of 150.50 brings that to 449.50. Customers 33 and 34 owe
    // nothing, so the total is that of 35 alone.
    for (const auto &[name, button, port] : options) {
        // Without the return: 35 stands at 600.00 (200.00 before).
        QTest::addRow("%s, invoices 2 to 7", name) << QString(button) << port << qint64(2) << QStringList{"600.00"}
                                                   << "600.00";
        // With the return saved last: 449.50 (600.00 before).
        QTest::addRow("%s, the return in the range", name) << QString(button) << port << qint64(-5)
                                                           << QStringList{"449.50"} << "449.50";
    }
}

void TstRecoverySlips::slipBalancesFromTheLedger()
{
    QFETCH(QString, button);
    QFETCH(bool, port);
    QFETCH(qint64, first);
    QFETCH(QStringList, printed);
    QFETCH(QString, total);
    const Database &db = m_t->db();
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (7, 'West')");
    // Customer 35 has 449.5 stored as BALANCE in every data row, yet the range without the return
    // expects 600.00. Only a balance taken from the ledger can meet both cases.
    db.exec("INSERT INTO Customer (AccNo, Name, Terr, BALANCE) VALUES (33, 'Settled Store', 7, 0), "
            "(34, 'Credit Corner', 7, -50), (35, 'Owing Mart', 7, 449.5)");
    const char *inv = "INSERT INTO InvPar (InvNo, AccNo, Name, Terr, Dat) VALUES (?, ?, ?, 7, '2024-03-05')";
    db.exec(inv, {2, 33, "Settled Store"});
    db.exec(inv, {3, 34, "Credit Corner"});
    db.exec(inv, {4, 35, "Owing Mart"});
    db.exec(inv, {-5, 35, "Owing Mart"});
    db.exec(inv, {7, 33, "Settled Store"});
    // The last figure is the account's balance after the entry: 270 for 33 here, then 270 + 80 -
    // 350 = 0 on invoice 7. His first invoice taken alone would still look unpaid, so the later
    // entry has to decide.
    ledgerRow(db, 33, 1, "2024-03-05", 2, 270, 0, 270, 270);
    ledgerRow(db, 34, 1, "2024-03-05", 3, 100, 150, 0, -50);
    ledgerRow(db, 35, 1, "2024-03-01", 0, 0, 0, 200, 200);
    ledgerRow(db, 35, 2, "2024-03-05", 4, 500, 100, 400, 600);
    ledgerRow(db, 33, 2, "2024-03-06", 7, 80, 350, 0, 0);
    // The invoice -5 is stored in both cases, but its ledger entry only when the range reaches it,
    // so that otherwise the account of 35 really ends at 600.
    if (first < 0)
        ledgerRow(db, 35, 3, "2024-03-06", -5, 0, 150.5, 0, 449.5);

    // Through the launcher's button, as the user prints it.
    RecoveryActions::registerActions();
    const QString portFile = m_t->home() + "/slip.prn";
    // Both printer ports lead to one file, so the test need not know which of them a button prints
    // on. They are set before the button runs and unset ahead of the first check that could leave
    // the test early.
    qputenv("CNORDA_PORT_LPT1", portFile.toLocal8Bit());
    qputenv("CNORDA_PORT_LPT3", portFile.toLocal8Bit());
    ScriptedDialogs dialogs;
    DistChoice c;
    c.values = {{C::dotMatrix, port}, {C::generalPort, !port}, {C::areas, QStringList{"7   WEST"}},
                {C::slipFrom, QString::number(first)}, {C::slipTo, "7"}};
    DistActions::run(button, DistRequest{db, c, nullptr, {}});
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    // The inner test keeps last() from being called on an empty list, since the message may be put
    // together even when the check passes.
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.shown().isEmpty() ? QString() : dialogs.last().text));

    QStringList shown;
    QString printedTotal;
    if (!port) {
        QVERIFY(ReportViewer::isShown("rptRecovery"));
        const RenderedReport rendered = ReportViewer::shown("rptRecovery");
        // The report has been copied by now, so the viewer can be closed before the checks; one
        // that fails then leaves no window open for the next row.
        ReportViewer::closeAll();
        for (const QList<DrawnItem> &page : rendered.pages)
            for (const DrawnItem &d : page) {
                if (d.kind != DrawnItem::Kind::Text)
                    continue;
                // A TotB of 0.00 marks a row that is not the customer's last. With the return in
                // the range, 35 has two rows, 0.00 and 449.50, and only the second counts.
                if (d.name == "TotB" && d.text != "0.00")
                    shown << d.text;
                if (d.name == "ReportTotB")
                    printedTotal = d.text;
                QVERIFY2(!d.text.contains("SETTLED", Qt::CaseInsensitive)
                             && !d.text.contains("CREDIT C", Qt::CaseInsensitive),
                         qPrintable(d.text));
            }
    } else {
        QFile f(portFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        QVERIFY(!text.contains("SETTLED STORE"));
        QVERIFY(!text.contains("CREDIT CORNER"));
        QVERIFY(text.contains("OWING MART"));
        for (const QString &line : text.split('\n')) {
            // Runs of blanks between the columns are reduced to one, so each figure becomes a word
            // of its own and the total is the last word of its line.
            const QStringList words = line.simplified().split(' ', Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (line.contains("Total:"))
                printedTotal = words.last();
            else if (line.contains("OWING MART"))
                for (const QString &w : words)
                    if (printed.contains(w))
                        shown << w;
        }
    }
    QCOMPARE(shown, printed);
    QCOMPARE(printedTotal, total);
}

CNORDA_TEST_MAIN(TstRecoverySlips)
#include "tst_recoveryslips.moc"
