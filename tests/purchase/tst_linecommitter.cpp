// Committing a purchase line, without widgets: the checks and their
// messages, the net, the advance tax, the cost question, the stored cells,
// the cost and stock before the card, the totals and the line limit.

#include "PurchaseFixture.h"

#include "core/DbError.h"
#include "core/Numbers.h"
#include "purchase/LineCommitter.h"
#include "purchase/PurchaseCard.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// Test columns carry their values through QVariant, so the two enums are made known to the
// meta-type system here, outside any namespace and before the first column uses them. TaxStatus is
// not among them: its column holds an int that is cast back.
Q_DECLARE_METATYPE(PurchaseLayout)
Q_DECLARE_METATYPE(CommitOutcome::Kind)

namespace {

using Kind = CommitOutcome::Kind;

// The boxes in the order code, name, company, retail, company discount,
// TP, quantity, bonus, sales tax, discount, sale price (expiry).
RowTexts row(const QStringList &v)
{
    const Cell cells[] = {Cell::Code, Cell::Name, Cell::Company, Cell::Retail, Cell::CpDis, Cell::TP,
                          Cell::Qty,  Cell::Bonus, Cell::Stax,   Cell::Disc,   Cell::SalePrice};
    RowTexts r;
    // value() gives an empty text for an index past the end, so a list shorter than the eleven
    // boxes leaves the remaining boxes empty.
    for (int i = 0; i < int(std::size(cells)); ++i)
        r.insert(cells[i], v.value(i));
    // The batch is not part of the list. Each row carries B7, which shows which layouts keep it
    // and which store a blank.
    r.insert(Cell::Batch, QStringLiteral("B7"));
    return r;
}

CommitInput input(const RowTexts &r, TaxStatus status = TaxStatus::Filer)
{
    CommitInput in;
    in.row = r;
    in.settings = {true, 0.5, 1.0, status};
    in.pickerDate = QDate(2027, 6, 1);
    return in;
}

// Company 9 and item NEW9 are absent, and the rows for an unknown company and a new item rest on
// that.
void fixture(const Database &db)
{
    addCompany(db, 1, "Alpha Pharma");
    // A1 bears advance tax, has an average cost and stock; A2 does not bear it.
    addItem(db, "A1", "Apple Juice", 1, 100, 120, 115, 95.5, 90, 0, 0, 0, 6, 1, "B1", true);
    addItem(db, "A2", "Apricot Jam", 1, 50, 60, 58, 45, 44);
}

// The Part's line: quantity 10, bonus 2, TP 100, 5 %, sales tax 3.
const QStringList kLine{"A1", "cotton BUDS", "1", "120", "0", "100", "10", "2", "3", "5", "200"};

// Works on its own copy, so kLine stays as it is and calls can be nested. The index follows the
// order of row(): 0 code, 2 company, 5 TP, 6 quantity, 7 bonus, 10 sale price or expiry. It must
// lie inside the list.
QStringList with(QStringList v, int index, const QString &text)
{
    v[index] = text;
    return v;
}

} // namespace

// A test runs once for each row of the _data slot of the same name. Each run builds its own
// database and card, so no run sees the lines of another.
class TstLineCommitter : public QObject
{
    Q_OBJECT
private slots:
    void commitsOrRefuses_data();
    void commitsOrRefuses();
    void reopenedCardUsesItsOwnRate_data();
    void reopenedCardUsesItsOwnRate();
    void costAndStockBeforeTheCard();
    void appendReplaceAndTotals();
    void totalsKeepTheCents();
    void fullCardStoresNoNewLine_data();
    void fullCardStoresNoNewLine();
    void failedReadCommitsNothing();
};

// The net is quantity x TP less the discount, plus the sales tax per unit on quantity and bonus:
// 1000 less 5 % is 950, and 3 x 12 = 36 makes 986.00. The advance tax is taken before the
// discount: 0.5 % of 1000 + 36 is 5.18. Rows that are refused or ask a question leave the expected
// cells empty, since nothing is stored for them.
void TstLineCommitter::commitsOrRefuses_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("status");   // TaxStatus
    QTest::addColumn<bool>("advTaxOn");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("message"); // refusal or question: title | text
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("advTax");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("col5");    // discount, or the Short margin

    const auto D = PurchaseLayout::Detailed, S = PurchaseLayout::Short, B = PurchaseLayout::BatchExpiry;
    const int filer = int(TaxStatus::Filer), none = int(TaxStatus::NoAdvTx), nonFiler = int(TaxStatus::NonFiler);
    const QString ask = "Lesser STP | Sale TP should not be less than Cost Price. Correct it Please\nAverage Cost Price = ";
    const QString emptyBox = "Empty Box | Fill the box with a valid entry, please";

    QTest::newRow("the Part's line") << D << kLine << filer << true << false << Kind::Committed << ""
                                     << "986.00" << "5.18" << "Cotton buds" << "5.00";
    QTest::newRow("non filer rate") << D << kLine << nonFiler << true << false << Kind::Committed << ""
                                    << "986.00" << "10.36" << "Cotton buds" << "5.00";
    // The cost set against the sale price spreads the discounted value over the bonus units too
    // and leaves the sales tax out: 950 / 12 = 79.17, so 79.00 asks.
    QTest::newRow("sale 79.00 asks") << D << with(kLine, 10, "79.00") << filer << true << false << Kind::AskCost
                                     << ask + "79.17" << "" << "" << "" << "";
    QTest::newRow("sale 79.00, Yes") << D << with(kLine, 10, "79.00") << filer << true << true << Kind::Committed
                                     << "" << "986.00" << "5.18" << "Cotton buds" << "5.00";
    // An equal price counts as too low: 800 / 10 is 80, the same as the sale price.
    QTest::newRow("sale equal to cost asks")
        << D << QStringList{"A1", "x", "1", "", "", "80", "10", "0", "0", "0", "80"} << filer << true << false
        << Kind::AskCost << ask + "80" << "" << "" << "" << "";
    QTest::newRow("No AdvTx") << D << kLine << none << true << false << Kind::Committed << "" << "986.00"
                              << "0.00" << "Cotton buds" << "5.00";
    QTest::newRow("advance tax off") << D << kLine << filer << false << false << Kind::Committed << ""
                                     << "986.00" << "0.00" << "Cotton buds" << "5.00";
    QTest::newRow("item without Advt") << D << with(kLine, 0, "A2") << filer << true << false << Kind::Committed
                                       << "" << "986.00" << "0.00" << "Cotton buds" << "5.00";
    QTest::newRow("new item") << D << with(kLine, 0, "NEW9") << filer << true << false << Kind::Committed << ""
                              << "986.00" << "0.00" << "Cotton buds" << "5.00";
    // The last cell holds the expiry month in this layout, so there is no sale price to set
    // against the cost.
    QTest::newRow("Batch Expiry: no cost question")
        << B << with(kLine, 10, "Jan-2027") << filer << true << false << Kind::Committed << "" << "986.00"
        << "5.18" << "Cotton buds" << "5.00";
    // With discount and sales tax empty the net is 10 x 80 = 800.00, and 0.5 % of it is 4.00. The
    // last column is the margin here, and the name goes to capitals instead of a single leading
    // one.
    QTest::newRow("Short: net and margin")
        << S << QStringList{"A1", "cotton BUDS", "1", "", "", "80", "10", "2", "", "", "100"} << filer << true
        << false << Kind::Committed << "" << "800.00" << "4.00" << "COTTON BUDS" << "20.00";
    // The bonus does not lower the cost in Short. Spread over 12 units, 800 would give 66.67 and a
    // price of 75 would pass, but the cost told is 80.
    QTest::newRow("Short: cost question")
        << S << QStringList{"A1", "x", "1", "", "", "80", "10", "2", "", "", "75"} << filer << true << false
        << Kind::AskCost
        << "Lesser STP | Sale Sale Price should not be less than Cost Price. Correct it Please\nAverage Cost Price = 80"
        << "" << "" << "" << "";
    // The Yes is given beforehand, as 0 lies below the cost of 80. The margin is then stored as
    // 0.00 and not as a negative figure.
    QTest::newRow("Short: sale price 0 accepted")
        << S << QStringList{"A1", "x", "1", "", "", "80", "10", "0", "", "", "0"} << filer << true << true
        << Kind::Committed << "" << "800.00" << "4.00" << "X" << "0.00";
    QTest::newRow("TP 0 refused") << D << with(kLine, 5, "0") << filer << true << false << Kind::Refused
                                  << emptyBox << "" << "" << "" << "";
    // The check goes by the text and not by the number: "0" is refused while "0.00" passes. With a
    // TP of zero the net is the sales tax alone, 3 x 12 = 36.00.
    QTest::newRow("TP 0.00 accepted") << D << with(with(kLine, 5, "0.00"), 10, "5") << filer << true << false
                                      << Kind::Committed << "" << "36.00" << "0.18" << "Cotton buds" << "5.00";
    QTest::newRow("empty quantity refused") << D << with(kLine, 6, "") << filer << true << false << Kind::Refused
                                            << emptyBox << "" << "" << "" << "";
    QTest::newRow("quantity 00 without bonus refused")
        << D << with(with(kLine, 6, "00"), 7, "") << filer << true << false << Kind::Refused << emptyBox << ""
        << "" << "" << "";
    QTest::newRow("Short: quantity 00 refused")
        << S << QStringList{"A1", "x", "1", "", "", "80", "00", "0", "", "", "100"} << filer << true << false
        << Kind::Refused << emptyBox << "" << "" << "" << "";
    // A quantity of 00 stands when there is a bonus. The two free units still bear sales tax, 3 x
    // 2 = 6.00, and 0.5 % of that is 0.03.
    QTest::newRow("quantity 00 with bonus: free units")
        << D << with(kLine, 6, "00") << filer << true << false << Kind::Committed << "" << "6.00" << "0.03"
        << "Cotton buds" << "5.00";
    QTest::newRow("no company") << D << with(kLine, 2, " ") << filer << true << false << Kind::Refused
                                << "Company?? | Enter Company code please." << "" << "" << "" << "";
    QTest::newRow("unknown company")
        << D << with(kLine, 2, "9") << filer << true << false << Kind::Refused
        << "Company | Company with the given code dos not exist. Enter a valid Company, please." << "" << ""
        << "" << "";
    QTest::newRow("Batch Expiry: empty expiry")
        << B << with(kLine, 10, "") << filer << true << false << Kind::Refused
        << "Expriy Date ? | Expiry date can not be empty" << "" << "" << "" << "";
}

// Commits one line into an empty card and compares both the outcome and the card. The confirmed
// flag stands for a Yes to the cost question, so the 79.00 rows differ in that flag alone.
void TstLineCommitter::commitsOrRefuses()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QStringList, cells);
    QFETCH(int, status);
    QFETCH(bool, advTaxOn);
    QFETCH(bool, confirmed);
    QFETCH(Kind, kind);
    QFETCH(QString, message);
    QFETCH(QString, net);
    QFETCH(QString, advTax);
    QFETCH(QString, name);
    QFETCH(QString, col5);

    TestDb t;
    fixture(t.db());
    PurchaseCard card;
    CommitInput in = input(row(cells), TaxStatus(status));
    in.settings.advTaxOn = advTaxOn;
    in.costConfirmed = confirmed;
    const CommitOutcome out = LineCommitter::commit(t.db(), LayoutProfile::of(layout), card, in);

    QCOMPARE(out.kind, kind);
    if (out.kind == Kind::Refused)
        QCOMPARE(out.refusal->title + " | " + out.refusal->text, message);
    if (out.kind == Kind::AskCost) {
        QCOMPARE(out.question.title + " | " + out.question.text, message);
        // Yes must not be the preselected answer, or a quick Enter would accept a price at or
        // below the cost.
        QVERIFY(!out.question.defaultYes);
    }
    if (out.kind != Kind::Committed) {
        // The cell is checked besides the count because a line written but not counted would show
        // up there alone.
        QCOMPARE(card.itemCount(), 0);
        QCOMPARE(card.cell(0, CardCol::Code), QString());
        return;
    }
    QCOMPARE(card.itemCount(), 1);
    QCOMPARE(card.cell(0, CardCol::Net), net);
    QCOMPARE(card.cell(0, CardCol::AdvTax), advTax);
    QCOMPARE(card.cell(0, CardCol::Name), name);
    QCOMPARE(card.cell(0, CardCol::Disc), col5);
    QCOMPARE(card.itemsTotal(), net.toDouble());
    QCOMPARE(card.advTaxTotal(), advTax.toDouble());
    // The net and the tax also go back to the caller as texts for its boxes, and must equal the
    // stored cells.
    QVERIFY(out.set.contains({Cell::Net, net}));
    QVERIFY(out.set.contains({Cell::AdvTax, advTax}));
    QVERIFY(out.appended);
    QCOMPARE(out.freezeTaxStatus, layout == PurchaseLayout::Detailed);
    QCOMPARE(out.disableRestore, layout != PurchaseLayout::BatchExpiry);

    // The layout's own columns.
    if (layout == PurchaseLayout::Short) {
        // Empty boxes are stored as 0, and the batch as a blank although the input carried B7.
        QCOMPARE(card.row(0).mid(CardCol::CpDis, 5),
                 QStringList({"0", "0", "1", " ", "0"})); // CpDis, Retail, Company, Batch, Stax
    } else {
        QCOMPARE(card.cell(0, CardCol::TP), Numbers::fmt2(cells.at(5).toDouble()));
        // These are fixed texts because the committed rows of both layouts keep kLine's retail,
        // sales tax and batch. A new row that changes one of them needs an expected value of its
        // own.
        QCOMPARE(card.cell(0, CardCol::Retail), QString("120.00"));
        QCOMPARE(card.cell(0, CardCol::Stax), QString("3.00"));
        QCOMPARE(card.cell(0, CardCol::Batch), QString("B7"));
    }
    QCOMPARE(card.cell(0, CardCol::SalePrice),
             layout == PurchaseLayout::BatchExpiry ? QString("Jan-2027") : Numbers::fmt2(cells.at(10).toDouble()));
}

void TstLineCommitter::reopenedCardUsesItsOwnRate_data()
{
    QTest::addColumn<bool>("oldAppAdvt");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("advTax");
    QTest::newRow("saved with advance tax at 2 %") << true << "A1" << "20.72";
    QTest::newRow("saved without advance tax") << false << "A1" << "0.00";
    QTest::newRow("item without Advt") << true << "A2" << "0.00";
}

// 2 % of the 1036 before discount is 20.72. The rate and the switch come from the card, but
// whether the item bears the tax still comes from the item, so A2 stays at 0.00.
void TstLineCommitter::reopenedCardUsesItsOwnRate()
{
    QFETCH(bool, oldAppAdvt);
    QFETCH(QString, code);
    QFETCH(QString, advTax);
    TestDb t;
    fixture(t.db());
    PurchaseCard card;
    card.editMode = true;
    card.oldAppAdvt = oldAppAdvt;
    card.oldAdvtRate = 2;
    // The settings now say something else; the reopened card keeps its rate.
    CommitInput in = input(row(with(kLine, 0, code)), TaxStatus::NoAdvTx);
    in.settings.advTaxOn = false;
    const CommitOutcome out = LineCommitter::commit(t.db(), LayoutProfile::of(PurchaseLayout::Detailed), card, in);
    QCOMPARE(out.kind, Kind::Committed);
    QCOMPARE(card.cell(0, CardCol::AdvTax), advTax);
}

// For A1 the values come from the item: 95.5, and 6 in stock plus 1 bonus make 7. NEW9 has none,
// so they come from the line: 986 / 10 = 98.6, less the sales tax of 3 is 95.6, with 10 + 2 = 12
// as the stock.
void TstLineCommitter::costAndStockBeforeTheCard()
{
    TestDb t;
    fixture(t.db());
    const LayoutProfile &detailed = LayoutProfile::of(PurchaseLayout::Detailed);
    PurchaseCard card;
    // A known item: its average cost and stock plus bonus.
    QCOMPARE(LineCommitter::commit(t.db(), detailed, card, input(row(kLine))).kind, Kind::Committed);
    QCOMPARE(card.cell(0, CardCol::Fcst), QString("95.5"));
    QCOMPARE(card.cell(0, CardCol::Fst), QString("7"));

    // A new item: net / quantity less the sales tax (Detailed), net /
    // quantity (Batch Expiry); quantity plus bonus as the stock.
    CommitInput in = input(row(with(kLine, 0, "NEW9")));
    in.curRow = 1;
    QCOMPARE(LineCommitter::commit(t.db(), detailed, card, in).kind, Kind::Committed);
    QCOMPARE(card.cell(1, CardCol::Fcst), QString("95.6"));
    QCOMPARE(card.cell(1, CardCol::Fst), QString("12"));
    PurchaseCard be;
    LineCommitter::commit(t.db(), LayoutProfile::of(PurchaseLayout::BatchExpiry), be,
                          input(row(with(with(kLine, 0, "NEW9"), 10, "Jan-2027"))));
    QCOMPARE(be.cell(0, CardCol::Fcst), QString("98.6"));

    // A reopened card's line keeps what it was saved with; a new line of it
    // takes the item's values.
    PurchaseCard reopened;
    reopened.editMode = true;
    QStringList saved(CardCol::Count);
    saved[CardCol::Code] = "A1";
    saved[CardCol::Fcst] = "80";
    saved[CardCol::Fst] = "3";
    reopened.storeLine(0, saved);
    QCOMPARE(LineCommitter::commit(t.db(), detailed, reopened, input(row(kLine))).kind, Kind::Committed);
    QCOMPARE(reopened.cell(0, CardCol::Fcst), QString("80"));
    QCOMPARE(reopened.cell(0, CardCol::Fst), QString("3"));
    in = input(row(kLine));
    // Row 1 has no stored line yet, so edit mode alone keeps nothing and the item's cost is taken.
    in.curRow = 1;
    LineCommitter::commit(t.db(), detailed, reopened, in);
    QCOMPARE(reopened.cell(1, CardCol::Fcst), QString("95.5"));
}

void TstLineCommitter::appendReplaceAndTotals()
{
    TestDb t;
    fixture(t.db());
    const LayoutProfile &detailed = LayoutProfile::of(PurchaseLayout::Detailed);
    PurchaseCard card;
    // Set beforehand so that the check after the commits shows it being cleared.
    card.rowChanged = true;
    LineCommitter::commit(t.db(), detailed, card, input(row(kLine)));   // 986.00 + 5.18
    CommitInput second = input(row(with(kLine, 6, "1")));             // 95 + 9 = 104.00, adv 0.55
    second.curRow = 1;
    QVERIFY(LineCommitter::commit(t.db(), detailed, card, second).appended);
    QVERIFY(!card.rowChanged);
    QCOMPARE(card.itemsTotal(), 1090.0);
    // 0.55 is 0.5 % of 100 + 9, rounded up from 0.545. QCOMPARE allows doubles a tiny relative
    // difference, so the sum 5.18 + 0.55 need not be exact in binary.
    QCOMPARE(card.advTaxTotal(), 5.73);

    // Editing line 0 replaces it and sums all lines again.
    CommitInput edit = input(row(with(kLine, 6, "20")));               // 1900 + 66 = 1966.00, adv 10.33
    const CommitOutcome out = LineCommitter::commit(t.db(), detailed, card, edit);
    QVERIFY(!out.appended);
    QCOMPARE(card.itemCount(), 2);
    QCOMPARE(card.cell(0, CardCol::Qty), QString("20"));
    QCOMPARE(card.itemsTotal(), 2070.0);

    const TotalsTexts shown = LineCommitter::totalsTexts(PurchaseLayout::Detailed, card, "1235");
    QCOMPARE(shown.total, QString("2070.00"));
    QCOMPARE(shown.advTax, QString("10.88"));
    QCOMPARE(shown.grandTotal, QString("2080.88"));
    // Detailed adds the items total alone to the balance, 1235 + 2070 = 3305. Batch Expiry adds
    // the advance tax as well, 1235 + 2080.88 = 3315.88.
    QCOMPARE(shown.netBalance, QString("3305"));
    QCOMPARE(LineCommitter::totalsTexts(PurchaseLayout::BatchExpiry, card, "1235").netBalance, QString("3315.88"));
}

// 300000.01 needs eight significant digits, while Qt's default number text keeps six and would
// show 300000. A2 bears no advance tax, so the grand total is the line's net, and the price of
// 400000 keeps the cost question away.
void TstLineCommitter::totalsKeepTheCents()
{
    TestDb t;
    fixture(t.db());
    PurchaseCard card;
    const QStringList big{"A2", "x", "1", "", "", "300000.01", "1", "0", "0", "0", "400000"};
    QCOMPARE(LineCommitter::commit(t.db(), LayoutProfile::of(PurchaseLayout::Detailed), card, input(row(big))).kind,
             Kind::Committed);
    QCOMPARE(LineCommitter::totalsTexts(PurchaseLayout::Detailed, card, "0").grandTotal, QString("300000.01"));
}

void TstLineCommitter::fullCardStoresNoNewLine_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::newRow("Detailed") << PurchaseLayout::Detailed;
    QTest::newRow("Short") << PurchaseLayout::Short;
    QTest::newRow("Batch Expiry") << PurchaseLayout::BatchExpiry;
}

// A full card answers a further line with Nothing and no refusal, so the caller gets no message to
// show. Lines run from 0 to kMaxLines - 1, which makes kMaxLines the first row past the end.
void TstLineCommitter::fullCardStoresNoNewLine()
{
    QFETCH(PurchaseLayout, layout);
    TestDb t;
    fixture(t.db());
    PurchaseCard card;
    QStringList filled(CardCol::Count);
    filled[CardCol::Code] = "A2";
    for (int r = 0; r < PurchaseCard::kMaxLines; ++r)
        QVERIFY(card.storeLine(r, filled));
    // The last box holds what the layout expects, a month or a price above the cost, so that the
    // line limit is what stops the commit.
    CommitInput in = input(row(with(kLine, 10, layout == PurchaseLayout::BatchExpiry ? "Jan-2027" : "200")));
    in.curRow = PurchaseCard::kMaxLines;
    const CommitOutcome out = LineCommitter::commit(t.db(), LayoutProfile::of(layout), card, in);
    QCOMPARE(out.kind, Kind::Nothing);
    QVERIFY(!out.refusal);
    QCOMPARE(card.itemCount(), PurchaseCard::kMaxLines);
    QCOMPARE(card.cell(PurchaseCard::kMaxLines, CardCol::Code), QString());
    // A line of the full card can still be changed.
    in.curRow = 10;
    QCOMPARE(LineCommitter::commit(t.db(), LayoutProfile::of(layout), card, in).kind, Kind::Committed);
    QCOMPARE(card.cell(10, CardCol::Code), QString("A1"));
}

// Renaming the table makes the item's read fail. The error has to reach the caller with the card
// unchanged, which asks for the reads to come before the first write to the card.
void TstLineCommitter::failedReadCommitsNothing()
{
    TestDb t;
    fixture(t.db());
    t.db().exec("ALTER TABLE Stock RENAME TO StockGone");
    PurchaseCard card;
    QVERIFY_THROWS_EXCEPTION(DbError,
                             LineCommitter::commit(t.db(), LayoutProfile::of(PurchaseLayout::Detailed), card,
                                                   input(row(kLine))));
    QCOMPARE(card.itemCount(), 0);
    QCOMPARE(card.cell(0, CardCol::Code), QString());
}

CNORDA_TEST_MAIN(TstLineCommitter)
#include "tst_linecommitter.moc"
