/*
 * Prints cards in dot-matrix styles 2 and 6, which are drawn on pages instead of being sent to the
 * port, and checks the text, its columns, the page size and the font. A test builds a
 * CardPrintJob, passes it through print(), and examines the runs in the result along with the PDF
 * file written. dumpOf() turns those runs into lines of text and columnIn() finds a column in
 * them. The live settings, the environment and the PDF path are shared by the whole process, so
 * init() sets them for each table row and cleanup() puts them back.
 */
#include "CardsFixture.h"
#include "support/TestDb.h"

#include "cards/CardPageStyles.h"
#include "cards/CardPrint.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "support/ScriptedDialogs.h"
#include "printing/PageOutput.h"

#include <QFontInfo>
#include <QMap>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The size a PDF file gives its first page, in points.
QSizeF mediaBox(const QByteArray &pdf)
{
    // Matches a page box that starts at 0 0. Without a match the function returns an invalid size,
    // which equals none of the expected ones, so a missing file fails the comparison.
    const QRegularExpression re(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    // Latin-1 gives one character for each byte, so the binary parts of the file cannot upset the
    // search.
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// What was drawn, as lines of text: each run placed at its column, the
// lines in the order of their page and height. Lines that hold nothing
// drawn are not there.
QString dumpOf(const QList<PagePainterSink::Run> &runs)
{
    // The map sorts by page, then by height, which puts the lines in reading order whatever the
    // order of drawing. Runs share a line if their tops are exactly equal.
    QMap<std::pair<int, double>, QString> lines;
    for (const PagePainterSink::Run &run : runs) {
        QString &line = lines[{run.page, run.top}];
        // Columns count from 1, string positions from 0.
        const int at = run.column - 1;
        // The line is padded to the end of the run first, so the replacement below always has
        // characters to replace. A run of 8 characters at column 58 needs a line of 65.
        if (line.size() < at + run.text.size())
            line = line.leftJustified(at + int(run.text.size()), u' ');
        line.replace(at, run.text.size(), run.text);
    }
    return QStringList(lines.values()).join(u'\n');
}

// The column (from 1) where text starts in its line of the dump; 0 when
// it is not there.
int columnIn(const QString &dump, const QString &text)
{
    const qsizetype at = dump.indexOf(text);
    if (at < 0)
        return 0;
    // On the first line lastIndexOf() gives -1, so text at position 0 is in column 1. Text that
    // spans two lines is placed by its first line.
    return int(at - dump.lastIndexOf(u'\n', at)); // the line starts after its newline
}

CardPrintLine line(const QString &name, double qty, double tp, double bonus, double disc, double stax, double net)
{
    // The net amount is taken as given, so a test chooses what is printed instead of relying on a
    // calculation.
    CardPrintLine l;
    l.code = QStringLiteral("C1");
    l.name = name;
    l.qty = qty;
    l.tp = tp;
    l.bonus = bonus;
    l.disc = disc;
    l.stax = stax;
    l.net = net;
    return l;
}

// Card 8: a bonus with sales tax, a discount without bonus, and a name of
// 35 characters that leaves no room for a leader.
CardPrintJob card8(bool viewer, const QString &total)
{
    CardPrintJob j;
    j.screen = viewer ? CardScreen::StCard : CardScreen::Stock;
    j.cardNo = 8;
    j.saved = true;
    // A viewer hands over the bare number and a finished date label; the entry screen hands over a
    // number with its caption and no date label, and its date is printed in words.
    j.cardNumber = viewer ? QStringLiteral("8") : QStringLiteral("Card # : 8");
    j.supplier = QStringLiteral("Khan Traders");
    j.date = viewer ? QDate(2024, 3, 5) : QDate(2024, 7, 1);
    j.dateLabel = viewer ? QStringLiteral("05 - Mar - 2024") : QString();
    j.total = total;
    j.lines = {line("Soap", 10, 12.5, 5, 0, 0.1, 126.5), line("Tea", 10, 10, 0, 12.5, 0, 87.5),
               line("Vitamin C Effervescent Tablets 20mg", 1, 12.5, 0, 0, 0, 12.5)};
    return j;
}

// A card of n plain lines.
CardPrintJob linesCard(bool viewer, int n)
{
    // The total stays 100.00 whatever the number of lines, and the tests look for that amount at
    // the end of the card.
    CardPrintJob j = card8(viewer, QStringLiteral("100.00"));
    j.lines.clear();
    for (int i = 0; i < n; ++i)
        j.lines.append(line(QStringLiteral("Item %1").arg(i + 1), 1, 1, 0, 0, 0, 1));
    return j;
}

} // namespace

class TstCardPageStyles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void drawnText_data();
    void drawnText();
    void pageHeights_data();
    void pageHeights();
    void tallCardGoesOnOverPages();
    void draftFontAndSize();

private:
    CardPrint::Result print(const CardPrintJob &job);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDb> m_t;
    // Lies in the temporary directory, so it is valid once init() has made that directory.
    QString pdf() const { return m_dir->path() + "/card.pdf"; }
};

void TstCardPageStyles::init()
{
    // Comes first because the port file and the PDF file below are both placed in it.
    m_dir = std::make_unique<QTemporaryDir>();
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    qputenv("CNORDA_WORKSTATION", "PC1");
    // Maps the port to a file so that drawnText() can prove, by the file's absence, that nothing
    // was sent there.
    dotMatrix(2, m_dir->path() + "/lpt1.prn");
    Settings::live().shared.printLineHeight = 240;
    PageOutput::setPdfFileForTesting(pdf());
}

void TstCardPageStyles::cleanup()
{
    PageOutput::setPdfFileForTesting(QString());
    m_t.reset();
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    qunsetenv("CNORDA_WORKSTATION");
    // Replaces all live settings at once. Style 6 changes the live line height while printing, and
    // that must not carry over to the next test.
    Settings::live() = Settings();
}

// Prints the job; a viewer's "Print Ready" is answered Yes.
CardPrint::Result TstCardPageStyles::print(const CardPrintJob &job)
{
    ScriptedDialogs dialogs;
    // The answer is queued for viewers alone, as they are the ones that ask before printing.
    if (CardPrint::isViewer(job.screen))
        dialogs.answer(true);
    return CardPrint::print(m_t->db(), job);
}

void TstCardPageStyles::drawnText_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");

    const QString t = QStringLiteral("4567.56");
    const QString nl = QStringLiteral("\n");
    // Style 2 from the entry screen.
    QTest::newRow("2: title") << 2 << false << false << t << "S T O C K   R E C E I V E D" << 29;
    QTest::newRow("2: entry sub-heading") << 2 << false << false << t << "<<Stock Addition>>" << 1;
    // The 22 characters of the title and 35 blanks put the card number in column 58, where the
    // viewer's number and the dates start too.
    QTest::newRow("2: card number") << 2 << false << false << t << "Stock Purchase Details" + QString(35, u' ') + "Card # : 8" << 1;
    QTest::newRow("2: entry date in words") << 2 << false << false << t << "July 01, 2024" << 58;
    QTest::newRow("2: bonus leaders") << 2 << false << false << t << "10-----5----- SOAP" << 1;
    // The name starts in column 15; its 4 letters and 28 dashes end in column 46, so the price
    // begins in column 47.
    QTest::newRow("2: name leader ends before the price")
        << 2 << false << false << t << "SOAP" + QString(28, u'-') + "12.50" << 15;
    QTest::newRow("2: sales tax and net") << 2 << false << false << t << "0.10      126.50" << 63;
    QTest::newRow("2: leader without bonus") << 2 << false << false << t << "10------------TEA" << 1;
    QTest::newRow("2: discount without a percent sign") << 2 << false << false << t << "10.00   12.50" << 47;
    // The 35 characters of the name take columns 15 to 49 and run over column 47, where the price
    // belongs. The price therefore moves to the next line, still in its own column after 46
    // blanks.
    QTest::newRow("2: no room, no leader; the price on the next line")
        << 2 << false << false << t << "1-------------VITAMIN C EFFERVESCENT TABLETS 20MG" + nl + QString(46, u' ') + "12.50"
        << 1;
    // The caption is 17 characters long, so 7 blanks bring the item count to column 25.
    QTest::newRow("2: TAB to column 25") << 2 << false << false << t << "ADD STOCK TOTAL :       Items : 3" << 1;
    QTest::newRow("2: totals kept to the cent") << 2 << false << false << t << "12.50   1.50     4567.56" << 55;
    QTest::newRow("2: short double rule") << 2 << false << false << t << QString(47, u' ') + QString(31, u'=') << 1;
    // 4567.56 goes up to the next whole rupee here, while the totals line above keeps the cents.
    // The row after this one has 4567.40 go down.
    QTest::newRow("2: final amount rounded") << 2 << false << false << t << "FINAL AMOUNT :   RS. 4568.00" << 48;
    QTest::newRow("2: final amount rounded down")
        << 2 << false << false << "4567.40" << "FINAL AMOUNT :   RS. 4567.00" << 48;
    // Style 2 from a viewer, with the business heading.
    QTest::newRow("2: viewer sub-heading") << 2 << true << false << t << "<<Add Stock View>>" << 1;
    QTest::newRow("2: viewer card number") << 2 << true << false << t << "Card # 8" << 58;
    QTest::newRow("2: viewer date caption") << 2 << true << false << t << "DATE :05 - Mar - 2024" << 58;
    QTest::newRow("2: business name centred") << 2 << true << true << t << "VELLORAN TRADERS" << 34;
    QTest::newRow("2: business phone centred") << 2 << true << true << t << "042-111-222" << 37;
    // Style 6 from a viewer.
    QTest::newRow("6: its own spelling") << 6 << true << false << t << "Stock Perchase Details" + QString(35, u' ') + "Card # 8" << 1;
    QTest::newRow("6: viewer date caption") << 6 << true << false << t << "DATE :05 - Mar - 2024" << 58;
    QTest::newRow("6: column heading") << 6 << true << false << t
        << " S.No     QTY   Bonus   Item Name                Sale.TP    Disc    Net Amount" << 1;
    // Style 6 prints names as they were typed, where style 2 puts them in capitals. The name
    // starts in column 25.
    QTest::newRow("6: number, quantity, bonus, name") << 6 << true << false << t << " 1     |   10 |  +5  |  Soap" << 1;
    QTest::newRow("6: price between bars") << 6 << true << false << t << "|   12.50  |        |    126.50" << 48;
    QTest::newRow("6: no bonus, a discount") << 6 << true << false << t << " 2     |   10 |      |  Tea" << 1;
    // The bar is in column 59 and the discount fills columns 61 to 65.
    QTest::newRow("6: discount ends in column 65") << 6 << true << false << t << "| 12.50  |     87.50" << 59;
    // The name fills columns 25 to 59 and covers column 48, where the bar before the price stands,
    // so the bar goes to column 48 of the next line.
    QTest::newRow("6: a long name pushes the bar down")
        << 6 << true << false << t << "Vitamin C Effervescent Tablets 20mg" + nl + QString(47, u' ') + "|   12.50" << 25;
    QTest::newRow("6: TAB to column 25") << 6 << true << false << t << "ADD STOCK TOTAL :       Items : 3" << 1;
    QTest::newRow("6: discount total and card total") << 6 << true << false << t << "12.50      4567.56" << 61;
    QTest::newRow("6: final amount rounded") << 6 << true << false << t << "FINAL AMOUNT :   RS. 4568.00" << 48;
    QTest::newRow("6: entry screen") << 6 << false << false << t << "<<Stock Addition>>" << 1;
}

void TstCardPageStyles::drawnText()
{
    QFETCH(int, style);
    QFETCH(bool, viewer);
    QFETCH(bool, heading);
    QFETCH(QString, total);
    QFETCH(QString, text);
    QFETCH(int, column);
    // Replaces the style and heading that init() set with those of the table row.
    dotMatrix(style, m_dir->path() + "/lpt1.prn", heading);
    const CardPrint::Result r = print(card8(viewer, total));
    QCOMPARE(r.outcome, CardPrint::Outcome::Printed);
    const QString dump = dumpOf(r.drawn);
    QVERIFY2(dump.contains(text), qPrintable(dump));
    // columnIn() takes the first place the text occurs, so each expected text must be long enough
    // to be found there first.
    QCOMPARE(columnIn(dump, text), column);
    // Nothing goes to the port.
    QVERIFY(!QFile::exists(m_dir->path() + "/lpt1.prn"));
}

void TstCardPageStyles::pageHeights_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("lineHeightAfter");

    // Line height 240 at the start.
    QTest::newRow("2: entry, (5 + 3 + 18) x 240") << 2 << false << false << 5 << 3 << 6240 << 240;
    // The heading adds 4 lines to the 18 of the plain entry card: 30 x 240 = 7200.
    QTest::newRow("2: entry, heading, (5 + 3 + 22) x 240") << 2 << false << true << 5 << 3 << 7200 << 240;
    QTest::newRow("2: viewer, (5 + 3 + 13) x 240") << 2 << true << false << 5 << 3 << 5040 << 240;
    QTest::newRow("2: viewer, heading, (5 + 44) x 240") << 2 << true << true << 5 << 3 << 11760 << 240;
    // Style 6 uses a line height of 200 in place of the 240 set at the start: 25 x 200 = 5000.
    QTest::newRow("6: entry, (10 + 2 + 13) x 200") << 6 << false << false << 10 << 2 << 5000 << 200;
    QTest::newRow("6: entry, heading, (10 + 2 + 17) x 200") << 6 << false << true << 10 << 2 << 5800 << 200;
    QTest::newRow("6: viewer as the entry screen") << 6 << true << false << 10 << 2 << 5000 << 200;
}

void TstCardPageStyles::pageHeights()
{
    QFETCH(int, style);
    QFETCH(bool, viewer);
    QFETCH(bool, heading);
    QFETCH(int, lines);
    QFETCH(int, blankLines);
    QFETCH(int, twips);
    QFETCH(int, lineHeightAfter);
    dotMatrix(style, m_dir->path() + "/lpt1.prn", heading, blankLines);
    // The live value and the stored one both start at 240, so the checks at the end can tell which
    // of them a print changed.
    Settings::live().shared.printLineHeight = 240;
    Info::set(m_t->db(), InfoCells::PrintLineHeight, "240");
    const CardPrint::Result r = print(linesCard(viewer, lines));
    QCOMPARE(r.outcome, CardPrint::Outcome::Printed);
    QCOMPARE(r.pageTwips, QSizeF(12000, twips));
    // The file has that page: 12000 twips are 600 points.
    QCOMPARE(mediaBox(fileBytes(pdf())), QSizeF(600, twips / 20.0));
    // The height was worked out from the number of lines, so everything has to fit on a single
    // page.
    for (const auto &run : r.drawn)
        QCOMPARE(run.page, 1);
    // Style 6 leaves its line height for the rest of the run, and only
    // there: the stored setting stays.
    QCOMPARE(Settings::live().shared.printLineHeight, lineHeightAfter);
    QCOMPARE(Info::text(m_t->db(), InfoCells::PrintLineHeight), QString("240"));
    // The blank lines close the page, one blank each.
    QVERIFY(dumpOf(r.drawn).endsWith(QStringLiteral("RS. 100.00") + QStringLiteral("\n ").repeated(blankLines)));
}

void TstCardPageStyles::tallCardGoesOnOverPages()
{
    // (170 + 18) x 240 = 45120 twips: the page is as tall as a printer
    // takes, and the lines that do not fit go on to a second page of that
    // size.
    const CardPrint::Result r = print(linesCard(false, 170));
    QCOMPARE(r.outcome, CardPrint::Outcome::Printed);
    // Asks for the height directly to show that the calculation itself has no limit. The limit of
    // 32767 twips appears in the page that is printed.
    QCOMPARE(CardPageStyles::pageHeightTwips(2, [] {
                 CardDotText c;
                 c.lineCount = 170;
                 c.lineHeight = 240;
                 return c;
             }()),
             45120);
    // 32767 twips are 1638.35 points, of which the file keeps 1638.
    QCOMPARE(r.pageTwips, QSizeF(12000, 32767));
    // The file keeps whole points: 1638 points are 32760 twips.
    QCOMPARE(mediaBox(fileBytes(pdf())), QSizeF(600, 1638));
    int lastPage = 1;
    for (const auto &run : r.drawn) {
        lastPage = qMax(lastPage, run.page);
        // The top is measured from the start of the run's own page, so it stays below the page
        // height on the second page as well.
        QVERIFY(run.top < 32767);
    }
    QCOMPARE(lastPage, 2);
    const QString dump = dumpOf(r.drawn);
    // The last item and the final amount must both be there, which shows that no line was lost at
    // the page break.
    QVERIFY(dump.contains("1-------------ITEM 170"));
    QVERIFY(dump.contains("FINAL AMOUNT :   RS. 100.00"));
}

void TstCardPageStyles::draftFontAndSize()
{
    // 0 stands for no size set, so both styles fall back to 10 points.
    for (const int size : {0, 12}) {
        for (const int style : {2, 6}) {
            dotMatrix(style, m_dir->path() + "/lpt1.prn");
            // Set after dotMatrix(), which leaves the font size alone, so the value from the
            // previous pass has to be replaced here.
            Settings::live().shared.printFontSize = size;
            const CardPrint::Result r = print(card8(false, "10.00"));
            QCOMPARE(r.outcome, CardPrint::Outcome::Printed);
            // Style 2 always at 10 points; style 6 at the print font size
            // when one is set.
            const double expected = style == 6 && size > 0 ? size : 10;
            for (const auto &run : r.drawn) {
                QCOMPARE(run.family, CardPageStyles::draftFamily());
                QCOMPARE(run.pointSize, expected);
            }
        }
    }
    // Without the printer's draft font a fixed-pitch font of the same pitch
    // stands in, so the columns stay where they were counted.
    const QFontInfo drawn(PagePainterSink::resolveFont(CardPageStyles::draftFamily(), 10));
    QVERIFY(drawn.fixedPitch());
    // draftFamily() names the draft font itself or a substitute; in the second case the font that
    // is really used is checked by name.
    if (CardPageStyles::draftFamily() != QLatin1String("Draft 10cpi"))
        QCOMPARE(drawn.family(), QString("DejaVu Sans Mono"));
}

CNORDA_TEST_MAIN(TstCardPageStyles)
#include "tst_cardpagestyles.moc"
