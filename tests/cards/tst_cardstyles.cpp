/*
 * Checks the text that purchase cards give in dot-matrix styles 0, 1, 3, 4 and 5, at two depths.
 * The golden tests save a card in a test database, make a print job from an entry screen or a
 * viewer, print it to a file used as the printer port and compare the result with a stored file.
 * The column tests need neither database nor port: they fill a CardDotText by hand and measure the
 * lines CardDotStyles::bytes makes of it. Workstation name, port variables and Settings::live()
 * belong to the whole process, so init() and cleanup() frame each run.
 */
#include "CardsFixture.h"
#include "support/TestDb.h"

#include "cards/CardDotStyles.h"
#include "cards/CardPrint.h"
#include "cards/CardView.h"
#include "support/ScriptedDialogs.h"
#include "printing/PrintStaging.h"
#include "purchase/PurchasePrinting.h"

#include <QtTest>
#include <memory>

using namespace cnorda;
using namespace cnorda::test;

namespace {

const QString kLongName = QStringLiteral("Vitamin C Effervescent Tablets Box of 20"); // 40 characters

// One card line as plain numbers, the common source for store() and entryJob(), so that the saved
// card and the entry screen agree. The total and the advance tax are typed in, not worked out:
// whoever changes a quantity or price must change them too, and the golden files with them.
struct Line
{
    const char *code;
    QString name;
    double qty, tp, bonus, disc, stax, per, total, advTx;
    const char *batch;
};

// Card 8 of supplier 3: a line without bonus, discount or sales tax; one
// with all three; one with a 40-character name.
QList<Line> fullCard()
{
    // The totals add up to 1080.00 and the advance tax to 5.40, which makes a grand total of
    // 1085.40.
    return {{"A1", "Soap Bar", 7, 25.5, 0, 0, 0, 22, 178.5, 0.89, "B-01"},
            {"B22", "Ball Pen Blue", 100, 5, 10, 12.5, 0.04, 4, 441.5, 2.21, ""},
            {"C333", kLongName, 3, 150, 1, 0, 2.5, 140, 460, 2.3, "X9"}};
}

// The card of styles 3 to 5: a plain line with a 25-character name and a
// 7-character batch; a line with bonus, discount and sales tax and a
// 31-character name; 1500 units with sales tax only.
QList<Line> styleCard()
{
    return {{"A1", "Paracetamol Tablets 500mg", 40, 12.5, 0, 0, 0, 11, 500, 2.5, "LOT2024"},
            {"B22", "Multivitamin Syrup 120ml Bottle", 10, 20.3, 2, 5, 1.55, 18, 211.45, 1.06, ""},
            {"C333", "Tea", 1500, 0.4, 0, 0, 0.04, 0.4, 660, 0, "T1"}};
}

// A card of one plain line.
QList<Line> plainCard()
{
    return {{"P7", "Tea", 12, 40, 0, 0, 0, 36, 480, 0, ""}};
}

// Saves the lines as card 8 of supplier 3, the number entryJob() also uses. It is the only card in
// the test's database, so a viewer opened afterwards lands on it.
void store(const Database &db, const QList<Line> &lines)
{
    addSupplier(db, 3, "Khan Traders");
    QList<SavedLine> saved;
    for (const Line &l : lines) {
        SavedLine s = savedLine(QString::fromLatin1(l.code), l.name);
        s.qty = l.qty;
        s.tp = l.tp;
        s.bonus = l.bonus;
        s.disc = l.disc;
        s.stax = l.stax;
        s.per = l.per;
        s.total = l.total;
        s.advTx = l.advTx;
        s.batch = QString::fromLatin1(l.batch);
        saved.append(s);
    }
    addCard(db, 8, "2024-03-05", 3, saved);
}

// The same card on an entry screen (Detailed unless told), saved and not
// reopened.
PurchasePrintJob entryJob(const QList<Line> &lines, PurchaseLayout layout = PurchaseLayout::Detailed)
{
    PurchasePrintJob j;
    j.layout = layout;
    j.cardNo = 8;
    j.saved = true;
    j.supplierName = "Khan Traders ( Main Road )";
    for (const Line &l : lines) {
        // The row gets its full width first, because the assignments below go by index and would
        // be out of range on an empty list. Columns not assigned stay empty strings.
        QStringList c(CardCol::Count);
        c[CardCol::Code] = QString::fromLatin1(l.code);
        c[CardCol::Name] = l.name;
        // The default format drops trailing zeros, so 7 gives "7" and 1500 gives "1500". It has
        // six significant digits: a quantity of 1000000 would come out as "1e+06".
        c[CardCol::Qty] = QString::number(l.qty);
        c[CardCol::TP] = QString::number(l.tp, 'f', 2);
        // No bonus is an empty cell here, while a zero discount or tax is the text "0.00".
        c[CardCol::Bonus] = l.bonus ? QString::number(l.bonus) : QString();
        c[CardCol::Disc] = QString::number(l.disc, 'f', 2);
        c[CardCol::Stax] = QString::number(l.stax, 'f', 2);
        c[CardCol::Net] = QString::number(l.total, 'f', 2);
        c[CardCol::AdvTax] = QString::number(l.advTx, 'f', 2);
        c[CardCol::Batch] = QString::fromLatin1(l.batch);
        j.lines.append(c);
        // The sums run over the numbers of the Line, not over the rounded texts in the cells.
        j.itemsTotal += l.total;
        j.advTaxTotal += l.advTx;
    }
    return j;
}

// The column (from 1) where text starts in a printed line; 0 when absent.
int colOf(const QByteArray &line, const QByteArray &text)
{
    return int(line.indexOf(text)) + 1;
}

// Makes a staged row straight from texts, without the staging table, so a test can combine amounts
// freely. Only a bonus of length zero leaves bonSig empty: a bonus of blanks still gets its "+",
// which the "bonus of blanks" case of style 4 relies on.
StagedRow row(qint64 stock, const QString &bonus, const QString &tp, const QString &gross, const QString &disc,
              const QString &stax, const QString &net, const QString &name = QStringLiteral("Item"))
{
    StagedRow r;
    r.itemcode = QStringLiteral("C1");
    r.itemName = name;
    r.stock = stock;
    r.bonus = bonus;
    r.bonSig = bonus.isEmpty() ? QString() : QStringLiteral("+");
    r.tp = tp;
    r.gross = gross;
    r.disc = disc;
    r.stax = stax;
    r.net = net;
    return r;
}

// Works on its own copy, so the plain row shared by several cases keeps its empty batch.
StagedRow withBatch(StagedRow r, const QString &batch)
{
    r.batch = batch;
    return r;
}

} // namespace

// QTest::addColumn and QFETCH can carry the list only as a declared metatype. The macro
// specializes a Qt template, so it has to stand outside the unnamed namespace and before the first
// use.
Q_DECLARE_METATYPE(QList<StagedRow>)

class TstCardStyles : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goldenBytes_data();
    void goldenBytes();
    void namesCutAndKept();
    void style0Columns();
    void style1Columns();
    void workedFigures_data();
    void workedFigures();
};

// QtTest calls this before each data row, not once per test function. The name PC1 comes back in
// namesCutAndKept(), which reads the staged rows under "[ PC1 ]".
void TstCardStyles::init()
{
    qputenv("CNORDA_WORKSTATION", "PC1");
}

// Runs after a failed row as well. Without the reset of the live settings, the percentage switched
// on for one row of goldenBytes() would still be on in the next.
void TstCardStyles::cleanup()
{
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_PORT_LPT3");
    qunsetenv("CNORDA_WORKSTATION");
    Settings::live() = Settings();
}

void TstCardStyles::goldenBytes_data()
{
    // Each row below must stream its values in the order of these columns. A plain literal such as
    // "Stock" arrives as a QString, which suits the text columns here.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("from"); // Stock, shStock, StCard or ShStCard
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("heading");
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<bool>("percent"); // the discount column shows the percentage
    QTest::addColumn<QString>("golden");

    for (int style : {0, 1}) {
        const QString s = QStringLiteral("style%1-").arg(style);
        QTest::addRow("style %d, entry screen", style) << style << "Stock" << true << false << 0 << false << s + "entry.prn";
        QTest::addRow("style %d, heading and 3 blank lines", style)
            << style << "Stock" << true << true << 3 << false << s + "entry-heading.prn";
        QTest::addRow("style %d, Short viewer", style)
            << style << "ShStCard" << true << false << 0 << false << s + "shstcard.prn";
        QTest::addRow("style %d, plain card in the viewer", style)
            << style << "StCard" << false << false << 0 << false << s + "plain.prn";
    }
    // Styles 3 to 5 on their own card: the grand total on the Detailed entry
    // screen, the items total on the Short one and in the viewer.
    for (int style : {3, 4, 5}) {
        // The golden name is built from the style, for example "style3-entry.prn". Only the
        // heading row turns the percentage on, so its file covers heading, blank lines and
        // percentage together.
        const QString s = QStringLiteral("style%1-").arg(style);
        QTest::addRow("style %d, entry screen", style) << style << "Stock" << true << false << 0 << false << s + "entry.prn";
        QTest::addRow("style %d, heading, 3 blank lines, percentage", style)
            << style << "Stock" << true << true << 3 << true << s + "entry-heading.prn";
        QTest::addRow("style %d, Short entry screen", style)
            << style << "shStock" << true << false << 0 << false << s + "shstock.prn";
        QTest::addRow("style %d, viewer", style) << style << "StCard" << true << false << 0 << false << s + "stcard.prn";
    }
}

void TstCardStyles::goldenBytes()
{
    QFETCH(int, style);
    QFETCH(QString, from);
    QFETCH(bool, full);
    QFETCH(bool, heading);
    QFETCH(int, blankLines);
    QFETCH(bool, percent);
    QFETCH(QString, golden);
    ScriptedDialogs dialogs;
    TestDb t;
    QTemporaryDir dir;
    const QString port = dir.path() + "/lpt1.prn";
    dotMatrix(style, port, heading, blankLines);
    Settings::live().options.printDiscountAmount = percent;
    // The plain card wins over the style; otherwise styles from 3 up take styleCard() and the
    // lower ones fullCard().
    const QList<Line> lines = !full ? plainCard() : style >= 3 ? styleCard() : fullCard();
    store(t.db(), lines);

    CardPrintJob job;
    if (from == "Stock" || from == "shStock") {
        // The entry job gets its own date, 1 July 2024, while store() saved the card under 5 March
        // 2024.
        job = CardPrint::fromEntry(entryJob(lines, from == "Stock" ? PurchaseLayout::Detailed : PurchaseLayout::Short),
                                   QDate(2024, 7, 1));
    } else {
        CardView v(from == "ShStCard" ? PurchaseLayout::Short : PurchaseLayout::Detailed);
        v.open(t.db());
        job = CardPrint::fromViewer(v);
        dialogs.answer(true); // "Print Ready"
    }
    // Checked before the bytes, so that a print that did not happen is reported as such and not as
    // a difference from the golden file.
    QCOMPARE(CardPrint::print(t.db(), job).outcome, CardPrint::Outcome::Printed);
    QVERIFY2(sameAsGolden(fileBytes(port), "cards", golden), qPrintable("differs from " + golden));
}

void TstCardStyles::namesCutAndKept()
{
    ScriptedDialogs dialogs;
    TestDb t;
    QTemporaryDir dir;
    dotMatrix(0, dir.path() + "/lpt1.prn");
    store(t.db(), fullCard());
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    dialogs.answer(true);
    CardPrint::print(t.db(), CardPrint::fromViewer(v));
    // The name is printed cut to 30 characters, and kept cut.
    QCOMPARE(PrintStaging::read(t.db(), "[ PC1 ]").at(2).itemName, kLongName.left(30));
    // The cut falls right after "Tablets", where the full name has a blank too, so this check
    // alone would also pass for an uncut name. The next one looks for 32 characters, up to the B
    // of "Box", which appear only if nothing was cut.
    QVERIFY(fileBytes(dir.path() + "/lpt1.prn").contains(kLongName.left(30).toUpper().toLatin1() + " "));
    QVERIFY(!fileBytes(dir.path() + "/lpt1.prn").contains(kLongName.left(32).toUpper().toLatin1()));
}

void TstCardStyles::style0Columns()
{
    // The second row's gross does not match its quantity times price on purpose of the checks
    // below: 10% of 10 x 12.50 = 125.00 gives the discount of 12.50, where 10% of the gross
    // 2381.25 would give 238.13. The tax is 10 x 0.04 = 0.40, and the two gross amounts add up to
    // 2468.75.
    CardDotText card;
    card.cardNumber = "Card # : 1";
    card.total = "2468.75";
    card.rows = {row(7, "", "12.50", "87.50", "", "", "87.50"),
                 row(10, "", "12.50", "2381.25", "10.00", "0.04", "2381.25")};
    const QList<QByteArray> lines = printedLines(CardDotStyles::bytes(0, card));
    // Heading, two rules, the column heading.
    const QByteArray first = lines.at(7), second = lines.at(8);
    QVERIFY(first.startsWith(" 1 "));
    // Quantity 7: a blank in col 20, the 7 in col 21, a blank in col 22.
    QCOMPARE(first.mid(19, 3), QByteArray(" 7 "));
    // Without discount a lone "%" stands in col 102.
    QCOMPARE(first.at(101), '%');
    QCOMPARE(first.mid(100, 2), QByteArray(" %"));
    // "10.00%" fills columns 97 to 102, so its sign stands under the lone one of the first row.
    QCOMPARE(colOf(second, "10.00%"), 97);
    // Totals: discount 12.50 prints 13.00, sales tax 0.40 prints 0.00 from
    // col 110, the gross keeps its decimals and ends in col 91.
    const QByteArray totals = lines.at(10);
    QVERIFY(totals.startsWith("PURCHASE TOTAL :"));
    QCOMPARE(colOf(totals, "2468.75 "), 85);
    // 12.50 becoming 13.00 shows that halves go up here; rounding them to the even number would
    // give 12.00.
    QCOMPARE(colOf(totals, "13.00"), 97);
    QCOMPARE(colOf(totals, "0.00 "), 110);
    QVERIFY(totals.endsWith(" 2468.75"));
    QCOMPARE(totals.size(), 133);
}

void TstCardStyles::style1Columns()
{
    CardDotText card;
    card.cardNumber = "Card # 1";
    card.total = "2468.75";
    const QString thirty = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"); // 30 characters
    // The nets add up to 487.50, far from card.total, so the 2468.75 expected below can only come
    // from card.total. The discount is 12.5% of 10 x 10.00 = 12.50.
    card.rows = {row(10, "", "20.00", "200.00", "", "", "200.00"),
                 row(10, "2", "10.00", "100.00", "12.50", "", "87.50"),
                 row(100, "10", "2.00", "200.00", "", "", "200.00", thirty)};
    const QList<QByteArray> lines = printedLines(CardDotStyles::bytes(1, card));
    // Quantity 10 alone ends in col 37; with bonus 2 the 12 is written from
    // col 34 (its digits in cols 35 and 36).
    QCOMPARE(lines.at(7).mid(34, 4), QByteArray(" 10 "));
    QCOMPARE(colOf(lines.at(8), " 12 "), 34);
    // Quantity 100 with bonus 10 beside a 30-character name: its column (32)
    // lies left of the name's end, so it goes to the next line from col 32.
    QVERIFY(lines.at(9).endsWith(thirty.toLatin1()));
    QCOMPARE(colOf(lines.at(10), " 110 "), 32);
    QVERIFY(lines.at(10).endsWith(" 200.00"));
    QCOMPARE(lines.at(10).size(), 66);
    // "Totals :" with the discount 12.50 rounded to 13.00 ending in col 55,
    // the total ending in col 66; "PURCHASE Total" rounded to 2469.00.
    const QByteArray totals = lines.at(12);
    QVERIFY(totals.startsWith("Totals :"));
    QCOMPARE(colOf(totals, "13.00"), 51);
    QVERIFY(totals.endsWith(" 2468.75"));
    QCOMPARE(totals.size(), 66);
    // 17 characters of label, 42 blanks and 7 of amount make 66, so this amount ends in the same
    // column as the total above.
    QCOMPARE(lines.at(14), QByteArray("PURCHASE Total : ") + QByteArray(42, ' ') + "2469.00");
}

void TstCardStyles::workedFigures_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<StagedRow>>("rows");
    QTest::addColumn<QString>("total");
    // A column of bytes, so the rows wrap their text in QByteArray; a bare literal would arrive as
    // a QString and not fit the column.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("column"); // where the first line holding it has it

    const StagedRow plain = row(7, "", "12.50", "87.50", "", "", "87.50");
    const QList<StagedRow> one{plain};
    // The ASCII control byte SI. With it in the expected text, the case also fixes what follows
    // directly after the amount.
    const QByteArray si(1, char(15));
    QTest::newRow("3: T 908.49 ends the totals row") << 3 << one << "908.49" << QByteArray("908.49 |") << 116;
    QTest::newRow("3: T rounded after 7 spaces")
        << 3 << one << "908.49" << QByteArray("Purchase Total : " + QByteArray(7, ' ') + "908.00" + si) << 65;
    QTest::newRow("3: discount 507.50 prints 508.00")
        << 3 << QList<StagedRow>{row(10, "", "101.50", "1015.00", "50.00", "", "507.50")} << "507.50"
        << QByteArray("508.00 |") << 89;
    QTest::newRow("3: a 7-character batch keeps its line")
        << 3 << QList<StagedRow>{withBatch(plain, "LOT2024")} << "87.50" << QByteArray("LOT2024|") << 57;
    QTest::newRow("3: an 8-character batch moves the bar to the next line")
        << 3 << QList<StagedRow>{withBatch(plain, "LOT20245")} << "87.50" << QByteArray(63, ' ') + "|" << 1;
    QTest::newRow("4: quantity 40, bonus 2")
        << 4 << QList<StagedRow>{row(40, "2", "1.00", "40.00", "", "", "40.00")} << "40.00"
        << QByteArray("40   2   | ITEM") << 1;
    QTest::newRow("4: quantity 40 without bonus")
        << 4 << QList<StagedRow>{row(40, "", "1.00", "40.00", "", "", "40.00")} << "40.00"
        << QByteArray("40       | ITEM") << 1;
    QTest::newRow("4: a bonus of blanks is none")
        << 4 << QList<StagedRow>{row(40, "  ", "1.00", "40.00", "", "", "40.00")} << "40.00"
        << QByteArray("40       | ITEM") << 1;
    QTest::newRow("4: five digits run into the bonus")
        << 4 << QList<StagedRow>{row(12345, "2", "1.00", "12345.00", "", "", "12345.00")} << "12345.00"
        << QByteArray("123452   | ITEM") << 1;
    QTest::newRow("4: a quantity wider than its room pushes the bar")
        << 4 << QList<StagedRow>{row(1234567890, "", "1.00", "1.00", "", "", "1.00")} << "1.00"
        << QByteArray("1234567890| ITEM") << 1;
    QTest::newRow("4: T rounded after 6 spaces")
        << 4 << one << "908.49" << QByteArray("Card  Total : " + QByteArray(6, ' ') + "908.00" + si) << 77;
    QTest::newRow("5: bonus units carry sales tax, 18.00 ends in column 58")
        << 5 << QList<StagedRow>{row(10, "2", "5.00", "50.00", "", "1.50", "68.00")} << "68.00"
        << QByteArray(" 18.00 ") << 53;
    QTest::newRow("5: quantity 12, bonus 3 puts the bar in column 11")
        << 5 << QList<StagedRow>{row(12, "3", "5.00", "60.00", "", "", "60.00")} << "60.00"
        << QByteArray("12   3    | ITEM") << 1;
}

// Prints one card from the data row and judges the first line that holds the text: a later line
// with the text in the right column does not count. Reaching the end means the text is nowhere,
// which must fail explicitly, since a test function that simply returns passes.
void TstCardStyles::workedFigures()
{
    QFETCH(int, style);
    QFETCH(QList<StagedRow>, rows);
    QFETCH(QString, total);
    QFETCH(QByteArray, text);
    QFETCH(int, column);
    CardDotText card;
    card.cardNumber = "Card # : 1";
    card.total = total;
    card.rows = rows;
    for (const QByteArray &line : printedLines(CardDotStyles::bytes(style, card))) {
        if (line.contains(text)) {
            QCOMPARE(colOf(line, text), column);
            return;
        }
    }
    QFAIL("not printed");
}

// The class with Q_OBJECT is defined in a .cpp, so the code moc makes for it has to be included
// here, after the full definition.
CNORDA_TEST_MAIN(TstCardStyles)
#include "tst_cardstyles.moc"
