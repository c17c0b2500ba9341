#include "InvoiceFixture.h"

#include "invoice/InvoiceModel.h"
#include "invoice/LineEntry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Lines L1 .. Ln; line i has a net of i and an advance tax of 1.
QList<InvoiceLine> lines(int n)
{
    QList<InvoiceLine> out;
    for (int i = 1; i <= n; ++i) {
        InvoiceLine l;
        l.code = QStringLiteral("L%1").arg(i);
        l.net = i;
        l.advTax = 1;
        out << l;
    }
    return out;
}

// An unsaved invoice of n lines with the cursor moved as a user would: up
// from the entry row, or down from the first line. Every move gives the
// code box the focus, which sets the class of the window.
void place(InvoiceModel &m, int n, int ups, int downsFromTop)
{
    m.setLines(lines(n));
    m.saved = false;
    if (downsFromTop >= 0) {
        m.toFirstLine();
        m.setScrollMode();
        for (int i = 0; i < downsFromTop; ++i) {
            m.down();
            m.setScrollMode();
        }
    }
    for (int i = 0; i < ups; ++i) {
        m.up();
        m.setScrollMode();
    }
}

QString shown(const InvoiceModel &m, int visible)
{
    return m.line(m.arrayRowAt(visible)).code;
}

} // namespace

class TstLineDeletion : public QObject
{
    Q_OBJECT
private slots:
    void deleteByClassOfWindow_data();
    void deleteByClassOfWindow();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void savedLineGivesItsStockBackInMemory();
};

void TstLineDeletion::deleteByClassOfWindow_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("ups");
    QTest::addColumn<int>("downsFromTop");
    QTest::addColumn<int>("classBefore");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<QString>("atCursor");
    QTest::addColumn<QString>("firstShown");
    QTest::addColumn<QString>("lastShown");
    QTest::addColumn<int>("classAfter");

    // The only line: the window is empty, the cursor on visible row 0.
    QTest::newRow("1 one line") << 1 << 1 << -1 << 1 << 0 << 0 << "" << "" << "" << 0;
    // Third of five: four and five move up, visible row 4 is the new entry
    // row.
    QTest::newRow("2 whole invoice in view") << 5 << -1 << 2 << 2 << 0 << 2 << "L4" << "L1" << "" << 2;
    // Thirty lines, the cursor four rows up from the entry row: the window
    // starts one line earlier and the cursor, on the same visible row,
    // stands on the line above the deleted one.
    QTest::newRow("3 window ends at the entry row") << 30 << 4 << -1 << 3 << 19 << 6 << "L26" << "L20" << "" << 3;
    // Near the top of thirty lines: the window keeps its top.
    QTest::newRow("4 window anchored at its top") << 30 << -1 << 3 << 4 << 0 << 3 << "L5" << "L1" << "L12" << 4;
}

void TstLineDeletion::deleteByClassOfWindow()
{
    QFETCH(int, n);
    QFETCH(int, ups);
    QFETCH(int, downsFromTop);
    QFETCH(int, classBefore);
    QFETCH(int, top);
    QFETCH(int, screenRow);
    QFETCH(QString, atCursor);
    QFETCH(QString, firstShown);
    QFETCH(QString, lastShown);
    QFETCH(int, classAfter);

    InvoiceModel m;
    place(m, n, qMax(ups, 0), downsFromTop);
    QCOMPARE(m.scrollMode(), classBefore);
    const QString deleted = m.line(m.row()).code;

    ScriptedDialogs dialogs;
    dialogs.answer(true);
    QCOMPARE(m.deleteAtCursor(), InvoiceModel::Deletion::Deleted);
    QCOMPARE(dialogs.last().text, QString("Do you want to delete this row?"));
    QCOMPARE(dialogs.last().title, QString("Deletion"));
    QVERIFY(!dialogs.last().defaultYes);

    QCOMPARE(m.count(), n - 1);
    QCOMPARE(m.top(), top);
    QCOMPARE(m.screenRow(), screenRow);
    QCOMPARE(m.line(m.row()).code, atCursor);
    QCOMPARE(shown(m, 0), firstShown);
    QCOMPARE(shown(m, InvoiceModel::kLastVisible), lastShown);
    QCOMPARE(m.scrollMode(), classAfter);
    for (const InvoiceLine &l : m.lines())
        QVERIFY(l.code != deleted);
    // The totals are those of the lines left.
    const int k = deleted.mid(1).toInt();
    QCOMPARE(m.advTax(), double(n - 1));
    QCOMPARE(m.total(), n * (n + 1) / 2.0 - k);
    QVERIFY(m.dirty);
}

void TstLineDeletion::refusalsChangeNothing_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");

    QTest::newRow("saved invoice") << "saved" << "Cant not make changes to a saved invoice" << "No Changes"
                                   << int(Dialogs::Icon::Critical);
    QTest::newRow("new empty invoice") << "empty" << "Cant not make changes to a saved invoice" << "No Changes"
                                       << int(Dialogs::Icon::Critical);
    QTest::newRow("entry row") << "entry" << "Sorry ! Can't delete an empty row !" << "Empty Row"
                               << int(Dialogs::Icon::Critical);
    QTest::newRow("saved line with a return")
        << "returned"
        << "The record contains a Return in invoice. You Can not Delete this record.\n"
           "Use Invoice View for print not containing this record"
        << "Can not Delete" << int(Dialogs::Icon::Warning);
    QTest::newRow("answered No") << "no" << "Do you want to delete this row?" << "Deletion"
                                 << int(Dialogs::Icon::None);
}

void TstLineDeletion::refusalsChangeNothing()
{
    QFETCH(QString, situation);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);

    InvoiceModel m;
    if (situation != QLatin1String("empty"))
        place(m, 3, 0, 1);
    if (situation == QLatin1String("saved"))
        m.saved = true;
    if (situation == QLatin1String("entry"))
        m.toEntryRow();
    if (situation == QLatin1String("returned")) {
        m.editing = true;
        m.loadedLines = {{"L1", 4, 0, 0, 0, {}}, {"L2", 3, 0, 2, 0, {}}};
    }
    m.dirty = false;
    const int row = m.row();

    ScriptedDialogs dialogs;
    dialogs.answer(false);
    QVERIFY(m.deleteAtCursor() != InvoiceModel::Deletion::Deleted);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    if (icon != int(Dialogs::Icon::None))
        QCOMPARE(int(dialogs.last().icon), icon);
    QCOMPARE(m.count(), situation == QLatin1String("empty") ? 0 : 3);
    QCOMPARE(m.row(), row);
    QVERIFY(!m.dirty);
    QCOMPARE(m.freed.qty("L2"), 0.0);
}

void TstLineDeletion::savedLineGivesItsStockBackInMemory()
{
    TestDb t;
    addItem(t.db(), {"L2", "Pen", 0, 5, 6, 5, 1, 0, 10, 2, false, ""});
    addBatch(t.db(), "L2", "B7", 1, 4, 5);

    InvoiceModel m;
    place(m, 3, 0, 1);
    m.editing = true;
    m.loadedLines = {{"L1", 4, 0, 0, 0, {}}, {"L2", 3, 1, 0, 0, "B7"}, {"L3", 1, 0, 0, 0, {}}};

    ScriptedDialogs dialogs;
    dialogs.answer(true);
    QCOMPARE(m.deleteAtCursor(), InvoiceModel::Deletion::Deleted);
    // The list of saved lines closes up with the lines.
    QCOMPARE(m.loadedLines.size(), 2);
    QCOMPARE(m.loadedLines.at(1).code, QString("L3"));
    QCOMPARE(m.line(1).code, QString("L3"));
    // Nothing is written; the window counts the quantities as in hand.
    QCOMPARE(t.db().scalar("SELECT Stock FROM Stock WHERE Itemcode = 'L2'").toDouble(), 10.0);
    QCOMPARE(m.freed.qty("l2"), 3.0);
    QCOMPARE(m.freed.bonus("L2"), 1.0);
    QCOMPARE(m.freed.batch("L2", "b7"), 4.0);

    // 14 of an item with 10 + 2 in stock passes once 3 + 1 are back ...
    LineEntry::Context ctx;
    ctx.options.allowNegativeStock = true;
    ctx.options.purchaseLayout = Options::PurchaseLayout::Detailed;
    ctx.freed = m.freed;
    const TypedRow row{"L2", "Pen", "", "5.00", "14", "", "", ""};
    QVERIFY(LineEntry::quantityEnter(t.db(), row, ctx).accepted);
    QVERIFY(dialogs.shown().size() == 1);
    // ... 17 asks, counting them in.
    const TypedRow more{"L2", "Pen", "", "5.00", "17", "", "", ""};
    QVERIFY(!LineEntry::quantityEnter(t.db(), more, ctx).accepted);
    QCOMPARE(dialogs.last().text, QString("The existing stock has only 13 items + 3 Bonus. Do yuou want to continue?"));
    // In the batch style the batch holds its 4 and the 4 given back.
    ctx.options.purchaseLayout = Options::PurchaseLayout::BatchExpiry;
    const TypedRow batch{"L2", "Pen", "B7", "5.00", "8", "", "", ""};
    QVERIFY(LineEntry::quantityEnter(t.db(), batch, ctx).accepted);
}

CNORDA_TEST_GUILESS_MAIN(TstLineDeletion)
#include "tst_linedeletion.moc"
