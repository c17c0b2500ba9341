/*
 * Drives InvoicePrint::prt with different printer settings and invoices, and checks where each
 * print ends up: the dot-matrix port, the queue for another workstation, a page or thermal layout,
 * or a message to the user. Layouts and the queue are replaced by small functions that record
 * their calls, so the tests check the routing and the values handed over, not the drawn pages. The
 * dot-matrix port is mapped to a file whose presence shows whether anything was printed. Settings,
 * clock, handlers and the port mapping are shared by the whole program, so init() sets up a known
 * state for each test and cleanup() takes it down again.
 */
#include "PrintFixture.h"

#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/Printers.h"
#include "printing/InvoicePrint.h"
#include "printing/PrintLayouts.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Routine = PrintLayouts::Routine;
using Outcome = InvoicePrint::Outcome;

// Lets a Routine be a column of the test data table; addColumn and QFETCH need the type known to
// QMetaType.
Q_DECLARE_METATYPE(Routine)

namespace {
// Used in the data tables alone, where it travels as an int; the tests translate it to
// Options::PrinterKind.
enum Kind { Laser, Thermal };
// Laser choices in the options screen's order.
enum { General, CompanyGroups, BatchExpiry, Monogram, Memo, Personal, HalfPage, Short };
} // namespace

class TstInvoicePrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dotMatrixChecksStopBeforeAnything_data();
    void dotMatrixChecksStopBeforeAnything();
    void remotePrintingGoesToTheQueue();
    void pageAndThermalCalls_data();
    void pageAndThermalCalls();
    void missingLayoutSaysSo_data();
    void missingLayoutSaysSo();
    void portFailureSaysPrinterNotReady();
    void pagePrinterFailureSaysPrinterNotReady();

private:
    // The rows waiting in Printinv. Their number tells whether a print got as far as staging its
    // lines.
    Rows staged();
    std::unique_ptr<TestDb> m_t;
    QString m_port;
    KeptSettings m_kept;
    // Filled by the recording handlers. Its size shows how often a handler ran, so it has to be
    // empty at the start of each test.
    QList<PrintLayouts::Call> m_calls;
};

void TstInvoicePrint::init()
{
    // Must come before setPrintOptions, or the changed settings would be the ones that cleanup()
    // restores.
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    setPrintOptions(true, 0);
    m_port = portToFile(m_t->home());
    m_calls.clear();
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
}

void TstInvoicePrint::cleanup()
{
    // The handlers hold pointers to this object, and one refers to a local variable of its test.
    // They have to go before another test prints, or that print would call into a dead variable.
    PrintLayouts::clear();
    Printers::clearTesting();
    m_t.reset();
    m_kept.restore();
    qunsetenv("CNORDA_PORT_LPT1");
    Clock::reset();
}

Rows TstInvoicePrint::staged()
{
    return m_t->db().rows("SELECT Sno FROM Printinv");
}

void TstInvoicePrint::dotMatrixChecksStopBeforeAnything_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("remote");
    // Each of the first three rows breaks one condition and leaves the others in order, so each
    // check is proved by itself. The last repeats the missing customer with remote printing on, to
    // show that the check also comes before the queue.
    QTest::newRow("no customer") << "" << 3 << true << false;
    QTest::newRow("no lines") << "101" << 0 << true << false;
    QTest::newRow("print not allowed") << "101" << 3 << false << false;
    QTest::newRow("no customer, remote") << "" << 3 << true << true;
}

void TstInvoicePrint::dotMatrixChecksStopBeforeAnything()
{
    QFETCH(QString, accNo);
    QFETCH(int, lines);
    QFETCH(bool, allowed);
    QFETCH(bool, remote);
    Settings::live().options.printRemote = remote;
    // Appends an empty call as a mere marker: if the invoice reached the queue, m_calls would no
    // longer be empty.
    PrintLayouts::setQueue([this](const Database &, const InvoiceToPrint &) { m_calls.append(PrintLayouts::Call()); });
    InvoiceToPrint inv = threeLines();
    inv.accNo = accNo;
    // 0 leaves no lines, 3 keeps the whole fixture invoice.
    inv.lines = inv.lines.mid(0, lines);
    inv.printAllowed = allowed;
    ScriptedDialogs dialogs;
    const InvoicePrint::Result r = InvoicePrint::prt(m_t->db(), inv);
    QCOMPARE(r.outcome, Outcome::Nothing);
    QVERIFY(r.clearPrintAfterSave); // cleared even when nothing prints
    QVERIFY(dialogs.shown().isEmpty());
    // Together with the next two checks this covers every trace a print could leave here: staged
    // rows, the port file and a queue call.
    QVERIFY(staged().isEmpty());
    QVERIFY(!QFile::exists(m_port));
    QVERIFY(m_calls.isEmpty());
}

void TstInvoicePrint::remotePrintingGoesToTheQueue()
{
    // No queue handler is set yet, as cleanup() clears them after each test, so the first print
    // meets the state without a queue.
    Settings::live().options.printRemote = true;
    ScriptedDialogs dialogs;
    // Until the queue is built the print says so and does nothing else.
    InvoicePrint::Result r = InvoicePrint::prt(m_t->db(), threeLines());
    QCOMPARE(r.outcome, Outcome::NotAvailable);
    QVERIFY(r.clearPrintAfterSave);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printing through another workstation is not available yet."));
    QCOMPARE(dialogs.last().title, QString("Not Available"));

    QList<qint64> queued;
    // Refers to the local list above, so it is valid until this test returns; no print may run
    // between that and PrintLayouts::clear() in cleanup().
    PrintLayouts::setQueue([&queued](const Database &, const InvoiceToPrint &inv) { queued.append(inv.invNo); });
    r = InvoicePrint::prt(m_t->db(), threeLines());
    QCOMPARE(r.outcome, Outcome::Queued);
    QCOMPARE(queued, QList<qint64>{57});
    // Still the one message from the first print, so queueing itself is silent.
    QCOMPARE(dialogs.shown().size(), 1);
    // Nothing printed or staged here.
    QVERIFY(staged().isEmpty());
    QVERIFY(!QFile::exists(m_port));

    // A laser printer prints here whatever the location says.
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
    // printRemote is still on at this point. The layout gets the call and the queue count stays at
    // 1, which shows that the setting counts for the dot-matrix printer and not for the laser.
    PrintLayouts::setLayout(Routine::General, [this](const Database &, const PrintLayouts::Call &c) { m_calls.append(c); });
    r = InvoicePrint::prt(m_t->db(), threeLines());
    QCOMPARE(r.outcome, Outcome::LayoutCalled);
    QVERIFY(!r.clearPrintAfterSave);
    // The layout ran once, and the queue below has gained nothing.
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(queued.size(), 1);
}

void TstInvoicePrint::pageAndThermalCalls_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");      // laser choice, or thermal style 1..3
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<Routine>("routine");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("fromSaved");
    QTest::addColumn<bool>("showBalance");
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<bool>("returnInvoice");
    // The balance box is ticked in every row; the invoice is a return
    // unless the row says otherwise.
    QTest::newRow("4- Monogram") << int(Laser) << int(Monogram) << true << "101" << Routine::Monogram << "" << true << true << true << true;
    QTest::newRow("3- Batch Expiry") << int(Laser) << int(BatchExpiry) << true << "101" << Routine::BatchExpiry << "" << true << true << true << true;
    QTest::newRow("6- Personal") << int(Laser) << int(Personal) << true << "101" << Routine::Page << "rptPersonal2" << true << true << true << true;
    QTest::newRow("7- Half Paper") << int(Laser) << int(HalfPage) << true << "101" << Routine::Page << "rptInvHalfP" << true << true << true << true;
    QTest::newRow("5- Official Memo") << int(Laser) << int(Memo) << true << "101" << Routine::Memo << "" << true << true << true << true;
    // Compared with the next row, the invoice is no return and so keeps the company layout. That
    // layout is called without a balance although the box is ticked.
    QTest::newRow("2- Company wise: no balance") << int(Laser) << int(CompanyGroups) << true << "101"
                                                 << Routine::CompanyGroups << "" << true << false << false << false;
    // The company-group layout has no return title.
    QTest::newRow("2- Company wise, return: the general layout") << int(Laser) << int(CompanyGroups) << true << "101"
                                                                 << Routine::General << "" << true << true << true << true;
    QTest::newRow("8- Full Page Short") << int(Laser) << int(Short) << true << "101" << Routine::Short << "" << true << true << true << true;
    QTest::newRow("1- General") << int(Laser) << int(General) << true << "101" << Routine::General << "" << true << true << true << true;
    QTest::newRow("thermal 1") << int(Thermal) << 1 << true << "101" << Routine::Thermal1 << "" << true << true << true << true;
    // Styles 2 and 3 share one routine and differ by the report name alone, so both columns are
    // needed to tell them apart.
    QTest::newRow("thermal 2") << int(Thermal) << 2 << true << "101" << Routine::ThermalReport << "rptInvTherm2" << true << true << true << true;
    QTest::newRow("thermal 3") << int(Thermal) << 3 << true << "101" << Routine::ThermalReport << "rptInvThermShort" << true << true << true << true;
    // Account 2 is the counter sale: the balance is held back although the box is ticked and the
    // invoice is saved.
    QTest::newRow("thermal, counter sale: no balance") << int(Thermal) << 1 << true << "2" << Routine::Thermal1 << "" << true << false << true << true;
    // Memo is chosen in the settings, yet an unsaved invoice goes to the personal page. The
    // balance is off as well, in this row and the next.
    QTest::newRow("unsaved, laser: always the personal page") << int(Laser) << int(Memo) << false << "101"
                                                              << Routine::Page << "rptPersonal2" << false << false << true << true;
    QTest::newRow("unsaved, thermal") << int(Thermal) << 3 << false << "101" << Routine::UnsavedThermal << "" << false << false << true << true;
}

void TstInvoicePrint::pageAndThermalCalls()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, saved);
    QFETCH(QString, accNo);
    QFETCH(Routine, routine);
    QFETCH(QString, report);
    QFETCH(bool, fromSaved);
    QFETCH(bool, showBalance);
    QFETCH(bool, isReturn);
    QFETCH(bool, returnInvoice);
    Options &o = Settings::live().options;
    o.printerKind = kind == Laser ? Options::PrinterKind::Laser : Options::PrinterKind::Thermal;
    // Laser styles are stored under a code that differs from the place in the options list, so the
    // choice has to be translated; the thermal style is stored as it is.
    if (kind == Laser)
        o.laserStyle = Settings::laserCodeOfChoice(style);
    else
        o.thermalStyle = style;
    // Every routine listed gets the same recorder. A wrongly routed print then shows up as a wrong
    // c.routine instead of a "not available" message.
    for (Routine r : {Routine::Monogram, Routine::BatchExpiry, Routine::Page, Routine::Memo, Routine::CompanyGroups,
                      Routine::Thermal1, Routine::ThermalReport, Routine::Short, Routine::General, Routine::UnsavedThermal})
        PrintLayouts::setLayout(r, [this](const Database &, const PrintLayouts::Call &c) { m_calls.append(c); });
    InvoiceToPrint inv = threeLines();
    inv.saved = saved;
    inv.accNo = accNo;
    inv.returnInvoice = returnInvoice;
    // False on purpose: the same value stops a dot-matrix print in the checks test above.
    inv.printAllowed = false; // only the dot-matrix path looks at it
    ScriptedDialogs dialogs;
    const InvoicePrint::Result r = InvoicePrint::prt(m_t->db(), inv);
    QCOMPARE(r.outcome, Outcome::LayoutCalled);
    QVERIFY(!r.clearPrintAfterSave);
    QVERIFY(dialogs.shown().isEmpty());
    // Checked before first() below, which must not be called on an empty list.
    QCOMPARE(m_calls.size(), 1);
    const PrintLayouts::Call &c = m_calls.first();
    QCOMPARE(c.routine, routine);
    QCOMPARE(c.report, report);
    QCOMPARE(c.fromSaved, fromSaved);
    QCOMPARE(c.showBalance, showBalance);
    QCOMPARE(c.isReturn, isReturn);
    // 0 marks the invoice window as the place the print was asked from.
    QCOMPARE(c.source, 0);
    QCOMPARE(c.docNo, qint64(57));
    // What the balance block counts: a return (adjusted in the account)
    // takes its total off.
    QCOMPARE(c.docTotal, returnInvoice ? -1152.0 : 1152.0);
    QCOMPARE(c.prevBalance, 1000.0);
    QCOMPARE(c.received, 400.0);
    // The account number travels as text in the invoice and as a number in the call, "101"
    // becoming 101.
    QCOMPARE(c.customerCode, qint64(accNo.toInt()));
    QVERIFY(!c.printTwice);
    // The layouts print the salesman of the window that asks.
    QCOMPARE(c.asker.salesman, QString("0003  Imran Khan"));
    // An unsaved invoice goes with its own lines.
    QCOMPARE(c.invoice.lines.size(), 3);
    // Page and thermal prints hand the lines over in the call and leave the Printinv table alone.
    QVERIFY(staged().isEmpty());
}

void TstInvoicePrint::missingLayoutSaysSo_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("text");
    // No layout is registered in this test, so each print must end in a message naming the chosen
    // style. For an unsaved laser print the message names "6- Personal" whatever is chosen, since
    // that is the page it would have used.
    QTest::newRow("general") << int(Laser) << int(General) << true
                             << "Printing an invoice in \"1- General Simple Style\" is not available yet.";
    QTest::newRow("half paper") << int(Laser) << int(HalfPage) << true
                                << "Printing an invoice in \"7- Half Paper (8 x 5.5 inches)\" is not available yet.";
    QTest::newRow("thermal 2") << int(Thermal) << 2 << true << "Printing an invoice in \"2 Thermal Print 2\" is not available yet.";
    QTest::newRow("unsaved laser") << int(Laser) << int(Short) << false
                                   << "Printing an unsaved invoice in \"6- Personal\" is not available yet.";
    QTest::newRow("unsaved thermal") << int(Thermal) << 1 << false
                                     << "Printing an unsaved invoice on the thermal printer is not available yet.";
}

void TstInvoicePrint::missingLayoutSaysSo()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, saved);
    QFETCH(QString, text);
    Options &o = Settings::live().options;
    o.printerKind = kind == Laser ? Options::PrinterKind::Laser : Options::PrinterKind::Thermal;
    // The printer kind that isn't under test gets its first style, so a style number from the
    // other list is never stored for it.
    o.laserStyle = Settings::laserCodeOfChoice(kind == Laser ? style : General);
    o.thermalStyle = kind == Thermal ? style : 1;
    InvoiceToPrint inv = threeLines();
    inv.saved = saved;
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, Outcome::NotAvailable);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Not Available"));
}

void TstInvoicePrint::portFailureSaysPrinterNotReady()
{
    // The folder doesn't exist, so the port file can't be opened and the print fails after its
    // lines were staged.
    qputenv("CNORDA_PORT_LPT1", (m_t->home() + "/no/such/folder/lpt1").toUtf8());
    ScriptedDialogs dialogs;
    const InvoicePrint::Result r = InvoicePrint::prt(m_t->db(), threeLines());
    QCOMPARE(r.outcome, Outcome::Failed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    // The rows staged for the print stay.
    QCOMPARE(staged().size(), 3);

    // LptPort other than 1 prints on LPT3, which is not mapped.
    qputenv("CNORDA_PORT_LPT1", m_port.toUtf8());
    Settings::live().shared.lptPort = 2;
    QCOMPARE(InvoicePrint::prt(m_t->db(), threeLines()).outcome, Outcome::Failed);
    QVERIFY(!QFile::exists(m_port));
    Settings::live().shared.lptPort = 1;
    // With port 1 back, the same invoice prints, so neither the earlier failures nor the rows they
    // left staged block a new try.
    QCOMPARE(InvoicePrint::prt(m_t->db(), threeLines()).outcome, Outcome::Printed);
    QVERIFY(QFile::exists(m_port));
    // One message for each of the two failed prints and none for the good one.
    QCOMPARE(dialogs.shown().size(), 2);
}

void TstInvoicePrint::pagePrinterFailureSaysPrinterNotReady()
{
    // Style 6 prints through an installed printer and not through the port, so an empty printer
    // list is what makes it fail.
    Settings::live().shared.dotStyle = 6;
    Settings::live().shared.printLineHeight = 0;
    Printers::setInstalledForTesting({}); // no printer at all
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), threeLines()).outcome, Outcome::Failed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    // The line height of 0 was replaced by 200 in the live settings, and it stays so although the
    // print failed.
    QCOMPARE(Settings::live().shared.printLineHeight, 200);
}

CNORDA_TEST_MAIN(TstInvoicePrint)
#include "tst_invoiceprint.moc"
