/*
 * Drives a CardView without any widgets against a fresh test database per test or data row, and
 * reads back what the screen would show. The tests save cards, open a view, which lands on the
 * highest number, and then move it by typed number, by step, by day or by cursor line. Purchase
 * cards and returns are numbered separately, and setReturns() chooses which of them the later
 * calls search. Two readings of a line are kept apart: cell() gives the stored text, visibleRow()
 * the text in the scrolled window.
 */
#include "CardsFixture.h"
#include "support/TestDb.h"

#include "cards/CardView.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

class TstCardView : public QObject
{
    Q_OBJECT
private slots:
    void openingShowsNewestCard();
    void enterNumber_data();
    void enterNumber();
    void stepping();
    void returnsBrowsedToTheirOwnTop();
    void returnBesideCard();
    void totalsAndLabels();
    void supplierAndCompany();
    void layoutColumns_data();
    void layoutColumns();
    void windowScrolls();
    void firstCardOfDay();
    void batchExpiryViewerStampsNothing();
};

// An empty database is a valid start: the view stands on number 0 with zero labels instead of
// failing. The second half uses a new view, since the first one was opened before the cards
// existed.
void TstCardView::openingShowsNewestCard()
{
    TestDb t;
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    QCOMPARE(v.cardNo(), qint64(0));
    QCOMPARE(v.lineCount(), 0);
    QCOMPARE(v.lineCountLabel(), QString("0"));
    QCOMPARE(v.totalLabel(), QString("0.00"));
    QCOMPARE(v.advTaxLabel(), QString("0.00"));
    QCOMPARE(v.grandTotalLabel(), QString("0.00"));

    addCard(t.db(), 2, "2024-05-01", 7, {savedLine("OLD")});
    addCard(t.db(), 5, "2024-05-03", 7, {savedLine("NEW1"), savedLine("NEW2")});
    CardView w(PurchaseLayout::Detailed);
    w.open(t.db());
    QCOMPARE(w.cardNo(), qint64(5));
    QCOMPARE(w.topCardNo(), qint64(5));
    QCOMPARE(w.lineCount(), 2);
    // Rows count from 0, so this is the second line of card 5.
    QCOMPARE(w.cell(1, ViewCol::Code), QString("NEW2"));
    QCOMPARE(w.cardNoLabel(), QString("5"));
    QCOMPARE(w.dateLabel(), QString("03 - May - 2024"));
    QCOMPARE(w.cardDate(), QDate(2024, 5, 3));
}

// A number that cannot be read leaves the view on card 14, the one it opened with. A readable
// number without a card is different: it clears the lines, and the view takes the number, as with
// 7.
void TstCardView::enterNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("cardNo");
    QTest::addColumn<QString>("firstCode");

    // Halves go to the even number.
    QTest::newRow("12.5 loads 12") << "12.5" << true << qint64(12) << "C12";
    QTest::newRow("13.5 loads 14") << "13.5" << true << qint64(14) << "C14";
    QTest::newRow("blanks around") << " 3 " << true << qint64(3) << "C3";
    QTest::newRow("no such card") << "7" << true << qint64(7) << "";
    QTest::newRow("not a number") << "12a" << false << qint64(14) << "C14";
    QTest::newRow("empty") << "" << false << qint64(14) << "C14";
    // 4294967308 is 2^32 + 12, so a number cut to 32 bits would wrongly load card 12. The text
    // counts as read and the lines are cleared, but the card number stays 14.
    QTest::newRow("beyond 32 bits") << "4294967308" << true << qint64(14) << "";
}

// Each card has a single line whose code carries the card number, so the code proves which card
// was loaded. An empty firstCode stands for a card without lines, and cell(0, ...) must then give
// an empty text although there is no row 0.
void TstCardView::enterNumber()
{
    QFETCH(QString, typed);
    QFETCH(bool, reads);
    QFETCH(qint64, cardNo);
    QFETCH(QString, firstCode);
    TestDb t;
    for (qint64 crd : {3, 12, 14})
        addCard(t.db(), crd, "2024-05-01", 7, {savedLine(QStringLiteral("C%1").arg(crd))});
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    QCOMPARE(v.enter(t.db(), typed), reads);
    QCOMPARE(v.cardNo(), cardNo);
    QCOMPARE(v.cell(0, ViewCol::Code), firstCode);
    QCOMPARE(v.lineCount(), firstCode.isEmpty() ? 0 : 1);
}

void TstCardView::stepping()
{
    TestDb t;
    // The gaps at 2, 4 and 5 make a step that merely adds or subtracts 1 show up.
    for (qint64 crd : {1, 3, 6})
        addCard(t.db(), crd, "2024-05-01", 7, {savedLine(QStringLiteral("C%1").arg(crd))});
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    QCOMPARE(v.cardNo(), qint64(6));

    // Down on the newest card does nothing; Up skips the missing numbers.
    QCOMPARE(v.next(t.db()), CardView::Step::Nothing);
    QCOMPARE(v.cell(0, ViewCol::Code), QString("C6"));
    QCOMPARE(v.previous(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(3));
    QCOMPARE(v.cell(0, ViewCol::Code), QString("C3"));
    QCOMPARE(v.previous(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(1));
    QCOMPARE(v.previous(t.db()), CardView::Step::Nothing);
    QCOMPARE(v.cell(0, ViewCol::Code), QString("C1"));
    QCOMPARE(v.next(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(3));

    // A card saved after the opening is reached: the end is read at each key.
    addCard(t.db(), 9, "2024-05-02", 7, {savedLine("C9")});
    // The view stands on 3, so the first step reaches 6 and the second the new card 9.
    QCOMPARE(v.next(t.db()), CardView::Step::Shown);
    QCOMPARE(v.next(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(9));
    QCOMPARE(v.cell(0, ViewCol::Code), QString("C9"));

    // The search starts from the card shown, not from a number typed and
    // left without Enter; a number without a card leaves Up to the one below.
    QVERIFY(v.enter(t.db(), "5"));
    QCOMPARE(v.lineCount(), 0);
    QCOMPARE(v.previous(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(3));
}

// The highest purchase card is 4, while the returns are 2 and 20. A view that took its upper end
// from the purchase cards would never reach 20.
void TstCardView::returnsBrowsedToTheirOwnTop()
{
    TestDb t;
    addCard(t.db(), 4, "2024-05-01", 7, {savedLine("C4")});
    addCard(t.db(), 2, "2024-05-01", 7, {savedLine("R2")}, true);
    addCard(t.db(), 20, "2024-05-02", 7, {savedLine("R20")}, true);
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    v.setReturns(true);
    // Down goes past the highest purchase card to the returns above it.
    QCOMPARE(v.next(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(20));
    QCOMPARE(v.cell(0, ViewCol::Code), QString("R20"));
    QCOMPARE(v.next(t.db()), CardView::Step::Nothing);
    QCOMPARE(v.previous(t.db()), CardView::Step::Shown);
    QCOMPARE(v.cardNo(), qint64(2));
    // Nothing below: the screen stays cleared at number 1.
    QCOMPARE(v.previous(t.db()), CardView::Step::Cleared);
    QCOMPARE(v.cardNo(), qint64(1));
    QCOMPARE(v.lineCount(), 0);
    QCOMPARE(v.cell(0, ViewCol::Code), QString());
}

// Number 5 exists both as a card and as a return. They differ in code, date and number of lines,
// so lines or a heading taken from the wrong one would be noticed.
void TstCardView::returnBesideCard()
{
    TestDb t;
    addCard(t.db(), 5, "2024-05-01", 7, {savedLine("CARD5")});
    addCard(t.db(), 5, "2024-06-09", 7, {savedLine("RET5"), savedLine("RET5B")}, true);
    CardView v(PurchaseLayout::Short);
    v.open(t.db());
    QCOMPARE(v.cell(0, ViewCol::Code), QString("CARD5"));
    v.setReturns(true);
    // The same number is entered again to load the return after the switch.
    QVERIFY(v.enter(t.db(), "5"));
    QCOMPARE(v.lineCount(), 2);
    QCOMPARE(v.cell(0, ViewCol::Code), QString("RET5"));
    QCOMPARE(v.dateLabel(), QString("09 - Jun - 2024"));
}

void TstCardView::totalsAndLabels()
{
    TestDb t;
    SavedLine a = savedLine("A"), b = savedLine("B"), c = savedLine("C");
    // Each amount counts as its two-decimal text shows it; the advance
    // tax adds up to the cent.
    a.total = 10.004;
    b.total = 0.004;
    c.total = 2.5;
    a.advTx = 1.2;
    b.advTx = 1.3;
    c.advTx = 2.5;
    addCard(t.db(), 1, "2024-05-01", 7, {a, b, c});
    for (PurchaseLayout layout : {PurchaseLayout::Detailed, PurchaseLayout::Short, PurchaseLayout::BatchExpiry}) {
        CardView v(layout);
        v.open(t.db());
        QCOMPARE(v.lineCountLabel(), QString("3"));
        QCOMPARE(v.totalLabel(), QString("12.50"));
        QCOMPARE(v.advTaxLabel(), QString("5.00"));
        QCOMPARE(v.grandTotalLabel(), QString("17.50"));
        // The number behind the label is checked too: it must be 12.5 itself, not 12.508 behind a
        // rounded text.
        QCOMPARE(v.itemsTotal(), 12.5);
        QCOMPARE(v.advTaxTotal(), 5.0);
    }

    // A line without amounts adds nothing; clearing keeps the supplier and
    // the advance-tax and grand-total labels.
    TestDb u;
    SavedLine empty = savedLine("E");
    // An invalid QVariant is saved as NULL, which is not the same as an amount of 0: the cell
    // stays empty while the label still says 0.00.
    empty.total = QVariant();
    empty.advTx = QVariant();
    addCard(u.db(), 1, "2024-05-01", 7, {empty});
    CardView w(PurchaseLayout::Detailed);
    w.open(u.db());
    QCOMPARE(w.cell(0, ViewCol::Total), QString());
    QCOMPARE(w.totalLabel(), QString("0.00"));
    // After clearing, labels are of two kinds: total, line count and date become empty texts, the
    // others keep what they showed.
    w.clearCard();
    QCOMPARE(w.totalLabel(), QString());
    QCOMPARE(w.lineCountLabel(), QString());
    QCOMPARE(w.dateLabel(), QString());
    QCOMPARE(w.advTaxLabel(), QString("0.00"));
    QCOMPARE(w.supplierLabel(), QString("Code : 7   Name : Unknown"));
}

// One label serves two purposes. Loading a card puts its supplier there, and showing or moving the
// cursor replaces it with the company of the current line. cardSupplier() is the separate value
// that cursor movement must not touch.
void TstCardView::supplierAndCompany()
{
    TestDb t;
    addSupplier(t.db(), 3, "Khan Traders");
    t.db().exec("INSERT INTO Company (Sno, Name) VALUES (4, 'Acme Pharma')");
    SavedLine a = savedLine("A"), b = savedLine("B");
    a.cmp = 4;
    b.cmp = 9; // no such company
    // Supplier 7 is never saved, so this card shows the text for an unknown supplier.
    addCard(t.db(), 1, "2024-05-01", 7, {a});
    addCard(t.db(), 2, "2024-05-01", 3, {a, b});
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    QCOMPARE(v.supplierLabel(), QString("Code : 3   Name : Khan Traders"));
    v.cursorShown(t.db());
    QCOMPARE(v.supplierLabel(), QString("4 --- Acme Pharma"));
    QVERIFY(v.moveDown(t.db()));
    QCOMPARE(v.supplierLabel(), QString("Code : 000   Name : Unknown"));
    QCOMPARE(v.cardNoLabel(), QString("2"));
    // The card keeps its own supplier for the print.
    QCOMPARE(v.cardSupplier(), QString("Code : 3   Name : Khan Traders"));
    QVERIFY(v.enter(t.db(), "1"));
    QCOMPARE(v.supplierLabel(), QString("Code : 7   Name : Unknown"));
    QCOMPARE(v.cardSupplier(), QString("Code : 7   Name : Unknown"));
}

void TstCardView::layoutColumns_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    // The layouts travel as int, so the enum needs no metatype declaration; layoutColumns() casts
    // them back.
    const int d = int(PurchaseLayout::Detailed), s = int(PurchaseLayout::Short), b = int(PurchaseLayout::BatchExpiry);
    // The same column has a different source in each layout: ViewCol::TP shows tp (12.50) in
    // Detailed but per (9.25) in Short, and ViewCol::SalePrice shows stp in Detailed but the
    // expiry month in Batch Expiry.
    QTest::newRow("Detailed trade price") << d << ViewCol::TP << "12.50" << "12.50";
    QTest::newRow("Short unit cost") << s << ViewCol::TP << "9.25" << "9.25";
    QTest::newRow("Detailed sale price") << d << ViewCol::SalePrice << "14.00" << "14.00";
    QTest::newRow("Batch Expiry month") << b << ViewCol::SalePrice << "Jun-2027" << "Jun-2027";
    QTest::newRow("Detailed advance tax as stored") << d << ViewCol::AdvTax << "1.5" << "1.5";
    QTest::newRow("Short advance tax") << s << ViewCol::AdvTax << "1.50" << "1.50";
    QTest::newRow("zero retail a blank, shown 0.00") << d << ViewCol::Retail << " " << "0.00";
    QTest::newRow("card number") << b << ViewCol::CardNo << "1" << "1";
    QTest::newRow("quantity") << d << ViewCol::Qty << "10" << "10";
    QTest::newRow("discount") << d << ViewCol::Disc << "2.50" << "2.50";
}

void TstCardView::layoutColumns()
{
    QFETCH(int, layout);
    QFETCH(int, column);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    TestDb t;
    SavedLine l = savedLine("A");
    // The prices are all different, so a column filled from the wrong field gives a wrong text.
    // The expiry of 15 June 2027 is shown by month only, as "Jun-2027".
    l.qty = 10;
    l.tp = 12.5;
    l.per = 9.25;
    l.stp = 14.0;
    l.disc = 2.5;
    l.advTx = 1.5;
    l.retail = 0.0;
    l.expiry = "2027-06-15";
    addCard(t.db(), 1, "2024-05-01", 7, {l});
    // The braces matter: with round brackets, this line would declare a function named v that
    // takes a PurchaseLayout.
    CardView v{PurchaseLayout(layout)};
    v.open(t.db());
    QCOMPARE(v.cell(0, column), stored);
    QCOMPARE(v.visibleRow(0).at(column), shown);
}

// The window has 12 rows, so 13 lines are the fewest that make it scroll. While it moves, curRow()
// is firstShown() + curBox(): after the scroll 12 = 1 + 11.
void TstCardView::windowScrolls()
{
    TestDb t;
    QList<SavedLine> lines;
    for (int i = 0; i < 13; ++i) {
        SavedLine l = savedLine(QStringLiteral("L%1").arg(i));
        l.retail = 0.0;
        lines.append(l);
    }
    addCard(t.db(), 1, "2024-05-01", 7, lines);
    CardView v(PurchaseLayout::Detailed);
    v.open(t.db());
    QCOMPARE(v.visibleRow(11).at(ViewCol::Code), QString("L11"));
    QCOMPARE(v.visibleRow(0).at(ViewCol::Retail), QString("0.00"));
    // Eleven steps take the cursor from row 0 to row 11, the last one that fits without scrolling.
    for (int i = 0; i < 11; ++i)
        QVERIFY(v.moveDown(t.db()));
    QCOMPARE(v.curBox(), 11);
    QCOMPARE(v.firstShown(), 0);
    // Down from the bottom row scrolls: rows 0 to 11 show lines 1 to 12,
    // and the retail boxes now show the stored text.
    QVERIFY(v.moveDown(t.db()));
    QCOMPARE(v.curRow(), 12);
    QCOMPARE(v.curBox(), 11);
    QCOMPARE(v.visibleRow(0).at(ViewCol::Code), QString("L1"));
    QCOMPARE(v.visibleRow(11).at(ViewCol::Code), QString("L12"));
    QCOMPARE(v.visibleRow(0).at(ViewCol::Retail), QString(" "));
    QVERIFY(!v.moveDown(t.db()));
    for (int i = 0; i < 11; ++i)
        QVERIFY(v.moveUp(t.db()));
    QCOMPARE(v.curBox(), 0);
    QCOMPARE(v.firstShown(), 1);
    QVERIFY(v.moveUp(t.db()));
    QCOMPARE(v.firstShown(), 0);
    QCOMPARE(v.curRow(), 0);
    QVERIFY(!v.moveUp(t.db()));
}

// Card 4 is saved before card 2 on the same day, so the expected 2 shows that the lowest number
// counts and not the order of saving.
void TstCardView::firstCardOfDay()
{
    TestDb t;
    addCard(t.db(), 4, "2024-05-01", 7, {savedLine("C4")});
    addCard(t.db(), 2, "2024-05-01", 7, {savedLine("C2")});
    addCard(t.db(), 7, "2024-05-02", 7, {savedLine("C7")});
    addCard(t.db(), 6, "2024-05-01", 7, {savedLine("R6")}, true);
    CardView v(PurchaseLayout::Short);
    v.open(t.db());
    QVERIFY(v.showDay(t.db(), QDate(2024, 5, 1)));
    QCOMPARE(v.cardNo(), qint64(2));
    QCOMPARE(v.cell(0, ViewCol::Code), QString("C2"));
    v.setReturns(true);
    QVERIFY(v.showDay(t.db(), QDate(2024, 5, 1)));
    QCOMPARE(v.cell(0, ViewCol::Code), QString("R6"));
    // On 2 May there is only purchase card 7. With returns chosen it must not be found, and the
    // lines of R6 must not stay on the screen.
    QVERIFY(!v.showDay(t.db(), QDate(2024, 5, 2)));
    QCOMPARE(v.lineCount(), 0);
}

// Opening a card to look at it must not write to it. The line is saved without an expiry date, so
// the month is empty, and the count afterwards proves that the stored date is still NULL.
void TstCardView::batchExpiryViewerStampsNothing()
{
    TestDb t;
    addCard(t.db(), 1, "2024-05-01", 7, {savedLine("A")});
    CardView v(PurchaseLayout::BatchExpiry);
    v.open(t.db());
    QCOMPARE(v.cell(0, ViewCol::SalePrice), QString());
    QCOMPARE(t.db().scalar("SELECT COUNT(*) FROM StCard WHERE Exp_Date IS NULL").toInt(), 1);
}

CNORDA_TEST_MAIN(TstCardView)
#include "tst_cardview.moc"
