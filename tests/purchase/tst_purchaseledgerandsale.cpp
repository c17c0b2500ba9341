// The purchase screen's "R" (the ledger of the supplier in the supplier
// box, as drawn) and "Sale Inv" (a saved card's lines appended to this
// workstation's working invoice rows).

#include "PurchaseScreenFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/ReportViewer.h"
#include "purchase/SaleHandOver.h"
#include "support/DatabaseFaults.h"

#include <QCheckBox>
#include <QPushButton>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

namespace {

// The drawn texts of some items, "<name> <text>", in drawing order.
QStringList drawn(const RenderedReport &r, const QStringList &prefixes)
{
    // The loop over the prefixes is the innermost, so the result follows the drawing order and not
    // the order in which the prefixes are given. An item that matched two prefixes would be listed
    // twice.
    QStringList out;
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page)
            for (const QString &p : prefixes)
                if (d.kind == DrawnItem::Kind::Text && d.name.startsWith(p))
                    out << d.name + QLatin1Char(' ') + d.text;
    return out;
}

// This workstation's working invoice rows, one text per row.
QStringList invoiceRows(const Database &db, const QString &tag)
{
    QStringList out;
    // Sorted by SN because SQL promises no order without it. NULL becomes "-", which keeps a
    // column that was never filled apart from one holding 0 or an empty text.
    for (const Row &r : db.rows("SELECT SN, AccNo, Code, Name, Stock, Bon, STP, Net, Profit, Disc, Stax, Retail, "
                                "Batch, AdvTx, Disc1, Expiry FROM LastInv WHERE CompN = ? ORDER BY SN",
                                {tag})) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void clickSaleInv(PurchaseScreen &s)
{
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::saleInvoice), Qt::LeftButton);
}

// Writes the lines straight into the card without typing them, so a test controls each stored
// value, including ones it changed by hand.
void putLines(PurchaseScreen &s, const QList<QStringList> &lines)
{
    for (int i = 0; i < lines.size(); ++i)
        s.w->card().storeLine(i, lines.at(i));
}

} // namespace

class TstPurchaseLedgerAndSale : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void supplierLedger();
    void ledgerNeedsAWholeNumber_data();
    void ledgerNeedsAWholeNumber();
    void saleInv_data();
    void saleInv();
    void saleInvRefusals();
};

// Reports stay open after a test. One left from an earlier test would be found by shown() or
// isShown() under the same name and spoil the next result.
void TstPurchaseLedgerAndSale::cleanup()
{
    ReportViewer::closeAll();
}

// Prints three ledgers in turn: one with rows, an empty one and one that cannot be read. The row
// of supplier 8 is there to be left out. The expected net balance of 1234.50 differs from the last
// row's Bal of 1534.50, so the heading cannot simply repeat the last line.
void TstPurchaseLedgerAndSale::supplierLedger()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Short);
    const Database &db = s.t.db();
    // Stored out of order: the report follows the row numbers.
    db.exec("INSERT INTO PartyDet (Entry, SNO, AccNo, Dat, NBR, Detail, CurrAmt, Credit, Debit, Bal, Loc) VALUES "
            "(11, 2, 7, '2024-02-10', 3, 'Card # : 3', 500, 200, 300, 1534.5, 1), "
            "(10, 1, 7, '2024-01-01', 0, 'Opening', 1234.5, 0, 0, 1234.5, 0), "
            "(12, 1, 8, '2024-02-11', 4, 'Card # : 4', 99, 0, 99, 99, 1)");
    s.w->supplierBox()->setText("7");
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::ledger), Qt::LeftButton);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    const RenderedReport r = ReportViewer::shown("PartyDetail");
    QCOMPARE(drawn(r, {"Label11", "Label15", "Label7"}),
             QStringList({"Label11 Supplier :7 : Khan Traders", "Label15 Address : Mall Road",
                          "Label7 Net Balance : 1234.50"}));
    QCOMPARE(drawn(r, {"Cap"}), QStringList({"Cap1 Date", "Cap2 Detail", "Cap3 Card Total", "Cap4 Credit",
                                             "Cap5 Balance", "Cap6 Debit", "Cap7 Entry"}));
    QCOMPARE(drawn(r, {"Text"}),
             QStringList({"Text1 01-Jan-2024", "Text2 Opening", "Text3 1234.50", "Text4 0.00", "Text5 1234.50",
                          "Text6 0.00", "Text7 10", "Text1 10-Feb-2024", "Text2 Card # : 3", "Text3 500.00",
                          "Text4 200.00", "Text5 1534.50", "Text6 300.00", "Text7 11"}));

    // A supplier without rows and without a balance: an empty ledger.
    addSupplier(db, 9, "New Supplier", 0, "Saddar");
    // The blanks around the 9 must not matter: the number is still recognised and the heading
    // shows it without them.
    s.w->supplierBox()->setText(" 9 ");
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::ledger), Qt::LeftButton);
    const RenderedReport e = ReportViewer::shown("PartyDetail");
    QCOMPARE(drawn(e, {"Label7", "Text"}), QStringList({"Label7 Net Balance : 0.00"}));
    QCOMPARE(drawn(e, {"Label11"}), QStringList({"Label11 Supplier :9 : New Supplier"}));

    // A ledger that cannot be read is reported as every print reports it.
    ReportViewer::closeAll();
    // With the table renamed the read fails, and the error text is expected to name it. The
    // earlier reports were closed first, so isShown() can speak only for this attempt.
    db.exec("ALTER TABLE PartyDet RENAME TO PartyDetAside");
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::ledger), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(dialogs.last().text.contains("PartyDet"));
    QVERIFY(!ReportViewer::isShown("PartyDetail"));
}

void TstPurchaseLedgerAndSale::ledgerNeedsAWholeNumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("a name") << "Khan";
    QTest::newRow("a quote") << "7' OR 1=1 --";
    QTest::newRow("a fraction") << "7.5";
}

// A box that does not hold a whole number is ignored without a report or a message. Leading digits
// are not enough: both "7.5" and the row with the quote begin with a 7, an existing supplier, and
// still open nothing.
void TstPurchaseLedgerAndSale::ledgerNeedsAWholeNumber()
{
    QFETCH(QString, box);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    s.w->supplierBox()->setText(box);
    QTest::mouseClick(s.w->findChild<QPushButton *>(C::ledger), Qt::LeftButton);
    QVERIFY(!ReportViewer::isShown("PartyDetail"));
    QVERIFY(dialogs.shown().isEmpty());
}

// Net is quantity times price and Profit is that less the line's cost. A1 gives 10 x 12.5 = 125
// and 125 - 100 = 25; A2 gives 4 x 60 = 240 and 240 - 200 = 40; N9 has no quantity, so its net is
// 0 and its profit 0 - 3 = -3.
void TstPurchaseLedgerAndSale::saleInv_data()
{
    QTest::addColumn<QString>("existing"); // rows of this workstation before
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("no working invoice")
        << QString()
        << QStringList{"1|0|A1|Apple Juice|10|2|12.5|125|25|0|0|15|B1|1.25|-|-",
                       "2|0|A2|Apricot Jam|4|0|60|240|40|0|0|72|B2|0|-|-",
                       "3|0|N9|nine|0|1|8|0|-3|0|0|0|  |0|-|-"};
    // The customer number 25 is taken over from the waiting invoice, but the handed-over lines are
    // still numbered from 1, since they are stored under a tag of their own.
    QTest::newRow("four rows of customer 25")
        << "INSERT INTO LastInv (SN, AccNo, Code, CompN) VALUES (1, 25, 'X1', ?), (2, 25, 'X2', ?), (3, 25, 'X3', ?), "
           "(4, 25, 'X4', ?)"
        << QStringList{"1|25|A1|Apple Juice|10|2|12.5|125|25|0|0|15|B1|1.25|-|-",
                       "2|25|A2|Apricot Jam|4|0|60|240|40|0|0|72|B2|0|-|-",
                       "3|25|N9|nine|0|1|8|0|-3|0|0|0|  |0|-|-"};
}

void TstPurchaseLedgerAndSale::saleInv()
{
    QFETCH(QString, existing);
    QFETCH(QStringList, rows);
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    const QString tag = Workstation::tag();
    if (!existing.isEmpty())
        db.exec(existing, {tag, tag, tag, tag});
    // Recorded before the hand-over, to show later that these rows were not touched and to build
    // the expected list after takeOver().
    const QStringList own = invoiceRows(db, tag);
    db.exec("INSERT INTO LastInv (SN, AccNo, Code, CompN) VALUES (40, 3, 'Z', '[ OTHER ]')");

    // 10 units at 12.50 that cost 100.00 in all; a line of no quantity (its
    // net is a loss: no division by it).
    QStringList a = cardLine("A1", "Apple Juice", 10, 10, 2, 0, 0, 12.5, 1, 1.25, "B1");
    a[CardCol::Net] = "100.00";
    a[CardCol::Retail] = "15.00";
    QStringList b = cardLine("A2", "Apricot Jam", 50, 4, 0, 0, 0, 60, 2, 0, "B2");
    QStringList c = cardLine("N9", "nine", 3, 0, 1, 0, 0, 8, 0, 0, "  ");
    c[CardCol::Net] = "3.00";
    // An empty retail price must arrive in the invoice row as 0, not as NULL.
    c[CardCol::Retail] = "";
    putLines(s, {a, b, c});
    s.w->card().cardSaved = true;
    clickSaleInv(s);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    QVERIFY(s.w->card().sentToSale);
    // The lines wait under their own tag, for the working invoice's
    // customer; the workstation's own rows, which an invoice window's
    // autosave rewrites, are left as they were.
    QCOMPARE(invoiceRows(db, SaleHandOver::tagOf(tag)), rows);
    QCOMPARE(invoiceRows(db, tag), own);
    QCOMPARE(invoiceRows(db, "[ OTHER ]"), QStringList({"40|3|Z|-|-|-|-|-|-|-|-|-|-|-|-|-"}));

    // The invoice screen's restore takes them after its own rows.
    QCOMPARE(SaleHandOver::takeOver(db, tag), 3);
    QStringList taken = own;
    // The lines are renumbered behind the rows already there. With four own rows SN 1 becomes 4 +
    // 1 = 5 and the last is 7; with none they keep 1 to 3. The rest of each row stays as it was.
    for (const QString &r : rows)
        taken << QString::number(own.size() + r.section('|', 0, 0).toInt()) + '|' + r.section('|', 1);
    QCOMPARE(invoiceRows(db, tag), taken);
    // The lines are moved and not copied, so a second restore would find nothing to add again.
    QVERIFY(invoiceRows(db, SaleHandOver::tagOf(tag)).isEmpty());
}

void TstPurchaseLedgerAndSale::saleInvRefusals()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    putLines(s, {cardLine("A1", "Apple Juice", 10, 10, 0, 0, 0, 12.5)});

    clickSaleInv(s);
    QCOMPARE(dialogs.last().text, QString("save the card first and then try to sale"));
    QCOMPARE(dialogs.last().title, QString("Not Saved"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Information);

    // A failure appends nothing and leaves the card free to be handed over.
    s.w->card().cardSaved = true;
    DatabaseFaults::failRead(db, 1, false);
    clickSaleInv(s);
    // The fault is removed before the checks, because they read from the same database.
    DatabaseFaults::clear(db);
    QCOMPARE(dialogs.last().title, QString("Sale Inv"));
    QVERIFY(dialogs.last().text.startsWith("The card's lines could not be handed to the invoice.\n"));
    QVERIFY(!s.w->card().sentToSale);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);

    // The same card is tried again without the fault and now goes through, which is possible only
    // because the failure left sentToSale false. The click after it meets the flag and must not
    // add a second row.
    clickSaleInv(s);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM LastInv").toInt(), 1);
    const int shown = dialogs.shown().size();
    clickSaleInv(s);
    QCOMPARE(dialogs.shown().size(), shown + 1);
    QCOMPARE(dialogs.last().text, QString("The Card is saled already. Can not sale again"));
    QCOMPARE(dialogs.last().title, QString("Saled"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM LastInv").toInt(), 1);

    // A saved purchase return is no goods to sell.
    PurchaseScreen r(PurchaseLayout::Detailed);
    putLines(r, {cardLine("A1", "Apple Juice", 10, 10, 0, 0, 0, 12.5)});
    // The return box is ticked on a card that would otherwise qualify, being saved and having a
    // line, so the refusal can come only from the return.
    r.w->findChild<QCheckBox *>(C::returnTick)->setChecked(true);
    r.w->card().cardSaved = true;
    dialogs.clear();
    clickSaleInv(r);
    QCOMPARE(dialogs.last().text, QString("A purchase return can not be sold. Sale Inv takes a purchase card."));
    QCOMPARE(dialogs.last().title, QString("Sale Inv"));
    QVERIFY(!r.w->card().sentToSale);
    QCOMPARE(r.t.db().scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);

    // The other layouts' button does nothing.
    PurchaseScreen t(PurchaseLayout::BatchExpiry);
    putLines(t, {cardLine("A1", "Apple Juice", 10, 10, 0, 0, 0, 0, 1, 0, "B1", "Jan-2027")});
    // The card is saved and has a line, everything the Detailed layout needs to hand it over, so
    // the silence and the empty table are due to the layout.
    t.w->card().cardSaved = true;
    dialogs.clear();
    clickSaleInv(t);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(t.t.db().scalar("SELECT COUNT(*) FROM LastInv").toInt(), 0);
}

CNORDA_TEST_MAIN(TstPurchaseLedgerAndSale)
#include "tst_purchaseledgerandsale.moc"
