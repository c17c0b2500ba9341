/*
 * Checks which customers CustomerReport selects, in what order, and how its two layouts print
 * them. A Selection (area, order, balance filter) is filled by hand or read from
 * CustomerReportDialog; rows() turns it into a table, prepare() into a layout with data, and
 * ReportRenderer into drawn items that the tests pick out by band and name. The customers inserted
 * in init cover positive, negative, zero and missing balances, and the expected lists and totals
 * rest on exactly those rows.
 */
#include "accounts/CustomerReport.h"
#include "accounts/CustomerReportControls.h"
#include "accounts/CustomerReportDialog.h"

#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QRadioButton>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

// QTest::addColumn and QFETCH pass values through the meta-type system, which has to know these
// enums. The macro must stand outside any namespace and ahead of its first use.
Q_DECLARE_METATYPE(CustomerReport::Order)
Q_DECLARE_METATYPE(CustomerReport::Balance)

class TstCustomerReport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void areaList();
    void filters_data();
    void filters();
    void generalReport();
    void recoverySheetHasEmptyRuledCells();
    void dialogChoices();

private:
    Database &db() { return m_t->db(); }
    // Replaced before and dropped after each data row, so references from db() must not be kept
    // across tests.
    std::unique_ptr<TestDb> m_t;
};

void TstCustomerReport::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // Area 0 "General" and the counter sales 1-3 (balance 0) come with the
    // new database.
    db().exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'South')");
    // Account order, name order and address order all differ, so a wrong sort shows up: in area 1
    // the codes run 10, 11, 13 while the names run 11, 10, 13. The NULL balance of 12 is neither
    // above zero nor at or below it in an SQL comparison.
    db().exec("INSERT INTO Customer (AccNo, Name, Address, City, Terr, BALANCE) VALUES "
              "(10, 'BILAL STORE', 'Canal Road', 'Multan', 1, 500), "
              "(11, 'AHMED TRADERS', 'Mall Road', 'Lahore', 1, -50), "
              "(12, 'ZAHID STORE', 'Bazar', 'Quetta', 2, NULL), "
              "(13, 'KAMRAN AND CO', 'Zaitoon Road', 'Multan', 1, 0), "
              "(14, 'CHAND MEDICOS', 'Airport Road', 'Quetta', 2, 700.5)");
}

void TstCustomerReport::cleanup()
{
    m_t.reset();
}

void TstCustomerReport::areaList()
{
    // Number and padding together fill seven characters, so "0" is followed by six spaces and "-1"
    // by five. The entry for all areas comes last, after the stored areas in number order.
    QCOMPARE(CustomerReport::areaItems(db()),
             (QStringList{"0      General", "1      North", "2      South", "-1     All Areas"}));
}

void TstCustomerReport::filters_data()
{
    QTest::addColumn<QString>("area"); // empty: all areas
    QTest::addColumn<CustomerReport::Order>("order");
    QTest::addColumn<CustomerReport::Balance>("balance");
    QTest::addColumn<QList<qint64>>("accounts");
    QTest::addColumn<QString>("text");

    using O = CustomerReport::Order;
    using B = CustomerReport::Balance;
    // A customer without a balance is listed under "All" only.
    QTest::newRow("all by name") << "" << O::Name << B::All << QList<qint64>{11, 10, 14, 1, 2, 3, 13, 12}
                                 << "All Areas";
    // Only 500 and 700.5 are above zero. The misspelt balance text is part of what is compared.
    QTest::newRow("all positive by code") << "" << O::Code << B::Positive << QList<qint64>{10, 14}
                                          << "All Areas,      Balace >";
    // Zero belongs to this side: the counter sales 1 to 3 and customer 13 appear next to 11 with
    // -50, while 12 without a balance stays out.
    QTest::newRow("all not positive by code") << "" << O::Code << B::NotPositive << QList<qint64>{1, 2, 3, 11, 13}
                                              << "All Areas,      Balace <=0";
    // Canal Road, Mall Road, Zaitoon Road gives 10, 11, 13.
    QTest::newRow("north by address") << "1      North" << O::Address << B::All << QList<qint64>{10, 11, 13}
                                      << "Area Allocation : 1      North";
    QTest::newRow("south positive") << "2      South" << O::Code << B::Positive << QList<qint64>{14}
                                    << "Area Allocation : 2      South,      Balace >";
    // Area 2 has one customer above zero and one without a balance, so nothing remains and the
    // table must be empty.
    QTest::newRow("south not positive") << "2      South" << O::Name << B::NotPositive << QList<qint64>{}
                                        << "Area Allocation : 2      South,      Balace <=0";
    QTest::newRow("counter sales' area") << "0      General" << O::Code << B::NotPositive << QList<qint64>{1, 2, 3}
                                         << "Area Allocation : 0      General,      Balace <=0";
}

void TstCustomerReport::filters()
{
    QFETCH(QString, area);
    QFETCH(CustomerReport::Order, order);
    QFETCH(CustomerReport::Balance, balance);
    QFETCH(QList<qint64>, accounts);
    QFETCH(QString, text);
    CustomerReport::Selection s;
    s.allAreas = area.isEmpty();
    // The item text is set together with the flag, as in a selection read from the dialog, where
    // the two describe the same choice.
    s.areaItem = area.isEmpty() ? CustomerReport::allAreasItem() : area;
    s.order = order;
    s.balance = balance;
    QCOMPARE(CustomerReport::selectionText(s), text);
    // The layout changes the printing, not the choice of customers, so both must give the same
    // accounts in the same order, with the account number in column 0.
    for (CustomerReport::Layout layout : {CustomerReport::Layout::General, CustomerReport::Layout::RecoverySheet}) {
        const ReportTable t = CustomerReport::rows(db(), s, layout);
        QList<qint64> got;
        for (const QVariantList &r : t.rows)
            got << r.value(0).toLongLong();
        QCOMPARE(got, accounts);
    }
}

void TstCustomerReport::generalReport()
{
    CustomerReport::Selection s;
    s.allAreas = false;
    s.areaItem = QStringLiteral("2      South");
    // Order and balance are left at their defaults, which the checks below show to be by name and
    // without a balance filter: CHAND comes before ZAHID although 14 is greater than 12.
    const CoreReports::Prepared p = CustomerReport::prepare(db(), s, CustomerReport::Layout::General);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 5, 20));
    QCOMPARE(r.name, QStringLiteral("CustRep"));
    QCOMPARE(r.textOf("Label1"), QStringLiteral("Customer Details"));
    QCOMPARE(r.textOf("Label9"), QStringLiteral("Area Allocation : 2      South"));
    QStringList detail;
    // value(0) gives an empty page when nothing was rendered, so the comparison fails instead of
    // indexing out of range.
    for (const DrawnItem &d : r.pages.value(0))
        if (d.band == BandKind::Detail)
            detail << d.text;
    // Five items per customer. A missing balance prints as empty text, not 0.00, and adds nothing
    // to the total of 700.50.
    QCOMPARE(detail, (QStringList{"14", "CHAND MEDICOS", "Airport Road", "Quetta", "700.50", "12", "ZAHID STORE",
                                  "Bazar", "Quetta", ""}));
    QCOMPARE(r.textOf("Label3"), QStringLiteral("Total :"));
    QCOMPARE(r.textOf("SumBalance"), QStringLiteral("700.50"));
    QStringList captions;
    for (const DrawnItem &d : r.pages.value(0))
        if (d.band == BandKind::PageHeader && d.name.startsWith("Cap"))
            captions << d.text;
    QCOMPARE(captions, (QStringList{"AccNo:", "Name:", "Address:", "City:", "Balance"}));
}

void TstCustomerReport::recoverySheetHasEmptyRuledCells()
{
    CustomerReport::Selection s;
    s.balance = CustomerReport::Balance::Positive;
    const CoreReports::Prepared p = CustomerReport::prepare(db(), s, CustomerReport::Layout::RecoverySheet);
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 5, 20));
    QCOMPARE(r.name, QStringLiteral("CustAreaRep"));
    QCOMPARE(r.textOf("Label1"), QStringLiteral("Area wise Customer Recovery"));
    QCOMPARE(r.textOf("Label9"), QStringLiteral("All Areas,      Balace >"));
    QStringList captions;
    QStringList detail;
    for (const DrawnItem &d : r.pages.value(0)) {
        if (d.band == BandKind::PageHeader && d.name.startsWith("Cap"))
            captions << d.text;
        // The ruled cells are in the detail band too but are drawn as boxes, so the kind check
        // keeps them out of this list.
        if (d.band == BandKind::Detail && d.kind == DrawnItem::Kind::Text) {
            QVERIFY2(d.border, qPrintable(d.name));
            detail << d.text;
        }
    }
    QCOMPARE(captions,
             (QStringList{"C.No:", "Name:", "Address:", "Balance", "New Sale", "Total", "Received", "New Balance"}));
    QCOMPARE(detail, (QStringList{"10", "BILAL STORE", "Canal Road", "500.00", "14", "CHAND MEDICOS",
                                  "Airport Road", "700.50"}));
    // Eight captions stand over four texts and four boxes; the boxes stay blank for figures
    // written in by hand.
    for (int cell = 1; cell <= 4; ++cell) {
        const QList<DrawnItem> drawn = r.itemsNamed(QStringLiteral("Cell%1").arg(cell));
        QCOMPARE(drawn.size(), 2); // one per customer
        for (const DrawnItem &d : drawn) {
            QCOMPARE(d.kind, DrawnItem::Kind::Box);
            QVERIFY(d.text.isEmpty());
        }
    }
    QCOMPARE(r.textOf("Label3"), QStringLiteral("Total:"));
    // 500 + 700.50, the two customers above zero.
    QCOMPARE(r.textOf("SumBalance"), QStringLiteral("1200.50"));
}

void TstCustomerReport::dialogChoices()
{
    CustomerReportDialog dialog(db());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Customer Report"));
    auto *area = dialog.findChild<QComboBox *>(CustomerReportControls::area);
    QVERIFY(area);
    // The dialog starts on all areas although that entry is the last of the list, not the first.
    QCOMPARE(area->currentText(), QStringLiteral("-1     All Areas"));
    CustomerReport::Selection s = dialog.selection();
    QVERIFY(s.allAreas);
    QCOMPARE(s.order, CustomerReport::Order::Name);
    QCOMPARE(s.balance, CustomerReport::Balance::All);

    // Index 1 is North, because General with number 0 takes index 0.
    area->setCurrentIndex(1);
    dialog.findChild<QRadioButton *>(CustomerReportControls::byAddress)->setChecked(true);
    // The button called negative selects NotPositive, so customers with a zero balance are
    // included as well.
    dialog.findChild<QRadioButton *>(CustomerReportControls::negative)->setChecked(true);
    QCOMPARE(dialog.findChild<QRadioButton *>(CustomerReportControls::negative)->text(),
             QStringLiteral("Neagative Bal"));
    // The earlier Selection is a value taken at that moment, so the controls have to be read again
    // after the change.
    s = dialog.selection();
    QVERIFY(!s.allAreas);
    QCOMPARE(s.areaItem, QStringLiteral("1      North"));
    QCOMPARE(s.order, CustomerReport::Order::Address);
    QCOMPARE(s.balance, CustomerReport::Balance::NotPositive);
}

// The generated .moc is included below because the Q_OBJECT class lives in this .cpp.
CNORDA_TEST_MAIN(TstCustomerReport)
#include "tst_customerreport.moc"
