// The working card and its window of twelve rows, without widgets.

#include "purchase/GridWindow.h"
#include "purchase/PurchaseCard.h"

#include <QtTest>

using namespace cnorda;

namespace {

QStringList line(int n, const QString &net = QStringLiteral("10.00"), const QString &adv = QStringLiteral("0.00"))
{
    QStringList c(CardCol::Count);
    c[CardCol::Index] = QString::number(n);
    c[CardCol::Code] = QStringLiteral("C%1").arg(n);
    c[CardCol::Name] = QStringLiteral("Item %1").arg(n);
    c[CardCol::Net] = net;
    c[CardCol::AdvTax] = adv;
    return c;
}

// Commits n lines the way the row commit moves the cursor.
void commit(PurchaseCard &card, GridWindow &w, int n)
{
    for (int i = 0; i < n; ++i) {
        QVERIFY(card.storeLine(w.curRow(), line(card.itemCount())));
        w.stepAfterCommit();
        w.applyFullRule(); // the next code cell gets the focus
    }
}

} // namespace

class TstPurchaseCard : public QObject
{
    Q_OBJECT
private slots:
    void linesAreStoredAppendedOrReplaced();
    void atMost499Lines();
    void removingALineClosesTheGap();
    void totalsTakeEachLineAsShown();
    void hasCodeComparesTrimmedCodes();
    void fullRuleByLineCount_data();
    void fullRuleByLineCount();
    void twelfthLineScrollsTheWindow();
    void thirtyLinesUpAndDown();
    void arrowsOnANewCard();
};

void TstPurchaseCard::linesAreStoredAppendedOrReplaced()
{
    PurchaseCard card;
    QVERIFY(card.storeLine(0, line(0)));
    QVERIFY(card.storeLine(1, line(1)));
    QCOMPARE(card.itemCount(), 2);
    QVERIFY(card.storeLine(0, line(7)));           // a committed row is replaced
    QCOMPARE(card.itemCount(), 2);
    QCOMPARE(card.cell(0, CardCol::Code), QString("C7"));
    QVERIFY(!card.storeLine(3, line(3)));          // no gap after the entry row
    QCOMPARE(card.cell(2, CardCol::Code), QString());
    QCOMPARE(card.row(1).size(), CardCol::Count);

    card.cardSaved = card.editMode = card.rowChanged = true;
    card.clear();
    QCOMPARE(card.itemCount(), 0);
    QCOMPARE(card.cell(0, CardCol::Code), QString());
    QVERIFY(!card.cardSaved && !card.editMode && !card.rowChanged);
}

void TstPurchaseCard::atMost499Lines()
{
    PurchaseCard card;
    for (int i = 0; i < PurchaseCard::kMaxLines; ++i)
        QVERIFY(card.storeLine(i, line(i)));
    QVERIFY(card.isFull());
    QVERIFY(!card.storeLine(499, line(499)));      // row 499 stays blank
    QCOMPARE(card.itemCount(), 499);
    QVERIFY(card.storeLine(498, line(1)));         // a change is still allowed
    QCOMPARE(card.cell(499, CardCol::Code), QString());
}

void TstPurchaseCard::removingALineClosesTheGap()
{
    PurchaseCard card;
    for (int i = 0; i < 4; ++i)
        card.storeLine(i, line(i, QString::number(10 * (i + 1))));
    QVERIFY(!card.removeLine(4));                  // the entry row holds no line
    QVERIFY(card.removeLine(1));
    QCOMPARE(card.itemCount(), 3);
    QCOMPARE(card.row(1), line(2, "30"));          // all 17 cells moved, the old index too
    QCOMPARE(card.row(2), line(3, "40"));
    QCOMPARE(card.row(3), QStringList(CardCol::Count));
    card.recomputeTotals();
    QCOMPARE(card.itemsTotal(), 80.0);

    // The window after a removal, by the list state before it.
    GridWindow w(card);
    w.place(1, 1);
    w.afterRemoval(2);                             // the cursor stays
    QCOMPARE(w.curRow(), 1);
    QCOMPARE(w.listState(), 2);
    PurchaseCard tail;
    for (int i = 0; i < 14; ++i)
        tail.storeLine(i, line(i));
    GridWindow t(tail);
    t.place(14, 11);
    t.applyFullRule();                             // 3: the window on the tail
    t.place(10, 7);
    tail.removeLine(10);
    t.afterRemoval(t.listState());                 // one row up the list, same screen row
    QCOMPARE(t.curRow(), 9);
    QCOMPARE(t.curBox(), 7);
    QCOMPARE(t.top(), tail.itemCount() - 11);
    QCOMPARE(t.listState(), 3);
    PurchaseCard one;
    one.storeLine(0, line(0));
    one.removeLine(0);
    GridWindow w1(one);
    w1.place(0, 0);
    w1.afterRemoval(1);
    QCOMPARE(w1.curRow(), 0);
    QCOMPARE(w1.listState(), 0);
}

void TstPurchaseCard::totalsTakeEachLineAsShown()
{
    PurchaseCard card;
    card.storeLine(0, line(0, "10.004", "1.005"));
    card.storeLine(1, line(1, "0.004", "2.50"));
    card.storeLine(2, line(2, "300000.01", ""));
    card.recomputeTotals();
    QCOMPARE(card.itemsTotal(), 300010.01);       // 10.00 + 0.00 + 300000.01
    QCOMPARE(card.advTaxTotal(), 3.51);           // 1.01 + 2.50
    QCOMPARE(card.grandTotal(), 300013.52);
}

void TstPurchaseCard::hasCodeComparesTrimmedCodes()
{
    PurchaseCard card;
    QStringList l = line(0);
    l[CardCol::Code] = QStringLiteral("1205");
    card.storeLine(0, l);
    QVERIFY(card.hasCode(QStringLiteral(" 1205 ")));
    QVERIFY(!card.hasCode(QStringLiteral("120")));
    card.setCell(1, CardCol::Code, QStringLiteral("77")); // the entry row is not a line
    QVERIFY(!card.hasCode(QStringLiteral("77")));
}

void TstPurchaseCard::fullRuleByLineCount_data()
{
    // The state is first set by the rule on priorRow, then the rule runs
    // again with the cursor on row: between the entry row and twelve rows
    // above it the state keeps its value.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("priorRow");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("state");
    QTest::newRow("no line") << 0 << 0 << 0 << 0;
    QTest::newRow("one line") << 1 << 0 << 1 << 1;
    QTest::newRow("eleven lines") << 11 << 11 << 5 << 2;
    QTest::newRow("twelve, entry row") << 12 << 0 << 12 << 3;
    QTest::newRow("twelve, top line") << 12 << 12 << 0 << 4;
    QTest::newRow("twelve, row 1 keeps 3") << 12 << 12 << 1 << 3;
    QTest::newRow("twelve, row 1 keeps 4") << 12 << 0 << 1 << 4;
    QTest::newRow("thirty, row 18") << 30 << 30 << 18 << 4;
}

void TstPurchaseCard::fullRuleByLineCount()
{
    QFETCH(int, lines);
    QFETCH(int, priorRow);
    QFETCH(int, row);
    QFETCH(int, state);
    PurchaseCard card;
    for (int i = 0; i < lines; ++i)
        card.storeLine(i, line(i));
    GridWindow w(card);
    w.place(priorRow, 0);
    w.applyFullRule();
    w.place(row, 0);
    w.applyFullRule();
    QCOMPARE(w.listState(), state);
}

void TstPurchaseCard::twelfthLineScrollsTheWindow()
{
    PurchaseCard card;
    GridWindow w(card);
    commit(card, w, 11);
    QCOMPARE(w.curRow(), 11);
    QCOMPARE(w.curBox(), 11);       // the entry row is the last visible row
    QCOMPARE(w.top(), 0);
    QCOMPARE(w.listState(), 2);
    QVERIFY(w.isOpen(11));

    QVERIFY(card.storeLine(w.curRow(), line(11)));
    QCOMPARE(w.stepAfterCommit(), GridWindow::Move::Scroll);
    QCOMPARE(w.resetArrFirst(true), 2);  // a further scroll would start at row 2
    w.applyFullRule();
    QCOMPARE(w.top(), 1);           // rows 1 to 12 show
    QCOMPARE(w.cardRowAt(11), 12);  // the entry row in visible row 11
    QCOMPARE(w.curBox(), 11);
    QCOMPARE(w.listState(), 3);
}

void TstPurchaseCard::thirtyLinesUpAndDown()
{
    PurchaseCard card;
    GridWindow w(card);
    commit(card, w, 30);
    QCOMPARE(w.curRow(), 30);
    QCOMPARE(w.top(), 19);
    QCOMPARE(w.listState(), 3);

    for (int i = 0; i < 11; ++i)
        QCOMPARE(w.up(), GridWindow::Move::Step);
    QCOMPARE(w.curBox(), 0);        // visible row 0 without scrolling
    QCOMPARE(w.curRow(), 19);
    QCOMPARE(w.listState(), 3);

    QCOMPARE(w.up(), GridWindow::Move::Scroll);
    QCOMPARE(w.top(), 18);          // rows 18 to 29
    QCOMPARE(w.cardRowAt(11), 29);
    QCOMPARE(w.curRow(), 18);
    QCOMPARE(w.listState(), 4);

    for (int i = 0; i < 11; ++i) {
        QCOMPARE(w.down(), GridWindow::Move::Step);
        QCOMPARE(w.listState(), 4); // kept until the entry row
    }
    QCOMPARE(w.curRow(), 29);
    QCOMPARE(w.down(), GridWindow::Move::Scroll);
    QCOMPARE(w.curRow(), 30);
    QCOMPARE(w.top(), 19);
    QCOMPARE(w.listState(), 3);
    QCOMPARE(w.down(), GridWindow::Move::None); // nothing below the entry row
    QCOMPARE(w.curRow(), 30);
}

void TstPurchaseCard::arrowsOnANewCard()
{
    PurchaseCard card;
    GridWindow w(card);
    QCOMPARE(w.down(), GridWindow::Move::None);
    QCOMPARE(w.up(), GridWindow::Move::None);
    QCOMPARE(w.curRow(), 0);
    QVERIFY(w.isOpen(0));
    QVERIFY(!w.isOpen(1));          // rows below the entry row are locked
    QVERIFY(w.onEntryRow());
}

CNORDA_TEST_APPLESS_MAIN(TstPurchaseCard)
#include "tst_purchasecard.moc"
