/*
 * Builds customer and supplier ledgers, entry reports and period reports on a seeded database and
 * compares the rendered result with literal texts, for the ledgers with positions too. Before each
 * test init() saves two customer vouchers through VoucherEntry, which leaves customer 10 at 1000
 * and customer 11 at 200; the expected rows and totals build on that. Supplier tests enter their
 * own vouchers on top. The prepared reports go through render(), and band() cuts the outcome down
 * to one band where positions don't matter.
 */
#include "VoucherFixture.h"

#include "accounts/AccountLayouts.h"
#include "accounts/LedgerPrints.h"
#include "accounts/VoucherEntry.h"
#include "accounts/VoucherReports.h"

#include "core/Info.h"
#include "core/InfoCells.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using namespace voucherfixture;

namespace {
// Later than the 10 May that init() sets on the clock, so the two can't be mixed up: a reporting
// date of 20 May comes from the renderer's argument, a row date of 10 May from the voucher.
const QDate kToday(2024, 5, 20);
// Vouchers are entered and entry reports asked for under this same tag.
const QString kTag = QStringLiteral("[ WS-A ]");

RenderedReport render(const CoreReports::Prepared &p)
{
    return ReportRenderer::render(p.layout, p.data, kToday);
}

// The texts of one band in drawing order, "name text".
QStringList band(const RenderedReport &r, BandKind kind)
{
    // Page boundaries are lost in the list: texts of a later page simply follow. Items that are
    // not text are left out, so these lists say nothing about them.
    QStringList out;
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text && d.band == kind)
                out << d.name + QLatin1Char(' ') + d.text;
    return out;
}

} // namespace

class TstAccountReports : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void customerLedgerOnThePage();
    void customerLedgerOnAThermalRoll();
    void thermalChoice_data();
    void thermalChoice();
    void customerHeadingLines();
    void supplierLedger();
    void entryReports();
    void periodReport_data();
    void periodReport();
    void supplierPeriodReport();

private:
    // Valid only between init() and cleanup(). Qt Test runs the _data functions before init(), so
    // they must not call this.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstAccountReports::init()
{
    // Qt Test calls init() before each test and each data row, so every row starts from a new
    // TestDb and the vouchers one test saves never reach the next.
    m_t = std::make_unique<TestDb>();
    // On failure the macro returns from init(), so nothing is seeded into a database that did not
    // open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(db());
    Info::set(db(), InfoCells::BusinessName, QStringLiteral("CITY TRADERS"));
    Info::set(db(), InfoCells::BusinessAddress, QStringLiteral("Main Bazar"));
    Info::set(db(), InfoCells::ContactNumber, QStringLiteral("042-111"));
    // Set before the vouchers are entered, since they take their date from it: the reports below
    // expect 10 May 2024 on those rows.
    Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    // Customer 10: invoice 7 (1500), then a voucher receipt of 500 by
    // salesman 1; customer 11: a charge of 200 by salesman 2.
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    // The salesman box takes number and name in one text; the reports show the name alone.
    // Customer 10 goes from 1500 to 1500 - 500 = 1000, customer 11 from 0 to 0 + 200 = 200.
    for (const auto &[code, due, paid, salesman] :
         {std::tuple{"10", "0", "500", "1      ALI"}, std::tuple{"11", "200", "0", "2      BILAL"}}) {
        e.boxes.code = QString::fromLatin1(code);
        // A customer voucher goes on to the salesman after the code; a supplier voucher goes on to
        // the details instead, as the supplier tests check.
        QCOMPARE(e.lookup().focus, VoucherFocus::Salesman);
        e.boxes.salesman = QString::fromLatin1(salesman);
        e.boxes.due = QString::fromLatin1(due);
        e.boxes.paid = QString::fromLatin1(paid);
        e.amountsChanged();
        QCOMPARE(e.addLine(), VoucherFocus::Code);
    }
    // The yes has to be scripted before save(), because the call runs to its end before the test
    // could answer.
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
}

void TstAccountReports::cleanup()
{
    // The fixed time is set through a static call and would otherwise outlast this test. Qt Test
    // runs cleanup() after a failed test as well.
    Clock::reset();
    m_t.reset();
}

void TstAccountReports::customerLedgerOnThePage()
{
    // The heading is read separately and handed to the ledger, which adds the rows. false asks for
    // the page layout.
    const auto heading = LedgerPrints::customerHeading(db(), 10, QStringLiteral("AHMED TRADERS"));
    const RenderedReport r = render(LedgerPrints::customerLedger(db(), 10, heading, false));
    QCOMPARE(r.name, QStringLiteral("AccDetail"));
    // Positions are part of the comparison, so moving a control in the layout breaks this test
    // even when the texts stay right. The balance runs row by row: 1500 after the invoice, then
    // 1500 - 500 = 1000 after the voucher, which must agree with the closing balance and with the
    // credit sum less the debit sum.
    QCOMPARE(r.dump(), (QStringList{
        "1 ReportHeader Lbcomp 567,567 CITY TRADERS",
        "1 ReportHeader Lbadd 567,947 Main Bazar",
        "1 ReportHeader LbTel 567,1207 042-111",
        "1 ReportHeader Label1 567,1467 CUSTOMER ACCOUNT DETAILS",
        "1 ReportHeader Label11 567,1847 Name: AHMED TRADERS",
        "1 ReportHeader lblDate 6807,1847 Reporting Date :    20 May 2024",
        "1 ReportHeader Label15 567,2117 Address : Mall Road Lahore",
        "1 ReportHeader Label6 6807,2117 Opening Bal =  0.00",
        "1 PageHeader Cap1 567,2467 Date",
        "1 PageHeader Cap2 2367,2467 Detail",
        "1 PageHeader Cap3 5567,2467 Invoice Total",
        "1 PageHeader Cap4 6717,2467 Credit",
        "1 PageHeader Cap5 7767,2467 Balance",
        "1 PageHeader Cap6 8917,2467 Debit",
        "1 PageHeader Cap7 9967,2467 Ref #",
        "1 Detail Text1 567,2807 01 - May - 2024",
        "1 Detail Text2 2367,2807 Invoice No : 7",
        "1 Detail Text3 5567,2807 1500.00",
        "1 Detail Text4 6717,2807 1500.00",
        "1 Detail Text5 7767,2807 1500.00",
        "1 Detail Text6 8917,2807 0.00",
        "1 Detail Text7 9967,2807 1",
        "1 Detail Text1 567,3077 10 - May - 2024",
        "1 Detail Text2 2367,3077 General Transaction",
        "1 Detail Text3 5567,3077 0.00",
        "1 Detail Text4 6717,3077 0.00",
        "1 Detail Text5 7767,3077 1000.00",
        "1 Detail Text6 8917,3077 500.00",
        "1 Detail Text7 9967,3077 2",
        "1 ReportFooter Label13 567,3437 Closing Balance ",
        "1 ReportFooter Label12 2317,3437 1000.00",
        "1 ReportFooter SumCredit 6717,3437 1500.00",
        "1 ReportFooter SumDebit 8917,3437 500.00",
    }));
}

void TstAccountReports::customerLedgerOnAThermalRoll()
{
    const auto heading = LedgerPrints::customerHeading(db(), 10, QStringLiteral("AHMED TRADERS"));
    // The prepared report is kept in a variable because the check after the dump reads its layout,
    // not just the rendered texts.
    const CoreReports::Prepared p = LedgerPrints::customerLedger(db(), 10, heading, true);
    const RenderedReport r = render(p);
    QCOMPARE(r.name, QStringLiteral("AccDetTh"));
    // The roll has no columns for the invoice total and the reference, uses short dates, and puts
    // Debit before Balance. The amounts must still match the page version: 1500 credit, 500 debit,
    // 1000 closing.
    QCOMPARE(r.dump(), (QStringList{
        "1 ReportHeader Lbcomp 60,120 CITY TRADERS",
        "1 ReportHeader Lbadd 60,500 Main Bazar",
        "1 ReportHeader LbTel 60,760 042-111",
        "1 ReportHeader Label1 60,1020 CUSTOMER ACCOUNT DETAILS",
        "1 ReportHeader Label11 60,1400 Name: AHMED TRADERS",
        "1 ReportHeader lblDate 60,1640 Reporting Date :    20 May 2024",
        "1 ReportHeader Label15 60,1880 Address : Mall Road Lahore",
        "1 ReportHeader Label6 60,2120 Opening Bal =  0.00",
        "1 PageHeader Cap1 60,2440 Date",
        "1 PageHeader Cap2 900,2440 Detail",
        "1 PageHeader Cap3 2140,2440 Credit",
        "1 PageHeader Cap4 2800,2440 Debit",
        "1 PageHeader Cap5 3460,2440 Balance",
        "1 Detail Text1 60,2780 01-05-24",
        "1 Detail Text2 900,2780 Invoice No : 7",
        "1 Detail Text4 2140,2780 1500.00",
        "1 Detail Text6 2800,2780 0.00",
        "1 Detail Text5 3460,2780 1500.00",
        "1 Detail Text1 60,3000 10-05-24",
        "1 Detail Text2 900,3000 General Transaction",
        "1 Detail Text4 2140,3000 0.00",
        "1 Detail Text6 2800,3000 500.00",
        "1 Detail Text5 3460,3000 1000.00",
        "1 ReportFooter Label13 60,3300 Closing Balance ",
        "1 ReportFooter Label12 1360,3300 1000.00",
        "1 ReportFooter SumCredit 2140,3540 1500.00",
        "1 ReportFooter SumDebit 2800,3540 500.00",
    }));
    // Each heading stands over the box bound to the column it names.
    const ReportLayout &l = p.layout;
    // Control names can't prove the pairing, as the numbers differ between the bands: Cap4 "Debit"
    // stands at 2800 over Text6, and Cap5 "Balance" at 3460 over Text5. The loop therefore pairs a
    // caption with the field at the same x and compares the field's bound column with the caption.
    for (const QString &column : {QStringLiteral("Credit"), QStringLiteral("Debit"), QStringLiteral("Balance")}) {
        const ReportItem *caption = nullptr;
        for (const ReportItem &i : l.band(BandKind::PageHeader).items)
            if (i.kind == ItemKind::Label && i.caption == column)
                caption = &i;
        // Must come before the next search, which reads the caption's x and would follow a null
        // pointer.
        QVERIFY2(caption, qPrintable(column));
        const ReportItem *under = nullptr;
        for (const ReportItem &i : l.band(BandKind::Detail).items)
            if (i.kind == ItemKind::Field && i.x == caption->x)
                under = &i;
        QVERIFY2(under, qPrintable(column));
        QCOMPARE(under->field, column);
    }
}

void TstAccountReports::thermalChoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("thermal");
    // The printer kind travels as an int, which Qt Test can store without the enum being
    // registered as a metatype; thermalChoice() casts it back.
    const int thermal = int(Options::PrinterKind::Thermal);
    QTest::newRow("thermal style 2") << thermal << 2 << true;
    QTest::newRow("thermal style 3") << thermal << 3 << true;
    // The roll needs both a thermal printer and a style: style 0 falls back to the page, and style
    // 2 on a laser printer, in the next row, changes nothing.
    QTest::newRow("thermal without a style") << thermal << 0 << false;
    QTest::newRow("laser") << int(Options::PrinterKind::Laser) << 2 << false;
    QTest::newRow("dot matrix") << int(Options::PrinterKind::DotMatrix) << 1 << false;
}

void TstAccountReports::thermalChoice()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, thermal);
    Options o;
    o.printerKind = Options::PrinterKind(kind);
    o.thermalStyle = style;
    QCOMPARE(LedgerPrints::thermal(o), thermal);
    // Runs the same options through the whole report, so the choice is checked where it takes
    // effect and not just in thermal(). Customer 11 has a single ledger row, the charge of 200
    // saved by init().
    const CoreReports::Prepared p = VoucherReports::accountReport(db(), VoucherKind::customers(), 11, "typed", o);
    QCOMPARE(p.layout.name, thermal ? QStringLiteral("AccDetTh") : QStringLiteral("AccDetail"));
    QCOMPARE(p.data.rows.rows.size(), 1);
}

void TstAccountReports::customerHeadingLines()
{
    // The name line repeats the text passed in, while address and balance are read from the
    // database; "as typed" matches no stored name and so shows which source was used.
    const auto line = [&](qint64 acc) {
        const LedgerPrints::Heading h = LedgerPrints::customerHeading(db(), acc, QStringLiteral("as typed"));
        return QStringList{h.nameLine, h.secondLine, h.closing};
    };
    // The balance was seeded as 0; the 200.00 is the charge that init() saved, so the heading
    // follows saved vouchers.
    QCOMPARE(line(11), (QStringList{"Name: as typed", "Address : Canal Road Multan", "200.00"}));
    // No address: nothing after the colon; no customer: no balance either.
    QCOMPARE(line(12), (QStringList{"Name: as typed", "Address : ", "300.00"}));
    QCOMPARE(line(99), (QStringList{"Name: as typed", "Address : ", ""}));
    // A ledger without rows must still render, and its sum must print as 0.00 rather than stay
    // blank.
    const RenderedReport r = render(LedgerPrints::customerLedger(db(), 99, LedgerPrints::customerHeading(db(), 99, ""), false));
    QCOMPARE(band(r, BandKind::Detail), QStringList());
    QCOMPARE(r.textOf("SumCredit"), QStringLiteral("0.00"));
}

void TstAccountReports::supplierLedger()
{
    // Unlike the customer heading, this one takes no name: it looks the supplier up by number.
    const RenderedReport r =
        render(LedgerPrints::supplierLedger(db(), 5, LedgerPrints::supplierHeading(db(), 5)));
    QCOMPARE(r.name, QStringLiteral("PartyDetail"));
    // The card's 2000 stands under Card Total with a Credit of 0.00, yet the balance is 2000.00,
    // so the charge counts without being repeated as credit. The last column shows the row's
    // Entry, 2, and not its card number 41.
    QCOMPARE(r.dump(), (QStringList{
        "1 ReportHeader Lbcomp 567,567 CITY TRADERS",
        "1 ReportHeader Lbadd 567,947 Main Bazar",
        "1 ReportHeader LbTel 567,1207 042-111",
        "1 ReportHeader Label10 567,1467 SUPPLIER ACCOUNT DETAILS",
        "1 ReportHeader Label11 567,1847 Supplier :5 : KARIM SONS",
        "1 ReportHeader lblDate 6807,1847 Reporting Date :    20 May 2024",
        "1 ReportHeader Label15 567,2117 Address : Saddar",
        "1 ReportHeader Label6 6807,2117 Opening Bal =  0.00",
        "1 PageHeader Cap1 567,2467 Date",
        "1 PageHeader Cap2 1917,2467 Detail",
        "1 PageHeader Cap3 5467,2467 Card Total",
        "1 PageHeader Cap4 6667,2467 Credit",
        "1 PageHeader Cap5 7767,2467 Balance",
        "1 PageHeader Cap6 8967,2467 Debit",
        "1 PageHeader Cap7 10067,2467 Entry",
        "1 Detail Text1 567,2807 01-May-2024",
        "1 Detail Text2 1917,2807 Card No : 41",
        "1 Detail Text3 5467,2807 2000.00",
        "1 Detail Text4 6667,2807 0.00",
        "1 Detail Text5 7767,2807 2000.00",
        "1 Detail Text6 8967,2807 0.00",
        "1 Detail Text7 10067,2807 2",
        "1 ReportFooter Label7 567,3167 Net Balance : 2000.00",
    }));
    // A supplier that does not exist: the parts after the labels stay empty.
    const LedgerPrints::Heading none = LedgerPrints::supplierHeading(db(), 99);
    // The supplier's closing text carries its own label, so "Net Balance : " remains when the
    // amount is missing; the customer's closing is the bare amount and becomes empty.
    QCOMPARE((QStringList{none.nameLine, none.secondLine, none.closing}),
             (QStringList{"Supplier :99 : ", "Address : ", "Net Balance : "}));
}

void TstAccountReports::entryReports()
{
    // These two lines were already saved by init(), while the supplier line below is only added
    // and never saved. Both kinds must appear in the entry report.
    const RenderedReport c = render(VoucherReports::entryReport(db(), VoucherKind::customers(), kTag));
    QCOMPARE(c.name, QStringLiteral("rptEntry"));
    QCOMPARE(band(c, BandKind::Detail), (QStringList{
        "Text1 10", "Text2 AHMED TRADERS", "Text3 General Transaction", "Text4 0.00", "Text5 500.00", "Text6 ALI",
        "Text7 10-May-2024", "Text8 1000.00",
        "Text1 11", "Text2 AHMED MEDICOS", "Text3 General Transaction", "Text4 200.00", "Text5 0.00",
        "Text6 BILAL", "Text7 10-May-2024", "Text8 200.00"}));
    // Due is 0 + 200 and received is 500 + 0, each summed over both lines.
    QCOMPARE(band(c, BandKind::ReportFooter), (QStringList{"Label3 Total :", "SumDue 200.00", "SumRec 500.00"}));
    // The period report prints its salesman line in this label of the same layout; an entry report
    // has to leave it empty.
    QCOMPARE(c.textOf("Label1"), QString());

    ScriptedDialogs dialogs;
    VoucherEntry s(db(), VoucherKind::suppliers(), kTag);
    s.open();
    s.boxes.code = "6";
    QCOMPARE(s.lookup().focus, VoucherFocus::Details);
    // Typed details replace the "General Transaction" that appears on vouchers where the box is
    // left alone.
    s.boxes.details = "Freight";
    s.boxes.due = "75";
    s.boxes.paid = "0";
    s.amountsChanged();
    QCOMPARE(s.addLine(), VoucherFocus::Code);
    const RenderedReport r = render(VoucherReports::entryReport(db(), VoucherKind::suppliers(), kTag));
    QCOMPARE(r.name, QStringLiteral("rptSuppEntry"));
    // The supplier layout has neither a salesman nor a balance, so the date is the sixth text here
    // and not the seventh.
    QCOMPARE(band(r, BandKind::Detail), (QStringList{"Text1 6", "Text2 KARACHI PHARMA", "Text3 Freight", "Text4 75.00",
                                                     "Text5 0.00", "Text6 10-May-2024"}));
    QCOMPARE(band(r, BandKind::ReportFooter), (QStringList{"Label3 Total :", "SumDue 75.00", "SumPaid 0.00"}));
}

void TstAccountReports::periodReport_data()
{
    // The salesman is given as the text of the box; both a blank " " and an empty "" must count as
    // all salesmen.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<QString>("salesmanLine");
    QTest::addColumn<QStringList>("rows"); // account and salesman of each row

    // Invoice rows carry no salesman and are listed under "All".
    QTest::newRow("all salesmen") << QDate(2024, 5, 1) << QDate(2024, 5, 31) << " " << "Salesman : All"
                                  << QStringList{"10 ", "12 ", "11 BILAL", "10 ALI"};
    // Naming a salesman drops ALI's voucher and also the invoice rows, which have none.
    QTest::newRow("one salesman") << QDate(2024, 5, 1) << QDate(2024, 5, 31) << "2      BILAL"
                                  << "Salesman : 2      BILAL" << QStringList{"11 BILAL"};
    // Customer 12's invoice is dated 2 May, so a range that starts and ends that day finds it only
    // if both ends count.
    QTest::newRow("one day, both ends included") << QDate(2024, 5, 2) << QDate(2024, 5, 2) << "" << "Salesman : All"
                                                 << QStringList{"12 "};
    // Ends on 9 May, one day before the vouchers, which leaves just the two invoices of 1 and 2
    // May.
    QTest::newRow("before the vouchers") << QDate(2024, 4, 1) << QDate(2024, 5, 9) << "" << "Salesman : All"
                                         << QStringList{"10 ", "12 "};
}

void TstAccountReports::periodReport()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, salesman);
    QFETCH(QString, salesmanLine);
    QFETCH(QStringList, rows);
    const CoreReports::Prepared p = VoucherReports::periodReport(db(), VoucherKind::customers(), from, to, salesman);
    QCOMPARE(p.layout.name, QStringLiteral("rptEntry"));
    // Account and salesman are joined with a space even when the salesman is empty, hence expected
    // rows such as "10 " with a trailing blank. The comparison also fixes the order of the rows.
    QStringList got;
    for (int i = 0; i < p.data.rows.rows.size(); ++i)
        got << p.data.rows.value(i, "AccNo").toString() + QLatin1Char(' ') + p.data.rows.value(i, "SName").toString();
    QCOMPARE(got, rows);
    const RenderedReport r = render(p);
    QCOMPARE(r.textOf("Label1"), salesmanLine);
    // Checks only that the report carries the line for these dates; its wording is compared with a
    // literal in supplierPeriodReport().
    QCOMPARE(r.textOf("Label2"), VoucherReports::periodLine(from, to));
}

void TstAccountReports::supplierPeriodReport()
{
    ScriptedDialogs dialogs;
    VoucherEntry s(db(), VoucherKind::suppliers(), kTag);
    s.open();
    // One supplier is only charged and the other only paid, so swapped amount columns would show
    // in the rows and in the totals.
    for (const auto &[code, due, paid] : {std::tuple{"6", "1000", "0"}, std::tuple{"7", "0", "400"}}) {
        s.boxes.code = QString::fromLatin1(code);
        QCOMPARE(s.lookup().focus, VoucherFocus::Details);
        s.boxes.due = QString::fromLatin1(due);
        s.boxes.paid = QString::fromLatin1(paid);
        QCOMPARE(s.addLine(), VoucherFocus::Code);
    }
    dialogs.answer(true);
    QCOMPARE(s.save(), VoucherEntry::SaveOutcome::Saved);
    // The range ends on the very day the vouchers are dated, so they are found only if the last
    // day is included. No salesman is passed for suppliers.
    const RenderedReport r = render(
        VoucherReports::periodReport(db(), VoucherKind::suppliers(), QDate(2024, 5, 1), QDate(2024, 5, 10)));
    QCOMPARE(r.textOf("Label2"), QStringLiteral("From : 01-May-2024  To: 10-May-2024"));
    // Supplier 5's card is listed with 0.00 due, because its 2000 is stored as the card total and
    // its credit is 0. The due sum below is therefore 0 + 1000 + 0 = 1000, not 3000.
    QCOMPARE(band(r, BandKind::Detail), (QStringList{
        "Text1 5", "Text2 KARIM SONS", "Text3 Card No : 41", "Text4 0.00", "Text5 0.00", "Text6 01-May-2024",
        "Text1 6", "Text2 KARACHI PHARMA", "Text3 General Transaction", "Text4 1000.00", "Text5 0.00",
        "Text6 10-May-2024",
        "Text1 7", "Text2 LAHORE LABS", "Text3 General Transaction", "Text4 0.00", "Text5 400.00",
        "Text6 10-May-2024"}));
    QCOMPARE(band(r, BandKind::ReportFooter), (QStringList{"Label3 Total :", "SumDue 1000.00", "SumPaid 400.00"}));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
CNORDA_TEST_MAIN(TstAccountReports)
#include "tst_accountreports.moc"
