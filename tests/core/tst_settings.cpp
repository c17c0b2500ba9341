/*
 * Checks how settings travel between the cells of the info table, a few files on the computer, and
 * the Options and SharedValues structures. A cell is addressed by row number and column, and
 * loading and saving translate between its text and the field, so the tests look at the stored
 * text as well as the loaded value. Loading can also write: a Null cell or an absent print
 * location file receives its default. Further tests cover damaged cells, a load beside another
 * connection's open transaction, and the rewriting of item names that a change of name style sets
 * off.
 */
#include "core/ComputerFiles.h"
#include "core/Info.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/WriteTransaction.h"
#include "support/StatementTrace.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using Col = Info::Col;

class TstSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs slots by name: the one ending in _data fills a table, and the test without the
    // suffix then runs once per row. Renaming one means renaming the other.
    void optionRoundTrip_data();
    void optionRoundTrip();
    void storedValuesSelectControls_data();
    void storedValuesSelectControls();
    void nullCellsGetTheirDefaults();
    void oneBadCellDoesNotStopTheOthers();
    void loadWhileAnotherConnectionWritesDoesNotWait_data();
    void loadWhileAnotherConnectionWritesDoesNotWait();
    void itemNamesRewrittenOnlyWhenStyleChanges_data();
    void itemNamesRewrittenOnlyWhenStyleChanges();
    void sharedValuesFromCellsAndFiles();
};

using Setter = std::function<void(Options &)>;
// Test table cells are stored by metatype, so the function type has to be declared as one before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Setter)

void TstSettings::optionRoundTrip_data()
{
    QTest::addColumn<Setter>("change");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("stored");
    // The streamed values must match the declared columns in type and order, hence the enum cast
    // to int and the literal turned into a QString.
    auto row = [](const char *name, Setter s, int r, Col c, const char *v) {
        QTest::newRow(name) << s << r << int(c) << QString::fromLatin1(v);
    };
    // This cell holds the letters Y and N, while the other switches in the table are stored as 1
    // and 0.
    row("double entries", [](Options &o) { o.allowDoubleEntries = true; }, 5, Col::Vallu0, "Y");
    row("no double entries", [](Options &o) { o.allowDoubleEntries = false; }, 5, Col::Vallu0, "N");
    row("bonus", [](Options &o) { o.allowBonus = false; }, 58, Col::Vallu0, "0");
    row("data check", [](Options &o) { o.runDataCheck = false; }, 59, Col::Vallu0, "0");
    row("sale point name", [](Options &o) { o.printSalePointName = false; }, 7, Col::Vallu0, "0");
    row("daily profit", [](Options &o) { o.showDailyProfit = true; }, 8, Col::Vallu0, "1");
    row("negative stock", [](Options &o) { o.allowNegativeStock = true; }, 9, Col::Vallu0, "1");
    row("previous balance", [](Options &o) { o.printPreviousBalance = false; }, 49, Col::Vallu0, "0");
    row("discount amount", [](Options &o) { o.printDiscountAmount = true; }, 50, Col::Vallu0, "1");
    row("proper case", [](Options &o) { o.itemNameStyle = Options::ItemNameStyle::ProperCase; }, 75, Col::Vallu0, "2");
    row("warranty 2", [](Options &o) { o.warranty = Options::Warranty::Warranty2; }, 41, Col::Vallu0, "2");
    row("short form", [](Options &o) { o.purchaseLayout = Options::PurchaseLayout::Short; }, 56, Col::Vallu0, "1");
    row("always cash", [](Options &o) { o.paymentMode = Options::PaymentMode::AlwaysCash; }, 77, Col::Vallu0, "2");
    row("thermal printer", [](Options &o) { o.printerKind = Options::PrinterKind::Thermal; }, 52, Col::Vallu2, "2");
    row("dot matrix", [](Options &o) { o.printerKind = Options::PrinterKind::DotMatrix; }, 52, Col::Vallu2, "0");
    row("port USB", [](Options &o) { o.port = 3; }, 3, Col::Vallu2, "3");
    // The stored value is the reverse of the field: true is written as 0 and false as 1.
    row("print directly is 0", [](Options &o) { o.printDirectly = true; }, 79, Col::Vallu0, "0");
    row("show first is 1", [](Options &o) { o.printDirectly = false; }, 79, Col::Vallu0, "1");
    row("dot style 4", [](Options &o) { o.dotStyle = 4; }, 37, Col::Vallu0, "4");
    row("bold", [](Options &o) { o.boldFonts = true; }, 73, Col::Vallu0, "1");
    row("blank lines", [](Options &o) { o.blankLines = 7; }, 39, Col::Vallu0, "7");
    row("feed lines", [](Options &o) { o.feedLines = 12; }, 72, Col::Vallu0, "12");
    // The position of a laser choice differs from its stored code, and the codes do not rise with
    // the position: choices 1, 3, 6 and 7 are stored as 3, 8, 12 and 10. Both directions therefore
    // have to go through the mapping.
    row("company wise is 3", [](Options &o) { o.laserStyle = Settings::laserCodeOfChoice(1); }, 51, Col::Vallu0, "3");
    row("monogram is 8", [](Options &o) { o.laserStyle = Settings::laserCodeOfChoice(3); }, 51, Col::Vallu0, "8");
    row("half paper is 12", [](Options &o) { o.laserStyle = Settings::laserCodeOfChoice(6); }, 51, Col::Vallu0, "12");
    row("full page short is 10", [](Options &o) { o.laserStyle = Settings::laserCodeOfChoice(7); }, 51, Col::Vallu0, "10");
    // Row 51 serves two settings: the laser style in Vallu0 and the thermal style in Vallu2.
    row("thermal 1", [](Options &o) { o.thermalStyle = 1; }, 51, Col::Vallu2, "1");
    row("advance tax", [](Options &o) { o.advTaxOn = true; }, 1, Col::Vallu4, "1");
    // Rates are stored as plain text with no padding: 0.75 becomes "0.75" and 2 becomes "2".
    row("filer rate", [](Options &o) { o.advRateFiler = 0.75; }, 2, Col::Vallu4, "0.75");
    row("non-filer rate", [](Options &o) { o.advRateNonFiler = 2; }, 3, Col::Vallu4, "2");
}

void TstSettings::optionRoundTrip()
{
    QFETCH(Setter, change);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, stored);
    TestDb t;
    // Starting from loaded options means that the saved set differs from the stored one in the
    // changed field alone.
    Options o = Settings::loadOptions(t.db());
    change(o);
    QVERIFY(Settings::saveOptions(t.db(), o));
    // Pins the exact text in the cell. The reload below could not notice a code that was changed
    // in loading and saving alike.
    QCOMPARE(Info::text(t.db(), row, Col(col)), stored);
    // What a restart loads is what was saved.
    QCOMPARE(Settings::loadOptions(t.db()), o);
}

void TstSettings::storedValuesSelectControls_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");
    // Here the stored text is not what a save would produce. Codes 2 and 3 both load as laser
    // style 3, and an unknown code such as 7 falls back to 1.
    QTest::newRow("laser 2 means company wise") << 51 << int(Col::Vallu0) << "2" << "laser" << 3;
    QTest::newRow("laser unknown keeps style 1") << 51 << int(Col::Vallu0) << "7" << "laser" << 1;
    QTest::newRow("dot style 9 selects 0") << 37 << int(Col::Vallu0) << "9" << "dot" << 0;
    // The fallback differs by setting: thermal style 0 and port 9 both load as 3, while dot style
    // 9 above loads as 0.
    QTest::newRow("thermal 0 shows 3") << 51 << int(Col::Vallu2) << "0" << "thermal" << 3;
    QTest::newRow("printer kind 7 is thermal") << 52 << int(Col::Vallu2) << "7" << "kind" << 2;
    QTest::newRow("port 9 is USB") << 3 << int(Col::Vallu2) << "9" << "port" << 3;
    QTest::newRow("name style 0 is all capital") << 75 << int(Col::Vallu0) << "0" << "name" << 3;
    QTest::newRow("payment 0 is recovery") << 77 << int(Col::Vallu0) << "0" << "payment" << 3;
    QTest::newRow("purchase 5 is batch expiry") << 56 << int(Col::Vallu0) << "5" << "purchase" << 2;
}

void TstSettings::storedValuesSelectControls()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, stored);
    QFETCH(QString, field);
    QFETCH(int, expected);
    TestDb t;
    Info::set(t.db(), row, Col(col), stored);
    const Options o = Settings::loadOptions(t.db());
    // A field name in the data table must match a key here. An unknown key yields 0, which would
    // satisfy a row that expects 0.
    const QHash<QString, int> got{{"laser", o.laserStyle}, {"dot", o.dotStyle}, {"thermal", o.thermalStyle},
                                  {"kind", int(o.printerKind)}, {"port", o.port},
                                  {"name", int(o.itemNameStyle)}, {"payment", int(o.paymentMode)},
                                  {"purchase", int(o.purchaseLayout)}};
    QCOMPARE(got.value(field), expected);
}

void TstSettings::nullCellsGetTheirDefaults()
{
    TestDb t;
    auto &db = t.db();
    db.exec("UPDATE info SET Vallu4 = NULL WHERE nbr IN (1, 2, 3)");
    db.exec("UPDATE info SET Vallu2 = NULL WHERE nbr IN (51, 52)");
    // With the file gone, the load has to create it again; the content is checked further down.
    QFile::remove(ComputerFiles::path(ComputerFiles::kPrintLocation));
    const Options o = Settings::loadOptions(db);
    // The defaults are read back from the table, which shows that the load wrote them and did not
    // just return them in the options.
    QCOMPARE(Info::text(db, 1, Col::Vallu4), QString("0"));
    QCOMPARE(Info::text(db, 2, Col::Vallu4), QString("0.5"));
    QCOMPARE(Info::text(db, 3, Col::Vallu4), QString("1"));
    QCOMPARE(Info::text(db, 52, Col::Vallu2), QString("1"));
    QCOMPARE(Info::text(db, 51, Col::Vallu2), QString("0"));
    QCOMPARE(o.printerKind, Options::PrinterKind::Laser);
    // The default written to the cell is 0, and a thermal style of 0 loads as 3.
    QCOMPARE(o.thermalStyle, 3);
    QCOMPARE(o.advRateFiler, 0.5);
    QCOMPARE(ComputerFiles::readLine(ComputerFiles::kPrintLocation), QString("0"));
    QVERIFY(!o.printRemote);
    // Any other value than 0 in the file prints through another workstation.
    QVERIFY(ComputerFiles::writeLine(ComputerFiles::kPrintLocation, "2"));
    QVERIFY(Settings::loadOptions(db).printRemote);
}

void TstSettings::oneBadCellDoesNotStopTheOthers()
{
    TestDb t;
    auto &db = t.db();
    // The damage takes two forms: text where a number belongs (rows 52 and 39) and a row that is
    // absent (37). Rows 8 and 77 hold good values other than 0, so their results show that the
    // load carried on.
    db.exec("UPDATE info SET Vallu2 = 'abc' WHERE nbr = 52");
    db.exec("UPDATE info SET Vallu0 = 'x' WHERE nbr = 39");
    db.exec("DELETE FROM info WHERE nbr = 37");
    db.exec("UPDATE info SET Vallu0 = '1' WHERE nbr = 8");
    db.exec("UPDATE info SET Vallu0 = '2' WHERE nbr = 77");
    const Options o = Settings::loadOptions(db);
    // Unreadable text and an absent row both give 0 here.
    QCOMPARE(o.blankLines, 0);
    QCOMPARE(o.dotStyle, 0);
    QVERIFY(o.showDailyProfit);
    QCOMPARE(o.paymentMode, Options::PaymentMode::AlwaysCash);
}

void TstSettings::loadWhileAnotherConnectionWritesDoesNotWait_data()
{
    QTest::addColumn<bool>("nullCell");
    QTest::newRow("every cell holds its value") << false;
    QTest::newRow("a cell left Null") << true;
}

// The main window's part of the start (the settings load included) while
// another connection holds a write transaction, as the start's own steps
// do beside it: nothing is written that needs no writing, and a default
// that does is put off (read as the default) rather than waited for.
void TstSettings::loadWhileAnotherConnectionWritesDoesNotWait()
{
    QFETCH(bool, nullCell);
    TestDb t;
    auto &db = t.db();
    {
        Startup::Result first;
        Startup::runRest(db, first); // the first start on the file writes what is missing
        QVERIFY2(first.ok(), qPrintable(Startup::failureText(first)));
    }
    // Emptied after the first start, which would otherwise have filled the cell again.
    if (nullCell)
        db.exec("UPDATE info SET Vallu4 = NULL WHERE nbr = 2");
    auto other = t.openSecond();
    QVERIFY(other);
    WriteTransaction otherWrites(*other);
    // Sets each name to itself, so no data changes, yet it counts as a write and keeps the file
    // locked for this connection while the transaction is open.
    other->exec("UPDATE Stock SET ItemName = ItemName");

    // The lock is held on this same thread and cannot be released during the start, so a waiting
    // statement would use up the full 15 seconds. The 5 second bound below thus tells waiting
    // apart from a slow machine.
    db.setLockWaitLimit(15000);
    // Begun after the setup, so that the writes listed are those of the start being measured.
    test::StatementTrace trace(db);
    QElapsedTimer clock;
    clock.start();
    Startup::Result r;
    Startup::runRest(db, r);
    // Far below the waiting allowance: no statement waited for the lock.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(r.ok(), qPrintable(Startup::failureText(r)));
    // Both rows expect 0.5: one reads it from the cell, the other gets it as the default for the
    // Null cell.
    QCOMPARE(Settings::live().options.advRateFiler, 0.5);
    const QStringList writes = trace.writes();
    if (!nullCell) {
        QVERIFY2(writes.isEmpty(), qPrintable(writes.join("\n")));
        return;
    }
    // The one write tried gave up at once; the cell stays Null for the
    // next load, which writes it once the file is free.
    QCOMPARE(writes.size(), 1);
    QVERIFY(writes.first().startsWith("UPDATE info SET Vallu4 = '0.5' WHERE nbr = 2"));
    // Ends the other transaction, which frees the file. The Null check has to come before the next
    // load, because that load fills the cell.
    otherWrites.rollback();
    QVERIFY(Info::isNull(db, 2, Col::Vallu4));
    Settings::loadOptions(db);
    QCOMPARE(Info::text(db, 2, Col::Vallu4), QString("0.5"));
}

void TstSettings::itemNamesRewrittenOnlyWhenStyleChanges_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("expected");
    // Initial capital raises the first letter of the name and lowers the rest. Proper case does so
    // for each word and also raises a letter that follows digits, so 100ML becomes 100Ml.
    QTest::newRow("initial capital") << 1 << "Cough syrup 100ml";
    QTest::newRow("proper case") << 2 << "Cough Syrup 100Ml";
    QTest::newRow("all capital") << 3 << "COUGH SYRUP 100ML";
}

void TstSettings::itemNamesRewrittenOnlyWhenStyleChanges()
{
    QFETCH(int, style);
    QFETCH(QString, expected);
    TestDb t;
    auto &db = t.db();
    // Starts from style 3, so styles 1 and 2 are real changes. For style 3 the names already have
    // the expected form.
    db.exec("UPDATE info SET Vallu0 = '3' WHERE nbr = 75");
    // The second item has an empty name, which the rewrite must get through and leave empty.
    db.exec("INSERT INTO Stock (Itemcode, ItemName) VALUES ('C1', 'COUGH SYRUP 100ML'), ('E', '')");
    db.exec("INSERT INTO PurchM (CRD, SID) VALUES (1, 0)");
    db.exec("INSERT INTO StCard (CRD, Itemcode, ItemName) VALUES (1, 'C1', 'COUGH SYRUP 100ML')");
    db.exec("INSERT INTO Invoice (InvNo, Itemcode, ItemName) VALUES (1, 'C1', 'COUGH SYRUP 100ML')");
    db.exec("INSERT INTO \"Return\" (Itemcode, ItemName) VALUES ('C1', 'COUGH SYRUP 100ML')");
    Options o = Settings::loadOptions(db);
    o.itemNameStyle = Options::ItemNameStyle(style);
    QVERIFY(Settings::saveOptions(db, o));
    // The item name is copied into four tables, and a change of style has to reach each copy.
    for (const char *table : {"Stock", "StCard", "Invoice", "[Return]"})
        QCOMPARE(db.scalar(QString("SELECT ItemName FROM %1 WHERE Itemcode = 'C1'").arg(table)).toString(), expected);
    QCOMPARE(db.scalar("SELECT ItemName FROM Stock WHERE Itemcode = 'E'").toString(), QString(""));

    // A save that keeps the style leaves names typed since then as they are.
    db.exec("UPDATE Stock SET ItemName = '3M tape mg/ML' WHERE Itemcode = 'C1'");
    o.allowBonus = !o.allowBonus;
    QVERIFY(Settings::saveOptions(db, o));
    // The name mixes cases so that a rewrite in any of the three styles would show: all capital
    // and proper case would alter "tape", and initial capital would lower "ML".
    QCOMPARE(db.scalar("SELECT ItemName FROM Stock WHERE Itemcode = 'C1'").toString(), QString("3M tape mg/ML"));
}

void TstSettings::sharedValuesFromCellsAndFiles()
{
    TestDb t;
    auto &db = t.db();
    Info::set(db, 1, "ACME TRADERS");
    Info::set(db, 15, "MAIN ROAD");
    Info::set(db, 16, "0300-1234567");
    Info::set(db, 4, "1");
    db.exec("UPDATE info SET Vallu0 = NULL WHERE nbr = 81");
    // The printer marked with Def = 1 is the second one, so simply taking the first row would fail
    // the checks on number and name.
    db.exec("INSERT INTO DefaultPrinter (SNO, PrinterName, Def) VALUES (1, 'A', 0), (2, 'B', 1)");
    // This dot style comes from a file on the computer, unlike the one in Options, which is loaded
    // from row 37.
    QVERIFY(ComputerFiles::writeLine(ComputerFiles::kDotStyle, "3"));
    QVERIFY(ComputerFiles::writeLine(ComputerFiles::kLoginPassword, "SECRET"));
    const SharedValues s = Settings::loadShared(db);
    QCOMPARE(s.bizName, QString("ACME TRADERS"));
    QCOMPARE(s.bizAddress, QString("MAIN ROAD"));
    QCOMPARE(s.bizPhone, QString("0300-1234567"));
    QCOMPARE(s.dotStyle, 3);
    QCOMPARE(s.loginPwd, QString("SECRET"));
    // Follows from the 1 put in row 4 above.
    QVERIFY(s.loginInUse);
    QVERIFY(s.backupFolder.isEmpty());
    QCOMPARE(s.queuePrinterNo, 2);
    QCOMPARE(s.queuePrinterName, QString("B"));
    QCOMPARE(s.smsS1, QString("0"));
}

CNORDA_TEST_GUILESS_MAIN(TstSettings)
#include "tst_settings.moc"
