/*
 * Prints invoices in dot style 6 to a PDF file and checks the page size, the name cuts and the
 * fonts. One test goes through InvoicePrint::prt() and reads the height back from the file; the
 * other stages, reads and draws the invoice itself, so it can look at the column, font and page of
 * single text runs. Both depend on the live settings and on a database that init() makes anew. The
 * PDF file has to be named before anything is printed.
 */
#include "PrintFixture.h"

#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "printing/DotStyles.h"
#include "printing/InvoicePrint.h"
#include "printing/PageOutput.h"
#include "support/TestDb.h"

#include <QFontInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {
// The page size a PDF file gives its first page, in points.
QSizeF mediaBox(const QByteArray &pdf)
{
    // Latin-1 turns each byte into one character, so binary streams in the file do not disturb the
    // search. The first match counts, and without one the invalid size returned equals no expected
    // page.
    const QRegularExpression re(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}
} // namespace

class TstStyle6Page : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageHeightFromTheLineCount_data();
    void pageHeightFromTheLineCount();
    void drawnColumnsNamesAndFonts();

private:
    std::unique_ptr<TestDb> m_t;
    KeptSettings m_kept;
};

void TstStyle6Page::init()
{
    m_kept.keep();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
}

void TstStyle6Page::cleanup()
{
    PageOutput::setPdfFileForTesting(QString());
    m_t.reset();
    m_kept.restore();
    Clock::reset();
}

void TstStyle6Page::pageHeightFromTheLineCount_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("extras"); // heading and warranty
    QTest::addColumn<int>("twips");
    // 200 x (2 + 26 + 9) + 1000 + 2800
    QTest::newRow("10 lines, 2 blank, heading and warranty") << 10 << true << 11200;
    // The 1000 and 2800 for heading and warranty drop out: 200 x (2 + 26 + 9) = 7400.
    QTest::newRow("10 lines, 2 blank, neither") << 10 << false << 7400;
    // The last term is the line count less one, so a single line adds nothing: 200 x (2 + 26 + 0)
    // = 5600.
    QTest::newRow("1 line, 2 blank, neither") << 1 << false << 5600;
}

void TstStyle6Page::pageHeightFromTheLineCount()
{
    QFETCH(int, lines);
    QFETCH(bool, extras);
    QFETCH(int, twips);
    setPrintOptions(extras, 6);
    Settings::live().shared.blankLines = 2;
    // Starts at 0, so the 200 found at the end can only have been set by the printing.
    Settings::live().shared.printLineHeight = 0;
    const QString pdf = m_t->home() + "/invoice.pdf";
    PageOutput::setPdfFileForTesting(pdf);
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), manyLines(lines)).outcome, InvoicePrint::Outcome::Printed);
    QVERIFY(dialogs.shown().isEmpty());
    // Width 12000 twips = 600 points; the height in points is twips / 20.
    QCOMPARE(mediaBox(fileBytes(pdf)), QSizeF(600, twips / 20.0));
    QCOMPARE(Settings::live().shared.printLineHeight, 200);
}

// Runs the drawing with and without heading and warranty, because that choice changes the name
// width and the fonts in use.
void TstStyle6Page::drawnColumnsNamesAndFonts()
{
    InvoiceToPrint inv = threeLines();
    // 24 lies between the two cuts of 19 and 25, so this name is shortened in one round and whole
    // in the other.
    inv.lines[0].name = "Twenty Four Characters x"; // 24 characters
    for (const bool warranty : {true, false}) {
        setPrintOptions(warranty, 6);
        // The cut is applied while staging, so the width must match the warranty option set just
        // above.
        const auto rows = PrintStaging::stage(m_t->db(), Workstation::tag(), inv.lines, DotStyles::nameCut(6, warranty));
        const DotInvoice d = DotInvoice::read(m_t->db(), inv, rows);
        PageOutput::setPdfFileForTesting(m_t->home() + "/columns.pdf");
        const PageOutput::Result out =
            PageOutput::print(QSizeF(12000, DotStyles::pageHeightTwips(d)), [&d](TextSink &sink) {
                TextPrinter p(sink);
                DotStyles::style6(p, d);
            });
        QVERIFY(out.ok);
        QStringList texts;
        for (const auto &run : out.runs)
            texts << run.text;
        // Joined with line feeds, which none of the expected texts contain, so no match can run
        // across two runs.
        const QString all = texts.join('\n');
        // Names cut to 19 with a warranty, else to 25 (24 stays whole).
        if (warranty) {
            QVERIFY(all.contains("| TWENTY FOUR CHARACT "));
            QVERIFY(all.contains("| VITAMIN C EFFERVESC "));
        } else {
            // The 24 characters are padded to 25 before the closing space and bar, which gives two
            // spaces here. The 25 of the vitamin's name leave one.
            QVERIFY(all.contains("| TWENTY FOUR CHARACTERS X  |"));
            QVERIFY(all.contains("| VITAMIN C EFFERVESCENT TA |"));
        }
        // The title sits at column 35, in the draft font at size 10.
        bool title = false;
        for (const auto &run : out.runs) {
            if (run.text == "I N V O I C E") {
                QCOMPARE(run.column, 35);
                QCOMPARE(run.family, QString("draft 10cpi"));
                QCOMPARE(run.pointSize, 10.0);
                title = true;
            }
        }
        QVERIFY(title);
        // The heading's business name in "ROMAN 6CPI" 14, the warranty in
        // "Times New Roman" 8; every run on the one page.
        bool heading = false, warrantyFont = false;
        for (const auto &run : out.runs) {
            QCOMPARE(run.page, 1);
            heading |= run.text == "VELLORAN TRADERS" && run.family == "ROMAN 6CPI" && run.pointSize == 14.0;
            warrantyFont |= run.text == "WARRANTY:" && run.family == "Times New Roman" && run.pointSize == 8.0;
        }
        // setPrintOptions() switches both with one flag, so each must appear in the first round
        // and be gone in the second.
        QCOMPARE(heading, warranty);
        QCOMPARE(warrantyFont, warranty);
    }
    // A font the computer lacks falls back to fixed pitch, so the columns hold.
    QVERIFY(QFontInfo(PagePainterSink::resolveFont("draft 10cpi", 10)).fixedPitch());
    QVERIFY(QFontInfo(PagePainterSink::resolveFont("ROMAN 6CPI", 14)).fixedPitch());
}

CNORDA_TEST_MAIN(TstStyle6Page)
#include "tst_style6page.moc"
