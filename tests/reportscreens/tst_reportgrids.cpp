// The sale, purchase and expiry report screens' lists: every shown column
// as wide as its caption and its widest text at the font in use, in the
// plain list and (the sale report's double click) in the wide bold one.

#include "ReportShop.h"

#include "platform/Clock.h"
#include "reportscreens/ExpiryReportControls.h"
#include "reportscreens/PurchaseReportControls.h"
#include "reportscreens/ReportScreens.h"
#include "reportscreens/SaleReportControls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// A long name in capitals, so that the item's text and not the caption is likely to decide how
// wide its column must be.
const QString kLongName = QStringLiteral("MULTIVITAMIN SUSPENSION WITH ZINC 120ML");

// Writes one sale, one purchase and one expiry entry with long names and numbers of many digits,
// so each list has a row to measure. The numbers are chosen for their length.
void shop(const Database &db)
{
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (123456, 'Al-Noor Pharma Distributors Wholesale')");
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (3, 'Soap Co')");
    addItem(db, "A123456", kLongName, 1, 3);
    addInvoice(db, 104567, 123456, "2024-03-02", "Al-Noor Pharma Distributors Wholesale");
    addLine(db, 104567, 1, {"A123456", 12345, 1234, 0, 0, 1234.56, 10, 0, 1111.1, 15239012.34, 123456.78});
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (104567, '2024-03-03', 3)");
    // The name is bound to the question mark, so the purchase line carries the same text as the
    // item and the column is measured with it.
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Per, Disc, Total, Cmp, Party, Dat) "
            "VALUES (104567, 1, 'A123456', ?, 12345, 1234, 1234.56, 1111.1, 10, 13716444.5, 1, 3, '2024-03-03')",
            {kLongName});
    db.exec("INSERT INTO Expiry (Itemcode, Batch, Qty, Exp_Date, BSno) VALUES ('A123456', 'BATCH-2024-0001', 12345, "
            "'2024-12-31', 104567)");
}

// The room a header caption and a cell text need besides their letters.
int headerMargins(const QTableView *v)
{
    // The style leaves this margin on both sides of a caption, hence the doubling: a margin of 4
    // pixels takes 8 from the column.
    return 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, v->horizontalHeader());
}

int cellMargins(const QTableView *v)
{
    // Qt's item views keep the focus frame margin and one more pixel free on each side of a text:
    // with a margin of 2, that is 2 x (2 + 1) = 6 pixels.
    return 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
}

// Gives one line for each caption or cell text that does not fit, and an empty list when all of
// them do. A column exactly as wide as needed passes.
QStringList cutColumns(const QTableView *v)
{
    QStringList cut;
    const QAbstractItemModel *m = v->model();
    // The fonts are read at the time of the call, so this has to be called after a switch to the
    // bold list, or the old letter widths would be measured.
    const QFontMetrics header(v->horizontalHeader()->font());
    const QFontMetrics cells(v->font());
    for (int c = 0; c < m->columnCount(); ++c) {
        // A column that is hidden or has no width is not shown to the user, so its texts need no
        // room.
        if (v->isColumnHidden(c) || v->columnWidth(c) == 0)
            continue;
        const QString caption = m->headerData(c, Qt::Horizontal).toString();
        if (v->columnWidth(c) < header.horizontalAdvance(caption) + headerMargins(v))
            cut << QStringLiteral("caption \"%1\" in %2 px").arg(caption).arg(v->columnWidth(c));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data().toString();
            if (v->columnWidth(c) < cells.horizontalAdvance(text) + cellMargins(v))
                cut << QStringLiteral("\"%1\" under \"%2\" in %3 px").arg(text, caption).arg(v->columnWidth(c));
        }
    }
    return cut;
}

// The button that shows the list and the grid that holds it, on the screen
// registered under key.
struct ListNames
{
    const char *show;
    const char *grid;
};

ListNames listNamesOf(const QString &key)
{
    if (key == QLatin1String("frmSale"))
        return {SaleReportControls::show, SaleReportControls::grid};
    if (key == QLatin1String("frmPRC"))
        return {PurchaseReportControls::show, PurchaseReportControls::grid};
    // Any key other than the two above ends here, so a further screen needs a branch of its own
    // before this line.
    return {ExpiryReportControls::show, ExpiryReportControls::grid};
}

} // namespace

class TstReportGrids : public QObject
{
    Q_OBJECT
private slots:
    // Registration is done once for the whole run, while the database is made anew for each data
    // row.
    void initTestCase() { registerReportScreens(); }
    void init()
    {
        m_t = std::make_unique<TestDb>();
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        shop(m_t->db());
    }
    void cleanup() { m_t.reset(); }
    void columnsHoldCaptionAndText_data();
    void columnsHoldCaptionAndText();
    void dailyReportGridsHoldCaptionAndText_data();
    void dailyReportGridsHoldCaptionAndText();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstReportGrids::columnsHoldCaptionAndText_data()
{
    QTest::addColumn<QString>("key");
    // An empty kind leaves the screen on the list it opens with, which the row names call detailed
    // for sales and purchases.
    QTest::addColumn<QString>("kind"); // the radio button of the list's kind, if any
    QTest::addColumn<bool>("wide");
    QTest::newRow("sale detailed") << "frmSale" << "" << false;
    QTest::newRow("sale detailed wide") << "frmSale" << "" << true;
    QTest::newRow("sale grouped") << "frmSale" << SaleReportControls::grouped << false;
    QTest::newRow("sale grouped wide") << "frmSale" << SaleReportControls::grouped << true;
    QTest::newRow("purchase detailed") << "frmPRC" << "" << false;
    QTest::newRow("purchase grouped") << "frmPRC" << PurchaseReportControls::grouped << false;
    QTest::newRow("expiry") << "frmExp" << "" << false;
}

void TstReportGrids::columnsHoldCaptionAndText()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(bool, wide);
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(key));
    QVERIFY(w);
    // The size is set before the screen is shown and the list filled, so the columns are laid out
    // for a known width on every machine.
    w->resize(1366, 700);
    w->show();
    if (!kind.isEmpty())
        w->findChild<QRadioButton *>(kind)->setChecked(true);
    const ListNames names = listNamesOf(key);
    w->findChild<QPushButton *>(names.show)->click();
    // A message instead of a list would leave nothing to measure, so its text is given as the
    // reason for the failure.
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    auto *grid = w->findChild<QTableView *>(names.grid);
    QVERIFY(grid);
    // On an empty grid only the captions would be measured, and the test would pass without
    // looking at a single cell.
    QVERIFY(grid->model()->rowCount() > 0);
    if (wide) {
        const QModelIndex cell = grid->model()->index(0, 1);
        // visualRect() counts from the corner of the viewport, which is why the clicks below go to
        // the viewport and not to the grid.
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // Shows that the double click did switch the list. Otherwise the plain list would be
        // measured a second time and pass for the wide one.
        QVERIFY(grid->font().bold());
    }
    const QStringList cut = cutColumns(grid);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

// The daily report's sale and return grids in each way of searching, with a
// sale and a return of 18 December: the long dates ("18-December-2026")
// and every caption whole.
void TstReportGrids::dailyReportGridsHoldCaptionAndText_data()
{
    QTest::addColumn<QString>("mode");  // its radio button
    QTest::addColumn<QString>("entry"); // typed into the entry, if any
    QTest::newRow("item sale") << "Option1" << "765432"; // read as a number
    QTest::newRow("customer wise") << "Option2" << "123456";
    QTest::newRow("date wise") << "Option3" << "";
    QTest::newRow("today's total") << "Option4" << "";
    QTest::newRow("invoice view") << "Option6" << "104568";
}

void TstReportGrids::dailyReportGridsHoldCaptionAndText()
{
    QFETCH(QString, mode);
    QFETCH(QString, entry);
    // The clock is set before the screen is made and matches the dates of the invoices below, so
    // today's total has both a sale and a return to list.
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    const Database &db = m_t->db();
    addInvoice(db, 104568, 123456, "2026-12-18", "Al-Noor Pharma Distributors Wholesale");
    // The item of shop() has a letter in its code and this entry is read as a number, so the item
    // search needs an item with digits alone.
    addItem(db, "765432", kLongName, 1, 3);
    addLine(db, 104568, 1, {"765432", 12345, 1234, 5, 0, 1234.56, 10, 0, 1111.1, 15239012.34, 123456.78});
    // A return is an invoice with a number below zero. It has the same customer, date and item as
    // the sale, so each way of searching can find both.
    addInvoice(db, -1, 123456, "2026-12-18", "Al-Noor Pharma Distributors Wholesale");
    addLine(db, -1, 1, {"765432", 0, 0, 1234, 5, 1234.56, 10, 0, 1111.1, 1523901.23, 12345.67});
    ScriptedDialogs dialogs;
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(QStringLiteral("DLREP")));
    QVERIFY(w);
    w->resize(1366, 700);
    w->show();
    w->findChild<QRadioButton *>(mode)->click();
    // The two ways without an entry fill their grids on the click of the radio button alone. The
    // others wait for the entry and the command button.
    if (!entry.isEmpty()) {
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("Text1"));
        box->setText(entry);
        w->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    }
    // The lists are filled by now, so the real time can come back. It does so ahead of the checks,
    // since a failing check leaves the function at once.
    Clock::reset();
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    for (const char *name : {"DG", "DGRET"}) {
        auto *grid = w->findChild<QTableView *>(QLatin1String(name));
        QVERIFY(grid);
        // Both grids must hold something in every way of searching, or the long dates would go
        // unmeasured. The grid's name tells which one was empty.
        QVERIFY2(grid->model()->rowCount() > 0, name);
        const QStringList cut = cutColumns(grid);
        QVERIFY2(cut.isEmpty(), qPrintable(QLatin1String(name) + QStringLiteral(": ") + cut.join('\n')));
    }
}

CNORDA_TEST_MAIN(TstReportGrids)
#include "tst_reportgrids.moc"
