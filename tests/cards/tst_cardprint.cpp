/*
 * Drives CardPrint::print with jobs taken from an open viewer, from an entry screen's job or built
 * by hand, and judges each print by its outcome, the dialogs shown, the rows staged in Printinv,
 * the bytes in a port file and the calls a recording layout received. Dot matrix styles stage the
 * lines under the workstation's tag before printing; page and thermal prints go to a CardLayouts
 * routine and stage nothing. Settings, layout routines, the print hook and environment variables
 * are process-wide, so init() and cleanup() put them back around every test. A test scripts an
 * answer before a print that asks its question.
 */
#include "CardsFixture.h"
#include "support/TestDb.h"

#include "cards/CardPrint.h"
#include "cards/CardView.h"
#include "cards/CardViewerScreens.h"
#include "core/Settings.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/Printers.h"
#include "printing/PageOutput.h"
#include "printing/PrintStaging.h"
#include "purchase/PurchasePrinting.h"

#include <QtTest>
#include <memory>

using namespace cnorda;
using namespace cnorda::test;

namespace {

using Layout = CardLayouts::Layout;

// The three lines of card 8 for supplier 3: a bonus of 2 on a gross of
// 50.00; a bonus of 5 with discount and sales tax; a line without bonus.
void storeCard8(const Database &db)
{
    addSupplier(db, 3, "Khan Traders");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Acme Pharma')");
    // The spaces around the name and, below, around the batch are deliberate: the staging test
    // expects "Soap Bar" and "B-7", so it also checks that both are trimmed. The gross is 10 x 5 =
    // 50.00, with the 2 bonus pieces left out.
    SavedLine a = savedLine("A1", " Soap Bar ");
    a.qty = 10;
    a.tp = 5;
    a.bonus = 2;
    a.total = 50.0;
    a.batch = " B-7 ";
    // Points at the Company row inserted above, so the two numbers have to change together.
    a.cmp = 4;
    SavedLine b = savedLine("B2", "Ball Pen");
    b.qty = 3;
    b.tp = 20;
    b.bonus = 5;
    b.disc = 10;
    b.stax = 1.5;
    b.total = 66.0;
    SavedLine c = savedLine("C3", "Tea");
    c.qty = 1;
    c.tp = 7;
    c.total = 7.0;
    addCard(db, 8, "2024-03-05", 3, {a, b, c});
}

// What a recording double of the page layouts was asked.
struct Recorded
{
    // The slot the double was registered under. The call itself does not say which layout it was
    // meant for, so the lambda adds it.
    Layout layout;
    PrintLayouts::Call call;
};

// Puts a recording routine in all four layout slots. The routines keep a reference to log, which
// is a local of the calling test, so nothing may be printed between the end of that test and the
// CardLayouts::clear() in cleanup().
void recordLayouts(QList<Recorded> &log)
{
    // The layout is captured by value because the loop variable is gone by the time a routine
    // runs; log is captured by reference so that the test sees the entries.
    for (Layout l : {Layout::Batch, Layout::General, Layout::Thermal, Layout::Card})
        CardLayouts::set(l, [&log, l](const Database &, const PrintLayouts::Call &call) { log.append({l, call}); });
}

// Builds a job without touching the database: card 8 need not be stored, since the tests using
// this job either stage its own lines or replace the layouts with recorders.
CardPrintJob jobOf(CardScreen screen, bool saved, bool isReturn)
{
    CardPrintJob j;
    j.screen = screen;
    j.cardNo = 8;
    j.saved = saved;
    j.isReturn = isReturn;
    j.supplier = "Khan Traders ( Main Road )";
    j.supplierCode = "3";
    CardPrintLine l;
    l.code = "A1";
    l.name = "Soap Bar";
    l.tp = 5;
    l.qty = 10;
    l.net = 50;
    l.stp = 6;
    l.batch = "B-7";
    // The same line twice, which is where the expected counts of 2 come from: two staged rows,
    // "these 2 records" in the question and two "SOAP BAR" in the port file.
    j.lines = {l, l};
    return j;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data only fills the
// table for the test of the same name, and init() and cleanup() run around each table row, not
// just once per test.
class TstCardPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void stagingOfAViewersCard();
    void entryScreensStageTheirLines_data();
    void entryScreensStageTheirLines();
    void printReadyQuestion_data();
    void printReadyQuestion();
    void styleNumbers();
    void portFailure();
    void printFailures_data();
    void printFailures();
    void onlyThisWorkstationsRows();
    void portThree();
    void pageAndThermalDispatch_data();
    void pageAndThermalDispatch();
    void unsavedCardCarriesItsLines();
    void editedCardPrintsTheScreen_data();
    void editedCardPrintsTheScreen();
    void layoutNotSetUp();
    void entryJobHeading();
    void entryScreensPrintThroughTheHook();

private:
    // Replaced by init() for every test and data row, which deletes the former directory with its
    // files. A port file found later was therefore written by the current row.
    std::unique_ptr<QTemporaryDir> m_dir;
    // An ordinary file takes the place of the printer port, so a test can read what was printed,
    // and its absence shows that nothing was. Valid only after init() has created m_dir.
    QString port() const { return m_dir->path() + "/lpt1.prn"; }
};

void TstCardPrint::init()
{
    // Has to come before dotMatrix(), because port() dereferences m_dir.
    m_dir = std::make_unique<QTemporaryDir>();
    // Fixes the name that tags the staged rows: the tests look for "[ PC1 ]" in CompN, whatever
    // machine they run on.
    qputenv("CNORDA_WORKSTATION", "PC1");
    dotMatrix(0, port());
    CardLayouts::clear();
}

// Undoes what any of the tests may have changed, not only what init() set. Without it a printer
// list emptied by printFailures(), or a port number set by portThree(), would carry over into the
// tests that follow.
void TstCardPrint::cleanup()
{
    CardLayouts::clear();
    // entryScreensPrintThroughTheHook() begins by checking that no routine is set, so one must not
    // be left behind.
    PurchasePrinting::setRoutine(nullptr);
    Printers::clearTesting();
    PageOutput::setPdfFileForTesting(QString());
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    qunsetenv("CNORDA_WORKSTATION");
    Settings::live() = Settings();
}

void TstCardPrint::stagingOfAViewersCard()
{
    ScriptedDialogs dialogs;
    TestDb t;
    storeCard8(t.db());
    // Another workstation's rows stay as they are.
    t.db().exec("INSERT INTO Printinv (Sno, Itemcode, CompN) VALUES (0, 'X', '[ PC2 ]'), (1, 'Y', '[ PC2 ]')");
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    // The job is built once and printed twice, so both rounds work from the same lines and any
    // doubling of rows would come from the staging.
    const CardPrintJob job = CardPrint::fromViewer(v);

    for (int round = 0; round < 2; ++round) {
        // One answer per round, as each print asks its question anew.
        dialogs.answer(true);
        QCOMPARE(CardPrint::print(t.db(), job).outcome, CardPrint::Outcome::Printed);
        QCOMPARE(dialogs.shown().last().title, QString("Print Ready"));
        QCOMPARE(dialogs.shown().last().text, QString("Do you want to print these 3 records?"));
    }
    const QList<StagedRow> rows = PrintStaging::read(t.db(), "[ PC1 ]");
    QCOMPARE(rows.size(), 3); // a second print leaves one set
    QCOMPARE(rows[0].sno, 0);
    QCOMPARE(rows[0].itemName, QString("Soap Bar"));
    QCOMPARE(rows[0].batch, QString("B-7"));
    QCOMPARE(rows[0].stock, qint64(10));
    // The sign goes with the bonus: "+" and "2" here, while the third line, which has no bonus,
    // gets blanks for both.
    QCOMPARE(rows[0].bonSig, QString("+"));
    QCOMPARE(rows[0].bonus, QString("2"));
    QCOMPARE(rows[0].tp, QString("5.00"));
    QCOMPARE(rows[0].gross, QString("50.00")); // the bonus is not charged
    // A discount or tax of zero is staged as an empty string, not as "0.00".
    QCOMPARE(rows[0].disc, QString());
    QCOMPARE(rows[0].discValue, QString());
    QCOMPARE(rows[0].stax, QString());
    QCOMPARE(rows[0].net, QString("50.00"));
    QCOMPARE(rows[1].bonus, QString("5"));
    QCOMPARE(rows[1].disc, QString("10.00"));
    // 10 per cent of the gross, 3 x 20 = 60.00, gives 6.00. The 5 bonus pieces do not enter into
    // it, and the net is the total stored with the line.
    QCOMPARE(rows[1].discValue, QString("6.00"));
    QCOMPARE(rows[1].stax, QString("1.50"));
    QCOMPARE(rows[1].gross, QString("60.00"));
    QCOMPARE(rows[1].net, QString("66.00"));
    QCOMPARE(rows[2].sno, 2);
    QCOMPARE(rows[2].bonSig, QString());
    QCOMPARE(rows[2].bonus, QString());
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Printinv WHERE CompN = '[ PC2 ]'").toInt(), 2);
    // The card went to the port, twice.
    QCOMPARE(fileBytes(port()).count("STOCK RECEIVED"), 2);
}

void TstCardPrint::entryScreensStageTheirLines_data()
{
    // The layout travels as an int, which needs no metatype declaration, and is cast back to
    // PurchaseLayout in the test.
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asks");
    QTest::addRow("Detailed") << int(PurchaseLayout::Detailed) << "cough syrup" << false;
    QTest::addRow("Short") << int(PurchaseLayout::Short) << "cough syrup" << false;
    QTest::addRow("Batch Expiry: names in capitals") << int(PurchaseLayout::BatchExpiry) << "COUGH SYRUP" << true;
}

// Checks what the staging does to an entry screen's cells: the name and batch are trimmed, and on
// Batch Expiry the name is also put in capitals. The gross is 4 x 80 = 320.00.
void TstCardPrint::entryScreensStageTheirLines()
{
    QFETCH(int, layout);
    QFETCH(QString, name);
    QFETCH(bool, asks);
    ScriptedDialogs dialogs;
    TestDb t;
    // The item master holds another batch: every screen prints the line's own.
    t.db().exec("INSERT INTO Stock (Itemcode, ItemName, Batch) VALUES ('K9', 'Cough Syrup', 'MASTER')");
    PurchasePrintJob j;
    j.layout = PurchaseLayout(layout);
    j.cardNo = 12;
    j.saved = true;
    j.supplierName = "Khan Traders";
    // Makes one blank string for each column, so every CardCol index is within range and a column
    // not filled in below counts as blank.
    QStringList cells(CardCol::Count);
    cells[CardCol::Code] = "K9";
    cells[CardCol::Name] = " cough syrup ";
    cells[CardCol::TP] = "80";
    cells[CardCol::Qty] = "4";
    cells[CardCol::Net] = "320.00";
    cells[CardCol::Batch] = "L-22 ";
    j.lines = {cells};
    if (asks)
        dialogs.answer(true);
    QCOMPARE(CardPrint::print(t.db(), CardPrint::fromEntry(j, QDate(2024, 7, 1))).outcome,
             CardPrint::Outcome::Printed);
    // Guards both directions: Batch Expiry has to ask exactly once, and the other two screens must
    // print without any dialog.
    QCOMPARE(dialogs.shown().size(), asks ? 1 : 0);
    const QList<StagedRow> rows = PrintStaging::read(t.db(), "[ PC1 ]");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].itemName, name);
    QCOMPARE(rows[0].batch, QString("L-22"));
    QCOMPARE(rows[0].gross, QString("320.00"));
}

void TstCardPrint::printReadyQuestion_data()
{
    // These four screens ask before they stage. CardScreen::Stock, used by the tests further down,
    // does not, which is why those script no answer.
    QTest::addColumn<int>("screen");
    QTest::addRow("StockEx") << int(CardScreen::StockEx);
    QTest::addRow("StCard") << int(CardScreen::StCard);
    QTest::addRow("ShStCard") << int(CardScreen::ShStCard);
    QTest::addRow("StCardEx") << int(CardScreen::StCardEx);
}

void TstCardPrint::printReadyQuestion()
{
    QFETCH(int, screen);
    ScriptedDialogs dialogs;
    TestDb t;
    // A row left from an earlier print. It must survive a No, which proves that the question comes
    // before the workstation's old rows are cleared.
    t.db().exec("INSERT INTO Printinv (Sno, Itemcode, CompN) VALUES (0, 'OLD', '[ PC1 ]')");
    dialogs.answer(false);
    QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen(screen), true, false)).outcome, CardPrint::Outcome::Nothing);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Do you want to print these 2 records?"));
    // No: nothing staged, nothing printed.
    QCOMPARE(t.db().scalar("SELECT Itemcode FROM Printinv WHERE CompN = '[ PC1 ]'").toString(), QString("OLD"));
    QVERIFY(!QFile::exists(port()));
}

void TstCardPrint::styleNumbers()
{
    ScriptedDialogs dialogs;
    TestDb t;
    // A style number outside 0 to 6 stages the card and prints nothing.
    dotMatrix(7, port());
    // Outcome::Nothing tells only that nothing was printed. Here the two lines are staged all the
    // same, whereas after a No in printReadyQuestion() they are not.
    QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::Stock, true, false)).outcome, CardPrint::Outcome::Nothing);
    QCOMPARE(dialogs.shown().size(), 0);
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Printinv WHERE CompN = '[ PC1 ]'").toInt(), 2);
    QVERIFY(!QFile::exists(port()));
    // Each port style writes to the port, without a word.
    for (int style : {0, 1, 3, 4, 5}) {
        // Removing the file first makes the check below depend on this style alone. Styles 2 and 6
        // are left out of the loop because they print through a printer or PDF file and not the
        // port; printFailures() covers them.
        QFile::remove(port());
        dotMatrix(style, port());
        QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::Stock, true, false)).outcome, CardPrint::Outcome::Printed);
        QVERIFY2(fileBytes(port()).contains("STOCK RECEIVED"), qPrintable(QString::number(style)));
    }
    QCOMPARE(dialogs.shown().size(), 0);
    QFile::remove(port());
    // A card without lines prints nothing at all.
    CardPrintJob empty = jobOf(CardScreen::StCard, true, false);
    // StCard normally asks its question, so an empty dialog list shows that a job without lines is
    // turned away before that point. Style 0 is set again so that the result cannot be put down to
    // the style.
    empty.lines.clear();
    dotMatrix(0, port());
    QCOMPARE(CardPrint::print(t.db(), empty).outcome, CardPrint::Outcome::Nothing);
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(!QFile::exists(port()));
}

void TstCardPrint::portFailure()
{
    ScriptedDialogs dialogs;
    TestDb t;
    // The folder does not exist, so the port file cannot be opened. Stock asks nothing, which
    // leaves the error message as the last dialog.
    dotMatrix(1, m_dir->path() + "/no such folder/lpt1.prn");
    QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::Stock, true, false)).outcome, CardPrint::Outcome::Failed);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // The staged rows stay.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Printinv WHERE CompN = '[ PC1 ]'").toInt(), 2);
}

void TstCardPrint::printFailures_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("failure");
    // 31 means the name is left whole. Style 3 keeps 30 characters, "Multivitamin Syrup 120ml
    // Bottl", and styles 4 and 5 keep 20, "Multivitamin Syrup 1".
    QTest::addColumn<int>("kept");  // characters of a 31-character name left staged
    // The setting starts at 240, or at 0 for the "page" failure, so only the style 6 row expects a
    // value that the print itself has changed.
    QTest::addColumn<int>("lineHeightAfter");
    QTest::newRow("style 3, no such port") << 3 << "port" << 30 << 240;
    QTest::newRow("style 4, no such port") << 4 << "port" << 20 << 240;
    QTest::newRow("style 5, no such port") << 5 << "port" << 20 << 240;
    QTest::newRow("style 2, no printer") << 2 << "printer" << 31 << 240;
    // Style 6 has set its line height before it finds no printer.
    QTest::newRow("style 6, no printer") << 6 << "printer" << 31 << 200;
    QTest::newRow("style 2, a page without height") << 2 << "page" << 31 << 0;
}

// Makes each style fail in one of three ways: a port in a folder that does not exist, an empty
// printer list, or a line height of 0. All must end in the same message, with the staged rows kept
// and no output left behind.
void TstCardPrint::printFailures()
{
    QFETCH(int, style);
    QFETCH(QString, failure);
    QFETCH(int, kept);
    QFETCH(int, lineHeightAfter);
    ScriptedDialogs dialogs;
    TestDb t;
    const QString pdf = m_dir->path() + "/card.pdf";
    dotMatrix(style, failure == "port" ? m_dir->path() + "/no such folder/lpt1.prn" : port());
    // The "page" case sets up a PDF target like the others but a line height of 0, so it fails on
    // the height and not for want of a printer.
    Settings::live().shared.printLineHeight = failure == "page" ? 0 : 240;
    if (failure == "printer")
        Printers::setInstalledForTesting({});
    else
        PageOutput::setPdfFileForTesting(pdf);
    CardPrintJob job = jobOf(CardScreen::Stock, true, false);
    // Only the second line gets the long name, so the cut is checked on rows.at(1). Its 31
    // characters are one more than the longest cut.
    job.lines[1].name = "Multivitamin Syrup 120ml Bottle";
    QCOMPARE(CardPrint::print(t.db(), job).outcome, CardPrint::Outcome::Failed);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // The rows stay as staged, names cut as the style cuts them; nothing
    // reached a port or a file.
    const QList<StagedRow> rows = PrintStaging::read(t.db(), "[ PC1 ]");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).itemName, QString("Multivitamin Syrup 120ml Bottle").left(kept));
    QVERIFY(!QFile::exists(port()));
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Settings::live().shared.printLineHeight, lineHeightAfter);
}

void TstCardPrint::onlyThisWorkstationsRows()
{
    ScriptedDialogs dialogs;
    TestDb t;
    // These rows share Printinv and the Sno values 0 and 1 with the rows about to be staged, so
    // CompN alone keeps the two desks apart.
    t.db().exec("INSERT INTO Printinv (Sno, Itemcode, ItemName, Stock, CompN) VALUES "
                "(0, 'X', 'Other Desk Item', 4, '[ PC2 ]'), (1, 'Y', 'Other Desk Soap', 5, '[ PC2 ]')");
    for (int style : {3, 4, 5}) {
        QFile::remove(port());
        dotMatrix(style, port());
        QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::Stock, true, false)).outcome, CardPrint::Outcome::Printed);
        const QByteArray out = fileBytes(port());
        // The printout has names in capitals although they are staged as "Soap Bar", so both
        // searches use capitals; "Other Desk" in mixed case would never be found and the check
        // would prove nothing.
        QCOMPARE(out.count("SOAP BAR"), 2);
        QVERIFY(!out.contains("OTHER DESK"));
    }
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Printinv WHERE CompN = '[ PC2 ]' AND ItemName LIKE 'Other Desk %'")
                 .toInt(),
             2);
}

void TstCardPrint::portThree()
{
    ScriptedDialogs dialogs;
    TestDb t;
    const QString lpt3 = m_dir->path() + "/lpt3.prn";
    qputenv("CNORDA_PORT_LPT3", lpt3.toLocal8Bit());
    // The port setting counts from zero: 2 selects LPT3, whose path comes from the variable set
    // above. LPT1 must then stay unwritten.
    Settings::live().shared.lptPort = 2;
    QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::Stock, true, false)).outcome, CardPrint::Outcome::Printed);
    QVERIFY(fileBytes(lpt3).contains("STOCK RECEIVED"));
    QVERIFY(!QFile::exists(port()));
}

void TstCardPrint::pageAndThermalDispatch_data()
{
    // Each row gives the screen, printer kind, page style and card state, then the layout and call
    // flags they must lead to. In these rows source is 3 for Stock, StockEx and shStock and 4 for
    // StCard, StCardEx and ShStCard, saved or not.
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("kind");    // Options::PrinterKind
    QTest::addColumn<int>("laser");   // the page style's place on the options screen
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("isReturn");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("fromSaved");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("fromShortForm");

    const int laser = int(Options::PrinterKind::Laser), thermal = int(Options::PrinterKind::Thermal);
    // Positions on the options screen, not stored codes; the test converts them with
    // laserCodeOfChoice(). In the laser rows memo serves as a style that is neither general nor
    // batch.
    const int general = 0, batch = 2, memo = 4;
    using S = CardScreen;
    const int B = int(Layout::Batch), G = int(Layout::General), T = int(Layout::Thermal), C = int(Layout::Card);
    // clang-format off
    QTest::addRow("Stock, batch style")              << int(S::Stock)    << laser   << batch   << true  << false << B << true  << 3 << false;
    QTest::addRow("Stock unsaved, batch style")      << int(S::Stock)    << laser   << batch   << false << false << B << false << 3 << false;
    QTest::addRow("shStock, batch style")            << int(S::ShStock)  << laser   << batch   << true  << false << B << true  << 3 << false;
    QTest::addRow("StCard, batch style")             << int(S::StCard)   << laser   << batch   << true  << false << B << true  << 4 << false;
    QTest::addRow("StCardEx return, batch style")    << int(S::StCardEx) << laser   << batch   << true  << true  << B << true  << 4 << false;
    // Unlike shStock three rows up, ShStCard does not go to the batch layout but to the card
    // layout.
    QTest::addRow("ShStCard, batch style: card")     << int(S::ShStCard) << laser   << batch   << true  << false << C << true  << 4 << false;
    QTest::addRow("Stock, general")                  << int(S::Stock)    << laser   << general << true  << false << G << true  << 3 << false;
    // The general layout is told it was reached from a short form only for the two Sh screens;
    // Stock with the same settings passes false.
    QTest::addRow("shStock, general")                << int(S::ShStock)  << laser   << general << true  << false << G << true  << 3 << true;
    QTest::addRow("ShStCard, general")               << int(S::ShStCard) << laser   << general << true  << false << G << true  << 4 << true;
    // The general page style wins over the printer kind: a thermal printer still gets the general
    // layout. Thermal comes into play only with another page style, as in the next row.
    QTest::addRow("Stock, thermal kind and general") << int(S::Stock)    << thermal << general << true  << false << G << true  << 3 << false;
    QTest::addRow("Stock, thermal")                  << int(S::Stock)    << thermal << memo    << true  << false << T << true  << 3 << false;
    QTest::addRow("StCard return, thermal")          << int(S::StCard)   << thermal << memo    << true  << true  << T << true  << 4 << false;
    QTest::addRow("Stock, other page style")         << int(S::Stock)    << laser   << memo    << true  << false << C << true  << 3 << false;
    QTest::addRow("ShStCard return, other style")    << int(S::ShStCard) << laser   << memo    << true  << true  << C << true  << 4 << false;
    // The saved flag decides here: the same screen and settings lead to the thermal layout for a
    // saved card and to the card layout for an unsaved one.
    QTest::addRow("Stock unsaved, thermal kind")     << int(S::Stock)    << thermal << memo    << false << false << C << false << 3 << false;
    QTest::addRow("Stock unsaved, general")          << int(S::Stock)    << laser   << general << false << false << G << false << 3 << false;
    QTest::addRow("StockEx unsaved, general")        << int(S::StockEx)  << laser   << general << false << false << G << false << 3 << false;
    QTest::addRow("StockEx unsaved, other style")    << int(S::StockEx)  << laser   << memo    << false << false << C << false << 3 << false;
    // An unsaved shStock card changes places: the general style leads to the card layout, and the
    // other style, two rows down, to the general layout marked as a short form. Saved, the general
    // style leads to the general layout.
    QTest::addRow("shStock unsaved, general")        << int(S::ShStock)  << laser   << general << false << false << C << false << 3 << false;
    QTest::addRow("shStock unsaved, thermal")        << int(S::ShStock)  << thermal << memo    << false << false << T << false << 3 << false;
    QTest::addRow("shStock unsaved, other style")    << int(S::ShStock)  << laser   << memo    << false << true  << G << false << 3 << true;
    // clang-format on
}

void TstCardPrint::pageAndThermalDispatch()
{
    QFETCH(int, screen);
    QFETCH(int, kind);
    QFETCH(int, laser);
    QFETCH(bool, saved);
    QFETCH(bool, isReturn);
    QFETCH(int, layout);
    QFETCH(bool, fromSaved);
    QFETCH(int, source);
    QFETCH(bool, fromShortForm);
    ScriptedDialogs dialogs;
    TestDb t;
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind(kind);
    o.laserStyle = Settings::laserCodeOfChoice(laser);
    o.thermalStyle = 2;
    QList<Recorded> log;
    recordLayouts(log);

    const CardPrint::Result r = CardPrint::print(t.db(), jobOf(CardScreen(screen), saved, isReturn));
    QCOMPARE(r.outcome, CardPrint::Outcome::LayoutCalled);
    // Exactly one layout may be called per print, so a dispatch that fell through to a second one
    // would fail here.
    QCOMPARE(log.size(), 1);
    QCOMPARE(int(log[0].layout), layout);
    const PrintLayouts::Call &c = log[0].call;
    QCOMPARE(c.docNo, qint64(8));
    QCOMPARE(c.fromSaved, fromSaved);
    QCOMPARE(c.source, source);
    QCOMPARE(c.fromShortForm, fromShortForm);
    QCOMPARE(c.isReturn, isReturn);
    QVERIFY(!c.showBalance);
    QCOMPARE(c.prevBalance + c.docTotal + c.received, 0.0);
    // A card not saved yet brings its screen's supplier and lines.
    QCOMPARE(c.asker.cardLines.size(), fromSaved ? 0 : 2);
    QCOMPARE(c.asker.supplierName, fromSaved ? QString() : QString("Khan Traders ( Main Road )"));
    QCOMPARE(dialogs.shown().size(), 0);
    // Nothing is staged for a page or thermal print.
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM Printinv").toInt(), 0);
}

// Follows every filled cell of an unsaved Batch Expiry line into the CardLineToPrint given to the
// layout. Card 31 is not in the database, so the values can come only from the screen. The net is
// 4 x 80 = 320 less 5 per cent, 304.00.
void TstCardPrint::unsavedCardCarriesItsLines()
{
    ScriptedDialogs dialogs;
    TestDb t;
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
    Settings::live().options.laserStyle = Settings::laserCodeOfChoice(2);
    QList<Recorded> log;
    recordLayouts(log);
    PurchasePrintJob j;
    j.layout = PurchaseLayout::BatchExpiry;
    j.cardNo = 31; // the forecast number
    j.supplierCode = "3";
    j.supplierName = "Khan Traders";
    QStringList cells(CardCol::Count);
    cells[CardCol::Code] = "K9";
    cells[CardCol::Name] = "cough syrup";
    cells[CardCol::TP] = "80";
    cells[CardCol::Qty] = "4";
    cells[CardCol::Bonus] = "1";
    cells[CardCol::Disc] = "5";
    cells[CardCol::Net] = "304.00";
    // On Batch Expiry the sale price column carries the expiry text, which has to arrive in the
    // line's expiry field below.
    cells[CardCol::SalePrice] = "Jun-2027";
    cells[CardCol::Batch] = "L-22";
    cells[CardCol::AdvTax] = "1.52";
    j.lines = {cells};
    CardPrint::print(t.db(), CardPrint::fromEntry(j, QDate(2024, 7, 1)));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].layout, Layout::Batch);
    const PrintLayouts::Call &c = log[0].call;
    QVERIFY(!c.fromSaved);
    QCOMPARE(c.docNo, qint64(31));
    QCOMPARE(c.asker.supplierCode, QString("3"));
    QCOMPARE(c.asker.supplierName, QString("Khan Traders"));
    QCOMPARE(c.asker.cardLines.size(), 1);
    const CardLineToPrint &l = c.asker.cardLines.first();
    QCOMPARE(l.code, QString("K9"));
    QCOMPARE(l.name, QString("COUGH SYRUP"));
    QCOMPARE(l.stock, 4.0);
    QCOMPARE(l.bon, 1.0);
    QCOMPARE(l.tp, 80.0);
    // Nothing in the cells gives a separate stp, and the SalePrice cell holds a month, so the
    // value expected is the TP of 80.
    QCOMPARE(l.stp, 80.0);
    QCOMPARE(l.disc, 5.0);
    QCOMPARE(l.net, 304.0);
    QCOMPARE(l.batch, QString("L-22"));
    QCOMPARE(l.expiry, QString("Jun-2027"));
    QCOMPARE(l.advTx, 1.52);
}

void TstCardPrint::editedCardPrintsTheScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("laser");
    QTest::addColumn<int>("layout");
    const int laser = int(Options::PrinterKind::Laser), thermal = int(Options::PrinterKind::Thermal);
    QTest::addRow("general") << laser << 0 << int(Layout::General);
    QTest::addRow("batch") << laser << 2 << int(Layout::Batch);
    QTest::addRow("card") << laser << 4 << int(Layout::Card);
    // The page style is 4 because 0 would lead to the general layout even on a thermal printer, as
    // the dispatch table above shows.
    QTest::addRow("thermal") << thermal << 4 << int(Layout::Thermal);
}

// A reopened card with changes not saved prints the screen's line (qty 6,
// the stored card has 4); once saved again it prints the stored card.
void TstCardPrint::editedCardPrintsTheScreen()
{
    QFETCH(int, kind);
    QFETCH(int, laser);
    QFETCH(int, layout);
    ScriptedDialogs dialogs;
    TestDb t;
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind(kind);
    o.laserStyle = Settings::laserCodeOfChoice(laser);
    o.thermalStyle = 2;
    QList<Recorded> log;
    recordLayouts(log);
    PurchasePrintJob j;
    j.layout = PurchaseLayout::Detailed;
    j.cardNo = 8;
    // Marks a reopened card, while saved is not set yet: together they mean that the screen holds
    // changes the stored card lacks.
    j.editMode = true;
    j.supplierCode = "3";
    QStringList cells(CardCol::Count);
    cells[CardCol::Code] = "K9";
    cells[CardCol::Qty] = "6";
    j.lines = {cells};

    CardPrint::print(t.db(), CardPrint::fromEntry(j, QDate(2024, 7, 1)));
    QCOMPARE(log.size(), 1);
    QCOMPARE(int(log[0].layout), layout);
    QVERIFY(!log[0].call.fromSaved);
    QCOMPARE(log[0].call.docNo, qint64(8));
    QCOMPARE(log[0].call.asker.cardLines.size(), 1);
    QCOMPARE(log[0].call.asker.cardLines.first().stock, 6.0);

    // Nothing else in the job changes, so the switch to fromSaved in the second call is due to
    // this flag alone. The layout must stay the same.
    j.saved = true;
    CardPrint::print(t.db(), CardPrint::fromEntry(j, QDate(2024, 7, 1)));
    QCOMPARE(log.size(), 2);
    QCOMPARE(int(log[1].layout), layout);
    QVERIFY(log[1].call.fromSaved);
}

void TstCardPrint::layoutNotSetUp()
{
    ScriptedDialogs dialogs;
    TestDb t;
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
    Settings::live().options.laserStyle = Settings::laserCodeOfChoice(4);
    QList<Recorded> log;
    recordLayouts(log);
    // Only the card slot is emptied and the other three keep recording, so the empty log proves
    // that the print does not fall back to another layout.
    CardLayouts::set(Layout::Card, nullptr);
    QCOMPARE(CardPrint::print(t.db(), jobOf(CardScreen::StCard, true, false)).outcome,
             CardPrint::Outcome::NotAvailable);
    QCOMPARE(dialogs.last().text, QString("Printing a purchase card on the card layout is not available yet."));
    QCOMPARE(dialogs.last().title, QString("Not Available"));
    QVERIFY(log.isEmpty());
}

void TstCardPrint::entryJobHeading()
{
    PurchasePrintJob j;
    j.layout = PurchaseLayout::Detailed;
    j.cardNo = 44;
    j.supplierName = "Khan Traders ( Main Road )";
    j.date = QDate(2023, 1, 9);
    // Detailed prints the grand total, 1000 + 5.18 = 1005.18. Short and Batch Expiry leave the
    // advance tax out and print 1000.00.
    j.itemsTotal = 1000;
    j.advTaxTotal = 5.18;
    j.lines = {QStringList(CardCol::Count)};
    // A fixed day passed in as today keeps the result independent of the clock, and it differs
    // from the card's own date so that the two cannot be confused.
    const QDate today(2024, 7, 1);

    CardPrintJob c = CardPrint::fromEntry(j, today);
    QCOMPARE(c.cardNumber, QString("Card # : 44"));
    QCOMPARE(c.supplier, QString("Khan Traders ( Main Road )"));
    QCOMPARE(c.date, today); // a card not reopened prints today
    QCOMPARE(c.total, QString("1005.18")); // the grand total
    QVERIFY(!c.saved);
    j.editMode = true;
    c = CardPrint::fromEntry(j, today);
    QCOMPARE(c.date, QDate(2023, 1, 9)); // a reopened card prints its own date
    // The entry job's own saved flag was never set, so here c.saved says that the card exists, not
    // that the screen matches it. editedCardPrintsTheScreen() shows that such a card is still
    // printed from the screen.
    QVERIFY(c.saved);
    j.layout = PurchaseLayout::Short;
    QCOMPARE(CardPrint::fromEntry(j, today).total, QString("1000.00")); // the items total
    j.layout = PurchaseLayout::BatchExpiry;
    QCOMPARE(CardPrint::fromEntry(j, today).total, QString("1000.00"));
}

void TstCardPrint::entryScreensPrintThroughTheHook()
{
    ScriptedDialogs dialogs;
    TestDb t;
    QVERIFY(!PurchasePrinting::isSetUp());
    // Sets the routine behind PurchasePrinting and fills the four layout slots in one call. The
    // checks on either side show that the change comes from here; cleanup() takes both away again.
    installCardPrinting();
    QVERIFY(PurchasePrinting::isSetUp());
    // The page layouts the card print calls are the printing subsystem's.
    for (Layout l : {Layout::Batch, Layout::General, Layout::Thermal, Layout::Card})
        QVERIFY(CardLayouts::has(l));
    PurchasePrintJob j;
    j.layout = PurchaseLayout::Detailed;
    j.cardNo = 12;
    j.supplierName = "Khan Traders";
    QStringList cells(CardCol::Count);
    cells[CardCol::Code] = "K9";
    cells[CardCol::Name] = "Cough Syrup";
    cells[CardCol::Qty] = "4";
    j.lines = {cells};
    // The test takes no outcome from this call, so the print is judged by its effects: no dialog,
    // and the card number and name in the port file, which init() chose by setting style 0.
    PurchasePrinting::print(j);
    QCOMPARE(dialogs.shown().size(), 0);
    QVERIFY(fileBytes(port()).contains("Card # : 12"));
    QVERIFY(fileBytes(port()).contains("COUGH SYRUP"));
}

// The class is declared in a .cpp file, so its moc output has to be included below; without that
// include the meta-object code that Q_OBJECT calls for would not be compiled in and linking would
// fail.
CNORDA_TEST_MAIN(TstCardPrint)
#include "tst_cardprint.moc"
