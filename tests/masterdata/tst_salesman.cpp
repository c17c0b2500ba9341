/*
 * Checks the salesman records and the salesman report against a database that is rebuilt before
 * each test. The card tests save and delete through SalesmanCards, then compare the recorded
 * dialogs and the Saleman table. The report tests load one shared fixture, run SalesmanReport with
 * a set of filters and compare rows, total, headings, the PrintInv3 work table and finally the
 * drawn page. The expected report figures are worked out from that fixture, so changing one amount
 * in it shifts several tests.
 */
#include "masterdata/SalesmanCards.h"
#include "masterdata/SalesmanReport.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportRenderer.h"
#include "support/TestDb.h"

#include "platform/report/ReportFormat.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Salesman 1 sold soap and cream on invoices 1 and 2 (two units of invoice
// 2's soap came back through the invoice view), took back 3 + 1 soap on
// return invoice -1; salesman 2 sold soap on invoice 3.
void salesFixture(Database &db)
{
    // Number 0 is left out because a new test database already holds it, as the General row in
    // saveAndUpdate shows.
    db.exec("INSERT INTO Saleman (SID, Name, Address) VALUES (1, 'ALI', '0300'), (2, 'BILAL', '0301')");
    db.exec("INSERT INTO Company (Sno, Name) VALUES (1, 'Alpha'), (2, 'Beta')");
    db.exec("INSERT INTO Terr (SNO, Area) VALUES (1, 'North'), (2, 'South')");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Grop) VALUES ('A1', 'Soap', 1, 'A'), "
            "('B2', 'Cream', 2, 'C')");
    // Invoice 2 is the only one in area 2 and the return invoice has a day to itself, so those
    // filters can each pick out a single invoice. Invoice 3 belongs to the other salesman and must
    // stay out of the reports run with ali().
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Terr, SID, Dat) VALUES "
            "(1, 4, 1, 1, '2024-03-02'), (2, 5, 2, 1, '2024-03-10 16:30:00'), (3, 4, 1, 2, '2024-03-05'), "
            "(-1, 4, 1, 1, '2024-03-12')");
    // Invoice 2's soap has 2 units in Ret beside a Net of 20. The report takes the 2 off the
    // quantity and leaves the 20 as it is.
    db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Net, Ret, BonRet) VALUES "
            "(1, 1, 'A1', 'Soap', 10, 2, 100, 0, 0), "
            "(1, 2, 'B2', 'Cream', 5, 0, 55.5, 0, 0), "
            "(2, 1, 'A1', 'Soap', 4, 0, 20, 2, 0), "
            "(3, 1, 'A1', 'Soap', 100, 0, 999, 0, 0), "
            // A return invoice keeps its amounts positive; the units are in Ret and BonRet.
            "(-1, 1, 'A1', 'Soap', 0, 0, 30, 3, 1)");
}

// Picks salesman 1 and leaves the other filters at their defaults; tests switch filters on in
// their own copy.
SalesmanReport::Filters ali()
{
    SalesmanReport::Filters f;
    f.salesman = "1";
    f.salesmanName = "ALI";
    return f;
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for its
// namesake, and init() and cleanup() run around each of those rows too.
class TstSalesman : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveNeedsEveryBox_data();
    void saveNeedsEveryBox();
    void saveAndUpdate();
    void savingATakenNumberAsks();
    void deleteRules();

    void reportCountsReturnsAgainstTheSale();
    void reportFilters_data();
    void reportFilters();
    void reportHeadings();
    void itemUnderTwoNamesGivesTwoRows();
    void reportRendersTheTotal();

private:
    // Usable between init() and cleanup() only, since it dereferences m_t.
    Database &db() { return m_t->db(); }
    std::unique_ptr<TestDb> m_t;
};

void TstSalesman::init()
{
    m_t = std::make_unique<TestDb>();
    // A failure here makes QtTest skip the test body, so no test runs on a database that did not
    // open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
}

void TstSalesman::cleanup()
{
    Clock::reset();
    m_t.reset();
}

// Spaces alone count as empty, for the number as well as the name. 3.5 has to be refused outright,
// not cut down to 3.
void TstSalesman::saveNeedsEveryBox_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::newRow("no number") << " " << "Ali" << "0300";
    QTest::newRow("no name") << "3" << "  " << "0300";
    QTest::newRow("no mobile") << "3" << "Ali" << "";
    QTest::newRow("not a whole number") << "3.5" << "Ali" << "0300";
}

void TstSalesman::saveNeedsEveryBox()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    ScriptedDialogs dialogs;
    SalesmanCards cards(db());
    // The nullopt stands for a card that shows no stored salesman. A refused save is silent and
    // leaves the table with its one initial row.
    QCOMPARE(cards.save(id, name, mobile, std::nullopt), SalesmanCards::SaveOutcome::Nothing);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(db().scalar("SELECT count(*) FROM Saleman").toInt(), 1);
}

void TstSalesman::saveAndUpdate()
{
    ScriptedDialogs dialogs;
    SalesmanCards cards(db());
    QCOMPARE(cards.nextId(), 1);
    // All three texts are trimmed and the name is stored in capitals. The mobile number goes into
    // the Address column, which list() returns under the heading PhoneNo.
    QCOMPARE(cards.save(" 1 ", " ali khan ", " 03001234567 ", std::nullopt), SalesmanCards::SaveOutcome::Saved);
    QCOMPARE(dialogs.last().text, QString("Record Saved"));
    QCOMPARE(dialogs.last().title, QString("Save"));
    QCOMPARE(db().rows("SELECT SID, Name, Address FROM Saleman ORDER BY SID"),
             Rows({{0, "General", "Local"}, {1, "ALI KHAN", "03001234567"}}));
    QCOMPARE(cards.list().columns, QStringList({"SID", "Name", "PhoneNo"}));

    // The salesman the card shows is updated without a question.
    const std::optional<SalesmanCards::Card> c = cards.find(1);
    QVERIFY(c);
    QCOMPARE(c->mobile, QString("03001234567"));
    // The last argument equals the number being saved, so the row is overwritten without asking.
    // The two dialogs counted below are one message from each save.
    QCOMPARE(cards.save("1", "Ali", "0399", 1), SalesmanCards::SaveOutcome::Saved);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(db().scalar("SELECT Address FROM Saleman WHERE SID = 1").toString(), QString("0399"));
}

// A second connection to the same database plays another user who takes number 1 first. This side
// saves with nullopt, so the row found there is not the one on its card and a question comes up.
void TstSalesman::savingATakenNumberAsks()
{
    ScriptedDialogs dialogs;
    std::unique_ptr<Database> other = m_t->openSecond();
    QVERIFY(other);
    SalesmanCards here(db()), there(*other);
    QCOMPARE(there.save("1", "Ali", "0300", std::nullopt), SalesmanCards::SaveOutcome::Saved);
    dialogs.clear();
    // No answer is scripted and the save ends as Declined, in line with the question's default of
    // No. The other user's row keeps its name.
    QCOMPARE(here.save("1", "Bilal", "0301", std::nullopt), SalesmanCards::SaveOutcome::Declined);
    QCOMPARE(dialogs.last().text, QString("Salesman exists with the name ALI. Do you want to replace?"));
    QCOMPARE(dialogs.last().title, QString("Salesman Exists"));
    QVERIFY(!dialogs.last().defaultYes);
    QCOMPARE(db().scalar("SELECT Name FROM Saleman WHERE SID = 1").toString(), QString("ALI"));
}

// Salesman 1 has invoices in the fixture and is refused. Salesman 3 is added here without any, so
// he can be deleted.
void TstSalesman::deleteRules()
{
    ScriptedDialogs dialogs;
    salesFixture(db());
    db().exec("INSERT INTO Saleman (SID, Name, Address) VALUES (3, 'IDLE', '0302')");
    SalesmanCards cards(db());

    for (const char *bad : {"", "x"}) {
        QCOMPARE(cards.remove(QString::fromLatin1(bad)), SalesmanCards::DeleteOutcome::Invalid);
        QCOMPARE(dialogs.last().text, QString("SID Not valid. Can not delete"));
        QCOMPARE(dialogs.last().title, QString());
    }
    QCOMPARE(cards.remove("1"), SalesmanCards::DeleteOutcome::Refused);
    QCOMPARE(dialogs.last().text, QString("The Saleman has records associated with him. It can not be deleted"));
    QCOMPARE(dialogs.last().title, QString("Deletion"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);

    dialogs.clear();
    QCOMPARE(cards.remove("3"), SalesmanCards::DeleteOutcome::Deleted);
    QCOMPARE(dialogs.shown().size(), 1); // no question
    QCOMPARE(dialogs.last().text, QString("Record Deleted"));
    QCOMPARE(dialogs.last().title, QString("Delete"));
    QCOMPARE(db().rows("SELECT SID FROM Saleman ORDER BY SID"), Rows({{0}, {1}, {2}}));
}

// Each matching invoice line gives one PrintInv3 row: Qty less Ret, Bonus less BonRet, their sum
// in TP, and Net, which turns negative for a return invoice. The result sums these by item. The
// return line, for example, becomes -3, -1, -4 and -30.
void TstSalesman::reportCountsReturnsAgainstTheSale()
{
    salesFixture(db());
    const SalesmanReport::Result r = SalesmanReport::run(db(), ali());
    QCOMPARE(r.rows.columns, QStringList({"Itemcode", "Itemname", "QS", "Bs", "Total", "Net"}));
    // Soap: 10 + (4 - 2) - 3 sold, 2 - 1 bonus; value 100 + 20 - 30. The
    // value is a figure to the cent, never a text.
    QCOMPARE(r.rows.rows, QList<QVariantList>({{"A1", "Soap", 9.0, 1.0, 10.0, ReportFormat::figure(90, 2)},
                                               {"B2", "Cream", 5.0, 0.0, 5.0, ReportFormat::figure(55.5, 2)}}));
    QCOMPARE(r.total, QString("145.50"));
    // The scratch rows stay, one per invoice line.
    QCOMPARE(db().rows("SELECT Itemcode, Stock, Bonus, TP, Net FROM PrintInv3 ORDER BY Net"),
             Rows({{"A1", -3.0, -1.0, -4.0, -30.0},
                   {"A1", 2.0, 0.0, 2.0, 20.0},
                   {"B2", 5.0, 0.0, 5.0, 55.5},
                   {"A1", 10.0, 2.0, 12.0, 100.0}}));
    // A second run starts from an empty work table.
    QCOMPARE(SalesmanReport::run(db(), ali()).total, QString("145.50"));
    QCOMPARE(db().scalar("SELECT count(*) FROM PrintInv3").toInt(), 4);
}

// For company and area the whole choice text, number first, travels in the from column and to
// stays empty.
void TstSalesman::reportFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("rows"); // itemcode:QS:BS:Net
    QTest::addColumn<QString>("total");
    // The date filter takes the last day whole (invoice 2 has a time).
    QTest::newRow("dates") << "date" << "2024-03-01" << "2024-03-10" << QStringList{"A1:12:2:120.00", "B2:5:0:55.50"}
                           << "175.50";
    QTest::newRow("return day only") << "date" << "2024-03-12" << "2024-03-12" << QStringList{"A1:-3:-1:-30.00"}
                                     << "-30.00";
    QTest::newRow("invoices") << "invoice" << "2" << "2" << QStringList{"A1:2:0:20.00"} << "20.00";
    // Return invoices have negative numbers, so a range from -5 to 1 takes in -1 and 1. Soap is 10
    // - 3 = 7, its bonus 2 - 1 = 1 and its value 100 - 30 = 70; with cream at 55.50 the total is
    // 125.50.
    QTest::newRow("invoices with returns") << "invoice" << "-5" << "1"
                                           << QStringList{"A1:7:1:70.00", "B2:5:0:55.50"} << "125.50";
    QTest::newRow("company") << "company" << "2      Beta" << "" << QStringList{"B2:5:0:55.50"} << "55.50";
    QTest::newRow("area") << "area" << "2      South" << "" << QStringList{"A1:2:0:20.00"} << "20.00";
    QTest::newRow("groups") << "group" << "B" << "Z" << QStringList{"B2:5:0:55.50"} << "55.50";
    // Soap is in group A and cream in C, so no line matches. The total is then 0.00, not an empty
    // text.
    QTest::newRow("nothing") << "group" << "D" << "Z" << QStringList{} << "0.00";
}

void TstSalesman::reportFilters()
{
    QFETCH(QString, filter);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, rows);
    QFETCH(QString, total);
    salesFixture(db());
    SalesmanReport::Filters f = ali();
    // A filter name without a branch of its own falls through to the group filter, so a new data
    // row with a misspelt name would test the wrong thing.
    if (filter == "date") {
        f.byDate = true;
        f.from = QDate::fromString(from, Qt::ISODate);
        f.to = QDate::fromString(to, Qt::ISODate);
    } else if (filter == "invoice") {
        f.byInvoice = true;
        f.fromInvoice = from;
        f.toInvoice = to;
    } else if (filter == "company") {
        f.byCompany = true;
        f.company = from;
    } else if (filter == "area") {
        f.byArea = true;
        f.area = from;
    } else {
        f.byGroup = true;
        f.fromGroup = from;
        f.toGroup = to;
    }
    const SalesmanReport::Result r = SalesmanReport::run(db(), f);
    // Item name and combined quantity are left out of the compared text. Net keeps its two
    // decimals as text, while a whole quantity prints as 12.
    QStringList got;
    for (const QVariantList &row : r.rows.rows)
        got << QStringLiteral("%1:%2:%3:%4").arg(row.at(0).toString(), row.at(2).toString(), row.at(3).toString(),
                                                 row.at(5).toString());
    QCOMPARE(got, rows);
    QCOMPARE(r.total, total);
}

// The headings have six fixed places: salesman, date, invoice, area, company, group. A filter that
// is off leaves its place empty, so the later ones do not move up.
void TstSalesman::reportHeadings()
{
    salesFixture(db());
    SalesmanReport::Filters f = ali();
    QCOMPARE(SalesmanReport::run(db(), f).headings,
             QStringList({"Saleman: 1  ALI", "", "", "", "", ""}));
    f.byDate = f.byInvoice = f.byArea = f.byCompany = f.byGroup = true;
    f.from = QDate(2024, 3, 1);
    f.to = QDate(2024, 3, 31);
    f.fromInvoice = "1";
    f.toInvoice = "9";
    f.area = "1      North";
    f.company = "1      Alpha";
    f.fromGroup = "A";
    f.toGroup = "C";
    QCOMPARE(SalesmanReport::run(db(), f).headings,
             QStringList({"Saleman: 1  ALI", "From :01-Mar-2024  To : 31-Mar-2024",
                          "From Inv No :1    To Inv No : 9", "Area Name : 1      North",
                          "Company Name : 1      Alpha", "From Group :A   To Group : C"}));
}

// Rows are grouped by code and name together, so A1 sold as Soap Large stays apart from Soap and
// comes before Cream.
void TstSalesman::itemUnderTwoNamesGivesTwoRows()
{
    salesFixture(db());
    db().exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, Net, Ret, BonRet) VALUES "
              "(1, 3, 'A1', 'Soap Large', 1, 0, 12.345, 0, 0)");
    const SalesmanReport::Result r = SalesmanReport::run(db(), ali());
    QCOMPARE(r.rows.rows.size(), 3);
    QCOMPARE(r.rows.rows.at(1).at(1).toString(), QString("Soap Large"));
    QCOMPARE(r.rows.rows.at(1).at(5).toString(), QString("12.35")); // each line rounded half away
    // 90 + 12.345 + 55.5 is 157.845, shown as 157.85; adding the rounded lines gives the same.
    QCOMPARE(r.total, QString("157.85"));
}

void TstSalesman::reportRendersTheTotal()
{
    salesFixture(db());
    db().exec("UPDATE info SET Vallu0 = 'Cnorda Distributors' WHERE nbr = 1");
    const CoreReports::Prepared p = SalesmanReport::prepare(db(), ali());
    // The date is passed in, so the page does not depend on the day of the run.
    const RenderedReport r = ReportRenderer::render(p.layout, p.data, QDate(2024, 3, 20));
    QCOMPARE(r.textOf("Lbcomp"), QString("CNORDA DISTRIBUTORS"));
    QCOMPARE(r.textOf("Label1"), QString("Salesman Report"));
    QCOMPARE(r.textOf("LblSaleman"), QString("Saleman: 1  ALI"));
    QCOMPARE(r.textOf("LblTotal"), QString("145.50"));
    QStringList soap;
    // Gathers the first detail row by position: the Detail items at the same height as the first
    // Text1. If nothing was drawn, value(0) yields an empty default and the comparison below fails
    // instead of the test crashing.
    for (const DrawnItem &i : r.pages.value(0)) {
        if (i.band == BandKind::Detail && i.rect.y() == r.itemsNamed("Text1").value(0).rect.y())
            soap << i.text;
    }
    QCOMPARE(soap, QStringList({"A1", "Soap", "9", "1", "10", "90.00"}));
}

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included after it or its
// meta-object would be missing at link time.
CNORDA_TEST_MAIN(TstSalesman)
#include "tst_salesman.moc"
