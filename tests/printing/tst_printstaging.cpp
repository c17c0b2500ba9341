/*
 * Checks the rows that printing an invoice leaves in the Printinv table, and the heading bytes
 * that reach the printer port. The tests call InvoicePrint::printLocal on a seeded database, then
 * read the rows back by workstation tag through stagedRows, or read the file that stands in for
 * the port. Settings, environment variables and the clock are shared by the whole process, so init
 * sets a known start and cleanup undoes it around each test.
 */
#include "PrintFixture.h"

#include "core/BusinessInfo.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/InvoicePrint.h"
#include "printing/PageOutput.h"
#include "shell/MainMenuControls.h"
#include "shell/MainMenuScreen.h"
#include "support/RecordingHost.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstPrintStaging : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsAfterAPrint();
    void otherWorkstationsRowsStay();
    void namesCutByStyle_data();
    void namesCutByStyle();
    void styleOutsideTheRangeStagesAndPrintsNothing();
    void headerIsReadAtEachPrint();
    void headingWithoutANameIsTheScreens();

private:
    Rows stagedRows(const QString &tag);
    QString m_port;
    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
};

// Qt Test runs this before each test function and before each data row, so all eight rows of
// namesCutByStyle start with a database of their own.
void TstPrintStaging::init()
{
    // Must come before anything here or in a test changes Settings::live(); cleanup restores what
    // was kept.
    m_kept.keep();
    qputenv("CNORDA_WORKSTATION", "TILL-1");
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    setPrintOptions(false, 0);
    m_port = portToFile(m_t->home());
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
}

void TstPrintStaging::cleanup()
{
    // Static state that namesCutByStyle points into its own home directory; it must not carry over
    // to the next test.
    PageOutput::setPdfFileForTesting(QString());
    m_t.reset();
    m_kept.restore();
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_WORKSTATION");
    Clock::reset();
}

// Reads one workstation's rows in line order. The column order matters to callers: index 2 is
// ItemName, and the last two are 1 where Disc1 and Advtx are NULL.
Rows TstPrintStaging::stagedRows(const QString &tag)
{
    return m_t->db().rows("SELECT Sno, Itemcode, ItemName, Batch, Company, Stock, BonSig, Bonus, Retail, TP, Gross, "
                          "StaxValue, DiscValue, DiscSig, Disc, Stax, Net, Disc1 IS NULL, Advtx IS NULL FROM Printinv "
                          "WHERE CompN = ? ORDER BY Sno", {tag});
}

void TstPrintStaging::rowsAfterAPrint()
{
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    // A second print replaces the rows, never adds to them.
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    QVERIFY(dialogs.shown().isEmpty());
    const int none = 1; // Disc1 and Advtx are not written
    // Worked example, row 2: 3 x 150.00 = 450.00 gross; 5% discount is 22.50; tax is 3 x 2.50 =
    // 7.50; net is 450.00 - 22.50 + 7.50 = 435.00.
    const Rows expected = {
        {0, "A1", "Soap Bar", "B-01", "Alpha Pharma", 10, "+", "2", "30.00", "25.50", "255.00", "14.40", "", "", "",
         "1.20", "267.00", none, none},
        // The company has no name: a single space.
        {1, "B2", "Ball Pen Blue", "", " ", 100, "", "", "6.00", "5.00", "500.00", "", "50.00", "%", "10.00", "",
         "450.00", none, none},
        // Not in the item master: a single space; the name as style 0 cut it.
        {2, "C3", "Vitamin C Effervescent Tabs 20", "X9", " ", 3, "", "", "160.00", "150.00", "450.00", "7.50",
         "22.50", "%", "5.00", "2.50", "435.00", none, none},
    };
    const Rows got = stagedRows("[ TILL-1 ]");
    // A wrong row count ends the test here, so the loop below cannot index past the end of
    // expected.
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i)
        for (int c = 0; c < expected.at(i).size(); ++c)
            QVERIFY2(got.at(i).at(c).toString() == expected.at(i).at(c).toString(),
                     qPrintable(QString("row %1 column %2: %3").arg(i).arg(c).arg(got.at(i).at(c).toString())));
}

void TstPrintStaging::otherWorkstationsRowsStay()
{
    // These rows reuse Sno 0 and 1, which this workstation's print also uses. Sno is thus unique
    // only within one CompN, and clearing old rows by Sno alone would fail the test.
    m_t->db().exec("INSERT INTO Printinv (Sno, Itemcode, ItemName, CompN) VALUES (0, 'Z1', 'Theirs', '[ TILL-2 ]'), "
                   "(1, 'Z2', 'Theirs too', '[ TILL-2 ]')");
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    QCOMPARE(stagedRows("[ TILL-1 ]").size(), 3);
    const Rows theirs = m_t->db().rows("SELECT Sno, Itemcode, ItemName FROM Printinv WHERE CompN = '[ TILL-2 ]' ORDER BY Sno");
    // The parentheses around Rows keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(theirs, (Rows{{0, "Z1", "Theirs"}, {1, "Z2", "Theirs too"}}));

    // The other workstation prints a one-line invoice: one row with Sno 0,
    // and this workstation's three stay.
    qputenv("CNORDA_WORKSTATION", "TILL-2");
    InvoiceToPrint one = threeLines();
    // B2 was the second line with Sno 1; alone in the invoice it is staged as Sno 0, so numbering
    // follows the position in the invoice.
    one.lines = {one.lines.at(1)};
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), one).outcome, InvoicePrint::Outcome::Printed);
    QCOMPARE(m_t->db().rows("SELECT Sno, Itemcode FROM Printinv WHERE CompN = '[ TILL-2 ]'"), (Rows{{0, "B2"}}));
    QCOMPARE(stagedRows("[ TILL-1 ]").size(), 3);
}

void TstPrintStaging::namesCutByStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("warranty");
    QTest::addColumn<int>("kept");
    QTest::newRow("style 0") << 0 << false << 30;
    QTest::newRow("style 1") << 1 << false << 20;
    QTest::newRow("style 2 keeps names whole") << 2 << false << 35;
    QTest::newRow("style 3") << 3 << false << 30;
    QTest::newRow("style 4") << 4 << false << 30;
    QTest::newRow("style 5") << 5 << false << 20;
    QTest::newRow("style 6") << 6 << false << 25;
    // The same style with a warranty has less room for the name: 19 characters instead of 25.
    QTest::newRow("style 6 with a warranty") << 6 << true << 19;
}

void TstPrintStaging::namesCutByStyle()
{
    QFETCH(int, style);
    QFETCH(bool, warranty);
    QFETCH(int, kept);
    Settings::live().shared.dotStyle = style;
    Settings::live().options.warranty = warranty ? Options::Warranty::Warranty1 : Options::Warranty::None;
    PageOutput::setPdfFileForTesting(m_t->home() + "/style6.pdf");
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    const Rows rows = stagedRows("[ TILL-1 ]");
    // For example, 20 kept characters give "Vitamin C Effervesce". A count beyond the name's
    // length makes left() return it whole.
    QCOMPARE(rows.at(2).at(2).toString(), kLongName.left(kept));
    // Eight characters fit under the smallest cut of 19, so a short name must come through
    // unchanged and without padding.
    QCOMPARE(rows.at(0).at(2).toString(), QString("Soap Bar"));
}

void TstPrintStaging::styleOutsideTheRangeStagesAndPrintsNothing()
{
    // One above 6, the highest style in the table of namesCutByStyle.
    Settings::live().shared.dotStyle = 7;
    ScriptedDialogs dialogs;
    const InvoicePrint::Result r = InvoicePrint::printLocal(m_t->db(), threeLines());
    QCOMPARE(r.outcome, InvoicePrint::Outcome::Nothing);
    QVERIFY(dialogs.shown().isEmpty());
    // The three rows are staged even though the outcome is Nothing; only the output is held back,
    // as the absent port file shows.
    QCOMPARE(stagedRows("[ TILL-1 ]").size(), 3);
    QVERIFY(!QFile::exists(m_port));
}

void TstPrintStaging::headerIsReadAtEachPrint()
{
    Settings::live().options.printSalePointName = true;
    // Three names are in play: this one in the settings, the seeded one in the database, and the
    // later rename. Only the two from the database may be printed.
    Settings::live().shared.bizName = "START-UP COPY";
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    Info::set(m_t->db(), InfoCells::BusinessName, "RENAMED TRADERS");
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    // The port file gathers both prints, so each heading is expected exactly once in the same
    // bytes.
    const QByteArray bytes = fileBytes(m_port);
    QCOMPARE(bytes.count("\x0f\x0eVELLORAN TRADERS\r\n"), 1);
    QCOMPARE(bytes.count("\x0f\x0eRENAMED TRADERS\r\n"), 1);
    QVERIFY(!bytes.contains("START-UP COPY"));
}

// With no business name stored the print heads the invoice with what the
// main menu screen shows, never with nothing.
void TstPrintStaging::headingWithoutANameIsTheScreens()
{
    Settings::live().options.printSalePointName = true;
    m_t->db().exec("UPDATE info SET Vallu0 = NULL WHERE nbr = ?", {InfoCells::BusinessName.nbr});
    QCOMPARE(BusinessInfo::heading(m_t->db()), QString("Company Name"));
    RecordingHost host;
    // Built after the UPDATE and never shown, so the label must already have its text when the
    // constructor returns.
    MainMenuScreen menu(m_t->db(), host);
    QCOMPARE(menu.findChild<QLabel *>(MainMenuControls::businessName)->text(), BusinessInfo::heading(m_t->db()));
    QCOMPARE(InvoicePrint::printLocal(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::Printed);
    // The literal is split because C is a hex digit: joined, the compiler would read it as part of
    // the \x0e escape.
    QCOMPARE(fileBytes(m_port).count("\x0f\x0e" "Company Name\r\n"), 1);
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp and not
// in a header.
CNORDA_TEST_MAIN(TstPrintStaging)
#include "tst_printstaging.moc"
