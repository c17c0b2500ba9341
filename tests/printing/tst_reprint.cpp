// The invoice view's print: the choice of the layout with the view's
// arguments, and the dot-matrix reprint (queue, staging and the layouts
// byte for byte), also from the view itself through the routine the
// program sets at start.

#include "SavedInvoiceFixture.h"

#include "app/ReprintSetup.h"
#include "invoice/InvoiceView.h"
#include "invoice/InvoiceViewControls.h"
#include "invoice/InvoiceViewScreen.h"
#include "platform/widgets/ReportPreviewWindow.h"
#include "printing/PageLayouts.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/PageOutput.h"
#include "printing/PrintRemote.h"
#include "printing/Reprint.h"
#include "printing/ReprintStyles.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Routine = PrintLayouts::Routine;
using Outcome = InvoicePrint::Outcome;

// layoutCalls_data() has a Routine column, and QTest::addColumn() and QFETCH need the type known
// to Qt's meta-type system. The macro must stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Routine)

namespace {
// The test rows carry it as an int. layoutCalls() turns Laser into the laser printer kind and any
// other value into the thermal one.
enum Kind { DotMatrix, Laser, Thermal };
// Laser choices in the options screen's order.
enum { General, CompanyGroups, BatchExpiry, Monogram, Memo, Personal, HalfPage, Short };
// ESC j 30 sent twice, six bytes in all: the reverse feed of 2 that the "full" options ask for.
// ESC j moves the paper backwards.
const QByteArray kFeed2 = QByteArray("\x1bj\x1e\x1bj\x1e");
} // namespace

// Every test row starts from init(): a database of its own with invoice 57 saved, the printer port
// turned into a file, and a fixed clock. The tests then print through Reprint and compare the
// file, the queue table, the staging table or the recorded layout calls with what they expect.
class TstReprint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenBytes_data();
    void goldenBytes();
    void reverseFeedOnlyForASinglePrint_data();
    void reverseFeedOnlyForASinglePrint();
    void sameBytesWhateverTheDateOrder();
    void layoutFacts();
    void stagedFromTheViewLines();
    void style6PageHeightFromTheViewLines();
    void layoutCalls_data();
    void layoutCalls();
    void emptyViewPrintsNothing_data();
    void emptyViewPrintsNothing();
    void printToRemoteQueuesTheShownInvoice();
    void portFailureSaysPrinterNotReady();
    void fromTheInvoiceView();
    void returnInvoiceOnEveryDotPrint_data();
    void returnInvoiceOnEveryDotPrint();
    void pdfFromTheViewsF4_data();
    void pdfFromTheViewsF4();

private:
    // What the reprint sends to the port (style 6: its text columns).
    QByteArray printed(int style, const ViewInvoiceToPrint &view);

    // Made anew by init() and dropped by cleanup() for every row, so rows that one test stages or
    // queues never reach the next.
    std::unique_ptr<TestDb> m_t;
    // The file that receives what is written to the port. It does not exist until something is
    // printed, which is how tests see that nothing was.
    QString m_port;
    // Settings::live() is shared by the whole process and the tests change it freely. The values
    // from before the test are kept here and put back by cleanup().
    KeptSettings m_kept;
    // Filled by the recorders that layoutCalls() registers in place of the real layouts, and
    // emptied by init().
    QList<PrintLayouts::Call> m_calls;
};

// Qt Test runs this before each test function and again before each of its data rows.
void TstReprint::init()
{
    // Must come before any change to the live settings, or cleanup() would restore values a test
    // had already altered.
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    saveInvoice(m_t->db(), 57, savedLines());
    m_port = portToFile(m_t->home());
    m_calls.clear();
    // The prints are compared byte for byte with stored files, so a date or time taken from the
    // clock must be the same on every run.
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 9)));
}

// Runs after every row, a failed one included. It takes back process-wide state that a test may
// have left: layouts, the view's print routine, the PDF target, the default locale, the settings,
// the port variable and the clock.
void TstReprint::cleanup()
{
    // The recorders of layoutCalls() capture this object, so they are taken out of the registry
    // before another test prints.
    PrintLayouts::clear();
    InvoiceViewPrinting::setRoutine({});
    PageOutput::setPdfFileForTesting(QString());
    QLocale::setDefault(QLocale::c());
    m_t.reset();
    m_kept.restore();
    qunsetenv("CNORDA_PORT_LPT1");
    Clock::reset();
}

// Styles 0 to 5 go the whole way through Reprint::prnt() and are read back from the port file.
// Style 6 is not read from the port: its rows are staged here and its bytes built directly. If the
// print does not end in Printed, or a dialog came up, the result is the text "not printed", which
// then fails the caller's comparison.
QByteArray TstReprint::printed(int style, const ViewInvoiceToPrint &view)
{
    Settings::live().shared.dotStyle = style;
    if (style == 6) {
        // The length at which style 6 cuts item names depends on whether a warranty is printed, so
        // the option is read before the lines are staged.
        const bool warranty = Settings::live().options.warranty != Options::Warranty::None;
        const auto rows =
            PrintStaging::stage(m_t->db(), Workstation::tag(), view.lines, ReprintStyles::nameCut(6, warranty));
        return Reprint::styleBytes(6, Reprint::dotInvoice(m_t->db(), view, rows), view.singlePrint);
    }
    // Some tests print more than once in a row. Without this, a print that wrote nothing would be
    // taken for a good one because of the bytes left by the one before.
    QFile::remove(m_port);
    ScriptedDialogs dialogs;
    const Reprint::Result r = Reprint::prnt(m_t->db(), view);
    if (r.outcome != Outcome::Printed || !dialogs.shown().isEmpty())
        return QByteArray("not printed");
    return fileBytes(m_port);
}

// Seven styles, each full and plain, make 14 rows, and two special cases bring them to 16. The
// row's "on" switches the whole set of options at once.
void TstReprint::goldenBytes_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("single");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("golden");
    for (int style = 0; style <= 6; ++style) {
        // "full": heading, warranty 1, balance box, discount percent, bold,
        // reverse feed 2, blank lines 2; "plain": all off, blank lines 1.
        QTest::addRow("style %d full", style) << style << true << true << 3 << QString("reprint-style%1-full.prn").arg(style);
        QTest::addRow("style %d plain", style) << style << false << true << 3
                                               << QString("reprint-style%1-plain.prn").arg(style);
    }
    // The same options as "style 0 full" with only the single print switched off, so its golden
    // file shows what continuous printing changes. fromTheInvoiceView() compares with this file
    // too.
    QTest::newRow("style 0 full, continuous") << 0 << true << false << 3 << QString("reprint-style0-continuous.prn");
    // Any line count other than 3 makes goldenBytes() build numbered lines in place of the saved
    // ones.
    QTest::newRow("style 4, 21 lines") << 4 << true << true << 21 << QString("reprint-style4-21lines.prn");
}

// The options are set before the view is printed, since the reprint reads them from the live
// settings at that moment.
void TstReprint::goldenBytes()
{
    QFETCH(int, style);
    QFETCH(bool, on);
    QFETCH(bool, single);
    QFETCH(int, lines);
    QFETCH(QString, golden);
    setPrintOptions(on, style);
    // Bold print is a cell in the database, not one of the live settings, so it has to be set
    // apart from the other options.
    Info::set(m_t->db(), InfoCells::BoldPrint, on ? "1" : "0");
    // With 3 lines the view holds the same lines init() saved for invoice 57. With 21 it holds
    // lines that differ from the saved ones, so that golden file also shows that the reprint
    // prints the view's lines.
    ViewInvoiceToPrint view = lines == 3 ? viewOf(57, savedLines()) : viewOf(57, numberedLines(lines));
    view.singlePrint = single;
    const QByteArray bytes = printed(style, view);
    QVERIFY2(sameAsGolden(bytes, "printing", golden), qPrintable("differs from " + golden));
    // No balance lines, whatever the balance box says.
    QVERIFY(!bytes.contains("Balance"));
    QVERIFY(!bytes.contains("Received"));
}

void TstReprint::returnInvoiceOnEveryDotPrint_data()
{
    QTest::addColumn<int>("style");
    for (int style = 0; style <= 6; ++style)
        QTest::addRow("style %d", style) << style;
}

// The same return is printed twice: by the reprint from the view's values, and by the print
// server's code from the saved rows. Each has a golden file of its own, as the two layouts need
// not agree.
void TstReprint::returnInvoiceOnEveryDotPrint()
{
    // Return invoice -5: 4 returned, bonus 1. The view shows it with those
    // quantities; the print server reads them from Ret and BonRet.
    QFETCH(int, style);
    setPrintOptions(false, style);
    saveReturnInvoice(m_t->db(), -5, returnedLines());
    ViewInvoiceToPrint view = viewOf(-5, returnedLines());
    view.returnInvoice = true;
    const QByteArray reprint = printed(style, view);
    const auto saved = RemoteInvoice::read(m_t->db(), -5);
    QVERIFY(saved);
    QCOMPARE(saved->lines.first().qty, 4.0);
    QCOMPARE(saved->lines.first().bonus, 1.0);
    const QByteArray server = PrintRemote::styleBytes(style, *saved);
    const bool reprintSame = sameAsGolden(reprint, "printing", QString("reprint-return-style%1.prn").arg(style));
    const bool serverSame = sameAsGolden(server, "printing", QString("server-return-style%1.prn").arg(style));
    QVERIFY2(reprintSame, "the reprint differs from its golden file");
    QVERIFY2(serverSame, "the server's print differs from its golden file");
    // Style 6 spaces the title out, one blank between letters and three between the words, so a
    // search for the plain words would miss it.
    const QByteArray title = style == 6 ? "R E T U R N   I N V O I C E" : "RETURN INVOICE";
    // The reprint's style 4 fills a pre-printed cash memo: it prints no title.
    QVERIFY(style == 4 ? !reprint.contains("INVOICE") : reprint.contains(title));
    QVERIFY(server.contains(title));
}

// Styles 0, 2, 4 and 5 feed back and styles 1 and 3 do not, even with the feed switched on. For
// style 4 the flag is not read, as its expected bytes have a branch of their own.
void TstReprint::reverseFeedOnlyForASinglePrint_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("feeds");
    QTest::newRow("style 0") << 0 << true;
    QTest::newRow("style 1") << 1 << false;
    QTest::newRow("style 2") << 2 << true;
    QTest::newRow("style 3") << 3 << false;
    QTest::newRow("style 4") << 4 << true;
    QTest::newRow("style 5") << 5 << true;
}

// One view is printed as a single print and then as a continuous one, and the first must equal the
// second with the feed bytes put in front. For style 4, mid(1) drops the first byte of the
// continuous print; the expected bytes give it back as \x12 after the feed, followed by the line
// end and one blank.
void TstReprint::reverseFeedOnlyForASinglePrint()
{
    QFETCH(int, style);
    QFETCH(bool, feeds);
    setPrintOptions(true, style);
    ViewInvoiceToPrint view = viewOf(57, savedLines());
    const QByteArray single = printed(style, view);
    view.singlePrint = false;
    const QByteArray continuous = printed(style, view);
    // Looks for the ESC j command alone, without its distance, so a reverse feed of whatever
    // length would fail here.
    QVERIFY(!continuous.contains("\x1bj"));
    // Otherwise the two prints are the same bytes. The feed has no line
    // end, so style 4's Tab(6) after it is already passed: the business
    // name goes to the next line.
    if (style == 4)
        QCOMPARE(single, kFeed2 + "\x12\r\n " + continuous.mid(1));
    else
        QCOMPARE(single, feeds ? kFeed2 + continuous : continuous);
}

// The same view is printed under a month-first, a day-first and a German default locale. cleanup()
// sets the C locale again.
void TstReprint::sameBytesWhateverTheDateOrder()
{
    setPrintOptions(true, 0);
    ViewInvoiceToPrint view = viewOf(57, savedLines());
    // There is no month 13, so a month-first reading of this date fails or swaps its parts and
    // shows up in the print. "05-03-2024" further down is the harder case: it is valid both ways,
    // as 5 March or as 3 May.
    view.date = "13-03-2024";
    QByteArrayList out;
    for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        out << printed(0, view);
    }
    // The first print is checked against the literal text, because three prints that were wrong in
    // the same way would still equal each other.
    QVERIFY(out.at(0).contains("Date       :13-03-2024\r\n"));
    QCOMPARE(out.at(1), out.at(0));
    QCOMPARE(out.at(2), out.at(0));
    // Both calls run while the German locale from the loop's last round is still the default. Text
    // that is no date comes back unchanged.
    QCOMPARE(Reprint::viewDate("05-03-2024"), QString("05-03-2024"));
    QCOMPARE(Reprint::viewDate("no date"), QString("no date"));
}

// A few rules of the layouts, checked on the printed lines themselves.
void TstReprint::layoutFacts()
{
    // Gives the first printed line that contains the part, or an empty array if none does. The
    // split is at the line feed only, so each line keeps its \r, and the expected strings below
    // must end with it.
    auto lineWith = [](const QByteArray &bytes, const QByteArray &part) {
        for (const QByteArray &l : bytes.split('\n'))
            if (l.contains(part))
                return l;
        return QByteArray();
    };
    const ViewInvoiceToPrint view = viewOf(57, savedLines());

    // Style 2: the percent in the discount column even with the amount
    // chosen; the tab bytes written as they are, the view's total at 78.
    setPrintOptions(false, 2);
    QByteArray bytes = printed(2, view);
    QVERIFY(lineWith(bytes, "BALL PEN BLUE").contains("  10.00 "));
    // An empty result from lineWith() would pass this negative check; the positive check before it
    // has already proved that the line is there.
    QVERIFY(!lineWith(bytes, "BALL PEN BLUE").contains(" 50.00"));
    QCOMPARE(lineWith(bytes, "INVOICE TOTAL :"),
             QByteArray("INVOICE TOTAL :\tItems : 3") + QByteArray(29, ' ') + "72.50  21.90    1152.00\r");
    QCOMPARE(lineWith(bytes, "FINAL AMOUNT"), QByteArray("\t\t\t") + QByteArray(23, ' ') + "FINAL AMOUNT :   RS. 1152.00\r");

    // Style 1: a total of seven characters leaves six spaces after the caption.
    setPrintOptions(false, 1);
    // The total's line opens with SO, which starts double width on ESC/P printers, and closes with
    // SI, which selects condensed print.
    QVERIFY(printed(1, view).contains(" \x0eInvoice Total :       1152.00\x0f\r\n"));

    // Style 3: the name after "CUSTOMER :" and again in upper case.
    setPrintOptions(false, 3);
    bytes = printed(3, view);
    QVERIFY(bytes.contains("CUSTOMER :Ahmad Traders\x0f"));
    QVERIFY(bytes.contains("CUSTOMER NAME : AHMAD TRADERS"));
    QVERIFY(lineWith(bytes, "CUSTOMER NAME").endsWith("Sal.Man  : Imran Khan  3\r"));

    // Style 4: the number as the view shows it, with no space before it;
    // style 5: bonus 2 on quantity 10 leads with blanks, not dashes.
    setPrintOptions(false, 4);
    // 51 blanks put the number in column 52, and the line ends right after it.
    QVERIFY(printed(4, view).contains("\r\n" + QByteArray(51, ' ') + "57\r\n"));
    setPrintOptions(false, 5);
    QVERIFY(printed(5, view).contains("\r\n10   2    | SOAP BAR"));

    // A return invoice prints its negative number as the view shows it.
    ViewInvoiceToPrint ret = view;
    // The number, its text and the return flag are set together, as the view would give them. No
    // invoice -4 is saved first: what is printed comes from the view.
    ret.invNo = -4;
    ret.numberText = "-4";
    ret.returnInvoice = true;
    setPrintOptions(false, 0);
    QVERIFY(printed(0, ret).contains("Invoice No :-4\x0f"));
}

// Printinv is shared between workstations, and CompN tells whose rows are whose. The test prints
// beside another workstation's row and checks both its own rows and the foreign one.
void TstReprint::stagedFromTheViewLines()
{
    setPrintOptions(false, 1);
    const QString other = "[ OTHER ]";
    // A row of another workstation, put in before the print. The check at the end finds it again
    // if staging clears only the rows under its own tag.
    m_t->db().exec("INSERT INTO Printinv (Sno, Itemcode, ItemName, CompN) VALUES (0, 'X', 'Kept', ?)", {other});
    QVERIFY(printed(1, viewOf(57, savedLines())) != "not printed");
    // The view's lines in list order; style 1 of the reprint cuts names to
    // 30 (the invoice window's cuts them to 20) and keeps the cut name.
    const Rows rows = m_t->db().rows("SELECT Sno, Itemcode, ItemName, Company FROM Printinv WHERE CompN = ? ORDER BY Sno",
                                     {Workstation::tag()});
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value(2).toString(), QString("Soap Bar"));
    QCOMPARE(rows.at(0).value(3).toString(), QString("Alpha Pharma"));
    QCOMPARE(rows.at(2).value(1).toString(), QString("C3"));
    QCOMPARE(rows.at(2).value(2).toString(), kName45.left(30));
    QCOMPARE(m_t->db().scalar("SELECT ItemName FROM Printinv WHERE CompN = ?", {other}).toString(), QString("Kept"));
}

void TstReprint::style6PageHeightFromTheViewLines()
{
    // 10 view lines, 2 blank lines, heading and warranty:
    // 200 x (2 + 26 + 10) + 1000 + 2800.
    setPrintOptions(true, 6);
    // Starts at 0 so that the 200 checked at the end can only have been put there by the print
    // itself.
    Settings::live().shared.printLineHeight = 0;
    const QString pdf = m_t->home() + "/reprint.pdf";
    // Through prnt() style 6 is drawn on a page and not sent as bytes to the port, so the page is
    // caught in a PDF file. cleanup() sets the path back to empty.
    PageOutput::setPdfFileForTesting(pdf);
    ScriptedDialogs dialogs;
    QCOMPARE(Reprint::prnt(m_t->db(), viewOf(57, numberedLines(10))).outcome, Outcome::Printed);
    QVERIFY(dialogs.shown().isEmpty());
    // The page size is read straight from the PDF's bytes. Reading them as Latin-1 turns each byte
    // into one character, so the binary parts of the file do not upset the search.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(fileBytes(pdf)));
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1).toDouble(), 600.0);
    // The height is worked out in twips, 20 to the point: 200 x 38 = 7600, plus 3800, is 11400
    // twips or 570 points. The width of 600 points is 12000 twips.
    QCOMPARE(m.captured(2).toDouble(), 11400 / 20.0);
    QCOMPARE(Settings::live().shared.printLineHeight, 200);
}

// The first four columns are what the test sets, the other seven the arguments the layout must
// receive. Enum values are cast to int because a row's values must have exactly the type of their
// column.
void TstReprint::layoutCalls_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style"); // laser choice or thermal style
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("ret");
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("showBalance");
    QTest::addColumn<double>("received");
    QTest::addColumn<bool>("printTwice");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("isReturn");

    QTest::newRow("monogram") << int(Laser) << int(Monogram) << true << false << Routine::Monogram << "" << false << 0.0
                              << false << 2 << false;
    QTest::newRow("monogram, return") << int(Laser) << int(Monogram) << true << true << Routine::Monogram << "" << false
                                      << 0.0 << false << 2 << true;
    // The amount received comes from the invoice's ledger row; continuous
    // printing shows the balance block.
    QTest::newRow("personal, single") << int(Laser) << int(Personal) << true << false << Routine::Page << "rptPersonal2"
                                      << false << 300.0 << false << 2 << false;
    QTest::newRow("personal, continuous") << int(Laser) << int(Personal) << false << false << Routine::Page
                                          << "rptPersonal2" << true << 300.0 << false << 2 << false;
    QTest::newRow("half page, continuous") << int(Laser) << int(HalfPage) << false << false << Routine::Page
                                           << "rptInvHalfP" << true << 300.0 << false << 2 << false;
    QTest::newRow("personal, return without ledger row") << int(Laser) << int(Personal) << false << true
                                                         << Routine::Page << "rptPersonal2" << true << 0.0 << false << 2
                                                         << true;
    QTest::newRow("batch expiry") << int(Laser) << int(BatchExpiry) << true << true << Routine::BatchExpiry << ""
                                  << false << 0.0 << false << 2 << true;
    // Invoice 57 has 300 received in the ledger, yet this row expects 0. Only rows with
    // Routine::Page expect an amount received.
    QTest::newRow("memo") << int(Laser) << int(Memo) << true << false << Routine::Memo << "" << false << 0.0 << false
                          << 2 << false;
    // Company groups is the one layout here that gets source 1; the other rows expect 2.
    QTest::newRow("company groups, single") << int(Laser) << int(CompanyGroups) << true << false
                                            << Routine::CompanyGroups << "" << false << 0.0 << false << 1 << false;
    // The only row that expects printTwice: this layout answers continuous printing with a second
    // copy, not with the balance block.
    QTest::newRow("company groups, continuous") << int(Laser) << int(CompanyGroups) << false << false
                                                << Routine::CompanyGroups << "" << false << 0.0 << true << 1 << false;
    // A return does not go to the company groups layout. It falls back to the general one, and the
    // source becomes 2 with it.
    QTest::newRow("company groups, return: general") << int(Laser) << int(CompanyGroups) << true << true
                                                     << Routine::General << "" << false << 0.0 << false << 2 << true;
    QTest::newRow("short") << int(Laser) << int(Short) << true << true << Routine::Short << "" << false << 0.0 << false
                           << 2 << true;
    QTest::newRow("general") << int(Laser) << int(General) << false << false << Routine::General << "" << false << 0.0
                             << false << 2 << false;
    // The receipts take no balance and no return flag.
    QTest::newRow("thermal 1") << int(Thermal) << 1 << false << true << Routine::Thermal1 << "" << false << 0.0 << false
                               << 2 << false;
    QTest::newRow("thermal 2") << int(Thermal) << 2 << true << false << Routine::ThermalReport << "rptInvTherm2" << false
                               << 0.0 << false << 2 << false;
    QTest::newRow("thermal 3") << int(Thermal) << 3 << true << false << Routine::ThermalReport << "rptInvThermShort"
                               << false << 0.0 << false << 2 << false;
}

// Every layout routine is replaced by a recorder, so nothing is drawn. The test sees which routine
// the reprint chose and with which arguments.
void TstReprint::layoutCalls()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, single);
    QFETCH(bool, ret);
    QFETCH(Routine, routine);
    QFETCH(QString, report);
    QFETCH(bool, showBalance);
    QFETCH(double, received);
    QFETCH(bool, printTwice);
    QFETCH(int, source);
    QFETCH(bool, isReturn);
    // The ledger row for invoice 57: of 1152, 300 was received and 852 is still owed. The 300 in
    // Debit is the amount the page rows expect. The returns in this test are numbered -4, which
    // has no row here, so they get 0.
    m_t->db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
                   "VALUES (1, 101, '2024-03-05', 57, 'Invoice No : 57', 1152, 300, 852, 852, 1, 1)");
    Options &o = Settings::live().options;
    o.printPreviousBalance = true;
    o.printRemote = true; // page and thermal printers never use the queue
    o.printerKind = kind == Laser ? Options::PrinterKind::Laser : Options::PrinterKind::Thermal;
    // The laser setting holds a code and not the position in the options list, so the choice goes
    // through the mapping. The thermal style is stored as it is.
    if (kind == Laser)
        o.laserStyle = Settings::laserCodeOfChoice(style);
    else
        o.thermalStyle = style;
    // All the routines get a recorder, not just the expected one, so a wrong choice appears as a
    // wrong routine in the comparison. The call is copied into the list, since the reference ends
    // with the layout's return.
    for (Routine r : {Routine::Monogram, Routine::BatchExpiry, Routine::Page, Routine::Memo, Routine::CompanyGroups,
                      Routine::Thermal1, Routine::ThermalReport, Routine::Short, Routine::General})
        PrintLayouts::setLayout(r, [this](const Database &, const PrintLayouts::Call &c) { m_calls.append(c); });

    ViewInvoiceToPrint view = viewOf(57, savedLines());
    if (ret) {
        view.invNo = -4;
        view.numberText = "-4";
        view.returnInvoice = true;
    }
    view.singlePrint = single;
    ScriptedDialogs dialogs;
    QCOMPARE(Reprint::prnt(m_t->db(), view).outcome, Outcome::LayoutCalled);
    QVERIFY(dialogs.shown().isEmpty());
    // Exactly one call, also for the row with printTwice: the second copy is left to the layout.
    QCOMPARE(m_calls.size(), 1);
    const PrintLayouts::Call &c = m_calls.first();
    QCOMPARE(c.routine, routine);
    QCOMPARE(c.report, report);
    QCOMPARE(c.docNo, view.invNo);
    QVERIFY(c.fromSaved);
    QCOMPARE(c.showBalance, showBalance);
    // Previous balance and total are passed as 0 although printing the previous balance is
    // switched on and the invoice is not empty.
    QCOMPARE(c.prevBalance, 0.0);
    QCOMPARE(c.docTotal, 0.0);
    QCOMPARE(c.received, received);
    QCOMPARE(c.printTwice, printTwice);
    QCOMPARE(c.source, source);
    QCOMPARE(c.isReturn, isReturn);
    QVERIFY(!c.fromShortForm);
    QCOMPARE(c.asker.salesman, QString("Imran Khan  3"));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(), 0);
}

void TstReprint::emptyViewPrintsNothing_data()
{
    QTest::addColumn<qint64>("invNo");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("remote");
    QTest::newRow("no invoice shown") << qint64(0) << 3 << false;
    QTest::newRow("no lines") << qint64(57) << 0 << false;
    QTest::newRow("no invoice shown, remote") << qint64(0) << 3 << true;
    QTest::newRow("no lines, remote") << qint64(57) << 0 << true;
}

// With no invoice number or no lines, prnt() must end before it does anything: no dialog, no port
// file, no staged rows, no queue row. The remote rows check that the same rule holds ahead of the
// queue.
void TstReprint::emptyViewPrintsNothing()
{
    QFETCH(qint64, invNo);
    QFETCH(int, lines);
    QFETCH(bool, remote);
    setPrintOptions(true, 0);
    Settings::live().options.printRemote = remote;
    // mid(0, 3) keeps all the saved lines and mid(0, 0) gives an empty list.
    ViewInvoiceToPrint view = viewOf(invNo, savedLines().mid(0, lines));
    ScriptedDialogs dialogs;
    QCOMPARE(Reprint::prnt(m_t->db(), view).outcome, Outcome::Nothing);
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(!QFile::exists(m_port));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Printinv").toInt(), 0);
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(), 0);
}

void TstReprint::printToRemoteQueuesTheShownInvoice()
{
    setPrintOptions(true, 0);
    Settings::live().options.printRemote = true;
    ScriptedDialogs dialogs;
    QCOMPARE(Reprint::prnt(m_t->db(), viewOf(57, savedLines())).outcome, Outcome::Queued);
    // Asking twice for the same invoice queues it twice, as the two rows below show; requests are
    // not merged.
    QCOMPARE(Reprint::prnt(m_t->db(), viewOf(57, savedLines())).outcome, Outcome::Queued);
    QVERIFY(dialogs.shown().isEmpty());
    const Rows rows = m_t->db().rows("SELECT SNO, LC, NBR, USR, Tries, ClaimedBy FROM RemPrint ORDER BY SNO");
    QCOMPARE(rows.size(), 2);
    // The first five columns are compared in one go. ClaimedBy is left to the next check, as it
    // must be null until some server takes the row.
    QCOMPARE(rows.at(0).mid(0, 5), (Row{1, 1.0, 57, Workstation::tag(), 0}));
    QVERIFY(rows.at(0).value(5).isNull());
    QCOMPARE(rows.at(1).value(0).toInt(), 2);
    // Nothing printed or staged here.
    QVERIFY(!QFile::exists(m_port));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Printinv").toInt(), 0);

    // A number without a saved invoice is not queued.
    QCOMPARE(Reprint::prnt(m_t->db(), viewOf(99, savedLines())).outcome, Outcome::Nothing);
    // The two good requests showed no dialog, so this single one belongs to the refused number.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString(RemoteQueue::kNotSavedText));
    QCOMPARE(dialogs.last().title, QString("Print To Remote"));
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM RemPrint").toInt(), 2);
}

void TstReprint::portFailureSaysPrinterNotReady()
{
    setPrintOptions(false, 0);
    // The folder "missing" is never made, so the file that stands for the port cannot be opened.
    // This replaces the port set in init(), and cleanup() unsets the variable.
    qputenv("CNORDA_PORT_LPT1", (m_t->home() + "/missing/lpt1.prn").toUtf8());
    ScriptedDialogs dialogs;
    QCOMPARE(Reprint::prnt(m_t->db(), viewOf(57, savedLines())).outcome, Outcome::Failed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    // The staging rows stay.
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM Printinv").toInt(), 3);
}

void TstReprint::fromTheInvoiceView()
{
    // The view's print job, read by the routine the program sets, prints
    // what the fixture's view values print.
    setPrintOptions(true, 0);
    // cleanup() leaves the view without a print routine, so it has to be set here before the view
    // can print.
    installInvoiceViewPrinting();
    InvoiceView view(m_t->db());
    view.open();
    view.showNumber(57);
    // Makes sure invoice 57 was loaded, so a failed load is not mistaken for a difference in the
    // print.
    QCOMPARE(view.lineCount(), 3);
    ScriptedDialogs dialogs;
    // The argument is the single-print choice: true must give the file with the reverse feed,
    // false below the continuous one.
    InvoiceViewPrinting::print(view.printJob(true));
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY2(sameAsGolden(fileBytes(m_port), "printing", "reprint-style0-full.prn"), "differs from reprint-style0-full.prn");

    QFile::remove(m_port);
    InvoiceViewPrinting::print(view.printJob(false));
    QVERIFY(sameAsGolden(fileBytes(m_port), "printing", "reprint-style0-continuous.prn"));
}

// A trial run prints every page to its PDF folder: F4 in the invoice view
// writes the invoice there, printed directly or from the preview's Print,
// in every page layout, and says nothing.
void TstReprint::pdfFromTheViewsF4_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<bool>("made");
    const char *names[] = {"General", "CompanyGroups", "BatchExpiry", "Monogram", "Memo", "Personal", "HalfPage", "Short"};
    // The names stand in the order of the laser enum, since its value is the index. Eight layouts
    // printed two ways make 16 rows, and the last one below makes 17.
    for (int c = General; c <= Short; ++c) {
        QTest::addRow("%s printed directly", names[c]) << c << true << true;
        QTest::addRow("%s from the preview", names[c]) << c << false << true;
    }
    // The folder is made by the first print that goes there.
    QTest::newRow("General into a folder not made yet") << int(General) << true << false;
}

// Works the real screen with key presses, then reads the PDF back as text and looks for the
// invoice's number and total.
void TstReprint::pdfFromTheViewsF4()
{
    QFETCH(int, choice);
    QFETCH(bool, direct);
    QFETCH(bool, made);
    // Looked up before anything is changed, so a skipped row leaves nothing of its own behind.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF read-back is not checked");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("prints"));
    qputenv("CNORDA_PRINT_TO_PDF", folder.toLocal8Bit());
    if (made)
        QDir().mkpath(folder);
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::Laser;
    o.printRemote = false;
    o.laserStyle = Settings::laserCodeOfChoice(choice);
    o.printDirectly = direct;
    // cleanup() empties the layout registry after each row, so the real layouts have to be
    // installed again here.
    PageLayouts::install();
    installInvoiceViewPrinting();
    ScriptedDialogs dialogs;

    // No parent owns the screen. With this attribute it deletes itself on close(), so w must not
    // be used after that call.
    auto *w = new InvoiceViewScreen(m_t->db());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    QApplication::setActiveWindow(w);
    // The field gets the keyboard focus only in an active window, so the typing waits for it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *number = w->findChild<QLineEdit *>(QLatin1String(InvoiceViewControls::number));
    number->setFocus();
    // Without this the typed digits would join whatever number the field already shows.
    number->clear();
    QTest::keyClicks(number, QStringLiteral("57"));
    QTest::keyClick(number, Qt::Key_Return);
    // Return brings up the invoice and F4 prints it. keyClick() comes back after the key has been
    // handled, so no wait is needed before the result is looked at.
    QTest::keyClick(number, Qt::Key_F4);
    // The preview may be a top-level window itself or sit inside one, so both are searched.
    if (!direct) {
        ReportPreviewWindow *preview = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<ReportPreviewWindow *>(top))
                preview = p;
            else if (auto *p2 = top->findChild<ReportPreviewWindow *>())
                preview = p2;
        QVERIFY2(preview, "no preview was shown");
        preview->printWithDialog();
        preview->close();
    }
    // Title and text are joined so that a failure reports what the program said, not just that it
    // said something.
    const QString said = dialogs.shown().isEmpty() ? QString() : dialogs.last().title + ": " + dialogs.last().text;
    QCOMPARE(said, QString());
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(files.size(), 1);

    QProcess run;
    // With -layout pdftotext keeps text that shares a line on the page together, and "-" sends it
    // to standard output.
    run.start(pdftotext, {QStringLiteral("-layout"), QDir(folder).filePath(files.first()), QStringLiteral("-")});
    QVERIFY(run.waitForFinished(15000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput());
    const double total = m_t->db().scalar("SELECT SUM(Net) FROM Invoice WHERE InvNo = 57").toDouble();
    // The word boundaries keep 57 from being found inside a longer number such as 1570.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b57\\b"))), qPrintable(text));
    // The total in whole units with its cents, grouped by thousands or not.
    const QString whole = QString::number(std::round(total), 'f', 2);
    // A sum that rounds to 1152 is looked for as "1152.00" and as "1,152.00", and either will do.
    const QString grouped = QLocale(QLocale::English).toString(std::round(total), 'f', 2);
    QVERIFY2(text.contains(whole) || text.contains(grouped), qPrintable(whole + QStringLiteral(" not in\n") + text));
    w->close();
    qunsetenv("CNORDA_PRINT_TO_PDF");
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the .moc output has to
// be included at the end.
CNORDA_TEST_MAIN(TstReprint)
#include "tst_reprint.moc"
